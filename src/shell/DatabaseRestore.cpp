#include "shell/DatabaseRestore.h"
#include "store/DatabaseCopy.h"
#include "platform/db/Error.h"

#include "platform/db/Connection.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QStorageInfo>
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

qint64 bytesBelow(const QString &folder)
{
    qint64 total = 0;
    if (folder.isEmpty())
        return total;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories | QDirIterator::FollowSymlinks);
    while (it.hasNext()) {
        it.next();
        total += it.fileInfo().size();
    }
    return total;
}

} // namespace

// Moves everything below from into to, folder by folder, replacing files of the same name
// (matched without regard to case) and keeping the others. Each file it replaces is moved to
// the same place below keep first. Every move is written down so that a failure can undo them.
void DatabaseRestore::moveTree(const QString &from, const QString &to, const QString &keep)
{
    if (!QFileInfo(to).isDir()) {
        if (!QDir().mkpath(to))
            throw FolderCopyError(u"无法创建文件夹：%1"_s.arg(native(to)));
        m_madeFolders << to;
    }
    const QFileInfoList entries =
        QDir(from).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    for (const QFileInfo &e : entries) {
        const QString name = childInAnyCase(to, e.fileName());
        const QString target = QDir(to).filePath(name);
        const QString kept = QDir(keep).filePath(name);
        if (e.isDir() && !e.isSymLink()) {
            moveTree(e.filePath(), target, kept);
            continue;
        }
        if (QFileInfo(target).isFile()) {
            if (!QFileInfo(keep).isDir() && !QDir().mkpath(keep))
                throw FolderCopyError(u"无法创建文件夹：%1"_s.arg(native(keep)));
            moveFile(target, kept);
            m_moves.push_back({target, kept});
        }
        moveFile(e.filePath(), target);
        m_moves.push_back({e.filePath(), target});
    }
}

bool DatabaseRestore::undoMoves()
{
    bool all = true;
    while (!m_moves.empty()) {
        const auto [from, to] = m_moves.back();
        m_moves.pop_back();
        all = std::rename(QFile::encodeName(to).constData(), QFile::encodeName(from).constData()) == 0 && all;
    }
    for (auto it = m_madeFolders.crbegin(); it != m_madeFolders.crend(); ++it)
        QDir().rmdir(*it);
    m_madeFolders.clear();
    return all;
}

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

void checkBackupDatabase(const BackupContents &backup)
{
    // A backup of the attachments alone leaves the data folder and its database as they are.
    if (backup.dataFolder.isEmpty())
        return;
    if (backup.databaseFile.isEmpty()) {
        const QString expected = backup.dataFolder.isEmpty() ? QDir(backup.folder).filePath(u"data/"_s + databaseName())
                                                             : QDir(backup.dataFolder).filePath(databaseName());
        throw FolderCopyError(u"备份中没有数据库文件 %1，不能用来恢复。"_s.arg(native(expected)));
    }
    const QString file = native(backup.databaseFile);
    if (QFileInfo(backup.databaseFile).size() == 0)
        throw FolderCopyError(u"备份中的数据库文件是空的（0 字节），不能用来恢复：%1"_s.arg(file));
    try {
        checkDatabaseFile(backup.databaseFile);
    } catch (const FolderCopyError &e) {
        throw FolderCopyError(u"备份中的数据库已经损坏，不能用来恢复。\n%1"_s.arg(QString::fromUtf8(e.what())));
    }
    // Tables added by a later version are made at the next start; these hold the data itself.
    const QStringList tables = databaseTables(backup.databaseFile);
    QStringList missing;
    for (const QString &table : {u"Customers"_s, u"Linkmans"_s, u"Operates"_s})
        if (!tables.contains(table, Qt::CaseInsensitive))
            missing << table;
    if (!missing.isEmpty())
        throw FolderCopyError(u"备份中的数据库文件不是本程序的数据库（没有数据表 %1），不能用来恢复：%2"_s.arg(missing.join(u"、"_s), file));
}

