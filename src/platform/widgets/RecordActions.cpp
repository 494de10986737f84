/*
 * Shared save and delete steps on a db::Dataset. deleteRecord turns away an empty or closed
 * dataset, or a record with a named refusal, before it asks, so the user is never asked about a
 * record it will not remove.
 */
#include "platform/widgets/RecordActions.h"

#include "platform/db/Dataset.h"
#include "platform/services/Services.h"

namespace widgets {

void saveRecord(db::Dataset &dataset)
{
    if (dataset.state() == db::State::Browse)
        dataset.edit();
    dataset.post();
}

bool deleteRecord(db::Dataset &dataset, const QString &question)
{
    if (!dataset.isActive() || dataset.isEmpty())
        return false;
    if (dataset.deleteRefusal)
        if (const QString refusal = dataset.deleteRefusal(dataset); !refusal.isEmpty()) {
            sys::warn(refusal);
            return false;
        }
    if (!sys::confirm(question))
        return false;
    dataset.remove();
    return true;
}

} // namespace widgets
