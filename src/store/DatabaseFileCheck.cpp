/*
 * Reports, in a message for the user, why the data folder's database file cannot be opened, or
 * returns empty. A missing file returns empty, since it will be created.
 */
#include "store/DatabaseFileCheck.h"

#include "platform/db/Connection.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace store {

QString databaseFileProblem(const QString &dataFolder)
{
    const QString path = QDir(dataFolder).filePath(QString::fromLatin1(db::Connection::DatabaseFileName));
    const QFileInfo info(path);
    const QString shown = QDir::toNativeSeparators(path);
    // The folder test comes first because exists() is also true for a folder.
    if (info.isDir())
        return u"数据库文件的位置上是一个文件夹，不是数据库文件：\n%1\n\n请把这个文件夹移走或改名，然后重新运行。"_s.arg(shown);
    if (!info.exists())
        return {};
    if (!info.isFile())
        return u"数据库文件的位置上不是普通文件：\n%1"_s.arg(shown);
    QFile file(path);
    // The open is read-only, so it tests only reading; write permission is not checked. The file
    // closes when the QFile goes out of scope.
    if (!file.open(QIODevice::ReadOnly))
        return u"数据库文件不能读取：\n%1\n%2\n\n请检查这个文件的读写权限，然后重新运行。"_s.arg(shown, file.errorString());
    return {};
}

} // namespace store
