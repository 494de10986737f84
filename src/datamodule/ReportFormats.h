#pragma once
#include <QString>
#include <array>

namespace report { class ReportEngine; }

namespace datamodule {

// One entry of a year's finance figures: the year, then quarters 1 to 4.
struct FinanceEntry {
    double in = 0, out = 0, profit = 0, ratio = 0;
};
// Variables of "FinancialResult.frf": CurYear, Year*/Q1*..Q4* (In, Out, Profile, Ratio).
void setFinanceVariables(report::ReportEngine &engine, int year, const std::array<FinanceEntry, 5> &figures);

// Template of the business list by its choice box; empty for any other text.
QString operateListTemplate(const QString &choice);

} // namespace datamodule
