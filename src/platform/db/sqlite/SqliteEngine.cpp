#include "platform/db/sqlite/SqliteEngine.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QTime>
#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace db {

// Masks the extended code down to the primary one, so an extended busy code such as 517 (5 | 2<<8)
// lands on the SQLITE_BUSY case; the masked code is also what the returned Error carries. An empty
// path is shown under the default file name.
Error engineError(int code, const QString &engineText, const QString &filePath)
{
    const QString file = QDir::toNativeSeparators(filePath.isEmpty() ? u"CRM.sqlite"_s : filePath);
    // A message the store itself raised in Chinese (the rule protecting business records) is
    // already meant for the user.
    for (QChar c : engineText)
        if (c.unicode() >= 0x4E00 && c.unicode() <= 0x9FFF)
            return Error(engineText, {}, code & 0xff);
    QString text;
    switch (code & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        // Only a save keeps typed text to save again; a read or a move is simply not done.
        text = Connection::anyWriting()
                   ? u"数据库正被其他程序占用（另一个 Orvane、信封套打程序 Tessivo 或备份程序正在写入），未能保存。请稍后再保存，输入的内容仍保留在窗口中。"_s
                   : u"数据库正被其他程序占用（另一个 Orvane、信封套打程序 Tessivo 或备份程序正在写入），操作未完成。请稍后再试。"_s;
        break;
    case SQLITE_READONLY:
        text = u"数据库文件 %1 是只读的，不能保存。请检查数据文件夹的写入权限。"_s.arg(file);
        break;
    case SQLITE_NOTADB:
        text = u"文件 %1 不是本程序的数据库，或已被加密、覆盖。"_s.arg(file);
        break;
    case SQLITE_CORRUPT:
        text = u"数据库文件 %1 已损坏。请用“数据恢复”从备份中恢复。"_s.arg(file);
        break;
    case SQLITE_FULL:
        text = u"磁盘已满，无法写入数据库文件 %1。"_s.arg(file);
        break;
    case SQLITE_CANTOPEN:
        text = u"无法打开数据库文件 %1。"_s.arg(file);
        break;
    case SQLITE_IOERR:
        text = u"读写数据库文件 %1 时出错（磁盘或网络故障）。"_s.arg(file);
        break;
    case SQLITE_PERM:
    case SQLITE_AUTH:
        text = u"没有访问数据库文件 %1 的权限。"_s.arg(file);
        break;
    case SQLITE_NOMEM:
        text = u"内存不足，数据库操作未完成。"_s;
        break;
    case SQLITE_CONSTRAINT:
        text = u"该记录违反了数据库的约束（例如与已有记录重复），未能保存。"_s;
        break;
    default:
        text = u"数据库操作失败。"_s;
        break;
    }
    // Unlike the path for text the store wrote in Chinese, the engine's own text travels with the
    // user message here.
    return Error(text, engineText, code & 0xff);
}

namespace {

// Builds the Error from the handle's last extended code and message; a null handle gives a fixed
// not-open message without asking the library.
Error handleError(sqlite3 *handle, const QString &filePath)
{
    if (!handle)
        return Error(u"数据库未打开"_s);
    return engineError(sqlite3_extended_errcode(handle), QString::fromUtf8(sqlite3_errmsg(handle)), filePath);
}

// Waits in short steps for another program's hold; the notifier (the interface) shows the wait
// and says when to stop.
int busyHandler(void *, int attempt)
{
    // Returning 1 makes SQLite retry the locked operation after the sleep, and returning 0 makes
    // it give up with SQLITE_BUSY; at 25 ms per step, a limit of 5000 ms allows about 200
    // attempts.
    constexpr int stepMs = 25;
    // The timer is a function static, so every connection using this handler shares it; attempt 0
    // marks the start of each new wait and restarts it.
    static QElapsedTimer waited;
    if (attempt == 0)
        waited.start();
    const Connection::BusyWait wait{int(waited.elapsed()), Connection::anyWriting()};
    const auto &notifier = Connection::busyWaitNotifier();
    // With a notifier installed, its answer alone decides and false stops the wait; without one,
    // the wait stops once the elapsed time reaches Connection::busyWaitMs().
    if (notifier ? !notifier(wait) : wait.waitedMs >= Connection::busyWaitMs())
        return 0;
    sqlite3_sleep(stepMs);
    return 1;
}

// Owns one prepared statement on a borrowed database handle; the path is kept only to name the
// file in error messages. Failures are thrown as Error rather than returned.
class SqliteStatement final : public detail::StatementImpl {
public:
    SqliteStatement(sqlite3 *db, const QString &path, const QString &sql) : m_db(db), m_path(path)
    {
        const QByteArray utf8 = sql.toUtf8();
        // The error is read from the handle before anything else, so the message describes the
        // failed prepare; because the constructor throws, the destructor never runs for this
        // object.
        if (sqlite3_prepare_v2(db, utf8.constData(), int(utf8.size()), &m_stmt, nullptr) != SQLITE_OK) {
            Error error = handleError(db, path);
            m_stmt = nullptr;
            throw error;
        }
    }
    ~SqliteStatement() override { sqlite3_finalize(m_stmt); }

