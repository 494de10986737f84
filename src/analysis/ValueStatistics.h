#pragma once
#include <QList>
#include <QString>
#include <optional>

namespace datamodule { class TDMOrvane; }

// The statistics block of the customer value page: customers, business records, income and
// completion results of a year or a quarter, run figure by figure on the data module's
// statistics query.
namespace analysis {

// The figures the value page hands to its report.
struct YearValueStats {
    int CountCustToNow = 0;
    int CountCustToNowVIP = 0, CountCustToNowCommon = 0, CountCustToNowLatency = 0, CountCustToNowBlacklist = 0;
    int CountCustInTerm = 0;
    int CountCustInTermVIP = 0, CountCustInTermCommon = 0, CountCustInTermLatency = 0, CountCustInTermBlacklist = 0;
    int CountOperateInTerm = 0;
    double SumofGoal = 0;
    double SumofPayment = 0;
    double SumofIn = 0;
};

struct LevelCount {
    QString code;
    int count = 0;
};

struct YearFigures {
    int customersToYearEnd = 0;
    QList<LevelCount> levelsToYearEnd; // first ten levels, in table order
    int levelRows = 0;                 // every row of the level table
    int customersInYear = 0;
    QList<LevelCount> levelsInYear;
    int operates = 0;
    double sumGoal = 0, sumPayment = 0, sumIn = 0;
    int open = 0, completed = 0, total = 0;
    int results[4] = {0, 0, 0, 0}; // 完成, 中止, 解除, 纠纷
};

struct QuarterFigures {
    int levelRows = 0;
    int customers = 0;
    QList<LevelCount> levels;
    int operates = 0;
    double sumGoal = 0, sumPayment = 0, sumIn = 0;
};

// What the statistics labels read; a label left out keeps its text.
struct StatisticsTexts {
    QString label7, label8, label9, label10, label11, label12;
    std::optional<QString> label13, label14;
    bool label10Visible = true;
};

YearFigures yearFigures(datamodule::TDMOrvane &dm, int year);
QuarterFigures quarterFigures(datamodule::TDMOrvane &dm, int year, int quarter);
StatisticsTexts yearTexts(int year, const YearFigures &f);
StatisticsTexts quarterTexts(int year, int quarter, const QuarterFigures &f);
YearValueStats valueStats(const YearFigures &f);

} // namespace analysis
