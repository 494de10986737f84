/*
 * Checks the cipher at two levels: the byte functions in cipher (fixed start byte, hex text out)
 * and the string wrappers EncryptText and DecryptText with a text key. Known texts pin exact
 * output, round trips cover ASCII, Chinese, an empty key and a Chinese key, and one sweep tries
 * every start byte. The enciphered text is read as hex pairs whose first pair is the start byte:
 * 0x10 gives "10…" and 200 gives "C8…". Malformed texts and passwords GBK cannot encode must raise
 * CipherError, and ByteToHex is checked at both ends of 0 to 255.
 */
#include "datamodule/Cipher.h"

#include <QRegularExpression>
#include <QtTest>

using namespace Qt::StringLiterals;

class TestCipher : public QObject
{
    Q_OBJECT

private slots:
    // Each row gives plain bytes, key and start byte and the exact hex text expected; the text
    // holds one hex pair per plain byte plus the leading start pair.
    void knownTexts_data()
    {
        QTest::addColumn<QByteArray>("plain");
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<int>("start");
        QTest::addColumn<QString>("expected");
        // Seven bytes on a three-byte key: bytes 1, 4 and 7 use key byte 1 again.
        QTest::newRow("key reused past its length") << QByteArray("abcdefg") << QByteArray("739") << 0x10
                                                    << u"10469BC71BB323BD"_s;
        // Four plain bytes give ten hex digits: "C8" is the start 200 written in hex, followed by
        // one pair per byte.
        QTest::newRow("Chinese, GBK bytes") << QByteArray("\xbf\xda\xc1\xee") << QByteArray("QWOPMB") << 200
                                            << u"C8D9E3EA89"_s;
        // Empty plain gives an empty text with no start pair, even though a start byte of 5 is
        // supplied.
        QTest::newRow("empty") << QByteArray() << QByteArray("739") << 5 << QString();
    }
    void knownTexts()
    {
        QFETCH(QByteArray, plain);
        QFETCH(QByteArray, key);
        QFETCH(int, start);
        QFETCH(QString, expected);
        QCOMPARE(cipher::encipherBytes(plain, key, start), expected);
        // Deciphering takes no start byte, so it must read it back from the first hex pair of the
        // text.
        QCOMPARE(cipher::decipherBytes(expected, key), plain);
    }

    void roundTrip_data()
    {
        QTest::addColumn<QString>("plain");
        QTest::addColumn<QString>("key");
        QTest::newRow("ascii") << u"secret"_s << u"739"_s;
        QTest::newRow("longer than key") << u"abcdefghijklmnop"_s << u"739"_s;
        QTest::newRow("Chinese") << u"我的密码Abc"_s << u"739"_s;
        QTest::newRow("default key") << u"secret"_s << QString();
        QTest::newRow("Chinese key") << u"pass"_s << u"钥匙"_s;
        // The private-use character sits at both ends of the text, around an ordinary letter.
        QTest::newRow("GBK byte 255") << QString(QChar(0xF8F5)) + u"x"_s + QChar(0xF8F5) << u"739"_s;
    }
    void roundTrip()
    {
        QFETCH(QString, plain);
        QFETCH(QString, key);
        const QString text = EncryptText(plain, key);
        // Output must be uppercase hex in whole pairs; the next lines show that deciphering also
        // accepts lowercase.
        static const QRegularExpression hex(u"^([0-9A-F]{2})+$"_s);
        QVERIFY(hex.match(text).hasMatch());
        QCOMPARE(DecryptText(text, key), plain);
        QCOMPARE(DecryptText(text.toLower(), key), plain);
    }

    void emptyKeyIsTheDefaultKey()
    {
        // An empty key deciphers with "QWOPMB" but not with another key, so an empty key stands
        // for "QWOPMB".
        const QString text = EncryptText(u"abc"_s, QString());
        QCOMPARE(DecryptText(text, u"QWOPMB"_s), u"abc"_s);
        QVERIFY(DecryptText(text, u"739"_s) != u"abc"_s);
    }

