/*
 * Turns query-file totals into income, expense, profit and ratio figures, and splits a date span
 * into labelled quarter or month steps with matching titles. Each period's figures come from two
 * runs of the same query file on one query, first for income and then for expense. The income
 * total is read out before the second run replaces the query's result. The span functions put
 * their two dates in order first, so callers may pass them either way round.
 */
#include "analysis/FinanceRules.h"

#include "analysis/FinanceQueryFile.h"

#include <utility>

using namespace Qt::StringLiterals;

namespace analysis {

namespace {

std::pair<QDate, QDate> ordered(const QDate &a, const QDate &b) { return a <= b ? std::pair(a, b) : std::pair(b, a); }

// The label's step counts on from the first one and wraps: the remainder 0 is the last step.
QString stepLabel(int first, int index, int steps, const QString &prefix, const QString &suffix)
{
    // The first step keeps its own number, and a remainder of 0 shows as the last step. Example:
    // starting at month 11 with twelve steps, index 1 gives (11 + 1) % 12 = 0, shown as 12, so the
    // labels run 11月, 12月, 1月, 2月.
    const int r = (first + index) % steps;
    return prefix + QString::number(r == 0 ? steps : r) + suffix;
}

} // namespace

QString quarterFile(int quarter) { return u"data\\ALLFinanicalQ%1.SQL"_s.arg(quarter); }

FinanceFigures financeFigures(double income, double expense)
{
    FinanceFigures f;
    f.in = income;
    f.out = expense;
    f.profit = income - expense;
    // Income 1,500 and expense 500 give profit 1,000 and ratio 0.667. Without income the ratio is
    // 0 rather than a division by zero.
    f.ratio = income == 0 ? 0.0f : float(f.profit / income);
    return f;
}

double periodTotal(db::Query &query, int year, const QString &file, const QString &direction)
{
    return queryFileTotal(query, file, {{u"CurYear"_s, year}, {u"TmpInOrOut"_s, direction}});
}

double monthTotal(db::Query &query, int year, int month, const QString &direction, const QString &file)
{
    return queryFileTotal(query, file, {{u"CurYear"_s, year}, {u"CurMonth"_s, month}, {u"TmpInOrOut"_s, direction}});
}

FinanceFigures periodFigures(db::Query &query, int year, const QString &file)
{
    const double in = periodTotal(query, year, file, Income);
    return financeFigures(in, periodTotal(query, year, file, Expense));
}

FinanceFigures monthFigures(db::Query &query, int year, int month)
{
    const double in = monthTotal(query, year, month, Income);
    return financeFigures(in, monthTotal(query, year, month, Expense));
}

std::array<datamodule::FinanceEntry, 5> financialFigures(db::Query &query, int year)
{
    std::array<datamodule::FinanceEntry, 5> stats{};
    // Index 0 is the whole year from the year file, and indices 1 to 4 are the quarter files,
    // matching quarterFile's numbering.
    for (int i = 0; i < 5; ++i) {
        const FinanceFigures f = periodFigures(query, year, i == 0 ? YearFile : quarterFile(i));
        stats[size_t(i)] = {f.in, f.out, f.profit, double(f.ratio)};
    }
    return stats;
}

int quarterOf(int month) { return (month - 1) / 3 + 1; }

QList<FinancePeriod> quarterPeriods(const QDate &a, const QDate &b)
{
    const auto [start, end] = ordered(a, b);
    const int y1 = start.year(), y2 = end.year();
    const int q1 = quarterOf(start.month()), q2 = quarterOf(end.month());
    QList<FinancePeriod> periods;
    // The count runs across year ends: 2002 Q3 to 2003 Q2 gives 2 + 4·1 − 3 + 1 = 4 quarters.
    const int n = y1 == y2 ? q2 - q1 + 1 : q2 + 4 * (y2 - y1) - q1 + 1;
    for (int i = 0; i < n; ++i) {
        const int k = q1 - 1 + i; // quarters counted from the first of Y1
        // k / 4 carries into later years and k % 4 + 1 is the quarter: k = 2 to 5 gives 2002 Q3,
        // 2002 Q4, 2003 Q1 and 2003 Q2.
        periods.append({y1 + k / 4, k % 4 + 1, stepLabel(q1, i, 4, u"第"_s, u"季度"_s)});
    }
    return periods;
}

QList<FinancePeriod> monthPeriods(const QDate &a, const QDate &b)
{
    const auto [start, end] = ordered(a, b);
    const int y1 = start.year(), y2 = end.year();
    const int m1 = start.month(), m2 = end.month();
    QList<FinancePeriod> periods;
    // 2002-11 to 2003-2 gives 2 + 12·0 + (13 − 11) = 4 months. With k = 10 to 13 they are November
    // and December 2002, then January and February 2003.
    const int n = y1 == y2 ? m2 - m1 + 1 : m2 + 12 * (y2 - y1 - 1) + (13 - m1);
    for (int i = 0; i < n; ++i) {
        const int k = m1 - 1 + i;
        periods.append({y1 + k / 12, k % 12 + 1, stepLabel(m1, i, 12, QString(), u"月"_s)});
    }
    return periods;
}

QString quarterSpanTitle(const QDate &a, const QDate &b)
{
    const auto [start, end] = ordered(a, b);
    return u"%1年第%2季度－%3年第%4季度财务分析"_s.arg(start.year()).arg(quarterOf(start.month())).arg(end.year()).arg(
        quarterOf(end.month()));
}

QString monthSpanTitle(const QDate &a, const QDate &b)
{
    const auto [start, end] = ordered(a, b);
    return u"%1年%2月－%3年%4月财务分析"_s.arg(start.year()).arg(start.month()).arg(end.year()).arg(end.month());
}

} // namespace analysis
