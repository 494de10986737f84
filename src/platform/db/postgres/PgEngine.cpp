/*
 * Runs the program's SQLite-dialect database work on a PostgreSQL server through libpq. open
 * connects, finds the schema (creating it if asked) and applies the session settings. PgConnection
 * then owns the PGconn: it runs plain statements, rewrites SQLite's refusing triggers, and caches
 * a catalog of tables and columns that translate and the statement reads both consult. PgStatement
 * translates its SQL once, prepares it under a generated name, binds values as text and executes
 * on its first step. It prepares again whenever the connection's generation shows a reconnect.
 * Server failures become Error values whose kinds follow the embedded engine's result codes.
 */
#include "platform/db/postgres/PgEngine.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/postgres/PgDialect.h"

#include <QCryptographicHash>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QRegularExpression>
#include <QTime>
#include <libpq-fe.h>

using namespace Qt::StringLiterals;

namespace db {
namespace postgres {

namespace {

// Result codes by kind, the same numbers the embedded engine uses, so callers test one set.
enum Kind { KindError = 1, KindBusy = 5, KindNoMem = 7, KindReadOnly = 8, KindIoErr = 10, KindFull = 13,
            KindCantOpen = 14, KindConstraint = 19, KindAuth = 23, KindNotADb = 26 };

// Type oids of the built-in types the reads care about.
constexpr Oid BoolOid = 16, Int8Oid = 20, Int2Oid = 21, Int4Oid = 23, Float4Oid = 700, Float8Oid = 701,
              NumericOid = 1700, DateOid = 1082;

QString where(const DatabaseTarget &t) { return t.serverText(); }

// Maps a SQLSTATE to a user-facing message and kind, and passes the server's full text along as
// the detail. The tests run in order, so a class prefix such as 53 only catches what the exact
// 53100 test before it did not.
Error serverError(const DatabaseTarget &t, const QByteArray &state, const QString &text)
{
    const QString server = where(t);
    // A message the store itself raised in Chinese (the rule protecting business records) is
    // already meant for the user.
    for (QChar c : text)
        if (c.unicode() >= 0x4E00 && c.unicode() <= 0x9FFF && state == "P0001")
            return Error(text.section(u'\n', 0, 0).remove(u"ERROR:  "_s).trimmed(), {}, KindConstraint);
    const QString detail = text.trimmed();
    // Class 08 and the 57P0x shutdown states mean the session is gone. An empty state is how check
    // reports a failure once the connection itself has dropped.
    if (state.startsWith("08") || state == "57P01" || state == "57P02" || state == "57P03" || state.isEmpty())
        return Error(u"与%1的连接已中断（服务器停止或网络故障），本次操作未完成，没有写入任何内容。请检查网络和服务器后重试，输入的内容仍保留在窗口中。"_s.arg(server),
                     detail, KindIoErr);
    // Serialization failure, deadlock and a lock not granted within the lock_timeout set in setup
    // all read as busy.
    if (state == "40001" || state == "40P01" || state == "55P03")
        return Error(u"%1正被其他用户或程序修改（另一台电脑上的 Orvane 正在写入同一批记录），本次操作未完成。请稍后再保存，输入的内容仍保留在窗口中。"_s.arg(server),
                     detail, KindBusy);
    // Every class 23 state lands here: unique, foreign key, not null and check violations alike.
    if (state.startsWith("23"))
        return Error(u"该记录违反了数据库的约束（例如与已有记录重复），未能保存。"_s, detail, KindConstraint);
    if (state == "53100")
        return Error(u"%1所在的服务器磁盘已满，无法写入。请通知服务器管理员。"_s.arg(server), detail, KindFull);
    if (state.startsWith("53"))
        return Error(u"%1的服务器资源不足（内存或连接数），本次操作未完成。"_s.arg(server), detail, KindNoMem);
    if (state == "57014")
        return Error(u"%1的操作超时，已被取消。请稍后重试。"_s.arg(server), detail, KindBusy);
    if (state == "42501" || state.startsWith("28"))
        return Error(u"没有访问%1的权限。请请服务器管理员授予权限。"_s.arg(server), detail, KindAuth);
    if (state == "25006")
        return Error(u"%1是只读的，不能保存。"_s.arg(server), detail, KindReadOnly);
    // Undefined table or undefined column.
    if (state == "42P01" || state == "42703")
        return Error(u"%1不是本程序的数据库，或它的结构已过时（缺少表或字段）。"_s.arg(server), detail, KindNotADb);
    return Error(u"数据库操作失败。"_s, detail, KindError);
}

// Uses the length libpq reports rather than the terminator. The connection's client_encoding is
// UTF8, set in open.
QString text(PGresult *res, int row, int col)
{
    return QString::fromUtf8(PQgetvalue(res, row, col), PQgetlength(res, row, col));
}

// One column as loadCatalog reads it. decl is the store's declaration from declOf, and attnum is
// the server's column number that columnDeclType and columnOrigin match against PQftablecol.
struct Column {
    QString name;
    QString decl;
    bool notNull = false;
    bool identity = false;
    int attnum = 0;
};
// oid is the table's pg_class oid, which tableByOid matches against PQftable.
struct TableInfo {
    QString name;
    Oid oid = 0;
    QVector<Column> columns; // the hidden rowid left out
};

class PgConnection;

class PgStatement final : public detail::StatementImpl {
public:
    PgStatement(PgConnection &conn, const QString &sql);
    ~PgStatement() override;
    void bind(int index, const QVariant &value) override;
    bool step() override;
    // Drops the executed result so the next step runs the statement again, and unbinds every
    // value, so each one then goes as NULL.
    void reset() override
    {
        clearResult();
        for (auto &v : m_values)
            v.reset();
    }
    // Before a step this reads the prepared statement's description; after it, the result's.
    int columnCount() override { return PQnfields(described()); }
    QString columnName(int i) override;
    QString columnDeclType(int i) override;
    QVariant column(int i, FieldType type) override;
    qint64 columnInt64(int i) override
    {
        // A NULL value reads as 0; otherwise the digits are parsed from the text form the result
        // holds.
        return PQgetisnull(m_result, m_row, i) ? 0 : std::strtoll(PQgetvalue(m_result, m_row, i), nullptr, 10);
    }
    QString columnTable(int i) override;
    QString columnOrigin(int i) override;

private:
    void prepare();
    PGresult *described();
    void clearResult()
    {
        if (m_result)
            PQclear(m_result);
        m_result = nullptr;
        m_row = -1;
    }
    PgConnection &m_conn;
    PgSql m_sql;
    QByteArray m_name;
    quint64 m_generation = 0; // the connection's, when prepared
    // One slot per ?N of the program's statement; an empty slot sends NULL.
    std::vector<std::optional<QByteArray>> m_values;
    // One type oid per $k, where 0 lets the server infer the type; prepare sets the ones it cannot
    // infer to text.
    std::vector<Oid> m_types;
    PGresult *m_result = nullptr;
    // Cached description of the prepared statement, dropped whenever prepare runs again.
    PGresult *m_description = nullptr;
    // -1 before the first row; after the last row, the row count.
    int m_row = -1;
};

class PgConnection final : public detail::ConnectionImpl {
public:
    // Takes ownership of c, which the destructor finishes.
    PgConnection(const DatabaseTarget &t, PGconn *c) : m_target(t), m_conn(c) {}
    void setSchema(const QString &schema) { m_schema = schema; }
    ~PgConnection() override
    {
        if (m_conn)
            PQfinish(m_conn);
    }