    // Indexes are SQLite's 1-based parameter numbers. Invalid and null variants both bind SQL
    // NULL, and every other value becomes an integer, a real or UTF-8 text.
    void bind(int index, const QVariant &value) override
    {
        sqlite3_stmt *s = m_stmt;
        int rc = SQLITE_OK;
        const auto text = [&](const QByteArray &t) {
            // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because each
            // QByteArray passed in is a temporary that dies when the call returns.
            return sqlite3_bind_text(s, index, t.constData(), int(t.size()), SQLITE_TRANSIENT);
        };
        if (!value.isValid() || value.isNull()) {
            rc = sqlite3_bind_null(s, index);
        } else {
            switch (value.typeId()) {
            case QMetaType::Bool:
                rc = sqlite3_bind_int(s, index, value.toBool() ? 1 : 0);
                break;
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::LongLong:
            case QMetaType::ULongLong:
            case QMetaType::Long:
            case QMetaType::Short:
                rc = sqlite3_bind_int64(s, index, value.toLongLong());
                break;
            case QMetaType::Double:
            case QMetaType::Float:
                rc = sqlite3_bind_double(s, index, value.toDouble());
                break;
            // Dates and times are stored as text in the same layouts column() reads back: an ISO
            // date, HH:mm:ss, and a date and a time joined by a space.
            case QMetaType::QDate:
                rc = text(value.toDate().toString(Qt::ISODate).toUtf8());
                break;
            case QMetaType::QTime:
                rc = text(value.toTime().toString(u"HH:mm:ss"_s).toUtf8());
                break;
            case QMetaType::QDateTime:
                rc = text(value.toDateTime().toString(u"yyyy-MM-dd HH:mm:ss"_s).toUtf8());
                break;
            default:
                // Any other type, strings included, is bound as its QVariant text form.
                rc = text(value.toString().toUtf8());
                break;
            }
        }
        // A bind failure, such as an index past the statement's parameters, throws with the
        // handle's message.
        if (rc != SQLITE_OK)
            throw handleError(m_db, m_path);
    }

    // Returns true while a row is available and false once the statement has run to completion;
    // any other code throws.
    bool step() override
    {
        const int rc = sqlite3_step(m_stmt);
        if (rc == SQLITE_ROW)
            return true;
        if (rc == SQLITE_DONE)
            return false;
        // The error is captured before the reset so the thrown message belongs to the step itself;
        // the reset then leaves the statement ready to run again.
        Error error = handleError(m_db, m_path);
        sqlite3_reset(m_stmt);
        throw error;
    }

    // Clearing the bindings as well makes every parameter NULL on the next run unless it is bound
    // again.
    void reset() override
    {
        sqlite3_reset(m_stmt);
        sqlite3_clear_bindings(m_stmt);
    }

    int columnCount() override { return sqlite3_column_count(m_stmt); }
    QString columnName(int i) override { return QString::fromUtf8(sqlite3_column_name(m_stmt, i)); }
    // The declared type, table and origin column are null for an expression column, and fromC
    // turns null into an empty string.
    QString columnDeclType(int i) override { return fromC(sqlite3_column_decltype(m_stmt, i)); }
    QString columnTable(int i) override { return fromC(sqlite3_column_table_name(m_stmt, i)); }
    QString columnOrigin(int i) override { return fromC(sqlite3_column_origin_name(m_stmt, i)); }
    qint64 columnInt64(int i) override { return sqlite3_column_int64(m_stmt, i); }

