#pragma once
#include "platform/db/FieldType.h"

#include <QString>
#include <QVariant>
#include <QVector>
#include <functional>

struct sqlite3;
struct sqlite3_stmt;

namespace db {

// The one connection of a program to the database behind the alias CRM.
// Opened through Qt SQL (QSQLITE); statements run on its sqlite3 handle so that
// loading rows costs no more than the C library itself.
class Connection {
public:
    static constexpr const char *DatabaseFileName = "CRM.sqlite";

    // Points the alias at a folder (AppPath + "data") and opens its database file.
    // With createIfMissing the file is created empty; the caller installs the schema.
    static void openAlias(const QString &alias, const QString &folder, bool createIfMissing = true);
    static void closeAlias(const QString &alias = QStringLiteral("CRM"));
    static bool isOpen(const QString &alias = QStringLiteral("CRM"));
    static Connection &get(const QString &alias = QStringLiteral("CRM"));

    QString folder() const { return m_folder; }
    QString filePath() const;
    sqlite3 *handle() const { return m_handle; }

    // Runs statements without a result (DDL, DELETE ...); raw SQLite syntax.
    void exec(const QString &sql);
    qint64 lastInsertRowid() const;
    int changes() const;
    // The real table name for a file name in any case ("linkmans.DB" -> "Linkmans"); empty if missing.
    QString resolveTable(const QString &fileName);
    QVector<FieldDef> tableFields(const QString &table);
    // Columns of an index by its name as the design gives it ("idx_name"), in order,
    // and whether each is case-insensitive.
    struct IndexColumn { QString name; bool noCase; };
    QVector<IndexColumn> indexColumns(const QString &table, const QString &indexName);
    QVector<IndexColumn> primaryKey(const QString &table);
    void invalidateSchemaCache();

    // Called at every step (about 25 ms) while a statement waits for another program's hold on
    // the database, so the interface can show the wait and decide how long it lasts: returning
    // false ends it and the statement fails with the busy error. Without a notifier a wait ends
    // after busyWaitMs.
    struct BusyWait {
        int waitedMs = 0;
        bool writing = false; // inside a write transaction (a save), not a read
    };
    static void setBusyWaitNotifier(std::function<bool(const BusyWait &)> notifier);
    static int busyWaitMs();
    static void setBusyWaitMs(int ms); // 5000 unless a test shortens it
    // True while a write transaction of this connection is open or being begun.
    bool isWriting() const { return m_writing; }

private:
    Connection() = default;
    QString m_alias;
    QString m_folder;
    QString m_qtName;
    sqlite3 *m_handle = nullptr;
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
    sqlite3_stmt *stmt() const;
    Connection *m_conn;
    sqlite3_stmt *m_stmt = nullptr;
    QString m_sql;
};

// BEGIN IMMEDIATE ... COMMIT, rolled back unless committed. Inside another transaction on the
// same connection it is a savepoint: its rollback undoes only its own work, its commit keeps
// the work for the outer transaction to commit or roll back. So a command can wrap several
// posts (each with its own transaction) in one.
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

QString engineMessage(sqlite3 *handle);
// The engine's last failure on handle as an error for the user: a Chinese sentence by the kind of
// failure (busy, read-only, damaged, full disk ...) naming filePath where the file is at fault,
// with the engine's text as detail.
class Error;
Error engineError(sqlite3 *handle, const QString &filePath = {});
Error engineError(int code, const QString &engineText, const QString &filePath = {});

} // namespace db
