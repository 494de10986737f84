// The financial and current-customer pages driven as the main window's commands drive them, and
// their prints through the dispatch: template, data band, variables, and the scroll sync paused meanwhile.
#include "FinanceFixture.h"

#include "analysis/TfrmAllFinanical.h"
#include "analysis/TfrmCurCustDetail.h"
#include "analysis/TfrmCurCustValue.h"
#include "analysis/TfrmFinanicalC.h"
#include "datamodule/PrintDispatch.h"
#include "platform/charts/Chart.h"
#include "platform/db/Query.h"
#include "platform/report/ReportEngine.h"
#include "platform/widgets/DBDateEdit.h"
#include "platform/widgets/DBPickEdit.h"
#include "platform/widgets/DBSpinEdit.h"
#include "platform/widgets/GroupedGrid.h"
#include "platform/widgets/GroupedGridModel.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeView>

using namespace analysis;

namespace {

// Walks the points of one series in the order the chart holds them, so a comparison checks both
// the labels and their order.
QStringList labels(const charts::Chart *chart, int series)
{
    QStringList out;
    for (const charts::Point &p : chart->points(series))
        out << p.label;
    return out;
}

// A QList<double> comparison is exact, so expected values must match the stored numbers bit for
// bit.
QList<double> values(const charts::Chart *chart, int series)
{
    QList<double> out;
    for (const charts::Point &p : chart->points(series))
        out << p.value;
    return out;
}

// With CRM_GRAB_DIR set, saves a picture of the page there for a look.
void grab(QWidget &w, const QString &file)
{
    // Returns before the widget is shown, so ordinary runs never show or grab anything.
    if (qEnvironmentVariableIsEmpty("CRM_GRAB_DIR"))
        return;
    // With this attribute, show() lays the page out and makes it grabbable without opening a
    // window on screen.
    w.setAttribute(Qt::WA_DontShowOnScreen);
    w.show();
    // Lets pending layout and paint events run, so the grab holds the finished page.
    QCoreApplication::processEvents();
    // A failed save is recorded as a failure. QVERIFY only returns from this helper, so the
    // calling test goes on.
    QVERIFY(w.grab().save(QDir(qEnvironmentVariable("CRM_GRAB_DIR")).filePath(file)));
}

// What a print showed: the template, the data band, the variables as the template writes them.
struct Shown {
    // File name only, without the data path.
    QString templateFile;
    // The engine's data band at preview time. It is null when the report has none.
    db::Dataset *dataset = nullptr;
    bool scrollSyncPaused = false;
    // The rendered report, searched for figures the variables alone don't show.
    QString html;
};

} // namespace

class TestFinanceWindows : public QObject
{
    Q_OBJECT
    FinanceFixture f;
    // Rebuilt in each init, so no template or state carries from one test into the next.
    std::unique_ptr<report::ReportEngine> m_engine;
    // Holds a reference to m_engine, so it must be destroyed first; cleanup resets it before the
    // engine.
    std::unique_ptr<datamodule::PrintDispatch> m_dispatch;
    // Gets one entry per preview, so its size counts how many reports reached the screen.
    QList<Shown> m_shown;
    QHash<QString, QString> m_vars; // of the last preview

