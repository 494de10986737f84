#pragma once
#include "datamodule/ReportFormats.h"
#include "store/InOrOut.h"

#include <QDate>
#include <QList>
#include <QString>
#include <array>

namespace db { class Query; }

// The sums behind the financial analyses: each period's income and expense come from a query
// file of the data folder, run on the window's own query.
namespace analysis {

using store::Expense;
using store::Income;

inline const QString YearFile = QStringLiteral("data\\ALLFinanical.SQL");
inline const QString MonthFile = QStringLiteral("data\\ALLFinanicalM.SQL");
QString quarterFile(int quarter); // "data\ALLFinanicalQ1.SQL" ...

// Income, expense, profit and the profit ratio (a fraction, 0 without income) of one period.
struct FinanceFigures {
    double in = 0, out = 0, profit = 0;
    float ratio = 0;
};
FinanceFigures financeFigures(double income, double expense);

// The "Total" of a period file (year or quarter) / of the month file, 0 when null.
double periodTotal(db::Query &query, int year, const QString &file, const QString &direction);
double monthTotal(db::Query &query, int year, int month, const QString &direction, const QString &file = MonthFile);
FinanceFigures periodFigures(db::Query &query, int year, const QString &file);
FinanceFigures monthFigures(db::Query &query, int year, int month);

// The year, then quarters 1 to 4, as the print of the total analysis reads them.
std::array<datamodule::FinanceEntry, 5> financialFigures(db::Query &query, int year);

int quarterOf(int month); // 1 for months 1-3 ... 4 for 10-12

// One step of the custom analysis: a quarter or a month of a year, with its axis label
// ("第4季度", "11月"; the label carries no year).
struct FinancePeriod {
    int year = 0;
    int step = 0; // quarter or month
    QString label;
};
// The steps from the earlier to the later date (either order), both ends included.
QList<FinancePeriod> quarterPeriods(const QDate &a, const QDate &b);
QList<FinancePeriod> monthPeriods(const QDate &a, const QDate &b);
// "2002年第1季度－2002年第4季度财务分析", "2002年11月－2003年2月财务分析".
QString quarterSpanTitle(const QDate &a, const QDate &b);
QString monthSpanTitle(const QDate &a, const QDate &b);

} // namespace analysis
