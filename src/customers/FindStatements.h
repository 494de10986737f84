#pragma once
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>

namespace db { class Query; }

namespace customers {

// The four kinds of the find window, in the order of its drop-down.
enum class FindKind { Customer, Business, Item, Contact };

// What the user typed into the find window.
struct FindConditions
{
    // Every member has a default, so a declaration names only the conditions it sets.
    QString first{}, second{}, third{};                // fedtCondition .. fedtCondition3
    QString type{}, custom1{}, custom2{}, custom3{};   // FlatEdit1 .. FlatEdit4 (customer kind)
    QDate startDate{}, endDate{};                      // invalid when the box is empty
};

// A search statement: one line of SQL and the values bound to its parameters. Every typed text
// is bound, never pasted into the text; a LIKE condition binds "%" + text + "%" as one value, so
// "%" and "_" keep their LIKE meaning and every other character matches as typed.
struct FindStatement
{
    QString sql;
    QVariantMap params;
    bool operator==(const FindStatement &) const = default;
};

// The statement of a kind for the conditions. The first condition always applies (empty matches
// every value that is not null); the others only when filled; the dates of the business and item
// kinds only when both are given.
FindStatement findStatement(FindKind kind, const FindConditions &conditions);

// Why conditions cannot be searched for (a text too long to be a pattern), or nothing.
std::optional<QString> findRefusal(const FindConditions &conditions);

// The duplicate check's statement: customers whose short name contains keyword.
FindStatement repeatStatement(const QString &keyword);

// Puts a statement into a query as its one line, binds its values and prepares it (the query
// is closed, unprepared and emptied first).
void loadStatement(db::Query &query, const FindStatement &statement);

} // namespace customers
