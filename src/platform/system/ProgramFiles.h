#pragma once
#include <QString>

namespace sys {

// The files of the program folder are named the Windows way ("data\Report\CustList.frf") by
// templates, settings and the database, on a file system that matches case. The one lookup:
// backslashes count as separators and each part of the path takes the name of the entry that
// matches it without regard to case; a part with no match is kept as written.
QString matchedPath(const QString &path);

// The same for a path relative to folder; a leading separator still means "below folder".
QString programFile(const QString &folder, const QString &relativePath);

} // namespace sys
