// The reminder window over the data module's reminder table.
#include "FakeServices.h"
#include "TempProgramFolder.h"

#include "business/TfrmAlarm.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/DBPickEdit.h"
#include "datamodule/DMOrvane.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include "UserInput.h"

#include "WindowFixture.h"

#include <QtTest>

using namespace Qt::StringLiterals;
using business::TfrmAlarm;

using userinput::pressEnter;
using userinput::typeText;

// The fixture is inherited privately; it supplies m_window, m_dm, m_folder, m_services and the
// find, click and stored helpers.
class TestAlarm : public QObject, private WindowFixture<TfrmAlarm>
{
    Q_OBJECT

    void open()
    {
        // Shows and activates the window, then waits until it is active so that typed keys reach
        // it; if it never becomes active the test only warns and goes on.
        m_window = std::make_unique<TfrmAlarm>(*m_dm);
        m_window->show();
        m_window->activateWindow();
        if (!QTest::qWaitForWindowActive(m_window.get()))
            qWarning("window not active");
    }
    // Gives the named box focus the way a click would.
    void focusBox(const char *name)
    {
        find(name)->setFocus(Qt::MouseFocusReason);
        // Focus can arrive late, so this polls until the box has it.
        QTRY_VERIFY(find(name)->hasFocus());
    }

private slots:
    void init()
    {
        // Fresh services, program folder and data module for each test, created in that order.
        m_services = std::make_unique<fake::Services>();
        m_folder = std::make_unique<testing::TempProgramFolder>();
        m_dm = std::make_unique<datamodule::TDMOrvane>();
        // Two reminders: number 1 today, 2024-05-15 at 09:00, and number 2 tomorrow at 14:30.
        m_folder->exec(u"INSERT INTO AlarmTab (AlarmNo, AlarmDate, AlarmTime, AlarmType, AlarmMemo) VALUES "
                       "(1, '2024-05-15', '09:00:00', '会议', '年度会议'), (2, '2024-05-16', '14:30:00', '收款', '画册尾款')"_s);
    }
    void cleanup()
    {
        // Torn down in reverse order of creation, window first.
        m_window.reset();
        m_dm.reset();
        m_folder.reset();
        m_services.reset();
    }

    void showsTheRemindersItStandsOn()
    {
        // The table is opened and moved to reminder 2 before the window exists, so the window must
        // show the record it finds current.
        m_dm->tlbAlarm->open();
        m_dm->tlbAlarm->locate(u"AlarmNo"_s, 2); // what the start-up check or the item's button does
        open();
        QCOMPARE(m_window->windowTitle(), u"闹钟设置"_s);
        auto *grid = find<widgets::DBGrid>("dxDGAlarm");
        QStringList headers;
        for (int c = 0; c < grid->model()->columnCount(); ++c)
            headers << grid->model()->headerData(c, Qt::Horizontal).toString();
        QCOMPARE(headers, (QStringList{u"序号"_s, u"日期"_s, u"时间"_s, u"事项"_s, u"备注"_s}));
        QCOMPARE(find<QLineEdit>("dxDBTimeAlarm")->text(), u"14:30:00"_s);
        // The stored 2024-05-16 is shown as year/month/day without leading zeros.
        QCOMPARE(find<QLineEdit>("dxDBDateAlarm")->text(), u"2024/5/16"_s);
        // The kind list equals the static alarmKinds, which holds 11 entries.
        QCOMPARE(find<widgets::DBPickEdit>("dxDBPickAlarmType")->items(), TfrmAlarm::alarmKinds());
        QCOMPARE(TfrmAlarm::alarmKinds().size(), 11);
        QCOMPARE(find<QPlainTextEdit>("dxDBMemoAlarm")->toPlainText(), u"画册尾款"_s);
        if (!qEnvironmentVariableIsEmpty("CRM_GRAB_DIR"))
            QVERIFY(m_window->grab().save(QDir(qEnvironmentVariable("CRM_GRAB_DIR")).filePath(u"frmAlarm.png"_s)));
    }

