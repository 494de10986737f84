/*
 * Builds the "客户总价值分析" page: a kind picker with year boxes and a refresh button, up to four
 * ranking bar charts in Panel3, and statistic labels in Panel4. Refresh, a change of kind and
 * chart clicks each run through sys::guarded. LoadRankingCharts picks the visible charts, has
 * Panel3 lay them out through arrangeCharts, and fills each one from QryReport1..4 via
 * loadRanking. ShowStatistics and the click handlers gather year or quarter figures, turn them
 * into texts and put them in the labels through applyTexts. In report mode YearStatistics fills
 * yearValueStats instead, and the print step reads that along with some label texts.
 */
#include "analysis/TfrmCustTotalValue.h"

#include "analysis/AnalysisRules.h"
#include "analysis/PageParts.h"
#include "analysis/RankingQuery.h"
#include "datamodule/DMOrvane.h"
#include "datamodule/PrintDispatch.h"
#include "platform/charts/Chart.h"
#include "platform/db/Query.h"
#include "platform/services/Clock.h"
#include "platform/services/Guard.h"
#include "platform/services/Services.h"
#include "platform/system/TextFormat.h"
#include "platform/widgets/FormBuilders.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace analysis {

// These three texts are the picker's items and also the values that kind() is compared with, so
// layout, loading and click handling all branch on the exact wording.
const QString TfrmCustTotalValue::AnnualKind = u"年度客户业务量排行榜"_s;
const QString TfrmCustTotalValue::TwoYearKind = u"两年度客户业务量排行榜比较"_s;
const QString TfrmCustTotalValue::QuarterKind = u"季度客户业务量排行榜"_s;

TfrmCustTotalValue::TfrmCustTotalValue(datamodule::TDMOrvane &dm, QWidget *parent) : QWidget(parent), m_dm(dm)
{
    setObjectName(u"frmCustTotalValue"_s);
    setWindowTitle(u"客户总价值分析"_s);
    Panel1 = new QWidget(this);
    Panel1->setObjectName(u"Panel1"_s);

    Label1 = heading(u"总客户价值分析"_s, u"Label1"_s, Panel1);
    Label2 = label(u"分析类型："_s, u"Label2"_s, Panel1);
    dxPickEdit1 = kindList(u"dxPickEdit1"_s, {AnnualKind, TwoYearKind, QuarterKind}, Panel1);
    Label3 = label(u"年度："_s, u"Label3"_s, Panel1);
    dxSpinEdit1 = yearSpin(u"dxSpinEdit1"_s, Panel1);
    Label4 = label(u"比较年度："_s, u"Label4"_s, Panel1);
    dxSpinEdit2 = yearSpin(u"dxSpinEdit2"_s, Panel1);
    FlatButton1 = widgets::form::button(u"刷新"_s, u"FlatButton1"_s, this, [this] { FlatButton1Click(); });
    Label5 = label(u"统计时间："_s, u"Label5"_s, Panel1);
    Label6 = label({}, u"Label6"_s, Panel1);

    Panel3 = new ChartArea(u"Panel3"_s, Panel1);
    DBChart1 = areaChart(u"DBChart1"_s, Panel3);
    DBChart2 = areaChart(u"DBChart2"_s, Panel3);
    DBChart3 = areaChart(u"DBChart3"_s, Panel3);
    DBChart4 = areaChart(u"DBChart4"_s, Panel3);
    // The list order matches QryReport1..4 in loadRanking, so chart index i always pairs with
    // query i.
    m_charts = {DBChart1, DBChart2, DBChart3, DBChart4};
    for (charts::Chart *chart : m_charts) {
        // One bar series per chart; it is series 0, which loadRanking fills.
        const int s = chart->addSeries(charts::SeriesKind::HorizontalBars, u"合同金额"_s);
        chart->setSeriesColour(s, QColor(160, 215, 243), true);
        chart->setCategoriesFromTop(true);
        chart->setMarks(charts::Marks::Value);
        chart->setValueDecimals(2);
    }
    DBChart4->setMarkBackground(Qt::white);
    // Panel3 hands its current size to arrangeCharts through this callback, so the split follows
    // the selected kind each time Panel3 rearranges.
    Panel3->arrange = [this](const QSize &size) { arrangeCharts(size); };
    // A click on a chart shows the statistics of that chart's year or quarter below the charts;
    // see DBChart1Click..DBChart4Click.
    connect(DBChart1, &charts::Chart::clicked, this, [this] { sys::guarded(this, [this] { DBChart1Click(); }); });
    connect(DBChart2, &charts::Chart::clicked, this, [this] { sys::guarded(this, [this] { DBChart2Click(); }); });
    connect(DBChart3, &charts::Chart::clicked, this, [this] { sys::guarded(this, [this] { DBChart3Click(); }); });
    connect(DBChart4, &charts::Chart::clicked, this, [this] { sys::guarded(this, [this] { DBChart4Click(); }); });

    Panel4 = new QWidget(Panel1);
    Panel4->setObjectName(u"Panel4"_s);
    auto *stats = new QVBoxLayout(Panel4);
    stats->setContentsMargins(12, 6, 12, 6);
    stats->setSpacing(4);
    for (QLabel **l : {&Label7, &Label8, &Label9, &Label10, &Label11, &Label12, &Label13, &Label14}) {
        const int n = int(l - &Label7) + 7;
        *l = label({}, u"Label%1"_s.arg(n), Panel4);
        stats->addWidget(*l);
    }
    // Label13 and Label14 only hold the level breakdowns. On screen those already end Label7 and
    // Label8, and the print step reads them from these hidden labels.
    Label13->hide();
    Label14->hide();

    layOutPage(this, Panel1, Label1, {Label2, dxPickEdit1, Label3, dxSpinEdit1, Label4, dxSpinEdit2, FlatButton1},
               {Label5, Label6}, Panel3)
        ->addWidget(Panel4);

    // The comparison-year controls appear only for TwoYearKind.
    Label4->hide();
    dxSpinEdit2->hide();
    // Connected after kindList has filled the picker. Filling an empty combo box emits
    // currentTextChanged, so connecting earlier would load charts during construction.
    connect(dxPickEdit1, &QComboBox::currentTextChanged, this, [this] { sys::guarded(this, [this] { dxPickEdit1Change(); }); });
}

