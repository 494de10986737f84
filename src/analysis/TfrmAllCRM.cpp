/*
 * A window of five customer relationship analyses, chosen from a combo box. They cover business
 * origin by year or by quarter, business type by year with a drill-down into two main types, and
 * customer level and district over a month span. Changing the kind or pressing refresh runs
 * LoadRelationCharts. It shows the controls and charts the kind uses, lets the chart area place
 * them through arrangeCharts, and loads each chart from one of the window's own queries. The type
 * drill-down walks the data module's colour query: the step buttons move the pair of main type
 * names shown in charts 5 and 6. A registered print step prints the type report for the chosen
 * year.
 */
#include "analysis/TfrmAllCRM.h"

#include "analysis/AnalysisRules.h"
#include "analysis/PageParts.h"
#include "analysis/RelationQueries.h"
#include "datamodule/DMOrvane.h"
#include "datamodule/PrintDispatch.h"
#include "platform/charts/Chart.h"
#include "platform/db/Query.h"
#include "platform/services/Clock.h"
#include "platform/services/Guard.h"
#include "platform/services/Services.h"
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

// Each kind text serves both as a combo box item and as the value kind() is compared against, so
// renaming one changes both.
const QString TfrmAllCRM::OriginKind = u"两年度业务来源分析比较"_s;
const QString TfrmAllCRM::QuarterOriginKind = u"年度内季度业务来源分析比较"_s;
const QString TfrmAllCRM::TypeKind = u"两年度业务类型分析比较"_s;
const QString TfrmAllCRM::LevelKind = u"客户级别分析"_s;
const QString TfrmAllCRM::DistrictKind = u"客户区域分析"_s;

namespace {
// Side length of the two step buttons, also used to place them in placeStepButtons.
constexpr int StepButtonSize = 26;
}