    // Clears first, so a name the current template lacks can't keep a value from an earlier
    // preview.
    void captureVariables(report::ReportEngine &e, const QStringList &names)
    {
        m_vars.clear();
        for (const QString &n : names)
            m_vars.insert(n, e.variableText(n));
    }

private slots:
    void init()
    {
        f.setUp();
        // The shipped templates, so a print shows what the user gets.
        const QDir shipped(qEnvironmentVariable("CRM_SOURCE_DIR") + u"/resources/data/Report"_s);
        // QFile::copy doesn't create folders, so the Report folder must exist before the loop.
        QDir().mkpath(f.folder->dataPath() + u"/Report"_s);
        for (const QString &t : shipped.entryList({u"*.frf"_s}, QDir::Files))
            QVERIFY(QFile::copy(shipped.filePath(t), f.folder->dataPath() + u"/Report/"_s + t));
        m_engine = std::make_unique<report::ReportEngine>();
        m_dispatch = std::make_unique<datamodule::PrintDispatch>(*m_engine);
        m_shown.clear();
        // The hook runs inside the print, so scrollSyncPaused here records the state during
        // printing. The later checks compare it with the state after the print returns.
        report::ReportEngine::setPreviewHook([this](report::ReportEngine &e, report::PreparedReport &) {
            m_shown.append({QFileInfo(e.templatePath()).fileName(), e.dataset(), f.dm->scrollSyncPaused(), e.renderHtml()});
            // Nine fixed names plus five periods times four suffixes, such as Q1In or YearRatio:
            // 29 variables in all.
            QStringList names{u"CurYear"_s, u"InAmount"_s, u"OutAmount"_s, u"ProfileAmount"_s, u"CurCust"_s,
                              u"CreateTime"_s, u"ProfileRatio"_s, u"ZCRatio"_s, u"OperateNum"_s};
            for (const QString &p : {u"Year"_s, u"Q1"_s, u"Q2"_s, u"Q3"_s, u"Q4"_s})
                for (const QString &k : {u"In"_s, u"Out"_s, u"Profile"_s, u"Ratio"_s})
                    names << p + k;
            captureVariables(e, names);
        });
    }
    void cleanup()
    {
        // The hook captures this and f, so it is removed before the objects it uses are freed.
        report::ReportEngine::setPreviewHook({});
        m_dispatch.reset();
        m_engine.reset();
        f.tearDown();
    }

    void totalAnalysisByKind()
    {
        TfrmAllFinanical w;
        w.resize(1000, 700);
        // The defaults are the year before and the year of the date that Label6 shows.
        w.InitPeriod();
        QCOMPARE(w.dxSpinEdit1->value(), 2023);
        QCOMPARE(w.dxSpinEdit2->value(), 2024);
        QCOMPARE(w.Label6->text(), u"2024/5/15"_s);
        // The second year is set before loading, so DBChart2 draws 2022.
        w.dxSpinEdit2->setValue(2022);
        w.LoadFinanceCharts();
        QVERIFY(w.DBChart1->isVisibleTo(&w) && w.DBChart2->isVisibleTo(&w));
        QVERIFY(!w.DBChart3->isVisibleTo(&w) && !w.DBChart5->isVisibleTo(&w));
        QCOMPARE(labels(w.DBChart1, 0), (QStringList{u"收入"_s, u"支出"_s, u"利润"_s, u"利润率"_s}));
        QCOMPARE(w.DBChart1->title(), u"2023年度财务分析"_s);
        // The ratio is the bare fraction, tiny beside the amounts.
        QCOMPARE(values(w.DBChart1, 0), (QList<double>{185000, 50000, 135000, double(float(135000.0 / 185000.0))}));
        QCOMPARE(w.DBChart1->points(0)[3].colour, QColor(252, 252, 78));
        // A year without income: ratio 0, profit minus the expenses.
        QCOMPARE(values(w.DBChart2, 0), (QList<double>{0, 8000, -8000, 0}));
        QCOMPARE(w.DBChart2->title(), u"2022年度财务分析"_s);
        grab(w, u"financial-twoyear.png"_s);

        w.dxPickEdit1->setCurrentText(TfrmAllFinanical::quarterKind()); // the user's choice reloads
        // The quarter kind hides the second year and its label.
        QVERIFY(!w.Label4->isVisibleTo(&w) && !w.dxSpinEdit2->isVisibleTo(&w));
        QVERIFY(w.DBChart4->isVisibleTo(&w));
        QCOMPARE(w.DBChart2->title(), u"2023年第2季度财务分析"_s);
        // The second quarter had only 20000 of expenses, so profit is −20000 and the ratio 0.
        QCOMPARE(values(w.DBChart2, 0), (QList<double>{0, 20000, -20000, 0}));
        // With 35000 of income and no expenses, the ratio is 35000 / 35000 = 1.
        QCOMPARE(values(w.DBChart4, 0), (QList<double>{35000, 0, 35000, 1}));
        grab(w, u"financial-quarter.png"_s);

        w.dxPickEdit1->setCurrentText(TfrmAllFinanical::monthKind());
        QVERIFY(w.DBChart5->isVisibleTo(&w) && !w.DBChart1->isVisibleTo(&w));
        QCOMPARE(w.DBChart5->title(), u"2023年度收益比较图"_s);
        QCOMPARE(labels(w.DBChart5, 0).first(), u"1月份"_s);
        // Months with a loss show 0 in the first series and the negative profit in the second. Jan
        // 100000 + Mar 50000 = 150000, and Nov 10000 + Dec 25000 = 35000, which match the quarter
        // figures above.
        QCOMPARE(values(w.DBChart5, 0), (QList<double>{100000, 0, 50000, 0, 0, 0, 0, 0, 0, 0, 10000, 25000}));
        QCOMPARE(values(w.DBChart5, 1), (QList<double>{100000, -30000, 50000, -20000, 0, 0, 0, 0, 0, 0, 10000, 25000}));
        grab(w, u"financial-month.png"_s);

        w.dxPickEdit1->setCurrentText(TfrmAllFinanical::twoYearKind());
        // Back in the two-year kind, the second year field and its label show again.
        QVERIFY(w.Label4->isVisibleTo(&w) && w.dxSpinEdit2->isVisibleTo(&w));
    }