void DatabaseRestore::checkFreeSpace() const
{
    // The backup is copied beside the program's folders before anything is replaced; what it
    // replaces is moved aside, which takes no space.
    const qint64 needed = bytesBelow(m_backup.dataFolder) + bytesBelow(m_backup.accessoryFolder);
    const QStorageInfo disk(m_programFolder);
    const qint64 spare = 1 << 20; // for the folders and the database's journal at the next start
    if (disk.isValid() && disk.bytesAvailable() < needed + spare)
        throw FolderCopyError(u"磁盘已满：恢复需要 %1 KB，%2 所在的磁盘只剩 %3 KB。请先腾出空间。"_s
                                  .arg((needed + spare) / 1024)
                                  .arg(native(m_programFolder))
                                  .arg(disk.bytesAvailable() / 1024));
}

QStringList DatabaseRestore::stage(const CopyProgress &progress)
{
    // What an interrupted restore left behind is of no use.
    QDir(m_scratch).removeRecursively();
    if (!QDir().mkpath(m_scratch))
        throw FolderCopyError(u"无法创建文件夹：%1"_s.arg(native(m_scratch)));
    QStringList skipped;
    try {
        for (const QString &folder : {m_backup.dataFolder, m_backup.accessoryFolder})
            if (!folder.isEmpty())
                skipped += copyFolderTree(folder, m_scratch, progress);
    } catch (...) {
        QDir(m_scratch).removeRecursively();
        throw;
    }
    m_staged = true;
    return skipped;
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
    m_moves.clear();
    m_madeFolders.clear();
    QString safetyCopy;
    try {
        if (!m_backup.dataFolder.isEmpty()) {
            const QString data = QDir(m_programFolder).filePath(childInAnyCase(m_programFolder, u"data"_s));
            const QString live = QDir(data).filePath(childInAnyCase(data, databaseName()));
            const QString keep = QDir(m_safetyFolder).filePath(u"data"_s);
            if (replacesDatabase() && db::Connection::target().isServer()) {
                // The server takes the backup's rows; its rows before are kept as a file.
                safetyCopy = restoreOntoServer(data);
            } else if (replacesDatabase() && QFileInfo::exists(live + u"-journal"_s)) {
                // A journal belongs to the database it was written for: it goes aside with it.
                if (!QDir().mkpath(keep))
                    throw FolderCopyError(u"无法创建文件夹：%1"_s.arg(native(keep)));
                moveFile(live + u"-journal"_s, QDir(keep).filePath(QFileInfo(live).fileName() + u"-journal"_s));
                m_moves.push_back({live + u"-journal"_s, QDir(keep).filePath(QFileInfo(live).fileName() + u"-journal"_s)});
            }
            if (replacesDatabase() && !db::Connection::target().isServer() && QFileInfo(live).isFile())
                safetyCopy = QDir(keep).filePath(QFileInfo(live).fileName());
            moveTree(QDir(m_scratch).filePath(QFileInfo(m_backup.dataFolder).fileName()), data, keep);
        }
        if (!m_backup.accessoryFolder.isEmpty())
            moveTree(QDir(m_scratch).filePath(QFileInfo(m_backup.accessoryFolder).fileName()),
                     QDir(m_programFolder).filePath(childInAnyCase(m_programFolder, u"Accessory"_s)),
                     QDir(m_safetyFolder).filePath(u"Accessory"_s));
    } catch (const FolderCopyError &e) {
        // Half a restore is worse than none: every file goes back where it was.
        const QString what = QString::fromUtf8(e.what());
        if (undoMoves())
            throw FolderCopyError(what + u"\n程序的文件已经放回原处。"_s);
        throw FolderCopyError(what + u"\n有的文件没能放回原处，被替换的文件保存在：%1"_s.arg(native(m_safetyFolder)));
    }
    m_moves.clear();
    // The process ends right after a restore, before any destructor runs.
    QDir(m_scratch).removeRecursively();
    return safetyCopy;
}

} // namespace shell
