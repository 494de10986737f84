/*
 * Runs the program's SQL as a dataset. When every table has row ids, doOpen splices one rowid
 * column per table alias into the select list and reads only those keys; rows are then read on
 * demand through two prepared statements that select by key. Otherwise the whole result is read at
 * open and the 1-based row number is the key. With m_live set and one table read, the columns
 * coming straight from it are mapped to that table, and doPost and doDelete write it by rowid.
 */
#include "platform/db/Query.h"
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"
#include "platform/db/QueryShape.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace db {

namespace {
// Embedded double quotes are doubled: my"col becomes "my""col".
QString quoted(const QString &ident) { return u'"' + QString(ident).replace(u'"', u"\"\""_s) + u'"'; }
// Hidden key columns are named __crm_k0, __crm_k1 ..., one per table alias.
QString keyColumn(int k) { return u"__crm_k%1"_s.arg(k); }
} // namespace

Query::Query(QObject *parent) : Dataset(parent) {}

Query::~Query() = default;

void Query::sqlChanged()
{
    // Closing first drops the rows and statements built from the old text before it changes.
    close();
    unprepare();
}

void Query::setSql(const QString &text)
{
    sqlChanged();
    m_sql = text.split(QLatin1Char('\n'));
}

void Query::setSql(const QStringList &lines)
{
    sqlChanged();
    m_sql = lines;
}

void Query::clearSql()
{
    sqlChanged();
    m_sql.clear();
}

void Query::addLine(const QString &line)
{
    sqlChanged();
    m_sql << line;
}

void Query::setParam(const QString &name, const QVariant &value)
{
    QString n = name;
    // Stored without the colon and lower-cased, so ":CustNo" and "CUSTNO" set the same parameter.
    if (n.startsWith(u':'))
        n.remove(0, 1);
    m_params.insert(n.toLower(), value);
}

QVariant Query::param(const QString &name) const { return m_params.value(name.toLower()); }

QStringList Query::paramNames() { return translateSql(sqlText()).paramNames; }

void Query::prepare()
{
    // Translating and compiling once makes a wrong statement fail here, with the engine's message.
    const TranslatedSql t = translateSql(sqlText());
    // The compiled statement is discarded at once; prepare only proves the text compiles.
    Statement check(connection(), t.sql);
    m_prepared = true;
}

void Query::unprepare() { m_prepared = false; }

QVariantList Query::boundValues(const QStringList &names) const
{
    QVariantList values;
    // One value per listed name, in order, so a name used twice is bound twice; an unset name
    // throws before any statement runs.
    for (const QString &n : names) {
        const auto it = m_params.constFind(n.toLower());
        if (it == m_params.constEnd())
            throw Error(u"参数 %1 没有赋值"_s.arg(n));
        values << it.value();
    }
    return values;
}

void Query::releaseRows()
{
    m_rowSelect.reset();
    m_rowsSelect.reset();
    m_stored.clear();
    m_stored.shrink_to_fit();
}

void Query::doClose() { releaseRows(); }

