#pragma once
#include <QString>
#include <QStringList>
#include <functional>
#include <stdexcept>

class QWidget;

namespace shell {

// Copies the folder source, with everything below it, into the folder targetParent: the copy
// lands in targetParent + the last name of source, which is created or filled. Files of the
// same name are overwritten without asking, all other files stay. A progress window appears
// when the copy takes a while; a failure is shown in an error box that names the file.
// Returns true when everything was copied.
bool CopyFolder(const QString &source, const QString &targetParent, QWidget *parent = nullptr);

// A copy that could not be made. what() is UTF-8 and names the file.
class FolderCopyError : public std::runtime_error
{
public:
    explicit FolderCopyError(const QString &message);
};

// Bytes copied so far, bytes in all, the file being copied.
using CopyProgress = std::function<void(qint64 done, qint64 total, const QString &file)>;

// The copy behind CopyFolder, without any window; throws FolderCopyError. In a folder that holds
// the database file, that file goes through copyDatabaseFile, and the lock files and the journal
// beside it are left out: they belong to the running program, not to the data. Each file keeps
// its permissions and time; links to folders are followed. Returns what was left out, each with
// the reason (a broken link, a link back into a copied folder, a device or pipe).
QStringList copyFolderTree(const QString &source, const QString &targetParent, const CopyProgress &progress = {});

// The warning that names what a copy left out.
QString skippedMessage(const QStringList &skipped);

// A consistent copy of an SQLite database file made by SQLite itself (the open database is
// read through its own connection, never byte-copied while in use). The target is replaced
// only after the copy passed SQLite's integrity check, so a failed copy leaves it as it was.
void copyDatabaseFile(const QString &source, const QString &target);

// Throws FolderCopyError, naming the file and SQLite's verdict, unless SQLite's integrity check
// passes on the database file at path (opened read-only).
void checkDatabaseFile(const QString &path);

// The names of the tables in the SQLite file at path (opened read-only); throws FolderCopyError
// when it cannot be opened.
QStringList databaseTables(const QString &path);

// Runs copy with the progress window CopyFolder shows (source names what is copied); a failure
// is shown in an error box under failureHeading. Returns true when copy threw nothing.
bool runCopyWithProgress(const QString &source, QWidget *parent,
                         const std::function<void(const CopyProgress &)> &copy,
                         const QString &failureHeading = QStringLiteral("复制文件夹失败。"));

// The entry of folder whose name equals name without regard to case, so a copy fills the
// "Accessory" folder that exists rather than making an "accessory" beside it. name itself
// when there is none.
QString childInAnyCase(const QString &folder, const QString &name);

// The folder named name inside base, matched without regard to case; empty when base is empty
// or holds no such folder.
QString existingSubfolder(const QString &base, const QString &name);

} // namespace shell
