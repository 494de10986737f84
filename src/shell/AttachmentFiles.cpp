/*
 * Attachment path helpers: a path's parent folder, a new empty attachment file under an unused
 * name, and the folder holding the active page's record attachments.
 */
#include "shell/AttachmentFiles.h"
#include "shell/PageKeys.h"

#include "platform/db/Dataset.h"
#include "datamodule/General.h"

#include <QDir>
#include <QFile>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace shell {

QString parentFolder(const QString &path)
{
    // Either separator counts and is kept: "C:\a\b.txt" gives "C:\a\"; a path with none comes back
    // whole.
    const qsizetype cut = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    return cut < 0 ? path : path.left(cut + 1);
}

QString createNewAttachment(const QString &folder, int &counter)
{
    const QDir dir(folder);
    if (!dir.exists())
        throw std::runtime_error(u"无法新建附件：附件夹“%1”不存在。"_s.arg(QDir::toNativeSeparators(folder)).toStdString());
    for (;;) {
        // counter belongs to the caller and only grows, so a later call starts past the names
        // already tried.
        ++counter;
        const QString path = dir.filePath(u"新附件"_s + QString::number(counter));
        if (QFileInfo::exists(path))
            continue;
        QFile file(path);
        // NewOnly: a file that appeared in the meantime is never opened, let alone truncated.
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return path;
        // A failed open with the file now present means the name was taken meanwhile; the next
        // number is tried.
        if (QFileInfo::exists(path))
            continue;
        throw std::runtime_error(u"无法新建附件“%1”：%2"_s.arg(QDir::toNativeSeparators(path), file.errorString()).toStdString());
    }
}

namespace {

std::optional<QString> folderOf(const db::Dataset *ds)
{
    if (!ds || !ds->isActive() || (ds->isEmpty() && ds->state() != db::State::Insert))
        return std::nullopt;
    const db::Field *path = ds->findField(u"AccessoryPath"_s);
    if (!path || path->isNull())
        return std::nullopt;
    return datamodule::accessoryFolder(path->asString());
}

} // namespace

std::optional<QString> recordFolder(const QString &activePage, const db::Dataset *customers,
                                    const db::Dataset *operates)
{
    if (activePage == page::Cust)
        return folderOf(customers);
    if (activePage == page::Operate)
        return folderOf(operates);
    // On other pages an open customer dataset decides, even when it yields nothing; the root is
    // used only without one.
    if (customers && customers->isActive())
        return folderOf(customers);
    return datamodule::AccessoryRoot;
}

} // namespace shell
