/*
 * Saves a dataset's edit buffer and state, and after a rollback starts the same record again:
 * append for an insert, or locate by the first AutoInc field and edit, then writes the saved
 * values back.
 */
#include "platform/db/PendingRecord.h"

namespace db {

PendingRecord::PendingRecord(Dataset &dataset) : m_ds(dataset), m_state(dataset.state())
{
    if (!m_ds.isEditing())
        return;
    for (int i = 0; i < m_ds.fieldCount(); ++i) {
        m_values.append(m_ds.value(i));
        if (m_keyField < 0 && m_ds.field(i).type() == FieldType::AutoInc)
            m_keyField = i;
    }
    if (m_keyField >= 0)
        m_key = m_values[m_keyField];
}

void PendingRecord::restore()
{
    if ((m_state != State::Insert && m_state != State::Edit) || m_ds.isEditing() || !m_ds.isActive())
        return;
    m_ds.refresh();
    if (m_state == State::Insert) {
        m_ds.append();
    } else {
        if (m_keyField >= 0 && !m_ds.locate(m_ds.field(m_keyField).name(), m_key))
            return; // deleted meanwhile: nothing to edit again
        m_ds.edit();
    }
    for (int i = 0; i < m_values.size() && i < m_ds.fieldCount(); ++i) {
        // The key is never written back; an insert's null values are skipped so what append filled
        // in stays.
        if (i == m_keyField || (m_state == State::Insert && m_values[i].isNull()))
            continue;
        m_ds.setValue(i, m_values[i]);
    }
}

} // namespace db