    // Byte 255 meets a = b when deciphering; a running value of 255 must not turn it into 0.
    void everyStartByteWithByte255()
    {
        // Three keys, four plains and 256 starts make 3072 round trips, each checked for length
        // and content.
        const QList<QByteArray> plains{QByteArray("\xff"), QByteArray("\xff\xff\xff"), QByteArray("\x01\xfe\xff\x80"),
                                       QByteArray("a\xff" "b\xff")};
        const QList<QByteArray> keys{QByteArray("739"), QByteArray("\x01"), QByteArray("\xff\x80")};
        for (const QByteArray &key : keys) {
            for (const QByteArray &plain : plains) {
                for (int start = 0; start < 256; ++start) {
                    const QString text = cipher::encipherBytes(plain, key, start);
                    // One start pair plus two digits per byte: the three-byte plain gives 8
                    // characters.
                    QCOMPARE(text.size(), 2 * plain.size() + 2);
                    QCOMPARE(cipher::decipherBytes(text, key), plain);
                }
            }
        }
    }

    void encipheringTwiceDiffers()
    {
        const QString first = EncryptText(u"secret"_s, u"739"_s);
        QString second = first;
        // The start byte is picked afresh on each call, so up to 20 retries make a false equal
        // pair very unlikely while keeping the loop bounded.
        for (int i = 0; i < 20 && second == first; ++i) // the start byte repeats once in 256
            second = EncryptText(u"secret"_s, u"739"_s);
        QVERIFY(first != second);
        QCOMPARE(DecryptText(first, u"739"_s), u"secret"_s);
        QCOMPARE(DecryptText(second, u"739"_s), u"secret"_s);
        // Empty input stays empty both ways instead of getting a start pair or raising an error.
        QCOMPARE(EncryptText(QString(), u"739"_s), QString());
        QCOMPARE(DecryptText(QString(), u"739"_s), QString());
    }

    void invalidTextsAreRefused_data()
    {
        QTest::addColumn<QString>("text");
        // Every row must raise CipherError whose message contains "密码"; a return counts as a
        // failure.
        QTest::newRow("not hex") << u"10ZZ"_s;
        QTest::newRow("bad start") << u"G1469B"_s;
        // A sign character must be refused even where a number parser might accept it.
        QTest::newRow("sign") << u"10+4"_s;
        QTest::newRow("odd length") << u"10469"_s;
        // A lone start pair is refused, unlike an empty text, which deciphers to an empty string.
        QTest::newRow("start byte only") << u"10"_s;
        QTest::newRow("Chinese") << u"10密码"_s;
    }
    void invalidTextsAreRefused()
    {
        QFETCH(QString, text);
        try {
            DecryptText(text, u"739"_s);
            QFAIL("no error");
        } catch (const CipherError &e) {
            QVERIFY(QString::fromUtf8(e.what()).contains(u"密码"_s));
        }
    }

    void passwordGbkCannotHoldIsRefused()
    {
        // The emoji cannot be written in GBK, so enciphering raises an error instead of dropping
        // or replacing it.
        QVERIFY_THROWS_EXCEPTION(CipherError, EncryptText(u"ab\U0001F600"_s, u"739"_s));
    }

    void byteToHex()
    {
        // Always two uppercase digits with a leading zero; 256, one past the byte range, raises
        // std::out_of_range.
        QCOMPARE(ByteToHex(0), u"00"_s);
        QCOMPARE(ByteToHex(10), u"0A"_s);
        QCOMPARE(ByteToHex(171), u"AB"_s);
        QCOMPARE(ByteToHex(255), u"FF"_s);
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, ByteToHex(256));
    }
};

QTEST_GUILESS_MAIN(TestCipher)
#include "tst_cipher.moc"
