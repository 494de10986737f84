#pragma once
#include "platform/db/Dataset.h"

namespace db {

// A record being inserted or edited, kept as it stands before a post inside a transaction that
// holds further work. When a later step fails and the transaction rolls back, the post is undone
// in the store but the dataset believes it: restore() re-reads the rows and starts the record
// again with the same values, so nothing typed is lost and the next save writes it all.
class PendingRecord {
public:
    explicit PendingRecord(Dataset &dataset);
    // Call after the rollback. Does nothing when the dataset was not editing, or still edits the
    // record (its own post failed and kept it).
    void restore();

private:
    Dataset &m_ds;
    State m_state;
    QVector<QVariant> m_values;
    int m_keyField = -1; // the auto-numbered key, to find an edited record again
    QVariant m_key;
};

} // namespace db