TfrmAllCRM::TfrmAllCRM(datamodule::TDMOrvane &dm, QWidget *parent) : QWidget(parent), m_dm(dm)
{
    setObjectName(u"frmAllCRM"_s);
    setWindowTitle(u"总客户关系分析"_s);
    // Each query slot gets a query parented to the window, so Qt deletes them along with it.
    for (db::Query *&q : m_query)
        q = new db::Query(this);

    Panel1 = new QWidget(this);
    Panel1->setObjectName(u"Panel1"_s);
    Label1 = heading(u"总客户关系分析"_s, u"Label1"_s, Panel1);
    Label2 = label(u"分析类型："_s, u"Label2"_s, Panel1);
    dxPickEdit1 = kindList(u"dxPickEdit1"_s, {OriginKind, QuarterOriginKind, TypeKind, LevelKind, DistrictKind}, Panel1);
    Label3 = label(u"年度："_s, u"Label3"_s, Panel1);
    dxSpinEdit1 = yearSpin(u"dxSpinEdit1"_s, Panel1);
    Label4 = label(u"比较年度："_s, u"Label4"_s, Panel1);
    dxSpinEdit2 = yearSpin(u"dxSpinEdit2"_s, Panel1);
    Label7 = label(u"从"_s, u"Label7"_s, Panel1);
    dxSpinEdit3 = yearSpin(u"dxSpinEdit3"_s, Panel1);
    Label8 = label(u"年"_s, u"Label8"_s, Panel1);
    // The month spinners take 1 to 12, while the year spinners keep yearSpin's default range of 0
    // to 9999.
    dxSpinEdit4 = yearSpin(u"dxSpinEdit4"_s, Panel1, 1, 12);
    Label9 = label(u"月"_s, u"Label9"_s, Panel1);
    Label11 = label(u"到"_s, u"Label11"_s, Panel1);
    dxSpinEdit5 = yearSpin(u"dxSpinEdit5"_s, Panel1);
    Label12 = label(u"年"_s, u"Label12"_s, Panel1);
    dxSpinEdit6 = yearSpin(u"dxSpinEdit6"_s, Panel1, 1, 12);
    Label13 = label(u"月"_s, u"Label13"_s, Panel1);
    for (QSpinBox *month : {dxSpinEdit4, dxSpinEdit6})
        month->setMinimumWidth(48);
    // The month span starts at January 2002 to December 2004, the same as MonthSpan's defaults.
    dxSpinEdit3->setValue(2002);
    dxSpinEdit4->setValue(1);
    dxSpinEdit5->setValue(2004);
    dxSpinEdit6->setValue(12);
    FlatButton1 = widgets::form::button(u"刷新"_s, u"FlatButton1"_s, this, [this] { FlatButton1Click(); });
    Label5 = label(u"统计时间："_s, u"Label5"_s, Panel1);
    // This label stays empty until InitPeriod writes the period stamp.
    Label6 = label({}, u"Label6"_s, Panel1);

    Panel3 = new ChartArea(u"Panel3"_s, Panel1);
    // DBChart1 to DBChart10 sit at indices 0 to 9, so chart number n is DBCharts.at(n - 1)
    // everywhere below.
    for (int n = 1; n <= 10; ++n)
        DBCharts << areaChart(u"DBChart%1"_s.arg(n), Panel3);
    // Charts 1 to 4 and chart 7 are pies. Charts 5, 6, 9 and 10 are horizontal bars, and chart 8
    // is vertical bars.
    const charts::SeriesKind kinds[10] = {
        charts::SeriesKind::Pie, charts::SeriesKind::Pie, charts::SeriesKind::Pie, charts::SeriesKind::Pie,
        charts::SeriesKind::HorizontalBars, charts::SeriesKind::HorizontalBars, charts::SeriesKind::Pie,
        charts::SeriesKind::Bars, charts::SeriesKind::HorizontalBars, charts::SeriesKind::HorizontalBars};
    for (int i = 0; i < 10; ++i) {
        charts::Chart *c = DBCharts.at(i);
        const int s = c->addSeries(kinds[i]);
        c->setMarks(charts::Marks::LabelPercent);
        // Only chart 8, which shows customer counts, uses two decimals.
        c->setValueDecimals(i == 7 ? 2 : 3);
        c->setCategoriesFromTop(true);
        // Charts 7 to 10 give each point its own colour. Charts 1 to 4 are loaded with the
        // PointColor field, and charts 5 and 6 get one fixed colour each just below.
        c->setVaryColours(s, i >= 6);
        // Every pie and bar chart shows the values while the mouse is held on it.
        c->setHeldMarks(charts::Marks::LabelValue);
    }
    DBCharts.at(4)->setSeriesColour(0, QColor(0x5B, 0x9B, 0xD5), true);
    DBCharts.at(5)->setSeriesColour(0, QColor(0x70, 0xAD, 0x47), true);
    // The area calls arrangeCharts whenever it is resized or asked to rearrange.
    Panel3->arrange = [this](const QSize &size) { arrangeCharts(size); };
    // Connects a chart's click to a member handler, which runs inside sys::guarded.
    auto onClick = [this](int chart, void (TfrmAllCRM::*handler)()) {
        connect(DBCharts.at(chart), &charts::Chart::clicked, this,
                [this, handler] { sys::guarded(this, [this, handler] { (this->*handler)(); }); });
    };
    // Charts 1 and 7 lead to the main-year detail, and charts 2, 8 and 10 to the comparison-year
    // detail. Both handlers act only in the type kind.
    onClick(0, &TfrmAllCRM::DBChart1Click);
    onClick(6, &TfrmAllCRM::DBChart1Click);
    onClick(1, &TfrmAllCRM::DBChart2Click);
    onClick(7, &TfrmAllCRM::DBChart2Click);
    onClick(9, &TfrmAllCRM::DBChart2Click);

    FlatButton2 = widgets::form::button(u"◀"_s, u"FlatButton2"_s, this, [this] { FlatButton2Click(); });
    FlatButton3 = widgets::form::button(u"▶"_s, u"FlatButton3"_s, this, [this] { FlatButton3Click(); });
    for (QPushButton *b : {FlatButton2, FlatButton3}) {
        // The step buttons are moved onto the chart area so they float over the charts wherever
        // placeStepButtons puts them. They stay hidden until the type kind shows them.
        b->setParent(Panel3);
        b->setFixedSize(StepButtonSize, StepButtonSize);
        b->setToolTip(b == FlatButton2 ? u"后一组业务类型"_s : u"前一组业务类型"_s);
        b->hide();
    }

    Panel4 = new QWidget(Panel3);
    Panel4->setObjectName(u"Panel4"_s);
    auto *summary = new QVBoxLayout(Panel4);
    summary->setContentsMargins(16, 4, 16, 4);
    summary->setSpacing(3);
    // Ten labels, Label14 to Label23, one for each level summary line; levelSummaryLines returns
    // at most ten lines.
    for (int n = 14; n <= 23; ++n) {
        QLabel *l = label({}, u"Label%1"_s.arg(n), Panel4);
        l->hide();
        summary->addWidget(l);
        summaryLabels << l;
    }
    summary->addStretch(1);
    Panel4->hide();

    // The returned panel layout goes unused, since nothing follows the area.
    layOutPage(this, Panel1, Label1,
               {Label2, dxPickEdit1, Label3, dxSpinEdit1, Label4, dxSpinEdit2, Label7, dxSpinEdit3, Label8, dxSpinEdit4,
                Label9, Label11, dxSpinEdit5, Label12, dxSpinEdit6, Label13, FlatButton1},
               {Label5, Label6}, Panel3);

    // The drill-down starts at the current main type of the colour list.
    if (!m_dm.QryTypeColor->isActive())
        m_dm.QryTypeColor->open();
    // The record count is kept as the upper bound of m_position in FlatButton3Click.
    m_typeRows = m_dm.QryTypeColor->recordCount();
    if (m_typeRows > 0) {
        // The first name comes from the current record. When the cursor is not on the first
        // record, it steps back one and the second name comes from that record, leaving the cursor
        // there. On the first record, m_secondName is not set here.
        m_firstName = m_dm.QryTypeColor->field(u"FristTypeName"_s).asString();
        if (m_dm.QryTypeColor->recNo() > 0) {
            m_dm.QryTypeColor->prior();
            m_secondName = m_dm.QryTypeColor->field(u"FristTypeName"_s).asString();
        }
    }

    connect(dxPickEdit1, &QComboBox::currentTextChanged, this, [this] { sys::guarded(this, [this] { dxPickEdit1Change(); }); });
    // The default kind works on years: the month span waits for the level and district kinds.
    for (QWidget *w : std::initializer_list<QWidget *>{Label7, dxSpinEdit3, Label8, dxSpinEdit4, Label9, Label11, dxSpinEdit5,
                                                        Label12, dxSpinEdit6, Label13})
        w->hide();
}

