/*
 * Tests the text formatting helpers in the sys namespace as data-driven cases. Each *_data slot
 * lists inputs and the exact string expected, and the matching slot fetches one row and compares
 * it with the helper's result. The cases cover display patterns with sections for positive,
 * negative and zero values, grouped numbers, amounts in units of ten thousand yuan, percentages,
 * count ratios, and short dates and times. All results depend on the default locale, which
 * initTestCase sets before any row runs.
 */
#include "platform/system/TextFormat.h"

#include <QtTest>

using namespace Qt::StringLiterals;

class TestTextFormat : public QObject
{
    Q_OBJECT

private slots:
    // Fixing the default locale makes separators and date texts the same whatever locale the test
    // machine runs in.
    void initTestCase() { QLocale::setDefault(QLocale(u"zh_CN"_s)); }

    void formatFloat_data()
    {
        // A pattern has up to three sections split by ';', for positive, negative and zero values,
        // and a null pattern asks for general formatting.
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("expected");

        // The ",0" pattern groups thousands and keeps no decimals, so 1234567.4 rounds down to
        // 1,234,567.
        QTest::newRow("thousands") << u",0;-,0"_s << 1234567.4 << u"1,234,567"_s;
        QTest::newRow("thousands negative") << u",0;-,0"_s << -1234.5 << u"-1,235"_s;
        QTest::newRow("thousands zero") << u",0;-,0"_s << 0.0 << u"0"_s;
        // Below a thousand there is no separator to insert, so 999.49 gives plain "999".
        QTest::newRow("thousands small") << u",0;-,0"_s << 999.49 << u"999"_s;
        // -0.4 rounds to 0, which is shown through the positive section with no minus sign.
        QTest::newRow("negative rounds to zero") << u",0;-,0"_s << -0.4 << u"0"_s;
        QTest::newRow("yuan") << u"￥,0;-￥,0"_s << 1234.5 << u"￥1,235"_s;
        QTest::newRow("yuan negative, sign first") << u"￥,0;-￥,0"_s << -1234.5 << u"-￥1,235"_s;
        // The sign sits where the negative section puts it, here after the currency sign rather
        // than before it.
        QTest::newRow("yuan negative, sign after ￥") << u"￥,0;￥-,0"_s << -1234.5 << u"￥-1,235"_s;
        QTest::newRow("yuan zero") << u"￥,0;-￥,0"_s << 0.0 << u"￥0"_s;
        QTest::newRow("yuan million") << u"￥,0;-￥,0"_s << -1000000.0 << u"-￥1,000,000"_s;
        QTest::newRow("two decimals") << u"0.00"_s << 12.345678 << u"12.35"_s;
        // The double nearest 1.005 is slightly below it, so this row expects rounding of the
        // decimal as typed, not of the exact binary value.
        QTest::newRow("two decimals half up as typed") << u"0.00"_s << 1.005 << u"1.01"_s;
        QTest::newRow("two decimals negative half away") << u"0.00"_s << -2.125 << u"-2.13"_s;
        QTest::newRow("two decimals zero") << u"0.00"_s << 0.0 << u"0.00"_s;
        QTest::newRow("two decimals carry") << u"0.00"_s << 9.999 << u"10.00"_s;
        // The '%' is copied as text and the value is not multiplied by 100, so 25 gives "25.00%".
        QTest::newRow("percent sign is text") << u"0.00%"_s << 25.0 << u"25.00%"_s;
        QTest::newRow("percent small") << u"0.00%"_s << 0.125 << u"0.13%"_s;
        QTest::newRow("scientific small") << u"0.00E+00"_s << 0.00005 << u"5.00E-05"_s;
        QTest::newRow("scientific negative") << u"0.00E+00"_s << -25.0 << u"-2.50E+01"_s;
        QTest::newRow("scientific zero") << u"0.00E+00"_s << 0.0 << u"0.00E+00"_s;
        // Rounding 9.999 to two decimals gives 10.00, so the mantissa is renormalised to 1.00 and
        // the exponent goes up to +01.
        QTest::newRow("scientific carry") << u"0.00E+00"_s << 9.999 << u"1.00E+01"_s;
        QTest::newRow("scientific big") << u"0.00E+00"_s << 123456.0 << u"1.23E+05"_s;
        // '#' digits are optional: 1234.5 keeps one decimal and drops the two unused places.
        QTest::newRow("optional decimals") << u"#,##0.###"_s << 1234.5 << u"1,234.5"_s;
        QTest::newRow("optional decimals rounded") << u"#,##0.###"_s << 1234.56789 << u"1,234.568"_s;
        QTest::newRow("optional decimals none") << u"#,##0.###"_s << 1234567.0 << u"1,234,567"_s;
        // 0.0004 rounds to nothing in three decimals, and the last required '0' still prints one
        // zero.
        QTest::newRow("optional decimals tiny") << u"#,##0.###"_s << 0.0004 << u"0"_s;
        QTest::newRow("optional decimals negative") << u"#,##0.##"_s << -0.5 << u"-0.5"_s;
        // With no required integer digit, 0.5 loses its leading zero.
        QTest::newRow("no required digit") << u"#.##"_s << 0.5 << u".5"_s;
        QTest::newRow("zero section") << u"0.0;(0.0);零"_s << 0.0 << u"零"_s;
        // -0.04 in one decimal rounds to zero, so the zero section is chosen after rounding, not
        // from the raw sign.
        QTest::newRow("zero section after rounding") << u"0.0;(0.0);零"_s << -0.04 << u"零"_s;
        QTest::newRow("negative section") << u"0.0;(0.0);零"_s << -3.25 << u"(3.3)"_s;
        // An empty negative section falls back to the first section with a leading minus.
        QTest::newRow("empty negative section") << u"0;;零"_s << -3.0 << u"-3"_s;
        // Both single-quoted and double-quoted text are printed as literals, so '#' here is no
        // digit placeholder.
        QTest::newRow("quoted text") << u"'#'0\"元\""_s << 42.0 << u"#42元"_s;
        QTest::newRow("required integer digits") << u"000"_s << 7.0 << u"007"_s;
        // General formatting gives the shortest text, with "E" and no '+' or padding in the
        // exponent.
        QTest::newRow("general") << QString() << 1234.5 << u"1234.5"_s;
        QTest::newRow("general negative") << QString() << -0.1 << u"-0.1"_s;
        QTest::newRow("general zero") << QString() << 0.0 << u"0"_s;
        QTest::newRow("general exponent") << QString() << 1.5e20 << u"1.5E20"_s;
    }
    void formatFloat()
    {
        QFETCH(QString, pattern);
        QFETCH(double, value);
        QFETCH(QString, expected);
        QCOMPARE(sys::formatFloat(pattern, value), expected);
    }