QString TfrmCustTotalValue::kind() const { return dxPickEdit1->currentText(); }

void TfrmCustTotalValue::InitPeriod()
{
    // Sets only the year boxes and the time stamp; nothing is loaded until the next refresh or
    // change of kind.
    const Period p = defaultPeriod(sys::clock().today());
    dxSpinEdit1->setValue(p.year);
    dxSpinEdit2->setValue(p.comparisonYear);
    Label6->setText(p.stamp);
}

// Splits the area by kind, with integer halves. For w=801 and h=600 in quarter mode, DBChart1 is
// 400×300 at (0,0), DBChart2 is 400×300 at (401,0), and DBChart3 is 400×299 at (0,301). This
// leaves a one-pixel gap between cells. Charts hidden for the kind keep their old geometry.
void TfrmCustTotalValue::arrangeCharts(const QSize &area)
{
    const int w = area.width(), h = area.height();
    const QString k = kind();
    if (k == TwoYearKind) {
        DBChart1->setGeometry(0, 0, w / 2, h);
        DBChart2->setGeometry(w / 2, 0, w - w / 2, h);
    } else if (k == QuarterKind) {
        DBChart1->setGeometry(0, 0, w / 2, h / 2);
        DBChart2->setGeometry(w / 2 + 1, 0, w - w / 2 - 1, h / 2);
        DBChart3->setGeometry(0, h / 2 + 1, w / 2, h - h / 2 - 1);
        DBChart4->setGeometry(w / 2 + 1, h / 2 + 1, w - w / 2 - 1, h - h / 2 - 1);
    } else {
        DBChart1->setGeometry(0, 0, w, h);
    }
}

