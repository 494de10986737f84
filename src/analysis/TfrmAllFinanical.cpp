/*
 * Builds the "总财务分析" page and fills its five charts from the finance totals of the shared query,
 * in one of three layouts picked by dxPickEdit1. InitPeriod seeds the two years; FlatButton1Click
 * and dxPickEdit1Change both go through LoadFinanceCharts, which first calls arrangeCharts to show
 * the charts for the chosen kind and then loads only those charts. The two-year and quarter kinds
 * pass through loadPeriodCharts, which puts every period on one value scale. The print step
 * registered with the dispatch recomputes YearFinanceStats for the year in dxSpinEdit1 and hands
 * them to "FinancialFigures.frf".
 */
#include "analysis/TfrmAllFinanical.h"

#include "analysis/PageParts.h"
#include "analysis/FinanceRules.h"
#include "datamodule/PrintDispatch.h"
#include "platform/charts/Chart.h"
#include "platform/db/Query.h"
#include "platform/report/ReportEngine.h"
#include "platform/services/Guard.h"
#include "platform/services/Services.h"
#include "platform/system/TextFormat.h"
#include "platform/widgets/DBPickEdit.h"
#include "platform/widgets/DBSpinEdit.h"
#include "platform/widgets/FormBuilders.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace analysis {

namespace {

// Creates a chart owned by parent, so Qt deletes it with the page.
charts::Chart *makeChart(const QString &name, QWidget *parent)
{
    auto *chart = new charts::Chart(parent);
    chart->setObjectName(name);
    return chart;
}

// The four bars of a period, each in its colour; the ratio is the bare fraction.
void addFigureBars(charts::Chart *chart, const FinanceFigures &f)
{
    // All four points go into series 0, the one series the period charts draw.
    chart->setPoints(0, {{Income, f.in, QColor(153, 153, 255)},
                         {Expense, f.out, QColor(204, 255, 204)},
                         {u"利润"_s, f.profit, QColor(192, 192, 192)},
                         {u"利润率"_s, f.ratio, QColor(252, 252, 78)}});
}

} // namespace

QString TfrmAllFinanical::twoYearKind() { return u"两年度财务分析比较"_s; }
QString TfrmAllFinanical::quarterKind() { return u"本年度季度财务分析"_s; }
QString TfrmAllFinanical::monthKind() { return u"本年度全部月份收支比较"_s; }

TfrmAllFinanical::TfrmAllFinanical(QWidget *parent) : QWidget(parent), m_query(std::make_unique<db::Query>())
{
    setObjectName(u"frmAllFinanical"_s);
    setWindowTitle(u"总财务分析"_s);

    Panel1 = new QWidget(this);
    Panel1->setObjectName(u"Panel1"_s);
    Label1 = heading(u"总财务分析"_s, u"Label1"_s, Panel1);
    Label2 = widgets::form::caption(u"分析类型："_s, u"Label2"_s);
    dxPickEdit1 = new widgets::DBPickEdit(Panel1);
    dxPickEdit1->setObjectName(u"dxPickEdit1"_s);
    dxPickEdit1->setItems({twoYearKind(), quarterKind(), monthKind()});
    dxPickEdit1->setFreeText(false);
    // The initial text is set before the change signal is connected at the end of the constructor,
    // so building the page loads no charts.
    dxPickEdit1->setText(twoYearKind());
    dxPickEdit1->setMinimumWidth(200);
    Label3 = widgets::form::caption(u"年度："_s, u"Label3"_s);
    dxSpinEdit1 = new widgets::DBSpinEdit(Panel1);
    dxSpinEdit1->setObjectName(u"dxSpinEdit1"_s);
    Label4 = widgets::form::caption(u"比较年度："_s, u"Label4"_s);
    dxSpinEdit2 = new widgets::DBSpinEdit(Panel1);
    dxSpinEdit2->setObjectName(u"dxSpinEdit2"_s);
    for (widgets::DBSpinEdit *year : {dxSpinEdit1, dxSpinEdit2}) {
        year->setRange(1900, 9999);
        year->setMinimumWidth(80);
    }
    FlatButton1 = widgets::form::button(u"刷新"_s, u"FlatButton1"_s, this, [this] { FlatButton1Click(); });
    Label5 = widgets::form::caption(u"统计时间："_s, u"Label5"_s);
    Label6 = new QLabel(Panel1);
    Label6->setObjectName(u"Label6"_s);

    Panel3 = new QWidget(Panel1);
    Panel3->setObjectName(u"Panel3"_s);
    DBChart1 = makeChart(u"DBChart1"_s, Panel3);
    DBChart2 = makeChart(u"DBChart2"_s, Panel3);
    DBChart3 = makeChart(u"DBChart3"_s, Panel3);
    DBChart4 = makeChart(u"DBChart4"_s, Panel3);
    DBChart5 = makeChart(u"DBChart5"_s, Panel3);
    // Only the first four charts get the period setup; DBChart5 is set up separately below as the
    // monthly income and profit chart.
    for (charts::Chart *chart : {DBChart1, DBChart2, DBChart3, DBChart4})
        periodBars(chart, chart == DBChart1);
    const int income = DBChart5->addSeries(charts::SeriesKind::Bars, Income);
    const int profit = DBChart5->addSeries(charts::SeriesKind::Bars, u"利润"_s);
    DBChart5->setSeriesColour(income, QColor(160, 215, 243));
    DBChart5->setSeriesColour(profit, QColor(255, 128, 128));
    DBChart5->setBarsSideBySide(true);
    // Marks show each bar's percentage of its own series, so with incomes of 100 and 300 over two
    // months the bars read 25% and 75%.
    DBChart5->setMarks(charts::Marks::Percent); // each bar's share of its series
    DBChart5->setMarkBackground(QColor(255, 255, 221));
    checkableLegend(DBChart5);
    m_chartGrid = new QGridLayout(Panel3);
    m_chartGrid->setContentsMargins(0, 0, 0, 0);
    m_chartGrid->setSpacing(1);

    layOutPage(this, Panel1, Label1, {Label2, dxPickEdit1, Label3, dxSpinEdit1, Label4, dxSpinEdit2, FlatButton1},
               {Label5, Label6}, Panel3, 6);

    // Starts on the two-year layout to match the text preset in dxPickEdit1 before any data is
    // loaded.
    arrangeCharts(twoYearKind());
    connect(dxPickEdit1, &QComboBox::currentTextChanged, this, [this] { sys::guarded(this, [this] { dxPickEdit1Change(); }); });
}

