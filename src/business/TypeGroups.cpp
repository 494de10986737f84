/*
 * Reads the type-group names from the visible rows of a dataset, for the group pick box.
 */
#include "business/TypeGroups.h"

#include "platform/db/Dataset.h"

using namespace Qt::StringLiterals;

namespace business {

QStringList typeGroupNames(const db::Dataset &groups)
{
    QStringList names;
    if (!groups.isActive())
        return names;
    const int field = groups.fieldIndex(u"FristTypeName"_s);
    // Rows are read by index, so the dataset's current record does not move; an inactive dataset
    // gives an empty list.
    for (int row = 0; row < groups.viewRowCount(); ++row)
        names << groups.rowValue(row, field).toString();
    return names;
}

} // namespace business