void Query::doOpen(std::vector<qint64> &keys, QVector<FieldDef> &defs)
{
    Connection &conn = connection();
    const TranslatedSql t = translateSql(sqlText());
    const QVariantList params = boundValues(t.paramNames);
    releaseRows();
    m_liveTable.clear();
    m_keyed = false;
    m_keyWidth = 1;

    QueryShape shape = analyseSelect(t.sql);
    QStringList realTables;
    for (const QString &table : std::as_const(shape.tables)) {
        realTables << conn.resolveTable(tableNameFromFile(table));
        // One table that resolveTable cannot find turns keyed reading off for the whole statement.
        if (realTables.last().isEmpty())
            shape.keyable = false; // a view or something else without row ids
    }
    QString sql = t.sql;
    QStringList keyCols;
    if (shape.keyable) {
        for (int k = 0; k < shape.aliases.size(); ++k)
            // The missing side of an outer join has no row id: NullKey stands for it.
            keyCols << u"IFNULL(%1.rowid, -9223372036854775807 - 1) AS %2"_s.arg(shape.aliases[k], keyColumn(k));
        // The keys go before the statement's own columns: with alias c and selectListStart just
        // after SELECT, "SELECT Name FROM Customers c" becomes "SELECT  IFNULL(c.rowid, ...) AS
        // __crm_k0, Name FROM Customers c", and the fields start after the first keyWidth columns.
        sql = t.sql.left(shape.selectListStart) + u' ' + keyCols.join(u", "_s) + u", "_s + t.sql.mid(shape.selectListStart);
        m_keyed = true;
        m_keyWidth = int(shape.aliases.size());
        if (m_live && shape.tables.size() == 1)
            m_liveTable = realTables.first();
    }
    // Compiling the statement gives its columns; a wrong one fails here with the engine's message.
    Statement st(conn, sql);
    const int first = m_keyed ? m_keyWidth : 0;
    const int n = st.columnCount() - first;
    defs.clear();
    m_columnToTable.clear();
    m_tableColumns.clear();
    for (int i = 0; i < n; ++i) {
        defs << fieldDefFromDecl(st.columnName(first + i), st.columnDeclType(first + i));
        if (!m_liveTable.isEmpty()) {
            // A column is the live table's when the engine names that table as its origin;
            // m_columnToTable gives its slot in m_tableColumns, or -1 for computed and joined
            // columns.
            const bool fromTable = st.columnTable(first + i).compare(m_liveTable, Qt::CaseInsensitive) == 0;
            m_columnToTable << (fromTable ? int(m_tableColumns.size()) : -1);
            m_tableColumns << (fromTable ? st.columnOrigin(first + i) : QString());
        }
    }
    if (!m_liveTable.isEmpty()) {
        // Types of columns that come straight from the table (autoinc, required).
        const QVector<FieldDef> tableDefs = conn.tableFields(m_liveTable);
        for (int i = 0; i < n; ++i) {
            if (m_columnToTable[i] < 0)
                continue;
            for (const FieldDef &td : tableDefs)
                if (td.name.compare(m_tableColumns[m_columnToTable[i]], Qt::CaseInsensitive) == 0) {
                    // The table's definition overrides the declared type, so an AutoInc key or a
                    // required column keeps those properties.
                    defs[i].type = td.type;
                    defs[i].size = td.size;
                    defs[i].required = td.required;
                }
        }
    }
    m_defs = defs;

    if (!m_keyed) {
        // Read whole: the row number is the key.
        st.bindAll(params);
        while (st.step()) {
            QVector<QVariant> values(n);
            for (int i = 0; i < n; ++i)
                values[i] = st.column(i, defs[i].type);
            m_stored.push_back(std::move(values));
            // The key is the row's 1-based position; fetchRow subtracts one to index m_stored.
            keys.push_back(qint64(m_stored.size()));
        }
        return;
    }
    m_keyedSql = sql;
    m_openParams = params;
    // The keys in the statement's order; the other columns are not computed.
    QStringList keyNames;
    for (int k = 0; k < m_keyWidth; ++k)
        keyNames << keyColumn(k);
    Statement keySelect(conn, u"SELECT %1 FROM (%2)"_s.arg(keyNames.join(u", "_s), sql));
    keySelect.bindAll(params);
    while (keySelect.step())
        for (int k = 0; k < m_keyWidth; ++k)
            keys.push_back(keySelect.columnInt64(k));

    // A row is read by its keys alone: the current values of those table rows, whether or not
    // they still meet the statement's conditions (a posted row stays shown, as it did).
    const qsizetype condEnd = shape.whereStart >= 0 ? shape.whereStart : shape.tailStart;
    // The row statement keeps the select list and FROM part but drops WHERE and all after it, so
    // only parameters written before WHERE are bound again, as ?1..?m_fetchParams, with the keys
    // numbered after them.
    QString rowSql = t.sql.left(shape.selectListStart) + u' ' + keyCols.join(u", "_s) + u", "_s
                     + t.sql.mid(shape.selectListStart, condEnd - shape.selectListStart);
    m_fetchParams = shape.paramsBeforeWhere;
    QStringList conds;
    for (int k = 0; k < m_keyWidth; ++k)
        conds << u"%1.rowid IS ?%2"_s.arg(shape.aliases[k]).arg(m_fetchParams + k + 1);
    m_rowSelect = std::make_unique<Statement>(conn, rowSql + u" WHERE "_s + conds.join(u" AND "_s));
    if (m_keyWidth == 1) {
        QStringList marks;
        // ReadAhead placeholders are fixed; fetchRows binds NULL to unused ones, which IN never
        // matches.
        for (int i = 1; i <= ReadAhead; ++i)
            marks << u"?%1"_s.arg(m_fetchParams + i);
        m_rowsSelect = std::make_unique<Statement>(
            conn, rowSql + u" WHERE %1.rowid IN (%2)"_s.arg(shape.aliases[0], marks.join(u", "_s)));
    }
}

