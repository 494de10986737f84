// Backup and restore: what lands on disk, what the user is told, and the data module's tables.
#include "FakeServices.h"
#include "TempProgramFolder.h"
#include "TmpfsMount.h"

#include "platform/db/Connection.h"
#include "platform/services/Translation.h"
#include "platform/system/WholeFileWriter.h"
#include "shell/DatabaseRestore.h"
#include "shell/EndProcess.h"
#include "shell/FolderCopy.h"
#include "shell/TfrmOperateDatabase.h"
#include "datamodule/DMOrvane.h"
#include "datamodule/General.h"

#include <QDirIterator>
#include <QStorageInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

using namespace Qt::StringLiterals;
using shell::TfrmOperateDatabase;

namespace {

// Creates the parent folders first. A failed open fails the calling test through QVERIFY; the file
// is flushed and closed when f goes out of scope.
void writeFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(content);
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    // A missing or unreadable file reads as empty, which cannot be told apart from an empty file.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Every file below a folder with its content, leaving out the database file and the lock files
// of tables in use.
QMap<QString, QByteArray> filesBelow(const QString &folder)
{
    // Keyed by path relative to the folder. QMap keeps its keys sorted, so two listings compare
    // equal whatever order the iterator walks in.
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // The database is compared by its rows through customers(), not byte for byte.
        if (!path.endsWith(u"CRM.sqlite"_s) && !path.endsWith(u".lck"_s))
            files.insert(QDir(folder).relativeFilePath(path), readFile(path));
    }
    return files;
}

// Rows of a database file, read through a connection of its own.
QStringList customers(const QString &dataFolder)
{
    // A backup is a file; the program's own data may be on a server.
    const bool file = QFileInfo::exists(dataFolder + u"/CRM.sqlite"_s) || !db::Connection::target().isServer();
    // A file check opens the folder with a default target, while a server check reuses the
    // program's server target.
    db::Connection::openAlias(u"CHECK"_s, dataFolder, file ? db::DatabaseTarget{} : db::Connection::target(), false);
    QStringList rows;
    {
        // Each row reads "name|address", with a null address becoming empty: for example "远东|".
        db::Statement st(db::Connection::get(u"CHECK"_s), u"SELECT CustName_S || '|' || IFNULL(Address, '') FROM Customers ORDER BY CustNo"_s);
        while (st.step())
            rows << st.column(0, db::FieldType::String).toString();
        // Only a database file can be checked this way. A damaged one adds "<corrupt>", so any
        // comparison with it fails.
        if (file) {
            db::Statement check(db::Connection::get(u"CHECK"_s), u"PRAGMA integrity_check"_s);
            if (!check.step() || check.column(0, db::FieldType::String).toString() != u"ok"_s)
                rows << u"<corrupt>"_s;
        }
    }
    db::Connection::closeAlias(u"CHECK"_s);
    return rows;
}

} // namespace

class TestBackup : public QObject
{
    Q_OBJECT
    std::unique_ptr<fake::Services> m_services;
    std::unique_ptr<testing::TempProgramFolder> m_folder;
    std::unique_ptr<datamodule::TDMOrvane> m_dm;
    std::unique_ptr<QTemporaryDir> m_backup;
    // The number of times the end-process hook ran; a restore that goes through is expected to
    // call it exactly once.
    int m_ended = 0;

    QString program(const QString &relative) const { return m_folder->path(relative); }
    // With no argument this is the root of the temporary backup folder.
    QString backup(const QString &relative = {}) const { return m_backup->filePath(relative); }

    QStringList shownTexts() const
    {
        QStringList texts;
        for (const auto &m : m_services->messages.shown)
            texts << m.text;
        return texts;
    }

    // Opens the window for a task, picks the folder with "...", and presses "确定".
    std::unique_ptr<TfrmOperateDatabase> run(bool restore, const QString &folder)
    {
        auto w = std::make_unique<TfrmOperateDatabase>(m_dm.get());
        restore ? w->setUpRestore() : w->setUpBackup();
        w->show();
        if (!folder.isNull()) {
            m_services->dialogs.folders.enqueue(folder);
            QTest::mouseClick(w->findChild<QPushButton *>(u"Button2"_s), Qt::LeftButton);
        }
        QTest::mouseClick(w->findChild<QPushButton *>(u"Button1"_s), Qt::LeftButton);
        return w;
    }

