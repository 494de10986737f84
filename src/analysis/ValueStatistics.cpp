/*
 * Gathers a year's or a quarter's customer, business and money figures and turns them into label
 * texts and print values. Every query runs on the data module's QryStatistic through runStatistic.
 * Each run replaces the previous result, so each figure is read right after its own run. Level
 * breakdowns count customers per code for the first ten rows of the level table. They are shown
 * only when the total number of level rows is between 1 and MaxLevels.
 */
#include "analysis/ValueStatistics.h"

#include "analysis/AnalysisRules.h"
#include "datamodule/DMOrvane.h"
#include "platform/system/TextFormat.h"
#include "store/InOrOut.h"

using namespace Qt::StringLiterals;

namespace analysis {

namespace {

// Caps both the level codes read and the number of level rows for which a breakdown is shown.
constexpr int MaxLevels = 10;

// The level codes of the first ten rows of the level table, read without moving its cursor.
QStringList levelCodes(db::Table &levels)
{
    // The table is opened only when it is closed, so an already open table keeps its state.
    if (!levels.isActive())
        levels.open();
    const int code = levels.fieldIndex(u"CustLevelNO"_s);
    QStringList codes;
    for (int row = 0; row < levels.viewRowCount() && row < MaxLevels; ++row)
        codes << levels.rowValue(row, code).toString();
    return codes;
}

int levelRowCount(db::Query &stat)
{
    // Counts every row of custLevel.db, with no cap; levelPart and quarterTexts check this count
    // against MaxLevels.
    runStatistic(stat, {u"select count(*) countLevel from custLevel.db"_s});
    return countOf(stat, u"countLevel"_s);
}

// The parameters with the items counted as income.
Params incomeOf(Params params)
{
    // params is taken by value, so the caller's list stays without InOrOut.
    params.append({u"InOrOut"_s, store::Income});
    return params;
}

QList<LevelCount> countPerLevel(db::Query &stat, const QStringList &codes, QStringList lines, const Params &params)
{
    // lines is a copy, so the level condition goes only onto this copy. Each code then runs once
    // with its own CustLevel parameter: codes A and B mean two runs.
    lines << u"AND  (CustLevel =:CustLevel )"_s;
    QList<LevelCount> counts;
    for (const QString &code : codes) {
        Params p = params;
        p.append({u"CustLevel"_s, code});
        runStatistic(stat, lines, p);
        counts.append({code, countOf(stat, u"CountCust"_s)});
    }
    return counts;
}

// "A类：5 个；B类：4个；" — the first level's count always has a blank before "个", the others
// only when everyBlank.
QString levelPart(const QList<LevelCount> &levels, int levelRows, bool everyBlank)
{
    // With 0 or more than ten level rows the text is empty, and yearTexts then drops "其中：" as
    // well. For A=5, B=4, two rows and everyBlank false, the text is "A类：5 个；B类：4个；".
    if (levelRows < 1 || levelRows > MaxLevels)
        return {};
    QString text;
    for (int i = 0; i < levels.size() && i < levelRows; ++i)
        text += levels.at(i).code + u"类："_s + QString::number(levels.at(i).count)
                + (i == 0 || everyBlank ? u" 个；"_s : u"个；"_s);
    return text;
}

} // namespace

YearFigures yearFigures(datamodule::TDMOrvane &dm, int year)
{
    db::Query &stat = *dm.QryStatistic;
    const Params y{{u"CurYear"_s, year}};
    const QStringList codes = levelCodes(*dm.tlbCustLevel);
    YearFigures f;

    // "To year end" counts customers created in or before the year (<=), while inYear below counts
    // only those created in it (=).
    const QStringList toYearEnd{u"SELECT COUNT( CustNo ) CountCust"_s, u"FROM \"Customers.DB\" Customers"_s,
                                u"WHERE   (EXTRACT( YEAR FROM CreateTime ) <= :CurYear)"_s};
    runStatistic(stat, toYearEnd, y);
    f.customersToYearEnd = countOf(stat, u"CountCust"_s);
    f.levelsToYearEnd = countPerLevel(stat, codes, toYearEnd, y);
    f.levelRows = levelRowCount(stat);

    const QStringList inYear{u"SELECT COUNT( CustNo ) CountCust"_s, u"FROM \"Customers.DB\" Customers"_s,
                             u"WHERE   (EXTRACT( YEAR FROM CreateTime ) = :CurYear)"_s};
    runStatistic(stat, inYear, y);
    f.customersInYear = countOf(stat, u"CountCust"_s);
    f.levelsInYear = countPerLevel(stat, codes, inYear, y);

    // Business count and sums are taken by SignDate; income below is taken by ExecDate.
    runStatistic(stat,
                 {u"SELECT COUNT( OperateNo ) CountOperate,Sum(GoalAmount) SumofGoal, Sum(PaymentAmount) SumofPayment"_s,
                  u"FROM \"Operates.DB\" Operates"_s, u"WHERE   (EXTRACT( YEAR FROM SignDate ) = :CurYear)"_s},
                 y);
    f.operates = countOf(stat, u"CountOperate"_s);
    f.sumGoal = sumOf(stat, u"SumofGoal"_s);
    f.sumPayment = sumOf(stat, u"SumofPayment"_s);

    // Items in other currencies count by their yuan amount.
    runStatistic(stat,
                 {u"SELECT sum( RMB ) SumofIn"_s, u"FROM \"OperateItems.DB\" OperateItems"_s,
                  u"WHERE   (EXTRACT( YEAR FROM ExecDate ) = :CurYear)"_s, u"AND InorOut=:InOrOut"_s},
                 incomeOf(y));
    f.sumIn = sumOf(stat, u"SumofIn"_s);

    const QStringList ofYear{u"SELECT Count( EndOperate ) EndOperate"_s, u"FROM \"Operates.DB\" Operates"_s,
                             u"WHERE   (EXTRACT( YEAR FROM SignDate ) = :CurYear)"_s};
    // Open, completed and all businesses of the year, each counted as Count(EndOperate) on the
    // same base query with one extra condition.
    runStatistic(stat, ofYear + QStringList{u"AND EndOperate=False"_s}, y);
    f.open = countOf(stat, u"EndOperate"_s);
    runStatistic(stat, ofYear + QStringList{u"AND EndOperate=True"_s}, y);
    f.completed = countOf(stat, u"EndOperate"_s);
    runStatistic(stat, ofYear, y);
    f.total = countOf(stat, u"EndOperate"_s);
    static const QStringList results{u"and EndOperateMemo='完成－合同履行完毕'"_s,
                                     u"and EndOperateMemo='中止－合同因故中止,待继续履行'"_s,
                                     u"and EndOperateMemo='解除－双方同意解除合同'"_s,
                                     u"and EndOperateMemo='纠纷－合同产生法律纠纷'"_s};
    // The order 完成, 中止, 解除, 纠纷 matches results[0..3] as read by yearTexts; each count is a share
    // of f.total.
    for (int i = 0; i < 4; ++i) {
        runStatistic(stat, ofYear + QStringList{results.at(i)}, y);
        f.results[i] = countOf(stat, u"EndOperate"_s);
    }
    return f;
}

QuarterFigures quarterFigures(datamodule::TDMOrvane &dm, int year, int quarter)
{
    db::Query &stat = *dm.QryStatistic;
    const Params y{{u"CurYear"_s, year}};
    // The month list from quarterMonths is appended after "In" in each query, on top of the year
    // filter.
    const QString months = quarterMonths(quarter);
    const QStringList codes = levelCodes(*dm.tlbCustLevel);
    // A quarter has no "to year end" count and no result counts.
    QuarterFigures f;
    f.levelRows = levelRowCount(stat);

    const QStringList created{u"SELECT COUNT( CustNo ) CountCust"_s, u"FROM \"Customers.DB\" Customers"_s,
                              u"WHERE   (EXTRACT( YEAR FROM CreateTime ) = :CurYear)"_s,
                              u"And Extract(Month from CreateTime) In "_s + months};
    runStatistic(stat, created, y);
    f.customers = countOf(stat, u"CountCust"_s);
    f.levels = countPerLevel(stat, codes, created, y);

    runStatistic(stat,
                 {u"SELECT COUNT( OperateNo ) CountOperate,Sum(GoalAmount) SumofGoal, Sum(PaymentAmount) SumofPayment"_s,
                  u"FROM \"Operates.DB\" Operates"_s, u"WHERE   (EXTRACT( YEAR FROM SignDate ) = :CurYear)"_s,
                  u"And Extract(Month from SignDate) In "_s + months},
                 y);
    f.operates = countOf(stat, u"CountOperate"_s);
    f.sumGoal = sumOf(stat, u"SumofGoal"_s);
    f.sumPayment = sumOf(stat, u"SumofPayment"_s);

    runStatistic(stat,
                 {u"SELECT sum( RMB ) SumofIn"_s, u"FROM \"OperateItems.DB\" OperateItems"_s,
                  u"WHERE   (EXTRACT( YEAR FROM ExecDate ) = :CurYear)"_s,
                  u"And Extract(Month from ExecDate) In "_s + months, u"AND InorOut=:InOrOut"_s},
                 incomeOf(y));
    f.sumIn = sumOf(stat, u"SumofIn"_s);
    return f;
}

StatisticsTexts yearTexts(int year, const YearFigures &f)
{
    const QString y = QString::number(year);
    StatisticsTexts t;
    // The year-end breakdown has a blank before "个" only for its first level; the in-year one has
    // it for every level.
    const QString toEnd = levelPart(f.levelsToYearEnd, f.levelRows, false);
    const QString inYear = levelPart(f.levelsInYear, f.levelRows, true);
    const QString toEndPart = toEnd.isEmpty() ? QString() : u"其中："_s + toEnd;
    const QString inYearPart = inYear.isEmpty() ? QString() : u"其中："_s + inYear;
    t.label7 = y + u"年末我的客户总计："_s + QString::number(f.customersToYearEnd) + u"个；  "_s + toEndPart;
    // label13 and label14 get the breakdown parts alone, which are empty when levelPart gives
    // nothing.
    t.label13 = toEndPart;
    t.label8 = y + u"年度新建客户："_s + QString::number(f.customersInYear) + u"个；  "_s + inYearPart;
    t.label14 = inYearPart;
    t.label9 = y + u"年度新业务数量："_s + QString::number(f.operates) + u"个；总合同金额："_s + sys::wanYuan(f.sumGoal)
               + u"万元"_s;
    t.label10 = y + u"年度预计毛利："_s + sys::wanYuan(f.sumPayment) + u"万元；总收入："_s + sys::wanYuan(f.sumIn) + u"万元"_s;
    t.label11 = y + u"年度完成业务数量："_s + QString::number(f.completed) + u"个； 未完成业务数量："_s
                + QString::number(f.open) + u" 个"_s;
    // Each result is shown by countRatio against all businesses of the year.
    t.label12 = y + u"年度完成结果分析： 完成："_s + sys::countRatio(f.results[0], f.total) + u"； 中止："_s
                + sys::countRatio(f.results[1], f.total) + u"； 解除："_s + sys::countRatio(f.results[2], f.total)
                + u"； 纠纷："_s + sys::countRatio(f.results[3], f.total);
    t.label10Visible = true;
    return t;
}

StatisticsTexts quarterTexts(int year, int quarter, const QuarterFigures &f)
{
    const QString yq = QString::number(year) + u"年第"_s + QString::number(quarter);
    StatisticsTexts t;
    QString levels;
    // The level text is built here without "其中：" and without a blank before "个".
    if (f.levelRows >= 1 && f.levelRows <= MaxLevels)
        for (int i = 0; i < f.levels.size() && i < f.levelRows; ++i)
            levels += f.levels.at(i).code + u"类："_s + QString::number(f.levels.at(i).count) + u"个；"_s;
    t.label7 = yq + u"季新建客户:"_s + QString::number(f.customers) + u"个； "_s + levels;
    t.label8 = yq + u"季业务数量:"_s + QString::number(f.operates) + u"个；总合同金额:"_s + sys::wanYuan(f.sumGoal) + u"万元"_s;
    t.label9 = yq + u"季预计毛利:"_s + sys::wanYuan(f.sumPayment) + u"万元；总收入:"_s + sys::wanYuan(f.sumIn) + u"万元"_s;
    // Hides Label10. label13 and label14 stay unset, so applyTexts keeps the year's breakdowns in
    // those labels.
    t.label10Visible = false;
    return t;
}

YearValueStats valueStats(const YearFigures &f)
{
    // Only these six values are set here from the figures.
    YearValueStats s;
    s.CountCustToNow = f.customersToYearEnd;
    s.CountCustInTerm = f.customersInYear;
    s.CountOperateInTerm = f.operates;
    s.SumofGoal = f.sumGoal;
    s.SumofPayment = f.sumPayment;
    s.SumofIn = f.sumIn;
    return s;
}

} // namespace analysis