bool Query::fetchRow(const qint64 *key, QVector<QVariant> &values)
{
    if (!m_keyed) {
        const qint64 at = *key - 1;
        if (at < 0 || at >= qint64(m_stored.size()))
            return false;
        values = m_stored[size_t(at)];
        return true;
    }
    if (!m_rowSelect)
        return false;
    Statement &st = *m_rowSelect;
    // Reset before binding so one statement serves every row; the reset after reading leaves it
    // idle.
    st.reset();
    for (int i = 0; i < m_fetchParams; ++i)
        st.bind(i + 1, m_openParams.value(i));
    for (int k = 0; k < m_keyWidth; ++k)
        st.bind(m_fetchParams + k + 1, key[k] == NullKey ? QVariant() : QVariant(key[k]));
    const bool found = st.step();
    if (found) {
        const int n = int(m_defs.size());
        values.resize(n);
        for (int i = 0; i < n; ++i)
            values[i] = st.column(m_keyWidth + i, m_defs[i].type);
    }
    st.reset();
    return found;
}

bool Query::fetchRows(const std::vector<qint64> &rowids, const std::function<void(int, QVector<QVariant> &&)> &found)
{
    // Only single-key queries have the batch statement; an empty or oversized batch returns false
    // so the caller reads the rows another way.
    if (!m_rowsSelect || rowids.empty() || rowids.size() > size_t(ReadAhead))
        return false;
    Statement &st = *m_rowsSelect;
    st.reset();
    for (int i = 0; i < m_fetchParams; ++i)
        st.bind(i + 1, m_openParams.value(i));
    for (int i = 0; i < ReadAhead; ++i)
        st.bind(m_fetchParams + i + 1, i < int(rowids.size()) ? QVariant(rowids[size_t(i)]) : QVariant());
    const int n = int(m_defs.size());
    while (st.step()) {
        const qint64 rowid = st.columnInt64(0);
        // IN returns rows in any order and skips missing ones, so each result is matched back to
        // its position in rowids; column 0 is the key, the fields follow.
        const auto at = std::find(rowids.begin(), rowids.end(), rowid);
        if (at == rowids.end())
            continue;
        QVector<QVariant> values(n);
        for (int i = 0; i < n; ++i)
            values[i] = st.column(1 + i, m_defs[i].type);
        found(int(at - rowids.begin()), std::move(values));
    }
    st.reset();
    return true;
}

int Query::scanColumn(int fieldIndex, const std::function<bool(int, const QVariant &)> &visit)
{
    // Unkeyed rows are already in memory, so the base class's row-by-row scan serves.
    if (!m_keyed)
        return Dataset::scanColumn(fieldIndex, visit);
    if (!isActive() || viewRowCount() == 0)
        return -1;
    // The statement again, one column read: the row number is the step count unless the rows
    // changed in the store since the keys were read.
    Statement st(connection(), m_keyedSql);
    st.bindAll(m_openParams);
    const FieldType type = m_defs[fieldIndex].type;
    const int n = viewRowCount();
    std::vector<qint64> key(static_cast<size_t>(m_keyWidth), 0);
    int row = 0;
    while (st.step()) {
        for (int k = 0; k < m_keyWidth; ++k)
            key[size_t(k)] = st.columnInt64(k);
        // Rows normally come back in key order, so the expected row is checked first; otherwise
        // rowOfKey searches from it, and keys not found (rows inserted since open) are skipped.
        const int at = row < n && std::equal(key.begin(), key.end(), keyAt(row)) ? row : rowOfKey(key.data(), row);
        if (at >= 0) {
            if (visit(at, st.column(m_keyWidth + fieldIndex, type)))
                return at;
            row = at + 1;
        }
    }
    return -1;
}

