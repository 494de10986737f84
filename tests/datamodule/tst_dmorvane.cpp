// The central data module: start-up checks, scroll hooks and the business-record save rule.
#include "FakeServices.h"
#include "TempProgramFolder.h"

#include "platform/system/Settings.h"
#include "datamodule/DMOrvane.h"
#include "datamodule/General.h"

#include <QDir>
#include <QtTest>

using namespace Qt::StringLiterals;

// Each test gets a fresh service double, program folder and data module from init, and the hooks
// record what the module asks the user interface to do.
class TestDMOrvane : public QObject {
    Q_OBJECT
    std::unique_ptr<fake::Services> m_services;
    std::unique_ptr<testing::TempProgramFolder> m_folder;
    std::unique_ptr<datamodule::TDMOrvane> m_dm;
    // Counts calls to the hook that opens the company type window; m_alarms counts reminder
    // windows.
    int m_typeSelects = 0;
    int m_alarms = 0;
    // The folder last accepted by the attachment panel; it stays unchanged when the hook refuses a
    // missing folder.
    QString m_panel;
    QString m_caption;

private slots:
    void init()
    {
        m_services = std::make_unique<fake::Services>();
        m_folder = std::make_unique<testing::TempProgramFolder>();
        // The paths must be set before the module is built, because it reads them.
        datamodule::AppPath = m_folder->appPath();
        datamodule::AccessoryRoot = datamodule::AppPath + u"Accessory/"_s;
        // The accessory root must exist, since the panel hook refuses any folder that does not
        // exist.
        QDir().mkpath(datamodule::AccessoryRoot);
        m_dm = std::make_unique<datamodule::TDMOrvane>();
        m_typeSelects = m_alarms = 0;
        m_panel.clear();
        m_dm->hooks.showTypeSelect = [this] { ++m_typeSelects; };
        m_dm->hooks.showAlarm = [this] { ++m_alarms; };
        // Returning false for a missing folder lets the module see the refusal and fall back to
        // another folder.
        m_dm->hooks.pointAttachmentPanel = [this](const QString &folder) {
            if (!QDir(folder).exists())
                return false;
            m_panel = folder;
            return true;
        };
        m_dm->hooks.attachmentPanelPath = [this] { return m_panel; };
        m_dm->hooks.setMainCaption = [this](const QString &c) { m_caption = c; };
    }
    void cleanup()
    {
        // Teardown runs in reverse order of creation, so the module goes first, while its folder
        // and the services still exist.
        m_dm.reset();
        m_folder.reset();
        m_services.reset();
    }

    // Reminders dated today or tomorrow are shown; yesterday and the day after tomorrow are not.
    void reminderCheckAtStart_data()
    {
        QTest::addColumn<int>("dayOffset");
        QTest::addColumn<bool>("shown");
        QTest::newRow("today") << 0 << true;
        QTest::newRow("tomorrow") << 1 << true;
        QTest::newRow("only yesterday") << -1 << false;
        QTest::newRow("day after tomorrow") << 2 << false;
    }
    void reminderCheckAtStart()
    {
        QFETCH(int, dayOffset);
        QFETCH(bool, shown);
        const QDate day = m_services->clock.today().addDays(dayOffset);
        m_folder->exec(u"INSERT INTO AlarmTab (AlarmDate, AlarmType) VALUES ('%1', '会议')"_s.arg(day.toString(Qt::ISODate)));
        m_dm->create();
        // create() alone shows nothing, because reminders wait for checkReminders.
        QCOMPARE(m_alarms, 0); // not before the main window shows
        m_dm->checkReminders();
        QCOMPARE(m_alarms, shown ? 1 : 0);
        // A shown reminder also plays data/dingdong.wav from below the program folder.
        QCOMPARE(m_services->sound.played, shown ? QStringList{datamodule::AppPath + u"data/dingdong.wav"_s} : QStringList{});
        // create() also opens the customer level and evolve type lookup tables.
        QVERIFY(m_dm->tlbCustLevel->isActive() && m_dm->tlbEvolveType->isActive());
    }

