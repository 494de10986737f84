/*
 * Reads one value from a query's first result row, and runs a data-folder query file to read the
 * sum it returns in "Total" as a number.
 */
#include "analysis/FinanceQueryFile.h"

#include "platform/db/Query.h"

using namespace Qt::StringLiterals;

namespace analysis {

QVariant firstRowValue(db::Query &query, const QString &field)
{
    if (!query.isActive() || query.isEmpty())
        return QVariant();
    query.first();
    return query.field(field).value();
}

double queryFileTotal(db::Query &query, const QString &relativePath, const Params &params)
{
    runQueryFile(query, relativePath, params);
    const QVariant total = firstRowValue(query, u"Total"_s);
    // A null Total, as SQL SUM gives over no rows, counts as 0.
    return total.isNull() ? 0.0 : total.toDouble();
}

} // namespace analysis
