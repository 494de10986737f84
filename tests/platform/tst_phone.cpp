/*
 * Tests parsePhone and samePhone on Chinese phone numbers written in many styles. For each row,
 * parsePhone yields a PhoneNumber whose valid flag, E.164 form, national form and extension are
 * compared. valid must be true exactly when an E.164 form is expected. samePhone must match one
 * number across country-code styles, tell apart different extensions, and never treat two empty
 * inputs as the same number.
 */
#include "platform/system/names/Phone.h"

#include <QtTest>

using namespace Qt::StringLiterals;
using namespace names;

class TestPhone : public QObject
{
    Q_OBJECT

private slots:
    void parse_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("e164");
        QTest::addColumn<QString>("national");
        QTest::addColumn<QString>("extension");

        QTest::newRow("mobile") << u"13812345678"_s << u"+8613812345678"_s << u"13812345678"_s << QString();
        QTest::newRow("mobile +86 spaced") << u"+86 138 1234 5678"_s << u"+8613812345678"_s << u"13812345678"_s
                                           << QString();
        QTest::newRow("mobile full width") << u"１３８１２３４５６７８"_s << u"+8613812345678"_s << u"13812345678"_s
                                           << QString();
        // The extension may follow 转, 分机 or ext., with or without spaces, and is left out of both
        // number forms.
        QTest::newRow("landline 转") << u"0755-8866 1234转 8001"_s << u"+8675588661234"_s << u"075588661234"_s
                                     << u"8001"_s;
        QTest::newRow("landline 分机") << u"0755-88661234分机8001"_s << u"+8675588661234"_s << u"075588661234"_s
                                       << u"8001"_s;
        QTest::newRow("landline ext") << u"(0755) 8866-1234 ext. 8001"_s << u"+8675588661234"_s
                                      << u"075588661234"_s << u"8001"_s;
        // A leading 86 without a plus is still read as the country code, so the national form gets
        // its trunk 0 back.
        QTest::newRow("86 without plus") << u"86-755-88661234"_s << u"+8675588661234"_s << u"075588661234"_s
                                         << QString();
        // The bracketed trunk 0 after +86 is dropped from the E.164 form and kept once in the
        // national form.
        QTest::newRow("+86 with the 0") << u"+86 (0)755 88661234"_s << u"+8675588661234"_s << u"075588661234"_s
                                        << QString();
        // Outside mainland China, the national form keeps the country-code digits: +852 2123 4567
        // gives 85221234567.
        QTest::newRow("Hong Kong") << u"+852 2123 4567"_s << u"+85221234567"_s << u"85221234567"_s << QString();
        // With no usable number, national still takes the digits found (12), but valid stays false
        // and e164 stays empty.
        QTest::newRow("no number") << u"转总机 12"_s << QString() << u"12"_s << QString();
    }
    void parse()
    {
        QFETCH(QString, text);
        QFETCH(QString, e164);
        QFETCH(QString, national);
        QFETCH(QString, extension);
        const PhoneNumber p = parsePhone(text);
        QCOMPARE(p.valid, !e164.isEmpty());
        QCOMPARE(p.e164, e164);
        QCOMPARE(p.national, national);
        QCOMPARE(p.extension, extension);
    }

    void same()
    {
        QVERIFY(samePhone(u"13812345678"_s, u"+86 138 1234 5678"_s));
        QVERIFY(samePhone(u"0755-88661234"_s, u"86-755-88661234"_s));
        QVERIFY(!samePhone(u"0755-88661234转8001"_s, u"0755-88661234转8002"_s));
        QVERIFY(!samePhone(u"0755-88661234"_s, u"0755-88661235"_s));
        QVERIFY(!samePhone(QString(), QString()));
    }
};

QTEST_GUILESS_MAIN(TestPhone)
#include "tst_phone.moc"