    // SQL NULL gives an invalid QVariant whatever the field type. Otherwise the requested field
    // type chooses the conversion, and only Unknown falls through to the value's storage class.
    QVariant column(int i, FieldType type) override
    {
        sqlite3_stmt *s = m_stmt;
        const int storage = sqlite3_column_type(s, i);
        if (storage == SQLITE_NULL)
            return QVariant();
        auto text = [&] {
            return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(s, i)), sqlite3_column_bytes(s, i));
        };
        switch (type) {
        case FieldType::String:
        case FieldType::Memo:
            return text();
        case FieldType::Integer:
        case FieldType::AutoInc:
            // Integer and AutoInc values are narrowed to int.
            return QVariant(int(sqlite3_column_int64(s, i)));
        case FieldType::Float:
        case FieldType::Currency:
            return QVariant(sqlite3_column_double(s, i));
        case FieldType::Boolean:
            return QVariant(sqlite3_column_int64(s, i) != 0);
        case FieldType::Date: {
            // 'yyyy-MM-dd' is what the store holds: read it without building a QString.
            const auto *t = reinterpret_cast<const char *>(sqlite3_column_text(s, i));
            // The fast path needs at least ten bytes with dashes at offsets 4 and 7. num parses
            // the digits at 0–3, 5–6 and 8–9 and gives -1 on any non-digit; that makes the QDate
            // invalid and sends the value to QDate::fromString on its first ten characters.
            if (sqlite3_column_bytes(s, i) >= 10 && t[4] == '-' && t[7] == '-') {
                auto num = [t](int from, int len) {
                    int v = 0;
                    for (int k = from; k < from + len; ++k) {
                        if (t[k] < '0' || t[k] > '9')
                            return -1;
                        v = v * 10 + (t[k] - '0');
                    }
                    return v;
                };
                const QDate d(num(0, 4), num(5, 2), num(8, 2));
                if (d.isValid())
                    return QVariant(d);
            }
            return QVariant(QDate::fromString(text().left(10), Qt::ISODate));
        }
        case FieldType::Time:
            return QVariant(QTime::fromString(text(), Qt::ISODate));
        case FieldType::DateTime:
            return QVariant(QDateTime::fromString(text(), u"yyyy-MM-dd HH:mm:ss"_s));
        case FieldType::Unknown:
            break;
        }
        // For Unknown the storage class decides: an integer that fits in int comes back as int and
        // a larger one as qint64, so 3000000000 stays a 64-bit value.
        switch (storage) {
        case SQLITE_INTEGER: {
            const qint64 v = sqlite3_column_int64(s, i);
            return v >= INT_MIN && v <= INT_MAX ? QVariant(int(v)) : QVariant(v);
        }
        case SQLITE_FLOAT:
            return QVariant(sqlite3_column_double(s, i));
        default:
            // Text and blobs both come back as UTF-8 text.
            return text();
        }
    }

private:
    static QString fromC(const char *t) { return t ? QString::fromUtf8(t) : QString(); }
    sqlite3 *m_db;
    QString m_path;
    sqlite3_stmt *m_stmt = nullptr;
};

// Wraps the raw handle of a Qt QSQLITE connection. That Qt connection owns the handle, so the
// destructor closes and removes the Qt connection by name instead of closing the handle itself.
class SqliteConnection final : public detail::ConnectionImpl {
public:
    SqliteConnection(const QString &qtName, sqlite3 *handle, const QString &path)
        : m_qtName(qtName), m_handle(handle), m_path(path)
    {
    }
    ~SqliteConnection() override
    {
        QSqlDatabase::database(m_qtName, false).close();
        QSqlDatabase::removeDatabase(m_qtName);
    }
    sqlite3 *handle() const { return m_handle; }

    Engine engine() const override { return Engine::Sqlite; }