    void customAnalysisLines()
    {
        TfrmFinanicalC w;
        QCOMPARE(w.dxDateEdit1->date(), QDate(2024, 1, 1));
        QCOMPARE(w.dxDateEdit2->date(), QDate(2024, 5, 15));
        // The first radio button gives the quarter view, as the title checked below shows.
        QVERIFY(w.FlatRadioButton1->isChecked());
        w.dxDateEdit1->setDate(QDate(2023, 12, 31)); // later than the other end
        w.dxDateEdit2->setDate(QDate(2023, 1, 1));
        QTest::mouseClick(w.FlatButton1, Qt::LeftButton);
        // The title runs from 2023 Q1 to Q4 although the start date was set later than the end
        // date, so the two ends are put in order before loading.
        QCOMPARE(w.DBChart5->title(), u"2023年第1季度－2023年第4季度财务分析"_s);
        // The series are income, expenses (negative) and profit. For example, Q1 is 150000 − 30000
        // = 120000 and Q2 is 0 − 20000 = −20000.
        QCOMPARE(values(w.DBChart5, 0), (QList<double>{150000, 0, 0, 35000}));
        QCOMPARE(values(w.DBChart5, 1), (QList<double>{-30000, -20000, 0, 0})); // below the zero line
        QCOMPARE(values(w.DBChart5, 2), (QList<double>{120000, -20000, 0, 35000}));
        w.resize(1000, 600);
        grab(w, u"financialc-quarter.png"_s);

        // The second radio button gives the month view. The days within the start and end months
        // don't cut any month off.
        w.FlatRadioButton2->setChecked(true);
        w.dxDateEdit1->setDate(QDate(2023, 11, 15));
        w.dxDateEdit2->setDate(QDate(2024, 2, 20));
        QTest::mouseClick(w.FlatButton1, Qt::LeftButton);
        QCOMPARE(labels(w.DBChart5, 0), (QStringList{u"11月"_s, u"12月"_s, u"1月"_s, u"2月"_s}));
        QCOMPARE(values(w.DBChart5, 0), (QList<double>{10000, 25000, 37000, 0}));
        QCOMPARE(values(w.DBChart5, 1), (QList<double>{0, 0, 0, -30000}));
        QCOMPARE(w.DBChart5->title(), u"2023年11月－2024年2月财务分析"_s);
        grab(w, u"financialc-month.png"_s);

        // An empty box counts as today, without a word.
        w.dxDateEdit1->setDate(QDate());
        QTest::mouseClick(w.FlatButton1, Qt::LeftButton);
        // The empty start counts as 2024-05-15, the date the page started with. Against the end of
        // 2024-02-20 the ends swap, giving February to May.
        QCOMPARE(labels(w.DBChart5, 0), (QStringList{u"2月"_s, u"3月"_s, u"4月"_s, u"5月"_s}));
        QVERIFY(f.services->messages.shown.isEmpty());
    }

