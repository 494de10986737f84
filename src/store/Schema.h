#pragma once
#include "platform/db/Engine.h"
#include "platform/db/FieldType.h"

#include <QString>
#include <QStringList>
#include <QVector>

namespace db { class Connection; }

namespace store {

struct IndexDef {
    QString name;       // as the program names it ("idx_name", "CustNo")
    QStringList fields;
    bool noCase = false;
};

struct TableDef {
    QString fileName;   // "Customers.db"
    QString name;       // table name in the store ("Customers")
    QVector<db::FieldDef> fields;
    QStringList primaryKey; // empty: no key; one AutoInc field: assigned by the store
    QVector<IndexDef> indexes;
};

// Every table of the database, declared once.
const QVector<TableDef> &schema();
const TableDef *findTable(const QString &fileNameOrName);

// DDL for a new database: tables, keys, indexes, the rule that protects business
// records with items, and the "RMB" exchange-rate row.
QStringList createStatements(); // the embedded engine's
QStringList createStatements(db::Engine engine);

// What a new database holds besides the tables: the "RMB" row alone, or also the starter lists
// a new installation can use at once (see StarterLists.h).
enum class NewDatabase { TablesOnly, WithStarterLists };

// Opens the alias on the data folder, creating a new database there when the file is missing,
// empty or holds no table (what an interrupted creation or a crash can leave). A new database
// is built in a temporary file beside it and moved into place only when complete, so a kill at
// any moment leaves either no database or a whole one. Both programs open it through here; when
// they start at once, one creates it and the other waits and opens it. Returns true when this
// call created it.
bool openDatabase(const QString &dataFolder, const QString &alias = QStringLiteral("CRM"),
                  NewDatabase content = NewDatabase::TablesOnly);

// True when the database file is missing, empty or holds no table: a start treats it as missing.
bool databaseMissing(const QString &dataFolder);

// True when the database holds a business type or a type group (the company-type wizard's work).
bool hasBusinessTypes(db::Connection &conn);

// Creates every missing table (and its indexes and rules) on an open connection.
void installSchema(db::Connection &conn);

} // namespace store