TfrmAllCRM::~TfrmAllCRM() = default;

QString TfrmAllCRM::kind() const { return dxPickEdit1->currentText(); }

// Built from the four span spinners, in MonthSpan's field order.
MonthSpan TfrmAllCRM::span() const
{
    return {dxSpinEdit3->value(), dxSpinEdit4->value(), dxSpinEdit5->value(), dxSpinEdit6->value()};
}

void TfrmAllCRM::placeStepButtons(int side)
{
    // The side is kept so that arrangeCharts can place the buttons again after a resize.
    m_side = side;
    const int w = Panel3->width();
    // Side 0 puts the buttons at the right edge of the left half, over the main-year charts; side
    // 1 puts them at the area's right edge. Example: an 800 × 600 area with side 0 puts ◀ at x 338
    // and ▶ at x 368, both at y 270.
    const int right = side == 0 ? w / 2 : w;
    FlatButton2->move(right - 2 * StepButtonSize - 10, Panel3->height() / 2 - StepButtonSize - 4);
    FlatButton3->move(right - StepButtonSize - 6, Panel3->height() / 2 - StepButtonSize - 4);
    for (QPushButton *b : {FlatButton2, FlatButton3}) {
        b->show();
        // raise keeps the buttons above the charts, which are their siblings on the same area.
        b->raise();
        b->setEnabled(true);
    }
}

void TfrmAllCRM::InitPeriod()
{
    // defaultPeriod supplies the year, the comparison year and the stamp for sys::clock's current
    // date.
    const Period p = defaultPeriod(sys::clock().today());
    dxSpinEdit1->setValue(p.year);
    dxSpinEdit2->setValue(p.comparisonYear);
    Label6->setText(p.stamp);
    if (kind() == TypeKind)
        placeStepButtons(0);
}

void TfrmAllCRM::showCharts(std::initializer_list<int> numbers)
{
    // The numbers are 1-based chart numbers, and any chart not listed is hidden.
    for (int i = 0; i < DBCharts.size(); ++i)
        DBCharts.at(i)->setVisible(std::find(numbers.begin(), numbers.end(), i + 1) != numbers.end());
}

