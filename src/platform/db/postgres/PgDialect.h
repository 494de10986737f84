#pragma once
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>

namespace db::postgres {

// The tables and columns of the database as PostgreSQL spells them, looked up without regard
// to case (SQLite's rule for names).
struct NameCatalog {
    QHash<QString, QString> tables;                  // lower -> spelling
    QHash<QString, QHash<QString, QString>> columns; // lower table -> lower column -> spelling
    QHash<QString, QSet<QString>> booleans;          // lower table -> its boolean columns, lower
    QHash<QString, QStringList> ordered;             // lower table -> its columns in order (no row id)
};

struct PgSql {
    QString sql;
    int params = 0;                 // highest ?N of the program's statement
    QVector<int> sources;           // $k (k = index + 1) takes the value bound to ?N (N = the value)
    QHash<QString, QString> spelled; // lower-case name -> as the statement first wrote it
};

// The program's SQL (SQLite's dialect, ?N or ? parameters) as PostgreSQL runs it with the same
// results: table and column names in their stored spelling, $N parameters, IS ? as IS NOT
// DISTINCT FROM, IFNULL as COALESCE, LIKE folding ASCII letters only (ILIKE on "C" text) with no
// escape character, nulls sorting first as in SQLite, a name for every subquery in FROM, 0 and 1
// as FALSE and TRUE where a boolean column takes or meets them.
PgSql translate(const QString &sql, const NameCatalog &catalog);

} // namespace db::postgres
