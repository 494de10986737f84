#include "attachments/AttachmentFetch.h"

#include "datamodule/DMOrvane.h"

#include <QDir>
#include <QFileInfo>

namespace attachments {

FetchResult fetchFile(const QString &file, const QString &folder, bool move)
{
    const QFileInfo source(file);
    if (!source.isFile() || folder.isEmpty())
        return FetchResult::Failed;
    const QString target = QDir(folder).filePath(source.fileName());
    if (QFileInfo::exists(target))
        return FetchResult::NameExists;
    if (!QFile::copy(file, target))
        return FetchResult::Failed;
    if (!move)
        return FetchResult::Copied;
    // A source that cannot be deleted stays: the file is then in both places, never in none.
    return QFile::remove(file) ? FetchResult::Moved : FetchResult::Copied;
}

QString attachmentPanelFolder(const store::TDMOrvane &dm)
{
    return dm.hooks.attachmentPanelPath ? dm.hooks.attachmentPanelPath() : QString();
}

} // namespace attachments
