// The item dialog over the data module's item and reminder tables.
#include "FakeServices.h"
#include "OtherProgram.h"
#include "TempProgramFolder.h"

#include "business/TfrmItems.h"
#include "datamodule/DMOrvane.h"
#include "platform/db/Connection.h"
#include "platform/widgets/DBLookupCombo.h"
#include "platform/widgets/DataEditor.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include "WindowFixture.h"

#include <QGroupBox>
#include <QtTest>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using business::TfrmItems;

class TestItems : public QObject, private WindowFixture<TfrmItems>
{
    Q_OBJECT

    // Enters a value into a box as typed and leaves it, as the user does.
    void enter(const char *name, const QVariant &value)
    {
        QWidget *box = find(name);
        box->setFocus();
        QTRY_VERIFY(box->hasFocus());
        dynamic_cast<widgets::DataEditor *>(box)->enterValue(value);
        find("dxDBEdtMemo")->setFocus(); // leaving the box writes it
        QTRY_VERIFY(!box->hasFocus());
    }

    void open(TfrmItems::Start start = TfrmItems::Start::NewItem)
    {
        m_window = std::make_unique<TfrmItems>(*m_dm, start);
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
        m_folder->exec(u"INSERT INTO ExchangeRate (CurrID, CurrName, Rate) VALUES ('USD', '美元', 8.2765)"_s);
        m_folder->exec(u"INSERT INTO Operates (OperateNO, CustNo, OperateTitle) VALUES (1, 1, '展会画册'), "
                       "(2, 1, '年度审计')"_s);
        m_folder->exec(u"INSERT INTO Customers (CustNo, CustName_S) VALUES (1, '新月印务')"_s);
        m_dm = std::make_unique<datamodule::TDMOrvane>();
        m_dm->tlbCust->open();
        m_dm->tlbOperates->open();
        QVERIFY(m_dm->tlbOperates->locate(u"OperateNO"_s, 1));
        m_dm->tlbOperateItems->open();
    }
    void cleanup()
    {
        m_window.reset();
        m_dm.reset();
        m_folder.reset();
        m_services.reset();
    }

    // A new item of the current business record starts in yuan; 100 USD converts to 827.65 when
    // the currency box is left, and the item is stored without a reminder.
    void newItemConvertsAndSaves()
    {
        open();
        QCOMPARE(m_window->windowTitle(), u"添加业务项"_s);
        QCOMPARE(m_dm->tlbOperateItems->state(), db::State::Insert);
        QCOMPARE(m_dm->tlbOperateItems->field(u"CurrID"_s).asString(), u"RMB"_s);
        QTRY_VERIFY(find("dxDBExecTime")->hasFocus());
        enter("dxDBExecTime", QDate(2024, 5, 15));
        enter("dxDBEdtDescription", u"画册定金"_s);
        enter("dxDBPKEdtInorOut", u"收入"_s);
        enter("dxDBCalcEdtSum", 100);
        QCOMPARE(m_dm->tlbOperateItems->field(u"RMB"_s).asFloat(), 100.0);
        enter("dxDBLookupEdit1", u"USD"_s);
        QCOMPARE(m_dm->tlbOperateItems->field(u"RMB"_s).asFloat(), 827.65);
        QCOMPARE(find<QLineEdit>("dxDBEdit1")->text(), u"￥827.65"_s);
        if (!qEnvironmentVariableIsEmpty("CRM_GRAB_DIR"))
            QVERIFY(m_window->grab().save(QDir(qEnvironmentVariable("CRM_GRAB_DIR")).filePath(u"frmItems.png"_s)));

        click("BitBtn2");
        QVERIFY(shown().isEmpty());
        QVERIFY(m_window->isVisible()); // stays on the saved item
        QCOMPARE(stored(u"SELECT OperateNo || '/' || ItemSun || '/' || CurrID || '/' || RMB || '/' || ExecDate "
                        "FROM OperateItems"_s).toString(),
                 u"1/100/USD/827.65/2024-05-15"_s);
        QVERIFY(stored(u"SELECT COALESCE(AlarmNO, 0) FROM OperateItems"_s).toInt() == 0);
        QCOMPARE(stored(u"SELECT COUNT(*) FROM AlarmTab"_s).toInt(), 0);
    }

