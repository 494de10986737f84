#pragma once
#include "platform/db/Engine.h"
#include "platform/db/FieldType.h"

#include <QHash>
#include <QString>
#include <QVariant>
#include <QVector>
#include <functional>
#include <memory>

namespace db {

// A column of an index, in order, and whether it compares with ASCII letters folded.
struct IndexColumn {
    QString name;
    bool noCase;
};

namespace detail {
class ConnectionImpl;
class StatementImpl;
}

// The one connection of a program to the database behind the alias CRM: the embedded SQLite
// file of the data folder or a PostgreSQL server (see DatabaseTarget). Statements are written
// in the program's SQL (SQLite's dialect); the server's engine translates them.
class Connection {
public:
    static constexpr const char *DatabaseFileName = "CRM.sqlite";

    // Points the alias at a data folder (AppPath + "data") and opens its database: the file in
    // it, or the server the target names. With createIfMissing an empty file (or, on a server,
    // the folder's test schema) is created; the caller installs the schema.
    static void openAlias(const QString &alias, const QString &folder, bool createIfMissing = true);
    // The same on a database other than target() names (a backup file beside a server ...).
    static void openAlias(const QString &alias, const QString &folder, const DatabaseTarget &target, bool createIfMissing);
    static void closeAlias(const QString &alias = QStringLiteral("CRM"));
    static bool isOpen(const QString &alias = QStringLiteral("CRM"));
    static Connection &get(const QString &alias = QStringLiteral("CRM"));

    // Which database openAlias opens; from the environment until set.
    static const DatabaseTarget &target();
    static void setTarget(const DatabaseTarget &target);

    ~Connection();
    Engine engine() const;
    bool isServer() const { return engine() == Engine::Postgres; }
    QString folder() const { return m_folder; }
    const DatabaseTarget &databaseTarget() const { return m_target; }
    QString filePath() const;
    // What the messages name: the file, or the server and database.
    QString location() const;
    detail::ConnectionImpl &impl() const { return *m_impl; }

    // Runs statements without a result (DDL, DELETE ...).
    void exec(const QString &sql);
    // Runs statements in the engine's own SQL as they stand (the schema's DDL).
    void execNative(const QString &sql);
    qint64 lastInsertRowid() const;
    int changes() const;
    bool inTransaction() const;
    // The real table name for a file name in any case ("linkmans.DB" -> "Linkmans"); empty if missing.
    QString resolveTable(const QString &fileName);
    QVector<FieldDef> tableFields(const QString &table);
    // Columns of an index by the name the program gives it ("idx_name"), in order,
    // and whether each is case-insensitive.
    QVector<IndexColumn> indexColumns(const QString &table, const QString &indexName);
    QVector<IndexColumn> primaryKey(const QString &table);
    QStringList tableNames();
    void invalidateSchemaCache();
    // expr compared with ASCII letters folded (SQLite's NOCASE) in this engine's SQL.
    QString noCase(const QString &expr) const;

    // Called at every step (about 25 ms) while a statement waits for another program's hold on
    // the database, so the interface can show the wait and decide how long it lasts: returning
    // false ends it and the statement fails with the busy error. Without a notifier a wait ends
    // after busyWaitMs.
    struct BusyWait {
        int waitedMs = 0;
        bool writing = false; // inside a write transaction (a save), not a read
    };
    static void setBusyWaitNotifier(std::function<bool(const BusyWait &)> notifier);
    static std::function<bool(const BusyWait &)> &busyWaitNotifier();
    static int busyWaitMs();
    static void setBusyWaitMs(int ms); // 5000 unless a test shortens it
    // True while a write transaction of this connection is open or being begun.
    bool isWriting() const { return m_writing; }
    // True while any open connection is writing: a busy error then speaks of a save.
    static bool anyWriting();

private:
    Connection() = default;
    QString m_alias;
    QString m_folder;
    DatabaseTarget m_target;
    std::unique_ptr<detail::ConnectionImpl> m_impl;
    QHash<QString, QString> m_tableNames;            // lower-case file/table name -> real table name
    QHash<QString, QVector<FieldDef>> m_fieldsCache; // real table name -> fields
    int m_savepoints = 0; // open nested transactions, for unique savepoint names
    bool m_writing = false;
    friend class Transaction;
};

// A prepared statement on the connection, reset and reused; values bound by position.
class Statement {
public:
    Statement(Connection &conn, const QString &sql);
    ~Statement();
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    void bind(int index, const QVariant &value); // 1-based
    void bindAll(const QVariantList &values);
    bool step(); // true while a row is available
    void reset();
    int columnCount() const;
    QString columnName(int i) const;
    QString columnDeclType(int i) const;
    QVariant column(int i, FieldType type) const;
    qint64 columnInt64(int i) const;
    QString columnTable(int i) const;  // table a result column comes from, if any
    QString columnOrigin(int i) const; // its column name in that table
    void finalize();

private:
    detail::StatementImpl &impl() const;
    Connection *m_conn;
    std::unique_ptr<detail::StatementImpl> m_impl;
    QString m_sql;
};

// BEGIN ... COMMIT, rolled back unless committed (SQLite: BEGIN IMMEDIATE). Inside another
// transaction on the same connection it is a savepoint: its rollback undoes only its own work,
// its commit keeps the work for the outer transaction to commit or roll back. So a command can
// wrap several posts (each with its own transaction) in one.
class Transaction {
public:
    explicit Transaction(Connection &conn);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;
    void commit();
    bool isNested() const { return !m_savepoint.isEmpty(); }

private:
    Connection &m_conn;
    QString m_savepoint; // empty for the outermost transaction
    bool m_done = false;
};

class Error;
// An SQLite failure as an error for the user: a Chinese sentence by the kind of failure (busy,
// read-only, damaged, full disk ...) naming filePath where the file is at fault, with the
// engine's text as detail.
Error engineError(int code, const QString &engineText, const QString &filePath = {});

// SQLite database files outside the open connection (backups, restores, a new installation).
// Each returns an empty string when it worked, else the reason in Chinese.
namespace files {
// "ok" from SQLite's integrity check, else its verdict or why the file could not be read.
QString integrityCheck(const QString &path);
// A consistent copy of the database file source (through the open connection when that is
// the file) into target, a new file. Throws Error (naming the file) when either cannot be
// opened; returns why the copy failed.
QString copyDatabase(const QString &source, const QString &target);
// True when the file is missing, empty or holds no table.
bool holdsNoTable(const QString &path);
// The tables of a database file; throws Error (naming the file) when it cannot be opened.
QStringList tableNames(const QString &path);
}

} // namespace db
