// The customer relationship page on a small office with known numbers (AnalysisFixture.h).
#include "AnalysisFixture.h"

#include "analysis/PageParts.h"
#include "analysis/TfrmAllCRM.h"
#include "platform/charts/Chart.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

using namespace Qt::StringLiterals;
using analysis::TfrmAllCRM;

namespace {

using Slices = QList<std::pair<QString, double>>;

// Reads the points shown in series 0 as label/value pairs, in the order the chart shows them, so a
// test can compare a whole pie at once.
Slices slices(const charts::Chart *c)
{
    Slices out;
    for (const charts::Point &p : c->shownPoints(0))
        out.append({p.label, p.value});
    return out;
}

} // namespace

class TestAllCRM : public QObject {
    Q_OBJECT

    std::unique_ptr<analysis_test::AnalysisFixture> f;
    std::unique_ptr<TfrmAllCRM> w;

    // The tests number charts from 1 over DBCharts, which starts at 0.
    charts::Chart *chart(int n) const { return w->DBCharts.at(n - 1); }
    // Sets both years and loads a kind. Choosing the kind already shown emits no change from the
    // combo box, so the reload button is clicked instead; otherwise changing the text loads it.
    void open(const QString &kind, int year = 2003, int comparison = 2004)
    {
        w->InitPeriod();
        w->dxSpinEdit1->setValue(year);
        w->dxSpinEdit2->setValue(comparison);
        if (w->dxPickEdit1->currentText() == kind)
            w->FlatButton1Click();
        else
            w->dxPickEdit1->setCurrentText(kind);
    }
    void span(int startYear, int startMonth, int endYear, int endMonth)
    {
        w->dxSpinEdit3->setValue(startYear);
        w->dxSpinEdit4->setValue(startMonth);
        w->dxSpinEdit5->setValue(endYear);
        w->dxSpinEdit6->setValue(endMonth);
    }

private slots:
    void init()
    {
        // The Chinese locale fixes the thousands separators and percent format that the summary
        // labels are compared against, e.g. "230,000".
        QLocale::setDefault(QLocale(u"zh_CN"_s));
        f = std::make_unique<analysis_test::AnalysisFixture>();
        w = std::make_unique<TfrmAllCRM>(*f->dm);
        w->resize(1000, 700);
    }
    void cleanup()
    {
        w.reset();
        f.reset();
    }

    // The shipped query file: income in yuan per origin of the year's business, in the origin's colour.
    void originPies()
    {
        open(TfrmAllCRM::OriginKind);
        // 老客户 gets 827 + 7 from the March deal plus 10000 from 东方's, making 10834. 网站 gets 华信's
        // October 2000. The 5000 expense is left out.
        QCOMPARE(slices(chart(1)), (Slices{{u"老客户"_s, 10834}, {u"网站"_s, 2000}}));
        // Colours are "$BBGGRR" texts, so 老客户's "$0000FF" shows red and 网站's "$FF0000" blue.
        QCOMPARE(chart(1)->shownPoints(0).at(0).colour, QColor(Qt::red));
        QCOMPARE(chart(1)->shownPoints(0).at(1).colour, QColor(Qt::blue));
        QCOMPARE(chart(1)->title(), u"2003年度业务来源分析"_s);
        QVERIFY(slices(chart(2)).isEmpty()); // 2004 has no income
        QCOMPARE(chart(2)->title(), u"2004年度业务来源分析"_s);
        // 10834 of 12834 is 84.42%, leaving 15.58% for 网站.
        QCOMPARE(chart(1)->markTexts(0), (QStringList{u"老客户 84.42%"_s, u"网站 15.58%"_s}));
    }