    void detailGroupsByBusinessAndDirection()
    {
        TfrmCurCustDetail w(*f.dm);
        f.selectCustomer(1);
        w.ShowCustDetail();
        QCOMPARE(w.Label2->text(), u"华信收支明细分析"_s);
        // Profit is 182000 − 58000 = 124000.
        QCOMPARE(w.Label1->text(), u"当前客户：华信, 收入＝182,000元, 支出＝58,000元, 利润＝124,000元"_s);
        QCOMPARE(w.Query1->recordCount(), 8);
        QCOMPARE(w.Query1->field(u"ItemDescription"_s).asString(), u"设计费"_s); // the grid's first row

        widgets::GroupedGridModel *model = w.dxDBGridOperateList->groupModel();
        const int rmb = w.dxDBGridOperateList->columnOf(u"RMB"_s);
        QStringList groups;
        // Top-level groups are businesses and their children are directions. Each group is also
        // checked to be expanded.
        for (const QModelIndex &g : model->groupIndexes()) {
            if (!g.parent().isValid())
                QVERIFY(model->groupSum(g, rmb).isNull()); // no sum of income and expense together
            if (g.parent().isValid())
                groups << model->groupValueText(g.parent()) + u'/' + model->groupValueText(g) + u'='
                              + QString::number(model->groupSum(g, rmb).toDouble());
            QVERIFY(w.dxDBGridOperateList->view()->isExpanded(g));
        }
        w.resize(900, 500);
        grab(w, u"curcust-detail.png"_s);
        // Income 75000 + 107000 = 182000 and expenses 20000 + 38000 = 58000 match Label1. The 999
        // row without a direction counts in neither.
        QCOMPARE(groups, (QStringList{u"年度画册/收入=75000"_s, u"年度画册/无收支=999"_s, u"年度画册/支出=20000"_s,
                                      u"网站建设/收入=107000"_s, u"网站建设/支出=38000"_s}));

        // No group closes.
        const QModelIndex first = model->groupIndexes().first();
        // The collapse is undone, and the group reads as expanded right afterwards.
        w.dxDBGridOperateList->view()->collapse(first);
        QVERIFY(w.dxDBGridOperateList->view()->isExpanded(first));

        // Without a current customer the page keeps what it shows.
        f.folder->exec(u"DELETE FROM Customers"_s);
        // Refreshing the table after the delete leaves it without a current record.
        f.dm->tlbCust->refresh();
        w.ShowCustDetail();
        QCOMPARE(w.Label2->text(), u"华信收支明细分析"_s);
        QVERIFY(f.services->messages.shown.isEmpty());
    }

    void valuePageOfACustomer()
    {
        TfrmCurCustValue w(*f.dm);
        QCOMPARE(w.Label6->text(), u"2024/5/15"_s);
        f.selectCustomer(2);
        w.ShowCustValue();
        QVERIFY(f.services->messages.shown.isEmpty());
        QCOMPARE(w.Label1->text(), u"东方客户价值分析"_s);
        QCOMPARE(w.Label2->text(), u"当前客户：东方"_s);
        QCOMPARE(w.Label3->text(), u"创建时间：2023/10/20"_s);
        // Seven month labels, ending in May, the month of the date in Label6.
        QCOMPARE(labels(w.DBChart1, 0), (QStringList{u"11月"_s, u"12月"_s, u"1月"_s, u"2月"_s, u"3月"_s, u"4月"_s, u"5月"_s}));
        QCOMPARE(values(w.DBChart1, 0), (QList<double>{10000, 0, 30000, 0, 0, 0, 0}));
        QCOMPARE(w.DBChart1->title(), u"东方2023年11月－2024年5月收入趋势图"_s);
        // 10000 + 30000 = 40000 is shown in units of ten thousand as 4.
        QCOMPARE(w.lblInAmount->text(), u"总收入：4万元"_s);
        QCOMPARE(w.lblProfileRatio->text(), u"平均利润率：25.00%"_s);
        // The label is hidden, yet its text is still filled in.
        QVERIFY(!w.lblSSInAmount->isVisibleTo(&w));
        QCOMPARE(w.lblSSInAmount->text(), u"诉讼类收入总额：1万元"_s);
        w.resize(1000, 600);
        grab(w, u"curcust-value.png"_s);
    }

