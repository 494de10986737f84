/*
 * Shows a dataset through a DatasetModel wrapped in a DatasetSortProxy, so header sorting reorders
 * only the view while every public row number stays a dataset row. CursorFollow ties the selection
 * and the dataset cursor together through the two mapping lambdas given in the constructor.
 * setDataset feeds the model and the cursor before setColumns applies visibility, widths and the
 * start sort. A model reset reapplies the layout only when the column count changed. Keys for
 * insert, append, delete and cancel act on the dataset directly, and their exceptions are reported
 * instead of escaping the event handler.
 */
#include "platform/widgets/DBGrid.h"

#include "platform/db/Dataset.h"
#include "platform/services/Services.h"
#include "platform/widgets/CursorFollow.h"
#include "platform/widgets/DatasetModel.h"
#include "platform/widgets/DatasetSortProxy.h"
#include "platform/widgets/GridDelegate.h"
#include "platform/widgets/GridColumns.h"
#include "platform/widgets/RecordActions.h"

#include <QHeaderView>
#include <QKeyEvent>

using namespace Qt::StringLiterals;

namespace widgets {

DBGrid::DBGrid(QWidget *parent)
    : QTableView(parent), m_model(new DatasetModel(this)), m_proxy(new DatasetSortProxy(m_model, this))
{
    setModel(m_proxy);
    // The cursor's row keeps the column the user is in, else the first one shown.
    m_cursor = new CursorFollow(this, [this](const QModelIndex &index) { return datasetRow(index); },
                                [this](int row, bool) {
                                    int column = currentIndex().isValid() ? currentIndex().column() : 0;
                                    // The loop stops at the last column even if that column is
                                    // hidden. For example, with no current index and columns 0 and
                                    // 1 hidden, column 2 is chosen.
                                    while (column < m_model->columnCount() - 1 && isColumnHidden(column))
                                        ++column;
                                    return viewIndex(row, column);
                                });
    connect(m_cursor, &CursorFollow::followed, this, [this] {
        // The row indicator is drawn in the vertical header, so its viewport is repainted after
        // the cursor moves to move the marker. A hidden header has nothing to redraw.
        if (verticalHeader()->isVisible())
            verticalHeader()->viewport()->update();
    });
    auto *delegate = new GridDelegate(m_model, this);
    setItemDelegate(delegate);
    // The delegate reports a view index; it is mapped here so listeners receive a dataset row.
    connect(delegate, &GridDelegate::buttonClicked, this,
            [this](const QModelIndex &index) { emit buttonClicked(datasetRow(index), index.column()); });

    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    setAlternatingRowColors(true);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
    verticalHeader()->hide();
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder); // no sort until asked for
    // Enabling sorting sorts by the header's indicator section, which was just set to -1, so the
    // grid opens in the dataset's own order.
    setSortingEnabled(true);

    connect(m_proxy, &QAbstractItemModel::modelReset, this, &DBGrid::modelWasReset);
    // A sort changes the layout; scrolling keeps the current row in sight after it has moved.
    connect(m_proxy, &QAbstractItemModel::layoutChanged, this, [this] {
        if (currentIndex().isValid())
            scrollTo(currentIndex());
    });
}

DBGrid::DBGrid(db::Dataset *dataset, const ColumnLayout &columns, QWidget *parent) : DBGrid(parent)
{
    setDataset(dataset, columns);
}

db::Dataset *DBGrid::dataset() const { return m_model->dataset(); }

void DBGrid::setDataset(db::Dataset *dataset, const ColumnLayout &columns)
{
    // The model takes the dataset before the cursor follows it and before columns are applied,
    // since the layout and the start sort read the model.
    m_model->setDataset(dataset);
    m_cursor->setDataset(dataset);
    setColumns(columns);
}

void DBGrid::setColumns(const ColumnLayout &columns)
{
    m_model->setColumns(columns);
    applyLayout();
    // A new layout brings its own order: its start sort, else the dataset's order.
    const StartSort sort = startSort(columns);
    sortByColumn(sort.column, sort.order);
    // A sort moves rows, so the cursor's row is selected again at its new view position.
    m_cursor->follow();
}

