/*
 * Backs up or restores the program's data and Accessory folders through one modal dialog whose job
 * is chosen by its window title, which setUpBackup or setUpRestore sets before exec. A backup
 * checks the target folder, saves pending edits, closes the data module's datasets in a fixed
 * order, copies both folders, exports a server database as a file, and reopens the datasets. A
 * restore checks the chosen backup and free space before asking, stages the copy beside the
 * program's folders, then closes every dataset and the connection, commits, and ends the process.
 * runBackupCommand and runRestoreCommand wrap these steps for the command handlers.
 */
#include "shell/TfrmOperateDatabase.h"
#include "store/DatabaseCopy.h"
#include "platform/db/Error.h"

#include "shell/DatabaseRestore.h"
#include "shell/EndProcess.h"
#include "shell/FolderCopy.h"

#include "platform/db/Connection.h"
#include "platform/services/Guard.h"
#include "platform/services/Services.h"
#include "datamodule/DMOrvane.h"
#include "datamodule/General.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace shell {

namespace {

QString programFolder() { return QDir::cleanPath(datamodule::AppPath); }

// Compared with the cleaned target path in backup(); only this folder is created when it does not
// yet exist.
QString suggestedFolder() { return QDir::cleanPath(datamodule::AppPath + u"BackupData"_s); }

QString native(const QString &path) { return QDir::toNativeSeparators(path); }

// canonicalFilePath is empty for a path that does not exist, so a missing folder never counts as
// the same, even when both paths are missing.
bool sameFolder(const QString &a, const QString &b)
{
    const QString ca = QFileInfo(a).canonicalFilePath();
    return !ca.isEmpty() && ca == QFileInfo(b).canonicalFilePath();
}

// The question asked before a restore: which backup, from when, what it replaces, where the
// replaced database is kept.
QString restoreQuestion(const BackupContents &backup, const DatabaseRestore &restore)
{
    // Lines are added only for what the backup holds: the data line gets the database note and the
    // safety-copy paragraph only when the restore replaces the database.
    QString text = u"将从以下目录中的备份恢复数据：\n%1\n"_s.arg(native(backup.folder));
    if (backup.madeAt.isValid())
        text += u"备份时间：%1\n"_s.arg(QLocale().toString(backup.madeAt, QLocale::ShortFormat));
    text += u"\n恢复将替换以下文件夹中的同名文件："_s;
    if (!backup.dataFolder.isEmpty())
        text += u"\n%1%2"_s.arg(native(QDir(programFolder()).filePath(u"data"_s)),
                                restore.replacesDatabase() ? u"（包括数据库）"_s : QString());
    if (!backup.accessoryFolder.isEmpty())
        text += u"\n%1"_s.arg(native(QDir(programFolder()).filePath(u"Accessory"_s)));
    if (restore.replacesDatabase())
        text += u"\n\n现在的数据库和被替换的文件将另存为安全副本，保存在：\n%1"_s.arg(native(restore.safetyFolder()));
    text += u"\n\n恢复以后程序将退出，需要重新运行。确定要恢复吗？"_s;
    return text;
}

// Opens every dataset even when one fails, then reports the first failure.
void reopen(const QList<db::Dataset *> &datasets)
{
    // Every dataset is tried, so one failing table does not leave the later ones closed; only the
    // first exception is rethrown, later ones are dropped.
    std::exception_ptr first;
    for (db::Dataset *ds : datasets) {
        try {
            ds->open();
        } catch (...) {
            if (!first)
                first = std::current_exception();
        }
    }
    if (first)
        std::rethrow_exception(first);
}

} // namespace

// The fixed-size hint and the layout's SetFixedSize keep the dialog at the size its contents need.
TfrmOperateDatabase::TfrmOperateDatabase(datamodule::TDMOrvane *dm, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowCloseButtonHint),
      m_dm(dm)
{
    setObjectName(u"frmOperateDatabase"_s);
    setWindowTitle(u"备份与恢复数据库"_s);

    Label1 = new QLabel(u"数据库目录："_s, this);
    Label1->setObjectName(u"Label1"_s);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(u"Edit1"_s);
    // Changed only by the command and the folder browser, and it looks so.
    Edit1->setReadOnly(true);
    // Painting the base with the window colour makes the read-only field look greyed.
    QPalette readOnly = Edit1->palette();
    readOnly.setColor(QPalette::Base, readOnly.color(QPalette::Window));
    Edit1->setPalette(readOnly);
    Edit1->setToolTip(u"请按“...”选择目录"_s);
    Edit1->setMinimumWidth(360);
    Button2 = new QPushButton(u"..."_s, this);
    Button2->setObjectName(u"Button2"_s);
    Button2->setFixedWidth(32);
    Button1 = new QPushButton(u"确定"_s, this);
    Button1->setObjectName(u"Button1"_s);
    BtnClose = new QPushButton(u"取消"_s, this);
    BtnClose->setObjectName(u"BtnClose"_s);

    auto *folderRow = new QHBoxLayout;
    folderRow->addWidget(Edit1, 1);
    folderRow->addWidget(Button2);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Button1);
    buttons->addWidget(BtnClose);
    auto *layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(Label1);
    layout->addLayout(folderRow);
    layout->addSpacing(8);
    layout->addLayout(buttons);

    // The click handlers run through sys::guarded, so an exception from backup or restore shows
    // the error box instead of escaping the event loop.
    connect(Button1, &QPushButton::clicked, this, [this] { sys::guarded(this, [this] { Button1Click(); }); });
    connect(Button2, &QPushButton::clicked, this, [this] { sys::guarded(this, [this] { Button2Click(); }); });
    connect(BtnClose, &QPushButton::clicked, this, &QDialog::reject);
}

