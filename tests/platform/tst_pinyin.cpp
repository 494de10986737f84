/*
 * Tests the pinyin layer. readingsOf gives every reading of one code point from a table of more
 * than 40000 characters. matchPinyin finds where a typed query sits in a name. pinyinSpellings
 * lists the full and initial spellings of a whole name. A query may mix initials, whole or partial
 * syllables, Latin letters and Chinese characters, must cover consecutive characters, and may
 * match any reading of a polyphone. The match test compares name.mid at the returned start and
 * length, so each row states exactly which part of the name is highlighted.
 */
#include "platform/system/names/Pinyin.h"

#include <QtTest>

using namespace Qt::StringLiterals;
using namespace names;

class TestPinyin : public QObject
{
    Q_OBJECT

private slots:
    void readings_data()
    {
        QTest::addColumn<QString>("ch");
        QTest::addColumn<QStringList>("expected"); // each must be among the readings

        QTest::newRow("长") << u"长"_s << QStringList{u"chang"_s, u"zhang"_s};
        QTest::newRow("重") << u"重"_s << QStringList{u"zhong"_s, u"chong"_s};
        QTest::newRow("行") << u"行"_s << QStringList{u"xing"_s, u"hang"_s};
        QTest::newRow("厦") << u"厦"_s << QStringList{u"sha"_s, u"xia"_s};
        QTest::newRow("单") << u"单"_s << QStringList{u"dan"_s, u"shan"_s, u"chan"_s};
        QTest::newRow("曾") << u"曾"_s << QStringList{u"ceng"_s, u"zeng"_s};
        QTest::newRow("乐") << u"乐"_s << QStringList{u"le"_s, u"yue"_s};
        QTest::newRow("绿, ü as v") << u"绿"_s << QStringList{u"lv"_s};
        QTest::newRow("traditional 華") << u"華"_s << QStringList{u"hua"_s};
        QTest::newRow("extension B 𠀀") << u"𠀀"_s << QStringList{u"he"_s};
    }
    void readings()
    {
        QFETCH(QString, ch);
        QFETCH(QStringList, expected);
        // Converting to UCS-4 makes a character beyond the BMP, such as the extension B row, one
        // code point instead of two UTF-16 units.
        const QList<uint> codes = ch.toUcs4();
        const Readings r = readingsOf(codes.front());
        QStringList got;
        for (qsizetype i = 0; i < r.size(); ++i)
            got << QString(r[i]);
        for (const QString &e : expected)
            QVERIFY2(got.contains(e), qPrintable(ch + u": "_s + got.join(u' ')));
        // removeDuplicates returns how many entries it dropped, so 0 means no reading is listed
        // twice.
        QCOMPARE(got.removeDuplicates(), 0);
    }

    void noReadings()
    {
        QVERIFY(readingsOf(U'A').isEmpty());
        QVERIFY(readingsOf(U'7').isEmpty());
        QVERIFY(readingsOf(U'（').isEmpty());
        QVERIFY(readingTableCharacters() > 40000);
    }

    void match_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("matched"); // the highlighted part; empty: no match