int Query::execSql()
{
    Connection &conn = connection();
    const TranslatedSql t = translateSql(sqlText());
    Statement st(conn, t.sql);
    st.bindAll(boundValues(t.paramNames));
    // Stepping to the end runs the whole statement; result rows are ignored and the connection's
    // change count is returned.
    while (st.step()) {
    }
    return conn.changes();
}

Dataset::Row Query::doPost(const Row *original, const QVector<QVariant> &buffer, const QVector<bool> &changed)
{
    if (!canModify())
        throw Error(u"查询 %1 的结果是只读的"_s.arg(objectName()));
    Connection &conn = connection();
    Transaction tx(conn);
    QStringList cols;
    QVariantList values;
    for (int i = 0; i < buffer.size(); ++i) {
        const int tc = m_columnToTable.value(i, -1);
        // Only changed columns mapped to the live table are written; computed or joined columns
        // stay in the buffer.
        if (!changed[i] || tc < 0)
            continue;
        // An empty AutoInc on insert is left out so the store numbers the row.
        if (!original && field(i).type() == FieldType::AutoInc && buffer[i].isNull())
            continue;
        cols << quoted(m_tableColumns[tc]);
        values << buffer[i];
    }
    Row r;
    r.values = buffer;
    if (!original) {
        QStringList marks;
        for (int i = 0; i < cols.size(); ++i)
            marks << u"?%1"_s.arg(i + 1);
        // With nothing to write, the row takes all the table's defaults.
        const QString sql = cols.isEmpty()
                                ? u"INSERT INTO %1 DEFAULT VALUES"_s.arg(quoted(m_liveTable))
                                : u"INSERT INTO %1 (%2) VALUES (%3)"_s.arg(quoted(m_liveTable), cols.join(u", "_s), marks.join(u", "_s));
        Statement st(conn, sql + u" RETURNING rowid"_s);
        st.bindAll(values);
        if (!st.step())
            throw Error::rowGone();
        r.rowid = st.columnInt64(0);
        while (st.step()) {
        }
    } else {
        r.rowid = original->rowid;
        if (!cols.isEmpty()) {
            QStringList sets;
            for (int i = 0; i < cols.size(); ++i)
                sets << u"%1 = ?%2"_s.arg(cols[i]).arg(i + 1);
            // Placeholders follow column order with the rowid last: changing Name and City gives
            // "UPDATE "T" SET "Name" = ?1, "City" = ?2 WHERE rowid = ?3".
            Statement st(conn, u"UPDATE %1 SET %2 WHERE rowid = ?%3"_s.arg(quoted(m_liveTable), sets.join(u", "_s)).arg(cols.size() + 1));
            st.bindAll(values);
            st.bind(int(cols.size()) + 1, r.rowid);
            st.step();
            // No row changed means the rowid is gone; per Error::rowGone the record stays in edit
            // state.
            if (conn.changes() == 0)
                throw Error::rowGone();
        }
    }
    // Read back the table's own columns (keys assigned on insert).
    QStringList tableCols;
    QVector<int> resultIndex;
    // All live-table columns are read back, not only changed ones, so store-assigned keys and
    // defaults reach the dataset; when the row cannot be read the buffer is returned as written.
    for (int i = 0; i < buffer.size(); ++i)
        if (const int tc = m_columnToTable.value(i, -1); tc >= 0) {
            tableCols << quoted(m_tableColumns[tc]);
            resultIndex << i;
        }
    if (!tableCols.isEmpty()) {
        Statement back(conn, u"SELECT %1 FROM %2 WHERE rowid = ?1"_s.arg(tableCols.join(u", "_s), quoted(m_liveTable)));
        back.bind(1, r.rowid);
        if (back.step())
            for (int k = 0; k < resultIndex.size(); ++k)
                r.values[resultIndex[k]] = back.column(k, field(resultIndex[k]).type());
    }
    // Commit comes after the read-back, so write and read share one transaction.
    tx.commit();
    return r;
}

void Query::doDelete(const Row &row)
{
    if (!canModify())
        throw Error(u"查询 %1 的结果是只读的"_s.arg(objectName()));
    Statement st(connection(), u"DELETE FROM %1 WHERE rowid = ?1"_s.arg(quoted(m_liveTable)));
    st.bind(1, row.rowid);
    st.step();
}

} // namespace db
