// Orvane's start: program-wide state and settings, the single-instance lock, the login gate,
// the order of the long-lived windows and the first page.
#include "FakeServices.h"
#include "TempProgramFolder.h"
#include "TmpfsMount.h"

#include "shell/AttachmentPanel.h"
#include "shell/DataFolderCheck.h"
#include "shell/StartSequence.h"
#include "shell/TMainOrvane.h"
#include "shell/TSplashForm.h"

#include "platform/db/Connection.h"
#include "platform/system/Settings.h"
#include "datamodule/DMOrvane.h"
#include "datamodule/General.h"

#include <QLockFile>
#include <QtTest>
#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>
#include <sys/file.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

class TestStartup : public QObject {
    Q_OBJECT
    std::unique_ptr<fake::Services> m_services;
    std::unique_ptr<testing::TempProgramFolder> m_folder;

    std::unique_ptr<shell::StartSequence> sequence()
    {
        auto s = std::make_unique<shell::StartSequence>(m_folder->appPath());
        s->splashMs = 0;
        return s;
    }

private slots:
    void init()
    {
        m_services = std::make_unique<fake::Services>();
        m_folder = std::make_unique<testing::TempProgramFolder>(false); // the start makes the database
        sys::Settings::setFileOverride(m_services->settingsFile());
    }
    void cleanup()
    {
        m_folder.reset();
        m_services.reset();
    }

    void firstStartOnANewDatabase()
    {
        QDir(m_folder->appPath()).rmdir(u"Accessory"_s);
        sys::Settings::write(u"UserName"_s, u"张敏"_s);
        auto start = sequence();
        start->splashMs = 1; // painting the splash loads the fonts, as in a real start
        QVERIFY(start->start());
        qInfo("startup_ms=%lld (end of splash to main window shown, fresh database)", start->startupMs());

        const QString today = u"2024/5/15"_s; // the clock double's day, short date
        QCOMPARE(sys::Settings::read(u"FristRunTime"_s), today);
        QCOMPARE(datamodule::FirstRunDate, today);
        QCOMPARE(datamodule::CurrentUserName, u"张敏"_s);
        QCOMPARE(datamodule::AppPath, m_folder->appPath());
        QCOMPARE(datamodule::AccessoryRoot, m_folder->appPath() + u"Accessory/"_s);
        QVERIFY(QFileInfo(datamodule::AccessoryRoot).isDir());
        QVERIFY(QFileInfo::exists(m_folder->path(u"data/CRM.sqlite"_s)));
        QCOMPARE(sys::Settings::read(u"IsFirstRunTime"_s), u"0"_s); // the company-type wizard runs once
        QVERIFY(m_services->messages.shown.isEmpty()); // a first start asks nothing

        shell::TMainOrvane *w = start->mainWindow();
        QVERIFY(w && w == shell::MainOrvane && w->isVisible());
        // The help page carries the program's own name.
        QFile help(qEnvironmentVariable("CRM_SOURCE_DIR") + u"/resources/data/OrvaneHelp.html"_s);
        QVERIFY(help.open(QIODevice::ReadOnly));
        const QString page = QString::fromUtf8(help.readAll());
        QVERIFY(page.contains(u"<title>%1 帮助</title>"_s.arg(QCoreApplication::applicationName())));
        const QPointer<QObject> dm = start->dataModule();
        QVERIFY(dm);
        QCOMPARE(w->visibleTabs(), QStringList{u"dxTSOperateList"_s});
        QCOMPARE(w->activePageName(), u"dxTSOperateList"_s);
        QCOMPARE(w->ptshlAccessory->folderPath() + u'/', datamodule::AccessoryRoot);

        start->finish();
        QVERIFY(!shell::MainOrvane && !dm);
    }

