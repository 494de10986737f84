// How the analysis pages write their figures.
#include "analysis/AnalysisRules.h"
#include "analysis/RelationQueries.h"

#include <QtTest>

using namespace Qt::StringLiterals;

class TestAnalysisRules : public QObject {
    Q_OBJECT
private slots:
    void wanYuan_data()
    {
        QTest::addColumn<double>("yuan");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole") << 150000.0 << u"15"_s;
        QTest::newRow("four decimals, rounded") << 123456.78 << u"12.3457"_s;
        QTest::newRow("zero") << 0.0 << u"0"_s;
        QTest::newRow("negative") << -50000.0 << u"-5"_s;
        QTest::newRow("trailing zeros dropped") << 12500.0 << u"1.25"_s;
        QTest::newRow("large, no grouping") << 1234567890.0 << u"123456.789"_s;
    }
    void wanYuan()
    {
        QFETCH(double, yuan);
        QFETCH(QString, text);
        QCOMPARE(analysis::wanYuan(yuan), text);
    }

    void groupThousands_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("text");
        QTest::newRow("decimals dropped") << u"1234567.89"_s << u"1,234,567"_s;
        QTest::newRow("negative") << u"-1234"_s << u"-1,234"_s;
        QTest::newRow("three digits") << u"999"_s << u"999"_s;
        QTest::newRow("negative three digits") << u"-999"_s << u"-999"_s;
        QTest::newRow("six digits") << u"123456"_s << u"123,456"_s;
        QTest::newRow("zero") << u"0"_s << u"0"_s;
    }
    void groupThousands()
    {
        QFETCH(QString, number);
        QFETCH(QString, text);
        QCOMPARE(analysis::groupThousands(number), text);
    }

    void ratioText_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("total");
        QTest::addColumn<QString>("text");
        QTest::newRow("a third is cut") << 1 << 3 << u"33.33%"_s;
        QTest::newRow("two thirds is cut, not rounded") << 2 << 3 << u"66.66%"_s;
        QTest::newRow("a seventh") << 1 << 7 << u"14.28%"_s;
        QTest::newRow("a half") << 1 << 2 << u"50%"_s;
        QTest::newRow("all") << 4 << 4 << u"100%"_s;
        QTest::newRow("none of some") << 0 << 5 << u"0%"_s;
        QTest::newRow("nothing of nothing") << 0 << 0 << u"0%"_s;
    }
    void ratioText()
    {
        QFETCH(int, count);
        QFETCH(int, total);
        QFETCH(QString, text);
        QCOMPARE(analysis::ratioText(count, total), text);
    }

    void levelSummaryLine_data()
    {
        QTest::addColumn<double>("goal");
        QTest::addColumn<double>("payment");
        QTest::addColumn<QString>("tail");
        QTest::newRow("a quarter") << 30000.0 << 7500.0 << u"销售额合计: 30,000  毛利合计:7,500 平均毛利率25%"_s;
        QTest::newRow("no sales") << 0.0 << 0.0 << u"销售额合计: 0  毛利合计:0 平均毛利率0%"_s;
        QTest::newRow("truncated") << 3.0 << 2.0 << u"销售额合计: 3  毛利合计:2 平均毛利率66%"_s;
        QTest::newRow("rounded to whole yuan first") << 1234567.89 << 0.4
                                                     << u"销售额合计: 1,234,568  毛利合计:0 平均毛利率0%"_s;
    }
    void levelSummaryLine()
    {
        QFETCH(double, goal);
        QFETCH(double, payment);
        QFETCH(QString, tail);
        QCOMPARE(analysis::levelSummaryLine(u"A"_s, 2, goal, payment), u"A类客户共:2个  "_s + tail);
    }

    void quarters()
    {
        QCOMPARE(analysis::quarterMonths(1), u"(1,2,3)"_s);
        QCOMPARE(analysis::quarterMonths(4), u"(10,11,12)"_s);
    }

    void periodDefaults()
    {
        QLocale::setDefault(QLocale(u"zh_CN"_s));
        const analysis::Period p = analysis::defaultPeriod(QDate(2024, 5, 15));
        QCOMPARE(p.year, 2023);
        QCOMPARE(p.comparisonYear, 2024);
        QCOMPARE(p.stamp, u"2024/5/15"_s);
    }
};

QTEST_GUILESS_MAIN(TestAnalysisRules)
#include "tst_analysisrules.moc"