    // Only "0" under IsFirstRunTime opens the company type window; "1" or a missing key does not.
    void companyTypeSetupOnlyWhenPending_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("shown");
        QTest::newRow("pending") << u"0"_s << 1;
        QTest::newRow("done") << u"1"_s << 0;
        QTest::newRow("missing") << QString() << 0;
    }
    void companyTypeSetupOnlyWhenPending()
    {
        QFETCH(QString, value);
        QFETCH(int, shown);
        // A null row value leaves the key unwritten, which is the missing case.
        if (!value.isNull())
            sys::Settings::write(u"IsFirstRunTime"_s, value);
        m_dm->create();
        QCOMPARE(m_typeSelects, shown);
    }

    // An ordinary later edit must not clear the finished flag or its memo, and a newly appended
    // record must be stored as unfinished (0).
    void ordinarySaveKeepsCompletion()
    {
        m_folder->exec(u"INSERT INTO Customers (CustNo, CustName_S) VALUES (1, '华信')"_s);
        m_folder->exec(u"INSERT INTO Operates (CustNo, OperateTitle) VALUES (1, '画册')"_s);
        m_dm->tlbCust->open();
        m_dm->tlbOperates->open();
        db::Table &ops = *m_dm->tlbOperates;

        ops.edit(); // what the completion window posts
        ops.field(u"EndOperate"_s).setValue(true);
        ops.field(u"EndOperateMemo"_s).setValue(u"完成－合同履行完毕"_s);
        ops.post();

        ops.edit();
        ops.field(u"GoodsType"_s).setValue(u"铜版纸"_s);
        ops.post();
        QVERIFY(ops.field(u"EndOperate"_s).asBoolean());
        // Read from the database rather than from the record buffer, so the post really wrote the
        // memo.
        QCOMPARE(m_folder->scalar(u"SELECT EndOperateMemo FROM Operates"_s).toString(), u"完成－合同履行完毕"_s);

        ops.append(); // a new record starts open
        ops.field(u"OperateTitle"_s).setValue(u"海报"_s);
        ops.post();
        QCOMPARE(m_folder->scalar(u"SELECT EndOperate FROM Operates WHERE OperateTitle='海报'"_s).toInt(), 0);
    }

    // "业务完成" is enabled for an unfinished record and disabled for a finished one, also when
    // the record is reached while a marker keeps the attachment panel still (a double click in
    // the business list, the customer drop-down, printing).
    void finalCaseFollowsTheRecordUnderEveryMarker_data()
    {
        QTest::addColumn<bool>("paused");
        QTest::newRow("scroll sync on") << false;
        QTest::newRow("scroll sync paused") << true;
    }
    // Record 1 is finished and record 2 is not, so the hook must report false and then true.
    void finalCaseFollowsTheRecordUnderEveryMarker()
    {
        QFETCH(bool, paused);
        m_folder->exec(u"INSERT INTO Customers (CustNo, CustName_S) VALUES (1, '华信')"_s);
        m_folder->exec(u"INSERT INTO Operates (OperateNO, CustNo, OperateTitle, EndOperate) VALUES (1, 1, '画册', 1), (2, 1, '海报', 0)"_s);
        std::optional<bool> enabled;
        m_dm->hooks.setFinalCaseEnabled = [&enabled](bool on) { enabled = on; };
        m_dm->tlbCust->open();
        m_dm->tlbOperates->open();
        QVERIFY(m_dm->tlbOperates->locate(u"OperateNO"_s, 1));
        QCOMPARE(enabled, std::optional(false));
        {
            // The pause exists only in the paused row, and both guards end with this block, before
            // enabled is checked.
            std::optional<datamodule::TDMOrvane::ScrollSyncPause> pause;
            if (paused)
                pause.emplace(*m_dm);
            db::Dataset::ControlsGuard controls(*m_dm->tlbOperates);
            QVERIFY(m_dm->tlbOperates->locate(u"OperateNO"_s, 2));
        }
        QCOMPARE(enabled, std::optional(true));
    }

    // A customer without a short name (CustName_S) is never written, even after post(), so the
    // table stays empty.
    void customerWithoutShortNameIsNotWritten()
    {
        m_dm->tlbCust->open();
        m_dm->tlbCust->append();
        m_dm->tlbCust->field(u"Address"_s).setValue(u"无名"_s);
        m_dm->tlbCust->post();
        QCOMPARE(m_folder->scalar(u"SELECT COUNT(*) FROM Customers"_s).toInt(), 0);
    }

    // The first business has its folder on disk and the second has not, so moving to the second
    // falls back to the customer's folder "华信".
    void businessScrollFallsBackWhenFolderIsGone()
    {
        QDir(datamodule::AccessoryRoot).mkpath(u"华信/画册"_s);
        m_folder->exec(u"INSERT INTO Customers (CustNo, CustName_S, AccessoryPath) VALUES (1, '华信', '华信')"_s);
        // Stored paths use backslashes, while the panel receives paths with forward slashes below
        // AccessoryRoot.
        m_folder->exec(uR"(INSERT INTO Operates (CustNo, OperateTitle, AccessoryPath) VALUES (1, '画册', '华信\画册'), (1, '已删', '华信\已删'))"_s);
        m_dm->tlbCust->open();
        m_dm->tlbOperates->open();
        QCOMPARE(m_panel, datamodule::AccessoryRoot + u"华信/画册"_s);
        // The main caption repeats the panel path after a fixed prefix.
        QCOMPARE(m_caption, u"Kelvor中小企业客户管理－附件夹路径："_s + m_panel);
        m_dm->tlbOperates->next();
        QCOMPARE(m_panel, datamodule::AccessoryRoot + u"华信"_s);
    }

    // While a ScrollSyncPause lives, opening and scrolling the list leave the panel alone; after
    // it ends, scrolling moves the panel again.
    void listScrollLeavesPanelWhileSyncIsPaused()
    {
        m_folder->exec(u"INSERT INTO TempCustList (No, CustName_S, AccessoryPath) VALUES (1, 'A', NULL), (2, 'B', 'B')"_s);
        QDir(datamodule::AccessoryRoot).mkpath(u"B"_s);
        {
            const datamodule::TDMOrvane::ScrollSyncPause pause(*m_dm);
            m_dm->tlbCustList->open();
            m_dm->tlbCustList->next();
            QVERIFY(m_panel.isEmpty());
        }
        QVERIFY(!m_dm->scrollSyncPaused());
        m_dm->tlbCustList->first();
        // Row 1 has a NULL AccessoryPath, so the panel points at the accessory root itself.
        QCOMPARE(m_panel, datamodule::AccessoryRoot);
        m_dm->tlbCustList->next();
        QCOMPARE(m_panel, datamodule::AccessoryRoot + u"B"_s);
    }
};

QTEST_MAIN(TestDMOrvane)
#include "tst_dmorvane.moc"
