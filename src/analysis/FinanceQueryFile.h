#pragma once
#include "analysis/AnalysisRules.h"

#include <QVariant>

namespace analysis {

// The field of the first row after runQueryFile; null when there is no row.
QVariant firstRowValue(db::Query &query, const QString &field);

// A sum a query file returns in "Total": 0 when it is null or there is no row.
double queryFileTotal(db::Query &query, const QString &relativePath, const Params &params);

} // namespace analysis
