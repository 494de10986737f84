#pragma once
#include <QStringList>

namespace db { class Dataset; }

namespace business {

// The FristTypeName of every row of a type-group dataset, in its order, without moving it.
QStringList typeGroupNames(const db::Dataset &groups);

} // namespace business
