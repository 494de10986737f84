/*
 * Binds a check box to a dataset field. A null value shows as unchecked, and a user click toggles
 * the box and writes the new state straight to the record.
 */
#include "platform/widgets/DBCheckBox.h"

#include "platform/services/Services.h"

namespace widgets {

DBCheckBox::DBCheckBox(QWidget *parent) : QCheckBox(parent), DataEditor(this) {}

DBCheckBox::DBCheckBox(const QString &text, db::Dataset *dataset, const QString &fieldName, QWidget *parent)
    : DBCheckBox(parent)
{
    setText(text);
    setDataField(dataset, fieldName);
}

void DBCheckBox::showValue(const QVariant &value) { setChecked(!value.isNull() && value.toBool()); }

void DBCheckBox::nextCheckState()
{
    // When the box is read-only or the change is refused, the click leaves the box as it is.
    if (m_readOnly || !userChanged())
        return;
    QCheckBox::nextCheckState();
    try {
        updateRecord();
    } catch (const std::exception &e) {
        sys::error(QString::fromUtf8(e.what()));
        // After a failed write the error is shown, and refresh puts the field's value back in the
        // box.
        refresh();
    }
}

} // namespace widgets
