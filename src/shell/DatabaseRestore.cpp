#include "shell/DatabaseRestore.h"
#include "store/DatabaseCopy.h"
#include "platform/db/Error.h"

#include "platform/db/Connection.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstring>

using namespace Qt::StringLiterals;

namespace shell {

namespace {

QString native(const QString &path) { return QDir::toNativeSeparators(path); }

QString databaseName() { return QString::fromLatin1(db::Connection::DatabaseFileName); }

QDateTime newestFileTime(const QString &folder)
{
    QDateTime newest;
    if (folder.isEmpty())
        return newest;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QDateTime t = it.fileInfo().lastModified();
        if (!newest.isValid() || t > newest)
            newest = t;
    }
    return newest;
}

void moveFile(const QString &from, const QString &to)
{
    // rename() replaces an existing target in one step.
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0) {
        const int error = errno;
        throw FolderCopyError(u"无法替换文件：%1\n%2"_s.arg(native(to), QString::fromLocal8Bit(std::strerror(error))));
    }
}

// Moves everything below from into to, folder by folder, replacing files of the same name
// (matched without regard to case) and keeping the others.
void moveTree(const QString &from, const QString &to)
{
    if (!QFileInfo(to).isDir() && !QDir().mkpath(to))
        throw FolderCopyError(u"无法创建文件夹：%1"_s.arg(native(to)));
    const QFileInfoList entries =
        QDir(from).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    for (const QFileInfo &e : entries) {
        const QString target = QDir(to).filePath(childInAnyCase(to, e.fileName()));
        if (e.isDir() && !e.isSymLink())
            moveTree(e.filePath(), target);
        else
            moveFile(e.filePath(), target);
    }
}

} // namespace

BackupContents findBackup(const QString &folder)
{
    BackupContents b;
    b.folder = folder;
    b.dataFolder = existingSubfolder(folder, u"data"_s);
    b.accessoryFolder = existingSubfolder(folder, u"Accessory"_s);
    if (!b.dataFolder.isEmpty()) {
        const QString db = QDir(b.dataFolder).filePath(childInAnyCase(b.dataFolder, databaseName()));
        if (QFileInfo(db).isFile())
            b.databaseFile = db;
    }
    b.madeAt = !b.databaseFile.isEmpty() ? QFileInfo(b.databaseFile).lastModified() : newestFileTime(b.dataFolder);
    const QDateTime attachments = newestFileTime(b.accessoryFolder);
    if (b.databaseFile.isEmpty() && attachments.isValid() && (!b.madeAt.isValid() || attachments > b.madeAt))
        b.madeAt = attachments;
    return b;
}

DatabaseRestore::DatabaseRestore(const QString &programFolder, const BackupContents &backup)
    : m_programFolder(programFolder), m_backup(backup), m_scratch(QDir(programFolder).filePath(scratchName()))
{
    const QString stamp = QDateTime::currentDateTime().toString(u"yyyyMMdd-HHmmss"_s);
    m_safetyFolder = QDir(programFolder).filePath(u"BeforeRestore/"_s + stamp);
    for (int n = 2; QFileInfo::exists(m_safetyFolder); ++n)
        m_safetyFolder = QDir(programFolder).filePath(u"BeforeRestore/%1-%2"_s.arg(stamp).arg(n));
}

DatabaseRestore::~DatabaseRestore() { QDir(m_scratch).removeRecursively(); }

void DatabaseRestore::stage(const CopyProgress &progress)
{
    // What an interrupted restore left behind is of no use.
    QDir(m_scratch).removeRecursively();
    if (!QDir().mkpath(m_scratch))
        throw FolderCopyError(u"无法创建文件夹：%1"_s.arg(native(m_scratch)));
    try {
        for (const QString &folder : {m_backup.dataFolder, m_backup.accessoryFolder})
            if (!folder.isEmpty())
                copyFolderTree(folder, m_scratch, progress);
    } catch (...) {
        QDir(m_scratch).removeRecursively();
        throw;
    }
    m_staged = true;
}

// The backup's database file goes into the server database in one transaction (checked by
// counts and checksums); the server's rows before it are kept as a file in the safety folder.
QString DatabaseRestore::restoreOntoServer(const QString &dataFolder)
{
    const QString staged = QDir(m_scratch).filePath(QFileInfo(m_backup.dataFolder).fileName());
    const QString file = QDir(staged).filePath(childInAnyCase(staged, databaseName()));
    if (!QDir().mkpath(m_safetyFolder))
        throw FolderCopyError(u"无法创建文件夹：%1"_s.arg(native(m_safetyFolder)));
    const QString safetyCopy = QDir(m_safetyFolder).filePath(databaseName());
    const QString alias = u"CRM-RESTORE"_s;
    try {
        db::Connection::openAlias(alias, dataFolder, false);
        db::Connection &conn = db::Connection::get(alias);
        store::exportToFile(conn, safetyCopy);
        store::importFromFile(conn, file);
    } catch (const db::Error &e) {
        db::Connection::closeAlias(alias);
        throw FolderCopyError(e.message());
    }
    db::Connection::closeAlias(alias);
    // The file is in the server now: the data folder keeps none.
    QFile::remove(file);
    return safetyCopy;
}

QString DatabaseRestore::commit()
{
    if (!m_staged)
        throw FolderCopyError(u"备份还没有复制完成，不能恢复"_s);
    QString safetyCopy;
    if (!m_backup.dataFolder.isEmpty()) {
        const QString data = QDir(m_programFolder).filePath(childInAnyCase(m_programFolder, u"data"_s));
        const QString live = QDir(data).filePath(childInAnyCase(data, databaseName()));
        if (replacesDatabase() && db::Connection::target().isServer())
            safetyCopy = restoreOntoServer(data);
        else if (replacesDatabase() && QFileInfo(live).isFile()) {
            if (!QDir().mkpath(m_safetyFolder))
                throw FolderCopyError(u"无法创建文件夹：%1"_s.arg(native(m_safetyFolder)));
            safetyCopy = QDir(m_safetyFolder).filePath(databaseName());
            moveFile(live, safetyCopy);
            // A journal belongs to the database it was written for.
            if (QFileInfo::exists(live + u"-journal"_s))
                moveFile(live + u"-journal"_s, safetyCopy + u"-journal"_s);
        }
        try {
            moveTree(QDir(m_scratch).filePath(QFileInfo(m_backup.dataFolder).fileName()), data);
        } catch (...) {
            // Without the restored database the program's own goes back, so the next start finds one.
            if (!safetyCopy.isEmpty() && !QFileInfo::exists(live))
                QFile::copy(safetyCopy, live);
            throw;
        }
    }
    if (!m_backup.accessoryFolder.isEmpty())
        moveTree(QDir(m_scratch).filePath(QFileInfo(m_backup.accessoryFolder).fileName()),
                 QDir(m_programFolder).filePath(childInAnyCase(m_programFolder, u"Accessory"_s)));
    // The process ends right after a restore, before any destructor runs.
    QDir(m_scratch).removeRecursively();
    return safetyCopy;
}

} // namespace shell
