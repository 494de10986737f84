// The customer value page on a small office with known numbers (AnalysisFixture.h).
#include "AnalysisFixture.h"

#include "analysis/TfrmCustTotalValue.h"
#include "analysis/ValueStatistics.h"
#include "platform/charts/Chart.h"

#include <QComboBox>
#include <QLabel>
#include <QSpinBox>

using namespace Qt::StringLiterals;
using analysis::TfrmCustTotalValue;

namespace {

// Reads the labels of the first series' shown points, so only the first page counts.
QStringList labels(const charts::Chart *c)
{
    QStringList out;
    for (const charts::Point &p : c->shownPoints(0))
        out << p.label;
    return out;
}
// Reads the values of the first series' shown points, in shown order.
QList<double> values(const charts::Chart *c)
{
    QList<double> out;
    for (const charts::Point &p : c->shownPoints(0))
        out << p.value;
    return out;
}

} // namespace

class TestCustTotalValue : public QObject {
    Q_OBJECT

    std::unique_ptr<analysis_test::AnalysisFixture> f;
    // The page is built on f's data module, so cleanup resets it before the fixture.
    std::unique_ptr<TfrmCustTotalValue> w;

    // The page as the main-window command opens it, then on a kind and years of the test's choice.
    void open(const QString &kind, int year, int comparison = 2004)
    {
        // InitPeriod resets the years as the command does; the chosen years are then set over it.
        w->InitPeriod();
        w->dxSpinEdit1->setValue(year);
        w->dxSpinEdit2->setValue(comparison);
        // Setting the picker to the text it already has emits no change, so the refresh is called
        // directly.
        if (w->dxPickEdit1->currentText() == kind)
            w->FlatButton1Click();
        else
            w->dxPickEdit1->setCurrentText(kind); // the change handler reloads
    }

private slots:
    void init()
    {
        QLocale::setDefault(QLocale(u"zh_CN"_s));
        f = std::make_unique<analysis_test::AnalysisFixture>();
        // The page is built on the fixture's data module and sized like a shown page.
        w = std::make_unique<TfrmCustTotalValue>(*f->dm);
        w->resize(1000, 700);
    }
    void cleanup()
    {
        w.reset();
        f.reset();
    }

    void initPeriodResetsTheYears()
    {
        w->dxSpinEdit1->setValue(1999);
        w->InitPeriod();
        // InitPeriod overwrites the 1999 with the default year, comparison year and stamp.
        QCOMPARE(w->dxSpinEdit1->value(), 2023);
        QCOMPARE(w->dxSpinEdit2->value(), 2024);
        QCOMPARE(w->Label6->text(), u"2024/5/15"_s);
    }

    // Bars are the contract sums, rows ordered by expected gross profit.
    void annualRanking()
    {
        open(TfrmCustTotalValue::AnnualKind, 2003);
        // 华信 comes before 东方 because rows follow expected gross profit; the bars still show the
        // contract sums.
        QCOMPARE(labels(w->DBChart1), (QStringList{u"华信"_s, u"东方"_s}));
        QCOMPARE(values(w->DBChart1), (QList<double>{150000, 80000}));
        QCOMPARE(w->DBChart1->title(), u"2003年度客户业务量排行榜"_s);
        // The annual kind hides the second chart and the comparison year.
        QVERIFY(!w->DBChart2->isVisibleTo(w.get()));
        QVERIFY(!w->dxSpinEdit2->isVisibleTo(w.get()));
    }

    // An October deal counts in quarter 4, in the bars and in the statistics.
    void quarterlyRanking()
    {
        open(TfrmCustTotalValue::QuarterKind, 2003);
        // The quarter kind gives one chart per quarter of 2003: 100,000 in quarter 1, 东方 in
        // quarter 2, nothing in quarter 3 and 50,000 in quarter 4.
        QCOMPARE(values(w->DBChart1), QList<double>{100000});
        QCOMPARE(labels(w->DBChart2), QStringList{u"东方"_s});
        QCOMPARE(values(w->DBChart3), QList<double>{});
        QCOMPARE(values(w->DBChart4), QList<double>{50000});
        QCOMPARE(w->DBChart4->title(), u"2003第4季度季度客户业务量排行榜"_s);
        // Before any click the statistics describe quarter 1.
        QCOMPARE(w->Label7->text(), u"2003年第1季新建客户:1个； A类：1个；B类：0个；C类：0个；"_s);
        // Quarter statistics use fewer lines: Label10 is hidden and Label11 is empty.
        QVERIFY(!w->Label10->isVisibleTo(w.get()));
        QCOMPARE(w->Label11->text(), QString());

        // Clicking the quarter 4 chart recomputes the labels for that quarter.
        w->DBChart4Click();
        QCOMPARE(w->Label7->text(), u"2003年第4季新建客户:1个； A类：0个；B类：1个；C类：0个；"_s);
        // 50,000 yuan reads as 5万元.
        QCOMPARE(w->Label8->text(), u"2003年第4季业务数量:1个；总合同金额:5万元"_s);
        QCOMPARE(w->Label9->text(), u"2003年第4季预计毛利:2万元；总收入:0.2万元"_s);

        // Going back to the annual kind shows Label10 again.
        w->dxPickEdit1->setCurrentText(TfrmCustTotalValue::AnnualKind);
        QVERIFY(w->Label10->isVisibleTo(w.get()));
    }