QString TfrmOperateDatabase::backupCaption() { return u"备份数据库"_s; }
QString TfrmOperateDatabase::restoreCaption() { return u"恢复数据库"_s; }

void TfrmOperateDatabase::setUp(const QString &caption, const QString &label)
{
    setWindowTitle(caption);
    Label1->setText(label);
    // Each opening suggests the BackupData folder in native separators; backup and restore turn
    // the text back with fromNativeSeparators.
    Edit1->setText(QDir::toNativeSeparators(datamodule::AppPath + u"BackupData"_s));
}

void TfrmOperateDatabase::setUpBackup() { setUp(backupCaption(), u"备份数据库到目录："_s); }
void TfrmOperateDatabase::setUpRestore() { setUp(restoreCaption(), u"从目录恢复数据库："_s); }

QList<db::Dataset *> TfrmOperateDatabase::backupCloseOrder(const datamodule::TDMOrvane &dm)
{
    return {dm.tlbCustDist, dm.tlbCust,         dm.tlbTypeColor, dm.tlbExchangeRate, dm.tlbLinkman, dm.tlbOperates,
            dm.tlbOperateItems, dm.tlbType,     dm.tlbOrigin,    dm.tlbAlarm,        dm.tlbAddressBook,
            dm.tlbCustList, dm.tlbCustLevel,    dm.QryType,      dm.tlbEvolveType,   dm.tlbCustType,
            dm.tlbCustVocation};
}

// tlbExchangeRate is closed by backupCloseOrder but left out here.
QList<db::Dataset *> TfrmOperateDatabase::backupReopenOrder(const datamodule::TDMOrvane &dm)
{
    // Masters before their details; the exchange-rate table is opened by its users when needed.
    return {dm.tlbTypeColor, dm.tlbCustLevel,   dm.tlbCust,     dm.tlbLinkman, dm.tlbOperates, dm.tlbOperateItems,
            dm.tlbType,      dm.tlbOrigin,      dm.tlbAlarm,    dm.tlbAddressBook, dm.tlbCustList, dm.tlbCustDist,
            dm.QryType,      dm.tlbEvolveType,  dm.tlbCustType, dm.tlbCustVocation};
}

// No reopen order exists for a restore: the process ends afterwards, so the datasets stay closed.
QList<db::Dataset *> TfrmOperateDatabase::restoreCloseOrder(const datamodule::TDMOrvane &dm)
{
    return {dm.tlbCustDist,   dm.tlbCustLevel,   dm.tlbCust,      dm.tlbLinkman,   dm.tlbOperates,
            dm.tlbOperateItems, dm.tlbType,      dm.tlbOrigin,    dm.tlbAlarm,     dm.tlbAddressBook,
            dm.tlbCustList,   dm.tlbTypeColor,   dm.tlbExchangeRate, dm.tlbEvolveType, dm.tlbCustType,
            dm.tlbCustVocation, dm.QryTypeColor, dm.QryType};
}

void TfrmOperateDatabase::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Centres the dialog on the available area of its screen after the base class has shown it.
    if (const QScreen *s = screen())
        move(s->availableGeometry().center() - rect().center());
}

void TfrmOperateDatabase::Button2Click()
{
    const QString folder = sys::dialogs().chooseFolder(this, u"打开目录"_s, Edit1->text());
    // A cancelled browser keeps the folder shown before.
    if (!folder.isEmpty())
        Edit1->setText(QDir::toNativeSeparators(folder));
}

void TfrmOperateDatabase::Button1Click()
{
    // Dispatches by exact title; a title other than the two captions makes the button do nothing.
    if (windowTitle() == backupCaption())
        backup();
    else if (windowTitle() == restoreCaption())
        restore();
}

// On a server the data folder holds no database file: the backup gets one, the same SQLite file
// a backup of the embedded database holds.
bool TfrmOperateDatabase::exportServerDatabase(const QString &backupDataFolder)
{
    // No open connection or an embedded database means there is nothing to export, which counts as
    // success.
    if (!db::Connection::isOpen() || !db::Connection::get().isServer())
        return true;
    try {
        store::exportToFile(db::Connection::get(),
                            QDir(backupDataFolder).filePath(QString::fromLatin1(db::Connection::DatabaseFileName)));
        return true;
    } catch (const db::Error &e) {
        // Returning false keeps the success message from showing after the folder copy.
        sys::error(u"数据备份失败。\n%1"_s.arg(e.message()));
        return false;
    }
}