    // The number texts of the pages and reports.
    void groupedNumber_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("maxDecimals");
        QTest::addColumn<QString>("text");
        QTest::newRow("grouped with decimals") << 1234567.5 << 4 << u"1,234,567.5"_s;
        QTest::newRow("three digits") << 950.0 << 4 << u"950"_s;
        QTest::newRow("negative grouped") << -1500.0 << 4 << u"-1,500"_s;
        QTest::newRow("negative short") << -500.0 << 4 << u"-500"_s;
        QTest::newRow("zero") << 0.0 << 4 << u"0"_s;
        // 1000.12345 is cut to four decimals with rounding, giving 1,000.1235.
        QTest::newRow("four decimals at most") << 1000.12345 << 4 << u"1,000.1235"_s;
        QTest::newRow("twelve digits") << 123456789012.0 << 4 << u"123,456,789,012"_s;
        QTest::newRow("no decimals: rounded") << 1234567.89 << 0 << u"1,234,568"_s;
        QTest::newRow("no decimals: negative") << -1234.0 << 0 << u"-1,234"_s;
        QTest::newRow("no decimals: negative three digits") << -999.0 << 0 << u"-999"_s;
        QTest::newRow("no decimals: six digits") << 123456.0 << 0 << u"123,456"_s;
        QTest::newRow("trailing zeros dropped") << 80000.0 << 2 << u"80,000"_s;
        QTest::newRow("half rounded up") << 0.125 << 2 << u"0.13"_s;
        // -0.00001 rounds to zero at four decimals and is shown without a sign.
        QTest::newRow("a small negative shown as zero") << -0.00001 << 4 << u"0"_s;
    }
    void groupedNumber()
    {
        QFETCH(double, value);
        QFETCH(int, maxDecimals);
        QFETCH(QString, text);
        QCOMPARE(sys::groupedNumber(value, maxDecimals), text);
    }

    // wanYuan divides by 10000: the plain text keeps up to four decimals without trailing zeros or
    // grouping, and the fixed text keeps exactly two.
    void wanYuan_data()
    {
        QTest::addColumn<double>("yuan");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("fixed");
        QTest::newRow("whole") << 150000.0 << u"15"_s << u"15.00"_s;
        // 123456.78 / 10000 = 12.345678, which is 12.3457 in four decimals and 12.35 in two.
        QTest::newRow("four decimals, rounded") << 123456.78 << u"12.3457"_s << u"12.35"_s;
        QTest::newRow("zero") << 0.0 << u"0"_s << u"0.00"_s;
        QTest::newRow("negative") << -50000.0 << u"-5"_s << u"-5.00"_s;
        QTest::newRow("negative, whole") << -10000.0 << u"-1"_s << u"-1.00"_s;
        QTest::newRow("trailing zeros dropped") << 12500.0 << u"1.25"_s << u"1.25"_s;
        QTest::newRow("large, no grouping") << 1234567890.0 << u"123456.789"_s << u"123456.79"_s;
    }
    void wanYuan()
    {
        QFETCH(double, yuan);
        QFETCH(QString, text);
        QFETCH(QString, fixed);
        QCOMPARE(sys::wanYuan(yuan), text);
        QCOMPARE(sys::wanYuanFixed(yuan), fixed);
    }

    // The argument is already a percentage; it is shown with two decimals and a '%' sign.
    void percentages()
    {
        QCOMPARE(sys::percentText(12.5), u"12.50%"_s);
        QCOMPARE(sys::percentText(0), u"0.00%"_s);
        QCOMPARE(sys::percentText(-3.456), u"-3.46%"_s);
    }

    // countRatio gives count/total as a percentage cut, not rounded, to two decimals, with no
    // decimals when the result is whole.
    void countRatio_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("total");
        QTest::addColumn<QString>("text");
        QTest::newRow("a third is cut") << 1 << 3 << u"33.33%"_s;
        // 2/3 is 66.666...%, which cutting turns into 66.66 where rounding would give 66.67.
        QTest::newRow("two thirds is cut, not rounded") << 2 << 3 << u"66.66%"_s;
        QTest::newRow("a seventh") << 1 << 7 << u"14.28%"_s;
        QTest::newRow("a half") << 1 << 2 << u"50%"_s;
        QTest::newRow("all") << 4 << 4 << u"100%"_s;
        QTest::newRow("none of some") << 0 << 5 << u"0%"_s;
        // A zero total gives "0%" instead of dividing by zero.
        QTest::newRow("nothing of nothing") << 0 << 0 << u"0%"_s;
    }
    void countRatio()
    {
        QFETCH(int, count);
        QFETCH(int, total);
        QFETCH(QString, text);
        QCOMPARE(sys::countRatio(count, total), text);
    }

    void datesAndTimes()
    {
        // The short date has no leading zeros in month or day.
        QCOMPARE(sys::shortDate(QDate(2024, 3, 5)), u"2024/3/5"_s);
        QCOMPARE(sys::parseShortDate(u"2024/3/5"_s), QDate(2024, 3, 5));
        // Parsing accepts zero-padded parts and ignores surrounding spaces.
        QCOMPARE(sys::parseShortDate(u" 2024/03/05 "_s), QDate(2024, 3, 5));
        // A month of 13, or text that is no date, gives an invalid QDate.
        QVERIFY(!sys::parseShortDate(u"2024/13/5"_s).isValid());
        QVERIFY(!sys::parseShortDate(u"明天"_s).isValid());
        // The long time pads each part to two digits.
        QCOMPARE(sys::longTime(QTime(9, 5, 7)), u"09:05:07"_s);
    }
};

// No widgets are used, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestTextFormat)
#include "tst_textformat.moc"