        QTest::newRow("initials") << u"hxkj"_s << u"华信科技有限公司"_s << u"华信科技"_s;
        QTest::newRow("full pinyin") << u"huaxin"_s << u"华信科技有限公司"_s << u"华信"_s;
        QTest::newRow("mixed") << u"华xkj"_s << u"华信科技有限公司"_s << u"华信科技"_s;
        // hua is a whole syllable, x only the start of xin, and ke the whole of ke, so three
        // characters are covered.
        QTest::newRow("partial syllables") << u"huaxke"_s << u"华信科技"_s << u"华信科"_s;
        QTest::newRow("in the middle") << u"kj"_s << u"深圳市华信科技"_s << u"科技"_s;
        QTest::newRow("upper case, full width, spaces") << u"ＨＸ  KJ"_s << u"华信科技"_s << u"华信科技"_s;
        QTest::newRow("apostrophe") << u"xi'an"_s << u"西安旅行社"_s << u"西安"_s;
        QTest::newRow("characters alone") << u"信科"_s << u"华信科技"_s << u"信科"_s;
        QTest::newRow("wrong initials") << u"hxkz"_s << u"华信科技"_s << QString();
        // h and k fit 华 and 科 but skip 信 between them, so there is no match.
        QTest::newRow("not consecutive") << u"hk"_s << u"华信科技"_s << QString();
        // The trailing y has no character left to match, so the whole query fails rather than
        // matching its first part.
        QTest::newRow("too long") << u"huaxinkejiy"_s << u"华信科技"_s << QString();
        // A query of spaces alone counts as empty and finds nothing.
        QTest::newRow("empty query") << u" "_s << u"华信科技"_s << QString();
        // Latin letters match regardless of case, and the highlight keeps the name's own case.
        QTest::newRow("Latin name") << u"zha"_s << u"Mr Zhang"_s << u"Zha"_s;
        // abc matches the Latin letters one by one; j and t then match the initials of the two
        // Chinese characters.
        QTest::newRow("Latin mixed with Chinese") << u"abcjt"_s << u"ABC集团"_s << u"ABC集团"_s;
        // ü may be typed as v or as u.
        QTest::newRow("ü typed v") << u"lvs"_s << u"绿色家园"_s << u"绿色"_s;
        QTest::newRow("ü typed u") << u"lus"_s << u"绿色家园"_s << u"绿色"_s;
        // every reading of a polyphone finds it
        QTest::newRow("重庆 zq") << u"zq"_s << u"重庆"_s << u"重庆"_s;
        QTest::newRow("重庆 cq") << u"cq"_s << u"重庆"_s << u"重庆"_s;
        QTest::newRow("重庆 chongqing") << u"chongqing"_s << u"重庆啤酒"_s << u"重庆"_s;
        QTest::newRow("长安 ca") << u"ca"_s << u"长安汽车"_s << u"长安"_s;
        QTest::newRow("长安 zhangan") << u"zhangan"_s << u"长安汽车"_s << u"长安"_s;
        QTest::newRow("银行 yh") << u"yh"_s << u"招商银行"_s << u"银行"_s;
        QTest::newRow("银行 yinhang") << u"yinhang"_s << u"招商银行"_s << u"银行"_s;
        QTest::newRow("银行 yinxing") << u"yinxing"_s << u"招商银行"_s << u"银行"_s;
        QTest::newRow("厦门 xm") << u"xm"_s << u"厦门航空"_s << u"厦门"_s;
        QTest::newRow("厦门 shamen") << u"shamen"_s << u"厦门航空"_s << u"厦门"_s;
        QTest::newRow("单田芳 stf") << u"stf"_s << u"单田芳"_s << u"单田芳"_s;
        QTest::newRow("单田芳 dantianfang") << u"dantianfang"_s << u"单田芳"_s << u"单田芳"_s;
        QTest::newRow("曾国藩 zgf") << u"zgf"_s << u"曾国藩"_s << u"曾国藩"_s;
        QTest::newRow("曾国藩 cengguofan") << u"cengguofan"_s << u"曾国藩"_s << u"曾国藩"_s;
        QTest::newRow("音乐 yy") << u"yy"_s << u"星海音乐厅"_s << u"音乐"_s;
        QTest::newRow("音乐 yinle") << u"yinle"_s << u"星海音乐厅"_s << u"音乐"_s;
        QTest::newRow("音乐 yinyue") << u"yinyue"_s << u"星海音乐厅"_s << u"音乐"_s;
        QTest::newRow("traditional name") << u"hxkj"_s << u"華信科技"_s << u"華信科技"_s;
        // Typed characters match across the simplified and traditional forms, in either direction.
        QTest::newRow("simplified typed, traditional name") << u"华xkj"_s << u"華信科技"_s << u"華信科技"_s;
        QTest::newRow("traditional typed, simplified name") << u"國際"_s << u"华信国际"_s << u"国际"_s;
        // start and length count UTF-16 units, because name.mid uses them. 𠀀 takes two units, so
        // the j row must return start 2 for mid to yield 记.
        QTest::newRow("extension B") << u"he"_s << u"𠀀记"_s << u"𠀀"_s;
        QTest::newRow("after extension B") << u"j"_s << u"𠀀记"_s << u"记"_s;
    }
    void match()
    {
        QFETCH(QString, query);
        QFETCH(QString, name);
        QFETCH(QString, matched);
        const PinyinMatch m = matchPinyin(query, name);
        QCOMPARE(m.found() ? name.mid(m.start, m.length) : QString(), matched);
    }

    void spellings()
    {
        const PinyinSpellings s = pinyinSpellings(u"重庆"_s);
        // The first spelling takes each character's first reading; the other combinations come
        // after it.
        QCOMPARE(s.full.front(), u"zhongqing"_s);
        QVERIFY(s.full.contains(u"chongqing"_s));
        QCOMPARE(s.initials.front(), u"zq"_s);
        QVERIFY(s.initials.contains(u"cq"_s));
        const PinyinSpellings bank = pinyinSpellings(u"ABC银行"_s);
        // abcyx coming first shows that 行's first reading is xing; the yh spelling is still
        // listed.
        QCOMPARE(bank.initials.front(), u"abcyx"_s);
        QVERIFY(bank.initials.contains(u"abcyh"_s));
        // a name of many polyphones stays within the limit, its common spelling first
        const PinyinSpellings many = pinyinSpellings(u"长重行乐单曾厦"_s, 8);
        QVERIFY(many.full.size() <= 8);
        QCOMPARE(many.initials.front(), u"zzxldcs"_s);
    }
};

QTEST_GUILESS_MAIN(TestPinyin)
#include "tst_pinyin.moc"
