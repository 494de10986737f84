/*
 * Binds a field to a key chosen from a list dataset. The list is shown through a DatasetModel
 * whose columns are the list fields, plus a hidden key column when the key is not among them.
 * m_key holds the field's key; selectKey finds its row through a key-text cache that every model
 * change invalidates before reselecting. The user's pick sets m_key from the key column and calls
 * chosen(), and Delete or Backspace clears it. With several list fields a table view replaces the
 * plain list, and showPopup widens whichever view is used so entries are not cut.
 */
#include "platform/widgets/DBLookupCombo.h"

#include "platform/db/Dataset.h"
#include "platform/widgets/DatasetModel.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTableView>

namespace widgets {

namespace {

// Keys compare by value whatever their stored type (3 == 3.0).
QString keyText(const QVariant &v)
{
    if (v.isNull())
        return QString();
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Double:
        // Numeric types go through double with 15 significant digits, so int 3 and double 3.0 both
        // give "3", matching a string "3" as well.
        return QString::number(v.toDouble(), 'g', 15);
    default:
        return v.toString();
    }
}

} // namespace

DBLookupCombo::DBLookupCombo(QWidget *parent) : DBComboBase(parent), m_model(new DatasetModel(this))
{
    setModel(m_model);
    // Any change to the list can move or remove the key's row, so each of these signals drops the
    // cache and selects the key again.
    connect(m_model, &QAbstractItemModel::modelReset, this, &DBLookupCombo::listChanged);
    connect(m_model, &QAbstractItemModel::layoutChanged, this, &DBLookupCombo::listChanged);
    connect(m_model, &QAbstractItemModel::rowsInserted, this, &DBLookupCombo::listChanged);
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, &DBLookupCombo::listChanged);
    connect(m_model, &QAbstractItemModel::dataChanged, this, &DBLookupCombo::listChanged);
    connect(this, &QComboBox::activated, this, [this](int row) {
        // Without a key column a pick cannot be turned into a key, so it is ignored.
        if (m_keyColumn < 0)
            return;
        m_key = m_model->value(row, m_keyColumn);
        chosen();
    });
}

DBLookupCombo::DBLookupCombo(db::Dataset *dataset, const QString &fieldName, QWidget *parent) : DBLookupCombo(parent)
{
    setDataField(dataset, fieldName);
}

db::Dataset *DBLookupCombo::listDataset() const { return m_model->dataset(); }

void DBLookupCombo::setListSource(db::Dataset *listDataset, const QString &keyField, const QStringList &listFields)
{
    m_keyField = keyField;
    // An empty list of fields shows the key field itself.
    m_listFields = listFields.isEmpty() ? QStringList{keyField} : listFields;
    ColumnLayout columns;
    for (const QString &f : std::as_const(m_listFields))
        columns << ColumnSpec{.caption = f, .field = f};
    m_keyColumn = int(m_listFields.indexOf(keyField, 0));
    if (m_keyColumn < 0) {
        // Without an exact match, a case-insensitive match is used; with several, the last one
        // wins because the loop does not stop.
        for (int i = 0; i < m_listFields.size(); ++i)
            if (m_listFields[i].compare(keyField, Qt::CaseInsensitive) == 0)
                m_keyColumn = i;
    }
    if (m_keyColumn < 0) {
        // For example, key "ID" with list {"Name"} gives the columns Name and a hidden ID, with
        // m_keyColumn 1.
        m_keyColumn = int(columns.size());
        columns << ColumnSpec{.caption = keyField, .field = keyField, .visible = false};
    }

    // The table view is made once, on the first multi-field list, and kept afterwards.
    if (m_listFields.size() > 1 && !m_table) {
        m_table = new QTableView(this);
        m_table->horizontalHeader()->hide();
        m_table->verticalHeader()->hide();
        m_table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        m_table->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
        m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
        m_table->setShowGrid(false);
        m_table->setWordWrap(false);
        setView(m_table);
    }
    m_model->setDataset(listDataset);
    m_model->setColumns(columns); // resets the model: listChanged shows the key again
    // Hidden columns are set after the reset so that the key column stays out of the popup.
    if (m_table)
        for (int c = 0; c < columns.size(); ++c)
            m_table->setColumnHidden(c, !columns[c].visible);
}

int DBLookupCombo::rowOfKey(const QVariant &key) const
{
    if (key.isNull() || m_keyColumn < 0)
        return -1;
    // The cache is rebuilt lazily, on the first lookup after listChanged has marked it invalid.
    if (!m_keyRowsValid) {
        m_keyRows.clear();
        const int n = m_model->rowCount();
        // Going from the last row down, the lowest row is inserted last and replaces any entry
        // with the same key text.
        for (int r = n - 1; r >= 0; --r) // the first row of a key wins
            m_keyRows.insert(keyText(m_model->value(r, m_keyColumn)), r);
        m_keyRowsValid = true;
    }
    // An unknown key gives -1, which leaves the combo showing nothing.
    return m_keyRows.value(keyText(key), -1);
}

void DBLookupCombo::selectKey()
{
    // The flag keeps listChanged from calling selectKey again while the index is being set.
    m_selecting = true;
    setCurrentIndex(rowOfKey(m_key));
    m_selecting = false;
}

void DBLookupCombo::listChanged()
{
    m_keyRowsValid = false;
    if (!m_selecting)
        selectKey();
}

void DBLookupCombo::setKeyValue(const QVariant &key)
{
    m_key = key;
    selectKey();
    // The program set this value, so the modified flag is cleared; showValue leaves the flag as it
    // is.
    setModified(false);
}

void DBLookupCombo::showValue(const QVariant &value)
{
    m_key = value;
    selectKey();
}

QVariant DBLookupCombo::listValue(const QString &fieldName) const
{
    const db::Dataset *ds = listDataset();
    const int row = currentIndex();
    if (!ds || row < 0)
        return QVariant();
    // Reads a field of the list dataset at the combo's current row, so other fields of the chosen
    // record can be read.
    return ds->rowValue(row, ds->fieldIndex(fieldName));
}

void DBLookupCombo::showPopup()
{
    if (m_table) {
        m_table->resizeColumnsToContents();
        int width = 0;
        for (int c = 0; c < m_model->columnCount(); ++c)
            if (!m_table->isColumnHidden(c))
                width += m_table->columnWidth(c);
        width += m_table->verticalScrollBar()->sizeHint().width() + 2 * m_table->frameWidth();
        // The popup is as wide as all visible columns plus the scroll bar and frame, and never
        // narrower than the combo.
        m_table->setMinimumWidth(std::max(width, this->width()));
    } else {
        // A one-column list is as wide as its longest entry, so no name is cut.
        QAbstractItemView *list = view();
        const int widest = list->sizeHintForColumn(modelColumn()) + list->verticalScrollBar()->sizeHint().width()
                           + 2 * list->frameWidth() + 8;
        list->setMinimumWidth(std::max(widest, this->width()));
    }
    DBComboBase::showPopup();
}

void DBLookupCombo::keyPressEvent(QKeyEvent *event)
{
    if (!isReadOnly() && (event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace)
        && event->modifiers() == Qt::NoModifier) {
        // Only a set key is cleared and reported, so pressing Delete again does nothing more.
        if (!m_key.isNull()) {
            m_key = QVariant();
            selectKey();
            chosen();
        }
        // Delete and Backspace are consumed even when nothing was cleared.
        return;
    }
    DBComboBase::keyPressEvent(event);
}

} // namespace widgets
