#pragma once
#include "shell/FolderCopy.h"

#include <QDateTime>
#include <QString>
#include <utility>
#include <vector>

namespace shell {

// What a backup folder holds, found before anything is replaced.
struct BackupContents
{
    QString folder;          // the folder the user chose
    QString dataFolder;      // its "data" folder (any case); empty when there is none
    QString accessoryFolder; // its "Accessory" folder (any case); empty when there is none
    QString databaseFile;    // the database file in dataFolder; empty when there is none
    QDateTime madeAt;        // when the database copy was made, else the newest file's time

    bool isEmpty() const { return dataFolder.isEmpty() && accessoryFolder.isEmpty(); }
};

BackupContents findBackup(const QString &folder);

// Throws FolderCopyError, saying what is wrong, unless the backup holds a database file of this
// program that SQLite finds sound: a missing, empty, damaged or foreign file is refused.
void checkBackupDatabase(const BackupContents &backup);

// A restore in two stages so that a failure replaces nothing: stage() copies the backup into a
// scratch folder inside the program folder (same disk, so the last step is renames only), and
// commit() moves the staged files over the program's own once every copy has succeeded. Every
// file it replaces, the database first of all, is moved aside into the safety folder, laid out
// as a backup ("data", "Accessory"), rather than deleted.
class DatabaseRestore
{
public:
    DatabaseRestore(const QString &programFolder, const BackupContents &backup);
    ~DatabaseRestore(); // the scratch folder goes, whatever happened
    DatabaseRestore(const DatabaseRestore &) = delete;
    DatabaseRestore &operator=(const DatabaseRestore &) = delete;

    // Where the replaced files will be kept ("BeforeRestore/<date time>/" in the program folder).
    QString safetyFolder() const { return m_safetyFolder; }
    // True when the backup holds a database, so the program's own is replaced.
    bool replacesDatabase() const { return !m_backup.databaseFile.isEmpty(); }

    // Throws FolderCopyError, with the space needed and left, when the program's disk cannot take the backup.
    void checkFreeSpace() const;
    // Copies the backup into the scratch folder; throws FolderCopyError and leaves the program's
    // files untouched. Returns what the copy left out (see copyFolderTree).
    QStringList stage(const CopyProgress &progress = {});
    // Moves the staged files into place; the database must be closed. Returns the safety copy
    // of the replaced database (empty when none was replaced). Throws FolderCopyError after
    // putting back every file it had moved.
    QString commit();

    static QString scratchName() { return QStringLiteral(".restore-staging"); }

private:
    QString restoreOntoServer(const QString &dataFolder);
    QString m_programFolder;
    BackupContents m_backup;
    QString m_scratch;
    QString m_safetyFolder;
    bool m_staged = false;
    std::vector<std::pair<QString, QString>> m_moves; // from, to: in the order made
    QStringList m_madeFolders;

    void moveTree(const QString &from, const QString &to, const QString &keep);
    bool undoMoves(); // false when a file could not be put back
};

} // namespace shell