void TfrmOperateDatabase::backup()
{
    const QString target = QDir::fromNativeSeparators(Edit1->text());
    // The suggested folder is made on the first backup; any other must exist.
    if (!target.trimmed().isEmpty() && QDir::cleanPath(target) == suggestedFolder() && !QFileInfo(target).isDir())
        QDir().mkpath(target);
    // Returns before any dataset is closed, so a bad folder leaves the data module untouched.
    if (target.trimmed().isEmpty() || !QFileInfo(target).isDir()) {
        sys::warn(u"目录不存在！"_s);
        Edit1->clear();
        return;
    }

    // Without a data module nothing is closed or reopened, but the folders are still copied.
    const QList<db::Dataset *> closing = m_dm ? backupCloseOrder(*m_dm) : QList<db::Dataset *>();
    // Closing a table drops a record being edited: save what the user typed into the backup instead.
    for (db::Dataset *ds : closing)
        ds->checkBrowseMode();
    for (db::Dataset *ds : closing)
        ds->close();

    // The server export writes into the copied data folder inside the target, named after the
    // program's data folder; a missing data or Accessory folder is skipped without a message.
    if (const QString data = existingSubfolder(programFolder(), u"data"_s); !data.isEmpty())
        if (CopyFolder(data, target, this) && exportServerDatabase(QDir(target).filePath(QFileInfo(data).fileName())))
            sys::info(u"数据备份成功！"_s);
    if (const QString accessory = existingSubfolder(programFolder(), u"Accessory"_s); !accessory.isEmpty())
        if (CopyFolder(accessory, target, this))
            sys::info(u"备份附件夹成功！"_s);

    // Reopening runs whether or not the copies succeeded; if it throws, accept is skipped and
    // guarded shows the error with the dialog still open.
    if (m_dm)
        reopen(backupReopenOrder(*m_dm));
    accept();
}

void TfrmOperateDatabase::restore()
{
    const QString source = QDir::fromNativeSeparators(Edit1->text());
    // Restoring from the program's own folder would copy files onto themselves.
    if (sameFolder(source, programFolder())) {
        sys::warn(u"不能从程序自己的文件夹恢复，请选择备份所在的目录。"_s);
        return;
    }
    const BackupContents backup = findBackup(source);
    if (backup.isEmpty()) {
        sys::warn(u"这个目录中没有找到备份（没有 data 或 Accessory 文件夹）：\n%1\n请选择备份所在的目录。"_s.arg(
            native(source)));
        return;
    }
    DatabaseRestore restore(programFolder(), backup);
    // Both checks run before the question, so a failure here leaves the program's data unchanged.
    try {
        checkBackupDatabase(backup);
        restore.checkFreeSpace();
    } catch (const FolderCopyError &e) {
        sys::error(u"恢复没有进行，程序的数据没有改变。\n%1"_s.arg(QString::fromUtf8(e.what())));
        return;
    }
    if (!sys::confirm(restoreQuestion(backup, restore)))
        return;
    // Everything is copied beside the program's folders first; a failure there replaces nothing.
    QStringList skipped;
    // The stage callback reports files it skipped; a false result means the copy failed and
    // nothing was replaced.
    if (!runCopyWithProgress(source, this, [&](const CopyProgress &progress) { skipped = restore.stage(progress); },
                             u"恢复没有进行，程序的数据没有改变。"_s))
        return;
    // Skipped files are reported, but the restore still goes on to commit.
    if (!skipped.isEmpty())
        sys::warn(skippedMessage(skipped));

    // Datasets are closed before the connection alias so the database file is released for
    // replacement.
    if (m_dm)
        for (db::Dataset *ds : restoreCloseOrder(*m_dm))
            ds->close();
    // The database file is replaced, so nothing may hold it open.
    db::Connection::closeAlias();
    try {
        // commit returns the safety copy's path, empty when none was made.
        const QString safetyCopy = restore.commit();
        if (!backup.dataFolder.isEmpty())
            sys::info(u"数据恢复成功！"_s);
        if (!backup.accessoryFolder.isEmpty())
            sys::info(u"恢复附件夹成功！"_s);
        if (!safetyCopy.isEmpty())
            sys::info(u"恢复以前的数据库已另存为：\n%1"_s.arg(native(safetyCopy)));
    } catch (const FolderCopyError &e) {
        // After a failed commit the program still exits, because the datasets and the connection
        // are already closed.
        sys::error(u"恢复没有完成。\n%1"_s.arg(QString::fromUtf8(e.what())));
    }

    sys::info(u"数据恢复以后,按确定退出程序重新运行!"_s);
    endProcessNow();
    accept(); // reached only when the end of the process is stood in for (tests)
}

void runBackupCommand(datamodule::TDMOrvane *dm, QWidget *parent)
{
    // The dialog lives on the stack and is destroyed when exec returns.
    TfrmOperateDatabase window(dm, parent);
    window.setUpBackup();
    window.exec();
}

void runRestoreCommand(datamodule::TDMOrvane *dm, QWidget *parent)
{
    TfrmOperateDatabase window(dm, parent);
    window.setUpRestore();
    window.exec();
}

} // namespace shell
