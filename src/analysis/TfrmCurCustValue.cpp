/*
 * Builds the "当前客户客户价值分析" page for the data module's current customer: a line chart of monthly
 * income and a block of figure labels. ShowCustValue fills the captions, queries one income total
 * for each month from the customer's first business to today, and sets every figure label from
 * custValueFigures. The print step copies the labels' current text into "CurCustValue.frf", so it
 * prints what ShowCustValue last showed, including six labels that are never laid out.
 */
#include "analysis/TfrmCurCustValue.h"

#include "analysis/PageParts.h"
#include "analysis/FinanceQueryFile.h"
#include "datamodule/DMOrvane.h"
#include "datamodule/PrintDispatch.h"
#include "platform/charts/Chart.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "platform/services/Services.h"
#include "platform/system/TextFormat.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace analysis {

namespace {

// Labels made with shown = false stay hidden but are still filled and printed.
QLabel *figureLabel(const QString &name, QWidget *parent, bool shown = true)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->setVisible(shown);
    return label;
}

} // namespace

TfrmCurCustValue::TfrmCurCustValue(datamodule::TDMOrvane &dm, QWidget *parent) :
    QWidget(parent), m_dm(dm), m_query(std::make_unique<db::Query>())
{
    setObjectName(u"frmCurCustValue"_s);
    setWindowTitle(u"当前客户客户价值分析"_s);

    Panel1 = new QWidget(this);
    Panel1->setObjectName(u"Panel1"_s);
    Label1 = heading(u"客户价值分析"_s, u"Label1"_s, Panel1);
    Label2 = figureLabel(u"Label2"_s, Panel1);
    Label2->setText(u"客户名称："_s);
    Label3 = figureLabel(u"Label3"_s, Panel1);
    Label3->setText(u"创建日期："_s);
    Label5 = figureLabel(u"Label5"_s, Panel1);
    Label5->setText(u"统计时间："_s);
    Label6 = figureLabel(u"Label6"_s, Panel1);
    // The statistics date is set once when the page is built and is not refreshed by
    // ShowCustValue.
    Label6->setText(sys::shortDate(sys::clock().today()));

    DBChart1 = new charts::Chart(Panel1);
    DBChart1->setObjectName(u"DBChart1"_s);
    const int income = DBChart1->addSeries(charts::SeriesKind::Line, Income);
    DBChart1->setSeriesColour(income, QColor(255, 128, 128));
    DBChart1->setLineStyle(income, 3);
    DBChart1->setMarks(charts::Marks::None);
    DBChart1->setLegendVisible(false);

    lblOperateNum = figureLabel(u"lblOperateNum"_s, Panel1);
    lblEndOperateNum = figureLabel(u"lblEndOperateNum"_s, Panel1);
    lblGoalAmountSum = figureLabel(u"lblGoalAmountSum"_s, Panel1);
    lblPaymentAmountSum = figureLabel(u"lblPaymentAmountSum"_s, Panel1);
    lblInAmount = figureLabel(u"lblInAmount"_s, Panel1);
    lblOutAmount = figureLabel(u"lblOutAmount"_s, Panel1);
    lblProfileAmount = figureLabel(u"lblProfileAmount"_s, Panel1);
    lblProfileRatio = figureLabel(u"lblProfileRatio"_s, Panel1);
    lblSSInAmount = figureLabel(u"lblSSInAmount"_s, Panel1, false);
    lblSSRatio = figureLabel(u"lblSSRatio"_s, Panel1, false);
    lblFSInAmount = figureLabel(u"lblFSInAmount"_s, Panel1, false);
    lblFSRatio = figureLabel(u"lblFSRatio"_s, Panel1, false);
    lblZCInAmount = figureLabel(u"lblZCInAmount"_s, Panel1, false);
    lblZCRatio = figureLabel(u"lblZCRatio"_s, Panel1, false);

    auto *top = new QGridLayout;
    top->setHorizontalSpacing(24);
    top->addWidget(Label2, 0, 0);
    top->addWidget(Label3, 0, 1);
    auto *stamp = new QHBoxLayout;
    stamp->addWidget(Label5);
    stamp->addWidget(Label6);
    stamp->addStretch(1);
    top->addLayout(stamp, 0, 2);
    // The empty column 3 takes the spare width, keeping the name, date and stamp at the left.
    top->setColumnStretch(3, 1);
    // Four rows of two: counts, contract sums, income and expense, profit and ratio.
    auto *figures = new QGridLayout;
    figures->setHorizontalSpacing(24);
    figures->setVerticalSpacing(4);
    const QList<QLabel *> visible{lblOperateNum,   lblEndOperateNum, lblGoalAmountSum,  lblPaymentAmountSum,
                                  lblInAmount,     lblOutAmount,     lblProfileAmount,  lblProfileRatio};
    for (int i = 0; i < visible.size(); ++i)
        figures->addWidget(visible[i], i % 2, i / 2);
    // The empty column 4 absorbs the spare width so the four figure columns stay packed at the
    // left.
    figures->setColumnStretch(4, 1);

    auto *panelLayout = new QVBoxLayout(Panel1);
    panelLayout->setContentsMargins(6, 6, 6, 6);
    panelLayout->addWidget(Label1);
    panelLayout->addLayout(top);
    panelLayout->addWidget(DBChart1, 1);
    panelLayout->addLayout(figures);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Panel1);
}

