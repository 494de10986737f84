// Reading a file's text without asking the user where the bytes tell the encoding, and asking
// (with candidates) where they do not.
#include "ExchangeData.h"
#include "exchange/Csv.h"
#include "exchange/TextDecoding.h"

#include <QStringEncoder>
#include <QtTest>

using namespace Qt::StringLiterals;
using namespace exchange;

namespace {

QByteArray encoded(const char *encoding, const QString &text)
{
    QStringEncoder enc(encoding);
    return enc.encode(text);
}

const QString chinese = u"姓名,手机\r\n张三,13800138000\r\n李四,13912345678\r\n"_s;
const QString japanese = u"氏名,住所\r\n山田太郎,東京都港区芝公園\r\n佐藤花子,大阪府大阪市北区\r\n"_s;
const QString traditional = u"姓名,地址\r\n陳大文,台北市信義區忠孝東路\r\n黃小明,高雄市前鎮區\r\n"_s;

} // namespace

class TstTextDecoding : public QObject
{
    Q_OBJECT

private slots:
    void decidesFromTheBytes_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QByteArray>("encoding");
        QTest::addColumn<QString>("text");

        QTest::newRow("UTF-8 BOM") << QByteArray("\xEF\xBB\xBF") + chinese.toUtf8() << "UTF-8"_ba << chinese;
        QTest::newRow("UTF-16 LE BOM") << encoded("UTF-16LE", u"\uFEFF"_s + chinese) << "UTF-16LE"_ba << chinese;
        QTest::newRow("UTF-16 BE BOM") << encoded("UTF-16BE", u"\uFEFF"_s + chinese) << "UTF-16BE"_ba << chinese;
        // UTF-8 would take these bytes too, as text full of NULs.
        QTest::newRow("UTF-16 LE without BOM")
            << encoded("UTF-16LE", u"Name,Phone\r\nZhang San,010-1234\r\n"_s) << "UTF-16LE"_ba
            << u"Name,Phone\r\nZhang San,010-1234\r\n"_s;
        QTest::newRow("UTF-8") << chinese.toUtf8() << "UTF-8"_ba << chinese;
        QTest::newRow("ASCII") << "a,b\r\n1,2\r\n"_ba << "UTF-8"_ba << u"a,b\r\n1,2\r\n"_s;
        QTest::newRow("GBK") << encoded("GBK", chinese) << "GB18030"_ba << chinese;
        // A name now and then holds a character outside the common set.
        const QString rareName = u"姓名,手机\r\n陶喆,13800138000\r\n王小明,13912345678\r\n张伟,13700000000\r\n"_s;
        QTest::newRow("GBK with a rare name character") << encoded("GBK", rareName) << "GB18030"_ba << rareName;
        QTest::newRow("empty") << QByteArray() << "UTF-8"_ba << QString();
    }
    void decidesFromTheBytes()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QByteArray, encoding);
        QFETCH(QString, text);
        const DecodedText d = decodeText(bytes);
        QVERIFY(d.decided);
        QCOMPARE(d.encoding, encoding);
        QCOMPARE(d.text, text);
    }

    // A Japanese or traditional Chinese file also decodes as GB18030, into nonsense: the user
    // sees the candidates instead, the right one among them.
    void nonsenseIsNotDecidedSilently_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QByteArray>("rightEncoding");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("validGb18030");

        QTest::newRow("Shift_JIS") << encoded("Shift_JIS", japanese) << "Shift_JIS"_ba << japanese << true;
        QTest::newRow("Big5") << encoded("Big5", traditional) << "Big5"_ba << traditional << true;
        QTest::newRow("invalid in GB18030") << "abc\x80\xFF"_ba << "windows-1252"_ba << u"abc\u20AC\u00FF"_s << false;
    }
    void nonsenseIsNotDecidedSilently()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QFETCH(bool, validGb18030);
        QFETCH(QByteArray, rightEncoding);
        // Otherwise the plausibility check is not what keeps the file from being taken.
        QCOMPARE(decodesStrictly(bytes, "GB18030"), validGb18030);
        const DecodedText d = decodeText(bytes);
        QVERIFY(!d.decided);
        QVERIFY(!d.candidates.isEmpty());
        const QByteArray right = rightEncoding;
        const auto it = std::find_if(d.candidates.cbegin(), d.candidates.cend(),
                                     [&](const DecodingCandidate &c) { return c.encoding == right; });
        QVERIFY(it != d.candidates.cend());
        QCOMPARE(it->text, text);
        // Candidates that read without an invalid sequence come first.
        QVERIFY(decodesStrictly(bytes, d.candidates.first().encoding));
    }

    void realFiles()
    {
        const DecodedText names = decodeText(exchangeData(u"utf8_bom_names.csv"_s));
        QVERIFY(names.decided);
        QCOMPARE(names.encoding, "UTF-8"_ba);
        const QList<QStringList> rows = parseCsv(names.text);
        QCOMPARE(rows.size(), 11);
        QCOMPARE(rows.first(), (QStringList{u"姓名"_s, u"年纪"_s}));
        for (int i = 0; i < 10; ++i)
            QCOMPARE(rows.at(i + 1), (QStringList{u"姓名"_s + QString::number(i), u"20"_s}));

        const DecodedText zeros = decodeText(exchangeData(u"leading_zeros.csv"_s));
        QVERIFY(zeros.decided);
        QCOMPARE(parseCsv(zeros.text),
                 (QList<QStringList>{{u"value"_s}, {u"01"_s}, {u"002"_s}, {u"00003"_s}}));
    }
};

QTEST_GUILESS_MAIN(TstTextDecoding)
#include "tst_textdecoding.moc"