    // Runs one or more statements without reading results. The engine's error text is freed with
    // sqlite3_free before the throw, and the error code is read from the handle.
    void exec(const QString &sql) override
    {
        char *err = nullptr;
        if (sqlite3_exec(m_handle, sql.toUtf8().constData(), nullptr, nullptr, &err) != SQLITE_OK) {
            const QString msg = QString::fromUtf8(err ? err : "");
            sqlite3_free(err);
            throw engineError(sqlite3_extended_errcode(m_handle), msg, m_path);
        }
    }

    void execNative(const QString &sql) override { exec(sql); }

    std::unique_ptr<detail::StatementImpl> prepare(const QString &sql) override
    {
        return std::make_unique<SqliteStatement>(m_handle, m_path, sql);
    }

    // lastInsertRowid reports the row of the most recent insert on this handle, and changes
    // reports the rows the last statement changed.
    qint64 lastInsertRowid() override { return sqlite3_last_insert_rowid(m_handle); }
    int changes() override { return sqlite3_changes(m_handle); }
    // SQLite is in autocommit mode except inside an explicit transaction, so the negation reports
    // whether a transaction is open.
    bool inTransaction() override { return !sqlite3_get_autocommit(m_handle); }
    // IMMEDIATE takes the write lock at BEGIN, so a writer elsewhere makes the busy handler wait
    // here, and a later write in the transaction does not fail part way through.
    QString beginSql() const override { return u"BEGIN IMMEDIATE"_s; }
    // NOCASE folds only ASCII letters, so Chinese and other non-ASCII text still compares exactly.
    QString noCase(const QString &expr) const override { return expr + u" COLLATE NOCASE"_s; }

    // Returns the table's stored spelling for a name matched without regard to ASCII case, or an
    // empty string when no table matches.
    QString realTable(const QString &bare) override
    {
        SqliteStatement st(m_handle, m_path, u"SELECT name FROM sqlite_master WHERE type = 'table' AND name = ?1 COLLATE NOCASE"_s);
        st.bind(1, bare);
        return st.step() ? st.column(0, FieldType::String).toString() : QString();
    }

    QStringList tableNames() override
    {
        // Internal tables whose names start with sqlite_ are left out, and the names come back
        // sorted.
        SqliteStatement st(m_handle, m_path,
                           u"SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' ORDER BY name"_s);
        QStringList names;
        while (st.step())
            names << st.column(0, FieldType::String).toString();
        return names;
    }

    QVector<FieldDef> tableFields(const QString &table) override
    {
        QVector<FieldDef> defs;
        SqliteStatement st(m_handle, m_path, u"SELECT name, type, \"notnull\", pk FROM pragma_table_info(?1)"_s);
        st.bind(1, table);
        // The key columns are counted because an INTEGER column in a two-column key is not the
        // rowid, so it keeps the Integer type.
        int pkCount = 0;
        int pkIndex = -1;
        while (st.step()) {
            FieldDef def = fieldDefFromDecl(st.column(0, FieldType::String).toString(), st.column(1, FieldType::String).toString());
            def.required = st.columnInt64(2) != 0;
            if (st.columnInt64(3) > 0) {
                ++pkCount;
                pkIndex = int(defs.size());
            }
            defs.append(def);
        }
        // An INTEGER PRIMARY KEY alone is the rowid: the store assigns it on insert.
        if (pkCount == 1 && defs[pkIndex].type == FieldType::Integer)
            defs[pkIndex].type = FieldType::AutoInc;
        return defs;
    }

    QVector<IndexColumn> indexColumns(const QString &table, const QString &indexName) override
    {
        // Index names are per table in the program ("CustNo" on two tables) but global in the
        // store, so the store names them "<table>_<index>".
        QString real;
        {
            // Either spelling is accepted, so index CustNo on table Orders matches an index stored
            // as CustNo or as Orders_CustNo, with names compared without regard to ASCII case.
            SqliteStatement st(m_handle, m_path,
                               u"SELECT name FROM sqlite_master WHERE type = 'index' AND tbl_name = ?1 COLLATE NOCASE "
                               "AND (name = ?2 COLLATE NOCASE OR name = ?1 || '_' || ?2 COLLATE NOCASE)"_s);
            st.bind(1, table);
            st.bind(2, indexName);
            if (st.step())
                real = st.column(0, FieldType::String).toString();
        }
        // A missing index is an error, not an empty list.
        if (real.isEmpty())
            throw Error(u"表 %1 没有索引 %2"_s.arg(table, indexName));
        QVector<IndexColumn> cols;
        SqliteStatement st(m_handle, m_path, u"SELECT name, coll FROM pragma_index_xinfo(?1) WHERE key = 1 ORDER BY seqno"_s);
        st.bind(1, real);
        while (st.step())
            cols.append({st.column(0, FieldType::String).toString(),
                         st.column(1, FieldType::String).toString().compare(u"NOCASE"_s, Qt::CaseInsensitive) == 0});
        return cols;
    }