void TfrmAllCRM::arrangeCharts(const QSize &area)
{
    // The right and bottom parts take w - w / 2 and h - h / 2, so odd sizes leave no gap: a width
    // of 801 splits into 400 and 401.
    const int w = area.width(), h = area.height();
    const QString k = kind();
    auto chart = [this](int n) { return DBCharts.at(n - 1); };
    if (k == OriginKind) {
        chart(1)->setGeometry(0, 0, w / 2, h);
        chart(2)->setGeometry(w / 2, 0, w - w / 2, h);
    } else if (k == QuarterOriginKind) {
        chart(1)->setGeometry(0, 0, w / 2, h / 2);
        chart(2)->setGeometry(w / 2, 0, w - w / 2, h / 2);
        chart(3)->setGeometry(0, h / 2, w / 2, h - h / 2);
        chart(4)->setGeometry(w / 2, h / 2, w - w / 2, h - h / 2);
    } else if (k == TypeKind) {
        chart(1)->setGeometry(0, 0, w / 2, h / 2);
        chart(2)->setGeometry(w / 2, 0, w - w / 2, h / 2);
        // In the type kind the detail charts sit below the year charts, with chart 6 at bottom
        // left and chart 5 at bottom right.
        chart(6)->setGeometry(0, h / 2, w / 2, h - h / 2);
        chart(5)->setGeometry(w / 2, h / 2, w - w / 2, h - h / 2);
        // The buttons are moved again only if they are already shown, and they keep the side last
        // chosen.
        if (FlatButton2->isVisible())
            placeStepButtons(m_side);
    } else if (k == LevelKind) {
        // The charts above, the summary lines below.
        const int chartHeight = h * 3 / 5;
        // The charts take three fifths of the height: a 500-pixel area gives 300 to the charts and
        // 200 to the summary panel.
        chart(7)->setGeometry(0, 0, w / 2, chartHeight);
        chart(8)->setGeometry(w / 2, 0, w - w / 2, chartHeight);
        Panel4->setGeometry(0, chartHeight, w, h - chartHeight);
    } else if (k == DistrictKind) {
        chart(9)->setGeometry(0, 0, w / 2, h);
        chart(10)->setGeometry(w / 2, 0, w - w / 2, h);
    }
}

void TfrmAllCRM::loadSeries(int chart, db::Query &query, const QString &labelField, bool coloured, Pass pass,
                            const QString &title)
{
    // The SUMIN total decides whether data is loaded. Pass::Positive needs a sum above 0, and
    // Pass::NonZero accepts any sum except 0. Otherwise the series is cleared so no earlier data
    // stays on the chart.
    charts::Chart *c = DBCharts.at(chart - 1);
    const double total = totalOf(query, u"SUMIN"_s);
    const bool passes = pass == Pass::Positive ? total > 0 : total != 0;
    if (passes)
        c->loadFromDataset(0, query, u"SUMIN"_s, labelField, coloured ? u"PointColor"_s : QString());
    else
        c->clearSeries(0);
    c->setLegendVisible(false);
    // The title and hidden legend are set either way, so an empty chart still names its analysis.
    c->setTitle(title);
}

void TfrmAllCRM::loadQueryFileSeries(int chart, db::Query &query, const QString &file, int year,
                                     const QString &labelField, const QString &title)
{
    // The series is cleared before the query runs, so if running the file throws, the chart is
    // left empty rather than showing earlier data.
    DBCharts.at(chart - 1)->clearSeries(0);
    runQueryFile(query, file, {{u"CurYear"_s, year}});
    loadSeries(chart, query, labelField, true, Pass::Positive, title);
}

