/*
 * Lets tests kill or pause the process at a named step, driven entirely by two environment
 * variables read on each call.
 */
#include "platform/system/FaultPoint.h"

#include <QByteArray>
#include <QThread>
#include <csignal>
#include <unistd.h>

namespace sys {

void faultPoint(const char *step)
{
    // The step must equal the whole variable; an unset or empty variable never matches.
    const QByteArray kill = qgetenv("CRM_KILL_AT");
    if (!kill.isEmpty() && kill == step)
        ::kill(::getpid(), SIGKILL);
    const QByteArray stall = qgetenv("CRM_STALL_AT");
    // The last colon splits name from milliseconds, so step names may hold colons. "save:500"
    // pauses 500 ms at step "save", and an unreadable number sleeps 0 ms.
    if (const qsizetype colon = stall.lastIndexOf(':'); colon > 0 && stall.left(colon) == step)
        QThread::msleep(stall.mid(colon + 1).toULong());
}

} // namespace sys