    void verifyTablesBackInUse()
    {
        // Every table the backup closes must be open again afterwards. Its name is printed on
        // failure.
        for (db::Dataset *ds : TfrmOperateDatabase::backupReopenOrder(*m_dm))
            QVERIFY2(ds->isActive(), qPrintable(ds->objectName()));
        QVERIFY(!m_dm->tlbExchangeRate->isActive()); // opened again by its next user
    }

private slots:
    void init()
    {
        // Each test gets a fresh program folder, backup folder and fake services, and starts with
        // m_ended at zero.
        m_services = std::make_unique<fake::Services>();
        m_folder = std::make_unique<testing::TempProgramFolder>();
        m_backup = std::make_unique<QTemporaryDir>();
        // The data module reads its paths from these globals, so they must be set before it is
        // built.
        datamodule::AppPath = m_folder->appPath();
        datamodule::AccessoryRoot = datamodule::AppPath + u"Accessory/"_s;
        m_ended = 0;
        // A restore that ends the program only counts the call here, so the test process keeps
        // running.
        shell::endProcessHook() = [this] { ++m_ended; };

        // The second customer has no address, which customers() reads back as "远东|".
        m_folder->exec(u"INSERT INTO Customers (CustNo, CustName_S, Address) VALUES (1, '华信', '北京'), (2, '远东', NULL)"_s);
        writeFile(program(u"data/Report/CustList.frf"_s), "<html>客户列表</html>");
        writeFile(program(u"data/dingdong.wav"_s), QByteArray(70000, 'w'));
        writeFile(program(u"Accessory/华信/画册/报价.xls"_s), "quote");
        writeFile(program(u"Accessory/说明.txt"_s), "readme");
        QDir().mkpath(program(u"Accessory/远东"_s)); // empty folders are copied too

        m_dm = std::make_unique<datamodule::TDMOrvane>();
        // Every table a restore closes starts out open, so a test can see whether it was closed.
        for (db::Dataset *ds : TfrmOperateDatabase::restoreCloseOrder(*m_dm))
            ds->open();
        // The parameters are set before open(); this query stays open through a backup.
        m_dm->QryOperateList->setParam(u"StartTime"_s, QDate(1900, 1, 1));
        m_dm->QryOperateList->setParam(u"EndTime"_s, QDate(2100, 1, 1));
        m_dm->QryOperateList->open(); // stays open through a backup
    }
    void cleanup()
    {
        // The hook is cleared first. The data module is destroyed next, so its tables close before
        // the program folder under them is removed.
        shell::endProcessHook() = nullptr;
        m_dm.reset();
        m_backup.reset();
        m_folder.reset();
        m_services.reset();
    }

    void windowIsSetUpByTheCommand_data()
    {
        QTest::addColumn<bool>("restore");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("label");
        QTest::newRow("backup") << false << u"备份数据库"_s << u"备份数据库到目录："_s;
        QTest::newRow("restore") << true << u"恢复数据库"_s << u"从目录恢复数据库："_s;
    }
    void windowIsSetUpByTheCommand()
    {
        QFETCH(bool, restore);
        QFETCH(QString, caption);
        QFETCH(QString, label);
        TfrmOperateDatabase w(m_dm.get());
        restore ? w.setUpRestore() : w.setUpBackup();
        w.show();
        QCOMPARE(w.windowTitle(), caption);
        QCOMPARE(w.findChild<QLabel *>(u"Label1"_s)->text(), label);
        auto *edit = w.findChild<QLineEdit *>(u"Edit1"_s);
        // The suggested folder is BackupData inside the program folder, shown with native
        // separators.
        QCOMPARE(edit->text(), QDir::toNativeSeparators(program(u"BackupData"_s)));
        edit->setFocus();
        QTest::keyClicks(edit, u"xyz"_s);
        QTest::keyClick(edit, Qt::Key_Backspace);
        // The box cannot be typed into: keys and Backspace leave the text as it was.
        QCOMPARE(edit->text(), QDir::toNativeSeparators(program(u"BackupData"_s))); // typing is ignored
        QCOMPARE(edit->palette().color(QPalette::Base), w.palette().color(QPalette::Window)); // and it looks so

        // No folder is queued, so the chooser comes back empty, as a cancel does. Only the chooser
        // call with its title is recorded, and the box keeps its text.
        QTest::mouseClick(w.findChild<QPushButton *>(u"Button2"_s), Qt::LeftButton); // browser cancelled
        QCOMPARE(m_services->dialogs.asked, QStringList{u"chooseFolder: 打开目录"_s});
        QCOMPARE(edit->text(), QDir::toNativeSeparators(program(u"BackupData"_s)));
        if (!qEnvironmentVariableIsEmpty("CRM_GRAB_DIR"))
            QVERIFY(w.grab().save(QDir(qEnvironmentVariable("CRM_GRAB_DIR")).filePath(u"frmOperateDatabase-%1.png"_s.arg(restore))));
    }

    void backupToMissingFolderChangesNothing()
    {
        // The chosen folder does not exist, and the backup refuses with one warning.
        auto w = run(false, backup(u"gone"_s));
        QCOMPARE(m_services->messages.shown.size(), 1);
        QCOMPARE(m_services->messages.shown[0].text, u"目录不存在！"_s);
        QCOMPARE(m_services->messages.shown[0].title, u"系统提示"_s);
        QCOMPARE(m_services->messages.shown[0].icon, sys::Icon::Warning);
        // After the refusal the box is emptied and the window stays open. A second press with the
        // empty box gives the same warning.
        QCOMPARE(w->findChild<QLineEdit *>(u"Edit1"_s)->text(), QString());
        QVERIFY(w->isVisible());
        QVERIFY(!QFileInfo::exists(backup(u"gone"_s)));
        // The check ran before any table was closed.
        QVERIFY(m_dm->tlbCust->isActive() && m_dm->tlbExchangeRate->isActive()); // nothing was closed

        QTest::mouseClick(w->findChild<QPushButton *>(u"Button1"_s), Qt::LeftButton); // empty box: the same
        QCOMPARE(shownTexts(), (QStringList{u"目录不存在！"_s, u"目录不存在！"_s}));
    }

