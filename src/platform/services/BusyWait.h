#pragma once
#include <QString>

namespace sys {

// Shows that the program is waiting while another program holds the database. Installed once at
// start by each program.
//   - A save waits up to the engine's wait (busyWaitMs) and then fails with the message that asks
//     to save again; a read (moving between records, scrolling, refreshing a list) waits until
//     the hold ends.
//   - After a moment a wait note with "取消" comes up; the windows keep painting meanwhile and
//     only the note takes input. "取消" ends the wait and the statement fails.
//   - Inside a repaint nothing is shown and no event is served: the read waits quietly.
void showBusyWaits();

// While it lives, waits are part of the start: they last longer and the note says what the
// start waits for.
class StartWait {
public:
    explicit StartWait(const QString &what);
    ~StartWait();
    StartWait(const StartWait &) = delete;
    StartWait &operator=(const StartWait &) = delete;
    static constexpr int WaitMs = 60000;

private:
    QString m_previous;
};

// The note's text for a wait, and its objectName ("busyWaitNote"), for tests.
QString busyWaitText(bool writing, const QString &startWhat, int waitedMs);

} // namespace sys
