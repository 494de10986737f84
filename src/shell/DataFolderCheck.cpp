/*
 * Start-up checks on the data folder. dataFolderProblem makes the folder, writes and flushes one
 * byte to a temporary file in it, and tells a full disk from an unwritable one. Only then does it
 * ask store::databaseFileProblem about the database; the other functions build the messages shown.
 */
#include "shell/DataFolderCheck.h"

#include "platform/system/WriteFailure.h"
#include "store/DatabaseFileCheck.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>
#include <QTemporaryFile>
#include <cerrno>

using namespace Qt::StringLiterals;

namespace shell {

QString dataFolderProblem(const QString &dataFolder)
{
    // errno is cleared before each step so a failure reads the code that step set, not an older
    // one.
    errno = 0;
    bool written = QDir().mkpath(dataFolder);
    if (written) {
        QTemporaryFile probe(QDir(dataFolder).filePath(u".write-test-XXXXXX"_s));
        errno = 0;
        written = probe.open() && probe.write("x", 1) == 1 && probe.flush();
    }
    if (!written) {
        const int error = errno;
        // A full disk is not a read-only one: the user has to free space, not move the program.
        const QStorageInfo disk(QFileInfo(dataFolder).exists() ? dataFolder : QFileInfo(dataFolder).absolutePath());
        // A writable disk with 0 bytes left counts as full even when errno names another cause.
        if (error == ENOSPC || error == EDQUOT || (disk.isValid() && !disk.isReadOnly() && disk.bytesAvailable() == 0))
            return fullDiskDataFolderMessage(dataFolder, sys::writeFailureReason(QDir(dataFolder).filePath(u"x"_s), 1, ENOSPC, {}));
        return readOnlyDataFolderMessage(dataFolder);
    }
    return store::databaseFileProblem(dataFolder);
}

QString missingDatabaseQuestion(const QString &dataFolder, const QString &firstRunDate)
{
    return u"在数据文件夹中没有找到数据库：\n%1\n\n"
           "本程序在这台电脑上已经用过（首次运行：%2）。数据文件夹可能被移动或删除，"
           "或者它所在的磁盘没有连接。\n\n"
           "按“确定”在这个文件夹中新建一个空数据库；按“取消”退出程序，先找回原来的数据。"_s
        .arg(QDir::toNativeSeparators(dataFolder), firstRunDate);
}

QString fullDiskDataFolderMessage(const QString &dataFolder, const QString &reason)
{
    return u"数据文件夹所在的磁盘已满，程序不能保存数据，无法启动：\n%1\n%2\n\n"
           "请删除或移走一些文件，腾出磁盘空间，然后重新运行。"_s
        .arg(QDir::toNativeSeparators(dataFolder), reason);
}

QString readOnlyDataFolderMessage(const QString &dataFolder)
{
    return u"数据文件夹不能写入，程序不能保存数据，无法启动：\n%1\n\n"
           "请把程序放到可以写入的位置，或者让这个文件夹可以写入，然后重新运行。"_s
        .arg(QDir::toNativeSeparators(dataFolder));
}

} // namespace shell