    // The folder the window suggests is made by the first backup into it.
    void firstBackupCreatesTheSuggestedFolder()
    {
        // A null folder keeps the suggested BackupData, which does not exist yet; the backup
        // creates it.
        run(false, QString());
        QCOMPARE(shownTexts(), (QStringList{u"数据备份成功！"_s, u"备份附件夹成功！"_s}));
        QCOMPARE(customers(program(u"BackupData/data"_s)), customers(program(u"data"_s)));
        QCOMPARE(readFile(program(u"BackupData/Accessory/说明.txt"_s)), QByteArray("readme"));
    }

    // A backup and a restore give back the same files and the same rows in a database that opens.
    void backupThenRestoreRoundTrip()
    {
        // Files and rows are taken before the backup; the restore must bring the program back to
        // them.
        const auto dataBefore = filesBelow(program(u"data"_s));
        const auto accessoryBefore = filesBelow(program(u"Accessory"_s));
        const QStringList rowsBefore = customers(program(u"data"_s));

        auto w = run(false, backup());
        QCOMPARE(shownTexts(), (QStringList{u"数据备份成功！"_s, u"备份附件夹成功！"_s}));
        for (const auto &m : m_services->messages.shown)
            QCOMPARE(m.icon, sys::Icon::Information);
        // A backup that succeeds closes the window with Accepted.
        QVERIFY(!w->isVisible());
        QCOMPARE(w->result(), int(QDialog::Accepted));
        QCOMPARE(filesBelow(backup(u"data"_s)), dataBefore);
        QCOMPARE(filesBelow(backup(u"Accessory"_s)), accessoryBefore);
        QVERIFY(QFileInfo(backup(u"Accessory/远东"_s)).isDir());
        QCOMPARE(customers(backup(u"data"_s)), rowsBefore);
        // The backup root holds only the data and Accessory folders, with no marker or temporary
        // file.
        QVERIFY(QDir(backup()).entryList(QDir::Files).isEmpty()); // nothing of its own beside the two folders
        verifyTablesBackInUse();
        QCOMPARE(m_dm->tlbCust->recordCount(), 2);
        QCOMPARE(m_ended, 0);

        // The program's data moves on after the backup ...
        m_dm->tlbCust->first();
        m_dm->tlbCust->edit();
        m_dm->tlbCust->field(u"Address"_s).setValue(u"上海"_s);
        m_dm->tlbCust->post();
        m_folder->exec(u"INSERT INTO Customers (CustNo, CustName_S) VALUES (3, '新客户')"_s);
        writeFile(program(u"Accessory/华信/画册/报价.xls"_s), "changed");
        writeFile(program(u"Accessory/新客户/名片.jpg"_s), "card");

        // ... and the restore, once confirmed, brings the backup back, keeping files only the program has.
        const QStringList rowsAfter = customers(program(u"data"_s));
        // The question must name when the backup was made, given as the locale's short form of the
        // database file's modification time.
        const QString backupTime =
            QLocale().toString(QFileInfo(backup(u"data/CRM.sqlite"_s)).lastModified(), QLocale::ShortFormat);
        // Cleared so that message indexes count from the restore.
        m_services->messages.shown.clear();
        auto r = run(true, backup());
        const QStringList texts = shownTexts();
        // Five messages: the question, the two successes, one naming the safety copy, and the
        // final notice to quit.
        QCOMPARE(texts.size(), 5);
        const QString question = texts[0];
        QCOMPARE(m_services->messages.shown[0].icon, sys::Icon::Question);
        for (const QString &named : {QDir::toNativeSeparators(backup()), backupTime,
                                     QDir::toNativeSeparators(program(u"data"_s)),
                                     QDir::toNativeSeparators(program(u"Accessory"_s)),
                                     QDir::toNativeSeparators(program(u"BeforeRestore"_s))})
            QVERIFY2(question.contains(named), qPrintable(named + u" not in: "_s + question));
        // The translation is installed so the grabbed box shows its buttons as the program would.
        if (!qEnvironmentVariableIsEmpty("CRM_GRAB_DIR")) {
            sys::installChineseTranslation(); // as the program does at start
            QMessageBox box(QMessageBox::Question, u"系统提示"_s, question, QMessageBox::Ok | QMessageBox::Cancel);
            box.show();
            QVERIFY(box.grab().save(QDir(qEnvironmentVariable("CRM_GRAB_DIR")).filePath(u"restoreQuestion.png"_s)));
        }
        QCOMPARE(texts.mid(1, 2), (QStringList{u"数据恢复成功！"_s, u"恢复附件夹成功！"_s}));
        QCOMPARE(texts[4], u"数据恢复以后,按确定退出程序重新运行!"_s);
        for (const auto &m : m_services->messages.shown.mid(1))
            QCOMPARE(m.icon, sys::Icon::Information);
        // The replaced database is kept where the user was told.
        const QString safetyCopy = texts[3].section(u'\n', 1);
        QVERIFY2(safetyCopy.startsWith(QDir::toNativeSeparators(program(u"BeforeRestore/"_s))), qPrintable(texts[3]));
        QCOMPARE(customers(QFileInfo(QDir::fromNativeSeparators(safetyCopy)).path()), rowsAfter);
        // So is every attachment it replaced, in the same folder, laid out as a backup.
        const QString kept = QFileInfo(QDir::fromNativeSeparators(safetyCopy)).path() + u"/../Accessory/"_s;
        QCOMPARE(readFile(kept + u"华信/画册/报价.xls"_s), QByteArray("changed"));
        QVERIFY(!QFileInfo::exists(kept + u"新客户/名片.jpg"_s)); // not replaced, so still in place
        // No scratch folder is left in the program folder.
        QVERIFY(!QFileInfo::exists(program(shell::DatabaseRestore::scratchName())));
        // A finished restore ends the program once and closes the connection.
        QCOMPARE(m_ended, 1);
        QVERIFY(!db::Connection::isOpen());
        QCOMPARE(customers(program(u"data"_s)), rowsBefore);
        QCOMPARE(filesBelow(program(u"data"_s)), dataBefore);
        QCOMPARE(readFile(program(u"Accessory/华信/画册/报价.xls"_s)), QByteArray("quote"));
        // An attachment the backup does not have is kept in place.
        QCOMPARE(readFile(program(u"Accessory/新客户/名片.jpg"_s)), QByteArray("card"));
    }

