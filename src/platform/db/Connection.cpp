/*
 * Keeps every open database connection in a process-wide registry keyed by alias and routes each
 * call to an SQLite or Postgres engine chosen from a target read once from the environment.
 * Statements register with their connection when prepared, so closing an alias finalizes any still
 * alive before the connection is deleted. Transactions nest: the outermost issues the engine's
 * begin SQL and marks the connection as writing, and inner ones become numbered savepoints. Schema
 * lookups are cached per connection until invalidateSchemaCache() is called.
 */
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"
#include "platform/db/EngineImpl.h"
#include "platform/db/Error.h"
#include "platform/db/postgres/PgEngine.h"
#include "platform/db/sqlite/SqliteEngine.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

using namespace Qt::StringLiterals;

namespace db {

namespace {

// Owns each connection through byAlias. statements lists the prepared statements per connection,
// so closeAlias can finalize them.
struct Registry {
    QHash<QString, Connection *> byAlias;
    QHash<Connection *, QSet<Statement *>> statements;
};

Registry &registry()
{
    static Registry r;
    return r;
}

// Upper-cased, so "crm" and "CRM" name the same connection.
QString key(const QString &alias) { return alias.toUpper(); }

// Default wait in milliseconds, read through busyWaitMs() and changed only by setBusyWaitMs().
int g_busyWaitMs = 5000;

// Read from the environment on the first call only. setTarget() overwrites it later.
DatabaseTarget &currentTarget()
{
    static DatabaseTarget t = DatabaseTarget::fromEnvironment();
    return t;
}

} // namespace

QString DatabaseTarget::serverText() const
{
    // A host starting with '/' shows the local-machine text, and an empty host shows localhost.
    const QString where = host.startsWith(u'/') ? u"本机"_s : host.isEmpty() ? u"localhost"_s : host;
    return u"服务器 %1:%2 上的数据库 %3"_s.arg(where).arg(port).arg(database);
}

DatabaseTarget DatabaseTarget::fromEnvironment()
{
    DatabaseTarget t;
    // Only "postgres" or "postgresql", ignoring case and surrounding spaces, selects the server.
    // Anything else leaves the default target.
    const QString engine = qEnvironmentVariable("CRM_DB_ENGINE").trimmed().toLower();
    if (engine != u"postgres"_s && engine != u"postgresql"_s)
        return t;
    t.engine = Engine::Postgres;
    t.host = qEnvironmentVariable("CRM_PG_HOST", u"localhost"_s);
    // Unset or non-numeric gives 0, which falls back to 5432.
    t.port = qEnvironmentVariableIntValue("CRM_PG_PORT");
    if (t.port <= 0)
        t.port = 5432;
    t.database = qEnvironmentVariable("CRM_PG_DATABASE", u"crm"_s);
    t.user = qEnvironmentVariable("CRM_PG_USER");
    t.password = qEnvironmentVariable("CRM_PG_PASSWORD");
    t.schema = qEnvironmentVariable("CRM_PG_SCHEMA");
    return t;
}

// True while any open connection sits inside an outermost Transaction not yet committed or rolled
// back.
bool Connection::anyWriting()
{
    for (const Connection *conn : std::as_const(registry().byAlias))
        if (conn->isWriting())
            return true;
    return false;
}

void Connection::setBusyWaitNotifier(std::function<bool(const BusyWait &)> notifier)
{
    busyWaitNotifier() = std::move(notifier);
}
// Empty until setBusyWaitNotifier() is called.
std::function<bool(const Connection::BusyWait &)> &Connection::busyWaitNotifier()
{
    static std::function<bool(const Connection::BusyWait &)> notifier;
    return notifier;
}
int Connection::busyWaitMs() { return g_busyWaitMs; }
void Connection::setBusyWaitMs(int ms) { g_busyWaitMs = ms; }

const DatabaseTarget &Connection::target() { return currentTarget(); }
void Connection::setTarget(const DatabaseTarget &target) { currentTarget() = target; }

Connection::~Connection() = default;

void Connection::openAlias(const QString &alias, const QString &folder, bool createIfMissing)
{
    openAlias(alias, folder, target(), createIfMissing);
}

void Connection::openAlias(const QString &alias, const QString &folder, const DatabaseTarget &t, bool createIfMissing)
{
    // Closing first makes reopening an alias replace the old connection instead of leaking it.
    closeAlias(alias);
    const QString path = QDir(folder).filePath(QString::fromLatin1(DatabaseFileName));
    // The missing-file check applies only to a local database opened without createIfMissing. The
    // folder must exist for either engine.
    if (!t.isServer() && !createIfMissing && !QFileInfo::exists(path))
        throw Error(u"数据库文件不存在：%1"_s.arg(QDir::toNativeSeparators(path)));
    if (!QDir(folder).exists())
        throw Error(u"数据库文件夹不存在：%1"_s.arg(QDir::toNativeSeparators(folder)));
    // If the engine open throws, the unique_ptr deletes the connection and nothing is registered.
    std::unique_ptr<Connection> conn(new Connection);
    conn->m_alias = alias;
    conn->m_folder = QDir(folder).absolutePath();
    conn->m_target = t;
    if (t.isServer()) {
        conn->m_impl = postgres::open(t, conn->m_folder, createIfMissing);
    } else {
        conn->m_impl = sqlite::open(path);
    }
    registry().byAlias.insert(key(alias), conn.release());
}

void Connection::closeAlias(const QString &alias)
{
    // Removed from the registry before teardown, so get() and isOpen() no longer find it.
    Connection *conn = registry().byAlias.take(key(alias));
    if (!conn)
        return;
    // Statements still held by datasets are finalized so the database can close.
    const QSet<Statement *> stmts = registry().statements.take(conn);
    // finalize() also clears each statement's connection, so its later destructor skips the
    // registry.
    for (Statement *s : stmts)
        s->finalize();
    delete conn;
}

bool Connection::isOpen(const QString &alias) { return registry().byAlias.contains(key(alias)); }

Connection &Connection::get(const QString &alias)
{
    Connection *conn = registry().byAlias.value(key(alias));
    if (!conn)
        throw Error(u"数据库别名 %1 未打开"_s.arg(alias));
    return *conn;
}

Engine Connection::engine() const { return m_impl->engine(); }

QString Connection::filePath() const { return QDir(m_folder).filePath(QString::fromLatin1(DatabaseFileName)); }

QString Connection::location() const
{
    return isServer() ? m_target.serverText() : QDir::toNativeSeparators(filePath());
}

void Connection::exec(const QString &sql) { m_impl->exec(sql); }
void Connection::execNative(const QString &sql) { m_impl->execNative(sql); }
qint64 Connection::lastInsertRowid() const { return m_impl->lastInsertRowid(); }
int Connection::changes() const { return m_impl->changes(); }
bool Connection::inTransaction() const { return m_impl->inTransaction(); }
QString Connection::noCase(const QString &expr) const { return m_impl->noCase(expr); }
QStringList Connection::tableNames() { return m_impl->tableNames(); }

QString Connection::resolveTable(const QString &fileName)
{
    const QString bare = tableNameFromFile(fileName.trimmed());
    const QString k = bare.toLower();
    // Cached by lower-cased bare name. An empty result is not cached, so a table created later is
    // still found.
    if (auto it = m_tableNames.constFind(k); it != m_tableNames.constEnd())
        return it.value();
    const QString real = m_impl->realTable(bare);
    if (!real.isEmpty())
        m_tableNames.insert(k, real);
    return real;
}

QVector<FieldDef> Connection::tableFields(const QString &table)
{
    // Keyed by the exact table string and kept until invalidateSchemaCache().
    if (auto it = m_fieldsCache.constFind(table); it != m_fieldsCache.constEnd())
        return it.value();
    const QVector<FieldDef> defs = m_impl->tableFields(table);
    m_fieldsCache.insert(table, defs);
    return defs;
}

QVector<IndexColumn> Connection::indexColumns(const QString &table, const QString &indexName)
{
    return m_impl->indexColumns(table, indexName);
}

QVector<IndexColumn> Connection::primaryKey(const QString &table) { return m_impl->primaryKey(table); }

// Must follow schema changes, or resolveTable and tableFields keep returning stale answers.
void Connection::invalidateSchemaCache()
{
    m_tableNames.clear();
    m_fieldsCache.clear();
    m_impl->schemaChanged();
}

// ---------------------------------------------------------------------------

Statement::Statement(Connection &conn, const QString &sql) : m_conn(&conn), m_sql(sql)
{
    // If prepare throws, the constructor fails and the statement is never registered.
    m_impl = conn.impl().prepare(sql);
    registry().statements[m_conn].insert(this);
}

Statement::~Statement()
{
    // Null after finalize(), when closeAlias has already dropped the registry entry.
    if (m_conn) {
        auto it = registry().statements.find(m_conn);
        if (it != registry().statements.end())
            it->remove(this);
    }
    finalize();
}

void Statement::finalize()
{
    m_impl.reset();
    m_conn = nullptr;
}

detail::StatementImpl &Statement::impl() const
{
    if (!m_impl)
        throw Error(u"数据库已关闭"_s);
    return *m_impl;
}

void Statement::bind(int index, const QVariant &value) { impl().bind(index, value); }

// Parameters are numbered from 1: values[0] binds index 1.
void Statement::bindAll(const QVariantList &values)
{
    for (int i = 0; i < values.size(); ++i)
        bind(i + 1, values.at(i));
}

bool Statement::step() { return impl().step(); }
void Statement::reset() { impl().reset(); }
int Statement::columnCount() const { return impl().columnCount(); }
QString Statement::columnName(int i) const { return impl().columnName(i); }
QString Statement::columnDeclType(int i) const { return impl().columnDeclType(i); }
QString Statement::columnTable(int i) const { return impl().columnTable(i); }
QString Statement::columnOrigin(int i) const { return impl().columnOrigin(i); }
qint64 Statement::columnInt64(int i) const { return impl().columnInt64(i); }
QVariant Statement::column(int i, FieldType type) const { return impl().column(i, type); }

// ---------------------------------------------------------------------------

Transaction::Transaction(Connection &conn) : m_conn(conn)
{
    if (!conn.inTransaction()) {
        // Set before the begin SQL runs, so a wait while it runs counts as writing. A failed begin
        // clears it again.
        m_conn.m_writing = true; // a wait for the write lock is a save's wait
        try {
            m_conn.exec(conn.impl().beginSql());
        } catch (...) {
            m_conn.m_writing = false;
            throw;
        }
        m_conn.m_savepoints = 0;
        return;
    }
    // Names follow depth: with two savepoints open, the next is sp3.
    const QString name = u"sp%1"_s.arg(m_conn.m_savepoints + 1);
    m_conn.exec(u"SAVEPOINT "_s + name);
    ++m_conn.m_savepoints;
    m_savepoint = name;
}

Transaction::~Transaction()
{
    // Without commit(), the transaction or savepoint is rolled back.
    if (m_done)
        return;
    try {
        if (m_savepoint.isEmpty()) {
            m_conn.m_writing = false;
            m_conn.exec(u"ROLLBACK"_s);
        } else {
            --m_conn.m_savepoints;
            // ROLLBACK TO keeps the savepoint open, so RELEASE then removes it.
            m_conn.exec(u"ROLLBACK TO "_s + m_savepoint);
            m_conn.exec(u"RELEASE "_s + m_savepoint);
        }
    } catch (const Error &) {
    }
}

void Transaction::commit()
{
    if (m_savepoint.isEmpty()) {
        // If COMMIT throws, m_done stays false and the destructor rolls back, and m_writing is
        // cleared there.
        m_conn.exec(u"COMMIT"_s);
        m_conn.m_writing = false;
    } else {
        m_conn.exec(u"RELEASE "_s + m_savepoint);
        --m_conn.m_savepoints;
    }
    m_done = true;
}

} // namespace db
