#pragma once
#include <QString>

namespace shell {

// Why the program cannot start on the data folder, or empty: a folder that cannot be made or
// written (a read-only disk or mount, no write rights), a full disk, or a database file that is
// a folder or cannot be read. Found at start rather than at the first save.
QString dataFolderProblem(const QString &dataFolder);

// The question asked before a new database is made where the program was used before:
// names the folder and the first day of use.
QString missingDatabaseQuestion(const QString &dataFolder, const QString &firstRunDate);

// The refusal shown at start when the data folder cannot be written.
QString readOnlyDataFolderMessage(const QString &dataFolder);
// The same when its disk is full; reason says how much is left.
QString fullDiskDataFolderMessage(const QString &dataFolder, const QString &reason);

} // namespace shell