void DBGrid::applyLayout()
{
    const ColumnLayout &columns = m_model->columns();
    for (int c = 0; c < columns.size(); ++c)
        setColumnHidden(c, !columns[c].visible);
    applyStartWidths(horizontalHeader(), *m_model, fontMetrics());
    // Records how many columns this layout was applied to, which modelWasReset compares against.
    m_laidOutColumns = int(columns.size());
}

void DBGrid::modelWasReset()
{
    // Widths and hidden columns survive a reset unless the columns themselves changed.
    if (m_model->columnCount() != m_laidOutColumns)
        applyLayout();
    // A reset loses the view's current index, so the cursor's row is selected again.
    m_cursor->follow();
}

int DBGrid::datasetRow(const QModelIndex &index) const
{
    if (!index.isValid())
        return -1;
    // An index from another model is taken as a position in the proxy (same row and column) before
    // it is mapped to the source row.
    return m_proxy->mapToSource(index.model() == m_proxy ? index : m_proxy->index(index.row(), index.column())).row();
}

int DBGrid::datasetRowAt(const QPoint &viewportPos) const { return datasetRow(indexAt(viewportPos)); }

QModelIndex DBGrid::viewIndex(int datasetRow, int column) const
{
    // Out-of-range rows or columns give an invalid index instead of reaching the proxy; for
    // example, -1 from datasetRow maps to no index.
    if (datasetRow < 0 || datasetRow >= m_model->rowCount() || column < 0 || column >= m_model->columnCount())
        return QModelIndex();
    return m_proxy->mapFromSource(m_model->index(datasetRow, column));
}

QVariant DBGrid::cellValue(int datasetRow, int column) const { return m_model->value(datasetRow, column); }

QString DBGrid::cellText(int datasetRow, int column) const { return m_model->text(datasetRow, column); }

void DBGrid::setEditable(bool on)
{
    m_model->setEditable(on);
    // Editing starts on a double click, the platform edit key, any typed key or a click on a
    // selected cell. Read-only returns to no triggers.
    setEditTriggers(on ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                             | QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked
                       : QAbstractItemView::NoEditTriggers);
}

bool DBGrid::isEditable() const { return m_model->isEditable(); }

void DBGrid::setRowIndicator(bool on)
{
    m_model->setRowIndicator(on);
    verticalHeader()->setVisible(on);
    if (on)
        verticalHeader()->setFixedWidth(fontMetrics().horizontalAdvance(u"＊"_s) + 10);
}

bool DBGrid::run(const std::function<void()> &action)
{
    try {
        // Any std::exception from the action is shown via sys::error and reported as false, so a
        // failing insert or delete does not leave the key handler by exception.
        action();
        return true;
    } catch (const std::exception &e) {
        sys::error(QString::fromUtf8(e.what()));
        return false;
    }
}

void DBGrid::keyPressEvent(QKeyEvent *event)
{
    db::Dataset *ds = dataset();
    // Dataset keys are handled only while the dataset is active and no cell editor is open, so an
    // open editor still gets its own Escape and Delete.
    if (ds && ds->isActive() && state() != QAbstractItemView::EditingState) {
        const bool ctrl = event->modifiers() & Qt::ControlModifier;
        // Only the Control bit is tested, so Ctrl+Shift+Delete also deletes.
        if (m_allowDelete && ctrl && event->key() == Qt::Key_Delete) {
            run([ds] { deleteRecord(*ds); });
            return;
        }
        if (m_allowInsert && event->key() == Qt::Key_Insert && event->modifiers() == Qt::NoModifier) {
            run([ds] { ds->insert(); });
            return;
        }
        if (m_allowInsert && event->key() == Qt::Key_Down && event->modifiers() == Qt::NoModifier
            && currentIndex().row() == m_proxy->rowCount() - 1 && ds->state() != db::State::Insert) {
            run([ds] { ds->append(); });
            return;
        }
        // Escape cancels the dataset's pending edit; without an edit, it goes on to the table
        // view.
        if (event->key() == Qt::Key_Escape && ds->isEditing()) {
            run([ds] { ds->cancel(); });
            return;
        }
    }
    QTableView::keyPressEvent(event);
}

} // namespace widgets