void TfrmAllCRM::LoadRelationCharts()
{
    const QString k = kind();
    // The origin, quarter origin and type kinds work on years; the level and district kinds work
    // on the month span.
    const bool years = k == OriginKind || k == QuarterOriginKind || k == TypeKind;
    for (QWidget *w : std::initializer_list<QWidget *>{Label3, dxSpinEdit1})
        w->setVisible(years);
    // The comparison year applies only to the two kinds that compare two years.
    for (QWidget *w : std::initializer_list<QWidget *>{Label4, dxSpinEdit2})
        w->setVisible(k == OriginKind || k == TypeKind);
    for (QWidget *w : std::initializer_list<QWidget *>{Label7, dxSpinEdit3, Label8, dxSpinEdit4, Label9, Label11, dxSpinEdit5,
                                                        Label12, dxSpinEdit6, Label13})
        w->setVisible(!years);
    Panel4->setVisible(k == LevelKind);
    // The step buttons belong to the type kind alone.
    if (k != TypeKind) {
        FlatButton2->hide();
        FlatButton3->hide();
    }
    const int year = dxSpinEdit1->value(), comparison = dxSpinEdit2->value();

    if (k == OriginKind) {
        showCharts({1, 2});
        // The area is rearranged right after the charts are shown, so they get their geometry for
        // this kind at once rather than at the next resize.
        Panel3->rearrange();
        // Each year uses its own query, m_query[0] and m_query[1].
        loadQueryFileSeries(1, *m_query[0], u"data\\AllCRMOrigin.sql"_s, year, u"OperateOriginName"_s,
                            QString::number(year) + u"年度业务来源分析"_s);
        loadQueryFileSeries(2, *m_query[1], u"data\\AllCRMOrigin.sql"_s, comparison, u"OperateOriginName"_s,
                            QString::number(comparison) + u"年度业务来源分析"_s);
    } else if (k == QuarterOriginKind) {
        showCharts({1, 2, 3, 4});
        Panel3->rearrange();
        // Quarter q uses chart q, query q − 1 and the file numbered q.
        for (int q = 1; q <= 4; ++q) {
            // A quarter that cannot be loaded stays empty; the others still load.
            try {
                loadQueryFileSeries(q, *m_query[q - 1], u"data\\AllCRMOriginQuartar%1.sql"_s.arg(q), year,
                                    u"OperateOriginName"_s, QString::number(year) + u"第%1季度业务来源分析"_s.arg(q));
            } catch (const std::exception &) {
                DBCharts.at(q - 1)->clearSeries(0);
            }
        }
    } else if (k == TypeKind) {
        showCharts({1, 2, 5, 6});
        Panel3->rearrange();
        loadQueryFileSeries(1, *m_query[0], u"data\\AllCRMType.sql"_s, year, u"FristTypeName"_s,
                            QString::number(year) + u"年度业务类型分析"_s);
        loadQueryFileSeries(2, *m_query[1], u"data\\AllCRMType.sql"_s, comparison, u"FristTypeName"_s,
                            QString::number(comparison) + u"年度业务类型分析"_s);
        // The drill-down starts on the main year.
        ShowTypeDetail(0);
    } else if (k == LevelKind) {
        showCharts({7, 8});
        Panel3->rearrange();
        // Both level charts share the span parameters. The summary lines then run their own
        // statement on the data module's statistics query.
        const Params p = span().params();
        runStatistic(*m_query[0], levelAmountLines(), p);
        loadSeries(7, *m_query[0], u"Custlevel"_s, false, Pass::NonZero, u"销售额 单位(元)"_s);
        runStatistic(*m_query[1], levelCustomerLines(), p);
        loadSeries(8, *m_query[1], u"CustLevel"_s, false, Pass::NonZero, u"客户数量 单位(个)"_s);
        const QStringList lines = levelSummaryLines(m_dm, span());
        // Labels without a line are hidden, so fewer than ten levels leave no old text visible.
        for (int i = 0; i < summaryLabels.size(); ++i) {
            summaryLabels.at(i)->setVisible(i < lines.size());
            if (i < lines.size())
                summaryLabels.at(i)->setText(lines.at(i));
        }
    } else if (k == DistrictKind) {
        showCharts({9, 10});
        Panel3->rearrange();
        const Params p = span().params();
        runStatistic(*m_query[0], districtCustomerLines(), p);
        loadSeries(9, *m_query[0], u"Custdistdb"_s, false, Pass::NonZero, u"客户区域数量分析 单位(个)"_s);
        runStatistic(*m_query[1], districtAmountLines(), p);
        loadSeries(10, *m_query[1], u"Custdistdb"_s, false, Pass::NonZero, u"客户区域销售分析 单位(元)"_s);
    }
}

