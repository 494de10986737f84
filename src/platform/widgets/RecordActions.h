#pragma once
#include <QString>

namespace db { class Dataset; }

// The two conventions every window follows for its "保存" and "删除" buttons.
namespace widgets {

// Saves the current record: a browsing dataset is put into edit state first (an empty one thus
// starts a new record), then posted. What a hook refuses stays unsaved, as the hook said.
void saveRecord(db::Dataset &dataset);

// Deletes the current record after the standard question ("真的要删除该记录吗？", OK to
// delete, Cancel the default). An empty or closed dataset is neither asked about nor touched;
// a record the dataset's deleteRefusal names a reason for is refused with that reason instead.
// True when the record was deleted.
bool deleteRecord(db::Dataset &dataset, const QString &question = QStringLiteral("真的要删除该记录吗？"));

} // namespace widgets
