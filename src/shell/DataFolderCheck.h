#pragma once
#include <QString>

namespace shell {

// True when a file can be created and written in folder: a read-only disk or mount, or a folder
// without write rights, is found at start rather than at the first save.
bool folderIsWritable(const QString &folder);

// The question asked before a new database is made where the program was used before:
// names the folder and the first day of use.
QString missingDatabaseQuestion(const QString &dataFolder, const QString &firstRunDate);

// The refusal shown at start when the data folder cannot be written.
QString readOnlyDataFolderMessage(const QString &dataFolder);

} // namespace shell