    void valuePageMessages()
    {
        TfrmCurCustValue w(*f.dm);
        w.ShowCustValue(); // the customer table is not open
        QCOMPARE(f.services->messages.shown.size(), 1);
        QCOMPARE(f.services->messages.shown[0].text, u"对不起，没有当前客户！"_s);
        QCOMPARE(f.services->messages.shown[0].title, u"系统提示"_s);
        QCOMPARE(f.services->messages.shown[0].icon, sys::Icon::Warning);
        // Label2 keeps its bare caption when there is no current customer.
        QCOMPARE(w.Label2->text(), u"客户名称："_s);

        // Without items: the months from the creation on, all zero, and the labels.
        f.selectCustomer(3);
        // The second call adds a second message rather than replacing the first.
        w.ShowCustValue();
        QCOMPARE(f.services->messages.shown.size(), 2);
        QCOMPARE(f.services->messages.shown[1].text, u"对不起，没有任何业务流！"_s);
        QCOMPARE(labels(w.DBChart1, 0), (QStringList{u"3月"_s, u"4月"_s, u"5月"_s}));
        QCOMPARE(values(w.DBChart1, 0), (QList<double>{0, 0, 0}));
        QCOMPARE(w.lblOperateNum->text(), u"业务数量：0个"_s);
        // With no business the ratio shows as 0%, without the two decimals of 25.00%.
        QCOMPARE(w.lblProfileRatio->text(), u"平均利润率：0%"_s);
    }

    void financialPrint()
    {
        TfrmAllFinanical w;
        // Binds the page to the dispatch key, so print with that key reaches this page.
        w.registerPrintStep(*m_dispatch, u"dxTSFinancial"_s);
        // LoadFinanceCharts is never called, so the figures checked below come from the print
        // itself.
        w.InitPeriod();
        m_dispatch->print(u"dxTSFinancial"_s, *f.dm);
        QCOMPARE(m_shown.size(), 1);
        QCOMPARE(m_shown[0].templateFile, u"FinancialResult.frf"_s);
        // True while the preview ran, false once print returned.
        QVERIFY(m_shown[0].scrollSyncPaused);
        QVERIFY(!f.dm->scrollSyncPaused());
        QCOMPARE(m_vars.value(u"CurYear"_s), u"2023"_s);
        QCOMPARE(m_vars.value(u"Q1In"_s), u"15.00"_s); // 150000 yuan
        QCOMPARE(m_vars.value(u"YearIn"_s), u"18.50"_s);
        // 135000 / 185000 = 72.97%, the same ratio the chart holds as a fraction.
        QCOMPARE(m_vars.value(u"YearRatio"_s), u"72.97%"_s);
        // The second quarter's profit of −20000 is −2.00 in units of ten thousand. With no income
        // its ratio is 0.00%.
        QCOMPARE(m_vars.value(u"Q2Profile"_s), u"-2.00"_s);
        QCOMPARE(m_vars.value(u"Q2Ratio"_s), u"0.00%"_s);
        QVERIFY(m_shown[0].html.contains(u"18.50"_s));
        // The print leaves its figures in YearFinanceStats; entry 4 holds 35000 of income.
        QCOMPARE(w.YearFinanceStats[4].in, 35000.0);
    }