    void backupOverwritesAnEarlierBackupAndKeepsOtherFiles()
    {
        // Files of the same names are overwritten with the program's versions, and files only the
        // backup has are kept.
        writeFile(backup(u"data/Report/CustList.frf"_s), "old template");
        writeFile(backup(u"data/CRM.sqlite"_s), "an old database file");
        writeFile(backup(u"data/notes.txt"_s), "mine");
        writeFile(backup(u"Accessory/旧客户/a.doc"_s), "old");
        run(false, backup());
        QCOMPARE(readFile(backup(u"data/Report/CustList.frf"_s)), QByteArray("<html>客户列表</html>"));
        QCOMPARE(customers(backup(u"data"_s)), customers(program(u"data"_s)));
        QCOMPARE(readFile(backup(u"data/notes.txt"_s)), QByteArray("mine"));
        QCOMPARE(readFile(backup(u"Accessory/旧客户/a.doc"_s)), QByteArray("old"));
    }

    // Lock files beside the database belong to the running program; a user's file of that kind does not.
    void programStateIsLeftOut()
    {
        // Orvane.lock in the data folder and the .lck files of open tables are left out, but a
        // .lock file among the attachments is a user's file and is copied.
        writeFile(program(u"data/Orvane.lock"_s), "12345");
        writeFile(program(u"Accessory/华信/会议.lock"_s), "attachment");
        QVERIFY(QFileInfo::exists(program(u"data/Operates.lck"_s))); // the business table is open exclusively
        run(false, backup());
        QVERIFY(!QFileInfo::exists(backup(u"data/Orvane.lock"_s)));
        QVERIFY(QDir(backup(u"data"_s)).entryList({u"*.lck"_s}).isEmpty());
        QCOMPARE(readFile(backup(u"Accessory/华信/会议.lock"_s)), QByteArray("attachment"));
    }

    void backupWithoutAttachmentFolderCopiesOnlyTheData()
    {
        QVERIFY(QDir(program(u"Accessory"_s)).removeRecursively());
        run(false, backup());
        // Only the data success is shown, and no empty Accessory folder is created in the backup.
        QCOMPARE(shownTexts(), QStringList{u"数据备份成功！"_s});
        QVERIFY(!QFileInfo::exists(backup(u"Accessory"_s)));
    }

    // What was typed into a record being edited goes into the backup instead of being dropped.
    void recordBeingEditedIsSavedFirst()
    {
        // The record is left in Edit with a new address. The backup posts it first, so the copy
        // holds "广州" and the table ends in Browse.
        m_dm->tlbCust->locate(u"CustName_S"_s, u"远东"_s);
        m_dm->tlbCust->edit();
        m_dm->tlbCust->field(u"Address"_s).setValue(u"广州"_s);
        run(false, backup());
        QCOMPARE(customers(backup(u"data"_s)), (QStringList{u"华信|北京"_s, u"远东|广州"_s}));
        QCOMPARE(m_dm->tlbCust->state(), db::State::Browse);
    }

    // A copy that fails says so and never claims success; the tables are opened again anyway.
    void failedCopyIsReported_data()
    {
        QTest::addColumn<QString>("blocker"); // a file where the backup needs a folder
        QTest::addColumn<QStringList>("successes");
        QTest::newRow("data") << u"data"_s << QStringList{u"备份附件夹成功！"_s};
        QTest::newRow("attachments") << u"Accessory"_s << QStringList{u"数据备份成功！"_s};
    }
    void failedCopyIsReported()
    {
        QFETCH(QString, blocker);
        QFETCH(QStringList, successes);
        // A plain file takes the name the backup needs for a folder, so that one part fails while
        // the other still succeeds.
        writeFile(backup(blocker), "not a folder");
        auto w = run(false, backup());
        QStringList infos;
        int errors = 0;
        for (const auto &m : m_services->messages.shown) {
            if (m.icon == sys::Icon::Information)
                infos << m.text;
            // Only a Critical message that names the blocking path counts; there must be exactly
            // one.
            if (m.icon == sys::Icon::Critical && m.text.contains(QDir::toNativeSeparators(backup(blocker))))
                ++errors;
        }
        QCOMPARE(infos, successes);
        QCOMPARE(errors, 1);
        verifyTablesBackInUse();
        // Even after a failure the tables are reopened and the window closes.
        QVERIFY(!w->isVisible());
    }

