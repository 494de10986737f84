// The settings files and the layout model: what a section gives, what a bad one says.
#include "EnvelopeFixture.h"
#include "envelopes/EnvelopeLayout.h"
#include "platform/system/IniFile.h"

#include <QStringEncoder>

using namespace Qt::StringLiterals;
using namespace envelopes;

// Qt Test slots that call the layout functions directly, with settings text built by
// envelopetest::section and parsed through sys::IniFile; no window is created.
class TestEnvelopeLayout : public QObject
{
    Q_OBJECT
private slots:
    // Each row pairs a code and a spacing with the text expected back. A short code still gets all
    // five gaps: "1000" at spacing 1 is four digits with single spaces between them, then two more
    // spaces for the two empty places, nine characters in all.
    void spreadsPostCodes_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("spacing");
        QTest::addColumn<QString>("shown");
        QTest::newRow("six digits, spacing 2") << u"100080"_s << 2 << u"1  0  0  0  8  0"_s;
        QTest::newRow("spacing 0 leaves it") << u"100080"_s << 0 << u"100080"_s;
        QTest::newRow("longer code cut at six") << u"1000801"_s << 1 << u"1 0 0 0 8 0"_s;
        QTest::newRow("short code keeps the gaps") << u"1000"_s << 1 << u"1 0 0 0  "_s;
    }
    void spreadsPostCodes()
    {
        QFETCH(QString, code);
        QFETCH(int, spacing);
        QFETCH(QString, shown);
        QCOMPARE(spreadPostCode(code, spacing), shown);
        // The length check applies only to the six-digit, spacing-2 row.
        if (code.size() == 6 && spacing == 2)
            QCOMPARE(shown.size(), 16); // six digits and five gaps of two
    }

    void convertsMillimetres()
    {
        // Screen pixels are 2.83 per millimetre, rounded to the nearest pixel: 220 × 2.83 = 622.6
        // gives 623, and 110 × 2.83 = 311.3 gives 311.
        QCOMPARE(QSize(screenPixels(220), screenPixels(110)), QSize(623, 311));
        // Device pixels are millimetres / 25.4 × dpi, rounded: 20 mm at 600 dpi is 472.4, so 472,
        // and 22 mm is 519.7, so 520.
        QCOMPARE(QPoint(devicePixels(20, 600), devicePixels(22, 600)), QPoint(472, 520));
    }

    void readsASection()
    {
        sys::IniFile ini;
        // Only reName Left is overridden, and it is padded with spaces; the expected 95 shows the
        // value is trimmed before conversion. The size, ReName Top and the SePostCode position
        // come from the other keys envelopetest::section writes.
        ini.setText(envelopetest::section(u"我的信封"_s, {{u"reName Left"_s, u" 95 "_s}}));
        const EnvelopeLayout layout = EnvelopeLayout::read(ini, u"我的信封"_s);
        QCOMPARE(layout.size, QSize(220, 110));
        QCOMPARE(layout.position(Item::ReName), QPoint(95, 45));
        QCOMPARE(layout.position(Item::SePostCode), QPoint(180, 93));
    }

    void badSectionsNameTheKey_data()
    {
        // The rows cover a key left out, a letter O in place of a zero, and a decimal value. read
        // accepts only whole numbers, and each message names the section and the key, plus the raw
        // value when it is not an integer.
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value"); // null: the key is missing
        QTest::addColumn<QString>("message");
        QTest::newRow("missing key") << u"seFax Top"_s << QString()
                                     << u"信封格式“我的信封”缺少设置项“seFax Top”。"_s;
        QTest::newRow("not a number") << u"Width"_s << u"22O"_s
                                      << u"信封格式“我的信封”的设置项“Width”不是整数：“22O”。"_s;
        QTest::newRow("a fraction") << u"reAddress Left"_s << u"20.5"_s
                                    << u"信封格式“我的信封”的设置项“reAddress Left”不是整数：“20.5”。"_s;
    }
    void badSectionsNameTheKey()
    {
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QString, message);
        sys::IniFile ini;
        ini.setText(envelopetest::section(u"我的信封"_s, {{key, value}}));
        // read must throw LayoutError; returning normally reaches QFAIL. what() carries UTF-8
        // bytes, hence fromUtf8 before comparing with the Chinese text.
        try {
            EnvelopeLayout::read(ini, u"我的信封"_s);
            QFAIL("read a bad section");
        } catch (const LayoutError &e) {
            QCOMPARE(QString::fromUtf8(e.what()), message);
        }
    }

    void savingUnderAnExistingNameOverwrites()
    {
        envelopetest::Office office;
        // Two sections, so the test can check that overwriting the first leaves the second and the
        // order alone.
        office.writeFile(EnvelopeFile::Custom, envelopetest::section(u"宽信封"_s) + u"\n"_s + envelopetest::section(u"窄信封"_s));
        QStringList values = sectionValues(EnvelopeFile::Custom, u"宽信封"_s);
        values[0] = u"250"_s;
        values[1] = u""_s; // written as it stands
        // Writing an existing name replaces its values in place: there are still two names in
        // their old order, and reading back gives the edited list, empty string included.
        writeSection(EnvelopeFile::Custom, u"宽信封"_s, values);
        QCOMPARE(sectionNames(EnvelopeFile::Custom), (QStringList{u"宽信封"_s, u"窄信封"_s}));
        QCOMPARE(sectionValues(EnvelopeFile::Custom, u"宽信封"_s), values);
        // A name not yet present is added rather than replacing anything, which gives three
        // sections.
        writeSection(EnvelopeFile::Custom, u"新信封"_s, values);
        QCOMPARE(sectionNames(EnvelopeFile::Custom).size(), 3);
    }

    // Copies written by older versions are in the GBK code page.
    void readsGbkFiles()
    {
        envelopetest::Office office;
        QFile f(filePath(EnvelopeFile::Custom));
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The file is written as GBK bytes, not UTF-8; the comparisons below expect sectionNames
        // and sectionValues to decode the Chinese name and the Width value all the same.
        QStringEncoder gbk("GBK");
        f.write(QByteArray(gbk(envelopetest::section(u"旧信封"_s, {{u"Width"_s, u"230"_s}}))));
        f.close();
        QCOMPARE(sectionNames(EnvelopeFile::Custom), QStringList{u"旧信封"_s});
        QCOMPARE(sectionValues(EnvelopeFile::Custom, u"旧信封"_s).first(), u"230"_s);
    }

    void missingFilesGiveNoTypes()
    {
        envelopetest::Office office;
        // Neither file exists in a fresh office, and both reads give an empty list rather than an
        // error.
        QVERIFY(sectionNames(EnvelopeFile::Standard).isEmpty());
        QVERIFY(sectionNames(EnvelopeFile::Custom).isEmpty());
    }

    // The shipped file: the ten standard sizes in order, each section whole, the postcode in the
    // top-left boxes and the sender block in the bottom-right quarter.
    void shippedStandardTypes()
    {
        envelopetest::Office office;
        office.installShipped();
        const QStringList names = sectionNames(EnvelopeFile::Standard);
        QCOMPARE(names.size(), 10);
        QCOMPARE(names.first(), u"一号信封"_s);
        QCOMPARE(names.at(4), u"五号信封"_s);
        sys::IniFile ini;
        ini.load(filePath(EnvelopeFile::Standard));
        // Width and height in millimetres of each shipped type, in the order sectionNames returns
        // them.
        const QSize sizes[10] = {{165, 102}, {176, 110}, {176, 125}, {208, 110}, {220, 110},
                                 {230, 120}, {230, 160}, {309, 120}, {324, 229}, {458, 324}};
        for (int i = 0; i < 10; ++i) {
            const EnvelopeLayout layout = EnvelopeLayout::read(ini, names[i]);
            QCOMPARE(layout.size, sizes[i]);
            // These are bounds, not exact positions, so items in the shipped file can move within
            // those regions without failing the test.
            QVERIFY(layout.position(Item::RePostCode).x() < 40 && layout.position(Item::RePostCode).y() < 20);
            QVERIFY(layout.position(Item::SeName).x() > layout.size.width() / 2);
            QVERIFY(layout.position(Item::SeName).y() > layout.position(Item::ReName).y());
            QVERIFY(layout.position(Item::SePostCode).y() < layout.size.height());
        }
    }
};

QTEST_MAIN(TestEnvelopeLayout)
#include "tst_envelopelayout.moc"
