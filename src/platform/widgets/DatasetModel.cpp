/*
 * Presents a dataset as a flat table model: model rows are the dataset's view rows, and columns
 * come from a declared layout or, when that is empty, from every field of an open dataset.
 * setDataset connects the dataset's row signals to reset and to the insert, remove and change
 * handlers, which keep m_rowCount in step and fall back to a full reset when the counts disagree.
 * Cells are read on demand through fieldIndexOf and Dataset::rowValue, and text goes through
 * db::Field::displayText with the column's own format ahead of the field's. setData moves the
 * dataset to the row, puts it in edit and writes the field. Sorting uses per-column key vectors
 * cached in m_sortKeys, which every reset, insert, remove and change discards.
 */
#include "platform/widgets/DatasetModel.h"

#include "platform/db/Dataset.h"
#include "platform/services/Services.h"

#include <QFont>
#include <QGuiApplication>
#include <QPalette>

#include <limits>
#include <numeric>

using namespace Qt::StringLiterals;

namespace widgets {

DatasetModel::DatasetModel(QObject *parent) : QAbstractTableModel(parent) {}

// m_declared is set before setDataset so that the first reset already resolves columns from the
// given layout.
DatasetModel::DatasetModel(db::Dataset *dataset, const ColumnLayout &columns, QObject *parent)
    : QAbstractTableModel(parent), m_declared(columns)
{
    setDataset(dataset);
}

void DatasetModel::setDataset(db::Dataset *dataset)
{
    // Old connections are dropped first, so a replaced dataset no longer drives this model and
    // binding the same dataset twice does not double the signals.
    for (const auto &c : std::as_const(m_connections))
        disconnect(c);
    m_connections.clear();
    m_dataset = dataset;
    if (dataset) {
        // The destroyed connection rebinds to null, so the model empties itself instead of reading
        // a deleted dataset.
        m_connections << connect(dataset, &db::Dataset::rowsReset, this, &DatasetModel::reset)
                      << connect(dataset, &db::Dataset::rowInserted, this, &DatasetModel::sourceInserted)
                      << connect(dataset, &db::Dataset::rowRemoved, this, &DatasetModel::sourceRemoved)
                      << connect(dataset, &db::Dataset::rowChanged, this, &DatasetModel::sourceChanged)
                      << connect(dataset, &QObject::destroyed, this, [this] { setDataset(nullptr); });
    }
    // The reset runs even for a null dataset: the row count drops to 0 and every column resolves
    // to field index -1.
    reset();
}

void DatasetModel::setColumns(const ColumnLayout &columns)
{
    m_declared = columns;
    reset();
}

void DatasetModel::resolveColumns()
{
    // The declared layout is copied on every resolve, so generated columns never stick: a dataset
    // reopened with other fields gets its columns generated again.
    m_columns = m_declared;
    const bool active = m_dataset && m_dataset->isActive();
    // Columns are generated only for an empty layout on an active dataset; an inactive dataset
    // with an empty layout gives zero columns.
    if (m_columns.isEmpty() && active) {
        for (int i = 0; i < m_dataset->fieldCount(); ++i) {
            m_columns << ColumnSpec{.caption = m_dataset->field(i).displayLabel(), .field = m_dataset->field(i).name()};
        }
    }
    m_fieldIndex.clear();
    for (const ColumnSpec &c : std::as_const(m_columns)) {
        // While the dataset is inactive every column maps to -1, so a declared column still shows,
        // but with empty cells.
        const int fi = active ? m_dataset->fieldIndex(c.field) : -1;
        // Only a named field that is missing is reported; a column with an empty field name stays
        // unbound without a warning.
        if (active && fi < 0 && !c.field.isEmpty())
            qWarning("DatasetModel: %s has no field %s", qPrintable(m_dataset->objectName()), qPrintable(c.field));
        m_fieldIndex << fi;
    }
}

void DatasetModel::reset()
{
    // resolveColumns runs inside the reset bracket because the column count itself may change.
    beginResetModel();
    resolveColumns();
    m_rowCount = m_dataset && m_dataset->isActive() ? m_dataset->viewRowCount() : 0;
    // Cached keys are dropped because both the row count and the values may differ after a reset.
    m_sortKeys.clear();
    endResetModel();
}

void DatasetModel::sourceInserted(int row)
{
    // Example: the model holds 10 rows and the dataset now reports 11 with row 4 inserted, so one
    // row is inserted. If the dataset reports 12, or the row is 11 or more, the model resets. A
    // row equal to m_rowCount is an append at the end.
    if (!m_dataset || m_dataset->viewRowCount() != m_rowCount + 1 || row < 0 || row > m_rowCount) {
        reset(); // out of step (rows changed while controls were disabled): start again
        return;
    }
    beginInsertRows({}, row, row);
    ++m_rowCount;
    m_sortKeys.clear(); // ranks change: made again when next sorted
    endInsertRows();
}

void DatasetModel::sourceRemoved(int row)
{
    // A removal must name an existing row (below m_rowCount), and the dataset must report exactly
    // one row fewer.
    if (!m_dataset || m_dataset->viewRowCount() != m_rowCount - 1 || row < 0 || row >= m_rowCount) {
        reset();
        return;
    }
    beginRemoveRows({}, row, row);
    --m_rowCount;
    m_sortKeys.clear();
    endRemoveRows();
}

void DatasetModel::sourceChanged(int row)
{
    // A change outside the known rows is ignored rather than forcing a reset.
    if (row < 0 || row >= m_rowCount)
        return;
    m_sortKeys.clear();
    // With no columns, index(row, -1) would be invalid, so no dataChanged is sent.
    if (!m_columns.isEmpty())
        emit dataChanged(index(row, 0), index(row, int(m_columns.size()) - 1));
    // The vertical header repaints only when the indicator is shown, since only then does its text
    // depend on the record and state.
    if (m_indicator)
        emit headerDataChanged(Qt::Vertical, row, row);
}

int DatasetModel::columnOf(const QString &fieldName) const
{
    // The match ignores case; when two columns show the same field, the first one wins.
    for (int c = 0; c < m_columns.size(); ++c)
        if (m_columns[c].field.compare(fieldName, Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

// QVector::value with a default turns any out-of-range column into -1 instead of an out-of-bounds
// read.
int DatasetModel::fieldIndexOf(int column) const { return m_fieldIndex.value(column, -1); }

db::FieldType DatasetModel::fieldTypeOf(int column) const
{
    const int fi = fieldIndexOf(column);
    // The result is Unknown for an unbound column, a missing dataset, or an index beyond the
    // dataset's current field count.
    return fi >= 0 && m_dataset && fi < m_dataset->fieldCount() ? m_dataset->field(fi).type() : db::FieldType::Unknown;
}

ColumnKind DatasetModel::kindOf(int column) const
{
    // Out-of-range columns count as Text. Auto resolves by field type: Boolean gives Check, every
    // other type gives Text.
    const ColumnKind k = column >= 0 && column < m_columns.size() ? m_columns[column].kind : ColumnKind::Text;
    if (k != ColumnKind::Auto)
        return k;
    return fieldTypeOf(column) == db::FieldType::Boolean ? ColumnKind::Check : ColumnKind::Text;
}

// A numeric column is right-aligned and gives its raw value in the edit role.
bool DatasetModel::isNumeric(int column) const
{
    switch (fieldTypeOf(column)) {
    case db::FieldType::Integer:
    case db::FieldType::AutoInc:
    case db::FieldType::Float:
    case db::FieldType::Currency:
        return true;
    default:
        return false;
    }
}

QVariant DatasetModel::value(int row, int column) const
{
    // Rows are bounded by the count the model last announced, not by the dataset's live count.
    if (!m_dataset || row < 0 || row >= m_rowCount)
        return QVariant();
    return m_dataset->rowValue(row, fieldIndexOf(column));
}

QString DatasetModel::text(int row, int column) const
{
    const int fi = fieldIndexOf(column);
    if (fi < 0 || !m_dataset || fi >= m_dataset->fieldCount())
        return QString();
    const db::Field &f = m_dataset->field(fi);
    // The column's own format takes precedence; only an empty one falls back to the field's
    // display format.
    const QString &own = m_columns[column].displayFormat;
    return db::Field::displayText(value(row, column), f.type(), own.isEmpty() ? f.displayFormat() : own);
}

int DatasetModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : m_rowCount; }

int DatasetModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_columns.size()); }

QVariant DatasetModel::data(const QModelIndex &index, int role) const
{
    // The bound here is the dataset's live row count, so a row announced earlier but already gone
    // reads as empty.
    if (!index.isValid() || !m_dataset || index.row() >= m_dataset->viewRowCount())
        return QVariant();
    const int row = index.row();
    const int col = index.column();
    switch (role) {
    case Qt::DisplayRole:
        // Check columns show no text; their state goes out through CheckStateRole.
        return kindOf(col) == ColumnKind::Check ? QVariant() : QVariant(text(row, col));
    case Qt::EditRole:
        if (kindOf(col) == ColumnKind::Check)
            return QVariant();
        // Numbers, dates and times are edited as stored values, so an editor receives the typed
        // value rather than the formatted text; every other column edits its display text.
        if (isNumeric(col) || fieldTypeOf(col) == db::FieldType::Date || fieldTypeOf(col) == db::FieldType::Time)
            return value(row, col);
        return text(row, col);
    case ValueRole:
        return value(row, col);
    case Qt::CheckStateRole:
        if (kindOf(col) != ColumnKind::Check)
            return QVariant();
        return value(row, col).toBool() ? Qt::Checked : Qt::Unchecked;
    case Qt::TextAlignmentRole:
        if (kindOf(col) == ColumnKind::Check || kindOf(col) == ColumnKind::Button)
            return int(Qt::AlignCenter);
        // Numbers are right-aligned and every other column is left-aligned, all centred
        // vertically.
        return int((isNumeric(col) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    case Qt::ForegroundRole:
        // Hyperlink columns take the palette's link brush here and an underlined font below.
        if (kindOf(col) == ColumnKind::HyperLink)
            return QGuiApplication::palette().brush(QPalette::Link);
        return QVariant();
    case Qt::FontRole:
        if (kindOf(col) == ColumnKind::HyperLink) {
            QFont f;
            f.setUnderline(true);
            return f;
        }
        return QVariant();
    default:
        return QVariant();
    }
}

QVariant DatasetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal) {
        if (role == Qt::DisplayRole && section >= 0 && section < m_columns.size())
            return m_columns[section].caption.isEmpty() ? m_columns[section].field : m_columns[section].caption;
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    if (role != Qt::DisplayRole)
        return QVariant();
    // Only the current record (recNo) shows a mark; every other row gets an empty string.
    if (!m_indicator || !m_dataset || section != m_dataset->recNo())
        return QString();
    // The mark tells insert and edit apart from every other state.
    switch (m_dataset->state()) {
    case db::State::Insert: return u"＊"_s;
    case db::State::Edit: return u"✎"_s;
    default: return u"▶"_s;
    }
}

Qt::ItemFlags DatasetModel::flags(const QModelIndex &index) const
{
    // Every cell is enabled and selectable. Edit rights are added only when the model is editable,
    // the dataset can be modified, and the column is bound, not read-only, not AutoInc and not a
    // button.
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    if (!index.isValid() || !m_editable || !m_dataset || !m_dataset->canModify())
        return f;
    const int col = index.column();
    if (m_columns[col].readOnly || fieldIndexOf(col) < 0 || fieldTypeOf(col) == db::FieldType::AutoInc
        || kindOf(col) == ColumnKind::Button)
        return f;
    // Check columns become user-checkable instead of editable, which matches the CheckStateRole
    // path in setData.
    return f | (kindOf(col) == ColumnKind::Check ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable);
}

bool DatasetModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // The flags are checked again, so setData refuses any cell a view could not offer for editing.
    if (!index.isValid() || !(flags(index) & (Qt::ItemIsEditable | Qt::ItemIsUserCheckable)))
        return false;
    if (role != Qt::EditRole && role != Qt::CheckStateRole)
        return false;
    const int row = index.row();
    const int fi = fieldIndexOf(index.column());
    QVariant v = value;
    // The check state becomes a bool: Checked gives true, while Unchecked and PartiallyChecked
    // give false.
    if (role == Qt::CheckStateRole)
        v = value.toInt() == Qt::Checked;
    try {
        // Values are written through the dataset's current record, so the cursor is moved to the
        // model row first.
        if (m_dataset->recNo() != row) {
            m_dataset->moveTo(row);
            if (m_dataset->recNo() != row)
                return false; // the rows moved when the previous record was posted
        }
        // edit() is called only when the dataset is not already editing, which keeps pending
        // changes to the same record.
        if (!m_dataset->isEditing())
            m_dataset->edit();
        m_dataset->setValue(fi, v);
    } catch (const std::exception &e) {
        // Any std::exception from moving, editing or setting the value is shown to the user, and
        // false tells the view the cell kept its old value.
        sys::error(QString::fromUtf8(e.what()));
        return false;
    }
    return true;
}

const std::vector<double> &DatasetModel::sortKeys(int column) const
{
    // operator[] creates an empty vector on first use. A cached vector is reused only while its
    // size matches the current row count.
    std::vector<double> &keys = m_sortKeys[column];
    if (int(keys.size()) == m_rowCount)
        return keys;
    // Nulls, and rows the visit never reaches, keep negative infinity, so they sort before every
    // other key.
    constexpr double Null = -std::numeric_limits<double>::infinity();
    keys.assign(size_t(m_rowCount), Null);
    const int fi = fieldIndexOf(column);
    if (fi < 0 || !m_dataset)
        return keys;
    const db::FieldType type = fieldTypeOf(column);
    const bool textual = type == db::FieldType::String || type == db::FieldType::Memo;
    // Texts are numbered by first appearance, then the distinct ones are ranked: one collation
    // key per distinct text, however many rows repeat it.
    std::vector<int> textIds(size_t(m_rowCount), -1);
    QHash<QString, int> ids;
    QStringList texts;
    m_dataset->visitColumn(fi, [&](int row, const QVariant &v) {
        // Rows beyond the announced row count are skipped, so keys stays exactly m_rowCount long.
        if (row >= m_rowCount || v.isNull())
            return;
        switch (v.typeId()) {
        case QMetaType::QDate:
            // Dates sort by Julian day, times by milliseconds since midnight and date-times by
            // milliseconds since the epoch, so each becomes a plain double.
            keys[size_t(row)] = double(v.toDate().toJulianDay());
            return;
        case QMetaType::QTime:
            keys[size_t(row)] = double(v.toTime().msecsSinceStartOfDay());
            return;
        case QMetaType::QDateTime:
            keys[size_t(row)] = double(v.toDateTime().toMSecsSinceEpoch());
            return;
        case QMetaType::QString:
            if (!textual && type != db::FieldType::Unknown && type != db::FieldType::DateTime)
                break;
            {
                const QString s = v.toString();
                auto it = ids.constFind(s);
                if (it == ids.constEnd()) {
                    it = ids.insert(s, int(texts.size()));
                    texts << s;
                }
                textIds[size_t(row)] = *it;
            }
            return;
        default:
            break;
        }
        // Text fields rank any non-null value by its string form, even one stored as a number.
        if (textual) {
            const QString s = v.toString();
            auto it = ids.constFind(s);
            if (it == ids.constEnd()) {
                it = ids.insert(s, int(texts.size()));
                texts << s;
            }
            textIds[size_t(row)] = *it;
            return;
        }
        // A Bool becomes 0 or 1, so false sorts before true.
        keys[size_t(row)] = v.typeId() == QMetaType::Bool ? (v.toBool() ? 1.0 : 0.0) : v.toDouble();
    });
    if (!texts.isEmpty()) {
        // The collator is made once, lazily, in the default locale and ignoring case; being
        // mutable lets this const method keep it.
        if (!m_collator) {
            m_collator = std::make_unique<QCollator>(QLocale());
            m_collator->setCaseSensitivity(Qt::CaseInsensitive);
        }
        std::vector<QCollatorSortKey> collation;
        collation.reserve(size_t(texts.size()));
        for (const QString &t : std::as_const(texts))
            collation.push_back(m_collator->sortKey(t));
        std::vector<int> order(size_t(texts.size()));
        std::iota(order.begin(), order.end(), 0);
        // Only the distinct texts are sorted, by their collation keys; the stable sort keeps
        // first-appearance order among equal keys.
        std::stable_sort(order.begin(), order.end(),
                         [&](int a, int b) { return collation[size_t(a)].compare(collation[size_t(b)]) < 0; });
        std::vector<double> rank(order.size());
        for (size_t i = 0; i < order.size(); ++i) {
            // Equal keys share the rank of the first of them, and ranks are positions, not dense.
            // Example: texts "b", "A", "a" get ids 0, 1, 2 and sort as A, a, b, giving ranks A=0,
            // a=0 (tie), b=2.
            const bool tie = i > 0 && collation[size_t(order[i - 1])].compare(collation[size_t(order[i])]) == 0;
            rank[size_t(order[i])] = tie ? rank[size_t(order[i - 1])] : double(i);
        }
        // Each row takes the rank of its text id; rows with no text id keep their numeric or null
        // key.
        for (size_t row = 0; row < textIds.size(); ++row)
            if (textIds[row] >= 0)
                keys[row] = rank[size_t(textIds[row])];
    }
    return keys;
}

bool DatasetModel::lessThan(int rowA, int rowB, int column) const
{
    // An unknown dataset or a row out of range compares as not less, so such rows count as equal.
    if (!m_dataset || rowA >= m_rowCount || rowB >= m_rowCount)
        return false;
    const std::vector<double> &keys = sortKeys(column);
    // Nulls at negative infinity come first, and two nulls compare equal.
    return keys[size_t(rowA)] < keys[size_t(rowB)];
}

} // namespace widgets
