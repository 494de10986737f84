/*
 * Builds the "自定义财务分析" page: two date boxes for the span, a quarter/month choice, a refresh button
 * and one line chart. Refresh picks quarter or month periods over the span. For each period it
 * totals income and expense through the page's own m_query. drawLines then turns these totals into
 * the income, negated expense and profit series.
 */
#include "analysis/TfrmFinanicalC.h"

#include "analysis/PageParts.h"
#include "analysis/FinanceRules.h"
#include "platform/charts/Chart.h"
#include "platform/db/Query.h"
#include "platform/services/Services.h"
#include "platform/system/TextFormat.h"
#include "platform/widgets/DBDateEdit.h"
#include "platform/widgets/FormBuilders.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace analysis {

// The page owns m_query, so its totals never disturb the data module's queries.
TfrmFinanicalC::TfrmFinanicalC(QWidget *parent) : QWidget(parent), m_query(std::make_unique<db::Query>())
{
    setObjectName(u"frmFinanicalC"_s);
    setWindowTitle(u"自定义财务分析"_s);

    Panel1 = new QWidget(this);
    Panel1->setObjectName(u"Panel1"_s);
    Label1 = heading(u"自定义财务分析"_s, u"Label1"_s, Panel1);
    Label2 = widgets::form::caption(u"从"_s, u"Label2"_s);
    dxDateEdit1 = new widgets::DBDateEdit(Panel1);
    dxDateEdit1->setObjectName(u"dxDateEdit1"_s);
    Label3 = widgets::form::caption(u"到"_s, u"Label3"_s);
    dxDateEdit2 = new widgets::DBDateEdit(Panel1);
    dxDateEdit2->setObjectName(u"dxDateEdit2"_s);
    FlatRadioButton1 = new QRadioButton(u"季度"_s, Panel1);
    FlatRadioButton1->setObjectName(u"FlatRadioButton1"_s);
    FlatRadioButton1->setChecked(true);
    FlatRadioButton2 = new QRadioButton(u"月份"_s, Panel1);
    FlatRadioButton2->setObjectName(u"FlatRadioButton2"_s);
    FlatButton1 = widgets::form::button(u"刷新"_s, u"FlatButton1"_s, this, [this] { FlatButton1Click(); });
    Label5 = widgets::form::caption(u"统计时间："_s, u"Label5"_s);
    Label6 = new QLabel(Panel1);
    Label6->setObjectName(u"Label6"_s);

    DBChart5 = new charts::Chart(Panel1);
    DBChart5->setObjectName(u"DBChart5"_s);
    // The series are created in the order income, expense, profit, so they are indices 0, 1 and 2,
    // which drawLines uses. Income and Expense are also the direction arguments of the totals.
    const int in = DBChart5->addSeries(charts::SeriesKind::Line, Income);
    const int out = DBChart5->addSeries(charts::SeriesKind::Line, Expense);
    const int profit = DBChart5->addSeries(charts::SeriesKind::Line, u"利润"_s);
    DBChart5->setSeriesColour(in, QColor(255, 128, 128));
    DBChart5->setSeriesColour(out, QColor(128, 128, 128));
    DBChart5->setSeriesColour(profit, QColor(128, 128, 255));
    DBChart5->setLineStyle(in, 3);
    DBChart5->setLineStyle(out, 3, Qt::DashDotLine);
    DBChart5->setLineStyle(profit, 3);
    DBChart5->setMarks(charts::Marks::None);
    checkableLegend(DBChart5);

    layOutPage(this, Panel1, Label1,
               {Label2, dxDateEdit1, Label3, dxDateEdit2, FlatRadioButton1, FlatRadioButton2, FlatButton1},
               {Label5, Label6}, DBChart5, 6);

    // The initial span runs from 1 January of the current year to today. It is set only here, so a
    // span the user chose stays across refreshes.
    const QDate today = sys::clock().today();
    dxDateEdit1->setDate(QDate(today.year(), 1, 1));
    dxDateEdit2->setDate(today);
    Label6->setText(sys::shortDate(today));
}

TfrmFinanicalC::~TfrmFinanicalC() = default;

int TfrmFinanicalC::QuarterOf(int month) { return quarterOf(month); }

// quarterFile picks the SQL file for the quarter, and direction selects income or expense items.
double TfrmFinanicalC::QuarterTotal(int year, int quarter, const QString &direction)
{
    return periodTotal(*m_query, year, quarterFile(quarter), direction);
}

double TfrmFinanicalC::MonthTotal(int year, int month, const QString &direction, const QString &queryFile)
{
    return monthTotal(*m_query, year, month, direction, queryFile);
}

std::pair<QDate, QDate> TfrmFinanicalC::span() const
{
    const QDate today = sys::clock().today();
    const QDate a = dxDateEdit1->date(), b = dxDateEdit2->date();
    return {a.isValid() ? a : today, b.isValid() ? b : today};
}

void TfrmFinanicalC::drawLines(const QList<Line> &lines, const QString &title)
{
    // Cleared first, so points from a longer earlier span do not remain.
    DBChart5->clearAll();
    QList<charts::Point> in, out, profit;
    for (const Line &l : lines) {
        in.append({l.label, l.in});
        out.append({l.label, -l.out}); // below the zero line
        // With in=120 and out=80, the points are 120, -80 and profit 40.
        profit.append({l.label, l.in - l.out});
    }
    DBChart5->setPoints(0, in);
    DBChart5->setPoints(1, out);
    DBChart5->setPoints(2, profit);
    DBChart5->setTitle(title);
}

void TfrmFinanicalC::LoadQuarterLines()
{
    const auto [a, b] = span();
    QList<Line> lines;
    // Runs two queries per period; p.step is the quarter number within p.year.
    for (const FinancePeriod &p : quarterPeriods(a, b))
        lines.append({p.label, QuarterTotal(p.year, p.step, Income), QuarterTotal(p.year, p.step, Expense)});
    drawLines(lines, quarterSpanTitle(a, b));
}

void TfrmFinanicalC::LoadMonthLines()
{
    const auto [a, b] = span();
    QList<Line> lines;
    for (const FinancePeriod &p : monthPeriods(a, b))
        lines.append({p.label, MonthTotal(p.year, p.step, Income, MonthFile), MonthTotal(p.year, p.step, Expense, MonthFile)});
    drawLines(lines, monthSpanTitle(a, b));
}

void TfrmFinanicalC::FlatButton1Click()
{
    // The quarter button is checked at start, so the first refresh draws quarters.
    if (FlatRadioButton1->isChecked())
        LoadQuarterLines();
    else
        LoadMonthLines();
}

} // namespace analysis