void TfrmAllCRM::ShowTypeDetail(int side)
{
    // Side 1 is the comparison year's side; any other value means the main year.
    const int year = side == 1 ? dxSpinEdit2->value() : dxSpinEdit1->value();
    struct Detail {
        int chart;
        db::Query *query;
        QString param, name;
    };
    // Chart 5 shows the first name's types through FristTypeName1 on m_query[2]. Chart 6 shows the
    // second name's types through FristTypeName2 on m_query[3].
    for (const Detail &d : {Detail{5, m_query[2], u"FristTypeName1"_s, m_firstName},
                            Detail{6, m_query[3], u"FristTypeName2"_s, m_secondName}}) {
        // The parameter name is both the placeholder typeDetailLines writes and the key bound
        // here.
        runStatistic(*d.query, typeDetailLines(d.param), {{u"CurYear"_s, year}, {d.param, d.name}});
        charts::Chart *c = DBCharts.at(d.chart - 1);
        // A main type without business in the year shows no bars.
        if (totalOf(*d.query, u"SUMIN"_s) > 0)
            c->loadFromDataset(0, *d.query, u"SUMIN"_s, u"OperateTypeName_S"_s);
        else
            c->clearSeries(0);
        c->setLegendVisible(false);
        // The title is the year followed by the main type name, such as "2003年" and then that
        // name.
        c->setTitle(QString::number(year) + u"年"_s + d.name);
    }
}

void TfrmAllCRM::FlatButton1Click() { LoadRelationCharts(); }

void TfrmAllCRM::dxPickEdit1Change()
{
    // Switching to the type kind starts the buttons on the main-year side, and other kinds hide
    // them.
    if (kind() == TypeKind) {
        placeStepButtons(0);
    } else {
        FlatButton2->hide();
        FlatButton3->hide();
    }
    LoadRelationCharts();
}

void TfrmAllCRM::DBChart1Click()
{
    // Only the type kind has a drill-down, so clicks in other kinds do nothing.
    if (kind() != TypeKind)
        return;
    // A click on a main-year chart moves the buttons over the left half and shows that year's
    // detail.
    placeStepButtons(0);
    ShowTypeDetail(0);
}

void TfrmAllCRM::DBChart2Click()
{
    if (kind() != TypeKind)
        return;
    // A click on a comparison-year chart moves the buttons to the right half and shows that year's
    // detail.
    placeStepButtons(1);
    ShowTypeDetail(1);
}

void TfrmAllCRM::FlatButton2Click()
{
    db::Query &colours = *m_dm.QryTypeColor;
    // The colour query's cursor marks the drill-down position. A step here takes the current
    // record as the first name, moves forward one record for the second and leaves the cursor
    // there. It runs only while m_position is at least 2, and each step counts m_position down.
    if (m_position >= 2 && !colours.isEmpty()) {
        m_firstName = colours.field(u"FristTypeName"_s).asString();
        // At the last record there is no next one, so only the first name changes.
        if (colours.recNo() < colours.recordCount() - 1) {
            colours.next();
            m_secondName = colours.field(u"FristTypeName"_s).asString();
        }
        ShowTypeDetail(m_side);
        --m_position;
    }
    // Both buttons are re-enabled whether or not a step was taken.
    FlatButton2->setEnabled(true);
    FlatButton3->setEnabled(true);
}

void TfrmAllCRM::FlatButton3Click()
{
    db::Query &colours = *m_dm.QryTypeColor;
    // Steps backward while m_position stays within m_typeRows, and each step counts m_position up.
    if (m_position <= m_typeRows && !colours.isEmpty()) {
        m_firstName = colours.field(u"FristTypeName"_s).asString();
        // At the first record there is no prior one, so only the first name changes.
        if (colours.recNo() > 0) {
            colours.prior();
            m_secondName = colours.field(u"FristTypeName"_s).asString();
        }
        ShowTypeDetail(m_side);
        ++m_position;
    }
    FlatButton2->setEnabled(true);
    FlatButton3->setEnabled(true);
}

void TfrmAllCRM::registerPrintStep(datamodule::PrintDispatch &dispatch, const QString &pageName)
{
    // The step holds a QPointer, so once the window is gone, or in any kind other than the type
    // kind, it prints nothing.
    dispatch.setStep(pageName, [self = QPointer(this)](report::ReportEngine &engine) {
        if (!self || self->kind() != TypeKind)
            return;
        // The data module's Query2 is closed, given the main year and reopened before the report
        // reads it.
        db::Query &q = *self->m_dm.Query2;
        q.close();
        q.setParam(u"CurYear"_s, self->dxSpinEdit1->value());
        q.prepare();
        q.open();
        // The report receives the year as the spinner's text.
        datamodule::printReport(engine, u"data\\Report\\operatetype.frf"_s, &q,
                         {{u"CurYear"_s, self->dxSpinEdit1->text()}});
    });
}

} // namespace analysis
