// The exchange-rate editor over the data module's rate table.
#include "FakeServices.h"
#include "TempProgramFolder.h"

#include "business/TFrmExchangeRate.h"
#include "datamodule/DMOrvane.h"

#include <QLineEdit>
#include <QPushButton>
#include "UserInput.h"

#include "WindowFixture.h"

#include <QtTest>

using namespace Qt::StringLiterals;
using business::TFrmExchangeRate;

using userinput::pressEnter;
using userinput::typeText;

class TestExchangeRate : public QObject, private WindowFixture<TFrmExchangeRate>
{
    Q_OBJECT

    void open()
    {
        m_window = std::make_unique<TFrmExchangeRate>(*m_dm);
        m_window->show();
        m_window->activateWindow();
        if (!QTest::qWaitForWindowActive(m_window.get()))
            qWarning("window not active");
    }

private slots:
    void init()
    {
        m_services = std::make_unique<fake::Services>();
        m_folder = std::make_unique<testing::TempProgramFolder>();
        // Only these two rows are added here, yet later counts expect 3 and a lookup of "RMB"
        // succeeds, so the program folder already holds an "RMB" row beside them.
        m_folder->exec(u"INSERT INTO ExchangeRate (CurrID, CurrName, Rate) VALUES ('USD', '美元', 7.1), "
                       "('JPY', '日元', 0.0482)"_s);
        // The data module is built after the rows are inserted, so it sees them from the start.
        m_dm = std::make_unique<datamodule::TDMOrvane>();
    }
    void cleanup()
    {
        // Teardown runs in the reverse order of init: the window is built over the data module,
        // and the data module works on the folder's database.
        m_window.reset();
        m_dm.reset();
        m_folder.reset();
        m_services.reset();
    }

    // "添加" puts the focus in the code box; Enter walks code -> name -> rate -> "保存".
    void addByKeyboard()
    {
        open();
        // Showing the window is enough to open the rate table; the test never opens it itself.
        QVERIFY(m_dm->tlbExchangeRate->isActive());
        click("btnAdd");
        // Focus moves asynchronously after a click, so the focus checks poll with QTRY instead of
        // checking once.
        QTRY_VERIFY(find("dxDBEdtCurrID")->hasFocus());
        typeText(u"EUR"_s);
        pressEnter();
        QTRY_VERIFY(find("dxDBEdtCurrName")->hasFocus());
        typeText(u"欧元"_s);
        pressEnter();
        QTRY_VERIFY(find("dxDBEdtRate")->hasFocus());
        typeText(u"7.8123"_s);
        pressEnter();
        QTRY_VERIFY(find("btnSave")->hasFocus());
        click("btnSave");
        // A successful save shows no message at all.
        QVERIFY(shown().isEmpty());
        // The name and the rate are joined in one query, so one comparison checks both and the
        // typed rate 7.8123 must come back digit for digit.
        QCOMPARE(stored(u"SELECT CurrName || '/' || Rate FROM ExchangeRate WHERE CurrID = 'EUR'"_s).toString(),
                 u"欧元/7.8123"_s);
        // A screenshot is saved only when CRM_GRAB_DIR is set; otherwise this step is skipped.
        if (!qEnvironmentVariableIsEmpty("CRM_GRAB_DIR"))
            QVERIFY(m_window->grab().save(QDir(qEnvironmentVariable("CRM_GRAB_DIR")).filePath(u"FrmExchangeRate.png"_s)));
    }

