#pragma once
#include <QString>

// The customer value and customer relationship pages on the generated office: every kind loaded
// as its page loads it (queries and charts), and each of its statements beside the same SQL raw.
void analysisBench(const QString &programFolder, int runs);
