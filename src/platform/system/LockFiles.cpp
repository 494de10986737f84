#include "platform/system/LockFiles.h"

#include <QFile>
#include <QElapsedTimer>
#include <QLockFile>
#include <QThread>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace sys {

bool removeUnreadableLock(const QString &path)
{
    qint64 pid = 0;
    QString host;
    QString app;
    if (!QFile::exists(path) || QLockFile(path).getLockInfo(&pid, &host, &app))
        return false;
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return ::unlink(name.constData()) == 0; // unreadable: nobody can prove a hold on it
    // QLockFile holds its file with flock() from before it writes the first byte, so a file
    // that can be flocked is held by nobody, whatever it contains.
    const bool free = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    const bool removed = free && ::unlink(name.constData()) == 0;
    ::close(fd);
    return removed;
}

ScopedFileLock::ScopedFileLock(const QString &path, int waitMs)
{
    m_fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (m_fd < 0)
        return;
    QElapsedTimer waited;
    waited.start();
    while (!(m_locked = ::flock(m_fd, LOCK_EX | LOCK_NB) == 0) && waited.elapsed() < waitMs)
        QThread::msleep(20);
}

ScopedFileLock::~ScopedFileLock()
{
    if (m_fd >= 0)
        ::close(m_fd); // frees the hold
}

} // namespace sys