    void laterStartKeepsTheFirstDay_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("expected");
        QTest::newRow("first day kept") << u"2023/1/2"_s << u"2023/1/2"_s;
        QTest::newRow("empty value filled") << QString() << u"2024/5/15"_s;
    }
    void laterStartKeepsTheFirstDay()
    {
        QFETCH(QString, stored);
        QFETCH(QString, expected);
        sys::Settings::write(u"FristRunTime"_s, stored);
        sys::Settings::write(u"IsFirstRunTime"_s, u"1"_s);
        auto start = sequence();
        QVERIFY(start->start());
        QCOMPARE(sys::Settings::read(u"FristRunTime"_s), expected);
        QCOMPARE(datamodule::FirstRunDate, expected);
        QCOMPARE(sys::Settings::read(u"IsFirstRunTime"_s), u"1"_s); // never reset by the start
        QVERIFY(datamodule::CurrentUserName.isEmpty());
    }

    // Without its mark the wizard is offered again only where the database has no business type
    // nor type group: the settings were lost, the wizard's work was not.
    void existingDatabaseLeavesTheWizardAlone_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("offered");
        QTest::newRow("business types") << u"INSERT INTO OperateType (FristTypeName, OperateTypeName_S) VALUES ('翻译', '笔译')"_s
                                        << false;
        QTest::newRow("type groups only") << u"INSERT INTO TypeColor (FristTypeName, PointColor) VALUES ('翻译', '$0000FF')"_s
                                          << false;
        QTest::newRow("neither") << QString() << true;
    }
    void existingDatabaseLeavesTheWizardAlone()
    {
        QFETCH(QString, sql);
        QFETCH(bool, offered);
        auto first = sequence();
        QVERIFY(first->start());
        if (!sql.isEmpty())
            m_folder->exec(sql);
        first->finish();
        QFile::remove(m_services->settingsFile()); // the value is gone, the database is not
        auto second = sequence();
        QVERIFY(second->start());
        QCOMPARE(sys::Settings::read(u"IsFirstRunTime"_s), offered ? u"0"_s : QString());
    }

    // Killed right after the new database is put in place, before the wizard's mark is written:
    // the next start still offers the wizard.
    void killAfterTheNewDatabaseIsPlacedStillOffersTheWizard()
    {
        const pid_t child = fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            qputenv("CRM_KILL_AT", "new-database-placed");
            sequence()->openDatabase();
            _exit(0); // the kill did not come
        }
        int status = 0;
        waitpid(child, &status, 0);
        QVERIFY(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        QVERIFY(QFileInfo(m_folder->path(u"data/CRM.sqlite"_s)).size() > 0);

        auto start = sequence();
        bool wizard = false;
        start->dataModuleHooks = [&wizard](datamodule::TDMOrvane &dm) { dm.hooks.showTypeSelect = [&wizard] { wizard = true; }; };
        QVERIFY(start->start());
        QVERIFY(wizard);
        QCOMPARE(sys::Settings::read(u"IsFirstRunTime"_s), u"0"_s);
        QCOMPARE(m_folder->scalar(u"SELECT COUNT(*) FROM CustLevel"_s).toInt(), 3); // the starter lists came whole
    }

    void secondOrvaneOnTheSameDatabaseIsRefused()
    {
        auto first = sequence();
        QVERIFY(first->start());
        auto second = sequence();
        QVERIFY(!second->start());
        QCOMPARE(m_services->messages.shown.size(), 1);
        const fake::ShownMessage &box = m_services->messages.shown.first();
        QCOMPARE(box.title, u"系统提示"_s);
        QCOMPARE(box.icon, QMessageBox::Warning);
        QVERIFY(box.text.contains(u"已经在运行"_s));
        QVERIFY(!second->mainWindow());

        first->finish();
        auto third = sequence();
        QVERIFY(third->lockDatabase());
    }

    // What a crash right after creating the lock leaves, or a lock naming no running Orvane, is
    // taken over; a lock a running program holds is not, whatever the file says.
    void staleLockFilesAreTakenOver_data()
    {
        // The lines a real lock of this process writes, with its first two lines replaced.
        QTemporaryDir scratch;
        const QString probe = scratch.filePath(u"probe.lock"_s);
        QLockFile real(probe);
        QVERIFY(real.tryLock(0));
        QFile file(probe);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QList<QByteArray> lines = file.readAll().split('\n');
        real.unlock();
        const auto realLock = [&lines](const QByteArray &pid, const QByteArray &program) {
            QList<QByteArray> l = lines;
            l[0] = pid;
            l[1] = program;
            return l.join('\n');
        };

        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("held"); // a program holds the file open and locked, as a starting Orvane does
        QTest::addColumn<bool>("taken");
        QTest::newRow("empty") << QByteArray() << false << true;
        QTest::newRow("garbage") << QByteArray("\x01\xfe\xff garbage") << false << true;
        QTest::newRow("a program that is gone") << realLock("999999999", "Orvane") << false << true;
        QTest::newRow("a running program that is not Orvane")
            << realLock(QByteArray::number(QCoreApplication::applicationPid()), "Orvane") << false << true;
        QTest::newRow("empty but held") << QByteArray() << true << false;
    }
    void staleLockFilesAreTakenOver()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, held);
        QFETCH(bool, taken);
        const QString path = m_folder->path(u"data/Orvane.lock"_s);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.close();
        const int fd = held ? ::open(QFile::encodeName(path).constData(), O_RDONLY) : -1;
        if (held)
            QCOMPARE(::flock(fd, LOCK_EX | LOCK_NB), 0);

        auto start = sequence();
        const bool locked = start->lockDatabase();
        if (fd >= 0)
            ::close(fd);
        QCOMPARE(locked, taken);
        if (taken) {
            QVERIFY(m_services->messages.shown.isEmpty());
            QVERIFY(!QLockFile(path).tryLock(0)); // and now really held
        } else {
            QCOMPARE(m_services->messages.shown.size(), 1);
            QVERIFY(m_services->messages.shown[0].text.contains(u"已经在运行"_s));
        }
    }

    // Where the program was used before, a missing database is more likely a moved or unmounted
    // data folder than a new installation: the start asks, naming the folder, before making one.
    void missingDatabaseAfterEarlierUseAsksFirst_data()
    {
        QTest::addColumn<QString>("gone");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("started");
        QTest::newRow("data folder gone, quit") << u"folder"_s << int(QMessageBox::Cancel) << false;
        QTest::newRow("database gone, quit") << u"file"_s << int(QMessageBox::Cancel) << false;
        QTest::newRow("empty database, quit") << u"empty"_s << int(QMessageBox::Cancel) << false;
        QTest::newRow("database gone, new one") << u"file"_s << int(QMessageBox::Ok) << true;
    }
    void missingDatabaseAfterEarlierUseAsksFirst()
    {
        QFETCH(QString, gone);
        QFETCH(int, answer);
        QFETCH(bool, started);
        const QString data = m_folder->dataPath();
        if (gone == u"folder"_s)
            QVERIFY(QDir(data).removeRecursively());
        if (gone == u"empty"_s)
            QVERIFY(QFile(data + u"/CRM.sqlite"_s).open(QIODevice::WriteOnly));
        sys::Settings::write(u"FristRunTime"_s, u"2023/1/2"_s);
        m_services->messages.answers.enqueue(QMessageBox::StandardButton(answer));

        auto start = sequence();
        QCOMPARE(start->start(), started);
        QVERIFY(!m_services->messages.shown.isEmpty());
        const fake::ShownMessage &box = m_services->messages.shown.first();
        QCOMPARE(box.icon, QMessageBox::Question);
        QVERIFY2(box.text.contains(QDir::toNativeSeparators(data)) && box.text.contains(u"2023/1/2"_s), qPrintable(box.text));
        QCOMPARE(start->mainWindow() != nullptr, started);
        if (!qEnvironmentVariableIsEmpty("CRM_GRAB_DIR")) {
            QMessageBox grabbed(box.icon, box.title, box.text, box.buttons);
            grabbed.show();
            QVERIFY(grabbed.grab().save(QDir(qEnvironmentVariable("CRM_GRAB_DIR")).filePath(u"missingDatabaseQuestion.png"_s)));
        }
        if (!started) {
            // Nothing made: the folder that comes back later is found as it was.
            QCOMPARE(QFileInfo::exists(data), gone != u"folder"_s);
            QCOMPARE(QFileInfo(data + u"/CRM.sqlite"_s).size() > 0, false);
        }
    }

    // A data folder that cannot be written, or whose disk is full, ends the start at once,
    // naming it and saying which, instead of failing at the first save.
    void unwritableDataFolderIsRefused_data()
    {
        QTest::addColumn<bool>("full");
        QTest::newRow("read-only disk") << false;
        QTest::newRow("full disk") << true;
    }
    void unwritableDataFolderIsRefused()
    {
        QFETCH(bool, full);
        REQUIRE_TMPFS(disk, 16 << 20);
        {
            shell::StartSequence used(disk.path());
            used.splashMs = 0;
            QVERIFY(used.start());
        }
        if (full) {
            QFile filler(disk.path() + u"/filler"_s);
            QVERIFY(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
            for (const int size : {1 << 16, 4096}) {
                const QByteArray block(size, 'f');
                while (filler.write(block) == size) {
                }
            }
        } else {
            QVERIFY(disk.makeReadOnly());
        }
        m_services->messages.shown.clear();

        shell::StartSequence start(disk.path());
        start.splashMs = 0;
        QVERIFY(!start.start());
        QCOMPARE(m_services->messages.shown.size(), 1);
        const fake::ShownMessage &box = m_services->messages.shown.first();
        QCOMPARE(box.icon, QMessageBox::Critical);
        if (full)
            QVERIFY2(box.text.startsWith(u"数据文件夹所在的磁盘已满"_s) && box.text.contains(u"只剩 0 KB"_s), qPrintable(box.text));
        else
            QCOMPARE(box.text, shell::readOnlyDataFolderMessage(disk.path() + u"/data"_s));
        QVERIFY2(box.text.contains(QDir::toNativeSeparators(disk.path() + u"/data"_s)), qPrintable(box.text));
        QVERIFY(!start.mainWindow());
    }

    // A folder where the database file belongs is named in Chinese; nothing is made in its place.
    void databaseThatIsAFolderIsNamed()
    {
        QVERIFY(QDir().mkpath(m_folder->path(u"data/CRM.sqlite"_s)));
        auto start = sequence();
        QVERIFY(!start->start());
        QCOMPARE(m_services->messages.shown.size(), 1);
        const QString text = m_services->messages.shown.first().text;
        QVERIFY2(text.contains(u"是一个文件夹"_s) && text.contains(QDir::toNativeSeparators(m_folder->path(u"data/CRM.sqlite"_s))),
                 qPrintable(text));
        QVERIFY(QFileInfo(m_folder->path(u"data/CRM.sqlite"_s)).isDir());
        QVERIFY(!start->mainWindow());
    }

    void loginGate_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("accepts");
        QTest::addColumn<int>("asked");
        QTest::addColumn<bool>("started");
        QTest::newRow("no password: no gate") << QString() << false << 0 << true;
        QTest::newRow("password, accepted") << u"A1B2"_s << true << 1 << true;
        QTest::newRow("password, refused") << u"A1B2"_s << false << 1 << false;
    }
    void loginGate()
    {
        QFETCH(QString, password);
        QFETCH(bool, accepts);
        QFETCH(int, asked);
        QFETCH(bool, started);
        if (!password.isEmpty())
            sys::Settings::write(u"PassWord"_s, password);
        auto start = sequence();
        int calls = 0;
        start->loginGate = [&] {
            ++calls;
            return accepts;
        };
        QCOMPARE(start->start(), started);
        QCOMPARE(calls, asked);
        QCOMPARE(start->mainWindow() != nullptr, started); // a refused login creates no window
    }

    void windowsAreCreatedInTheirFixedOrder()
    {
        auto start = sequence();
        QStringList order;
        bool sawFrame = false;
        // Provided out of order; created in the fixed one, after the main window and the module.
        start->registry().provide(u"TfrmCustList"_s, [&]() -> QObject * {
            order << u"TfrmCustList"_s;
            auto *window = new QWidget;
            window->setObjectName(u"frmCustList"_s);
            return window;
        });
        start->registry().provide(u"TfrmNewCust"_s, [&]() -> QObject * {
            order << u"TfrmNewCust"_s;
            sawFrame = start->mainWindow() && start->dataModule();
            auto *panel = new QWidget;
            start->mainWindow()->embed(u"dxTSCust"_s, panel);
            return nullptr; // nothing for the registry to own
        });
        start->dataModuleHooks = [&](datamodule::TDMOrvane &dm) {
            order << u"TDMOrvane"_s;
            dm.hooks.showTypeSelect = [&] {
                // The wizard comes up while the main window is still hidden.
                order << (shell::MainOrvane->isVisible() ? u"wizard after show"_s : u"wizard"_s);
            };
            // A reminder due today comes over the main window once it is shown.
            db::Connection::get().exec(u"INSERT INTO AlarmTab (AlarmDate, AlarmType) VALUES ('2024-05-15', '会议')"_s);
            dm.hooks.showAlarm = [&] {
                order << (shell::MainOrvane->isVisible() ? u"reminder after show"_s : u"reminder"_s);
            };
        };
        QVERIFY(start->start());
        QCOMPARE(order, (QStringList{u"TDMOrvane"_s, u"wizard"_s, u"TfrmNewCust"_s, u"TfrmCustList"_s,
                                     u"reminder after show"_s}));
        QVERIFY(sawFrame);
        QCOMPARE(start->registry().created(),
                 (QStringList{u"TMainOrvane"_s, u"TDMOrvane"_s, u"TfrmNewCust"_s, u"TfrmCustList"_s}));

        // At the end the windows go first, the data module last.
        QStringList destroyed;
        for (const QString &name : {u"TMainOrvane"_s, u"TDMOrvane"_s, u"TfrmCustList"_s})
            connect(start->registry().instance(name), &QObject::destroyed, this, [&destroyed, name] { destroyed << name; });
        start->finish();
        QCOMPARE(destroyed, (QStringList{u"TfrmCustList"_s, u"TMainOrvane"_s, u"TDMOrvane"_s}));
    }

    // A misspelt key is a mistake of the wiring: it stops the start, naming the key, instead
    // of leaving a window or a command silently out.
    void wiringMistakesFailLoudly()
    {
        auto start = sequence();
        try {
            start->registry().provide(u"TfrmNobody"_s, [] { return nullptr; });
            QFAIL("an unknown window class was accepted");
        } catch (const std::invalid_argument &e) {
            QVERIFY2(QString::fromUtf8(e.what()).contains(u"TfrmNobody"_s), e.what());
        }
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, start->registry().provide(u"TfrmCustList"_s, {}));
        QVERIFY(!start->registry().isProvided(u"TfrmNobody"_s));

        start->registry().provide(u"TfrmNewCust"_s, [&]() -> QObject * {
            start->mainWindow()->setCommand(u"新建客房"_s, [] {});
            return nullptr;
        });
        QVERIFY(!start->start());
        QCOMPARE(m_services->messages.shown.size(), 1);
        QVERIFY2(m_services->messages.shown.first().text.contains(u"新建客房"_s),
                 qPrintable(m_services->messages.shown.first().text));
        QVERIFY(!start->mainWindow() || !start->mainWindow()->isVisible());
    }

    void failingWindowEndsTheStartWithAMessage()
    {
        auto start = sequence();
        start->registry().provide(u"TfrmOperateList"_s, []() -> QObject * { throw std::runtime_error("找不到报表模板"); });
        QVERIFY(!start->start());
        QCOMPARE(m_services->messages.shown.size(), 1);
        QVERIFY(m_services->messages.shown.first().text.contains(u"找不到报表模板"_s));
    }

    void splashWaitsWithTheEventLoopRunning()
    {
        shell::TSplashForm splash;
        QVERIFY(splash.windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(splash.size(), QSize(398, 243));
        bool served = false;
        QTimer::singleShot(10, [&] { served = splash.isVisible(); });
        QElapsedTimer clock;
        clock.start();
        splash.showFor(150);
        QVERIFY(clock.elapsed() >= 140);
        QVERIFY(served);
        QVERIFY(!splash.Timer1->isActive()); // its tick switched it off
        QVERIFY(!splash.isVisible());
    }
};

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
