#pragma once
#include <QString>

namespace store {

// Why the database file of dataFolder cannot be opened, said in Chinese and naming it: the path
// is a folder, or the file cannot be read. Empty when the file is a readable file or missing
// (a missing one is made new).
QString databaseFileProblem(const QString &dataFolder);

} // namespace store
