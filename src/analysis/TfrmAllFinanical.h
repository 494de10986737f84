#pragma once
#include "datamodule/ReportFormats.h"

#include <QWidget>
#include <array>
#include <memory>

class QGridLayout;
class QLabel;
class QPushButton;

namespace charts { class Chart; }
namespace datamodule { class PrintDispatch; }
namespace db { class Query; }
namespace widgets {
class DBPickEdit;
class DBSpinEdit;
} // namespace widgets

namespace analysis {

// "总财务分析": income, expense, profit and profit ratio of two years side by side, of the four
// quarters of a year, or income and profit of its twelve months. Never shown as a window: the
// main window puts Panel1 into its page "dxTSFinancial".
class TfrmAllFinanical : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmAllFinanical(QWidget *parent = nullptr);
    ~TfrmAllFinanical() override;

    static QString twoYearKind();  // "两年度财务分析比较"
    static QString quarterKind();  // "本年度季度财务分析"
    static QString monthKind();    // "本年度全部月份收支比较"

    void InitPeriod();
    void LoadFinanceCharts();
    double PeriodTotal(int year, const QString &queryFile, const QString &direction);
    double MonthTotal(int year, int month, const QString &direction, const QString &queryFile);
    // Fills YearFinanceStats (the year, then quarters 1 to 4).
    void FinancialFigures(int year);
    std::array<datamodule::FinanceEntry, 5> YearFinanceStats{};

    // "打印" on the page: "FinancialResult.frf" with the figures of the year in dxSpinEdit1.
    void registerPrintStep(datamodule::PrintDispatch &dispatch, const QString &pageName);

    void FlatButton1Click();
    void dxPickEdit1Change();

    QWidget *Panel1;
    QLabel *Label1, *Label2, *Label3, *Label4, *Label5, *Label6;
    widgets::DBPickEdit *dxPickEdit1;
    widgets::DBSpinEdit *dxSpinEdit1, *dxSpinEdit2;
    QPushButton *FlatButton1;
    QWidget *Panel3;
    charts::Chart *DBChart1, *DBChart2, *DBChart3, *DBChart4, *DBChart5;

private:
    void arrangeCharts(const QString &kind);
    struct PeriodChart {
        charts::Chart *chart;
        int year;
        QString queryFile, title;
    };
    void loadPeriodCharts(const QList<PeriodChart> &periods);

    std::unique_ptr<db::Query> m_query;
    QGridLayout *m_chartGrid;
};

} // namespace analysis