// chart is 0..3 and picks both the query and the chart; a quarter of 0 means the whole year.
// rankingLines builds the SQL, and CurYear is its only parameter. For quarter 2 the title is the
// year, then "第2季度", then the kind text.
void TfrmCustTotalValue::loadRanking(int chart, int year, int quarter)
{
    db::Query *queries[] = {m_dm.QryReport1, m_dm.QryReport2, m_dm.QryReport3, m_dm.QryReport4};
    db::Query &q = *queries[chart];
    runStatistic(q, rankingLines(quarter), {{u"CurYear"_s, year}});
    charts::Chart *c = m_charts.at(chart);
    c->setPointsPerPage(quarter ? 5 : 20); // before the rows come: only the first page is drawn
    c->loadFromDataset(0, q, u"SumOfGoal"_s, u"CustName_S"_s);
    c->setTitle(QString::number(year) + (quarter ? u"第%1季度"_s.arg(quarter) : QString()) + kind());
}

void TfrmCustTotalValue::LoadRankingCharts()
{
    // The kind is read once, so the visibility, layout and loading below all use the same
    // selection.
    const QString k = kind();
    const int year = dxSpinEdit1->value();
    const bool twoYears = k == TwoYearKind, quarters = k == QuarterKind;
    Label4->setVisible(twoYears);
    dxSpinEdit2->setVisible(twoYears);
    DBChart1->setVisible(true);
    DBChart2->setVisible(twoYears || quarters);
    DBChart3->setVisible(quarters);
    DBChart4->setVisible(quarters);
    for (charts::Chart *c : m_charts)
        c->setLegendVisible(false);
    // Rearranged before loading, so each chart already has the size for the current kind when its
    // points arrive.
    Panel3->rearrange();
    if (quarters) {
        // Chart q-1 gets quarter q, so the four charts show Q1..Q4 of the same year.
        for (int q = 1; q <= 4; ++q)
            loadRanking(q - 1, year, q);
    } else {
        // Legends were all hidden above; only the single annual chart shows its legend.
        DBChart1->setLegendVisible(!twoYears);
        loadRanking(0, year, 0);
        if (twoYears)
            loadRanking(1, dxSpinEdit2->value(), 0);
    }
}

void TfrmCustTotalValue::ShowStatistics()
{
    // Quarter mode starts with quarter 1; the other quarters appear when their charts are clicked.
    // Two-year mode shows the first year.
    if (kind() == QuarterKind)
        QuarterStatistics(dxSpinEdit1->value(), 1);
    else
        YearStatistics(dxSpinEdit1->value(), false);
}

// Label10 keeps its old text while hidden. Label13 and Label14 change only when the texts carry
// them, so quarter texts leave the year's breakdowns in place.
void TfrmCustTotalValue::applyTexts(const StatisticsTexts &t)
{
    Label7->setText(t.label7);
    Label8->setText(t.label8);
    Label9->setText(t.label9);
    if (t.label10Visible)
        Label10->setText(t.label10);
    Label10->setVisible(t.label10Visible);
    Label11->setText(t.label11);
    Label12->setText(t.label12);
    if (t.label13)
        Label13->setText(*t.label13);
    if (t.label14)
        Label14->setText(*t.label14);
}

void TfrmCustTotalValue::YearStatistics(int year, bool forReport)
{
    // Years outside isAnalysedYear leave both the labels and yearValueStats as they were.
    if (!isAnalysedYear(year))
        return;
    const YearFigures f = yearFigures(m_dm, year);
    // Report mode only refreshes yearValueStats; the labels are not touched.
    if (forReport) {
        yearValueStats = valueStats(f);
        return;
    }
    applyTexts(yearTexts(year, f));
}

void TfrmCustTotalValue::QuarterStatistics(int year, int quarter)
{
    if (!isAnalysedYear(year))
        return;
    applyTexts(quarterTexts(year, quarter, quarterFigures(m_dm, year, quarter)));
}

void TfrmCustTotalValue::FlatButton1Click()
{
    // The charts load first, then the statistics, both for the current kind and years.
    LoadRankingCharts();
    ShowStatistics();
}