    QVector<IndexColumn> primaryKey(const QString &table) override
    {
        QVector<IndexColumn> cols;
        // Columns come back in key order by their pk position, and none is marked
        // case-insensitive; an empty list means the table declares no primary key.
        SqliteStatement st(m_handle, m_path, u"SELECT name FROM pragma_table_info(?1) WHERE pk > 0 ORDER BY pk"_s);
        st.bind(1, table);
        while (st.step())
            cols.append({st.column(0, FieldType::String).toString(), false});
        return cols;
    }

private:
    QString m_qtName;
    sqlite3 *m_handle;
    QString m_path;
};

// Numbers each opening so that every Qt connection name is unique; the second open, for example,
// is named crm-sqlite-2.
int g_openCount = 0;

// A handle of its own on a file, closed on every path out.
struct FileHandle {
    sqlite3 *db = nullptr;
    // false marks a borrowed handle that the destructor must not close.
    bool owned = true;
    ~FileHandle()
    {
        if (db && owned)
            sqlite3_close(db);
    }
    // sqlite3_open_v2 normally returns a handle even when opening fails, so the destructor still
    // closes it and message() can read why the open failed.
    bool open(const QString &path, int flags)
    {
        return sqlite3_open_v2(QFile::encodeName(path).constData(), &db, flags, nullptr) == SQLITE_OK;
    }
    QString message(const QString &path) const { return handleError(db, path).message(); }
};

} // namespace

namespace sqlite {

std::unique_ptr<detail::ConnectionImpl> open(const QString &path)
{
    const QString qtName = u"crm-sqlite-%1"_s.arg(++g_openCount);
    sqlite3 *handle = nullptr;
    {
        QSqlDatabase qdb = QSqlDatabase::addDatabase(u"QSQLITE"_s, qtName);
        qdb.setDatabaseName(path);
        if (!qdb.open()) {
            const QString msg = qdb.lastError().text();
            // The local object is emptied first for the same reason, before the name is removed.
            qdb = QSqlDatabase();
            QSqlDatabase::removeDatabase(qtName);
            throw Error(u"无法打开数据库 %1：%2"_s.arg(QDir::toNativeSeparators(path), msg));
        }
        // The driver exposes its handle in a QVariant; the type name is checked before the cast so
        // that another driver's handle is never read as sqlite3*.
        const QVariant h = qdb.driver()->handle();
        if (qstrcmp(h.typeName(), "sqlite3*") == 0)
            handle = *static_cast<sqlite3 *const *>(h.constData());
    }
    // The connection is built before the null check so that, if the check throws, its destructor
    // still closes and removes the Qt connection.
    auto conn = std::make_unique<SqliteConnection>(qtName, handle, path);
    if (!handle)
        throw Error(u"数据库驱动不可用"_s);
    // Several programs share the file: wait for a writer instead of failing at once,
    // and keep the rollback journal (backups copy a single file).
    sqlite3_busy_handler(handle, busyHandler, nullptr);
    // The first statement reads the file: a damaged or foreign file fails here.
    conn->exec(u"PRAGMA journal_mode = DELETE"_s);
    conn->exec(u"PRAGMA foreign_keys = OFF"_s);
    // A negative cache_size is counted in KiB.
    conn->exec(u"PRAGMA cache_size = -16000"_s); // 16 MB: the target office fits its hot pages
    return conn;
}

sqlite3 *handle(Connection &conn)
{
    // dynamic_cast yields null when the connection uses another engine.
    auto *impl = dynamic_cast<SqliteConnection *>(&conn.impl());
    return impl ? impl->handle() : nullptr;
}

} // namespace sqlite

