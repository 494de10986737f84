// The chart component: what it draws from a dataset, paging, marks and the legend's check boxes.
#include "TempProgramFolder.h"

#include "platform/charts/Chart.h"
#include "platform/db/Query.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// Pixels of a colour (give or take antialiasing) in an image.
int pixelsNear(const QImage &image, const QColor &colour)
{
    // A pixel counts when each of its red, green and blue channels is within 7 of the wanted
    // colour, which allows for antialiased edges.
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (qAbs(c.red() - colour.red()) < 8 && qAbs(c.green() - colour.green()) < 8 && qAbs(c.blue() - colour.blue()) < 8)
                ++n;
        }
    return n;
}

} // namespace

class TestCharts : public QObject {
    Q_OBJECT
private slots:
    void colourText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QColor>("colour");
        // The text is "$" and six hex digits in blue, green, red order, so the last pair is red.
        QTest::newRow("red is last") << u"$0000FF"_s << QColor(255, 0, 0);
        QTest::newRow("blue is first") << u"$FF0000"_s << QColor(0, 0, 255);
        // "$204080" gives red 0x80, green 0x40 and blue 0x20.
        QTest::newRow("mixed") << u"$204080"_s << QColor(0x80, 0x40, 0x20);
        // Text without the leading "$", with a non-hex digit or empty gives an invalid QColor.
        QTest::newRow("no dollar") << u"0000FF"_s << QColor();
        QTest::newRow("not hex") << u"$00GGFF"_s << QColor();
        QTest::newRow("empty") << QString() << QColor();
    }
    void colourText()
    {
        QFETCH(QString, text);
        QFETCH(QColor, colour);
        QCOMPARE(charts::colourFromText(text), colour);
    }

    // A pie loaded from a query takes the rows' values, labels and colours and draws them.
    void pieFromDataset()
    {
        testing::TempProgramFolder folder;
        db::Query q;
        // The rows are literals, so no table is needed; the two sums are 300 and 100.
        q.setSql(u"SELECT 300.0 SumIn, '老客户' Name, '$0000FF' PointColor UNION ALL SELECT 100.0, '网站', '$FF0000'"_s);
        q.open();
        charts::Chart chart;
        chart.resize(400, 300);
        const int s = chart.addSeries(charts::SeriesKind::Pie);
        // "SUMIN" is matched to the SumIn column regardless of case.
        chart.loadFromDataset(s, q, u"SUMIN"_s, u"Name"_s, u"PointColor"_s);
        chart.setMarks(charts::Marks::LabelPercent);
        // 300 of 400 is 75.00% and 100 of 400 is 25.00%, with two decimals.
        QCOMPARE(chart.markTexts(s), (QStringList{u"老客户 75.00%"_s, u"网站 25.00%"_s}));
        const QImage image = chart.grabImage();
        QCOMPARE(image.size(), QSize(400, 300));
        const int red = pixelsNear(image, Qt::red), blue = pixelsNear(image, Qt::blue);
        // The red slice has three times the blue one's share, so more than twice the blue pixels
        // leaves room for edges; more than 500 blue pixels proves the small slice was drawn.
        QVERIFY2(red > 2 * blue && blue > 500, qPrintable(u"red %1, blue %2"_s.arg(red).arg(blue)));
    }

    // Only the first page is drawn; marks read the shown points.
    void paging()
    {
        charts::Chart chart;
        const int s = chart.addSeries(charts::SeriesKind::HorizontalBars);
        // Seven points worth 1,000 to 7,000.
        for (int i = 1; i <= 7; ++i)
            chart.addPoint(s, u"客户%1"_s.arg(i), i * 1000.0);
        // Five points per page split seven points into a page of five and a page of two.
        chart.setPointsPerPage(5);
        chart.setMarks(charts::Marks::Value);
        QCOMPARE(chart.shownPoints(s).size(), 5);
        QCOMPARE(chart.markTexts(s).first(), u"1,000"_s);
        QCOMPARE(chart.markTexts(s).last(), u"5,000"_s);
        // Pages count from 0, so page 1 holds the sixth and seventh points.
        chart.setPage(1);
        QCOMPARE(chart.markTexts(s), (QStringList{u"6,000"_s, u"7,000"_s}));
    }

    // Holding the mouse on the chart shows values instead of percentages, on that chart alone.
    void heldMarks()
    {
        charts::Chart held, other;
        // Both charts are set up alike, so only the mouse press tells them apart.
        for (charts::Chart *c : {&held, &other}) {
            c->resize(400, 300);
            const int s = c->addSeries(charts::SeriesKind::Bars);
            c->addPoint(s, u"A"_s, 3);
            c->addPoint(s, u"B"_s, 1);
            c->setMarks(charts::Marks::LabelPercent);
            c->setHeldMarks(charts::Marks::LabelValue);
            c->show();
        }
        QVERIFY(QTest::qWaitForWindowExposed(&held));
        // The press goes to the scroll area's viewport, the widget that receives the chart's mouse
        // events.
        QWidget *view = held.findChild<QAbstractScrollArea *>()->viewport();
        const QPoint middle = view->rect().center();
        QTest::mousePress(view, Qt::LeftButton, {}, middle);
        // While the button is held, the held marks (label and value) replace the percentages on
        // the pressed chart.
        QCOMPARE(held.markTexts(0), (QStringList{u"A 3"_s, u"B 1"_s}));
        QCOMPARE(other.markTexts(0), (QStringList{u"A 75.00%"_s, u"B 25.00%"_s}));
        QSignalSpy clicked(&held, &charts::Chart::clicked);
        // Releasing brings the percentages back and emits clicked once.
        QTest::mouseRelease(view, Qt::LeftButton, {}, middle);
        QCOMPARE(held.markTexts(0), (QStringList{u"A 75.00%"_s, u"B 25.00%"_s}));
        QCOMPARE(clicked.count(), 1);
    }

    void legendCheckBoxes()
    {
        charts::Chart chart;
        const int in = chart.addSeries(charts::SeriesKind::Line, u"收入"_s);
        const int out = chart.addSeries(charts::SeriesKind::Line, u"支出"_s);
        for (int m = 1; m <= 3; ++m) {
            chart.addPoint(in, u"%1月"_s.arg(m), m * 10.0);
            chart.addPoint(out, u"%1月"_s.arg(m), m * 5.0);
        }
        chart.setLegendVisible(true);
        chart.setLegendCheckable(true);
        // The hidden series stays in the chart; only its visibility flag changes, and the chart
        // still renders.
        chart.setSeriesVisible(out, false);
        QVERIFY(chart.seriesVisible(in));
        QVERIFY(!chart.seriesVisible(out));
        QVERIFY(!chart.grabImage().isNull());
    }
};

QTEST_MAIN(TestCharts)
#include "tst_charts.moc"