    // Each quarter loads on its own: a missing file leaves its quarter empty and says nothing.
    void quarterlyOrigins()
    {
        QFile::remove(f->folder.path(u"data/AllCRMOriginQuartar2.sql"_s));
        open(TfrmAllCRM::QuarterOriginKind);
        // Quarters follow the sign date, so the March deal's 834 lands in the first quarter
        // although its income came in April and May. 东方's June deal belongs to the second quarter,
        // whose file was removed.
        QCOMPARE(slices(chart(1)), (Slices{{u"老客户"_s, 834}}));
        QVERIFY(slices(chart(2)).isEmpty());
        QVERIFY(slices(chart(3)).isEmpty());
        QCOMPARE(slices(chart(4)), (Slices{{u"网站"_s, 2000}}));
        QCOMPARE(chart(4)->title(), u"2003第4季度业务来源分析"_s);
        QVERIFY(!w->dxSpinEdit2->isVisibleTo(w.get()));
        QVERIFY(f->messageTexts().isEmpty());
    }

    // Elsewhere a missing query file is one message naming it, and the page still works.
    void missingQueryFile()
    {
        QFile::remove(f->folder.path(u"data/AllCRMOrigin.sql"_s));
        w->dxSpinEdit1->setValue(2003);
        w->dxPickEdit1->setCurrentText(TfrmAllCRM::LevelKind);
        w->dxPickEdit1->setCurrentText(TfrmAllCRM::OriginKind);
        // Only the failing load shows a message, carrying the missing file's path in native
        // separators. Loading another kind afterwards adds none.
        QCOMPARE(f->messageTexts().size(), 1);
        QVERIFY2(f->messageTexts().first().contains(QDir::toNativeSeparators(f->folder.path(u"data/AllCRMOrigin.sql"_s))),
                 qPrintable(f->messageTexts().first()));
        w->dxPickEdit1->setCurrentText(TfrmAllCRM::TypeKind);
        QCOMPARE(f->messageTexts().size(), 1);
        QVERIFY(!slices(chart(1)).isEmpty());
    }

    // The type pies, then the two drilled main types, stepped through the colour list.
    void typeDrillDown()
    {
        w->show();
        open(TfrmAllCRM::TypeKind);
        // Main types sum the same income by first type name: 广告 takes 10834 from deals 1 and 3,
        // and 印刷 takes 2000 from deal 2. 广告 shows green from its "$00FF00".
        QCOMPARE(slices(chart(1)), (Slices{{u"印刷"_s, 2000}, {u"广告"_s, 10834}}));
        QCOMPARE(chart(1)->shownPoints(0).at(1).colour, QColor(Qt::green));
        // The drilled pies sum PaymentAmount per second type instead: 展台 10000 from 东方's deal, 海报
        // 30000 from the March deal.
        QCOMPARE(slices(chart(5)), (Slices{{u"展台"_s, 10000}, {u"海报"_s, 30000}}));
        QCOMPARE(chart(5)->title(), u"2003年广告"_s);
        QVERIFY(slices(chart(6)).isEmpty());
        QCOMPARE(chart(6)->title(), u"2003年"_s);
        QVERIFY(w->FlatButton2->isVisible());
        QVERIFY(w->FlatButton3->x() < w->Panel3->width() / 2);

        w->FlatButton3Click(); // stays on the first main type
        QCOMPARE(w->drillPosition(), 2);
        w->FlatButton2Click(); // the next one joins
        QCOMPARE(w->drillPosition(), 1);
        QCOMPARE(w->firstTypeName(), u"广告"_s);
        QCOMPARE(w->secondTypeName(), u"印刷"_s);
        QCOMPARE(slices(chart(6)), (Slices{{u"画册"_s, 20000}}));
        w->FlatButton2Click(); // at the start: nothing moves
        QCOMPARE(w->drillPosition(), 1);
        w->FlatButton3Click();
        QCOMPARE(w->firstTypeName(), u"印刷"_s);
        QCOMPARE(w->secondTypeName(), u"广告"_s);
        QCOMPARE(chart(5)->title(), u"2003年印刷"_s);

        // The right pie drills into the comparison year and takes the buttons along.
        w->DBChart2Click();
        // Clicking the right pie sets side 1, moves the buttons to the right half and drills into
        // 2004. Pie 6, now 广告, shows 南方's 5000 under 海报.
        QCOMPARE(w->chartSide(), 1);
        QVERIFY(w->FlatButton3->x() > w->Panel3->width() / 2);
        QCOMPARE(chart(5)->title(), u"2004年印刷"_s);
        QCOMPARE(slices(chart(6)), (Slices{{u"海报"_s, 5000}}));
        // A reload belongs to the year again.
        w->FlatButton1Click();
        QCOMPARE(chart(5)->title(), u"2003年印刷"_s);
    }

