/*
 * Builds the SQL text of the customer relationship statistics and runs the per-level summary.
 * Every span-based statement shares one condition from spanLines, bound by MonthSpan::params. The
 * parameter names StartYear, StartMonth, EndYear and EndMonth must match those placeholders.
 * levelSummaryLines opens the level table if needed, then reruns one statement on the data
 * module's statistics query for each level and formats each result into a text line.
 */
#include "analysis/RelationQueries.h"

#include "datamodule/DMOrvane.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "platform/system/TextFormat.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace analysis {

Params MonthSpan::params() const
{
    // The keys are exactly the placeholders that spanLines writes.
    return {{u"StartYear"_s, startYear}, {u"StartMonth"_s, startMonth}, {u"EndYear"_s, endYear}, {u"EndMonth"_s, endMonth}};
}

QStringList spanLines(const QString &dateField, const QString &firstWord)
{
    // Year and month counted together, so a span may cross the turn of a year.
    const QString month = u"EXTRACT( YEAR FROM %1)*12 + EXTRACT( MONTH FROM %1)"_s.arg(dateField);
    // With the default span the range runs from 2002·12 + 1 = 24025 to 2004·12 + 12 = 24060. A
    // June 2003 date gives 24042 and falls inside, and both end months are included.
    return {firstWord + u"  ("_s + month + u" BETWEEN :StartYear*12 + :StartMonth AND :EndYear*12 + :EndMonth)"_s};
}

QStringList levelAmountLines()
{
    // Only business signed in the span counts, so customers without any drop out anyway.
    return QStringList{u"SELECT SUM( Operates.PaymentAmount ) SUMIN,customers.Custlevel"_s,
                       u"FROM \"Operates.DB\" Operates"_s, u"   INNER JOIN \"customers.db\" customers"_s,
                       u"   ON  (Operates.CustNo = customers.CustNo)"_s}
           + spanLines(u"Operates.SignDate"_s) + QStringList{u"GROUP BY customers.Custlevel "_s};
}

QStringList levelCustomerLines()
{
    // COUNT of CustLevel counts the customers created in the span that have a level, one row per
    // level, with the largest group first.
    return QStringList{u"SELECT count(customers.CustLevel) SUMIN,customers.CustLevel "_s, u"from \"customers.db\" customers"_s}
           + spanLines(u"customers.createtime"_s)
           + QStringList{u"GROUP BY customers.CustLevel "_s, u"order BY SUMIN desc "_s};
}

QStringList districtCustomerLines()
{
    return QStringList{u"SELECT count(customers.Custdistdb) SUMIN,customers.Custdistdb "_s,
                       u"from \"customers.db\" customers"_s}
           + spanLines(u"customers.createtime"_s)
           + QStringList{u"GROUP BY customers.custdistdb "_s, u"order BY SUMIN desc "_s};
}

// The left outer join keeps customers without business, so a district whose customers have none
// still gets a row, with a null SUMIN.
QStringList districtAmountLines()
{
    // Every customer of the span with its business, if any: from the customers, so the
    // business records are found through their customer index.
    return QStringList{u"SELECT SUM( Operates.GOALAmount ) SUMIN,customers.Custdistdb "_s,
                       u"FROM \"customers.db\" customers"_s, u"   LEFT OUTER JOIN \"Operates.DB\" Operates"_s,
                       u"   ON  (Operates.CustNo = customers.CustNo)"_s}
           + spanLines(u"customers.createtime"_s) + QStringList{u"GROUP BY customers.Custdistdb "_s};
}

QStringList typeDetailLines(const QString &nameParam)
{
    // ":%1" becomes a parameter named after nameParam, so the caller must bind the main type name
    // under that same name. ShowTypeDetail does so with FristTypeName1 and FristTypeName2.
    return {u"SELECT SUM( Operates.PaymentAmount ) SUMIN, Operatetype.OperateTypeName_S "_s,
            u"FROM \"Operates.DB\" Operates "_s,
            u"   INNER JOIN \"OperateType.db\" OperateType"_s,
            u"   ON  (Operates.TypeID = OperateType.TypeID)"_s,
            u"WHERE  (EXTRACT( YEAR FROM Operates.SignDate ) =:CurYear)"_s,
            u"   AND  (Operatetype.FristTypeName=:%1) "_s.arg(nameParam),
            u"GROUP BY Operatetype.OperateTypeName_S "_s};
}

QString levelSummaryLine(const QString &code, int customers, double goalSum, double paymentSum)
{
    // Both sums are rounded to whole yuan before the ratio, and the ratio is then truncated. Goal
    // 30,000 with payment 7,500 gives 25, and payment 7,599 still gives 25. A zero goal gives 0%.
    const qint64 goal = std::llround(goalSum);
    const qint64 payment = std::llround(paymentSum);
    const qint64 ratio = goal == 0 ? 0 : qint64(double(payment) * 100.0 / double(goal));
    return code + u"类客户共:"_s + QString::number(customers) + u"个"_s + u"  销售额合计: "_s + sys::groupedNumber(goalSum, 0)
           + u"  毛利合计:"_s + sys::groupedNumber(paymentSum, 0) + u" 平均毛利率"_s + QString::number(ratio) + u"%"_s;
}

QStringList levelSummaryLines(datamodule::TDMOrvane &dm, const MonthSpan &span)
{
    db::Table &levels = *dm.tlbCustLevel;
    // The level table is opened only when it is closed.
    if (!levels.isActive())
        levels.open();
    const int codeField = levels.fieldIndex(u"CustlevelNO"_s);
    // Customers are counted once however many business records they have.
    const QStringList lines =
        QStringList{u"SELECT SUM(Operates.GOALAMOUNT) GSUM,SUM(Operates.paymentAMOUNT) PSUM,count(DISTINCT customers.CustNo)clevel"_s,
                    u"FROM \"customers.db\" customers"_s, u"   LEFT OUTER JOIN \"Operates.DB\" Operates"_s,
                    u"   ON  (Operates.CustNo = customers.CustNo)"_s}
        + spanLines(u"Customers.createtime"_s) + QStringList{u"and customers.custlevel=:ctype"_s};
    QStringList out;
    // The loop stops after ten rows even when the table holds more levels.
    for (int row = 0; row < levels.viewRowCount() && row < 10; ++row) {
        const QString code = levels.rowValue(row, codeField).toString();
        // Each level gets a fresh copy of the span parameters plus ctype, set to that level's
        // code.
        Params params = span.params();
        params.append({u"ctype"_s, code});
        // The same statement runs once per level. The count and both sums are read before the next
        // run replaces QryStatistic's result.
        runStatistic(*dm.QryStatistic, lines, params);
        out << levelSummaryLine(code, countOf(*dm.QryStatistic, u"clevel"_s), sumOf(*dm.QryStatistic, u"GSUM"_s),
                                sumOf(*dm.QryStatistic, u"PSUM"_s));
    }
    return out;
}

} // namespace analysis
