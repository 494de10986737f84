#pragma once
#include <QString>
#include <QStringList>

namespace db {

// The parts of a translated SELECT that reading it by keys needs: whether every result row is
// one combination of table rows (no grouping, aggregates, DISTINCT, compounds or subqueries in
// FROM), the tables of its FROM clause with the names the statement uses for them, and where
// its clauses begin.
struct QueryShape {
    bool keyable = false;
    qsizetype selectListStart = -1; // just after SELECT
    qsizetype whereStart = -1;      // the WHERE keyword, -1 when there is none
    qsizetype tailStart = -1;       // ORDER BY, or the end of the text
    int paramsBeforeWhere = 0;      // '?' placeholders in the select list and FROM clause
    QStringList tables;             // as written, unquoted
    QStringList aliases;            // ready to put before ".rowid"
};

QueryShape analyseSelect(const QString &sql);

} // namespace db
