#include "shell/DataFolderCheck.h"

#include <QDir>
#include <QTemporaryFile>

using namespace Qt::StringLiterals;

namespace shell {

bool folderIsWritable(const QString &folder)
{
    QTemporaryFile probe(QDir(folder).filePath(u".write-test-XXXXXX"_s));
    return probe.open() && probe.write("x", 1) == 1 && probe.flush();
}

QString missingDatabaseQuestion(const QString &dataFolder, const QString &firstRunDate)
{
    return u"在数据文件夹中没有找到数据库：\n%1\n\n"
           "本程序在这台电脑上已经用过（首次运行：%2）。数据文件夹可能被移动或删除，"
           "或者它所在的磁盘没有连接。\n\n"
           "按“确定”在这个文件夹中新建一个空数据库；按“取消”退出程序，先找回原来的数据。"_s
        .arg(QDir::toNativeSeparators(dataFolder), firstRunDate);
}

QString readOnlyDataFolderMessage(const QString &dataFolder)
{
    return u"数据文件夹不能写入，程序不能保存数据，无法启动：\n%1\n\n"
           "请把程序放到可以写入的位置，或者让这个文件夹可以写入，然后重新运行。"_s
        .arg(QDir::toNativeSeparators(dataFolder));
}

} // namespace shell
