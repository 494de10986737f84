/*
 * Computes the figures of the current-customer page from query files in the program folder. All of
 * them run on one db::Query that each call reuses, so each value is read before the next file
 * replaces the statement. custValueFigures gathers counts, sums and income and expense totals.
 * custValueLabels turns those into the page's label texts in units of 10,000 yuan. custStartDate,
 * valueMonths and monthlyIncome feed the income trend chart.
 */
#include "analysis/CurCustRules.h"

#include "analysis/FinanceQueryFile.h"
#include "platform/system/TextFormat.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace analysis {

namespace {

double custTypeTotal(db::Query &query, int custNo, const QString &direction, const QString &mainType)
{
    // Returns one total per direction and main business type for this customer.
    return queryFileTotal(query, u"data\\CurCustValueType.SQL"_s,
                          {{u"TmpInOrOut"_s, direction}, {u"TmpType"_s, mainType}, {u"TmpCustNO"_s, custNo}});
}

double custTotal(db::Query &query, int custNo, const QString &direction)
{
    return queryFileTotal(query, u"data\\CurCustValue3.SQL"_s, {{u"TmpInorOut"_s, direction}, {u"TmpCustNO"_s, custNo}});
}

} // namespace

double custDetailTotal(db::Query &query, int custNo, const QString &direction)
{
    return queryFileTotal(query, u"data\\CurCustDetailSum.SQL"_s, {{u"tmpCustNO"_s, custNo}, {u"tmpInOrOut"_s, direction}});
}

CustDetailTotals custDetailTotals(db::Query &query, int custNo)
{
    CustDetailTotals t;
    t.in = custDetailTotal(query, custNo, Income);
    t.out = custDetailTotal(query, custNo, Expense);
    // Profit is derived rather than queried: in 1200 and out 500 give 700.
    t.profit = t.in - t.out;
    return t;
}

QString custDetailLine(const QString &shortName, const CustDetailTotals &totals)
{
    return u"当前客户："_s + shortName + u", 收入＝"_s + sys::groupedNumber(totals.in, 4) + u"元, 支出＝"_s
        + sys::groupedNumber(totals.out, 4) + u"元, 利润＝"_s + sys::groupedNumber(totals.profit, 4) + u"元"_s;
}

CustValueFigures custValueFigures(db::Query &query, int custNo)
{
    CustValueFigures f;
    // The fields of CurCustValue1 are read before CurCustValue2 replaces the statement on the same
    // query.
    runQueryFile(query, u"data\\CurCustValue1.SQL"_s, {{u"TmpCustNo"_s, custNo}});
    f.operateNum = firstRowValue(query, u"OperateNum"_s);
    f.goalAmountSum = firstRowValue(query, u"GoalAmountSum"_s);
    f.paymentAmountSum = firstRowValue(query, u"PaymentAmountSum"_s);
    runQueryFile(query, u"data\\CurCustValue2.SQL"_s, {{u"tmpCustNO"_s, custNo}});
    f.endOperateNum = firstRowValue(query, u"EndOperateNum"_s);
    f.in = custTotal(query, custNo, Income);
    f.out = custTotal(query, custNo, Expense);
    // The main business types of the law-firm preset.
    f.litigation = custTypeTotal(query, custNo, Income, u"诉讼类"_s);
    f.nonLitigation = custTypeTotal(query, custNo, Income, u"非诉讼类"_s);
    f.arbitration = custTypeTotal(query, custNo, Income, u"仲裁调解类"_s);
    return f;
}

CustValueLabels custValueLabels(const CustValueFigures &f)
{
    // A null value, e.g. a sum over no rows, shows as "0". share divides by total income and shows
    // "0%" when income is not above 0. With in 200 and a part of 50, share passes 25 to
    // percentText.
    auto count = [](const QVariant &v) { return v.isNull() ? u"0"_s : v.toString(); };
    auto wan = [](const QVariant &v) { return v.isNull() ? u"0"_s : sys::wanYuan(v.toDouble()); };
    auto share = [&f](double part) { return f.in > 0 ? sys::percentText(part * 100.0 / f.in) : u"0%"_s; };
    CustValueLabels l;
    l.operateNum = u"业务数量："_s + count(f.operateNum) + u"个"_s;
    l.goalAmountSum = u"总合同金额："_s + wan(f.goalAmountSum) + u"万元"_s;
    l.paymentAmountSum = u"预计毛利："_s + wan(f.paymentAmountSum) + u"万元"_s;
    l.endOperateNum = u"已完成业务数量："_s + count(f.endOperateNum) + u"个"_s;
    l.inAmount = u"总收入："_s + sys::wanYuan(f.in) + u"万元"_s;
    l.outAmount = u"总支出："_s + sys::wanYuan(f.out) + u"万元"_s;
    l.profileAmount = u"总利润:"_s + sys::wanYuan(f.in - f.out) + u"万元"_s;
    l.profileRatio = u"平均利润率："_s + share(f.in - f.out);
    l.ssInAmount = u"诉讼类收入总额："_s + sys::wanYuan(f.litigation) + u"万元"_s;
    l.fsInAmount = u"非诉讼类收入总额："_s + sys::wanYuan(f.nonLitigation) + u"万元"_s;
    l.zcInAmount = u"仲裁类类收入总额："_s + sys::wanYuan(f.arbitration) + u"万元"_s;
    l.ssRatio = u"占总收入比例："_s + share(f.litigation);
    l.fsRatio = u"占总收入比例："_s + share(f.nonLitigation);
    l.zcRatio = u"占总收入比例："_s + share(f.arbitration);
    return l;
}

QDate custStartDate(db::Query &query, int custNo)
{
    runQueryFile(query, u"data\\CurCustValueStartDate.SQL"_s, {{u"tmpCustNo"_s, custNo}});
    const QVariant start = firstRowValue(query, u"StartTime"_s);
    if (start.isNull())
        return QDate();
    // The value may arrive as a date or as text. Text uses its first ten characters as an ISO
    // date, so "2021-03-15 09:00:00" becomes 2021-03-15. Text that does not parse gives an invalid
    // date.
    return start.typeId() == QMetaType::QDate ? start.toDate() : QDate::fromString(start.toString().left(10), Qt::ISODate);
}

QList<FinancePeriod> valueMonths(const QDate &start, const QDate &today)
{
    // Months are compared as year*12+month. A start of March 2024 gives 24291 and a today of
    // February 2024 gives 24290, so the list is empty. An invalid start also gives an empty list.
    if (!start.isValid() || start.year() * 12 + start.month() > today.year() * 12 + today.month())
        return {};
    return monthPeriods(start, today);
}

QList<double> monthlyIncome(db::Query &query, int custNo, const QList<FinancePeriod> &months)
{
    QList<double> values;
    // One query file runs per month, so a 24-month span runs 24 statements on the reused query.
    for (const FinancePeriod &m : months)
        values << queryFileTotal(query, u"data\\CurCustValueData.SQL"_s,
                                 {{u"CurYear"_s, m.year}, {u"CurMonth"_s, m.step}, {u"TmpInOrOut"_s, Income},
                                  {u"tmpCustNo"_s, custNo}});
    return values;
}

QString valueChartTitle(const QString &shortName, const QDate &start, const QDate &today)
{
    return u"%1%2年%3月－%4年%5月收入趋势图"_s.arg(shortName).arg(start.year()).arg(start.month()).arg(today.year()).arg(
        today.month());
}

} // namespace analysis
