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
    if (!sys::confirm(question))
        return false;
    dataset.remove();
    return true;
}

} // namespace widgets
