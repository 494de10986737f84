// How the analysis pages write their figures.
#include "analysis/AnalysisRules.h"
#include "analysis/RelationQueries.h"

#include <QtTest>

using namespace Qt::StringLiterals;

class TestAnalysisRules : public QObject {
    Q_OBJECT
private slots:
    void levelSummaryLine_data()
    {
        QTest::addColumn<double>("goal");
        QTest::addColumn<double>("payment");
        QTest::addColumn<QString>("tail");
        // 7,500 of 30,000 is 25%, and both sums read with thousands separators.
        QTest::newRow("a quarter") << 30000.0 << 7500.0 << u"销售额合计: 30,000  毛利合计:7,500 平均毛利率25%"_s;
        // With no sales the ratio reads 0% instead of dividing by zero.
        QTest::newRow("no sales") << 0.0 << 0.0 << u"销售额合计: 0  毛利合计:0 平均毛利率0%"_s;
        // 2 of 3 is 66.67%, yet the tail reads 66%: the percentage is cut to a whole number, not
        // rounded.
        QTest::newRow("truncated") << 3.0 << 2.0 << u"销售额合计: 3  毛利合计:2 平均毛利率66%"_s;
        // 1234567.89 reads 1,234,568 and the 0.4 payment reads 0, so the ratio from these figures
        // is 0%.
        QTest::newRow("rounded to whole yuan first") << 1234567.89 << 0.4
                                                     << u"销售额合计: 1,234,568  毛利合计:0 平均毛利率0%"_s;
    }
    void levelSummaryLine()
    {
        QFETCH(double, goal);
        QFETCH(double, payment);
        QFETCH(QString, tail);
        // Every row's tail follows the level name, the count with "个" and two spaces.
        QCOMPARE(analysis::levelSummaryLine(u"A"_s, 2, goal, payment), u"A类客户共:2个  "_s + tail);
    }

    void quarters()
    {
        // Quarter n lists months 3n-2 to 3n in parentheses; quarter 4 gives (10,11,12).
        QCOMPARE(analysis::quarterMonths(1), u"(1,2,3)"_s);
        QCOMPARE(analysis::quarterMonths(4), u"(10,11,12)"_s);
    }

    void periodDefaults()
    {
        QLocale::setDefault(QLocale(u"zh_CN"_s));
        // On 15 May 2024 the analysed year is the one before, the comparison year is the current
        // one, and the stamp has no zero padding under the zh_CN default set above.
        const analysis::Period p = analysis::defaultPeriod(QDate(2024, 5, 15));
        QCOMPARE(p.year, 2023);
        QCOMPARE(p.comparisonYear, 2024);
        QCOMPARE(p.stamp, u"2024/5/15"_s);
    }
};

QTEST_GUILESS_MAIN(TestAnalysisRules)
#include "tst_analysisrules.moc"
