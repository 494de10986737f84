#pragma once
#include "platform/db/EngineImpl.h"

struct sqlite3;

namespace db {
class Connection;
namespace sqlite {

// Opens the database file path (created when missing and allowed).
std::unique_ptr<detail::ConnectionImpl> open(const QString &path);

// The raw handle of an SQLite connection, for the bench's comparisons; nullptr on a server.
sqlite3 *handle(Connection &conn);

} // namespace sqlite
} // namespace db