    // The first empty box is named, in the order code, name, rate; nothing is stored.
    void saveChecksInOrder_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focused");
        QTest::newRow("all empty") << QString() << QString() << QString() << u"请输入币别代码！"_s << u"dxDBEdtCurrID"_s;
        // The name and rate are filled here, but a code of only blanks still counts as empty and
        // is the first box named.
        QTest::newRow("code only blanks") << u"  "_s << u"欧元"_s << u"7.8"_s << u"请输入币别代码！"_s << u"dxDBEdtCurrID"_s;
        QTest::newRow("no name") << u"EUR"_s << QString() << QString() << u"请输入币别名称！"_s << u"dxDBEdtCurrName"_s;
        QTest::newRow("no rate") << u"EUR"_s << u"欧元"_s << QString() << u"请输入汇率！"_s << u"dxDBEdtRate"_s;
    }
    void saveChecksInOrder()
    {
        QFETCH(QString, code);
        QFETCH(QString, name);
        QFETCH(QString, rate);
        QFETCH(QString, message);
        QFETCH(QString, focused);
        open();
        click("btnAdd");
        find<QLineEdit>("dxDBEdtCurrID")->setText(code);
        find<QLineEdit>("dxDBEdtCurrName")->setText(name);
        find<QLineEdit>("dxDBEdtRate")->setText(rate);
        click("btnSave");
        // Exactly one warning is shown, because the checks stop at the first empty box.
        QCOMPARE(shown().size(), 1);
        QCOMPARE(shown()[0].text, message);
        QCOMPARE(shown()[0].title, u"系统提示"_s);
        QCOMPARE(shown()[0].icon, QMessageBox::Warning);
        QTRY_VERIFY(m_window->findChild<QWidget *>(focused)->hasFocus());
        // The count stays at 3 (the two seeded rows plus "RMB"), so a refused save writes nothing.
        QCOMPARE(stored(u"SELECT COUNT(*) FROM ExchangeRate"_s).toInt(), 3);
    }

    // Closing with a typed row saves it through the same checks. A row that cannot be saved yet
    // is not warned about again and again: the user is asked whether to drop it (Cancel stays
    // to fill it in, OK drops it and closes). An untouched new row is dropped.
    void closeSavesThroughTheChecks()
    {
        open();
        click("btnAdd");
        // A freshly added row with nothing typed is dropped on close without any question.
        m_window->close();
        QVERIFY(!m_window->isVisible());
        QCOMPARE(stored(u"SELECT COUNT(*) FROM ExchangeRate"_s).toInt(), 3);

        open();
        click("btnAdd");
        find<QLineEdit>("dxDBEdtCurrName")->setFocus();
        QTRY_VERIFY(find("dxDBEdtCurrName")->hasFocus());
        typeText(u"英镑"_s);
        // The answer is queued before the close, so the fake services return Cancel to the
        // question it raises.
        m_services->messages.answers.enqueue(sys::Button::Cancel);
        m_window->close();
        QVERIFY(m_window->isVisible());
        QCOMPARE(shown().size(), 1);
        QCOMPARE(shown()[0].text, u"这条汇率记录还没有填完（请输入币别代码！），不能保存。\n是否放弃所做的输入并关闭窗口？"_s);
        QCOMPARE(shown()[0].icon, sys::Icon::Question);
        // After Cancel, focus goes to the first box the checks named, here the code box.
        QTRY_VERIFY(find("dxDBEdtCurrID")->hasFocus());
        QCOMPARE(stored(u"SELECT COUNT(*) FROM ExchangeRate"_s).toInt(), 3);

        find<QLineEdit>("dxDBEdtCurrID")->setFocus();
        QTRY_VERIFY(find("dxDBEdtCurrID")->hasFocus());
        typeText(u"GBP"_s);
        find<QLineEdit>("dxDBEdtRate")->setFocus();
        QTRY_VERIFY(find("dxDBEdtRate")->hasFocus());
        typeText(u"9.05"_s);
        // With code, name and rate now filled, the close saves the row, and nothing is queued for
        // this step.
        m_window->close();
        QVERIFY(!m_window->isVisible());
        QCOMPARE(stored(u"SELECT Rate FROM ExchangeRate WHERE CurrID = 'GBP'"_s).toDouble(), 9.05);

        open();
        click("btnAdd");
        QTRY_VERIFY(find("dxDBEdtCurrID")->hasFocus());
        typeText(u"CHF"_s);
        // Nothing is queued here; the test relies on the fake answering OK, so the typed "CHF" row
        // is dropped.
        m_window->close(); // the question answered OK
        QVERIFY(!m_window->isVisible());
        // Messages pile up across the test's opens: the earlier Cancel question plus this one make
        // 2.
        QCOMPARE(shown().size(), 2);
        QCOMPARE(m_dm->tlbExchangeRate->state(), db::State::Browse);
        // 4 is the three rows from before plus "GBP"; the dropped "CHF" row is not stored.
        QCOMPARE(stored(u"SELECT COUNT(*) FROM ExchangeRate"_s).toInt(), 4);
    }

    // "RMB" is not deleted, and the user is told why; another row is, after the question.
    void deleteKeepsYuan()
    {
        open();
        // locate makes "RMB" the current row, which is the row that "btnDelete" acts on.
        QVERIFY(m_dm->tlbExchangeRate->locate(u"CurrID"_s, u"RMB"_s));
        click("btnDelete");
        QCOMPARE(shown().size(), 1);
        QCOMPARE(shown()[0].text, u"“RMB”（人民币）是其他货币折算的基准，不能删除。"_s);
        QCOMPARE(shown()[0].icon, QMessageBox::Warning);
        QCOMPARE(stored(u"SELECT COUNT(*) FROM ExchangeRate WHERE CurrID = 'RMB'"_s).toInt(), 1);

        QVERIFY(m_dm->tlbExchangeRate->locate(u"CurrID"_s, u"USD"_s));
        // Answering Cancel to the question keeps the "USD" row.
        m_services->messages.answers.enqueue(QMessageBox::Cancel);
        click("btnDelete");
        QCOMPARE(stored(u"SELECT COUNT(*) FROM ExchangeRate WHERE CurrID = 'USD'"_s).toInt(), 1);
        click("btnDelete"); // answered OK
        // Three messages in all: the "RMB" warning, the question answered Cancel, and the question
        // answered OK.
        QCOMPARE(shown().size(), 3);
        QCOMPARE(shown()[2].text, u"你真的要删除该记录吗？"_s);
        QCOMPARE(shown()[2].icon, QMessageBox::Question);
        // The delete question defaults to Cancel, so an accidental Enter keeps the row.
        QCOMPARE(shown()[2].defaultButton, QMessageBox::Cancel);
        QCOMPARE(stored(u"SELECT COUNT(*) FROM ExchangeRate WHERE CurrID = 'USD'"_s).toInt(), 0);
    }
};

QTEST_MAIN(TestExchangeRate)
#include "tst_exchangerate.moc"
