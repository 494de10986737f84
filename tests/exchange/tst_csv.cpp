// CSV as Excel and mail programs write it.
#include "exchange/Csv.h"

#include <QtTest>

using namespace Qt::StringLiterals;
using namespace exchange;

using Rows = QList<QStringList>;

// Each row checks separator detection and parsing on the same text.
class TstCsv : public QObject
{
    Q_OBJECT

private slots:
    void parses_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QChar>("separator");
        QTest::addColumn<Rows>("rows");

        QTest::newRow("comma, CRLF, last line without break")
            << u"姓名,手机\r\n张三,13800138000"_s << QChar(u',') << Rows{{u"姓名"_s, u"手机"_s}, {u"张三"_s, u"13800138000"_s}};
        QTest::newRow("semicolon with commas in quoted fields")
            << u"单位;地址\r\n\"甲公司\";\"北京,朝阳区\"\r\n\"乙公司\";\"上海,浦东\"\r\n"_s << QChar(u';')
            << Rows{{u"单位"_s, u"地址"_s}, {u"甲公司"_s, u"北京,朝阳区"_s}, {u"乙公司"_s, u"上海,浦东"_s}};
        // Commas appear inside fields here, yet tab must win the detection, and the commas stay
        // text.
        QTest::newRow("tab, commas as text") << u"a\tb,c\n1,5\t2\n"_s << QChar(u'\t')
                                             << Rows{{u"a"_s, u"b,c"_s}, {u"1,5"_s, u"2"_s}};
        QTest::newRow("doubled quotes, tab and line breaks inside quotes")
            << u"名称,备注\r\n\"他说\"\"好\"\"\",\"第一行\r\n第二行\n\t第三行\"\r\n"_s << QChar(u',')
            << Rows{{u"名称"_s, u"备注"_s}, {u"他说\"好\""_s, u"第一行\r\n第二行\n\t第三行"_s}};
        // Empty fields come back as null strings, and a trailing separator adds one last empty
        // field, so every row keeps three fields.
        QTest::newRow("empty fields and a trailing separator")
            << u"a,b,c\n1,,3\n,,\n4,5,\n"_s << QChar(u',')
            << Rows{{u"a"_s, u"b"_s, u"c"_s}, {u"1"_s, QString(), u"3"_s}, {QString(), QString(), QString()},
                    {u"4"_s, u"5"_s, QString()}};
        // Blank lines vanish, yet a line holding only a quoted empty field still yields a
        // one-field row.
        QTest::newRow("empty lines give no row") << u"a,b\n\n1,2\r\n\r\n"_s << QChar(u',')
                                                 << Rows{{u"a"_s, u"b"_s}, {u"1"_s, u"2"_s}};
        QTest::newRow("a quoted empty field is a row") << u"a\n\"\"\n"_s << QChar(u',') << Rows{{u"a"_s}, {QString()}};
        QTest::newRow("CR line ends") << u"a;b\r1;2\r"_s << QChar(u';') << Rows{{u"a"_s, u"b"_s}, {u"1"_s, u"2"_s}};
        // The sep= line chooses the separator and is not returned as a row; the comma then stays
        // inside "a,b".
        QTest::newRow("Excel's sep= line") << u"sep=;\r\na,b;c\r\n"_s << QChar(u';') << Rows{{u"a,b"_s, u"c"_s}};
        QTest::newRow("leading zeros stay text") << u"邮编,电话\n010020,0571-8888\n"_s << QChar(u',')
                                                 << Rows{{u"邮编"_s, u"电话"_s}, {u"010020"_s, u"0571-8888"_s}};
        // Nothing a user wrote is lost to a quote out of place.
        QTest::newRow("stray quotes kept") << u"a,5\" disk,\"x\"y\n"_s << QChar(u',')
                                           << Rows{{u"a"_s, u"5\" disk"_s, u"xy"_s}};
        // An unclosed quote takes the rest of the input, line break included, into the last field.
        QTest::newRow("unclosed quote keeps the rest") << u"a,\"b\nc"_s << QChar(u',') << Rows{{u"a"_s, u"b\nc"_s}};
        QTest::newRow("one column") << u"value\n01\n"_s << QChar(u',') << Rows{{u"value"_s}, {u"01"_s}};
    }
    // parseCsv receives no separator, so it must reach the same choice that detectCsvSeparator
    // returns.
    void parses()
    {
        QFETCH(QString, text);
        QFETCH(Rows, rows);
        QFETCH(QChar, separator);
        QCOMPARE(detectCsvSeparator(text), separator);
        QCOMPARE(parseCsv(text), rows);
    }
};

// No widgets are needed, so the guiless main suffices.
QTEST_GUILESS_MAIN(TstCsv)
#include "tst_csv.moc"
