#pragma once
#include <QString>
#include <sys/types.h>

namespace testing {

// Another program on the same database file, in a process of its own with its own connection,
// as Tessivo or a second Orvane would be.
class OtherProgram {
public:
    // Runs statements there and waits until they are done; true when they succeeded.
    static bool run(const QString &databaseFile, const QString &sql);

    // Takes a lock on the database there and holds it until release(), the end of this object
    // or, when given, holdMs later; returns when the lock is held. Write keeps other writers
    // out (BEGIN IMMEDIATE), Everything readers as well (BEGIN EXCLUSIVE, as while committing).
    enum class Hold { Write, Everything };
    explicit OtherProgram(const QString &databaseFile, Hold hold = Hold::Write, int holdMs = -1);
    ~OtherProgram();
    OtherProgram(const OtherProgram &) = delete;
    OtherProgram &operator=(const OtherProgram &) = delete;
    bool holding() const { return m_child > 0; }
    void release();

private:
    pid_t m_child = -1;
};

} // namespace testing