    // A code the rate table lacks is refused; the yuan amount stays as it was.
    void unknownCurrencyKeepsYuan()
    {
        open();
        enter("dxDBCalcEdtSum", 40);
        m_dm->tlbOperateItems->field(u"CurrID"_s).setValue(u"GBP"_s); // e.g. its row was deleted meanwhile
        find("dxDBCalcEdtSum")->setFocus();
        QTRY_VERIFY(find("dxDBCalcEdtSum")->hasFocus());
        find("dxDBEdtMemo")->setFocus();
        QTRY_COMPARE(shown().size(), 1);
        QVERIFY(shown()[0].text.contains(u"GBP"_s));
        QCOMPARE(m_dm->tlbOperateItems->field(u"RMB"_s).asFloat(), 40.0);
    }

    // "无收支" stores no amount; any filled reminder box makes a reminder linked to the item.
    void saveSteps_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QDate>("alarmDate");
        QTest::addColumn<QString>("alarmMemo");
        QTest::addColumn<double>("itemSun");
        QTest::addColumn<bool>("linked");
        QTest::newRow("income, no reminder") << u"收入"_s << QDate() << QString() << 300.0 << false;
        QTest::newRow("no money flow") << u"无收支"_s << QDate() << QString() << 0.0 << false;
        QTest::newRow("only a reminder date") << u"支出"_s << QDate(2024, 6, 1) << QString() << 300.0 << true;
        QTest::newRow("only a reminder remark") << u"收入"_s << QDate() << u"催款"_s << 300.0 << true;
    }
    void saveSteps()
    {
        QFETCH(QString, kind);
        QFETCH(QDate, alarmDate);
        QFETCH(QString, alarmMemo);
        QFETCH(double, itemSun);
        QFETCH(bool, linked);
        open();
        enter("dxDBPKEdtInorOut", kind);
        enter("dxDBCalcEdtSum", 300);
        if (alarmDate.isValid())
            enter("dxDBAlarmDate", alarmDate);
        if (!alarmMemo.isEmpty())
            enter("dxDBEdtAlarmMemo", alarmMemo);
        click("BitBtn2");
        QVERIFY(shown().isEmpty());
        QCOMPARE(stored(u"SELECT ItemSun FROM OperateItems"_s).toDouble(), itemSun);
        QCOMPARE(stored(u"SELECT RMB FROM OperateItems"_s).toDouble(), 300.0); // not recomputed
        QCOMPARE(stored(u"SELECT COUNT(*) FROM AlarmTab"_s).toInt(), linked ? 1 : 0);
        QCOMPARE(stored(u"SELECT COALESCE(AlarmNO, 0) FROM OperateItems"_s).toInt(),
                 linked ? stored(u"SELECT AlarmNo FROM AlarmTab"_s).toInt() : 0);
    }

    // "继续添加(&A)" saves with the reminder and starts the next item with an empty reminder.
    void continueAdding()
    {
        open();
        enter("dxDBEdtDescription", u"首付"_s);
        enter("dxDBEdtAlarmMemo", u"开票"_s);
        click("BitBtn3");
        QVERIFY(shown().isEmpty());
        QCOMPARE(m_dm->tlbOperateItems->state(), db::State::Insert);
        QCOMPARE(m_dm->tlbOperateItems->field(u"CurrID"_s).asString(), u"RMB"_s);
        QCOMPARE(m_dm->tlbAlarm->state(), db::State::Insert);
        QVERIFY(find<QLineEdit>("dxDBEdtAlarmMemo")->text().isEmpty());
        enter("dxDBEdtDescription", u"尾款"_s);
        click("BitBtn2");
        QCOMPARE(stored(u"SELECT group_concat(ItemDescription || ':' || COALESCE(AlarmNO, 0), ',') FROM "
                        "(SELECT * FROM OperateItems ORDER BY ItemNo)"_s).toString(),
                 u"首付:%1,尾款:0"_s.arg(stored(u"SELECT AlarmNo FROM AlarmTab WHERE AlarmMemo = '开票'"_s).toInt()));
        QCOMPARE(stored(u"SELECT COUNT(*) FROM AlarmTab"_s).toInt(), 1);
    }

    // Opened on an item (a double click), the dialog shows its reminder; browsing to an item
    // without one empties the group, and filling it then links a new reminder to that item.
    void browseItemsWithTheirReminders()
    {
        m_folder->exec(u"INSERT INTO AlarmTab (AlarmNo, AlarmDate, AlarmMemo) VALUES (7, '2024-05-20', '送样')"_s);
        m_folder->exec(u"INSERT INTO OperateItems (ItemNo, OperateNo, ItemDescription, CurrID, AlarmNO) VALUES "
                       "(10, 1, '打样', 'RMB', 7), (11, 1, '印刷', 'RMB', NULL), (12, 2, '别的业务', 'RMB', NULL)"_s);
        m_dm->tlbOperateItems->refresh();
        QVERIFY(m_dm->tlbOperateItems->locate(u"ItemNo"_s, 10));
        open(TfrmItems::Start::CurrentItem);
        QCOMPARE(m_dm->tlbOperateItems->state(), db::State::Browse);
        QCOMPARE(find<QLineEdit>("dxDBEdtDescription")->text(), u"打样"_s);
        QCOMPARE(find<QLineEdit>("dxDBEdtAlarmMemo")->text(), u"送样"_s);

        click("FlatButtonNext");
        QCOMPARE(find<QLineEdit>("dxDBEdtDescription")->text(), u"印刷"_s);
        QVERIFY(find<QLineEdit>("dxDBEdtAlarmMemo")->text().isEmpty());
        enter("dxDBAlarmDate", QDate(2024, 6, 3));
        click("BitBtn2");
        QVERIFY(shown().isEmpty());
        const int created = stored(u"SELECT AlarmNo FROM AlarmTab WHERE AlarmDate = '2024-06-03'"_s).toInt();
        QVERIFY(created != 0 && created != 7);
        QCOMPARE(stored(u"SELECT AlarmNO FROM OperateItems WHERE ItemNo = 11"_s).toInt(), created);
        QCOMPARE(stored(u"SELECT AlarmNO FROM OperateItems WHERE ItemNo = 10"_s).toInt(), 7);
        QCOMPARE(stored(u"SELECT AlarmMemo FROM AlarmTab WHERE AlarmNo = 7"_s).toString(), u"送样"_s);

        click("FlatButtonPrev");
        QCOMPARE(find<QLineEdit>("dxDBEdtAlarmMemo")->text(), u"送样"_s);
        click("FlatButtonNext");
        click("FlatButtonNext"); // the last item of this business record
        QCOMPARE(find<QLineEdit>("dxDBEdtDescription")->text(), u"印刷"_s);
    }

    // The heading names the item's own place among the record's items, following the browsing;
    // a new item comes after the others.
    void headingShowsTheItemsPlace()
    {
        m_folder->exec(u"INSERT INTO OperateItems (ItemNo, OperateNo, ItemDescription, CurrID) VALUES "
                       "(10, 1, '打样', 'RMB'), (11, 1, '印刷', 'RMB'), (12, 2, '别的业务', 'RMB')"_s);
        m_dm->tlbOperateItems->refresh();
        QVERIFY(m_dm->tlbOperateItems->locate(u"ItemNo"_s, 11));
        const auto heading = [this] {
            for (const QGroupBox *box : m_window->findChildren<QGroupBox *>())
                if (box->title().startsWith(u"记录第"_s))
                    return box->title();
            return QString();
        };
        open(TfrmItems::Start::CurrentItem);
        QCOMPARE(heading(), u"记录第2条(必填内容)"_s);
        click("FlatButtonPrev");
        QCOMPARE(heading(), u"记录第1条(必填内容)"_s);
        m_window.reset();
        m_dm->tlbOperateItems->cancel();
        open(TfrmItems::Start::NewItem);
        QCOMPARE(heading(), u"记录第3条(必填内容)"_s);
    }

    // What a box cannot hold is refused: typing stops at the field's width or at a character
    // that is no part of a number; a sum that cannot be worked out is named in a warning.
    // Nothing reaches the store.
    void badInputRefused_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<QString>("named");
        QTest::newRow("amount in words") << u"dxDBCalcEdtSum"_s << u"三百"_s << QString() << QString();
        QTest::newRow("letter in yuan") << u"dxDBEdit1"_s << u"12a"_s << u"12"_s << QString();
        QTest::newRow("broken sum") << u"dxDBCalcEdtSum"_s << u"5*/2"_s << u"5*/2"_s << u"“5*/2”"_s;
        QTest::newRow("description past 50 bytes") << u"dxDBEdtDescription"_s << QString(26, u'款')
                                                    << QString(25, u'款') << QString();
    }
    void badInputRefused()
    {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        QFETCH(QString, named);
        open();
        auto *edit = m_window->findChild<QLineEdit *>(box);
        edit->setFocus();
        QTRY_VERIFY(edit->hasFocus());
        for (const QChar c : typed)
            QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
        QCOMPARE(edit->text(), kept);
        find("dxDBEdtMemo")->setFocus();
        if (named.isEmpty()) {
            QVERIFY(shown().isEmpty());
            return;
        }
        QTRY_COMPARE(shown().size(), 1);
        QVERIFY2(shown()[0].text.contains(named), qPrintable(shown()[0].text));
        QVERIFY(m_dm->tlbOperateItems->field(u"ItemSun"_s).isNull());
        QCOMPARE(stored(u"SELECT COUNT(*) FROM OperateItems"_s).toInt(), 0);
    }

    // A save the engine refuses half-way (the item after its reminder) stores neither and is
    // reported; the dialog stays open on both as typed, and the next save stores them linked.
    void failedSaveKeepsItemAndReminder()
    {
        m_folder->exec(u"CREATE TRIGGER refuse BEFORE INSERT ON OperateItems BEGIN SELECT RAISE(ABORT, 'disk I/O error'); END"_s);
        open();
        enter("dxDBEdtDescription", u"尾款"_s);
        enter("dxDBEdtAlarmMemo", u"催收尾款"_s);
        click("BitBtn2");
        QCOMPARE(shown().size(), 1);
        QVERIFY2(shown()[0].text.contains(u"disk I/O error"_s), qPrintable(shown()[0].text));
        QVERIFY(m_window->isVisible());
        QCOMPARE(stored(u"SELECT COUNT(*) FROM OperateItems"_s).toInt(), 0);
        QCOMPARE(stored(u"SELECT COUNT(*) FROM AlarmTab"_s).toInt(), 0);
        QCOMPARE(find<QLineEdit>("dxDBEdtDescription")->text(), u"尾款"_s);
        QCOMPARE(find<QLineEdit>("dxDBEdtAlarmMemo")->text(), u"催收尾款"_s);
        QCOMPARE(m_dm->tlbOperateItems->state(), db::State::Insert);
        QCOMPARE(m_dm->tlbAlarm->state(), db::State::Insert);

        m_folder->exec(u"DROP TRIGGER refuse"_s);
        click("BitBtn2");
        QCOMPARE(shown().size(), 1);
        QCOMPARE(stored(u"SELECT ItemDescription || ':' || (AlarmNO = (SELECT AlarmNo FROM AlarmTab WHERE AlarmMemo = '催收尾款')) "
                        "FROM OperateItems"_s).toString(),
                 u"尾款:1"_s);
        QCOMPARE(stored(u"SELECT COUNT(*) FROM AlarmTab"_s).toInt(), 1);
    }

    // Killed between storing the reminder and storing its item, the program leaves neither: a
    // reminder without its item would come up at every start.
    void killBetweenReminderAndItemStoresNeither()
    {
        open();
        enter("dxDBEdtDescription", u"尾款"_s);
        enter("dxDBAlarmDate", QDate(2024, 5, 16));
        const pid_t child = fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            qputenv("CRM_KILL_AT", "item-reminder-posted");
            click("BitBtn2");
            _exit(0); // the kill did not come
        }
        int status = 0;
        waitpid(child, &status, 0);
        QVERIFY(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        QCOMPARE(stored(u"SELECT COUNT(*) FROM AlarmTab"_s).toInt(), 0);
        QCOMPARE(stored(u"SELECT COUNT(*) FROM OperateItems"_s).toInt(), 0);
        QCOMPARE(stored(u"PRAGMA integrity_check"_s).toString(), u"ok"_s);
    }

    // While another program holds the database the save waits, then says so; the dialog stays
    // open with what was typed, and saving once the hold ends stores it.
    void busyDatabaseKeepsTheDialogOpen()
    {
        open();
        enter("dxDBEdtDescription", u"定金"_s);
        enter("dxDBEdtAlarmMemo", u"开票"_s);
        db::Connection::setBusyWaitMs(200);
        testing::OtherProgram other(m_folder->dataPath() + u"/CRM.sqlite"_s);
        QVERIFY(other.holding());
        click("BitBtn2");
        db::Connection::setBusyWaitMs(5000);
        QCOMPARE(shown().size(), 1);
        QVERIFY2(shown()[0].text.contains(u"请稍后再保存"_s), qPrintable(shown()[0].text));
        QVERIFY(m_window->isVisible());
        QCOMPARE(find<QLineEdit>("dxDBEdtDescription")->text(), u"定金"_s);
        QCOMPARE(find<QLineEdit>("dxDBEdtAlarmMemo")->text(), u"开票"_s);

        other.release();
        click("BitBtn2");
        QCOMPARE(shown().size(), 1);
        QCOMPARE(stored(u"SELECT ItemDescription FROM OperateItems"_s).toString(), u"定金"_s);
        QCOMPARE(stored(u"SELECT AlarmMemo FROM AlarmTab"_s).toString(), u"开票"_s);
    }

    // Closed without "保存" ("关  闭", the window's close button, Esc): an untouched new item is
    // dropped without a question and never written later (no empty "RMB" row); typed changes
    // are asked about ("是否保存修改？": Yes saves, No drops, Cancel stays).
    void closingWithoutSave_data()
    {
        QTest::addColumn<bool>("shownItem"); // opened on a stored item instead of a new one
        QTest::addColumn<bool>("typed");
        QTest::addColumn<int>("how");        // 0 "关  闭", 1 the window's close button, 2 Esc
        QTest::addColumn<int>("answer");     // to "是否保存修改？"; NoButton: not asked
        QTest::addColumn<QString>("kept"); // the descriptions stored afterwards
        QTest::addColumn<bool>("staysOpen");
        const int none = sys::Button::NoButton;
        QTest::newRow("untouched new, 关闭") << false << false << 0 << none << QString() << false;
        QTest::newRow("untouched new, close button") << false << false << 1 << none << QString() << false;
        QTest::newRow("untouched new, Esc") << false << false << 2 << none << QString() << false;
        QTest::newRow("typed new, No") << false << true << 0 << int(sys::Button::No) << QString() << false;
        QTest::newRow("typed new, Yes") << false << true << 1 << int(sys::Button::Yes) << u"尾款"_s << false;
        QTest::newRow("typed new, Cancel") << false << true << 2 << int(sys::Button::Cancel) << QString() << true;
        QTest::newRow("changed item, No") << true << true << 0 << int(sys::Button::No) << u"打样"_s << false;
        QTest::newRow("changed item, Yes") << true << true << 2 << int(sys::Button::Yes) << u"尾款"_s << false;
        QTest::newRow("shown item untouched") << true << false << 0 << none << u"打样"_s << false;
    }
    void closingWithoutSave()
    {
        QFETCH(bool, shownItem);
        QFETCH(bool, typed);
        QFETCH(int, how);
        QFETCH(int, answer);
        QFETCH(QString, kept);
        QFETCH(bool, staysOpen);
        if (shownItem) {
            m_folder->exec(u"INSERT INTO OperateItems (ItemNo, OperateNo, ItemDescription, CurrID) VALUES (10, 1, '打样', 'RMB')"_s);
            m_dm->tlbOperateItems->refresh();
        }
        open(shownItem ? TfrmItems::Start::CurrentItem : TfrmItems::Start::NewItem);
        enter("dxDBLookupEdit1", u"RMB"_s); // leaving the currency box converts
        if (typed) {
            auto *box = find<QLineEdit>("dxDBEdtDescription");
            box->setFocus();
            QTRY_VERIFY(box->hasFocus());
            box->selectAll();
            for (const QChar c : u"尾款"_s)
                QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
        if (answer != sys::Button::NoButton)
            m_services->messages.answers.enqueue(sys::Button(answer));
        if (how == 0)
            click("BitBtn5");
        else if (how == 1)
            m_window->close();
        else
            QTest::keyClick(m_window.get(), Qt::Key_Escape);

        if (answer == sys::Button::NoButton) {
            QVERIFY2(shown().isEmpty(), qPrintable(shown().value(0).text));
        } else {
            QCOMPARE(shown().size(), 1);
            QCOMPARE(shown()[0].text, u"是否保存修改？"_s);
            QCOMPARE(shown()[0].icon, sys::Icon::Question);
        }
        QCOMPARE(m_window->isVisible(), staysOpen);
        if (staysOpen) {
            QCOMPARE(m_dm->tlbOperateItems->state(), db::State::Insert);
            return;
        }
        QCOMPARE(m_dm->tlbOperateItems->state(), db::State::Browse);
        QCOMPARE(m_dm->tlbOperateItems->recordCount(), kept.isEmpty() ? 0 : 1); // what the item grid shows
        // Moving to another business record writes nothing more.
        QVERIFY(m_dm->tlbOperates->locate(u"OperateNO"_s, 2));
        QCOMPARE(stored(u"SELECT COALESCE(group_concat(ItemDescription), '') FROM OperateItems"_s).toString(), kept);
    }

    // "收支情况" takes only its three choices: typed text goes nowhere.
    void inOrOutTakesOnlyItsChoices()
    {
        open();
        auto *box = find<QComboBox>("dxDBPKEdtInorOut");
        QCOMPARE(box->isEditable(), false);
        QCOMPARE(box->count(), 3);
        box->setFocus();
        QTRY_VERIFY(box->hasFocus());
        QTest::keyClicks(box, u"36000"_s);
        QVERIFY(box->currentText() != u"36000"_s);
        enter("dxDBPKEdtInorOut", u"支出"_s);
        click("BitBtn2");
        QCOMPARE(stored(u"SELECT InOrOut FROM OperateItems"_s).toString(), u"支出"_s);
    }

    // "汇率设置>>" opens the rate editor over the same rate table.
    void ratesFromTheDialog()
    {
        open();
        QString opened;
        QTimer::singleShot(0, this, [&opened] {
            if (QWidget *modal = QApplication::activeModalWidget()) {
                opened = modal->objectName();
                modal->close();
            }
        });
        click("FlatButton1");
        QCOMPARE(opened, u"FrmExchangeRate"_s);
        QVERIFY(m_window->isVisible());
    }

    void enterChains()
    {
        open();
        const QStringList item{u"dxDBExecTime"_s,   u"dxDBEdtDescription"_s, u"dxDBPKEdtInorOut"_s, u"dxDBCalcEdtSum"_s,
                               u"dxDBLookupEdit1"_s, u"dxDBEdit1"_s,          u"dxDBEdtMemo"_s};
        const QStringList reminder{u"dxDBTEdtAlarmTime"_s, u"dxDBAlarmDate"_s, u"dxDBPickEdtAlarmType"_s,
                                   u"dxDBEdtAlarmMemo"_s};
        for (const QStringList &chain : {item, reminder}) {
            m_window->findChild<QWidget *>(chain.first())->setFocus();
            for (qsizetype i = 1; i < chain.size(); ++i) {
                QTRY_VERIFY(QApplication::focusWidget());
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                QTRY_COMPARE(QApplication::focusWidget()->objectName(), chain[i]);
            }
        }
    }
};

QTEST_MAIN(TestItems)
#include "tst_items.moc"