    void backupIntoTheProgramFolderIsRefused()
    {
        // Picking the program's own folder is refused with two Critical messages, and the
        // program's data and attachments stay as they were.
        run(false, m_folder->appPath());
        QCOMPARE(m_services->messages.shown.size(), 2);
        for (const auto &m : m_services->messages.shown)
            QCOMPARE(m.icon, sys::Icon::Critical);
        QCOMPARE(customers(program(u"data"_s)), (QStringList{u"华信|北京"_s, u"远东|"_s}));
        QCOMPARE(readFile(program(u"Accessory/说明.txt"_s)), QByteArray("readme"));
    }

    // A restore that cannot or should not go on replaces nothing, closes nothing and does not end the program.
    void restoreRefusedOrCancelledChangesNothing_data()
    {
        QTest::addColumn<QString>("backupHolds");
        QTest::addColumn<bool>("fromProgramFolder");
        QTest::addColumn<bool>("cancelled");
        QTest::addColumn<int>("icon");
        QTest::addColumn<QString>("said");
        // Each row sets up the backup folder as backupHolds says, and expects one message with the
        // given icon and words.
        QTest::newRow("no backup in the folder") << u"nothing"_s << false << false << int(sys::Icon::Warning) << u"没有找到备份"_s;
        QTest::newRow("damaged database") << u"damaged"_s << false << false << int(sys::Icon::Critical) << u"已经损坏"_s;
        QTest::newRow("empty database") << u"empty"_s << false << false << int(sys::Icon::Critical) << u"是空的（0 字节）"_s;
        QTest::newRow("another program's database") << u"foreign"_s << false << false << int(sys::Icon::Critical)
                                                     << u"不是本程序的数据库（没有数据表 Customers、Linkmans、Operates）"_s;
        QTest::newRow("no database") << u"templates only"_s << false << false << int(sys::Icon::Critical) << u"没有数据库文件"_s;
        // A valid backup, but the queued Cancel answers the question, so nothing is restored.
        QTest::newRow("answer cancel") << u"backup"_s << false << true << int(sys::Icon::Question) << u"确定要恢复吗"_s;
        QTest::newRow("the program's own folder") << u"nothing"_s << true << false << int(sys::Icon::Warning) << u"程序自己的文件夹"_s;
    }
    void restoreRefusedOrCancelledChangesNothing()
    {
        QFETCH(QString, backupHolds);
        QFETCH(bool, fromProgramFolder);
        QFETCH(bool, cancelled);
        QFETCH(int, icon);
        QFETCH(QString, said);
        // Every case except "nothing" has a data folder in the backup.
        if (backupHolds != u"nothing"_s)
            QDir().mkpath(backup(u"data"_s));
        if (backupHolds == u"damaged"_s)
            writeFile(backup(u"data/CRM.sqlite"_s), QByteArray(8192, 'x'));
        if (backupHolds == u"empty"_s)
            writeFile(backup(u"data/CRM.sqlite"_s), QByteArray());
        // A real database that lacks the Customers, Linkmans and Operates tables.
        if (backupHolds == u"foreign"_s) {
            db::Connection::openAlias(u"OTHER"_s, backup(u"data"_s), true);
            db::Connection::get(u"OTHER"_s).exec(u"CREATE TABLE moz_places (id INTEGER PRIMARY KEY, url TEXT)"_s);
            db::Connection::closeAlias(u"OTHER"_s);
        }
        if (backupHolds == u"backup"_s)
            shell::copyDatabaseFile(program(u"data/CRM.sqlite"_s), backup(u"data/CRM.sqlite"_s));
        // Every case with a data folder also has a newer template, so a wrong restore would show
        // as a changed program file.
        if (backupHolds != u"nothing"_s)
            writeFile(backup(u"data/Report/CustList.frf"_s), "restored template");
        if (cancelled)
            m_services->messages.answers.enqueue(sys::Button::Cancel);
        // The program folder is listed before the run, to prove afterwards that no file in it
        // changed.
        const auto programBefore = filesBelow(m_folder->appPath());

        auto w = run(true, fromProgramFolder ? m_folder->appPath() : backup());
        // Exactly one message in every case: the refusal, or the question that was cancelled.
        QCOMPARE(m_services->messages.shown.size(), 1);
        QCOMPARE(int(m_services->messages.shown[0].icon), icon);
        QVERIFY2(m_services->messages.shown[0].text.contains(said), qPrintable(m_services->messages.shown[0].text));
        // The message names the backup folder, except when the folder is the program's own.
        if (!fromProgramFolder)
            QVERIFY(m_services->messages.shown[0].text.contains(QDir::toNativeSeparators(backup())));
        QCOMPARE(m_ended, 0);
        QVERIFY(w->isVisible());
        QVERIFY(db::Connection::isOpen());
        QVERIFY(m_dm->tlbCust->isActive() && m_dm->tlbExchangeRate->isActive());
        QCOMPARE(filesBelow(m_folder->appPath()), programBefore);
        QCOMPARE(customers(program(u"data"_s)), (QStringList{u"华信|北京"_s, u"远东|"_s}));
    }