    PGconn *raw() const { return m_conn; }
    quint64 generation() const { return m_generation; }
    const DatabaseTarget &target() const { return m_target; }

    // Throws the error of a failed result (and clears it), naming the server.
    void check(PGresult *res, bool wantRows = false)
    {
        // A null result, which libpq gives when it cannot build one, is treated as a fatal error.
        const ExecStatusType st = res ? PQresultStatus(res) : PGRES_FATAL_ERROR;
        // An empty query string is accepted for a command but not where rows are expected.
        if (st == PGRES_COMMAND_OK || st == PGRES_TUPLES_OK || (st == PGRES_EMPTY_QUERY && !wantRows))
            return;
        const QByteArray state = res ? QByteArray(PQresultErrorField(res, PG_DIAG_SQLSTATE)) : QByteArray();
        const QString msg = QString::fromUtf8(res ? PQresultErrorMessage(res) : PQerrorMessage(m_conn));
        if (res)
            PQclear(res);
        // Setting CRM_PG_TRACE in the environment logs the server text of every failure.
        if (qEnvironmentVariableIsSet("CRM_PG_TRACE"))
            qWarning("%s", msg.toUtf8().constData());
        // Once the connection itself is down, the state is discarded so serverError reports the
        // lost connection, whatever state the failing statement had.
        if (PQstatus(m_conn) != CONNECTION_OK)
            throw serverError(m_target, {}, msg);
        throw serverError(m_target, state, msg);
    }

    // A connection lost meanwhile is made again before the next statement (the program goes on
    // without a restart); statements prepared on the old one prepare again.
    void ensureConnected()
    {
        if (PQstatus(m_conn) == CONNECTION_OK)
            return;
        // PQreset closes and reopens the connection with the same parameters, blocking until done.
        PQreset(m_conn);
        if (PQstatus(m_conn) != CONNECTION_OK)
            throw serverError(m_target, {}, QString::fromUtf8(PQerrorMessage(m_conn)));
        // Bumping the generation marks every prepared statement stale, since the new session knows
        // none of their names. step then prepares them again and deallocate ignores the old ones.
        ++m_generation;
        // Queued names belonged to the old session.
        m_pendingDeallocate.clear();
        // Session settings do not survive a reset, so they are applied again.
        setup();
    }

