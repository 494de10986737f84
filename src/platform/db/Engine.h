#pragma once
#include <QString>

namespace db {

enum class Engine { Sqlite, Postgres };

// Where the database of the program folder lives: the file data/CRM.sqlite (the default) or a
// PostgreSQL server.
struct DatabaseTarget {
    Engine engine = Engine::Sqlite;
    QString host;     // name, address or socket folder
    int port = 5432;
    QString database;
    QString user;
    QString password;
    // Tables live in this schema of the server database. "per-folder" gives every data folder
    // a schema of its own (the tests: one server, many throwaway program folders).
    QString schema;

    bool isServer() const { return engine == Engine::Postgres; }
    // "服务器 host:port 上的数据库 name", for messages.
    QString serverText() const;

    // CRM_DB_ENGINE=postgres with CRM_PG_HOST, CRM_PG_PORT, CRM_PG_DATABASE, CRM_PG_USER,
    // CRM_PG_PASSWORD, CRM_PG_SCHEMA; anything else: the file.
    static DatabaseTarget fromEnvironment();
};

} // namespace db
