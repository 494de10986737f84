#pragma once
#include <QString>

// The financial and current-customer pages of the target office, each kind beside the same sums
// run raw (--only finance). Runs on a copy of the cached database, first as it is and then with
// an index on the items' dates.
void financeBench(const QString &cacheDataFolder, int runs);
