#pragma once
#include "analysis/FinanceRules.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

namespace db { class Query; }

// The figures and texts of the current-customer analyses, apart from their windows.
namespace analysis {

// The customer's total income, expense and profit in yuan, as the detail page's print reads them.
struct CustDetailTotals {
    double in = 0, out = 0, profit = 0;
};
double custDetailTotal(db::Query &query, int custNo, const QString &direction); // "data\CurCustDetailSum.SQL"
CustDetailTotals custDetailTotals(db::Query &query, int custNo);
// "当前客户：华信, 收入＝1,500元, 支出＝500元, 利润＝1,000元".
QString custDetailLine(const QString &shortName, const CustDetailTotals &totals);

// What the value page's fourteen labels are made from.
struct CustValueFigures {
    QVariant operateNum, goalAmountSum, paymentAmountSum; // null when the customer has none
    QVariant endOperateNum;
    double in = 0, out = 0;
    double litigation = 0, nonLitigation = 0, arbitration = 0; // income by main business type
};
CustValueFigures custValueFigures(db::Query &query, int custNo);

struct CustValueLabels {
    QString operateNum, endOperateNum, goalAmountSum, paymentAmountSum;
    QString inAmount, outAmount, profileAmount, profileRatio;
    QString ssInAmount, ssRatio, fsInAmount, fsRatio, zcInAmount, zcRatio;
};
CustValueLabels custValueLabels(const CustValueFigures &figures);

// The first item's date ("data\CurCustValueStartDate.SQL"); invalid when the customer has none.
QDate custStartDate(db::Query &query, int custNo);
// The months from the start's month to today's; none when the start is later.
QList<FinancePeriod> valueMonths(const QDate &start, const QDate &today);
// The customer's income of each month ("data\CurCustValueData.SQL"), in yuan.
QList<double> monthlyIncome(db::Query &query, int custNo, const QList<FinancePeriod> &months);
// "华信2023年11月－2024年5月收入趋势图".
QString valueChartTitle(const QString &shortName, const QDate &start, const QDate &today);

} // namespace analysis
