#pragma once
#include "shell/FolderCopy.h"

#include <QDateTime>
#include <QString>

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

// A restore in two stages so that a failure replaces nothing: stage() copies the backup into a
// scratch folder inside the program folder (same disk, so the last step is renames only), and
// commit() moves the staged files over the program's own once every copy has succeeded. The
// database it replaces is moved aside as a safety copy rather than deleted.
class DatabaseRestore
{
public:
    DatabaseRestore(const QString &programFolder, const BackupContents &backup);
    ~DatabaseRestore(); // the scratch folder goes, whatever happened
    DatabaseRestore(const DatabaseRestore &) = delete;
    DatabaseRestore &operator=(const DatabaseRestore &) = delete;

    // Where the replaced database will be kept ("BeforeRestore/<date time>/" in the program folder).
    QString safetyFolder() const { return m_safetyFolder; }
    // True when the backup holds a database, so the program's own is replaced.
    bool replacesDatabase() const { return !m_backup.databaseFile.isEmpty(); }

    // Copies the backup into the scratch folder; throws FolderCopyError and leaves the program's
    // files untouched.
    void stage(const CopyProgress &progress = {});
    // Moves the staged files into place; the database must be closed. Returns the safety copy
    // of the replaced database (empty when none was replaced). Throws FolderCopyError.
    QString commit();

    static QString scratchName() { return QStringLiteral(".restore-staging"); }

private:
    QString restoreOntoServer(const QString &dataFolder);
    QString m_programFolder;
    BackupContents m_backup;
    QString m_scratch;
    QString m_safetyFolder;
    bool m_staged = false;
};

} // namespace shell