void TfrmCustTotalValue::dxPickEdit1Change()
{
    const bool twoYears = kind() == TwoYearKind;
    Label4->setVisible(twoYears);
    dxSpinEdit2->setVisible(twoYears);
    LoadRankingCharts();
    ShowStatistics();
}

void TfrmCustTotalValue::DBChart1Click()
{
    // In annual mode a click does nothing. In two-year mode it shows the first year; in quarter
    // mode, quarter 1.
    if (kind() == TwoYearKind)
        YearStatistics(dxSpinEdit1->value(), false);
    else if (kind() == QuarterKind)
        QuarterStatistics(dxSpinEdit1->value(), 1);
}

void TfrmCustTotalValue::DBChart2Click()
{
    // DBChart2 holds the comparison year in two-year mode and quarter 2 in quarter mode.
    if (kind() == TwoYearKind)
        YearStatistics(dxSpinEdit2->value(), false);
    else if (kind() == QuarterKind)
        QuarterStatistics(dxSpinEdit1->value(), 2);
}

void TfrmCustTotalValue::DBChart3Click()
{
    if (kind() == QuarterKind)
        QuarterStatistics(dxSpinEdit1->value(), 3);
}

void TfrmCustTotalValue::DBChart4Click()
{
    if (kind() == QuarterKind)
        QuarterStatistics(dxSpinEdit1->value(), 4);
}

void TfrmCustTotalValue::registerPrintStep(datamodule::PrintDispatch &dispatch, const QString &pageName)
{
    // The QPointer makes the step do nothing if the page is gone by the time it prints.
    dispatch.setStep(pageName, [self = QPointer(this)](report::ReportEngine &engine) {
        if (!self)
            return;
        datamodule::TDMOrvane &dm = self->m_dm;
        const int year = self->dxSpinEdit1->value();
        db::Query &q = *dm.QryAllValuePrint;
        // The print query is closed, unprepared, given the year and prepared again on every print,
        // so it always uses the current year box.
        q.close();
        q.unprepare();
        q.setParam(u"CurYear"_s, year);
        q.prepare();
        q.open();
        // Refreshes yearValueStats for the same year. Label7, Label8, Label13 and Label14 are
        // printed as they stand on screen.
        self->YearStatistics(year, true);
        const YearValueStats &s = self->yearValueStats;
        datamodule::printReport(engine, u"data\\Report\\totalvalue.frf"_s, &q,
                         {{u"CurYear"_s, year},
                          {u"CountCustToNow"_s, s.CountCustToNow},
                          {u"CountCustToNowVIP"_s, s.CountCustToNowVIP},
                          {u"CountCustToNowCommon"_s, s.CountCustToNowCommon},
                          {u"CountCustToNowLatency"_s, s.CountCustToNowLatency},
                          {u"CountCustToNowBlacklist"_s, s.CountCustToNowBlacklist},
                          {u"CountCustLevel"_s, self->Label7->text()},
                          {u"CountCustLevelABC"_s, self->Label13->text()},
                          {u"CountCustInTerm"_s, s.CountCustInTerm},
                          {u"CountCustInTermVIP"_s, s.CountCustInTermVIP},
                          {u"CountCustInTermCommon"_s, s.CountCustInTermCommon},
                          {u"CountCustInTermLatency"_s, s.CountCustInTermLatency},
                          {u"CountCustInTermBlacklist"_s, s.CountCustInTermBlacklist},
                          {u"CountCustInTermLevel"_s, self->Label8->text()},
                          {u"CountCustInTermLevelABC"_s, self->Label14->text()},
                          {u"CountOperateInTerm"_s, s.CountOperateInTerm},
                          {u"SumofGoal"_s, sys::wanYuan(s.SumofGoal)},
                          {u"SumofPayment"_s, sys::wanYuan(s.SumofPayment)},
                          {u"SumofIn"_s, sys::wanYuan(s.SumofIn)}});
    });
}

} // namespace analysis
