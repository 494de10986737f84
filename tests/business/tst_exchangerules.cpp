// The conversion of an item's amount to yuan.
#include "FakeServices.h"
#include "TempProgramFolder.h"

#include "business/ExchangeRules.h"
#include "datamodule/DMOrvane.h"

#include <QtTest>

using namespace Qt::StringLiterals;

class TestExchangeRules : public QObject
{
    Q_OBJECT

private slots:
    void toYuan_data()
    {
        QTest::addColumn<double>("amount");
        QTest::addColumn<double>("rate");
        QTest::addColumn<double>("yuan");
        // 100 × 8.2765 = 827.65 exactly, so no rounding is involved.
        QTest::newRow("plain") << 100.0 << 8.2765 << 827.65;
        // 0.5 × 0.0001 = 0.00005 lies exactly halfway at the fifth decimal; the result is rounded
        // to four decimals with ties going to the even digit, giving 0.0000.
        QTest::newRow("half down to even") << 0.5 << 0.0001 << 0.0;
        // 1.5 × 0.0001 = 0.00015 is also a tie; this one rounds up to the even digit, giving
        // 0.0002.
        QTest::newRow("half up to even") << 1.5 << 0.0001 << 0.0002;
        // 0.000051 is just past half, so it rounds up to 0.0001 whatever the parity.
        QTest::newRow("above half") << 0.51 << 0.0001 << 0.0001;
        QTest::newRow("negative half to even") << -1.5 << 0.0001 << -0.0002;
        // Each factor is first rounded to four decimals (1.0000 and 2.0001); their product is
        // 2.0001.
        QTest::newRow("factors taken at four decimals") << 1.00004 << 2.00006 << 2.0001;
        QTest::newRow("yuan converts to itself") << 1234567.89 << 1.0 << 1234567.89;
        // 9999999999.9999 × 7.1 = 70999999999.99929, which rounds to 70999999999.9993.
        QTest::newRow("large amount") << 9999999999.9999 << 7.1 << 70999999999.9993;
    }
    void toYuan()
    {
        QFETCH(double, amount);
        QFETCH(double, rate);
        QFETCH(double, yuan);
        // QCOMPARE on doubles compares with a fuzzy tolerance, so binary representation error does
        // not fail these rows.
        QCOMPARE(business::toYuan(amount, rate), yuan);
    }

    // A code the rate table lacks is refused and RMB is kept; a known one converts and moves
    // the rate table onto its row.
    void convertItem()
    {
        // The fake services live on the stack for the whole test, so the messages that convertItem
        // raises are recorded in services.messages.shown.
        fake::Services services;
        testing::TempProgramFolder folder;
        folder.exec(u"INSERT INTO ExchangeRate (CurrID, CurrName, Rate) VALUES ('USD', '美元', 8.2765)"_s);
        folder.exec(u"INSERT INTO Operates (OperateNO, CustNo, OperateTitle) VALUES (1, 1, '合同')"_s);
        datamodule::TDMOrvane dm;
        dm.tlbOperates->open();
        dm.tlbOperateItems->open();
        dm.tlbOperateItems->append();
        dm.tlbOperateItems->field(u"ItemSun"_s).setValue(100);
        // A preset yuan amount of 55 lets the refused conversion show that the old value is kept.
        dm.tlbOperateItems->field(u"RMB"_s).setValue(55);

        dm.tlbExchangeRate->open();
        // The rate table starts on the "RMB" row, so the check further down shows that a
        // successful conversion moved it.
        QVERIFY(dm.tlbExchangeRate->locate(u"CurrID"_s, u"RMB"_s));
        dm.tlbOperateItems->field(u"CurrID"_s).setValue(u"XYZ"_s);
        // "XYZ" is not in the rate table, so the conversion returns false, leaves the yuan amount
        // at 55 and shows one warning that names the code.
        QVERIFY(!business::convertItem(*dm.tlbOperateItems, *dm.tlbExchangeRate));
        QCOMPARE(dm.tlbOperateItems->field(u"RMB"_s).asFloat(), 55.0);
        QCOMPARE(services.messages.shown.size(), 1);
        QVERIFY(services.messages.shown[0].text.contains(u"XYZ"_s));
        QCOMPARE(services.messages.shown[0].icon, sys::Icon::Warning);

        dm.tlbOperateItems->field(u"CurrID"_s).setValue(u"USD"_s);
        QVERIFY(business::convertItem(*dm.tlbOperateItems, *dm.tlbExchangeRate));
        // 100 × 8.2765 gives 827.65.
        QCOMPARE(dm.tlbOperateItems->field(u"RMB"_s).asFloat(), 827.65);
        QCOMPARE(dm.tlbExchangeRate->field(u"CurrID"_s).asString(), u"USD"_s);
        // The count is still 1, so a successful conversion adds no message.
        QCOMPARE(services.messages.shown.size(), 1);
    }
};

QTEST_MAIN(TestExchangeRules)
#include "tst_exchangerules.moc"