    void detailPrint()
    {
        TfrmCurCustDetail w(*f.dm);
        w.registerPrintStep(*m_dispatch, u"dxTSCurCustDetail"_s);
        f.selectCustomer(1);
        w.ShowCustDetail();
        m_dispatch->print(u"dxTSCurCustDetail"_s, *f.dm);
        QCOMPARE(m_shown.size(), 1);
        QCOMPARE(m_shown[0].templateFile, u"CurCustDetail.frf"_s);
        // The report's data band is the page's own query, so it prints the rows the grid shows.
        QCOMPARE(m_shown[0].dataset, w.Query1);
        // Amounts are written with group separators and two decimals.
        QCOMPARE(m_vars.value(u"InAmount"_s), u"182,000.00"_s);
        QCOMPARE(m_vars.value(u"ProfileAmount"_s), u"124,000.00"_s);
        QVERIFY(m_shown[0].html.contains(u"首付款"_s));

        // Without a customer: the message and no report; the pause ends all the same.
        f.folder->exec(u"DELETE FROM Customers"_s);
        f.dm->tlbCust->refresh();
        m_dispatch->print(u"dxTSCurCustDetail"_s, *f.dm);
        // Still one entry: this print showed no preview.
        QCOMPARE(m_shown.size(), 1);
        QCOMPARE(f.services->messages.shown.size(), 1);
        QCOMPARE(f.services->messages.shown[0].text, u"对不起，当前没有客户记录！"_s);
        QVERIFY(!f.dm->scrollSyncPaused());

        // A failure on this page stays silent.
        QVERIFY(QFile::remove(f.folder->dataPath() + u"/Report/CurCustDetail.frf"_s));
        // A folder under the template's name makes loading fail. print must still return normally,
        // since an exception would fail the test.
        QVERIFY(QDir().mkpath(f.folder->dataPath() + u"/Report/CurCustDetail.frf"_s)); // unreadable
        m_dispatch->print(u"dxTSCurCustDetail"_s, *f.dm);
        QVERIFY(!f.dm->scrollSyncPaused());
    }

    void valuePrint()
    {
        TfrmCurCustValue w(*f.dm);
        w.registerPrintStep(*m_dispatch, u"dxTSCurCustValue"_s);
        f.selectCustomer(2);
        w.ShowCustValue();
        m_dispatch->print(u"dxTSCurCustValue"_s, *f.dm);
        QCOMPARE(m_shown.size(), 1);
        QCOMPARE(m_shown[0].templateFile, u"CurCustValue.frf"_s);
        // This report has no data band and is built from variables alone.
        QCOMPARE(m_shown[0].dataset, nullptr);
        QCOMPARE(m_vars.value(u"CurCust"_s), u"当前客户：东方"_s);
        QCOMPARE(m_vars.value(u"CreateTime"_s), u"创建时间：2023/10/20"_s);
        QCOMPARE(m_vars.value(u"OperateNum"_s), u"业务数量：2个"_s);
        // The variables carry whole label texts, prefixes included.
        QCOMPARE(m_vars.value(u"ZCRatio"_s), u"占总收入比例：0.00%"_s);
        QVERIFY(m_shown[0].html.contains(u"平均利润率：25.00%"_s));
        QVERIFY(!f.dm->scrollSyncPaused());
    }

    void queryErrorClearsTheMarker()
    {
        TfrmAllFinanical w;
        w.registerPrintStep(*m_dispatch, u"dxTSFinancial"_s);
        // Removing one of the SQL files the print reads makes the query throw db::Error from
        // inside print.
        QVERIFY(QFile::remove(f.folder->dataPath() + u"/ALLFinanicalQ2.SQL"_s));
        QVERIFY_THROWS_EXCEPTION(db::Error, m_dispatch->print(u"dxTSFinancial"_s, *f.dm));
        QVERIFY(m_shown.isEmpty());
        // The pause is ended even though the exception escaped print.
        QVERIFY(!f.dm->scrollSyncPaused());
    }
};

QTEST_MAIN(TestFinanceWindows)
#include "tst_financewindows.moc"
