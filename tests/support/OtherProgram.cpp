/*
 * Simulates a second program on the database by forking children that reach SQLite through its C
 * library alone. run forks a child that executes the statements, then judges them by its exit
 * status. The constructor forks a child that begins a transaction, reports the result over a pipe,
 * then holds the lock by sleeping or pausing. release and the destructor kill and reap that child,
 * and m_child above zero marks a live holder.
 */
#include "OtherProgram.h"

#include <QFile>
#include <csignal>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testing {

namespace {

// In the child: only the C library, nothing of Qt's state copied from the parent.
sqlite3 *openOwn(const QByteArray &file)
{
    sqlite3 *handle = nullptr;
    // Exit code 2 marks a failed open, kept apart from 1 for a failed statement.
    if (sqlite3_open_v2(file.constData(), &handle, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        _exit(2);
    // A lock held elsewhere is waited on for up to 5 seconds before a statement fails as busy.
    sqlite3_busy_timeout(handle, 5000);
    return handle;
}

} // namespace

bool OtherProgram::run(const QString &databaseFile, const QString &sql)
{
    const QByteArray file = QFile::encodeName(databaseFile);
    const QByteArray statements = sql.toUtf8();
    const pid_t child = fork();
    if (child < 0)
        return false;
    if (child == 0) {
        sqlite3 *handle = openOwn(file);
        _exit(sqlite3_exec(handle, statements.constData(), nullptr, nullptr, nullptr) == SQLITE_OK ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // A child killed by a signal is not WIFEXITED, so it counts as a failure too.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

OtherProgram::OtherProgram(const QString &databaseFile, Hold hold, int holdMs)
{
    const char *begin = hold == Hold::Write ? "BEGIN IMMEDIATE" : "BEGIN EXCLUSIVE";
    const QByteArray file = QFile::encodeName(databaseFile);
    int ready[2];
    if (pipe(ready) != 0)
        return;
    m_child = fork();
    if (m_child == 0) {
        close(ready[0]);
        sqlite3 *handle = openOwn(file);
        const char ok = sqlite3_exec(handle, begin, nullptr, nullptr, nullptr) == SQLITE_OK ? '1' : '0';
        if (write(ready[1], &ok, 1) != 1 || ok != '1')
            _exit(1);
        if (holdMs >= 0) {
            usleep(useconds_t(holdMs) * 1000);
            _exit(0);
        }
        for (;;)
            pause(); // until killed: the lock goes with the process
    }
    close(ready[1]);
    char ok = '0';
    // Blocks until the child has taken the lock or failed; a '0', a closed pipe or a failed fork
    // all release, so holding() then turns false.
    if (m_child < 0 || read(ready[0], &ok, 1) != 1 || ok != '1')
        release();
    close(ready[0]);
}

OtherProgram::~OtherProgram() { release(); }

void OtherProgram::release()
{
    if (m_child <= 0)
        return;
    kill(m_child, SIGKILL);
    waitpid(m_child, nullptr, 0);
    m_child = -1;
}

} // namespace testing
