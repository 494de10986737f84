/*
 * Turns a failed write into a reason a user can read, testing the most specific causes first: a
 * full disk, then a read-only disk, then missing rights, then the device's own text, and last the
 * system's text for errno.
 */
#include "platform/system/WriteFailure.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>
#include <cerrno>
#include <cstring>

using namespace Qt::StringLiterals;

namespace sys {

QString writeFailureReason(const QString &target, qint64 needed, int error, const QString &deviceText)
{
    const QStorageInfo volume(QFileInfo(target).absolutePath());
    // Free space below needed counts as a full disk even when errno names another error.
    if (error == ENOSPC || error == EDQUOT || (volume.isValid() && volume.bytesAvailable() < needed))
        return u"磁盘已满（%1 所在的磁盘只剩 %2 KB）"_s.arg(QDir::toNativeSeparators(volume.rootPath()))
            .arg(volume.bytesAvailable() / 1024);
    if (error == EROFS || (volume.isValid() && volume.isReadOnly()))
        return u"磁盘是只读的，不能写入"_s;
    if (error == EACCES || error == EPERM)
        return u"没有写入这个位置的权限"_s;
    // Qt says "Unknown error" when the failure came from below it: the system's own words say more.
    if (!deviceText.isEmpty() && deviceText != u"Unknown error"_s)
        return deviceText;
    // With neither an errno nor useful device text, the reason is given as unknown.
    return error != 0 ? QString::fromLocal8Bit(std::strerror(error)) : u"原因不明"_s;
}

} // namespace sys
