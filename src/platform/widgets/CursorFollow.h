#pragma once
#include <QObject>
#include <QPointer>

#include <functional>

class QAbstractItemView;
class QModelIndex;

namespace db {
class Dataset;
} // namespace db

namespace widgets {

// Keeps a grid's current row and its dataset's cursor in step: choosing a row (mouse or
// keyboard) moves the cursor, and the cursor moving makes its row current. A move the dataset
// refuses (a failed post) is shown through the error guard, and the grid goes back to where the
// cursor is. The grid says how its view indexes and dataset rows map onto each other.
// Made after the view has its model: it listens to the view's selection model.
class CursorFollow : public QObject
{
    Q_OBJECT
public:
    // Dataset row of a view index; -1 for a row that stands for no record (a group row).
    using RowOf = std::function<int(const QModelIndex &index)>;
    // Where the view shows a dataset row; reveal: open what hides it (a collapsed group).
    using IndexOf = std::function<QModelIndex(int datasetRow, bool reveal)>;

    CursorFollow(QAbstractItemView *view, RowOf rowOf, IndexOf indexOf);

    void setDataset(db::Dataset *dataset);
    // Makes the cursor's row current and scrolls to it.
    void follow(bool reveal = true);

signals:
    // The view has caught up with the cursor (or tried to).
    void followed();

private:
    void viewMoved(const QModelIndex &current);

    QAbstractItemView *m_view;
    RowOf m_rowOf;
    IndexOf m_indexOf;
    QPointer<db::Dataset> m_dataset;
    QMetaObject::Connection m_cursorConnection;
    bool m_following = false; // the view moves because the cursor did
    bool m_moving = false;    // the cursor moves because the view did
};

} // namespace widgets
