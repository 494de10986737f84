/*
 * Data-driven Qt tests of the company-name helpers. nameLikeness compares two names and returns a
 * Chinese reason naming what alone separates them, or an empty string when they count as different
 * customers. Each likeness row runs in both argument orders, but the reverse call only has to
 * agree on whether the reason is empty, so its wording may depend on order. nameForm is checked
 * for the place it strips and the key it leaves, and toSimplified for turning traditional
 * characters into simplified ones.
 */
#include "platform/system/names/NameForm.h"
#include "platform/system/names/Simplified.h"

#include <QtTest>

using namespace Qt::StringLiterals;
using namespace names;

class TestNameForm : public QObject
{
    Q_OBJECT

private slots:
    void likeness_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<QString>("reason"); // empty: different customers

        QTest::newRow("same") << u"华信科技有限公司"_s << u"华信科技有限公司"_s << u"名称相同"_s;
        QTest::newRow("group in brackets") << u"华信科技有限公司"_s << u"华信科技（集团）有限公司"_s
                                           << u"名称只差公司类型"_s;
        QTest::newRow("leading city") << u"华信科技有限公司"_s << u"深圳市华信科技有限公司"_s << u"名称只差地名"_s;
        // When the names differ in several ways, all are joined into one reason, company type
        // before place name, whichever side carries each difference.
        QTest::newRow("city and group") << u"深圳市华信科技有限公司"_s << u"华信科技（集团）有限公司"_s
                                        << u"名称只差公司类型、地名"_s;
        QTest::newRow("province and city") << u"广东省深圳市华信科技有限公司"_s << u"华信科技"_s
                                           << u"名称只差公司类型、地名"_s;
        // A traditional-versus-simplified difference is listed before the company type.
        QTest::newRow("traditional") << u"華信科技"_s << u"华信科技有限公司"_s << u"名称只差繁简体、公司类型"_s;
        QTest::newRow("limited liability") << u"华信科技有限责任公司"_s << u"华信科技股份有限公司"_s
                                           << u"名称只差公司类型"_s;
        QTest::newRow("group at the end") << u"华信集团"_s << u"华信"_s << u"名称只差公司类型"_s;
        QTest::newRow("width, case, spaces") << u"ＡＢＣ 广告"_s << u"abc广告"_s
                                             << u"名称只差全角半角、大小写、空格"_s;
        QTest::newRow("brackets") << u"华信（北京）科技"_s << u"华信北京科技"_s << u"名称只差括号"_s;
        QTest::newRow("other trade") << u"华信律师事务所"_s << u"华信科技"_s << QString();
        // A branch suffix is not stripped, so a head office and its branch stay separate
        // customers.
        QTest::newRow("branch is a difference") << u"华信科技有限公司深圳分公司"_s << u"华信科技有限公司"_s
                                                << QString();
        QTest::newRow("two different cities") << u"深圳市华信科技"_s << u"广州市华信科技"_s << QString();
        QTest::newRow("two universities") << u"北京大学"_s << u"南京大学"_s << QString();
        // A name made only of a place, or only of a legal form, is not reduced to nothing, so it
        // does not make two names alike.
        QTest::newRow("places alone stay") << u"北京市"_s << u"上海市"_s << QString();
        QTest::newRow("a legal form alone stays") << u"有限公司"_s << u"华信有限公司"_s << QString();
        QTest::newRow("empty") << QString() << u"华信"_s << QString();
    }
    void likeness()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(QString, reason);
        QCOMPARE(nameLikeness(a, b), reason);
        QCOMPARE(nameLikeness(b, a).isEmpty(), reason.isEmpty());
    }

    void form()
    {
        // The input mixes a place, traditional characters and a bracketed group marker; the key
        // comes out simplified with all three removed.
        const NameForm f = nameForm(u"深圳市華信科技（集团）有限公司"_s);
        QCOMPARE(f.place, u"深圳"_s);
        QCOMPARE(f.key, u"华信科技"_s);
        // A three-character province is kept whole once its 省 suffix is removed.
        QCOMPARE(nameForm(u"黑龙江省华信"_s).place, u"黑龙江"_s);
    }

    void simplified() { QCOMPARE(toSimplified(u"華信國際貿易"_s), u"华信国际贸易"_s); }
};

QTEST_GUILESS_MAIN(TestNameForm)
#include "tst_nameform.moc"