    void setup()
    {
        // datestyle ISO makes dates come back as yyyy-mm-dd, which column() parses. lock_timeout
        // takes the program's busy wait, so a blocked write ends with 55P03, which serverError
        // reports as busy.
        QString sql = u"SET datestyle = ISO; SET client_min_messages = warning; SET lock_timeout = %1; "_s.arg(
            Connection::busyWaitMs());
        // The store's functions (SQLite's substr) before the server's own.
        sql += u"SET search_path TO \"%1\", pg_catalog"_s.arg(m_schema.isEmpty() ? u"public"_s : m_schema);
        check(PQexec(m_conn, sql.toUtf8().constData()));
    }

    Engine engine() const override { return Engine::Postgres; }

    void execNative(const QString &sql) override
    {
        ensureConnected();
        PGresult *res = PQexec(m_conn, sql.toUtf8().constData());
        check(res);
        // The affected-row count comes from the command tag; a tag with no count, as for CREATE,
        // gives 0.
        m_changes = QByteArray(PQcmdTuples(res)).toInt();
        // COMMIT in a transaction a failure ended rolls back: that is no success.
        const bool rolledBack = sql.trimmed().compare(u"COMMIT"_s, Qt::CaseInsensitive) == 0
                                && qstrcmp(PQcmdStatus(res), "ROLLBACK") == 0;
        PQclear(res);
        if (rolledBack)
            throw Error(u"%1上的事务因之前的错误已被回滚，没有保存任何内容。"_s.arg(where(m_target)), {}, KindError);
    }

    // " OF column" of a trigger, the column in its stored spelling.
    QString ofColumn(const QString &table, const QString &of)
    {
        // Example: " OF Status" trims to "OF Status", mid(2) leaves " Status", and trimming gives
        // Status. That name is then looked up among the table's columns without regard to case,
        // and an unknown name is kept as written.
        const QString col = of.trimmed().mid(2).trimmed();
        if (col.isEmpty())
            return {};
        return u" OF \""_s + catalog().columns.value(table.toLower()).value(col.toLower(), col) + u'"';
    }

