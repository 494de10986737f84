/*
 * Copies or moves one file into an attachment folder and turns the outcome into the text the user
 * sees. fetchFile checks the source, then the folder, then the target name, so each refusal leaves
 * the disk untouched. fetched separates the three outcomes that leave the file in the folder from
 * the refusals. fetchMessage builds its paths from the same file and folder, rebuilding the target
 * the way fetchFile does. attachmentPanelFolder supplies that folder through the data module's
 * hook.
 */
#include "attachments/AttachmentFetch.h"

#include "datamodule/DMOrvane.h"
#include "platform/system/WriteFailure.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace attachments {

FetchResult fetchFile(const QString &file, const QString &folder, bool move)
{
    const QFileInfo source(file);
    if (!source.isFile())
        return FetchResult::SourceMissing;
    // This is checked before any target path is built, so a missing folder is reported as NoFolder
    // and not as a failed copy.
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return FetchResult::NoFolder;
    const QString target = QDir(folder).filePath(source.fileName());
    // QFile::copy refuses an existing target anyway; checking first turns that case into
    // NameExists, which the user is told about, instead of Failed.
    if (QFileInfo::exists(target))
        return FetchResult::NameExists;
    if (!QFile::copy(file, target)) // QFile::copy leaves no partial file behind
        return FetchResult::Failed;
    if (!move)
        return FetchResult::Copied;
    // A source that cannot be deleted stays: the file is then in both places, never in none.
    return QFile::remove(file) ? FetchResult::Moved : FetchResult::SourceKept;
}

bool fetched(FetchResult result)
{
    return result == FetchResult::Copied || result == FetchResult::Moved || result == FetchResult::SourceKept;
}

QString fetchMessage(FetchResult result, const QString &file, const QString &folder)
{
    const QString name = QFileInfo(file).fileName();
    const QString source = QDir::toNativeSeparators(file);
    const QString target = QDir::toNativeSeparators(QDir(folder).filePath(name));
    const QString where = QDir::toNativeSeparators(QDir::cleanPath(folder));
    switch (result) {
    case FetchResult::Copied:
        return u"已复制到：%1"_s.arg(target);
    case FetchResult::Moved:
        return u"已移动到：%1"_s.arg(target);
    case FetchResult::SourceKept:
        return u"已复制到：%1\n原文件无法删除，仍在原处：%2"_s.arg(target, source);
    case FetchResult::NameExists:
        return u"附件夹“%1”中已有同名文件“%2”，没有复制。\n已有的文件不会被覆盖；请先改名或删除其中一个。"_s.arg(where, name);
    case FetchResult::SourceMissing:
        return u"文件“%1”不存在。"_s.arg(source);
    case FetchResult::NoFolder:
        return folder.isEmpty() ? u"没有可放入附件的附件夹。"_s : u"附件夹“%1”不存在。"_s.arg(where);
    case FetchResult::Failed:
        // The copy says nothing of why; the target's disk tells whether it is full or read-only.
        return u"文件“%1”未能复制到附件夹“%2”：%3。"_s.arg(
            name, where,
            sys::writeFailureReason(QDir(folder).filePath(name), QFileInfo(file).size(), 0, u"没有写入权限或磁盘故障"_s));
    }
    // Reached only by a value outside the listed cases.
    return QString();
}

QString attachmentPanelFolder(const datamodule::TDMOrvane &dm)
{
    // When the hook is unset the result is empty, which fetchFile then reports as NoFolder.
    return dm.hooks.attachmentPanelPath ? dm.hooks.attachmentPanelPath() : QString();
}

} // namespace attachments
