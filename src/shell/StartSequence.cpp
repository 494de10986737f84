#include "shell/StartSequence.h"
#include "platform/services/BusyWait.h"
#include "platform/services/Translation.h"

#include "shell/DataFolderCheck.h"
#include "platform/system/LockFiles.h"
#include "shell/PageKeys.h"
#include "shell/ShellResources.h"
#include "shell/TMainOrvane.h"
#include "shell/TSplashForm.h"

#include "platform/db/Connection.h"
#include "platform/services/Services.h"
#include "platform/system/Settings.h"
#include "datamodule/DMOrvane.h"
#include "datamodule/General.h"
#include "store/Schema.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLockFile>
#include <optional>

using namespace Qt::StringLiterals;

namespace shell {

StartSequence::StartSequence(const QString &programFolder)
    : m_programFolder(programFolder.isEmpty() ? QCoreApplication::applicationDirPath() : programFolder)
{
    provideBuiltIns();
}

StartSequence::~StartSequence() { finish(); }

QString StartSequence::dataFolder() const { return QDir(m_programFolder).filePath(u"data"_s); }

TMainOrvane *StartSequence::mainWindow() const
{
    return qobject_cast<TMainOrvane *>(m_registry.instance(u"TMainOrvane"_s));
}

datamodule::TDMOrvane *StartSequence::dataModule() const
{
    return qobject_cast<datamodule::TDMOrvane *>(m_registry.instance(u"TDMOrvane"_s));
}

void StartSequence::provideBuiltIns()
{
    m_registry.provide(u"TMainOrvane"_s, [this]() -> QObject * {
        auto *window = new TMainOrvane(m_programFolder);
        MainOrvane = window;
        return window;
    });
    m_registry.provide(u"TDMOrvane"_s, [this]() -> QObject * {
        auto *dm = new datamodule::TDMOrvane;
        if (MainOrvane)
            MainOrvane->attachDataModule(dm);
        if (dataModuleHooks)
            dataModuleHooks(*dm);
        dm->create();
        return dm;
    });
}

void StartSequence::initApplication()
{
    QCoreApplication::setApplicationName(u"Kelvor中小企业客户管理"_s);
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
    sys::installChineseTranslation();
    sys::showBusyWaits();
    ensureResources();
    QApplication::setWindowIcon(QIcon(u":/shell/orvane.png"_s));
}

bool StartSequence::checkDataFolder()
{
    // A data folder that is gone where the program was used before is more likely moved or
    // unmounted than never made: a new empty database would look like lost data.
    const QString firstRun = sys::Settings::read(u"FristRunTime"_s);
    if (!firstRun.isEmpty() && store::databaseMissing(dataFolder())
        && !sys::confirm(missingDatabaseQuestion(dataFolder(), firstRun)))
        return false;
    if (const QString problem = dataFolderProblem(dataFolder()); !problem.isEmpty()) {
        sys::error(problem);
        m_exitCode = 1;
        return false;
    }
    return true;
}

bool StartSequence::lockDatabase()
{
    QDir().mkpath(dataFolder());
    const QString path = QDir(dataFolder()).filePath(u"Orvane.lock"_s);
    m_lock = std::make_unique<QLockFile>(path);
    // A live holder keeps the lock however long it runs; a dead one's lock is taken over.
    m_lock->setStaleLockTime(0);
    bool locked = m_lock->tryLock(0);
    if (!locked && m_lock->error() == QLockFile::LockFailedError && sys::removeUnreadableLock(path))
        locked = m_lock->tryLock(0);
    if (locked)
        return true;
    const QLockFile::LockError error = m_lock->error();
    m_lock.reset();
    if (error == QLockFile::LockFailedError) {
        sys::warn(u"Kelvor中小企业客户管理已经在运行。\n同一份数据同时只能由一个程序打开，请切换到已经打开的窗口。"_s);
        return false;
    }
    m_exitCode = 1;
    sys::error(u"无法在数据文件夹中建立锁文件，程序不能启动：\n%1"_s.arg(QDir::toNativeSeparators(path)));
    return false;
}

bool StartSequence::openDatabase()
{
    try {
        QDir().mkpath(dataFolder());
        store::openDatabase(dataFolder(), u"CRM"_s, store::NewDatabase::WithStarterLists);
        m_databaseOpen = true;
    } catch (const std::exception &e) {
        sys::error(u"无法打开数据库，程序不能启动。\n%1"_s.arg(QString::fromUtf8(e.what())));
        m_exitCode = 1;
        return false;
    }
    // The company-type wizard runs once on a new installation: while its mark is absent and the
    // database has no business types. That holds as well for a database Tessivo made, or one
    // whose first start was cut short after the database was in place.
    try {
        if (!sys::Settings::contains(u"IsFirstRunTime"_s) && !store::hasBusinessTypes(db::Connection::get()))
            sys::Settings::write(u"IsFirstRunTime"_s, u"0"_s);
    } catch (const std::exception &) {
        // Without a writable store the wizard simply is not offered; the start goes on.
    }
    return true;
}

void StartSequence::showSplash()
{
    if (splashMs <= 0)
        return;
    TSplashForm splash;
    splash.showFor(splashMs);
}

bool StartSequence::passLoginGate()
{
    datamodule::LoginRequired = !sys::Settings::read(u"PassWord"_s).isEmpty();
    datamodule::LoginAccepted = !datamodule::LoginRequired || !loginGate || loginGate();
    return datamodule::LoginAccepted;
}

void StartSequence::createWindows() { m_registry.createAll(); }

void StartSequence::showFirstPage()
{
    if (TMainOrvane *w = mainWindow())
        w->runCommand(command::OperateList);
}

void StartSequence::showMainWindow()
{
    if (TMainOrvane *w = mainWindow()) {
        w->placeOnScreen();
        w->show();
    }
}

bool StartSequence::start()
{
    initApplication();
    // Another program holding the database makes the start wait longer than a save, saying so.
    std::optional<sys::StartWait> waiting;
    waiting.emplace(u"打开数据库 %1 并启动程序"_s.arg(QDir::toNativeSeparators(QDir(dataFolder()).filePath(u"CRM.sqlite"_s))));
    if (!checkDataFolder() || !lockDatabase() || !openDatabase())
        return false;
    showSplash();
    if (!passLoginGate())
        return false;
    QElapsedTimer timer;
    timer.start();
    try {
        createWindows();
    } catch (const std::exception &e) {
        sys::error(u"程序启动失败：\n%1"_s.arg(QString::fromUtf8(e.what())));
        m_exitCode = 1;
        return false;
    }
    showFirstPage();
    waiting.reset();
    showMainWindow();
    QCoreApplication::processEvents(); // the first paint belongs to "shown"
    m_startupMs = timer.elapsed();
    // Today's reminders come over the main window, not before it.
    if (datamodule::TDMOrvane *dm = dataModule()) {
        try {
            dm->checkReminders();
        } catch (const std::exception &e) {
            sys::error(u"无法读取闹钟事项：\n%1"_s.arg(QString::fromUtf8(e.what())));
        }
    }
    return true;
}

int StartSequence::run()
{
    if (!start()) {
        finish();
        return m_exitCode;
    }
    // Closing the main window ends the program, whatever other windows are open.
    QObject::connect(mainWindow(), &TMainOrvane::closing, qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    const int code = QApplication::exec();
    finish();
    return code;
}

void StartSequence::finish()
{
    m_registry.destroyAll();
    if (m_databaseOpen) {
        db::Connection::closeAlias();
        m_databaseOpen = false;
    }
    m_lock.reset();
}

} // namespace shell
