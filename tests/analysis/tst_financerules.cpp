// The sums and texts behind the financial and current-customer analyses, without windows: the
// shipped query files on a small office with known items, the period lists of the custom
// analysis, and the number texts.
#include "FinanceFixture.h"

#include "analysis/CurCustRules.h"
#include "analysis/FinanceRules.h"
#include "platform/db/Query.h"

using namespace analysis;

class TestFinanceRules : public QObject
{
    Q_OBJECT
    FinanceFixture f;
    // A fresh query for each test, released before the fixture is torn down.
    std::unique_ptr<db::Query> m_query;

private slots:
    void init()
    {
        // The fixture is set up per test, so a query file changed by one test does not reach the
        // next.
        f.setUp();
        m_query = std::make_unique<db::Query>();
    }
    void cleanup()
    {
        m_query.reset();
        f.tearDown();
    }

    void periodFigures_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<QString>("file");
        QTest::addColumn<double>("in");
        QTest::addColumn<double>("out");
        QTest::addColumn<double>("profit");
        QTest::addColumn<double>("ratio");
        // Items on the first and last day of a period belong to it; "无收支" to neither direction.
        QTest::newRow("year") << 2023 << YearFile << 185000.0 << 50000.0 << 135000.0 << 135000.0 / 185000.0;
        QTest::newRow("Q1 up to 31 Mar") << 2023 << quarterFile(1) << 150000.0 << 30000.0 << 120000.0 << 0.8;
        // Without income the ratio is 0 instead of a division by zero, while the profit goes
        // negative.
        QTest::newRow("Q2 without income") << 2023 << quarterFile(2) << 0.0 << 20000.0 << -20000.0 << 0.0;
        QTest::newRow("Q3 empty") << 2023 << quarterFile(3) << 0.0 << 0.0 << 0.0 << 0.0;
        QTest::newRow("Q4 up to 31 Dec") << 2023 << quarterFile(4) << 35000.0 << 0.0 << 35000.0 << 1.0;
        QTest::newRow("year without income") << 2022 << YearFile << 0.0 << 8000.0 << -8000.0 << 0.0;
        QTest::newRow("year from 1 Jan") << 2024 << YearFile << 37000.0 << 30000.0 << 7000.0 << 7000.0 / 37000.0;
        // The foreign item adds its yuan amount, so quarter 1 of 2024 matches the whole year.
        QTest::newRow("yuan of a foreign item") << 2024 << quarterFile(1) << 37000.0 << 30000.0 << 7000.0 << 7000.0 / 37000.0;
        QTest::newRow("year without items") << 2019 << YearFile << 0.0 << 0.0 << 0.0 << 0.0;
    }
    void periodFigures()
    {
        QFETCH(int, year);
        QFETCH(QString, file);
        QFETCH(double, in);
        QFETCH(double, out);
        QFETCH(double, profit);
        QFETCH(double, ratio);
        const FinanceFigures got = analysis::periodFigures(*m_query, year, file);
        QCOMPARE(got.in, in);
        QCOMPARE(got.out, out);
        QCOMPARE(got.profit, profit);
        // The ratio is single precision, so the expected double is cut to float first.
        QCOMPARE(got.ratio, float(ratio));
    }

    void monthFiguresHaveTwelveMonthsWithZeros()
    {
        QList<double> in, out;
        for (int m = 1; m <= 12; ++m) {
            // Each month of 2023 is queried on its own; months without items give zeros, not
            // missing entries.
            const FinanceFigures got = monthFigures(*m_query, 2023, m);
            in << got.in;
            out << got.out;
            QCOMPARE(got.profit, got.in - got.out);
        }
        QCOMPARE(in, (QList<double>{100000, 0, 50000, 0, 0, 0, 0, 0, 0, 0, 10000, 25000}));
        QCOMPARE(out, (QList<double>{0, 30000, 0, 20000, 0, 0, 0, 0, 0, 0, 0, 0}));
    }

    void financialFiguresFillYearThenQuarters()
    {
        // Index 0 holds the year and indexes 1 to 4 hold the quarters, so stats[2] is quarter 2.
        const auto stats = financialFigures(*m_query, 2023);
        QCOMPARE(stats[0].in, 185000.0);
        QCOMPARE(stats[1].profit, 120000.0);
        QCOMPARE(stats[2].ratio, 0.0);
        QCOMPARE(stats[2].profit, -20000.0);
        QCOMPARE(stats[4].in, 35000.0);
        QCOMPARE(float(stats[0].ratio), float(135000.0 / 185000.0)); // a single-precision fraction
    }

    // A query file that cannot be run is named with what is wrong with it.
    void unusableQueryFileIsNamed_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("said");
        // "missing" leaves the file deleted instead of writing it.
        QTest::newRow("missing") << QByteArray("missing") << u"无法读取查询文件"_s;
        // Line breaks and spaces alone count as an empty file.
        QTest::newRow("empty") << QByteArray("\r\n  \r\n") << u"是空的，没有查询语句"_s;
        // Bytes that are not text read as a damaged file.
        QTest::newRow("garbled") << (QByteArray("\x1f\x8b\x08\x00", 4) + QByteArray(40, '\xff')) << u"已经损坏"_s;
    }
    void unusableQueryFileIsNamed()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, said);
        const QString path = f.folder->dataPath() + u"/ALLFinanicalQ3.SQL"_s;
        // The quarter 3 file must exist before it is removed, or the test fails here.
        QVERIFY(QFile::remove(path));
        if (content != "missing") {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        }
        try {
            analysis::periodFigures(*m_query, 2023, quarterFile(3));
            // Reached only when periodFigures throws nothing.
            QFAIL("no error");
        } catch (const db::Error &e) {
            // The message has to name both the fault and the file in native separators.
            QVERIFY2(e.message().contains(said) && e.message().contains(QDir::toNativeSeparators(path)), qPrintable(e.message()));
        }
    }

    void queryFileNameMatchesWithoutCase()
    {
        // The lowercase name is still found, so file names match without case.
        QVERIFY(QFile::rename(f.folder->dataPath() + u"/ALLFinanical.SQL"_s, f.folder->dataPath() + u"/allfinanical.sql"_s));
        QCOMPARE(analysis::periodFigures(*m_query, 2023, YearFile).in, 185000.0);
    }

    void periods_data()
    {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QStringList>("quarters");
        QTest::addColumn<QStringList>("months");
        QTest::addColumn<QString>("quarterTitle");
        const QStringList novToFeb{u"11月"_s, u"12月"_s, u"1月"_s, u"2月"_s};
        QTest::newRow("across a new year") << QDate(2002, 11, 15) << QDate(2003, 2, 20)
                                           << QStringList{u"第4季度"_s, u"第1季度"_s} << novToFeb
                                           << u"2002年第4季度－2003年第1季度财务分析"_s;
        // Swapped dates give the same periods as ordered ones.
        QTest::newRow("swapped dates") << QDate(2003, 2, 20) << QDate(2002, 11, 15)
                                       << QStringList{u"第4季度"_s, u"第1季度"_s} << novToFeb
                                       << u"2002年第4季度－2003年第1季度财务分析"_s;
        // Equal dates give a single quarter and a single month.
        QTest::newRow("equal dates") << QDate(2002, 5, 6) << QDate(2002, 5, 6) << QStringList{u"第2季度"_s}
                                     << QStringList{u"5月"_s} << u"2002年第2季度－2002年第2季度财务分析"_s;
        QTest::newRow("one year") << QDate(2002, 1, 1) << QDate(2002, 12, 31)
                                  << QStringList{u"第1季度"_s, u"第2季度"_s, u"第3季度"_s, u"第4季度"_s}
                                  << QStringList{u"1月"_s, u"2月"_s, u"3月"_s, u"4月"_s, u"5月"_s, u"6月"_s, u"7月"_s,
                                                 u"8月"_s, u"9月"_s, u"10月"_s, u"11月"_s, u"12月"_s}
                                  << u"2002年第1季度－2002年第4季度财务分析"_s;
    }
    void periods()
    {
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(QStringList, quarters);
        QFETCH(QStringList, months);
        QFETCH(QString, quarterTitle);
        QStringList q, m;
        for (const FinancePeriod &p : quarterPeriods(from, to))
            q << p.label;
        for (const FinancePeriod &p : monthPeriods(from, to))
            m << p.label;
        QCOMPARE(q, quarters);
        QCOMPARE(m, months);
        QCOMPARE(quarterSpanTitle(from, to), quarterTitle);
    }

    void periodsCarryTheirYears()
    {
        // August 2001 to February 2003 covers 2001 quarters 3 and 4, the four of 2002 and 2003
        // quarter 1: seven, with step holding the quarter number.
        const QList<FinancePeriod> q = quarterPeriods(QDate(2001, 8, 1), QDate(2003, 2, 1));
        QCOMPARE(q.size(), 7);
        QCOMPARE((std::pair(q.first().year, q.first().step)), (std::pair(2001, 3)));
        QCOMPARE((std::pair(q[2].year, q[2].step)), (std::pair(2002, 1)));
        QCOMPARE((std::pair(q.last().year, q.last().step)), (std::pair(2003, 1)));
        // December 2001 to January 2003 covers fourteen months; m[1] is January 2002.
        const QList<FinancePeriod> m = monthPeriods(QDate(2001, 12, 1), QDate(2003, 1, 1));
        QCOMPARE(m.size(), 14);
        QCOMPARE((std::pair(m[1].year, m[1].step)), (std::pair(2002, 1)));
        QCOMPARE((std::pair(m.last().year, m.last().step)), (std::pair(2003, 1)));
        // The month title also puts the earlier date first.
        QCOMPARE(monthSpanTitle(QDate(2003, 2, 20), QDate(2002, 11, 15)), u"2002年11月－2003年2月财务分析"_s);
    }

    void valueLabels()
    {
        CustValueFigures fig;
        fig.in = 40000;
        fig.out = 30000;
        fig.litigation = 10000;
        // 40,000 in and 30,000 out leave 10,000 profit, 25.00% of income; litigation's 10,000 is
        // also 25.00%.
        CustValueLabels l = custValueLabels(fig);
        QCOMPARE(l.inAmount, u"总收入：4万元"_s);
        QCOMPARE(l.outAmount, u"总支出：3万元"_s);
        QCOMPARE(l.profileAmount, u"总利润:1万元"_s);
        QCOMPARE(l.profileRatio, u"平均利润率：25.00%"_s);
        QCOMPARE(l.ssRatio, u"占总收入比例：25.00%"_s);
        // With income present, a category without income reads 0.00%.
        QCOMPARE(l.fsRatio, u"占总收入比例：0.00%"_s);
        // Null counts and sums read 0.
        QCOMPARE(l.operateNum, u"业务数量：0个"_s);
        QCOMPARE(l.endOperateNum, u"已完成业务数量：0个"_s);
        QCOMPARE(l.goalAmountSum, u"总合同金额：0万元"_s);
        QCOMPARE(l.paymentAmountSum, u"预计毛利：0万元"_s);

        // Expenses above income: a negative profit and ratio.
        fig.out = 50000;
        // 50,000 out makes the profit −10,000 and the ratio −25.00%.
        l = custValueLabels(fig);
        QCOMPARE(l.profileAmount, u"总利润:-1万元"_s);
        QCOMPARE(l.profileRatio, u"平均利润率：-25.00%"_s);

        // Without income every ratio reads "0%".
        fig.in = 0;
        // Without income the ratios read "0%" with no decimals, unlike the 0.00% above.
        l = custValueLabels(fig);
        QCOMPARE(l.profileRatio, u"平均利润率：0%"_s);
        QCOMPARE(l.zcRatio, u"占总收入比例：0%"_s);
    }

    void customerFiguresFromTheQueryFiles()
    {
        // Customer 2's figures come from the query files and are turned into label texts.
        const CustValueLabels l = custValueLabels(custValueFigures(*m_query, 2));
        QCOMPARE(l.operateNum, u"业务数量：2个"_s);
        QCOMPARE(l.endOperateNum, u"已完成业务数量：1个"_s);
        QCOMPARE(l.goalAmountSum, u"总合同金额：6.5万元"_s);
        // 17,346 yuan of expected profit reads as 1.7346万元.
        QCOMPARE(l.paymentAmountSum, u"预计毛利：1.7346万元"_s);
        QCOMPARE(l.inAmount, u"总收入：4万元"_s);
        QCOMPARE(l.profileRatio, u"平均利润率：25.00%"_s);
        QCOMPARE(l.ssInAmount, u"诉讼类收入总额：1万元"_s);
        QCOMPARE(l.fsInAmount, u"非诉讼类收入总额：3万元"_s);
        QCOMPARE(l.fsRatio, u"占总收入比例：75.00%"_s);
        QCOMPARE(l.zcInAmount, u"仲裁类类收入总额：0万元"_s);

        // Customer 1's totals; the detail line adds separators and the profit, 182,000 − 58,000 =
        // 124,000.
        const CustDetailTotals t = custDetailTotals(*m_query, 1);
        QCOMPARE(t.in, 182000.0);
        QCOMPARE(t.out, 58000.0);
        QCOMPARE(custDetailLine(u"华信"_s, t), u"当前客户：华信, 收入＝182,000元, 支出＝58,000元, 利润＝124,000元"_s);
    }

    void monthlyIncomeFromTheFirstItem()
    {
        const QDate today(2024, 5, 15);
        // The start is the date of customer 2's first item.
        const QDate start = custStartDate(*m_query, 2);
        QCOMPARE(start, QDate(2023, 11, 8));
        // The months run from the start's month to today's month inclusive: November 2023 to May
        // 2024 is seven.
        const QList<FinancePeriod> months = valueMonths(start, today);
        QStringList labels;
        for (const FinancePeriod &p : months)
            labels << p.label;
        QCOMPARE(labels, (QStringList{u"11月"_s, u"12月"_s, u"1月"_s, u"2月"_s, u"3月"_s, u"4月"_s, u"5月"_s}));
        // One sum per listed month, with 0 for months without income.
        QCOMPARE(monthlyIncome(*m_query, 2, months), (QList<double>{10000, 0, 30000, 0, 0, 0, 0}));
        QCOMPARE(valueChartTitle(u"东方"_s, start, today), u"东方2023年11月－2024年5月收入趋势图"_s);

        // Customer 3 has no items, so there is no start date.
        QVERIFY(!custStartDate(*m_query, 3).isValid());
        QVERIFY(valueMonths(QDate(2024, 6, 1), today).isEmpty()); // a start after this month
    }
};

QTEST_MAIN(TestFinanceRules)
#include "tst_financerules.moc"