    // Folder names match without regard to case: the restore fills the existing folders.
    void restoreFillsFoldersOfAnyCase()
    {
        // The backup's folders and files use other letter cases, and the restore must write into
        // the program's existing folders under their existing names.
        writeFile(backup(u"DATA/report/custlist.frf"_s), "restored template");
        writeFile(backup(u"accessory/华信/新.doc"_s), "new");
        shell::copyDatabaseFile(program(u"data/CRM.sqlite"_s), backup(u"DATA/crm.sqlite"_s));
        run(true, backup());
        QCOMPARE(shownTexts().mid(1, 2), (QStringList{u"数据恢复成功！"_s, u"恢复附件夹成功！"_s}));
        QCOMPARE(shownTexts().constLast(), u"数据恢复以后,按确定退出程序重新运行!"_s);
        // The database keeps the name CRM.sqlite, with no second file named crm.sqlite beside it.
        QCOMPARE(QDir(program(u"data"_s)).entryList({u"*.sqlite"_s}), QStringList{u"CRM.sqlite"_s});
        QCOMPARE(readFile(program(u"data/Report/CustList.frf"_s)), QByteArray("restored template"));
        QCOMPARE(readFile(program(u"Accessory/华信/新.doc"_s)), QByteArray("new"));
        // Exactly one folder of each name, in its original case, and no scratch folder left
        // behind.
        const QStringList folders = QDir(m_folder->appPath()).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
        QCOMPARE(folders.filter(u"accessory"_s, Qt::CaseInsensitive), QStringList{u"Accessory"_s});
        QCOMPARE(folders.filter(u"data"_s, Qt::CaseInsensitive), QStringList{u"data"_s});
        QVERIFY(!folders.contains(shell::DatabaseRestore::scratchName()));
        QCOMPARE(QDir(program(u"data"_s)).entryList(QDir::Dirs | QDir::NoDotAndDotDot).filter(u"report"_s, Qt::CaseInsensitive),
                 QStringList{u"Report"_s});
        QCOMPARE(customers(program(u"data"_s)), (QStringList{u"华信|北京"_s, u"远东|"_s}));
    }

    // A backup of the attachments alone restores them and leaves the database as it is.
    void restoreOfAttachmentsAloneKeepsTheDatabase()
    {
        // The backup holds only attachments, so the database stays byte for byte the same. The
        // program is still ended once.
        writeFile(backup(u"Accessory/华信/新.doc"_s), "new");
        const QByteArray database = readFile(program(u"data/CRM.sqlite"_s));
        run(true, backup());
        QCOMPARE(shownTexts().mid(1), (QStringList{u"恢复附件夹成功！"_s, u"数据恢复以后,按确定退出程序重新运行!"_s}));
        QCOMPARE(readFile(program(u"Accessory/华信/新.doc"_s)), QByteArray("new"));
        QCOMPARE(readFile(program(u"data/CRM.sqlite"_s)), database);
        QCOMPARE(m_ended, 1);
    }

    // A full disk stops the backup with the reason and leaves no half-written or temporary file:
    // whatever is in the backup folder is a complete copy.
    void fullDiskDuringBackupLeavesOnlyCompleteFiles_data()
    {
        QTest::addColumn<QString>("large"); // what does not fit
        QTest::newRow("database") << u"database"_s;
        QTest::newRow("attachment") << u"attachment"_s;
    }
    void fullDiskDuringBackupLeavesOnlyCompleteFiles()
    {
        QFETCH(QString, large);
        // Only the embedded engine has a database file to fill the disk with.
        if (large == u"database"_s && db::Connection::target().isServer())
            QSKIP("the database file of the embedded engine");
        // A 2 MiB disk (2 << 20 = 2,097,152 bytes). A memo of hex(randomblob(1600000)) holds
        // 3,200,000 characters, and the attachment is 3 MiB, so either one is too big to fit.
        REQUIRE_TMPFS(disk, 2 << 20);
        if (large == u"database"_s)
            m_folder->exec(u"UPDATE Customers SET CustMemo = hex(randomblob(1600000)) WHERE CustNo = 1"_s);
        else
            writeFile(program(u"Accessory/华信/录像.avi"_s), QByteArray(3 << 20, 'v'));

        run(false, disk.path());
        QStringList errors;
        for (const auto &m : m_services->messages.shown)
            if (m.icon == sys::Icon::Critical)
                errors << m.text;
        // One Critical message that says the disk is full, with no raw "Unknown error" text.
        QCOMPARE(errors.size(), 1);
        QVERIFY2(errors[0].contains(u"磁盘已满"_s), qPrintable(errors[0]));
        QVERIFY2(!errors[0].contains(u"Unknown error"_s), qPrintable(errors[0]));

        // Every file that exists on the disk must be complete: the database is checked by its rows
        // and every other file byte for byte.
        QDirIterator it(disk.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString relative = QDir(disk.path()).relativeFilePath(it.next());
            if (relative == u"data/CRM.sqlite"_s)
                QCOMPARE(customers(disk.path() + u"/data"_s), customers(program(u"data"_s)));
            else
                QVERIFY2(QFileInfo::exists(program(relative)) && readFile(it.filePath()) == readFile(program(relative)),
                         qPrintable(relative));
        }
        verifyTablesBackInUse();
    }

