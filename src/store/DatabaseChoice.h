#pragma once
#include "platform/db/Engine.h"

#include <QStringList>

namespace store {

// Which database the programs open, first of:
//  - the command-line option --database=file or --database=postgres://user@host:port/name;
//  - the environment (CRM_DB_ENGINE=postgres and CRM_PG_*, for the tests and the bench);
//  - the program folder's Database.ini, [Database] Engine=postgres, Host, Port, Name, User;
//  - the file data/CRM.sqlite.
// The settings never hold a password.
db::DatabaseTarget chooseDatabase(const QString &programFolder, const QStringList &arguments);

// "postgres://user@host:port/name" as a target; an engine of Sqlite when it is no such address.
db::DatabaseTarget parseDatabaseAddress(const QString &address);

} // namespace store
