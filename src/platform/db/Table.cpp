/*
 * Reads and writes one store table as a Dataset, addressing rows by rowid. Opening builds prepared
 * statements for the keys in index order, single rows, batches of rows, order columns and seeks,
 * then reads only the keys; under a master dataset it reads the detail rows with their values
 * instead, filtered by the link field. Row values otherwise come through fetchRow and fetchRows.
 * Key search and locating rely on the rows being in index order: they seek in the store or halve
 * through the keys, comparing values the way the store does. Posts run as INSERT or UPDATE by
 * rowid in a transaction and read the row back.
 */
#include "platform/db/Table.h"
#include "platform/system/LockFiles.h"
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"

#include <QDir>

using namespace Qt::StringLiterals;

namespace db {

namespace {

// Doubles embedded quotes, the same way as quotedName in the query shape code.
QString quoted(const QString &ident) { return u'"' + QString(ident).replace(u'"', u"\"\""_s) + u'"'; }

// Compares like the store: UTF-8 byte order (= code point order; the surrogate fix-up makes
// UTF-16 units sort that way) and NOCASE folding ASCII letters only. Allocates nothing.
int compareText(QStringView a, QStringView b, bool noCase)
{
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        char16_t x = a[i].unicode(), y = b[i].unicode();
        if (x == y)
            continue;
        if (noCase) {
            // Only A to Z fold, so 'Ä' and 'ä' stay different as under the store's NOCASE.
            if (x >= u'A' && x <= u'Z')
                x += 32;
            if (y >= u'A' && y <= u'Z')
                y += 32;
            if (x == y)
                continue;
        }
        // Units 0xD800-0xDFFF move up by 0x2000 and 0xE000-0xFFFF down by 0x800, so 0xD83D becomes
        // 0xF83D and sorts above 0xFFFF, which becomes 0xF7FF.
        auto fix = [](char16_t u) { return u >= 0xD800 ? (u < 0xE000 ? u + 0x2000 : u - 0x800) : int(u); };
        return fix(x) < fix(y) ? -1 : 1;
    }
    // With equal prefixes the shorter text sorts first: "ab" before "abc".
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

const QString *textOf(const QVariant &v)
{
    // Points into the variant's own string, valid only while that variant lives; null for any
    // non-text value.
    return v.typeId() == QMetaType::QString ? static_cast<const QString *>(v.constData()) : nullptr;
}

int compareValues(const QVariant &a, const QVariant &b, bool noCase)
{
    if (const QString *x = textOf(a))
        if (const QString *y = textOf(b))
            return compareText(*x, *y, noCase);
    const bool an = a.isNull(), bn = b.isNull();
    if (an || bn)
        return an == bn ? 0 : (an ? -1 : 1); // nulls sort first, as in the store
    // The branch follows a's type only; numbers compare as double, so Int 2 equals Double 2.0.
    switch (a.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double:
    case QMetaType::Bool: {
        const double x = a.toDouble(), y = b.toDouble();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    case QMetaType::QDate:
        return a.toDate() < b.toDate() ? -1 : (b.toDate() < a.toDate() ? 1 : 0);
    case QMetaType::QTime:
        return a.toTime() < b.toTime() ? -1 : (b.toTime() < a.toTime() ? 1 : 0);
    default: {
        // The store compares UTF-8 bytes; NOCASE folds ASCII letters only.
        QByteArray x = a.toString().toUtf8(), y = b.toString().toUtf8();
        if (noCase) {
            x = x.toLower();
            y = y.toLower();
        }
        const int c = x.compare(y);
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    }
}

} // namespace

Table::Table(QObject *parent) : Dataset(parent) {}

Table::Table(const QString &tableName, QObject *parent) : Dataset(parent), m_tableName(tableName) {}

Table::~Table() = default;

void Table::setTableName(const QString &name)
{
    // Clearing m_realName makes realTable resolve the new name on next use.
    if (isActive())
        throw Error(u"不能修改已打开数据集的表名"_s);
    m_tableName = name;
    m_realName.clear();
}

void Table::setIndexName(const QString &name)
{
    if (isActive())
        throw Error(u"不能修改已打开数据集的索引"_s);
    m_indexName = name;
}

void Table::setExclusive(bool on)
{
    if (isActive())
        throw Error(u"不能修改已打开数据集的独占方式"_s);
    m_exclusive = on;
}

void Table::setMaster(Dataset *master, const QString &linkField, const QString &masterField)
{
    // Disconnecting first keeps an old master's key changes from reloading this table.
    if (m_master)
        disconnect(m_master, nullptr, this, nullptr);
    m_master = master;
    m_linkField = linkField;
    m_masterField = masterField.isEmpty() ? linkField : masterField;
    // Dropping the keys statement makes the next open rebuild the statements with or without the
    // link filter.
    m_keysSelect.reset();
    if (m_master)
        connect(m_master, &Dataset::keyChanged, this, &Table::masterKeyChanged);
}

QString Table::realTable()
{
    if (m_realName.isEmpty()) {
        m_realName = connection().resolveTable(m_tableName);
        // Resolution is cached; an unknown table throws here on every call until a name resolves.
        if (m_realName.isEmpty())
            throw Error(u"表 %1 不存在"_s.arg(m_tableName));
    }
    return m_realName;
}

QVariant Table::masterValue() const
{
    // A null result is read by doOpen as "no detail rows", so a master that is inserting shows
    // none.
    if (!m_master || !m_master->isActive() || m_master->state() == State::Insert)
        return QVariant();
    const int fi = m_master->fieldIndex(m_masterField);
    if (fi < 0)
        throw Error(u"%1：主表中找不到字段 %2"_s.arg(objectName(), m_masterField));
    return m_master->value(fi);
}

void Table::prepareStatements()
{
    Connection &conn = connection();
    const QString table = realTable();
    m_defs = conn.tableFields(table);
    // Without an index name the primary key sets the browsing order.
    QVector<IndexColumn> order =
        m_indexName.isEmpty() ? conn.primaryKey(table) : conn.indexColumns(table, m_indexName);
    m_orderFields.clear();
    m_orderNoCase.clear();
    QStringList cols, orderBy, orderCols;
    for (const FieldDef &d : std::as_const(m_defs))
        cols << quoted(d.name);
    for (const auto &c : std::as_const(order)) {
        int fi = -1;
        // Matches case-insensitively; the loop keeps the last matching field.
        for (int i = 0; i < m_defs.size(); ++i)
            if (m_defs[i].name.compare(c.name, Qt::CaseInsensitive) == 0)
                fi = i;
        m_orderFields << fi;
        m_orderNoCase << c.noCase;
        orderBy << (c.noCase ? conn.noCase(quoted(c.name)) : quoted(c.name));
        // An order column that is not a field selects NULL, so column k of m_orderSelect still
        // lines up with m_orderFields[k].
        orderCols << (fi >= 0 ? quoted(m_defs[fi].name) : u"NULL"_s);
    }
    // rowid is the final tie-breaker, making the order total and matching compareRows.
    orderBy << u"rowid"_s;
    m_orderBy = u" ORDER BY "_s + orderBy.join(u", "_s);
    // The keys alone: with an index on the order this reads the index and nothing else. The rows
    // of one master record are few and shown at once: they come whole with their keys.
    QString keys = m_master ? u"SELECT rowid, %1 FROM %2 WHERE %3 = ?1"_s.arg(cols.join(u", "_s), quoted(table), quoted(m_linkField))
                            : u"SELECT rowid FROM %1"_s.arg(quoted(table));
    m_keysSelect = std::make_unique<Statement>(conn, keys + m_orderBy);
    m_rowSelect = std::make_unique<Statement>(conn, u"SELECT %1 FROM %2 WHERE rowid = ?1"_s.arg(cols.join(u", "_s), quoted(table)));
    m_rowsSelect.reset();
    m_orderSelect.reset();
    m_seekSelect.reset();
    if (!order.isEmpty() && m_orderFields[0] >= 0) {
        // The store finds the lower bound on its index, as a seek does.
        const QVector<IndexColumn> &o = order;
        const auto folded = [&](const QString &e) { return o[0].noCase ? conn.noCase(e) : e; };
        // Folding both sides lets a NOCASE index compare like the ORDER BY.
        QString seek = u"SELECT rowid FROM %1 WHERE %2 >= %3"_s.arg(quoted(table), folded(quoted(o[0].name)), folded(u"?1"_s));
        if (m_master)
            seek += u" AND %1 = ?2"_s.arg(quoted(m_linkField));
        m_seekSelect = std::make_unique<Statement>(conn, seek + m_orderBy + u" LIMIT 1"_s);
    }
    if (!orderCols.isEmpty())
        m_orderSelect = std::make_unique<Statement>(
            conn, u"SELECT %1 FROM %2 WHERE rowid = ?1"_s.arg(orderCols.join(u", "_s), quoted(table)));
}

void Table::doOpen(std::vector<qint64> &keys, QVector<FieldDef> &defs)
{
    Connection &conn = connection();
    const QString table = realTable();
    // The lock is taken only once and survives reopening until doClose drops it.
    if (m_exclusive && !m_lock) {
        const QString path = QDir(conn.folder()).filePath(table + u".lck"_s);
        auto lock = std::make_unique<QLockFile>(path);
        // With a stale time of 0 an existing lock is never treated as stale, so only an unreadable
        // leftover can be removed.
        lock->setStaleLockTime(0);
        // An empty or garbage lock file (a crash right after creating it) holds nothing.
        if (!lock->tryLock(0) && !(sys::removeUnreadableLock(path) && lock->tryLock(0)))
            throw Error(u"表 %1 已被其他程序独占打开"_s.arg(m_tableName));
        m_lock = std::move(lock);
    }
    // Statements are built on first open, after a close, or after setMaster reset them.
    if (m_defs.isEmpty() || !m_keysSelect)
        prepareStatements();
    defs = m_defs;

    QVariant key;
    if (m_master) {
        key = masterValue();
        // Stored before the early return, so masterKeyChanged compares against the null key.
        m_loadedKey = key;
        if (key.isNull())
            return; // no master record: no detail rows
    }
    Statement &st = *m_keysSelect;
    st.reset();
    if (m_master)
        st.bind(1, key);
    const int n = int(m_defs.size());
    while (st.step()) {
        keys.push_back(st.columnInt64(0));
        // Only the first PrimedRows detail rows get values at once; column 0 is the rowid, so
        // field i is column i + 1.
        if (m_master && keys.size() <= size_t(PrimedRows)) {
            QVector<QVariant> values(n);
            for (int i = 0; i < n; ++i)
                values[i] = st.column(i + 1, m_defs[i].type);
            primeRow(int(keys.size()) - 1, std::move(values));
        }
    }
    st.reset();
}

bool Table::fetchRow(const qint64 *key, QVector<QVariant> &values)
{
    // false also when the rowid has left the store since the keys were read.
    if (!m_rowSelect)
        return false;
    Statement &st = *m_rowSelect;
    st.reset();
    st.bind(1, *key);
    const bool found = st.step();
    if (found) {
        const int n = int(m_defs.size());
        values.resize(n);
        for (int i = 0; i < n; ++i)
            values[i] = st.column(i, m_defs[i].type);
    }
    st.reset();
    return found;
}

bool Table::fetchRows(const std::vector<qint64> &rowids, const std::function<void(int, QVector<QVariant> &&)> &found)
{
    // false for an empty batch or more than ReadAhead rowids.
    if (m_defs.isEmpty() || rowids.empty() || rowids.size() > size_t(ReadAhead))
        return false;
    if (!m_rowsSelect) {
        QStringList cols, marks;
        for (const FieldDef &d : std::as_const(m_defs))
            cols << quoted(d.name);
        for (int i = 1; i <= ReadAhead; ++i)
            marks << u"?%1"_s.arg(i);
        m_rowsSelect = std::make_unique<Statement>(connection(), u"SELECT rowid, %1 FROM %2 WHERE rowid IN (%3)"_s.arg(
                                                                     cols.join(u", "_s), quoted(realTable()), marks.join(u", "_s)));
    }
    Statement &st = *m_rowsSelect;
    st.reset();
    // Unused placeholders are bound null, and IN never matches NULL: 3 rowids with ReadAhead 8
    // bind 5 nulls.
    for (int i = 0; i < ReadAhead; ++i)
        st.bind(i + 1, i < int(rowids.size()) ? QVariant(rowids[size_t(i)]) : QVariant());
    const int n = int(m_defs.size());
    while (st.step()) {
        const qint64 rowid = st.columnInt64(0);
        // Rows come in store order, so each is matched back to its place in the request; requested
        // rowids no longer stored are never reported.
        const auto at = std::find(rowids.begin(), rowids.end(), rowid);
        if (at == rowids.end())
            continue;
        QVector<QVariant> values(n);
        for (int i = 0; i < n; ++i)
            values[i] = st.column(i + 1, m_defs[i].type);
        found(int(at - rowids.begin()), std::move(values));
    }
    st.reset();
    return true;
}

int Table::scanColumn(int fieldIndex, const std::function<bool(int, const QVariant &)> &visit)
{
    // Returns -1 when inactive, empty, or no visit returned true.
    if (!isActive() || viewRowCount() == 0)
        return -1;
    // One column of every row in browse order: the row number is the step count, unless rows
    // came or went in the store since the keys were read.
    QString sql = u"SELECT rowid, %1 FROM %2"_s.arg(quoted(m_defs[fieldIndex].name), quoted(realTable()));
    if (m_master)
        sql += u" WHERE %1 = ?1"_s.arg(quoted(m_linkField));
    Statement st(connection(), sql + m_orderBy);
    if (m_master)
        st.bind(1, m_loadedKey);
    const FieldType type = m_defs[fieldIndex].type;
    const int n = viewRowCount();
    int row = 0;
    while (st.step()) {
        const qint64 rowid = st.columnInt64(0);
        // The step count guesses the view row; a mismatch falls back to rowOfKey from that row,
        // and rows not in the view are skipped.
        int at = row < n && rowidAt(row) == rowid ? row : rowOfKey(&rowid, row);
        if (at >= 0) {
            if (visit(at, st.column(1, type)))
                return at;
            row = at + 1;
        }
    }
    return -1;
}

void Table::doClose()
{
    // Closing ends exclusive use, and clearing m_defs makes the next open prepare again.
    m_lock.reset();
    m_seekSelect.reset();
    m_rowOf.clear();
    m_rowOfGeneration = 0;
    m_keysSelect.reset();
    m_rowSelect.reset();
    m_rowsSelect.reset();
    m_orderSelect.reset();
    m_defs.clear();
}

void Table::initRecord(QVector<QVariant> &buffer)
{
    if (!m_master)
        return;
    const int fi = fieldIndex(m_linkField);
    // A new detail record starts with the master's current link value, null when the master is
    // inserting.
    if (fi >= 0)
        buffer[fi] = masterValue();
}

void Table::checkMasterRow(Connection &conn, const QVector<QVariant> &buffer)
{
    // Another program may have deleted the master record (a customer) a moment before: a detail
    // row written now would be an orphan that no window shows. Checked inside the write.
    auto *master = qobject_cast<Table *>(m_master.data());
    const int fi = fieldIndex(m_linkField);
    // Checked only when the master is a Table of the same alias and the link value is set.
    if (!master || master->alias().compare(alias(), Qt::CaseInsensitive) != 0 || fi < 0 || buffer[fi].isNull())
        return;
    Statement st(conn, u"SELECT 1 FROM %1 WHERE %2 = ?1"_s.arg(quoted(master->realTable()), quoted(m_masterField)));
    st.bind(1, buffer[fi]);
    if (!st.step())
        throw Error::rowGone();
}

void Table::masterKeyChanged()
{
    if (!isActive())
        return;
    const QVariant key = masterValue();
    // A change between null and non-null always reloads, even when the two values compare equal.
    if (key == m_loadedKey && key.isNull() == m_loadedKey.isNull())
        return;
    checkBrowseMode();
    reloadRows(false);
    if (afterScroll)
        afterScroll(*this);
}

Dataset::Row Table::doPost(const Row *original, const QVector<QVariant> &buffer, const QVector<bool> &changed)
{
    Connection &conn = connection();
    const QString table = realTable();
    // Commit is the last step; any throw before it leaves the transaction uncommitted.
    Transaction tx(conn);
    checkMasterRow(conn, buffer);
    qint64 rowid = original ? original->rowid : 0;
    QStringList cols;
    QVariantList values;
    for (int i = 0; i < m_defs.size(); ++i) {
        if (!changed[i])
            continue;
        // A null AutoInc on insert is left out so the store assigns the value.
        if (!original && m_defs[i].type == FieldType::AutoInc && buffer[i].isNull())
            continue;
        cols << quoted(m_defs[i].name);
        values << buffer[i];
    }
    if (!original) {
        QStringList marks;
        for (int i = 0; i < cols.size(); ++i)
            marks << u"?%1"_s.arg(i + 1);
        // With no changed columns the insert takes every default.
        const QString sql = cols.isEmpty() ? u"INSERT INTO %1 DEFAULT VALUES"_s.arg(quoted(table))
                                           : u"INSERT INTO %1 (%2) VALUES (%3)"_s.arg(quoted(table), cols.join(u", "_s),
                                                                                     marks.join(u", "_s));
        // The row id comes back with the insert: no engine keeps a "last insert" worth trusting
        // across triggers and several sequences.
        Statement st(conn, sql + u" RETURNING rowid"_s);
        st.bindAll(values);
        if (!st.step())
            throw Error::rowGone();
        rowid = st.columnInt64(0);
        // Steps to the end so the insert statement completes.
        while (st.step()) {
        }
    } else if (!cols.isEmpty()) {
        QStringList sets;
        for (int i = 0; i < cols.size(); ++i)
            sets << u"%1 = ?%2"_s.arg(cols[i]).arg(i + 1);
        Statement st(conn, u"UPDATE %1 SET %2 WHERE rowid = ?%3"_s.arg(quoted(table), sets.join(u", "_s)).arg(cols.size() + 1));
        st.bindAll(values);
        st.bind(int(cols.size()) + 1, rowid);
        st.step();
        // No change means the row was deleted elsewhere.
        if (conn.changes() == 0)
            throw Error::rowGone();
    }
    // Read the row back: the store assigns keys and normalises values.
    QStringList all;
    for (const FieldDef &d : std::as_const(m_defs))
        all << quoted(d.name);
    Statement back(conn, u"SELECT %1 FROM %2 WHERE rowid = ?1"_s.arg(all.join(u", "_s), quoted(table)));
    back.bind(1, rowid);
    Row r;
    r.rowid = rowid;
    r.values.resize(m_defs.size());
    if (!back.step())
        throw Error::rowGone();
    for (int i = 0; i < m_defs.size(); ++i)
        r.values[i] = back.column(i, m_defs[i].type);
    tx.commit();
    return r;
}

void Table::doDelete(const Row &row)
{
    Connection &conn = connection();
    Statement st(conn, u"DELETE FROM %1 WHERE rowid = ?1"_s.arg(quoted(realTable())));
    st.bind(1, row.rowid);
    st.step();
}

// Order columns that are not fields are skipped; rowid breaks ties as the ORDER BY does.
int Table::compareRows(const QVector<QVariant> &a, qint64 rowidA, const QVector<QVariant> &b, qint64 rowidB) const
{
    for (int k = 0; k < m_orderFields.size(); ++k) {
        const int fi = m_orderFields[k];
        if (fi < 0)
            continue;
        if (const int c = compareValues(a[fi], b[fi], m_orderNoCase[k]))
            return c;
    }
    return rowidA < rowidB ? -1 : (rowidA > rowidB ? 1 : 0);
}

const QVector<QVariant> &Table::orderValues(int row)
{
    if (const QVector<QVariant> *cached = cachedRow(row))
        return *cached;
    // Only order fields are filled; the returned m_probe is overwritten by the next call, so use
    // it at once.
    m_probe.fill(QVariant(), m_defs.size());
    if (!m_orderSelect)
        return m_probe;
    Statement &st = *m_orderSelect;
    st.reset();
    st.bind(1, rowidAt(row));
    if (st.step())
        for (int k = 0; k < m_orderFields.size(); ++k)
            if (const int fi = m_orderFields[k]; fi >= 0)
                m_probe[fi] = st.column(k, m_defs[fi].type);
    st.reset();
    return m_probe;
}

int Table::sortedPosition(const Row &row, int currentRow)
{
    // The other rows stay in index order: halve through them, reading only their order fields.
    const int others = viewRowCount() - 1;
    // Skips the current row: with 5 rows and current row 2, indices 0 to 3 map to rows 0, 1, 3 and
    // 4.
    const auto at = [currentRow](int i) { return i < currentRow ? i : i + 1; };
    int lo = 0, hi = others;
    while (lo < hi) {
        const int mid = lo + (hi - lo) / 2;
        const int r = at(mid);
        if (compareRows(orderValues(r), rowidAt(r), row.values, row.rowid) < 0)
            lo = mid + 1;
        else
            hi = mid;
    }
    // The place among the other rows, which is the row number the edited row takes in the view.
    return lo;
}

int Table::rowOfRowid(qint64 rowid)
{
    // The rowid-to-row map is rebuilt only when the keys have changed since it was built.
    if (m_rowOfGeneration != keysGeneration()) {
        m_rowOf.clear();
        const int n = viewRowCount();
        m_rowOf.reserve(n);
        for (int row = 0; row < n; ++row)
            m_rowOf.insert(rowidAt(row), row);
        m_rowOfGeneration = keysGeneration();
    }
    return m_rowOf.value(rowid, -1);
}

int Table::lowerBound(const QVector<QVariant> &key)
{
    // The store seek needs one non-null key value and, under a master, a loaded master key.
    if (key.size() == 1 && !key[0].isNull() && m_seekSelect && !(m_master && m_loadedKey.isNull())) {
        Statement &st = *m_seekSelect;
        st.reset();
        st.bind(1, key[0]);
        if (m_master)
            st.bind(2, m_loadedKey);
        const bool found = st.step();
        const qint64 rowid = found ? st.columnInt64(0) : 0;
        st.reset();
        // No stored row reaches the key: the bound is past the last row.
        if (!found)
            return viewRowCount();
        if (const int row = rowOfRowid(rowid); row >= 0)
            return row;
        // Rows came in the store since the keys were read: halve through the keys instead.
    }
    // The rows are kept in index order, so the first row not below the key is found by halving.
    const int n = int(std::min(key.size(), m_orderFields.size()));
    const auto below = [&](const QVector<QVariant> &values) {
        for (int k = 0; k < n; ++k) {
            const int fi = m_orderFields[k];
            if (fi < 0)
                continue;
            if (const int c = compareValues(values[fi], key[k], m_orderNoCase[k]))
                return c < 0;
        }
        // Equal on every compared part is not below, so halving stops at the first equal row.
        return false;
    };
    int lo = 0, hi = viewRowCount();
    while (lo < hi) {
        const int mid = lo + (hi - lo) / 2;
        if (below(orderValues(mid)))
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
}

bool Table::findKey(const QVariantList &keyValues)
{
    throwIfInactive();
    checkBrowseMode();
    const int n = int(std::min(keyValues.size(), m_orderFields.size()));
    QVector<QVariant> key(n);
    for (int k = 0; k < n; ++k) {
        const int fi = m_orderFields[k];
        if (fi >= 0)
            key[k] = Field::coerce(keyValues[k], m_defs[fi].type, m_defs[fi].name);
    }
    const int row = lowerBound(key);
    if (row >= viewRowCount())
        return false;
    const QVector<QVariant> &found = orderValues(row);
    for (int k = 0; k < n; ++k) {
        const int fi = m_orderFields[k];
        // Every given key part must match after the order's folding, or the cursor stays put.
        if (fi >= 0 && compareValues(found[fi], key[k], m_orderNoCase[k]) != 0)
            return false;
    }
    moveTo(row);
    return true;
}

int Table::seekRow(int fieldIndex, const QVariant &value, LocateOptions options)
{
    // Only a text search on the first field of the browsing order, folded the way that order is.
    if (m_orderFields.isEmpty() || m_orderFields[0] != fieldIndex || value.typeId() != QMetaType::QString)
        return NotHandled;
    const FieldType type = m_defs[fieldIndex].type;
    if (type != FieldType::String && type != FieldType::Memo)
        return NotHandled;
    const bool noCase = m_orderNoCase[0];
    // A case-insensitive search cannot use a case-sensitive order's bound.
    if (options.caseInsensitive && !noCase)
        return NotHandled;
    const QString wanted = value.toString();
    if (wanted.isEmpty())
        return NotHandled;
    // Qt folds every cased letter, the store's NOCASE only ASCII: keep to texts where they agree.
    if (options.caseInsensitive)
        for (const QChar c : wanted)
            if (c.unicode() > 127 && (c.isUpper() || c.isLower() || c.isTitleCase()))
                return NotHandled;
    const Qt::CaseSensitivity cs = options.caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive;
    // Rows matching under the order's folding form one run starting at the lower bound.
    for (int row = lowerBound({value}); row < viewRowCount(); ++row) {
        const QString *s = textOf(orderValues(row)[fieldIndex]);
        if (!s)
            return NotFound; // nulls sort first: nothing after the bound can be null
        const QStringView head = options.partialKey ? QStringView(*s).left(wanted.size()) : QStringView(*s);
        // Once the folded head differs, the run of candidates has ended.
        if (compareText(head, wanted, noCase) != 0)
            return NotFound;
        // The final test uses Qt's case rule: a NOCASE order with a case-sensitive partial "ab"
        // skips "ABc" and goes on.
        if (options.partialKey ? s->startsWith(wanted, cs) : s->compare(wanted, cs) == 0)
            return row;
    }
    return NotFound;
}

void Table::emptyTable()
{
    // Ends any edit first, so the reload after the delete finds the dataset browsing.
    if (isActive())
        checkBrowseMode();
    connection().exec(u"DELETE FROM %1"_s.arg(quoted(realTable())));
    if (isActive())
        reloadRows(false);
}

} // namespace db