    // Income counts the yuan amount of each item: 100 USD and 100 JPY are 834 yuan, not 200.
    void yearStatistics()
    {
        open(TfrmCustTotalValue::AnnualKind, 2003);
        QCOMPARE(w->Label7->text(), u"2003年末我的客户总计：3个；  其中：A类：2 个；B类：1个；C类：0个；"_s);
        QCOMPARE(w->Label13->text(), u"其中：A类：2 个；B类：1个；C类：0个；"_s);
        QCOMPARE(w->Label8->text(), u"2003年度新建客户：2个；  其中：A类：1 个；B类：1 个；C类：0 个；"_s);
        QCOMPARE(w->Label9->text(), u"2003年度新业务数量：3个；总合同金额：23万元"_s);
        // The income is 12,834 yuan, read as 1.2834万元.
        QCOMPARE(w->Label10->text(), u"2003年度预计毛利：6万元；总收入：1.2834万元"_s);
        QCOMPARE(w->Label11->text(), u"2003年度完成业务数量：2个； 未完成业务数量：1 个"_s);
        // 2 of 3 contracts done is 66.666…%, shown as 66.66%: cut to two decimals, not rounded.
        QCOMPARE(w->Label12->text(), u"2003年度完成结果分析： 完成：66.66%； 中止：0%； 解除：0%； 纠纷：0%"_s);
    }

    // Clicks recompute the statistics of the clicked chart's year; the bars stay.
    void twoYearClicks()
    {
        // In the two-year kind, DBChart1 holds the year and DBChart2 holds the comparison year.
        open(TfrmCustTotalValue::TwoYearKind, 2003, 2004);
        QVERIFY(w->dxSpinEdit2->isVisibleTo(w.get()));
        QCOMPARE(labels(w->DBChart2), QStringList{u"南方"_s});
        QCOMPARE(w->DBChart2->title(), u"2004两年度客户业务量排行榜比较"_s);
        w->dxSpinEdit1->setValue(2002); // not taken before "刷新"
        // The click on the comparison chart reads 2004 and ignores the spin box value set just
        // before.
        w->DBChart2Click();
        QVERIFY(w->Label9->text().startsWith(u"2004年度新业务数量：1个"_s));
        // Clicks change only the statistics labels; the bars of the first chart stay as loaded.
        QCOMPARE(labels(w->DBChart1), (QStringList{u"华信"_s, u"东方"_s}));
        w->dxSpinEdit1->setValue(2003);
        // After the year box is set back to 2003, a click on the first chart reads that year.
        w->DBChart1Click();
        QVERIFY(w->Label9->text().startsWith(u"2003年度"_s));
    }

    void oldYearsKeepTheTexts()
    {
        open(TfrmCustTotalValue::AnnualKind, 2003);
        const QString before = w->Label7->text();
        // 1900 has no data: the chart empties but the labels keep their texts and no message
        // appears.
        w->dxSpinEdit1->setValue(1900);
        w->FlatButton1Click();
        QCOMPARE(w->Label7->text(), before);
        QVERIFY(w->DBChart1->shownPoints(0).isEmpty());
        QVERIFY(f->messageTexts().isEmpty());
    }

    // Report mode fills the figures and leaves the labels alone.
    void reportFigures()
    {
        open(TfrmCustTotalValue::AnnualKind, 2003);
        const QString label9 = w->Label9->text();
        // With true, YearStatistics fills yearValueStats for 2004 and leaves every label as it
        // was.
        w->YearStatistics(2004, true);
        QCOMPARE(w->Label9->text(), label9);
        const analysis::YearValueStats &s = w->yearValueStats;
        // For 2004: four customers up to then, one new, one contract worth 40,000 with 5,000
        // expected profit, and no income.
        QCOMPARE(s.CountCustToNow, 4);
        QCOMPARE(s.CountCustInTerm, 1);
        QCOMPARE(s.CountOperateInTerm, 1);
        QCOMPARE(s.SumofGoal, 40000.0);
        QCOMPARE(s.SumofPayment, 5000.0);
        QCOMPARE(s.SumofIn, 0.0);
    }

    // The page as it looks (saved for review when CRM_SCREENSHOTS names a folder).
    void looksFinished()
    {
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        // Each kind is opened in turn; a saved shot is named by the picker index.
        for (const QString &kind : {TfrmCustTotalValue::AnnualKind, TfrmCustTotalValue::TwoYearKind, TfrmCustTotalValue::QuarterKind}) {
            open(kind, 2003);
            QCoreApplication::processEvents(); // lays the charts out
            const QImage shot = w->grab().toImage();
            QVERIFY(!shot.isNull());
            const QString dir = qEnvironmentVariable("CRM_SCREENSHOTS");
            if (!dir.isEmpty())
                shot.save(dir + u"/value-"_s + QString::number(w->dxPickEdit1->currentIndex()) + u".png"_s);
        }
    }
};

QTEST_MAIN(TestCustTotalValue)
#include "tst_custtotalvalue.moc"
