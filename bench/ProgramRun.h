#pragma once
#include <QString>
#include <QStringList>

// Orvane itself, started in a process of its own through the real start sequence and wiring, so
// that its figures (start-up, peak memory, the customer page) are the program's and not the
// bench's. The bench runs itself again with --program <what> for each measurement.
namespace program {

// In the child: start Orvane on programFolder and measure `what`:
//   startup  start-up after the splash
//   memory   peak memory after start-up, the customer list and the business list
//   page     the customer page's scroll step over customers spread over the whole table
// Prints "key=value" lines; returns the exit code.
int runChild(const QString &programFolder, const QString &what, int steps);

// In the parent: runs the child and returns its "key=value" lines.
QStringList runInChild(const QString &programFolder, const QString &what, int steps);

// Drops the database file from the page cache (a cold start reads it from disk again).
bool dropFromPageCache(const QString &file);

} // namespace program