TfrmAllFinanical::~TfrmAllFinanical() = default;

void TfrmAllFinanical::InitPeriod()
{
    const QDate today = sys::clock().today();
    // The first year is last year and the comparison year is this year, so the default two-year
    // chart compares them side by side.
    dxSpinEdit1->setValue(today.year() - 1);
    dxSpinEdit2->setValue(today.year());
    Label6->setText(sys::shortDate(today));
}

void TfrmAllFinanical::arrangeCharts(const QString &kind)
{
    // Every chart is taken out of the grid and hidden, so a kind matching none of the three leaves
    // the area empty.
    const QList<charts::Chart *> all{DBChart1, DBChart2, DBChart3, DBChart4, DBChart5};
    for (charts::Chart *chart : all) {
        m_chartGrid->removeWidget(chart);
        chart->hide();
    }
    QList<std::pair<charts::Chart *, QPoint>> shown;
    if (kind == twoYearKind())
        shown = {{DBChart1, {0, 0}}, {DBChart2, {1, 0}}};
    else if (kind == quarterKind())
        shown = {{DBChart1, {0, 0}}, {DBChart2, {1, 0}}, {DBChart3, {0, 1}}, {DBChart4, {1, 1}}};
    else if (kind == monthKind())
        shown = {{DBChart5, {0, 0}}};
    // Equal halves whichever cells are used.
    for (int i = 0; i < 2; ++i) {
        // Stretch is reset first so that a cell used by the previous layout but not by this one
        // gets no space.
        m_chartGrid->setColumnStretch(i, 0);
        m_chartGrid->setRowStretch(i, 0);
    }
    for (const auto &[chart, cell] : shown) {
        // QPoint holds the column in x and the row in y, while addWidget takes the row first. For
        // the quarter kind, DBChart3 at {0, 1} goes to row 1, column 0, and each of the two rows
        // and columns gets stretch 1, making four equal quarters.
        m_chartGrid->addWidget(chart, cell.y(), cell.x());
        m_chartGrid->setColumnStretch(cell.x(), 1);
        m_chartGrid->setRowStretch(cell.y(), 1);
        chart->show();
    }
}

