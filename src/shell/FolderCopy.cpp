#include "shell/FolderCopy.h"

#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/services/Services.h"
#include "platform/system/WholeFileWriter.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QProgressDialog>
#include <QStorageInfo>
#include <cerrno>
#include <cstdio>
#include <cstring>

using namespace Qt::StringLiterals;

namespace shell {

FolderCopyError::FolderCopyError(const QString &message) : std::runtime_error(message.toStdString()) {}

namespace {

QString native(const QString &path) { return QDir::toNativeSeparators(path); }

QString databaseName() { return QString::fromLatin1(db::Connection::DatabaseFileName); }

bool isDatabaseFile(const QString &name) { return name.compare(databaseName(), Qt::CaseInsensitive) == 0; }

// Beside the database, files of the running program rather than data: lock files and the journal.
bool isProgramState(const QString &name)
{
    if (name.endsWith(u".lck"_s, Qt::CaseInsensitive) || name.endsWith(u".lock"_s, Qt::CaseInsensitive))
        return true;
    for (const auto &suffix : {u"-journal"_s, u"-wal"_s, u"-shm"_s})
        if (name.compare(databaseName() + suffix, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

} // namespace

void checkDatabaseFile(const QString &path)
{
    const QString result = db::files::integrityCheck(path);
    if (result != u"ok"_s)
        throw FolderCopyError(u"数据库文件未通过完整性检查：%1\n%2"_s.arg(native(path), result));
}

QStringList databaseTables(const QString &path)
{
    try {
        return db::files::tableNames(path);
    } catch (const db::Error &e) {
        throw FolderCopyError(e.message());
    }
}

namespace {

void copyFile(const QString &source, const QString &target, qint64 &done, qint64 total, const CopyProgress &progress)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        throw FolderCopyError(u"无法读取文件：%1\n%2"_s.arg(native(source), in.errorString()));
    const QFileInfo info(source);
    const qint64 size = in.size();
    try {
        // The target is replaced only by a complete copy that was read back and compared.
        sys::WholeFileWriter out(target);
        QByteArray buffer(1 << 20, Qt::Uninitialized);
        qint64 read = 0;
        for (;;) {
            const qint64 n = in.read(buffer.data(), buffer.size());
            if (n < 0)
                throw FolderCopyError(u"无法读取文件：%1\n%2"_s.arg(native(source), in.errorString()));
            if (n == 0)
                break;
            out.write(buffer.constData(), n);
            read += n;
            done += n;
            if (progress)
                progress(done, total, source);
        }
        if (read != size)
            throw FolderCopyError(u"文件在复制时被改动了（%1 字节变成 %2 字节），请关闭使用它的程序后再试：%3"_s.arg(size).arg(read).arg(native(source)));
        // Kept as the desktop's copy keeps them: the time, and a read-only file stays read-only.
        out.setModificationTime(info.lastModified());
        // The "user" flags tell what this process may do, not the file's mode: leave them out.
        out.setPermissions(info.permissions() & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser));
        out.commit();
    } catch (const sys::WriteError &e) {
        throw FolderCopyError(QString::fromUtf8(e.what()));
    }
}

// The entries of the target folders, read once per folder and kept up to date as the copy adds to them.
class TargetNames
{
public:
    QString resolve(const QString &folder, const QString &name)
    {
        auto it = m_names.find(folder);
        if (it == m_names.end()) {
            QHash<QString, QString> names;
            const QStringList entries =
                QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
            for (const QString &e : entries)
                names.insert(e.toLower(), e);
            it = m_names.insert(folder, names);
        }
        const QString real = it->value(name.toLower(), name);
        it->insert(name.toLower(), real);
        return QDir(folder).filePath(real);
    }

private:
    QHash<QString, QHash<QString, QString>> m_names;
};

struct Entry
{
    QString source;
    QString relativeParent; // "" for the copied folder itself
    QString name;
    bool folder;
    bool database; // the database file, copied through SQLite
};

// Only the folder that holds the database is treated specially; a user's attachment that happens to
// be called "x.lock" is copied like any other file. A link to a folder is followed (its content is
// what the user sees there), unless it leads back into a folder being copied; what cannot be
// copied (a broken link, a device or pipe) is left out and named in skipped.
void collect(const QString &folder, const QString &relative, QList<Entry> &entries, qint64 &total,
             QStringList &skipped, QStringList ancestors)
{
    ancestors << QFileInfo(folder).canonicalFilePath();
    const QFileInfoList infos = QDir(folder).entryInfoList(
        QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name | QDir::DirsFirst);
    // On a server the open database's data folder holds its lock files but no database file.
    const bool serverData = db::Connection::isOpen() && db::Connection::get().isServer()
                            && QFileInfo(folder).canonicalFilePath() == QFileInfo(db::Connection::get().folder()).canonicalFilePath();
    const bool databaseFolder = relative.isEmpty()
        && (serverData || std::any_of(infos.begin(), infos.end(), [](const QFileInfo &i) { return i.isFile() && isDatabaseFile(i.fileName()); }));
    for (const QFileInfo &info : infos) {
        if (info.isDir()) {
            if (info.isSymLink() && ancestors.contains(info.canonicalFilePath())) {
                skipped << u"%1（链接指向它所在的文件夹，复制会没有尽头）"_s.arg(native(info.filePath()));
                continue;
            }
            entries.append({info.filePath(), relative, info.fileName(), true, false});
            collect(info.filePath(), relative + info.fileName() + u'/', entries, total, skipped, ancestors);
        } else if (!info.isFile()) {
            skipped << (info.isSymLink() ? u"%1（链接指向的文件不存在）"_s : u"%1（不是普通文件）"_s).arg(native(info.filePath()));
        } else if (!databaseFolder || !isProgramState(info.fileName())) {
            entries.append({info.filePath(), relative, info.fileName(), false, databaseFolder && isDatabaseFile(info.fileName())});
            total += info.size();
        }
    }
}

} // namespace

QString childInAnyCase(const QString &folder, const QString &name)
{
    const QStringList entries =
        QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    for (const QString &e : entries)
        if (e.compare(name, Qt::CaseInsensitive) == 0)
            return e;
    return name;
}

QString existingSubfolder(const QString &base, const QString &name)
{
    if (base.trimmed().isEmpty() || !QFileInfo(base).isDir())
        return {};
    const QString path = QDir(base).filePath(childInAnyCase(base, name));
    return QFileInfo(path).isDir() ? path : QString();
}

void copyDatabaseFile(const QString &source, const QString &target)
{
    const QString part = target + u".part"_s;
    // Whatever the copy leaves beside the target goes when it fails, also on a full disk.
    const auto removePart = [&part] {
        QFile::remove(part);
        QFile::remove(part + u"-journal"_s);
    };
    removePart();
    QString failure;
    try {
        failure = db::files::copyDatabase(source, part);
    } catch (const db::Error &e) {
        removePart();
        throw FolderCopyError(e.message());
    }
    if (!failure.isEmpty()) {
        removePart();
        throw FolderCopyError(u"无法复制数据库文件：%1\n%2"_s.arg(native(source), failure.replace(native(part), native(target))));
    }
    try {
        checkDatabaseFile(part);
    } catch (...) {
        removePart();
        throw;
    }
    // A journal left beside the old file would be rolled into the new one when it is next opened.
    QFile::remove(target + u"-journal"_s);
    if (std::rename(QFile::encodeName(part).constData(), QFile::encodeName(target).constData()) != 0) {
        const int error = errno;
        removePart();
        throw FolderCopyError(u"无法替换数据库文件：%1\n%2"_s.arg(native(target), QString::fromLocal8Bit(std::strerror(error))));
    }
}

QStringList copyFolderTree(const QString &source, const QString &targetParent, const CopyProgress &progress)
{
    const QFileInfo src(source);
    if (!src.isDir())
        throw FolderCopyError(u"文件夹不存在：%1"_s.arg(native(source)));
    if (!QFileInfo(targetParent).isDir())
        throw FolderCopyError(u"目标文件夹不存在：%1"_s.arg(native(targetParent)));
    const QString srcCanon = src.canonicalFilePath();
    const QString parentCanon = QFileInfo(targetParent).canonicalFilePath() + u'/';
    const QString root = QDir(targetParent).filePath(childInAnyCase(targetParent, src.fileName()));
    const QString rootCanon = QFileInfo(root).canonicalFilePath();
    if (rootCanon == srcCanon || parentCanon.startsWith(srcCanon + u'/'))
        throw FolderCopyError(u"不能把文件夹复制到它自己或它的子文件夹中：%1"_s.arg(native(source)));

    QList<Entry> entries;
    qint64 total = 0;
    QStringList skipped;
    collect(source, QString(), entries, total, skipped, {});

    if (!QFileInfo(root).isDir() && !QDir().mkpath(root))
        throw FolderCopyError(u"无法创建文件夹：%1"_s.arg(native(root)));
    QHash<QString, QString> folders{{QString(), root}}; // relative path in the source -> target folder
    TargetNames names;
    qint64 done = 0;
    for (const Entry &e : entries) {
        const QString target = names.resolve(folders.value(e.relativeParent), e.name);
        if (e.folder) {
            if (!QFileInfo(target).isDir() && !QDir().mkdir(target))
                throw FolderCopyError(u"无法创建文件夹：%1"_s.arg(native(target)));
            folders.insert(e.relativeParent + e.name + u'/', target);
            continue;
        }
        if (progress)
            progress(done, total, e.source);
        if (e.database) {
            copyDatabaseFile(e.source, target);
            done += QFileInfo(e.source).size();
        } else {
            copyFile(e.source, target, done, total, progress);
        }
    }
    if (progress)
        progress(total, total, QString());
    return skipped;
}

bool runCopyWithProgress(const QString &source, QWidget *parent, const std::function<void(const CopyProgress &)> &copy,
                         const QString &failureHeading)
{
    std::unique_ptr<QProgressDialog> window;
    if (qobject_cast<QApplication *>(QCoreApplication::instance())) {
        window = std::make_unique<QProgressDialog>(parent);
        window->setWindowTitle(u"正在复制"_s);
        window->setLabelText(u"正在复制 %1 …"_s.arg(native(source)));
        window->setCancelButton(nullptr); // half a restore is worse than waiting
        window->setWindowModality(Qt::ApplicationModal);
        window->setMinimumDuration(600);
        window->setRange(0, 1000);
        window->setAutoReset(false);
        window->setValue(0);
    }
    try {
        copy([&](qint64 done, qint64 total, const QString &file) {
            if (!window)
                return;
            if (!file.isEmpty())
                window->setLabelText(u"正在复制：%1"_s.arg(native(QFileInfo(source).dir().relativeFilePath(file))));
            window->setValue(total > 0 ? int(done * 1000 / total) : 1000);
        });
        return true;
    } catch (const std::exception &e) {
        window.reset();
        sys::error(failureHeading + u'\n' + QString::fromUtf8(e.what()));
        return false;
    }
}

bool CopyFolder(const QString &source, const QString &targetParent, QWidget *parent)
{
    QStringList skipped;
    const bool copied = runCopyWithProgress(source, parent, [&](const CopyProgress &progress) {
        skipped = copyFolderTree(source, targetParent, progress);
    });
    if (copied && !skipped.isEmpty())
        sys::warn(skippedMessage(skipped));
    return copied;
}

QString skippedMessage(const QStringList &skipped)
{
    return u"以下项目没有复制：\n%1"_s.arg(skipped.join(u'\n'));
}

} // namespace shell
