#pragma once
#include <QString>

namespace sys {

// A lock file that names no process (empty, garbage or unreadable, as a crash right after
// creating it can leave) and that no running program holds is stale: it is removed so the lock
// can be taken. Returns true when it was removed. A lock file naming a process is left to
// QLockFile, which takes it over when that process is gone or is not this program.
bool removeUnreadableLock(const QString &path);

// An exclusive hold on an existing file or folder for one scope, among every process on the
// machine. The kernel frees it when the holder ends, however it ends, so a killed holder never
// leaves it stale, and nothing is left behind in the folder.
class ScopedFileLock {
public:
    // Waits up to waitMs for another holder; locked() tells whether the hold was taken.
    ScopedFileLock(const QString &path, int waitMs);
    ~ScopedFileLock();
    ScopedFileLock(const ScopedFileLock &) = delete;
    ScopedFileLock &operator=(const ScopedFileLock &) = delete;
    bool locked() const { return m_locked; }

private:
    int m_fd = -1;
    bool m_locked = false;
};

} // namespace sys
