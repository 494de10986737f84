#pragma once
#include "platform/db/EngineImpl.h"

typedef struct pg_conn PGconn;

namespace db {
class Connection;
class Error;
namespace postgres {

// Connects to the server the target names. The data folder gives the schema when the target
// asks for one per folder; with createIfMissing that schema is created when missing.
std::unique_ptr<detail::ConnectionImpl> open(const DatabaseTarget &target, const QString &folder, bool createIfMissing);

// The raw connection, for the bench's comparisons; nullptr on SQLite.
PGconn *handle(Connection &conn);

// The schema a data folder's tables live in when the target keeps one per folder.
QString schemaForFolder(const QString &folder);

// A failure to connect as the user reads it: what went wrong (no server, wrong password, no
// such database or user ...) and what to do, naming the server and database.
Error connectError(const DatabaseTarget &target, const QString &serverText);

} // namespace postgres
} // namespace db
