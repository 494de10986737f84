/*
 * Tests the name ordering used for lists. compareNames, the NameLess predicate and sortNames must
 * all put Chinese and Latin names into one run ordered by spelling. The same shuffled list is
 * sorted once with std::sort and NameLess and once with sortNames, and both results must equal the
 * expected order.
 */
#include "platform/system/names/NameOrder.h"

#include <QCollator>
#include <QtTest>

using namespace Qt::StringLiterals;
using namespace names;

class TestNameOrder : public QObject
{
    Q_OBJECT

private slots:
    void mixedList()
    {
        QStringList names{u"长城"_s, u"zoo"_s, u"Zhang"_s, u"華信"_s, u"张三"_s, u"北京"_s, u"Bei"_s, u"安徽"_s,
                          u"Apple"_s, u"华信"_s, u"abc广告"_s, u"阿里"_s, u"123"_s, u"apple"_s};
        QStringList viaLess = names;
        std::sort(viaLess.begin(), viaLess.end(), NameLess());
        sortNames(names);
        // Digits come first; apple comes before Apple, and simplified 华信 before traditional 華信.
        const QStringList expected{u"123"_s,  u"阿里"_s, u"abc广告"_s, u"安徽"_s, u"apple"_s, u"Apple"_s, u"Bei"_s,
                                   u"北京"_s, u"华信"_s, u"華信"_s,    u"Zhang"_s, u"张三"_s,  u"长城"_s,  u"zoo"_s};
        QCOMPARE(names, expected);
        QCOMPARE(viaLess, expected);
    }

    // ICU's Chinese collation alone keeps Latin names after every Chinese one, which is why the
    // order spells names out first.
    void icuAloneSeparatesLatin()
    {
        QCollator icu(QLocale(QLocale::Chinese, QLocale::China));
        QVERIFY(icu.compare(u"Zhang"_s, u"长城"_s) > 0);
        QVERIFY(icu.compare(u"Apple"_s, u"北京"_s) > 0);
        QVERIFY(compareNames(u"Apple"_s, u"北京"_s) < 0);
    }

    void equalNames()
    {
        QCOMPARE(compareNames(u"华信"_s, u"华信"_s), 0);
        QCOMPARE(compareNames(QString(), QString()), 0);
        // An empty name sorts before any other name.
        QVERIFY(compareNames(QString(), u"阿"_s) < 0);
    }
};

QTEST_GUILESS_MAIN(TestNameOrder)
#include "tst_nameorder.moc"
