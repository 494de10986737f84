#pragma once
#include "analysis/ValueStatistics.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;

namespace charts { class Chart; }
namespace datamodule { class PrintDispatch; }
namespace datamodule { class TDMOrvane; }

namespace analysis {

class ChartArea;

// "客户总价值分析": customers ranked by the contract sums of a year, of two years side by side
// or of each quarter, with the statistics of the year or quarter below. Never shown as a window:
// the main window shows Panel1 in its page "dxTSValue".
class TfrmCustTotalValue : public QWidget {
    Q_OBJECT
public:
    explicit TfrmCustTotalValue(datamodule::TDMOrvane &dm, QWidget *parent = nullptr);

    static const QString AnnualKind, TwoYearKind, QuarterKind;

    void InitPeriod();
    void LoadRankingCharts();
    void ShowStatistics();
    void YearStatistics(int year, bool forReport);
    void QuarterStatistics(int year, int quarter);

    // "刷新", a change of kind and clicks on the charts; each runs through the error guard.
    void FlatButton1Click();
    void dxPickEdit1Change();
    void DBChart1Click();
    void DBChart2Click();
    void DBChart3Click();
    void DBChart4Click();

    // "打印" on the page prints the year's ranking and statistics ("data\Report\totalvalue.frf").
    void registerPrintStep(datamodule::PrintDispatch &dispatch, const QString &pageName);

    YearValueStats yearValueStats; // filled by YearStatistics in report mode

    QWidget *Panel1, *Panel4;
    ChartArea *Panel3;
    QLabel *Label1, *Label2, *Label3, *Label4, *Label5, *Label6;
    QLabel *Label7, *Label8, *Label9, *Label10, *Label11, *Label12, *Label13, *Label14;
    QComboBox *dxPickEdit1;
    QSpinBox *dxSpinEdit1, *dxSpinEdit2;
    QPushButton *FlatButton1;
    charts::Chart *DBChart1, *DBChart2, *DBChart3, *DBChart4;

private:
    void loadRanking(int chart, int year, int quarter);
    void arrangeCharts(const QSize &area);
    void applyTexts(const StatisticsTexts &texts);
    QString kind() const;

    datamodule::TDMOrvane &m_dm;
    QList<charts::Chart *> m_charts;
};

} // namespace analysis