    void exec(const QString &sql) override
    {
        // SQLite's one-line refusing trigger, as a function and a trigger here.
        static const QRegularExpression trigger(
            uR"(^\s*CREATE\s+TRIGGER\s+(\w+)\s+BEFORE\s+(INSERT|UPDATE|DELETE)(\s+OF\s+\w+)?\s+ON\s+(\w+)\s+(?:WHEN\s+(.*?)\s+)?BEGIN\s+SELECT\s+RAISE\s*\(\s*ABORT\s*,\s*'((?:[^']|'')*)'\s*\)\s*;\s*END\s*;?\s*$)"_s,
            QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
        // Only the single-statement form matches. It captures the name, the event, an optional OF
        // column, the table, an optional WHEN condition and the ABORT message, whose doubled
        // quotes stay doubled, as a PL/pgSQL literal also allows.
        if (const auto m = trigger.match(sql); m.hasMatch()) {
            const QString name = m.captured(1), event = m.captured(2).toUpper(), table = realTable(m.captured(4));
            // The WHEN condition is translated like any statement, so its names take their stored
            // spelling.
            const QString when = m.captured(5).isEmpty() ? QString() : translate(m.captured(5), catalog()).sql;
            const QString fn = u"\"%1_fn\""_s.arg(name);
            // Without WHEN the function body only raises, so every row is refused. With WHEN it
            // raises inside IF and otherwise returns NEW, or OLD for DELETE, letting the row
            // through. RAISE EXCEPTION carries P0001, which serverError passes on to the user when
            // the message is Chinese.
            execNative(u"CREATE FUNCTION %1() RETURNS trigger LANGUAGE plpgsql AS $crm$ BEGIN %2 RAISE EXCEPTION '%3'; %4 END $crm$"_s
                           .arg(fn, when.isEmpty() ? QString() : u"IF "_s + when + u" THEN"_s, m.captured(6),
                                when.isEmpty() ? QString() : u"END IF; RETURN %1;"_s.arg(event == u"DELETE"_s ? u"OLD"_s : u"NEW"_s)));
            execNative(u"CREATE TRIGGER \"%1\" BEFORE %2%3 ON \"%4\" FOR EACH ROW EXECUTE FUNCTION %5()"_s
                           .arg(name, event, ofColumn(table, m.captured(3)), table, fn));
            return;
        }
        // Everything else is translated with the cached catalog, which reloads only after
        // schemaChanged.
        execNative(translate(sql, catalog()).sql);
    }

    std::unique_ptr<detail::StatementImpl> prepare(const QString &sql) override
    {
        return std::make_unique<PgStatement>(*this, sql);
    }

    qint64 lastInsertRowid() override
    {
        // lastval gives the last sequence value this session took, as an identity column's insert
        // takes one.
        PGresult *res = PQexec(m_conn, "SELECT lastval()");
        check(res);
        const qint64 v = PQntuples(res) ? std::strtoll(PQgetvalue(res, 0, 0), nullptr, 10) : 0;
        PQclear(res);
        return v;
    }
    int changes() override { return m_changes; }
    void setChanges(int n) { m_changes = n; }
    bool inTransaction() override
    {
        const PGTransactionStatusType s = PQtransactionStatus(m_conn);
        // A failed transaction still counts as open until it is ended.
        return s == PQTRANS_INTRANS || s == PQTRANS_INERROR || s == PQTRANS_ACTIVE;
    }
    QString beginSql() const override { return u"BEGIN"_s; }
    // Case-insensitive comparison folds both sides with lower().
    QString noCase(const QString &expr) const override { return u"lower("_s + expr + u')'; }

    const NameCatalog &catalog()
    {
        loadCatalog();
        return m_names;
    }

    // Empty when the catalog has no such table.
    QString realTable(const QString &bare) override
    {
        loadCatalog();
        return m_names.tables.value(bare.toLower());
    }
    QStringList tableNames() override
    {
        loadCatalog();
        QStringList names;
        for (const TableInfo &t : std::as_const(m_tables))
            names << t.name;
        names.sort();
        return names;
    }
    const TableInfo *tableByOid(Oid oid)
    {
        loadCatalog();
        // A linear search over the cached tables; the catalog loads once per schemaChanged.
        for (const TableInfo &t : std::as_const(m_tables))
            if (t.oid == oid)
                return &t;
        return nullptr;
    }
    const TableInfo *table(const QString &name)
    {
        loadCatalog();
        for (const TableInfo &t : std::as_const(m_tables))
            if (t.name.compare(name, Qt::CaseInsensitive) == 0)
                return &t;
        return nullptr;
    }

    QVector<FieldDef> tableFields(const QString &tableName) override
    {
        QVector<FieldDef> defs;
        if (const TableInfo *t = table(tableName))
            for (const Column &c : t->columns) {
                FieldDef d = fieldDefFromDecl(c.name, c.decl);
                // An AutoInc field is filled by the server, so its NOT NULL does not make it
                // required.
                d.required = c.notNull && d.type != FieldType::AutoInc;
                defs << d;
            }
        return defs;
    }

    QVector<IndexColumn> indexColumns(const QString &tableName, const QString &indexName) override
    {
        const TableInfo *t = table(tableName);
        QVector<IndexColumn> cols;
        if (t) {
            // Index names are global in the schema: the store names them "<table>_<index>".
            const char *sql = "SELECT pg_get_indexdef(i.indexrelid, k, true) FROM pg_index i "
                              "JOIN pg_class c ON c.oid = i.indexrelid, generate_series(1, i.indnatts) k "
                              "WHERE i.indrelid = $1::oid AND (lower(c.relname) = lower($2) OR lower(c.relname) = lower($3)) "
                              "ORDER BY k";
            // Both the bare index name and the "<table>_<index>" form are tried.
            const QByteArray oid = QByteArray::number(t->oid), a = indexName.toUtf8(), b = (t->name + u'_' + indexName).toUtf8();
            const char *values[] = {oid.constData(), a.constData(), b.constData()};
            PGresult *res = PQexecParams(m_conn, sql, 3, nullptr, values, nullptr, nullptr, 0);
            check(res);
            for (int r = 0; r < PQntuples(res); ++r) {
                QString def = text(res, r, 0);
                // Example: lower("Name") loses "lower(", is cut at the first ')' and at any "::"
                // cast to leave "Name" with its quotes. Stripping the quotes then gives Name, with
                // folded set.
                const bool folded = def.startsWith(u"lower("_s);
                if (folded)
                    def = def.mid(6).section(u')', 0, 0).section(u"::"_s, 0, 0);
                if (def.startsWith(u'"'))
                    def = def.mid(1, def.size() - 2);
                cols.append({def, folded});
            }
            PQclear(res);
        }
        // Finding no columns is an error, whether the table or the index is unknown.
        if (cols.isEmpty())
            throw Error(u"表 %1 没有索引 %2"_s.arg(tableName, indexName));
        return cols;
    }

    QVector<IndexColumn> primaryKey(const QString &tableName) override
    {
        QVector<IndexColumn> cols;
        const TableInfo *t = table(tableName);
        if (!t)
            return cols;
        // WITH ORDINALITY keeps the key's column order.
        const char *sql = "SELECT a.attname FROM pg_index i JOIN LATERAL unnest(i.indkey) WITH ORDINALITY k(attnum, n) ON true "
                          "JOIN pg_attribute a ON a.attrelid = i.indrelid AND a.attnum = k.attnum "
                          "WHERE i.indrelid = $1::oid AND i.indisprimary ORDER BY k.n";
        const QByteArray oid = QByteArray::number(t->oid);
        const char *values[] = {oid.constData()};
        PGresult *res = PQexecParams(m_conn, sql, 1, nullptr, values, nullptr, nullptr, 0);
        check(res);
        // The hidden row id is left out, as in TableInfo.
        for (int r = 0; r < PQntuples(res); ++r)
            if (text(res, r, 0) != u"rowid"_s)
                cols.append({text(res, r, 0), false});
        PQclear(res);
        return cols;
    }

    // Forces the next catalog use to reload; statements already translated keep their SQL.
    void schemaChanged() override { m_catalogLoaded = false; }

    // Unique for the connection's life; the counter is not reset on reconnect.
    QString nextStatementName() { return u"crm_s%1"_s.arg(++m_statementCount); }

    // Prepared statements go in batches, when nothing else is waiting for the connection.
    void deallocate(const QByteArray &name, quint64 generation)
    {
        // A statement prepared before a reconnect has no server-side statement left to drop, and a
        // dead connection cannot run the batch.
        if (generation != m_generation || PQstatus(m_conn) != CONNECTION_OK)
            return;
        m_pendingDeallocate << name;
        // Names wait until there are 32 of them. In a failed transaction DEALLOCATE would also
        // fail, so the batch waits for a later call.
        if (m_pendingDeallocate.size() < 32 || PQtransactionStatus(m_conn) == PQTRANS_INERROR)
            return;
        QByteArray sql;
        for (const QByteArray &n : std::as_const(m_pendingDeallocate))
            sql += "DEALLOCATE " + n + ";";
        m_pendingDeallocate.clear();
        // Any failure is ignored; the names have already left the queue.
        if (PGresult *res = PQexec(m_conn, sql.constData()))
            PQclear(res);
    }

private:
    void loadCatalog()
    {
        if (m_catalogLoaded)
            return;
        ensureConnected();
        // Reads the ordinary and partitioned tables of the current schema, live columns only,
        // sorted by table and then column number so each table's rows are contiguous. Where a
        // column has a comment, the comment stands for its type.
        PGresult *res = PQexec(m_conn,
                               "SELECT c.relname, c.oid, a.attname, "
                               "coalesce(col_description(c.oid, a.attnum), format_type(a.atttypid, a.atttypmod)), "
                               "a.attnotnull, a.attidentity <> '', a.attnum "
                               "FROM pg_class c JOIN pg_attribute a ON a.attrelid = c.oid "
                               "WHERE c.relnamespace = current_schema()::regnamespace AND c.relkind IN ('r', 'p') "
                               "AND a.attnum > 0 AND NOT a.attisdropped ORDER BY c.relname, a.attnum");
        check(res);
        m_tables.clear();
        m_names = {};
        for (int r = 0; r < PQntuples(res); ++r) {
            const QString tname = text(res, r, 0);
            // A new table starts whenever the name changes, which relies on the ORDER BY.
            if (m_tables.isEmpty() || m_tables.last().name != tname) {
                m_tables.append({tname, Oid(std::strtoul(PQgetvalue(res, r, 1), nullptr, 10)), {}});
                m_names.tables.insert(tname.toLower(), tname);
            }
            const QString cname = text(res, r, 2);
            // The row id is skipped only after the table entry is made, so a table whose first
            // column is the row id still gets its TableInfo.
            if (cname == u"rowid"_s)
                continue; // the hidden row id
            // The server sends booleans as 't' or 'f'.
            m_tables.last().columns.append({cname, declOf(text(res, r, 3)), *PQgetvalue(res, r, 4) == 't',
                                            *PQgetvalue(res, r, 5) == 't', std::atoi(PQgetvalue(res, r, 6))});
            m_names.columns[tname.toLower()].insert(cname.toLower(), cname);
            m_names.ordered[tname.toLower()] << cname;
            // Lets translate turn 0 and 1 into FALSE and TRUE for these columns.
            if (m_tables.last().columns.last().decl == u"BOOLEAN"_s)
                m_names.booleans[tname.toLower()].insert(cname.toLower());
        }
        PQclear(res);
        m_catalogLoaded = true;
    }

    // The store's declaration for a column type as the server names it.
    static QString declOf(const QString &pgType)
    {
        // The store's declaration, kept as the column's comment.
        if (pgType.isEmpty() || pgType.front().isUpper())
            return pgType;
        // Example: "character varying(40)" keeps what follows the 17-character prefix, "(40)",
        // giving VARCHAR(40).
        if (pgType.startsWith(u"character varying"_s))
            return u"VARCHAR"_s + pgType.mid(17);
        if (pgType == u"text"_s)
            return u"TEXT"_s;
        if (pgType == u"integer"_s || pgType == u"smallint"_s)
            return u"INTEGER"_s;
        if (pgType == u"bigint"_s)
            return u"BIGINT"_s;
        if (pgType == u"double precision"_s || pgType == u"real"_s)
            return u"FLOAT"_s;
        // Precision and scale are dropped.
        if (pgType.startsWith(u"numeric"_s))
            return u"NUMERIC"_s;
        if (pgType == u"boolean"_s)
            return u"BOOLEAN"_s;
        if (pgType == u"date"_s)
            return u"DATE"_s;
        // Any other server type is returned upper-cased.
        return pgType.toUpper();
    }

    DatabaseTarget m_target;
    PGconn *m_conn;
    QString m_schema;
    // Starts at 1, above a statement's initial 0.
    quint64 m_generation = 1;
    int m_changes = 0;
    int m_statementCount = 0;
    QList<QByteArray> m_pendingDeallocate;
    bool m_catalogLoaded = false;
    QVector<TableInfo> m_tables;
    NameCatalog m_names;
};

// ---------------------------------------------------------------------------

PgStatement::PgStatement(PgConnection &conn, const QString &sql) : m_conn(conn)
{
    // Translated against the catalog at construction, giving one value slot per ?N and one type
    // per $k.
    m_sql = translate(sql, conn.catalog());
    m_values.resize(size_t(m_sql.params));
    m_types.assign(size_t(m_sql.sources.size()), 0);
    // Prepares at once, so a statement the server rejects throws here.
    prepare();
}

PgStatement::~PgStatement()
{
    clearResult();
    if (m_description)
        PQclear(m_description);
    // Only a statement that got a name has one to give back.
    if (!m_name.isEmpty())
        m_conn.deallocate(m_name, m_generation);
}

void PgStatement::prepare()
{
    m_conn.ensureConnected();
    // A new preparation may describe its columns differently, so the cached description goes.
    if (m_description) {
        PQclear(m_description);
        m_description = nullptr;
    }
    const QByteArray sql = m_sql.sql.toUtf8();
    // Each 42P18 (indeterminate parameter type) error names one $N in its message. That parameter
    // is made text and the statement prepared again under a fresh name, with at most as many
    // retries as there are parameters.
    for (int attempt = 0;; ++attempt) {
        m_name = m_conn.nextStatementName().toUtf8();
        PGresult *res = PQprepare(m_conn.raw(), m_name.constData(), sql.constData(), int(m_types.size()),
                                  m_types.empty() ? nullptr : m_types.data());
        // A parameter whose type nothing in the statement tells ("? IS NULL") is text, as SQLite
        // would compare it.
        if (res && PQresultStatus(res) == PGRES_FATAL_ERROR && qstrcmp(PQresultErrorField(res, PG_DIAG_SQLSTATE), "42P18") == 0
            && attempt < int(m_types.size())) {
            const QString msg = QString::fromUtf8(PQresultErrorMessage(res));
            const int at = msg.indexOf(u'$');
            // Reads the digits right after the first '$' in the message; for example, "$3" gives
            // 3.
            const int num = at >= 0 ? QStringView(msg).mid(at + 1).toString().section(QRegularExpression(u"\\D"_s), 0, 0).toInt() : 0;
            PQclear(res);
            // A number outside the parameters means the message could not be read, so the server
            // text goes up as the detail.
            if (num < 1 || num > int(m_types.size()))
                throw Error(u"数据库操作失败。"_s, msg);
            m_types[size_t(num - 1)] = 25; // text
            continue;
        }
        // Any other failure throws here with its mapped message.
        m_conn.check(res);
        PQclear(res);
        break;
    }
    // Records which session holds the prepared statement.
    m_generation = m_conn.generation();
}

PGresult *PgStatement::described()
{
    if (m_result)
        return m_result;
    if (!m_description) {
        PGresult *res = PQdescribePrepared(m_conn.raw(), m_name.constData());
        m_conn.check(res);
        m_description = res;
    }
    return m_description;
}

void PgStatement::bind(int index, const QVariant &value)
{
    // Indexes are the program's ?N numbers, counted from 1.
    if (index < 1 || index > int(m_values.size()))
        throw Error(u"参数序号 %1 无效"_s.arg(index));
    auto &slot = m_values[size_t(index - 1)];
    // An invalid or null variant leaves the slot empty, so NULL is sent.
    if (!value.isValid() || value.isNull()) {
        slot.reset();
        return;
    }
    switch (value.typeId()) {
    case QMetaType::Bool:
        // '1' and '0' read as a boolean and as a number alike.
        slot = value.toBool() ? QByteArray("1") : QByteArray("0");
        break;
    case QMetaType::Double:
    case QMetaType::Float:
        // 17 significant digits read back as the same double.
        slot = QByteArray::number(value.toDouble(), 'g', 17);
        break;
    case QMetaType::QDate:
        // These text forms match the ISO datestyle that setup sets and the formats that column()
        // reads back.
        slot = value.toDate().toString(Qt::ISODate).toUtf8();
        break;
    case QMetaType::QTime:
        slot = value.toTime().toString(u"HH:mm:ss"_s).toUtf8();
        break;
    case QMetaType::QDateTime:
        slot = value.toDateTime().toString(u"yyyy-MM-dd HH:mm:ss"_s).toUtf8();
        break;
    default:
        // Everything else, integers and strings included, goes as its text form.
        slot = value.toString().toUtf8();
        break;
    }
}

bool PgStatement::step()
{
    if (!m_result) {
        // Prepares again when the statement belongs to an older session or the connection has
        // dropped.
        if (m_generation != m_conn.generation() || PQstatus(m_conn.raw()) != CONNECTION_OK) {
            m_conn.ensureConnected();
            prepare();
        }
        // Values are laid out per $k, and sources maps each $k to the ?N whose value it takes. For
        // example, sources {2, 1} sends ?2's value as $1 and ?1's value as $2.
        std::vector<const char *> values(m_types.size());
        for (size_t i = 0; i < values.size(); ++i) {
            const auto &v = m_values[size_t(m_sql.sources[qsizetype(i)] - 1)];
            values[i] = v ? v->constData() : nullptr;
        }
        PGresult *res = PQexecPrepared(m_conn.raw(), m_name.constData(), int(values.size()), values.data(), nullptr,
                                       nullptr, 0);
        m_conn.check(res);
        // After a step, changes() reports this statement's command-tag count.
        m_conn.setChanges(QByteArray(PQcmdTuples(res)).toInt());
        m_result = res;
        m_row = -1;
    }
    // The whole result is held at once, and each later step only advances the row.
    if (m_row + 1 < PQntuples(m_result)) {
        ++m_row;
        return true;
    }
    // Stays past the end, so column() returns null and further steps return false.
    m_row = PQntuples(m_result);
    return false;
}

QString PgStatement::columnName(int i)
{
    const QString name = QString::fromUtf8(PQfname(described(), i));
    // Unquoted names come back folded: give them as the statement wrote them.
    return m_sql.spelled.value(name, name);
}

QString PgStatement::columnDeclType(int i)
{
    PGresult *d = described();
    // A column computed from an expression has no table oid, so no table matches and the result is
    // empty.
    if (const TableInfo *t = m_conn.tableByOid(PQftable(d, i)))
        for (const Column &c : t->columns)
            if (c.attnum == PQftablecol(d, i))
                return c.decl == u"AUTOINC"_s ? u"INTEGER"_s : c.decl;
    return {};
}

QString PgStatement::columnTable(int i)
{
    const TableInfo *t = m_conn.tableByOid(PQftable(described(), i));
    return t ? t->name : QString();
}

QString PgStatement::columnOrigin(int i)
{
    PGresult *d = described();
    if (const TableInfo *t = m_conn.tableByOid(PQftable(d, i)))
        for (const Column &c : t->columns)
            if (c.attnum == PQftablecol(d, i))
                return c.name;
    return {};
}

QVariant PgStatement::column(int i, FieldType type)
{
    // No result, a row out of range or a NULL value gives an invalid QVariant.
    if (!m_result || m_row < 0 || m_row >= PQntuples(m_result) || PQgetisnull(m_result, m_row, i))
        return QVariant();
    const char *v = PQgetvalue(m_result, m_row, i);
    const int len = PQgetlength(m_result, m_row, i);
    const Oid oid = PQftype(m_result, i);
    const auto str = [&] { return QString::fromUtf8(v, len); };
    // A true boolean column gives 't' or 'f'; any other value counts as true when its integer
    // value is nonzero.
    const auto boolean = [&] { return oid == BoolOid ? *v == 't' : std::strtoll(v, nullptr, 10) != 0; };
    switch (type) {
    case FieldType::String:
    case FieldType::Memo:
        // A boolean read as text is "1" or "0", matching what bind sends.
        return oid == BoolOid ? QString(QLatin1Char(*v == 't' ? '1' : '0')) : str();
    case FieldType::Integer:
    case FieldType::AutoInc:
        return oid == BoolOid ? QVariant(int(boolean())) : QVariant(int(std::strtoll(v, nullptr, 10)));
    case FieldType::Float:
    case FieldType::Currency:
        return oid == BoolOid ? QVariant(double(boolean())) : QVariant(std::strtod(v, nullptr));
    case FieldType::Boolean:
        return QVariant(boolean());
    case FieldType::Date:
        // Takes the first ten characters, which are the date part if a timestamp comes back.
        return QVariant(QDate::fromString(str().left(10), Qt::ISODate));
    case FieldType::Time:
        return QVariant(QTime::fromString(str(), Qt::ISODate));
    case FieldType::DateTime:
        return QVariant(QDateTime::fromString(str(), u"yyyy-MM-dd HH:mm:ss"_s));
    case FieldType::Unknown:
        break;
    }
    // What the embedded engine gives for a value of no declared type.
    switch (oid) {
    case BoolOid:
        return QVariant(int(boolean()));
    case Int2Oid:
    case Int4Oid:
    case Int8Oid: {
        const qint64 n = std::strtoll(v, nullptr, 10);
        // Values that fit in int come back as int, larger ones as qint64.
        return n >= INT_MIN && n <= INT_MAX ? QVariant(int(n)) : QVariant(n);
    }
    case NumericOid: {
        // A whole number is an integer there, as a sum of whole amounts is.
        const char *dot = std::strchr(v, '.');
        // Example: "12.00" counts as whole and gives int 12, while "12.50" gives the double 12.5.
        bool whole = !dot;
        if (dot) {
            whole = true;
            for (const char *d = dot + 1; *d; ++d)
                whole = whole && *d == '0';
        }
        if (whole) {
            const qint64 n = std::strtoll(v, nullptr, 10);
            return n >= INT_MIN && n <= INT_MAX ? QVariant(int(n)) : QVariant(n);
        }
        return QVariant(std::strtod(v, nullptr));
    }
    case Float4Oid:
    case Float8Oid:
        return QVariant(std::strtod(v, nullptr));
    case DateOid:
    default:
        // Dates and every other type go back as text.
        return str();
    }
}

} // namespace

QString schemaForFolder(const QString &folder)
{
    // The canonical path lets two spellings of the same folder share one schema.
    const QByteArray path = QDir(folder).canonicalPath().toUtf8();
    // Keeps the first 24 hex digits of the SHA-1 digest, so the name is "crm_" plus 24 characters,
    // 28 in all, well within PostgreSQL's 63-byte name limit.
    return u"crm_"_s + QString::fromLatin1(QCryptographicHash::hash(path, QCryptographicHash::Sha1).toHex().left(24));
}

Error connectError(const DatabaseTarget &t, const QString &message)
{
    const QString server = where(t);
    // libpq's message is matched by lower-case substrings in this order: authentication, missing
    // role, missing database, timeout, unknown host. Anything else is reported as no response.
    const QString m = message.toLower();
    QString text;
    int kind = KindCantOpen;
    if (m.contains(u"password authentication failed"_s) || m.contains(u"no password supplied"_s)
        || m.contains(u"authentication failed"_s)) {
        text = u"无法登录%1：用户 %2 的密码错误。请在数据库设置中输入正确的密码。"_s.arg(server, t.user);
        kind = KindAuth;
    } else if (m.contains(u"role"_s) && m.contains(u"does not exist"_s)) {
        text = u"无法登录%1：服务器上没有用户 %2。请检查数据库设置中的用户名。"_s.arg(server, t.user);
        kind = KindAuth;
    } else if (m.contains(u"database"_s) && m.contains(u"does not exist"_s)) {
        text = u"%1不存在。请检查数据库设置中的数据库名，或请服务器管理员建立它。"_s.arg(server);
        kind = KindNotADb;
    } else if (m.contains(u"timeout"_s)) {
        text = u"连接%1超时。请检查网络和服务器地址。"_s.arg(server);
    } else if (m.contains(u"could not translate host name"_s)) {
        text = u"找不到服务器 %1。请检查数据库设置中的服务器地址。"_s.arg(t.host);
    } else {
        text = u"无法连接%1：服务器没有响应（地址或端口错误，或服务器未启动）。请检查数据库设置和网络后重试。"_s.arg(server);
    }
    return Error(text, message.trimmed(), kind);
}

std::unique_ptr<detail::ConnectionImpl> open(const DatabaseTarget &t, const QString &folder, bool createIfMissing)
{
    const QByteArray host = t.host.toUtf8(), port = QByteArray::number(t.port), dbname = t.database.toUtf8(),
                     user = t.user.toUtf8(), password = t.password.toUtf8();
    // Both arrays end with a null entry, as PQconnectdbParams requires. A null value lets libpq
    // fall back to its own default, as happens for an empty user or password.
    const char *keys[] = {"host", "port", "dbname", "user", "password", "connect_timeout", "application_name",
                          "client_encoding", nullptr};
    const char *values[] = {host.constData(), port.constData(), dbname.constData(),
                            user.isEmpty() ? nullptr : user.constData(),
                            password.isEmpty() ? nullptr : password.constData(), "5", "Orvane", "UTF8", nullptr};
    PGconn *c = PQconnectdbParams(keys, values, 0);
    // A failed connection is still a PGconn that must be finished.
    if (PQstatus(c) != CONNECTION_OK) {
        const QString msg = QString::fromUtf8(PQerrorMessage(c));
        PQfinish(c);
        throw connectError(t, msg);
    }
    QString schema = t.schema;
    // The value per-folder gives each data folder a schema of its own.
    if (schema == u"per-folder"_s)
        schema = schemaForFolder(folder);
    // From here the PgConnection owns c, so a later throw still finishes it.
    auto conn = std::make_unique<PgConnection>(t, c);
    if (!schema.isEmpty()) {
        const QByteArray s = schema.toUtf8();
        const char *v[] = {s.constData()};
        // The schema name is compared exactly as it is stored.
        PGresult *res = PQexecParams(c, "SELECT 1 FROM pg_namespace WHERE nspname = $1", 1, nullptr, v, nullptr, nullptr, 0);
        conn->check(res);
        const bool exists = PQntuples(res) > 0;
        PQclear(res);
        if (!exists) {
            if (!createIfMissing)
                throw Error(u"%1中没有本程序的数据（架构 %2 不存在）。"_s.arg(where(t), schema), {}, KindNotADb);
            // execNative runs this untranslated, and the quoting keeps the schema name's exact
            // spelling.
            conn->execNative(u"CREATE SCHEMA IF NOT EXISTS \"%1\""_s.arg(schema));
        }
        // Set before setup, so search_path puts this schema first.
        conn->setSchema(schema);
    }
    // With no schema set, setup searches public.
    conn->setup();
    return conn;
}

PGconn *handle(Connection &conn)
{
    // Null for a connection of another engine.
    auto *impl = dynamic_cast<PgConnection *>(&conn.impl());
    return impl ? impl->raw() : nullptr;
}

} // namespace postgres
} // namespace db