namespace files {

QString integrityCheck(const QString &path)
{
    FileHandle h;
    if (!h.open(path, SQLITE_OPEN_READONLY))
        return h.message(path);
    sqlite3_stmt *st = nullptr;
    QString result;
    if (sqlite3_prepare_v2(h.db, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
        result = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
    else
        result = h.message(path);
    sqlite3_finalize(st);
    return result;
}

// Returns an empty string on success and the library's message when the page copy fails, but
// throws when either file cannot be opened. The target is created if it is missing, and its
// contents are replaced by the source's pages.
QString copyDatabase(const QString &source, const QString &target)
{
    FileHandle src;
    // Two paths match only when both resolve to the same existing file; a missing file has an
    // empty canonical path and never matches.
    const auto same = [](const QString &a, const QString &b) {
        const QString ca = QFileInfo(a).canonicalFilePath();
        return !ca.isEmpty() && ca == QFileInfo(b).canonicalFilePath();
    };
    // When the source is the file the program already has open, the open connection's handle is
    // reused and left open afterwards, so no second handle is opened on that file.
    sqlite3 *open = Connection::isOpen() ? sqlite::handle(Connection::get()) : nullptr;
    if (open && same(Connection::get().filePath(), source)) {
        src.db = open;
        src.owned = false;
    } else if (!src.open(source, SQLITE_OPEN_READONLY)) {
        throw Error(u"无法打开数据库文件：%1\n%2"_s.arg(QDir::toNativeSeparators(source), src.message(source)));
    }
    FileHandle dst;
    if (!dst.open(target, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE))
        throw Error(u"无法写入数据库副本：%1\n%2"_s.arg(QDir::toNativeSeparators(target), dst.message(target)));
    // The copy is a new file: no journal beside it is needed to undo anything.
    sqlite3_exec(dst.db, "PRAGMA journal_mode=MEMORY", nullptr, nullptr, nullptr);
    if (sqlite3_backup *backup = sqlite3_backup_init(dst.db, "main", src.db, "main")) {
        // -1 copies every page in one step. Only SQLITE_DONE means the whole database was copied,
        // and finish is still called to release the backup object whatever the step returned.
        const int step = sqlite3_backup_step(backup, -1);
        if (sqlite3_backup_finish(backup) != SQLITE_OK || step != SQLITE_DONE)
            return dst.message(target);
        return {};
    }
    return dst.message(target);
}

// Returns true when the file is missing, empty, or an SQLite file with no table; returns false
// when it holds tables or cannot be opened or queried.
bool holdsNoTable(const QString &path)
{
    const QFileInfo file(path);
    if (!file.exists() || file.size() == 0)
        return true;
    // A file with no table at all is what a creation killed before its first commit leaves.
    FileHandle h;
    if (!h.open(file.absoluteFilePath(), SQLITE_OPEN_READONLY))
        return false; // unreadable: opening it reports why
    sqlite3_stmt *stmt = nullptr;
    bool empty = false;
    if (sqlite3_prepare_v2(h.db, "SELECT COUNT(*) FROM sqlite_master WHERE type = 'table'", -1, &stmt, nullptr) == SQLITE_OK
        && sqlite3_step(stmt) == SQLITE_ROW)
        empty = sqlite3_column_int(stmt, 0) == 0;
    sqlite3_finalize(stmt);
    return empty;
}

// Unlike the connection's tableNames, this list is unsorted and keeps internal tables whose names
// start with sqlite_. A failed prepare gives an empty list, and only a file that cannot be opened
// throws.
QStringList tableNames(const QString &path)
{
    FileHandle h;
    if (!h.open(path, SQLITE_OPEN_READONLY))
        throw Error(u"无法打开数据库文件：%1\n%2"_s.arg(QDir::toNativeSeparators(path), h.message(path)));
    QStringList tables;
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(h.db, "SELECT name FROM sqlite_master WHERE type = 'table'", -1, &st, nullptr) == SQLITE_OK)
        while (sqlite3_step(st) == SQLITE_ROW)
            tables << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    return tables;
}

} // namespace files
} // namespace db