    // A restore onto a full disk fails while copying the backup beside the program's folders:
    // the program's files (templates included) stay as they were and nothing temporary is left.
    void fullDiskDuringRestoreReplacesNothing()
    {
        if (db::Connection::target().isServer())
            QSKIP("the database file of the embedded engine");
        // A 4 MiB disk that will hold the program folder.
        REQUIRE_TMPFS(disk, 4 << 20);
        // The program's folder on the small disk, nearly full.
        datamodule::AppPath = disk.path() + u'/';
        shell::copyFolderTree(program(u"data"_s), disk.path());
        shell::copyFolderTree(program(u"Accessory"_s), disk.path());
        // The filler leaves 256 KiB (262,144 bytes) free.
        writeFile(disk.path() + u"/filler"_s, QByteArray(QStorageInfo(disk.path()).bytesAvailable() - (256 << 10), 'f'));
        // The backup: a newer template and a database too big for the space left.
        writeFile(backup(u"data/Report/CustList.frf"_s), "restored template");
        shell::copyDatabaseFile(program(u"data/CRM.sqlite"_s), backup(u"data/CRM.sqlite"_s));
        db::Connection::openAlias(u"GROW"_s, backup(u"data"_s), false);
        // Each of the two customers gets an 800,000-character memo, so the backup needs well over
        // the space that is left.
        db::Connection::get(u"GROW"_s).exec(u"UPDATE Customers SET CustMemo = hex(randomblob(400000))"_s);
        db::Connection::closeAlias(u"GROW"_s);
        const auto before = filesBelow(disk.path());

        auto w = run(true, backup());
        // The space is checked before anything is asked or copied.
        QCOMPARE(shownTexts().size(), 1);
        QCOMPARE(m_services->messages.shown[0].icon, sys::Icon::Critical);
        QVERIFY2(shownTexts()[0].contains(u"磁盘已满：恢复需要"_s), qPrintable(shownTexts()[0]));
        QVERIFY(shownTexts()[0].startsWith(u"恢复没有进行"_s));
        QCOMPARE(m_ended, 0);
        QVERIFY(w->isVisible());
        QCOMPARE(filesBelow(disk.path()), before);
        QCOMPARE(readFile(disk.path() + u"/data/Report/CustList.frf"_s), QByteArray("<html>客户列表</html>"));
        QCOMPARE(customers(disk.path() + u"/data"_s), (QStringList{u"华信|北京"_s, u"远东|"_s}));
        // The disk root still holds only its three entries, with no scratch folder.
        QCOMPARE(QDir(disk.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 (QStringList{u"Accessory"_s, u"data"_s, u"filler"_s}));
        QVERIFY(m_dm->tlbCust->isActive());
    }

    // A disk full from the start: small files, which a buffered write holds until it is closed,
    // fail as surely as large ones, nothing claims success and no empty file lands in the backup.
    void backupOntoAFullDiskClaimsNoSuccess()
    {
        // A 1 MiB disk. It is filled with unbuffered 4096-byte writes until a write comes up
        // short, so it is truly full.
        REQUIRE_TMPFS(disk, 1 << 20);
        QFile filler(disk.path() + u"/filler"_s);
        QVERIFY(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray block(4096, 'f');
        while (filler.write(block) == block.size()) {
        }
        filler.close();

        run(false, disk.path());
        QStringList errors;
        for (const auto &m : m_services->messages.shown) {
            QVERIFY2(m.icon == sys::Icon::Critical, qPrintable(m.text));
            errors << m.text;
        }
        // One Critical message for the data and one for the attachments, each saying the disk is
        // full, and no success message.
        QCOMPARE(errors.size(), 2);
        for (const QString &e : errors)
            QVERIFY2(e.contains(u"磁盘已满"_s), qPrintable(e));
        QDirIterator it(disk.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        QStringList files;
        while (it.hasNext())
            files << QDir(disk.path()).relativeFilePath(it.next());
        // Only the filler is left: no empty or partly written file.
        QCOMPARE(files, QStringList{u"filler"_s});
        verifyTablesBackInUse();
    }

    // A copy that does not read back as written (a disk that dropped what it was given) replaces
    // nothing: the earlier backup's file stays and the message names the file.
    void copyThatDoesNotReadBackIsNotCommitted()
    {
        writeFile(backup(u"data/Report/CustList.frf"_s), "old template");
        // The hook runs before the writer checks a file it has written. Cutting the template's
        // part to zero makes it read back wrong. The hook is cleared straight after the run.
        sys::WholeFileWriter::beforeCheckHook() = [](const QString &part) {
            if (part.contains(u"CustList.frf"_s))
                QFile::resize(part, 0);
        };
        run(false, backup());
        sys::WholeFileWriter::beforeCheckHook() = nullptr;
        QCOMPARE(readFile(backup(u"data/Report/CustList.frf"_s)), QByteArray("old template"));
        // Only the old file is in Report; the failed part was not left behind.
        QCOMPARE(QDir(backup(u"data/Report"_s)).entryList(QDir::Files | QDir::Hidden), QStringList{u"CustList.frf"_s});
        QStringList errors;
        for (const auto &m : m_services->messages.shown)
            if (m.icon == sys::Icon::Critical)
                errors << m.text;
        QCOMPARE(errors.size(), 1);
        // The one Critical message names the final path and says the file did not read back.
        QVERIFY2(errors[0].contains(QDir::toNativeSeparators(backup(u"data/Report/CustList.frf"_s))) && errors[0].contains(u"读回"_s),
                 qPrintable(errors[0]));
        // The data part does not claim success, while the attachments still do.
        QVERIFY(!shownTexts().contains(u"数据备份成功！"_s));
        QVERIFY(shownTexts().contains(u"备份附件夹成功！"_s));
    }

    // Permissions come back as they were; a linked folder is copied with its content; what cannot
    // be copied is named.
    void backupKeepsPermissionsAndFollowsLinkedFolders()
    {
        const QString contract = program(u"Accessory/华信/合同.pdf"_s);
        writeFile(contract, "signed");
        // Read-only for everyone. The comparison below ignores WriteUser, so it passes whether or
        // not the copy is writable by its user.
        const auto readOnly = QFile::ReadOwner | QFile::ReadUser | QFile::ReadGroup | QFile::ReadOther;
        QVERIFY(QFile::setPermissions(contract, readOnly));
        QTemporaryDir elsewhere;
        writeFile(elsewhere.filePath(u"共享/价目表.xls"_s), "prices");
        // Three links: a folder outside the program (copied as a real folder), a link back to
        // Accessory (a loop, skipped) and a link to a missing file (skipped).
        QVERIFY(QFile::link(elsewhere.filePath(u"共享"_s), program(u"Accessory/华信/共享"_s)));
        QVERIFY(QFile::link(program(u"Accessory"_s), program(u"Accessory/华信/回到上层"_s)));
        QVERIFY(QFile::link(elsewhere.filePath(u"不存在.doc"_s), program(u"Accessory/华信/断链.doc"_s)));

        run(false, backup());
        QCOMPARE(QFileInfo(backup(u"Accessory/华信/合同.pdf"_s)).permissions() & ~QFile::WriteUser, readOnly);
        QCOMPARE(readFile(backup(u"Accessory/华信/合同.pdf"_s)), QByteArray("signed"));
        QVERIFY(!QFileInfo(backup(u"Accessory/华信/共享"_s)).isSymLink());
        QCOMPARE(readFile(backup(u"Accessory/华信/共享/价目表.xls"_s)), QByteArray("prices"));
        QVERIFY(!QFileInfo::exists(backup(u"Accessory/华信/回到上层"_s)));
        QVERIFY(!QFileInfo::exists(backup(u"Accessory/华信/断链.doc"_s)));

        const QStringList texts = shownTexts();
        QCOMPARE(texts.size(), 3);
        QCOMPARE(texts[0], u"数据备份成功！"_s);
        // A Warning between the two successes names both skipped links by their program paths.
        QCOMPARE(m_services->messages.shown[1].icon, sys::Icon::Warning);
        for (const QString &named : {u"回到上层"_s, u"断链.doc"_s})
            QVERIFY2(texts[1].contains(QDir::toNativeSeparators(program(u"Accessory/华信/"_s + named))), qPrintable(texts[1]));
        QCOMPARE(texts[2], u"备份附件夹成功！"_s);
    }

    // A restore that fails while putting files in place puts back every file it had moved.
    void restoreThatFailsHalfWayPutsEverythingBack()
    {
        QDir().mkpath(backup(u"data"_s));
        shell::copyDatabaseFile(program(u"data/CRM.sqlite"_s), backup(u"data/CRM.sqlite"_s));
        writeFile(backup(u"data/Report/CustList.frf"_s), "restored template");
        // A file where the program has the folder 画册 makes putting files in place fail part way
        // through.
        writeFile(backup(u"Accessory/华信/画册"_s), "a file where the program has a folder");
        // An extra customer makes the program's rows differ from the backup's, so a partial
        // restore would show.
        m_folder->exec(u"INSERT INTO Customers (CustNo, CustName_S) VALUES (3, '新客户')"_s);
        const auto before = filesBelow(m_folder->appPath());
        const QStringList rows = customers(program(u"data"_s));

        run(true, backup());
        const QStringList texts = shownTexts();
        QCOMPARE(texts.size(), 3);
        // The second message is the Critical one: the restore did not finish and the program's
        // files were put back.
        QCOMPARE(m_services->messages.shown[1].icon, sys::Icon::Critical);
        QVERIFY2(texts[1].startsWith(u"恢复没有完成"_s) && texts[1].contains(u"程序的文件已经放回原处"_s), qPrintable(texts[1]));
        QCOMPARE(customers(program(u"data"_s)), rows);
        auto after = filesBelow(m_folder->appPath());
        // Every program file is back as it was before the restore.
        QCOMPARE(after, before);
    }
};

QTEST_MAIN(TestBackup)
#include "tst_backup.moc"