void TfrmAllFinanical::loadPeriodCharts(const QList<PeriodChart> &periods)
{
    QList<FinanceFigures> figures;
    // The span starts at zero, so it always includes zero. A loss widens it downwards, and the
    // ratio bars are left out of it. With incomes of 100 and 200, expenses of 60 and 150 and
    // profits of 40 and 50, both charts get the span 0 to 200.
    double low = 0, high = 0;
    for (const PeriodChart &p : periods) {
        figures << periodFigures(*m_query, p.year, p.queryFile);
        low = std::min({low, figures.last().profit, figures.last().in, figures.last().out});
        high = std::max({high, figures.last().profit, figures.last().in, figures.last().out});
    }
    // One scale for the periods side by side, so their bars compare.
    for (qsizetype i = 0; i < periods.size(); ++i) {
        periods[i].chart->setValueSpan(low, high);
        addFigureBars(periods[i].chart, figures[i]);
        // The title is the year followed by the period text, as in "<year>年第3季度财务分析" for the third
        // quarter.
        periods[i].chart->setTitle(QString::number(periods[i].year) + periods[i].title);
    }
}

void TfrmAllFinanical::LoadFinanceCharts()
{
    const QString kind = dxPickEdit1->currentText();
    arrangeCharts(kind);
    // dxSpinEdit1 gives the year for every kind, while dxSpinEdit2 is read only by the two-year
    // kind.
    const int year = dxSpinEdit1->value();
    if (kind == twoYearKind()) {
        loadPeriodCharts({{DBChart1, year, YearFile, u"年度财务分析"_s},
                          {DBChart2, dxSpinEdit2->value(), YearFile, u"年度财务分析"_s}});
    } else if (kind == quarterKind()) {
        const QList<charts::Chart *> quarters{DBChart1, DBChart2, DBChart3, DBChart4};
        QList<PeriodChart> periods;
        for (int q = 1; q <= 4; ++q)
            periods.append({quarters[q - 1], year, quarterFile(q), u"年第%1季度财务分析"_s.arg(q)});
        loadPeriodCharts(periods);
    } else if (kind == monthKind()) {
        // Only the month chart is cleared here; the period charts are refilled point by point in
        // addFigureBars.
        DBChart5->clearAll();
        QList<charts::Point> incomes, profits;
        // Runs one monthFigures query for each of the twelve months, labelled "1月份" to "12月份".
        for (int m = 1; m <= 12; ++m) {
            const FinanceFigures f = monthFigures(*m_query, year, m);
            const QString label = QString::number(m) + u"月份"_s;
            incomes.append({label, f.in});
            profits.append({label, f.profit}); // expenses are not drawn
        }
        // Series 0 and 1 are taken to be income and profit, in the order the constructor added
        // them.
        DBChart5->setPoints(0, incomes);
        DBChart5->setPoints(1, profits);
        DBChart5->setTitle(QString::number(year) + u"年度收益比较图"_s);
    }
}

// Forwards to the shared rule with this page's query.
double TfrmAllFinanical::PeriodTotal(int year, const QString &queryFile, const QString &direction)
{
    return periodTotal(*m_query, year, queryFile, direction);
}

double TfrmAllFinanical::MonthTotal(int year, int month, const QString &direction, const QString &queryFile)
{
    return monthTotal(*m_query, year, month, direction, queryFile);
}

void TfrmAllFinanical::FinancialFigures(int year)
{
    YearFinanceStats = {};
    YearFinanceStats = financialFigures(*m_query, year);
}

void TfrmAllFinanical::registerPrintStep(datamodule::PrintDispatch &dispatch, const QString &pageName)
{
    // The dispatch outlives the window: a step left behind prints nothing.
    dispatch.setStep(pageName, [self = QPointer(this)](report::ReportEngine &engine) {
        if (!self)
            return;
        engine.clear();
        engine.loadFromFile(datamodule::reportPath(u"data\\Report\\FinancialResult.frf"_s)); // the data band stays as it was
        const int year = self->dxSpinEdit1->value();
        // The figures are recomputed at print time for the year now in dxSpinEdit1, whatever kind
        // the charts show.
        self->FinancialFigures(year);
        datamodule::setFinanceVariables(engine, year, self->YearFinanceStats);
        engine.showReport();
    });
}

void TfrmAllFinanical::FlatButton1Click() { LoadFinanceCharts(); }

void TfrmAllFinanical::dxPickEdit1Change()
{
    // The comparison year and its caption are shown only for the two-year kind, the only kind that
    // reads them.
    const bool twoYears = dxPickEdit1->currentText() == twoYearKind();
    Label4->setVisible(twoYears);
    dxSpinEdit2->setVisible(twoYears);
    LoadFinanceCharts();
}

} // namespace analysis
