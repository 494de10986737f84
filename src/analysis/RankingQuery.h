#pragma once
#include <QStringList>

namespace analysis {

// Customers by contract sum for a year (quarter 0) or one quarter, ordered by expected gross
// profit; parameter CurYear.
QStringList rankingLines(int quarter = 0);

} // namespace analysis
