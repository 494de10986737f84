/*
 * Builds the ranking statement line by line. It sums each customer's contract and payment amounts
 * signed in the year CurYear, groups them by customer short name and sorts by the payment sum,
 * highest first.
 */
#include "analysis/RankingQuery.h"

#include "analysis/AnalysisRules.h"

using namespace Qt::StringLiterals;

namespace analysis {

QStringList rankingLines(int quarter)
{
    QStringList lines{
        (quarter ? u" SELECT"_s : u" select"_s)
            + u" Customers.CustName_S, SUM(Operates.GoalAmount) SumOfGoal,SUM( Operates.PaymentAmount ) SumOfPayment"_s,
        quarter ? u" FROM \"Customers.DB\" Customers"_s : u" from  \"Customers.DB\" Customers"_s,
        u"   INNER JOIN \"Operates.DB\" Operates"_s,
        u"   ON  (Customers.CustNo = Operates.CustNo)"_s,
        u" WHERE  EXTRACT( YEAR FROM Operates.SignDate ) = :CurYear"_s};
    // A non-zero quarter also limits the signing month to the months quarterMonths gives for that
    // quarter.
    if (quarter)
        lines << u"  AND  EXTRACT( MONTH FROM Operates.SignDate ) IN "_s + quarterMonths(quarter);
    lines << u" GROUP BY Customers.CustName_S"_s << u" ORDER BY SumOfPayment DESC"_s;
    return lines;
}

} // namespace analysis