    // Customers count once, however many business records they have; spans cross the turn of a year.
    void levelKind()
    {
        span(2002, 1, 2004, 12);
        open(TfrmAllCRM::LevelKind);
        QVERIFY(w->Panel4->isVisibleTo(w.get()));
        // Over 2002-01 to 2004-12, A counts 华信 and 东方 once each, though 华信 has two deals. Sales
        // are 100000 + 50000 + 80000 and gross is 30000 + 20000 + 10000, so 60000 / 230000 shows
        // as 26%.
        QCOMPARE(w->summaryLabels.at(0)->text(), u"A类客户共:2个  销售额合计: 230,000  毛利合计:60,000 平均毛利率26%"_s);
        QCOMPARE(w->summaryLabels.at(1)->text(), u"B类客户共:1个  销售额合计: 40,000  毛利合计:5,000 平均毛利率12%"_s);
        QCOMPARE(w->summaryLabels.at(2)->text(), u"C类客户共:1个  销售额合计: 0  毛利合计:0 平均毛利率0%"_s);
        QVERIFY(!w->summaryLabels.at(3)->isVisibleTo(w.get()));
        QCOMPARE(slices(chart(7)), (Slices{{u"A"_s, 60000}, {u"B"_s, 5000}}));
        QCOMPARE(chart(7)->title(), u"销售额 单位(元)"_s);

        span(2003, 11, 2004, 2);
        w->FlatButton1Click();
        // Over 2003-11 to 2004-02, only 南方's February deal is signed, giving B 5000. 北辰, created
        // in January 2004, is the one C customer in pie 8, and A counts none.
        QCOMPARE(slices(chart(7)), (Slices{{u"B"_s, 5000}}));
        QCOMPARE(slices(chart(8)), (Slices{{u"C"_s, 1}}));
        QCOMPARE(w->summaryLabels.at(2)->text(), u"C类客户共:1个  销售额合计: 0  毛利合计:0 平均毛利率0%"_s);
        QCOMPARE(w->summaryLabels.at(0)->text(), u"A类客户共:0个  销售额合计: 0  毛利合计:0 平均毛利率0%"_s);
    }

    void districtKind()
    {
        span(2002, 6, 2004, 3);
        open(TfrmAllCRM::DistrictKind);
        QCOMPARE(slices(chart(9)).size(), 3);
        // From 2002-06, 华信 (created 2002-05) falls outside although its deals are in the span, so
        // 华东 holds only 北辰, with no business: 0. 华北 and 华南 take the goal amounts of 东方 (80000) and
        // 南方 (40000).
        QCOMPARE(slices(chart(10)), (Slices{{u"华东"_s, 0}, {u"华北"_s, 80000}, {u"华南"_s, 40000}}));
        QCOMPARE(chart(10)->title(), u"客户区域销售分析 单位(元)"_s);
        QVERIFY(!w->Panel4->isVisibleTo(w.get()));
    }

    void looksFinished()
    {
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        span(2002, 1, 2004, 12);
        const QString dir = qEnvironmentVariable("CRM_SCREENSHOTS");
        // Opens every kind in the combo box over the widest span and grabs the window. When
        // CRM_SCREENSHOTS is set, each shot is saved there as crm-<index>.png.
        for (int i = 0; i < w->dxPickEdit1->count(); ++i) {
            open(w->dxPickEdit1->itemText(i));
            QCoreApplication::processEvents(); // lays the charts out
            const QImage shot = w->grab().toImage();
            QVERIFY(!shot.isNull());
            if (!dir.isEmpty())
                shot.save(dir + u"/crm-%1.png"_s.arg(i));
        }
    }
};

QTEST_MAIN(TestAllCRM)
#include "tst_allcrm.moc"
