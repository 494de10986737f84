#pragma once
#include <QString>

namespace sys {

// A lock file that names no process (empty, garbage or unreadable, as a crash right after
// creating it can leave) and that no running program holds is stale: it is removed so the lock
// can be taken. Returns true when it was removed. A lock file naming a process is left to
// QLockFile, which takes it over when that process is gone or is not this program.
bool removeUnreadableLock(const QString &path);

} // namespace sys
