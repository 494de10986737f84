/*
 * Takes one snapshot of a dataset's named fields as display text and as numbers, stored row-major
 * in the report's row order, and builds Mustache data from that snapshot. The constructor does all
 * the reading from the dataset; row, rows, sums and groups read only the cached arrays, so they
 * agree with one another whatever the dataset does afterwards. groups splits the rows into
 * consecutive runs of equal display text and recurses into the next field within each run.
 */
#include "platform/report/ReportData.h"

#include "platform/db/Dataset.h"
#include "platform/db/Field.h"

#include <algorithm>
#include <cmath>
#include <numeric>

using namespace Qt::StringLiterals;

namespace report {

namespace {

bool numericType(db::FieldType type)
{
    return type == db::FieldType::Integer || type == db::FieldType::AutoInc || type == db::FieldType::Float
        || type == db::FieldType::Currency;
}

// For a column of unknown type, only these storage types count as numbers; a number held as text
// does not.
bool numericValue(const QVariant &v)
{
    const int id = v.typeId();
    return id == QMetaType::Double || id == QMetaType::Int || id == QMetaType::LongLong || id == QMetaType::Float;
}

std::string utf8(const QString &s) { return s.toStdString(); }

} // namespace

ReportData::ReportData(db::Dataset *dataset, const QSet<QString> &names, const QVector<int> &rowOrder)
{
    if (!dataset)
        return;
    // A closed dataset is opened, as a report engine does when it prepares the pages.
    if (!dataset->isActive())
        dataset->open();
    for (int i = 0; i < dataset->fieldCount(); ++i) {
        const db::Field &f = dataset->field(i);
        const QString key = f.name().toLower();
        // A field the template does not name is skipped, and so is a later field whose lower-case
        // name is already taken.
        if (!names.contains(key) || columnIndex(key) >= 0)
            continue;
        m_columns.append({key, f.type(), f.displayFormat(), numericType(f.type())});
    }
    const int datasetRows = dataset->viewRowCount();
    // An order that does not cover the dataset's rows (a grid behind a refresh) is not used.
    QVector<int> rows = rowOrder;
    // The order is kept only when it has exactly one entry per dataset row and every entry is a
    // valid row; with three rows, for example, {2, 0, 1} makes report row 0 read dataset row 2.
    if (rows.size() != datasetRows || std::any_of(rows.cbegin(), rows.cend(), [datasetRows](int r) {
            return r < 0 || r >= datasetRows;
        }))
        rows.clear();
    if (rows.isEmpty()) {
        rows.resize(datasetRows);
        std::iota(rows.begin(), rows.end(), 0);
    }
    m_rowCount = datasetRows;
    const int current = dataset->recordCount() > 0 ? dataset->recNo() : -1;
    // The current record is stored as its position in the report order, so with order {2, 0, 1}
    // and recNo 2 the current report row is 0. It is -1 when the dataset is empty, or when recNo
    // is out of range or missing from the order.
    m_currentRow = current >= 0 && current < m_rowCount ? int(rows.indexOf(current)) : -1;

    QVector<int> fieldIndexes;
    for (const Column &c : std::as_const(m_columns))
        fieldIndexes.append(dataset->fieldIndex(c.key));
    const int columns = int(m_columns.size());
    m_texts.resize(qsizetype(m_rowCount) * columns);
    m_numbers.resize(qsizetype(m_rowCount) * columns);
    QVector<bool> unknownAllNumeric(columns, true);
    for (int r = 0; r < m_rowCount; ++r) {
        for (int c = 0; c < columns; ++c) {
            Column &col = m_columns[c];
            const QVariant v = dataset->rowValue(rows[r], fieldIndexes[c]);
            const qsizetype at = qsizetype(r) * columns + c;
            if (col.type == db::FieldType::Boolean) {
                // A report reads a flag as "是" or nothing, so a section can test it.
                m_texts[at] = !v.isNull() && v.toBool() ? u"是"_s : QString();
                continue;
            }
            m_texts[at] = db::Field::displayText(v, col.type, col.format);
            if (v.isNull())
                continue;
            // A column of unknown type stays numeric only while each non-null value is a number,
            // and it also needs at least one row; nulls do not count against it.
            if (col.type == db::FieldType::Unknown && !numericValue(v))
                unknownAllNumeric[c] = false;
            m_numbers[at] = v.toDouble();
        }
    }
    for (int c = 0; c < columns; ++c) {
        if (m_columns[c].type == db::FieldType::Unknown)
            m_columns[c].numeric = unknownAllNumeric[c] && m_rowCount > 0;
    }
}

int ReportData::columnIndex(const QString &key) const
{
    for (int i = 0; i < m_columns.size(); ++i) {
        if (m_columns[i].key == key)
            return i;
    }
    return -1;
}

bool ReportData::text(int row, const QString &name, QString *out) const
{
    const int c = columnIndex(name);
    // On a false result *out is left unchanged.
    if (c < 0 || row < 0 || row >= m_rowCount)
        return false;
    *out = cell(row, c);
    return true;
}

ReportData::Data ReportData::value(const QString &text)
{
    if (text.isEmpty())
        return Data(false);
    return Data(utf8(text));
}

ReportData::Data ReportData::row(int index) const
{
    Data obj{Data::type::object};
    for (int c = 0; c < m_columns.size(); ++c)
        obj.set(utf8(m_columns[c].key), value(cell(index, c)));
    obj.set("rowno", Data(std::to_string(index + 1)));
    // odd is true for indexes 0, 2 and 4, which are rows 1, 3 and 5 when counted from 1.
    obj.set("odd", Data(index % 2 == 0));
    return obj;
}

// Every column is false, so each section over a field is skipped; rowno and odd are not set.
ReportData::Data ReportData::emptyRow() const
{
    Data obj{Data::type::object};
    for (const Column &c : m_columns)
        obj.set(utf8(c.key), Data(false));
    return obj;
}

ReportData::Data ReportData::rows() const
{
    Data list{Data::type::list};
    for (int r = 0; r < m_rowCount; ++r)
        list.push_back(row(r));
    return list;
}

ReportData::Data ReportData::sums(int from, int to) const
{
    Data obj{Data::type::object};
    const int columns = int(m_columns.size());
    for (int c = 0; c < columns; ++c) {
        const Column &col = m_columns[c];
        if (!col.numeric)
            continue;
        double sum = 0;
        for (int r = from; r < to; ++r)
            sum += m_numbers[qsizetype(r) * columns + c];
        QVariant v(sum);
        // Integer columns are rounded to the nearest whole number before the column's format is
        // applied, so a floating-point total such as 11.9999999 shows as 12.
        if (col.type == db::FieldType::Integer || col.type == db::FieldType::AutoInc)
            v = QVariant(qlonglong(std::llround(sum)));
        obj.set(utf8(col.key), value(db::Field::displayText(v, col.type, col.format)));
    }
    return obj;
}

ReportData::Data ReportData::groups(const QStringList &fields) const
{
    return groupList(fields, 0, 0, m_rowCount);
}

ReportData::Data ReportData::groupList(const QStringList &fields, int level, int from, int to) const
{
    Data list{Data::type::list};
    // When level is past the last field, fields.value gives an empty string and no column matches,
    // so the list is empty; a name that is no column gives an empty list too.
    const int c = columnIndex(fields.value(level));
    if (c < 0)
        return list;
    // Groups break where the value changes, in the dataset's order, as a banded report does.
    for (int start = from; start < to;) {
        int end = start + 1;
        // Runs are compared by display text, so the values A, A, B, A make three groups of 2, 1
        // and 1 rows.
        while (end < to && cell(end, c) == cell(start, c))
            ++end;
        Data group{Data::type::object};
        group.set(utf8(m_columns[c].key), value(cell(start, c)));
        group.set("groupvalue", value(cell(start, c)));
        group.set("recordcount", Data(std::to_string(end - start)));
        group.set("sum", sums(start, end));
        Data rowList{Data::type::list};
        for (int r = start; r < end; ++r)
            rowList.push_back(row(r));
        group.set("rows", rowList);
        // Each subgroup covers only the rows of its parent group.
        if (level + 1 < fields.size())
            group.set("groups", groupList(fields, level + 1, start, end));
        list.push_back(group);
        start = end;
    }
    return list;
}

} // namespace report
