/*
 * Moves one file into the home trash. It works out the trash folder and creates it if needed,
 * reserves a free name by creating the .trashinfo record exclusively, and writes and syncs that
 * record. Only then does it move the file, by a rename on the same device or by copying and
 * deleting across devices. Every failure after the record is made removes the record again, and a
 * failed copy also removes the partial copy, so the original file stays where it was.
 */
#include "HomeTrash.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace sys {

namespace {

bool isUsableHome(const QString &home)
{
    const QFileInfo info(home);
    // Rejects a home that is relative, is not a folder, or resolves to "/", so no trash is ever
    // built at the root.
    return info.isAbsolute() && info.isDir() && QDir(home).canonicalPath() != u"/"_s;
}

// Creates an info file no other trashing program holds (O_EXCL), so two deletions of files with
// the same name never share an entry.
int createInfoExclusive(const QString &path)
{
    return ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
}

// Retries writes interrupted by a signal and treats a zero-byte write as failure. The fsync puts
// the record on disk before the file is moved.
bool writeAll(int fd, const QByteArray &bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    return ::fsync(fd) == 0;
}

// Failing to stat either path counts as different devices, which leads to the copy-and-remove
// path.
bool sameDevice(const QString &a, const QString &b)
{
    struct stat sa {}, sb {};
    return ::stat(QFile::encodeName(a).constData(), &sa) == 0 && ::stat(QFile::encodeName(b).constData(), &sb) == 0
        && sa.st_dev == sb.st_dev;
}

} // namespace

QString homeTrashFolder()
{
    // A relative XDG_DATA_HOME is invalid and ignored, as the base-directory rules say.
    const QString xdg = qEnvironmentVariable("XDG_DATA_HOME");
    // Example: XDG_DATA_HOME=/data/me gives /data/me/Trash.
    if (!xdg.isEmpty() && QDir::isAbsolutePath(xdg))
        return QDir::cleanPath(xdg + u"/Trash"_s);
    const QString home = QDir::homePath();
    if (!isUsableHome(home))
        return {};
    return QDir::cleanPath(home + u"/.local/share/Trash"_s);
}

TrashResult moveToHomeTrash(const QString &path)
{
    const QFileInfo source(path);
    const QString trash = homeTrashFolder();
    if (trash.isEmpty())
        return {{}, u"找不到用户主文件夹中的回收站。"_s};
    const QString files = trash + u"/files"_s;
    const QString infos = trash + u"/info"_s;
    // A trash made here is private to the user.
    const bool made = !QFileInfo::exists(trash);
    if (!QDir().mkpath(trash)
        || (made && !QFile::setPermissions(trash, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
        || !QDir().mkpath(files) || !QDir().mkpath(infos))
        return {{}, u"无法建立回收站文件夹：%1"_s.arg(QDir::toNativeSeparators(trash))};

    const QString base = source.fileName();
    QString name = base;
    QString infoPath;
    int fd = -1;
    // A name is taken only when no file of that name is in files/ and the info record could be
    // created exclusively. "report.tar.gz" is tried as is, then as "report.2.tar.gz",
    // "report.3.tar.gz" and so on. Any error other than "already exists" ends the search with no
    // record, as does reaching 10000.
    for (int n = 2; n < 10000; ++n) {
        infoPath = infos + u'/' + name + u".trashinfo"_s;
        if (!QFileInfo::exists(files + u'/' + name)) {
            fd = createInfoExclusive(infoPath);
            if (fd >= 0 || errno != EEXIST)
                break;
        }
        const QString suffix = source.completeSuffix();
        name = suffix.isEmpty() ? u"%1.%2"_s.arg(source.baseName()).arg(n)
                                : u"%1.%2.%3"_s.arg(source.baseName()).arg(n).arg(suffix);
    }
    if (fd < 0)
        return {{}, u"无法在回收站中建立记录：%1"_s.arg(QDir::toNativeSeparators(infoPath))};

    // The original path is percent-encoded except for "/", and the date is written in local time
    // without a zone.
    const QByteArray info = "[Trash Info]\nPath="
        + QUrl::toPercentEncoding(source.absoluteFilePath(), "/") + "\nDeletionDate="
        + QDateTime::currentDateTime().toString(u"yyyy-MM-ddThh:mm:ss"_s).toLatin1() + "\n";
    const bool written = writeAll(fd, info);
    ::close(fd);
    // Removes the record made above, so a file that stays in place leaves no entry in the trash.
    const auto dropInfo = [&](const QString &why) {
        QFile::remove(infoPath);
        return TrashResult{{}, why};
    };
    if (!written)
        return dropInfo(u"无法写入回收站记录：%1"_s.arg(QDir::toNativeSeparators(infoPath)));

    const QString target = files + u'/' + name;
    // On the same device a rename moves the file in one step.
    if (sameDevice(source.absolutePath(), files)) {
        if (!QFile::rename(source.absoluteFilePath(), target))
            return dropInfo(u"无法把文件移入回收站：%1"_s.arg(QDir::toNativeSeparators(target)));
        return {target, {}};
    }
    // Another disk: copy in whole, then remove the original; a failed copy leaves nothing behind.
    if (!QFile::copy(source.absoluteFilePath(), target) || QFileInfo(target).size() != source.size()) {
        QFile::remove(target);
        return dropInfo(u"无法把文件复制到回收站（磁盘空间不足？）：%1"_s.arg(QDir::toNativeSeparators(target)));
    }
    // If the original cannot be deleted, the copy is removed as well, so the file is not left in
    // two places.
    if (!QFile::remove(source.absoluteFilePath())) {
        QFile::remove(target);
        return dropInfo(u"无法删除原文件：%1"_s.arg(QDir::toNativeSeparators(source.absoluteFilePath())));
    }
    return {target, {}};
}

} // namespace sys