TfrmCurCustValue::~TfrmCurCustValue() = default;

double TfrmCurCustValue::CustMonthTotal(int year, int month, const QString &direction, const QString &queryFile, int custNo)
{
    // Runs the given query file with the year, month, direction and customer bound to its four
    // named parameters.
    return queryFileTotal(*m_query, queryFile,
                          {{u"CurYear"_s, year}, {u"CurMonth"_s, month}, {u"TmpInOrOut"_s, direction}, {u"tmpCustNo"_s, custNo}});
}

void TfrmCurCustValue::ShowCustValue()
{
    db::Table &cust = *m_dm.tlbCust;
    // Unlike the detail page, this method does not open a closed customer table; it warns and
    // returns instead.
    if (!cust.isActive() || cust.isEmpty() || cust.field(u"CustNo"_s).isNull()) {
        sys::warn(u"对不起，没有当前客户！"_s);
        return;
    }
    const int custNo = cust.field(u"CustNo"_s).asInteger();
    const QString name = cust.field(u"CustName_S"_s).asString();
    // When the name is null, Label1 and Label2 keep the text from the previous customer, although
    // the chart title still uses the null name.
    if (!cust.field(u"CustName_S"_s).isNull()) {
        Label1->setText(name + u"客户价值分析"_s);
        Label2->setText(u"当前客户："_s + name);
    }
    if (!cust.field(u"CreateTime"_s).isNull())
        Label3->setText(u"创建时间："_s + cust.field(u"CreateTime"_s).displayText());

    QDate start = custStartDate(*m_query, custNo);
    // A customer with no business records gets a warning, and the chart starts from the customer's
    // creation time instead.
    if (!start.isValid()) {
        sys::warn(u"对不起，没有任何业务流！"_s);
        start = cust.field(u"CreateTime"_s).asDate();
    }
    const QDate today = sys::clock().today();
    const QList<FinancePeriod> months = valueMonths(start, today);
    QList<charts::Point> points;
    // Runs one query for each month from start to today, taking the period's step as the month
    // number and asking for income only.
    for (const FinancePeriod &m : months)
        points.append({m.label, CustMonthTotal(m.year, m.step, Income, u"data\\CurCustValueData.SQL"_s, custNo)});
    DBChart1->setPoints(0, points);
    // The title is left empty when no valid start date could be found.
    DBChart1->setTitle(start.isValid() ? valueChartTitle(name, start, today) : QString());

    const CustValueLabels l = custValueLabels(custValueFigures(*m_query, custNo));
    lblOperateNum->setText(l.operateNum);
    lblGoalAmountSum->setText(l.goalAmountSum);
    lblPaymentAmountSum->setText(l.paymentAmountSum);
    lblEndOperateNum->setText(l.endOperateNum);
    lblInAmount->setText(l.inAmount);
    lblOutAmount->setText(l.outAmount);
    lblProfileAmount->setText(l.profileAmount);
    lblProfileRatio->setText(l.profileRatio);
    // The six hidden labels are filled as well, because the print step reads them.
    lblSSInAmount->setText(l.ssInAmount);
    lblSSRatio->setText(l.ssRatio);
    lblFSInAmount->setText(l.fsInAmount);
    lblFSRatio->setText(l.fsRatio);
    lblZCInAmount->setText(l.zcInAmount);
    lblZCRatio->setText(l.zcRatio);
}

void TfrmCurCustValue::registerPrintStep(datamodule::PrintDispatch &dispatch, const QString &pageName)
{
    dispatch.setStep(pageName, [self = QPointer(this)](report::ReportEngine &engine) {
        if (!self)
            return;
        // Every value is read from the label text at print time, so printing before ShowCustValue
        // has run gives only the constructor's captions and empty figures.
        const TfrmCurCustValue &w = *self;
        datamodule::printReport(engine, u"data\\Report\\CurCustValue.frf"_s, nullptr,
                         {{u"CurCust"_s, w.Label2->text()},
                          {u"CreateTime"_s, w.Label3->text()},
                          {u"OperateNum"_s, w.lblOperateNum->text()},
                          {u"EndOperateNum"_s, w.lblEndOperateNum->text()},
                          {u"GoalAmountSum"_s, w.lblGoalAmountSum->text()},
                          {u"PaymentAmountSum"_s, w.lblPaymentAmountSum->text()},
                          {u"InAmount"_s, w.lblInAmount->text()},
                          {u"OutAmount"_s, w.lblOutAmount->text()},
                          {u"ProfileAmount"_s, w.lblProfileAmount->text()},
                          {u"ProfileRatio"_s, w.lblProfileRatio->text()},
                          {u"SSInAmount"_s, w.lblSSInAmount->text()},
                          {u"SSRatio"_s, w.lblSSRatio->text()},
                          {u"FSInAmount"_s, w.lblFSInAmount->text()},
                          {u"FSRatio"_s, w.lblFSRatio->text()},
                          {u"ZCInAmount"_s, w.lblZCInAmount->text()},
                          {u"ZCRatio"_s, w.lblZCRatio->text()}});
    });
}

} // namespace analysis
