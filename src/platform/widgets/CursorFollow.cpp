/*
 * Links a view's current index and a dataset's cursor in both directions. The selection model's
 * currentChanged moves the cursor through viewMoved, and the dataset's currentChanged makes the
 * matching index current through follow. m_following and m_moving keep each direction from echoing
 * back into the other. The caller's RowOf and IndexOf translate between view indexes and dataset
 * rows.
 */
#include "platform/widgets/CursorFollow.h"

#include "platform/db/Dataset.h"
#include "platform/services/Guard.h"

#include <QAbstractItemView>
#include <QTimer>

namespace widgets {

CursorFollow::CursorFollow(QAbstractItemView *view, RowOf rowOf, IndexOf indexOf)
    : QObject(view), m_view(view), m_rowOf(std::move(rowOf)), m_indexOf(std::move(indexOf))
{
    connect(view->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &current) { viewMoved(current); });
}

void CursorFollow::setDataset(db::Dataset *dataset)
{
    // Only one dataset is listened to, so the old connection is dropped first.
    disconnect(m_cursorConnection);
    m_dataset = dataset;
    if (dataset)
        m_cursorConnection = connect(dataset, &db::Dataset::currentChanged, this, [this] {
            if (!m_moving)
                follow(true);
        });
}

void CursorFollow::follow(bool reveal)
{
    if (!m_dataset || !m_dataset->isActive() || m_dataset->recNo() < 0)
        return;
    const QModelIndex target = m_indexOf(m_dataset->recNo(), reveal);
    if (target.isValid()) {
        m_following = true;
        // Setting the same index again is skipped; the scroll still happens.
        if (target != m_view->currentIndex())
            m_view->selectionModel()->setCurrentIndex(target, QItemSelectionModel::ClearAndSelect
                                                                  | QItemSelectionModel::Rows);
        m_view->scrollTo(target);
        m_following = false;
    }
    // followed is emitted even when no index was found for the cursor's row.
    emit followed();
}

void CursorFollow::viewMoved(const QModelIndex &current)
{
    if (m_following || !current.isValid() || !m_dataset || !m_dataset->isActive())
        return;
    const int row = m_rowOf(current);
    if (row < 0 || row == m_dataset->recNo())
        return;
    m_moving = true;
    // The move runs through sys::guarded with the view; m_moving keeps the dataset's own
    // currentChanged from calling follow during the move.
    sys::guarded(m_view, [&] { m_dataset->moveTo(row); });
    m_moving = false;
    // Where the cursor did not get to (a refused post) or its row moved (a posted insert), show
    // where it is, once the view has finished with the click or key.
    QTimer::singleShot(0, this, [this] { follow(true); });
    emit followed();
}

} // namespace widgets
