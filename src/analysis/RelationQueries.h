#pragma once
#include "analysis/AnalysisRules.h"

#include <QStringList>

namespace datamodule { class TDMOrvane; }

// The statements of the customer relationship page that are not query files.
namespace analysis {

// A span of months, from the start month of the start year to the end month of the end year.
struct MonthSpan {
    int startYear = 2002, startMonth = 1, endYear = 2004, endMonth = 12;
    Params params() const;
};

// The condition selecting the span's months of a date field ("customers.createtime").
QStringList spanLines(const QString &dateField, const QString &firstWord = QStringLiteral("WHERE"));

QStringList levelAmountLines();    // SUMIN (expected gross profit) per Custlevel, signed in the span
QStringList levelCustomerLines();  // SUMIN (customers created in the span) per CustLevel
QStringList districtCustomerLines();
QStringList districtAmountLines(); // SUMIN (contract sums of those customers) per Custdistdb
// SUMIN (expected gross profit) per OperateTypeName_S of one main type (FristTypeName1/2) in CurYear.
QStringList typeDetailLines(const QString &nameParam);

// One summary line per level: "A类客户共:2个  销售额合计: 30,000  毛利合计:7,500 平均毛利率25%".
QString levelSummaryLine(const QString &code, int customers, double goalSum, double paymentSum);
// The summary lines of the first ten levels, in table order, on the data module's statistics query.
QStringList levelSummaryLines(datamodule::TDMOrvane &dm, const MonthSpan &span);

} // namespace analysis