    // Shown by the start-up check, the window says first why it came up. The fixture holds one
    // reminder today (2024-05-15) and one tomorrow.
    void dueLineCountsTodayAndTomorrow_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("line");
        // Counts: today is reminder 1 plus 10 and 11, which makes 3; tomorrow is reminder 2 plus
        // 12, which makes 2; 13 falls on the day after and is not counted.
        QTest::newRow("both") << u"INSERT INTO AlarmTab (AlarmNo, AlarmDate) VALUES (10, '2024-05-15'), (11, '2024-05-15'), "
                                 "(12, '2024-05-16'), (13, '2024-05-17')"_s
                              << u"今天有 3 项闹钟事项，明天有 2 项。"_s;
        // With reminder 1 gone, nothing is due today, so the line leaves out the today clause.
        QTest::newRow("tomorrow only") << u"DELETE FROM AlarmTab WHERE AlarmNo = 1"_s << u"明天有 1 项闹钟事项。"_s;
        // Every reminder moves to the day before, so no line is shown.
        QTest::newRow("none due") << u"UPDATE AlarmTab SET AlarmDate = '2024-05-14'"_s << QString();
    }
    void dueLineCountsTodayAndTomorrow()
    {
        QFETCH(QString, change);
        QFETCH(QString, line);
        m_folder->exec(change);
        open();
        auto *due = find<QLabel>("lblDue");
        // Only the first line is compared; the lines after it list the reminders.
        QCOMPARE(due->text().section(u'\n', 0, 0), line);
        // The label is visible only when there is something due.
        QCOMPARE(due->isVisible(), !line.isEmpty());
        if (!line.isEmpty() && !qEnvironmentVariableIsEmpty("CRM_GRAB_DIR"))
            QVERIFY(m_window->grab().save(QDir(qEnvironmentVariable("CRM_GRAB_DIR")).filePath(u"frmAlarm-due.png"_s)));
    }

    // Under the count, each due reminder in time order, naming the customer and the business
    // record of the item that set it; one set here shows its memo.
    void dueRemindersNameCustomerAndBusiness()
    {
        m_folder->exec(u"INSERT INTO Customers (CustNo, CustName_S) VALUES (1, '华信')"_s);
        m_folder->exec(u"INSERT INTO Operates (OperateNO, CustNo, OperateTitle) VALUES (7, 1, '年度画册')"_s);
        // Reminder 2 links through this item to business 7 and customer 1, so its line names them
        // instead of its memo.
        m_folder->exec(u"INSERT INTO OperateItems (OperateNo, ExecDate, AlarmNO) VALUES (7, '2024-05-14', 2)"_s);
        // Reminder 3 has no memo, so its line ends at its kind.
        m_folder->exec(u"INSERT INTO AlarmTab (AlarmNo, AlarmDate, AlarmTime, AlarmType) VALUES (3, '2024-05-15', '08:15:00', '电话联系')"_s);
        open();
        // Counts: today has reminders 3 and 1, which makes 2; tomorrow has 2, which makes 1. The
        // lines run in time order: 08:15, then 09:00, then tomorrow's 14:30.
        QCOMPARE(find<QLabel>("lblDue")->text(), u"今天有 2 项闹钟事项，明天有 1 项。\n"
                                                  "今天 08:15 电话联系\n"
                                                  "今天 09:00 会议：年度会议\n"
                                                  "明天 14:30 收款：客户“华信”，业务“年度画册”"_s);
    }

    void windowOpensAClosedTable()
    {
        // The table starts closed; opening the window is what opens it.
        QVERIFY(!m_dm->tlbAlarm->isActive());
        open();
        QVERIFY(m_dm->tlbAlarm->isActive());
        QCOMPARE(m_dm->tlbAlarm->recordCount(), 2);
    }

    // "添加" starts a reminder in the time box; Enter walks time -> date -> kind -> remark.
    void addByKeyboardAndSave()
    {
        open();
        click("fbtnAdd");
        // Clicking add puts focus in the time box.
        QTRY_VERIFY(find("dxDBTimeAlarm")->hasFocus());
        typeText(u"8:15"_s);
        pressEnter();
        QTRY_VERIFY(find("dxDBDateAlarm")->hasFocus());
        // Once stored, the time reads as the grid shows it, not as typed.
        QCOMPARE(find<QLineEdit>("dxDBTimeAlarm")->text(), u"08:15:00"_s);
        auto *grid = find<widgets::DBGrid>("dxDGAlarm");
        // Column 2 of the grid's current row holds the time.
        QCOMPARE(grid->currentIndex().siblingAtColumn(2).data().toString(), u"08:15:00"_s);
        typeText(u"2024/6/1"_s);
        pressEnter();
        QTRY_VERIFY(find("dxDBPickAlarmType")->hasFocus());
        typeText(u"生日"_s);
        pressEnter();
        QTRY_VERIFY(find("dxDBMemoAlarm")->hasFocus());
        typeText(u"买蛋糕"_s);
        // Save is clicked while focus is still in the memo box.
        click("fbtnSave");

        QCOMPARE(stored(u"SELECT COUNT(*) FROM AlarmTab"_s).toInt(), 3);
        // The date typed as 2024/6/1 is stored as 2024-06-01; the new reminder is the only one
        // numbered above 2.
        QCOMPARE(stored(u"SELECT AlarmDate || ' ' || AlarmTime || ' ' || AlarmType || ' ' || AlarmMemo FROM AlarmTab WHERE AlarmNo > 2"_s).toString(),
                 u"2024-06-01 08:15:00 生日 买蛋糕"_s);
        // After saving, the table is back in Browse.
        QCOMPARE(m_dm->tlbAlarm->state(), db::State::Browse);
    }

    void saveWritesTheCurrentReminder()
    {
        open();
        auto *grid = find<widgets::DBGrid>("dxDGAlarm");
        // Clicks a row, then reads AlarmNo from the table, so the later checks follow whichever
        // record the click made current.
        const QModelIndex row = grid->viewIndex(m_dm->tlbAlarm->recNo() == 0 ? 1 : 0, 1);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(row).center());
        const int no = m_dm->tlbAlarm->field(u"AlarmNo"_s).asInteger();
        focusBox("dxDBMemoAlarm");
        // Ctrl+End puts the cursor at the end of the memo, so the typed text is appended, which
        // the endsWith check relies on.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_End, Qt::ControlModifier);
        typeText(u"（已改）"_s);
        click("fbtnSave");
        QVERIFY(stored(u"SELECT AlarmMemo FROM AlarmTab WHERE AlarmNo = %1"_s.arg(no)).toString().endsWith(u"（已改）"_s));
        // The count stays at 2 because saving changed a row rather than adding one.
        QCOMPARE(stored(u"SELECT COUNT(*) FROM AlarmTab"_s).toInt(), 2);
    }

    void deleteAsksFirst()
    {
        open();
        const int no = m_dm->tlbAlarm->field(u"AlarmNo"_s).asInteger();
        // Cancel is queued for the first question only; no answer is queued for the later
        // questions.
        m_services->messages.answers.enqueue(sys::Button::Cancel);
        click("fbtnDelete");
        QCOMPARE(m_services->messages.shown.size(), 1);
        const auto &asked = m_services->messages.shown[0];
        QCOMPARE(asked.text, u"真的要删除该记录吗？"_s);
        QCOMPARE(asked.title, u"系统提示"_s);
        QCOMPARE(asked.icon, sys::Icon::Question);
        // The question defaults to Cancel.
        QCOMPARE(asked.defaultButton, sys::Button::Cancel);
        QCOMPARE(stored(u"SELECT COUNT(*) FROM AlarmTab"_s).toInt(), 2);

        click("fbtnDelete"); // OK
        QCOMPARE(stored(u"SELECT COUNT(*) FROM AlarmTab WHERE AlarmNo = %1"_s.arg(no)).toInt(), 0);
        // This second delete removes the last reminder.
        click("fbtnDelete");
        QCOMPARE(stored(u"SELECT COUNT(*) FROM AlarmTab"_s).toInt(), 0);

        // Cleared so that only what the next click shows is counted.
        m_services->messages.shown.clear();
        click("fbtnDelete"); // nothing left: no question
        QVERIFY(m_services->messages.shown.isEmpty());
    }

    // Closing the window keeps what was typed; an untouched new reminder is dropped.
    void closingKeepsWhatWasTyped()
    {
        open();
        const int no = m_dm->tlbAlarm->field(u"AlarmNo"_s).asInteger();
        focusBox("dxDBMemoAlarm");
        // Ctrl+A selects the whole memo, so the typed text replaces it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        typeText(u"改期"_s);
        // The window is closed without clicking save.
        m_window->close();
        QCOMPARE(stored(u"SELECT AlarmMemo FROM AlarmTab WHERE AlarmNo = %1"_s.arg(no)).toString(), u"改期"_s);

        open();
        // A new reminder is started and left untouched before closing.
        click("fbtnAdd");
        m_window->close();
        QCOMPARE(stored(u"SELECT COUNT(*) FROM AlarmTab"_s).toInt(), 2);
        // The untouched new reminder was dropped, so the count is still 2 and the table is in
        // Browse.
        QCOMPARE(m_dm->tlbAlarm->state(), db::State::Browse);
    }
};

QTEST_MAIN(TestAlarm)
#include "tst_alarm.moc"
