#pragma once
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <utility>

namespace db { class Query; }

// Rules every analysis page shares: how figures are fetched and how they are written.
namespace analysis {

using Params = QList<std::pair<QString, QVariant>>;

// Replaces the query's statement with these lines, sets the parameters by name and opens it.
// Nothing is kept from the previous figure.
void runStatistic(db::Query &query, const QStringList &lines, const Params &params = {});
// Sees every statement runStatistic runs (the bench replays them raw); none by default.
using StatementObserver = std::function<void(const QStringList &lines, const Params &params)>;
void setStatementObserver(StatementObserver observer);

// The same with the statement read from a query file of the program folder ("data\AllCRMType.sql");
// a missing or unreadable file raises db::Error naming it.
void runQueryFile(db::Query &query, const QString &relativePath, const Params &params = {});
// The lines of a query file; throws db::Error naming the file when it cannot be read.
QStringList readQueryFile(const QString &relativePath);

// A field of the first row: a sum over no rows (null) reads 0.
double sumOf(const db::Query &query, const QString &field);
int countOf(const db::Query &query, const QString &field);
// The total of a field over every row.
double totalOf(db::Query &query, const QString &field);

// The months of a calendar quarter as an SQL list: 4 -> "(10,11,12)".
QString quarterMonths(int quarter);

// The period a page opens on: last year against this year, stamped with today's date.
struct Period {
    int year = 0;
    int comparisonYear = 0;
    QString stamp; // today, short date
};
Period defaultPeriod(const QDate &today);

// Statistics are only computed for years after 1900.
inline bool isAnalysedYear(int year) { return year > 1900; }

} // namespace analysis
