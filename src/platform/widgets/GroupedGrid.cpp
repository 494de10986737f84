/*
 * Shows dataset rows grouped into a tree: a DatasetModel over the dataset feeds a GroupedGridModel
 * that adds group rows, shown in a QTreeView under a GroupedGridPanel of group chips. A column is
 * grouped by dragging its header section onto the panel or from the header's menu; the panel also
 * removes groups and flips their order. Groups the user collapses are remembered by group key in
 * m_collapsed and collapsed again after each model reset, with m_restoring keeping the view's own
 * expand and collapse signals from changing that set. A CursorFollow keeps the current row in step
 * with the dataset cursor, and updateColumns hides grouped columns and widens the tree column for
 * the indentation.
 */
#include "platform/widgets/GroupedGrid.h"

#include "platform/db/Dataset.h"
#include "platform/widgets/CursorFollow.h"
#include "platform/widgets/DatasetModel.h"
#include "platform/widgets/GridColumns.h"
#include "platform/widgets/GroupedGridModel.h"
#include "platform/widgets/GroupedGridPanel.h"

#include <QApplication>
#include <functional>
#include <QDrag>
#include <QHeaderView>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTreeView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace widgets {

namespace {

// A header whose sections can be dragged out (into the group panel); clicks still sort and the
// edges between sections still resize.
class DragOutHeader : public QHeaderView
{
public:
    explicit DragOutHeader(QWidget *parent) : QHeaderView(Qt::Horizontal, parent)
    {
        setSectionsClickable(true);
        setSortIndicatorShown(true);
        setHighlightSections(false);
        setContextMenuPolicy(Qt::CustomContextMenu);
    }

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        m_pressed = -1;
        // A press on a section edge, or where there is no section, leaves m_pressed at -1 so
        // resizing never turns into a drag; the base class still gets every press so clicks keep
        // sorting.
        if (event->button() == Qt::LeftButton && !onSectionEdge(event->position().toPoint())) {
            m_pressed = logicalIndexAt(event->position().toPoint());
            m_pressPos = event->position().toPoint();
        }
        QHeaderView::mousePressEvent(event);
    }

    void mouseMoveEvent(QMouseEvent *event) override
    {
        // The drag starts only once the mouse has moved startDragDistance (Manhattan length) from
        // the press, so an ordinary click still sorts.
        if (m_pressed >= 0 && (event->buttons() & Qt::LeftButton)
            && (event->position().toPoint() - m_pressPos).manhattanLength() >= QApplication::startDragDistance()) {
            const int column = m_pressed;
            // Cleared before the drag runs so later moves of the same press do not start a second
            // drag.
            m_pressed = -1;
            auto *drag = new QDrag(this);
            drag->setMimeData(GroupedGridPanel::columnMimeData(column));
            const QRect section(sectionViewportPosition(column), 0, sectionSize(column), height());
            // The drag image is the section as shown, and the hot spot keeps the pressed point
            // under the mouse.
            drag->setPixmap(viewport()->grab(section));
            drag->setHotSpot(m_pressPos - section.topLeft());
            drag->exec(Qt::MoveAction);
            return;
        }
        QHeaderView::mouseMoveEvent(event);
    }

    void mouseReleaseEvent(QMouseEvent *event) override
    {
        m_pressed = -1;
        QHeaderView::mouseReleaseEvent(event);
    }

private:
    bool onSectionEdge(const QPoint &pos) const
    {
        // No section under the point counts as an edge, so a press past the last section never
        // starts a drag.
        const int section = logicalIndexAt(pos);
        if (section < 0)
            return true;
        const int grip = style()->pixelMetric(QStyle::PM_HeaderGripMargin, nullptr, this);
        const int left = sectionViewportPosition(section);
        const int right = left + sectionSize(section);
        // Example: with a grip margin of 4 and a section at x 100 and 80 wide, presses at x ≤ 104
        // or x ≥ 176 count as edges.
        return pos.x() <= left + grip || pos.x() >= right - grip;
    }

    int m_pressed = -1;
    QPoint m_pressPos;
};

// Rows as tall as the program's other grids. A Button column shows a push button captioned with
// the column's caption on the rows whose value is set (not empty, not 0); a click on it is
// reported by the grid's buttonClicked.
class RowDelegate : public QStyledItemDelegate
{
public:
    explicit RowDelegate(GroupedGrid *grid) : QStyledItemDelegate(grid), m_grid(grid) {}

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        // Rows are at least the font height plus 8 pixels.
        size.setHeight(std::max(size.height(), option.fontMetrics.height() + 8));
        return size;
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        if (!isButton(index)) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        QStyleOptionViewItem background = option;
        initStyleOption(&background, index);
        // The cell background (selection, alternating colour) is drawn with its text cleared, so
        // the value is not printed under the button.
        background.text.clear();
        const QWidget *w = option.widget;
        QStyle *style = w ? w->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &background, painter, w);
        QStyleOptionButton button;
        // The button shows the column's header caption, not the cell's value.
        button.text = m_grid->datasetModel()->headerData(index.column(), Qt::Horizontal, Qt::DisplayRole).toString();
        // As wide as its caption needs, in the middle of a cell that may be stretched.
        QRect rect = option.rect.adjusted(2, 2, -2, -2);
        // Example: a caption 40 pixels wide gives a 64-pixel button, capped at the cell's inset
        // width and centred horizontally.
        rect.setWidth(std::min(rect.width(), option.fontMetrics.horizontalAdvance(button.text) + 24));
        rect.moveCenter(QPoint(option.rect.center().x(), rect.center().y()));
        button.rect = rect;
        button.state = QStyle::State_Enabled | QStyle::State_Raised;
        style->drawControl(QStyle::CE_PushButton, &button, painter, w);
    }

protected:
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override
    {
        if (event->type() == QEvent::MouseButtonRelease && isButton(index)) {
            const auto *me = static_cast<QMouseEvent *>(event);
            if (me->button() == Qt::LeftButton && option.rect.contains(me->position().toPoint())) {
                // Reports the dataset row behind the tree index, not the tree row, with the
                // column.
                emit m_grid->buttonClicked(m_grid->groupModel()->datasetRow(index), index.column());
                return true;
            }
        }
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    }

private:
    bool isButton(const QModelIndex &index) const
    {
        // Group rows have no dataset row (datasetRow is negative), so they never show a button.
        if (m_grid->datasetModel()->kindOf(index.column()) != ColumnKind::Button
            || m_grid->groupModel()->datasetRow(index) < 0)
            return false;
        const QVariant v = index.data(Qt::EditRole);
        // A value counts as set when it is valid, not null, not the text "0" and not empty.
        return v.isValid() && !v.isNull() && v.toString() != u"0"_s && !v.toString().isEmpty();
    }

    GroupedGrid *m_grid;
};

// Paints group rows across the whole width (expand sign, then the group's text) and thin grid
// lines between the cells of ordinary rows.
class GroupTreeView : public QTreeView
{
public:
    explicit GroupTreeView(QWidget *parent) : QTreeView(parent) {}

protected:
    void drawRow(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // The row spans the whole viewport width, so a group row's fill and text are not cut at
        // column edges.
        const QRect row(0, option.rect.y(), viewport()->width(), option.rect.height());
        const QColor line = palette().color(QPalette::Mid).lighter(130);
        if (!index.data(GroupedGridModel::IsGroupRole).toBool()) {
            QTreeView::drawRow(painter, option, index);
            painter->save();
            painter->setPen(line);
            painter->drawLine(row.bottomLeft(), row.bottomRight());
            // A vertical line is drawn at the right edge of each visible section, walked in visual
            // order so moved columns get their lines in place.
            for (int v = 0; v < header()->count(); ++v) {
                const int c = header()->logicalIndex(v);
                if (!header()->isSectionHidden(c)) {
                    const int x = columnViewportPosition(c) + columnWidth(c) - 1;
                    painter->drawLine(x, row.top(), x, row.bottom());
                }
            }
            painter->restore();
            return;
        }
        // Group rows paint their own selection, since the base drawRow is not used for them.
        const bool selected = selectionModel() && selectionModel()->isSelected(index);
        painter->save();
        painter->fillRect(row, selected ? palette().brush(QPalette::Highlight)
                                        : QBrush(palette().color(QPalette::Window).darker(104)));
        // Example: a second-level group has depth 1; with the root decorated and an indentation of
        // 16, its branch area is 32 pixels wide.
        int depth = 0;
        for (QModelIndex p = index.parent(); p.isValid(); p = p.parent())
            ++depth;
        // The tree column is the view's tree position, or else the visually first column.
        const int treeColumn = treePosition() >= 0 ? treePosition() : header()->logicalIndex(0);
        const int x = columnViewportPosition(treeColumn);
        const int indent = indentation() * (depth + (rootIsDecorated() ? 1 : 0));
        drawBranches(painter, QRect(x, row.y(), indent, row.height()), index);
        QFont bold = font();
        bold.setBold(true);
        painter->setFont(bold);
        painter->setPen(palette().color(selected ? QPalette::HighlightedText : QPalette::Text));
        // Text starts after the branch area, its width is clamped at zero and it is elided to fit.
        const QRect text(x + indent + 2, row.y(), std::max(0, row.right() - x - indent - 6), row.height());
        painter->drawText(text, Qt::AlignLeft | Qt::AlignVCenter,
                          QFontMetrics(bold).elidedText(index.data().toString(), Qt::ElideRight, text.width()));
        painter->setPen(line);
        painter->drawLine(row.bottomLeft(), row.bottomRight());
        painter->restore();
    }
};

} // namespace

GroupedGrid::GroupedGrid(QWidget *parent)
    : QWidget(parent), m_source(new DatasetModel(this)), m_model(new GroupedGridModel(m_source, this)),
      m_panel(new GroupedGridPanel(this)), m_view(new GroupTreeView(this))
{
    m_view->setObjectName(u"groupedGridView"_s);
    auto *header = new DragOutHeader(m_view);
    m_view->setHeader(header);
    m_view->setModel(m_model);
    m_view->setItemDelegate(new RowDelegate(this));
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setAllColumnsShowFocus(true);
    m_view->setUniformRowHeights(true);
    m_view->setAlternatingRowColors(true);
    m_view->setRootIsDecorated(false);
    m_view->setIndentation(16);
    m_view->setExpandsOnDoubleClick(true);
    m_view->setSortingEnabled(true);
    // Starts with no column marked as sorted, so rows come in the model's own order until a sort
    // is chosen.
    header->setSortIndicator(-1, Qt::AscendingOrder);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_panel);
    layout->addWidget(m_view, 1);
    setFocusProxy(m_view);

    // CursorFollow maps view indexes to dataset rows through datasetRow, and dataset rows back to
    // indexes through cursorIndex.
    m_cursor = new CursorFollow(m_view, [this](const QModelIndex &index) { return m_model->datasetRow(index); },
                                [this](int row, bool reveal) { return cursorIndex(row, reveal); });
    connect(m_view, &QTreeView::clicked, this, [this](const QModelIndex &index) {
        // Clicks and double-clicks on group rows emit nothing.
        if (const int row = m_model->datasetRow(index); row >= 0)
            emit rowClicked(row);
    });
    connect(m_view, &QTreeView::doubleClicked, this, [this](const QModelIndex &index) {
        if (const int row = m_model->datasetRow(index); row >= 0)
            emit rowDoubleClicked(row);
    });
    connect(m_view, &QTreeView::collapsed, this, [this](const QModelIndex &index) {
        // Only expansion changes not made by restoreExpansion or collapseAll, which set
        // m_restoring, are recorded.
        if (!m_restoring)
            m_collapsed.insert(m_model->groupKey(index));
    });
    connect(m_view, &QTreeView::expanded, this, [this](const QModelIndex &index) {
        if (!m_restoring)
            m_collapsed.remove(m_model->groupKey(index));
    });
    // After the view has taken the new rows in.
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        // The remembered expansion is applied before the cursor is followed, so cursorIndex sees
        // which groups are now collapsed.
        restoreExpansion();
        m_cursor->follow(false);
    });
    connect(m_model, &GroupedGridModel::groupingChanged, this, &GroupedGrid::groupingChanged);
    connect(header, &QHeaderView::customContextMenuRequested, this, &GroupedGrid::showHeaderMenu);
    connect(m_panel, &GroupedGridPanel::columnDropped, this, [this](int column, int position) { groupBy(column, position); });
    connect(m_panel, &GroupedGridPanel::removeRequested, this, &GroupedGrid::ungroup);
    connect(m_panel, &GroupedGridPanel::orderToggled, this, [this](int column) {
        m_model->setGroupOrder(column, m_model->groupOrder(column) == Qt::AscendingOrder ? Qt::DescendingOrder
                                                                                          : Qt::AscendingOrder);
    });
}

GroupedGrid::~GroupedGrid() = default;

db::Dataset *GroupedGrid::dataset() const { return m_source->dataset(); }

void GroupedGrid::setDataset(db::Dataset *dataset, const ColumnLayout &columns)
{
    // Column visibility starts from the layout's visible flags.
    m_layout = columns;
    m_shown.clear();
    for (const widgets::ColumnSpec &c : columns)
        m_shown << c.visible;
    // A new dataset drops the remembered collapsed groups and all grouping.
    m_collapsed.clear();
    m_model->setGroupColumns({});
    m_source->setColumns(columns);
    m_source->setDataset(dataset);
    m_cursor->setDataset(dataset);
    // Reset so the next updateColumns does not subtract an old indentation extra from the fresh
    // start widths.
    m_treeColumn = -1;
    m_treeExtra = 0;
    // Start widths go in before updateColumns adds the tree column's extra width on top.
    applyStartWidths(m_view->header(), *m_source, fontMetrics());
    updateColumns();
    if (const StartSort sort = startSort(columns); sort.column >= 0)
        sortBy(sort.column, sort.order);
    m_cursor->follow(false);
}

void GroupedGrid::setSumFields(const QStringList &fieldNames)
{
    QList<int> columns;
    // Field names that match no column are skipped.
    for (const QString &f : fieldNames)
        if (const int c = columnOf(f); c >= 0)
            columns << c;
    m_model->setSumColumns(columns);
}

int GroupedGrid::columnOf(const QString &fieldName) const
{
    // Matches case-insensitively and returns the first matching column.
    for (int c = 0; c < m_layout.size(); ++c)
        if (m_layout[c].field.compare(fieldName, Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

void GroupedGrid::groupBy(int column, int position) { m_model->groupBy(column, position); }

void GroupedGrid::ungroup(int column) { m_model->ungroup(column); }

void GroupedGrid::clearGrouping() { m_model->setGroupColumns({}); }

void GroupedGrid::sortBy(int column, Qt::SortOrder order)
{
    // Column -1 clears the header's indicator and asks the model for its unsorted order.
    if (column < 0) {
        m_view->header()->setSortIndicator(-1, Qt::AscendingOrder);
        m_model->sort(-1);
        return;
    }
    m_view->sortByColumn(column, order); // moves the header's indicator too
}

void GroupedGrid::goToFirstRow()
{
    QModelIndex index = m_model->index(0, 0);
    // Descends through first children, expanding each group, until a record row is reached; a
    // first group with no children stops the walk and nothing is selected.
    while (index.isValid() && m_model->datasetRow(index) < 0 && m_model->rowCount(index) > 0) {
        m_view->expand(index);
        index = m_model->index(0, 0, index);
    }
    if (!index.isValid() || m_model->datasetRow(index) < 0)
        return;
    m_view->setCurrentIndex(index);
    m_view->scrollTo(index);
}

QVector<int> GroupedGrid::datasetRowsInViewOrder() const
{
    QVector<int> rows;
    // Walks the model, not the view, so rows inside collapsed groups are included in their place.
    std::function<void(const QModelIndex &)> walk = [&](const QModelIndex &parent) {
        for (int r = 0; r < m_model->rowCount(parent); ++r) {
            const QModelIndex index = m_model->index(r, 0, parent);
            if (const int row = m_model->datasetRow(index); row >= 0)
                rows << row;
            else
                walk(index);
        }
    };
    walk({});
    return rows;
}

void GroupedGrid::expandAll()
{
    // With the set cleared, the next model reset leaves every group open.
    m_collapsed.clear();
    m_view->expandAll();
}

void GroupedGrid::collapseAll()
{
    // Every group key is recorded first; the view's own collapse then runs with m_restoring set.
    for (const QModelIndex &g : m_model->groupIndexes())
        m_collapsed.insert(m_model->groupKey(g));
    m_restoring = true;
    m_view->collapseAll();
    m_restoring = false;
}

void GroupedGrid::setColumnShown(int column, bool shown)
{
    // Columns out of range are ignored.
    if (column < 0 || column >= m_shown.size())
        return;
    m_shown[column] = shown;
    updateColumns();
}

bool GroupedGrid::isColumnShown(int column) const { return column >= 0 && column < m_shown.size() && m_shown[column]; }

void GroupedGrid::groupingChanged()
{
    // The panel's chips are rebuilt from the model's group columns, with each column's caption and
    // group order.
    QList<GroupedGridPanel::Chip> chips;
    for (int c : m_model->groupColumns())
        chips << GroupedGridPanel::Chip{c, m_source->headerData(c, Qt::Horizontal).toString(), m_model->groupOrder(c)};
    m_panel->setChips(chips);
    updateColumns();
}

void GroupedGrid::updateColumns()
{
    // The tree column makes room for the indentation of the group levels; other widths stay as
    // the user left them. Its extra width goes before columns are hidden or shown.
    if (m_treeColumn >= 0 && m_treeExtra > 0 && !m_view->isColumnHidden(m_treeColumn))
        m_view->setColumnWidth(m_treeColumn, std::max(m_view->columnWidth(m_treeColumn) - m_treeExtra, 16));
    // A grouped column's value stands on its group rows, so its cells are not repeated.
    const QList<int> grouped = m_model->groupColumns();
    QHeaderView *header = m_view->header();
    for (int c = 0; c < m_shown.size(); ++c)
        m_view->setColumnHidden(c, !m_shown[c] || grouped.contains(c));
    m_treeColumn = -1;
    // The visually first visible column becomes the tree column.
    for (int v = 0; v < header->count() && m_treeColumn < 0; ++v)
        if (!header->isSectionHidden(header->logicalIndex(v)))
            m_treeColumn = header->logicalIndex(v);
    m_view->setRootIsDecorated(!grouped.isEmpty());
    m_view->setTreePosition(m_treeColumn);
    // Example: two group columns with indentation 16 give an extra of 16 × 3 = 48 pixels.
    m_treeExtra = grouped.isEmpty() ? 0 : m_view->indentation() * int(grouped.size() + 1);
    if (m_treeColumn >= 0 && m_treeExtra > 0)
        m_view->setColumnWidth(m_treeColumn, m_view->columnWidth(m_treeColumn) + m_treeExtra);
}

void GroupedGrid::restoreExpansion()
{
    if (m_model->groupColumns().isEmpty())
        return;
    m_restoring = true;
    // Everything is opened first, then only the remembered groups are collapsed, with m_restoring
    // keeping these changes out of m_collapsed.
    m_view->expandAll();
    if (!m_collapsed.isEmpty())
        for (const QModelIndex &g : m_model->groupIndexes())
            if (m_collapsed.contains(m_model->groupKey(g)))
                m_view->collapse(g);
    m_restoring = false;
}

QModelIndex GroupedGrid::viewIndex(int datasetRow, int column) const { return m_model->indexOfDatasetRow(datasetRow, column); }

int GroupedGrid::datasetRowAt(const QPoint &viewportPos) const { return m_model->datasetRow(m_view->indexAt(viewportPos)); }

QModelIndex GroupedGrid::cursorIndex(int datasetRow, bool reveal)
{
    // The index is taken in the tree column so selection and branch painting line up.
    const int column = m_view->treePosition() >= 0 ? m_view->treePosition() : 0;
    QModelIndex target = m_model->indexOfDatasetRow(datasetRow, column);
    // A record the cursor moves to is shown; after a rebuild a collapsed group keeps it hidden
    // and its group row stands for it.
    for (QModelIndex p = target.parent(); p.isValid(); p = p.parent()) {
        // With reveal every ancestor group is opened; without it the outermost collapsed ancestor
        // stands in: a record under A > B gives B when only B is collapsed, and A when A is
        // collapsed.
        if (reveal)
            m_view->expand(p);
        else if (!m_view->isExpanded(p))
            target = p;
    }
    return target;
}

QMenu *GroupedGrid::createHeaderMenu(int column, QWidget *parent)
{
    auto *menu = new QMenu(parent);
    const bool grouped = !m_model->groupColumns().isEmpty();
    auto add = [menu](const QString &text, const QString &name, bool enabled, auto handler) {
        QAction *a = menu->addAction(text);
        a->setObjectName(name);
        a->setEnabled(enabled);
        // Each action's connection has the menu as context, so it ends with the menu.
        QObject::connect(a, &QAction::triggered, menu, handler);
        return a;
    };
    // Column actions appear only when the menu was opened over a section of the layout.
    if (column >= 0 && column < m_layout.size()) {
        add(u"按此列分组"_s, u"actGroupBy"_s, !m_model->isGrouped(column), [this, column] { groupBy(column); });
        add(u"升序排列"_s, u"actSortAscending"_s, true, [this, column] { sortBy(column, Qt::AscendingOrder); });
        add(u"降序排列"_s, u"actSortDescending"_s, true, [this, column] { sortBy(column, Qt::DescendingOrder); });
    }
    // Enabled only while the model has a sort column.
    add(u"取消排序"_s, u"actSortNone"_s, m_model->sortColumn() >= 0, [this] { sortBy(-1, Qt::AscendingOrder); });
    menu->addSeparator();
    add(u"取消分组"_s, u"actUngroupAll"_s, grouped, [this] { clearGrouping(); });
    add(u"全部展开"_s, u"actExpandAll"_s, grouped, [this] { expandAll(); });
    add(u"全部折叠"_s, u"actCollapseAll"_s, grouped, [this] { collapseAll(); });
    QAction *panel = add(u"显示分组面板"_s, u"actShowGroupPanel"_s, true, [this](bool on) { m_panel->setVisible(on); });
    panel->setCheckable(true);
    // isHidden reflects an explicit hide, so the check stays right even while the grid itself is
    // not on screen.
    panel->setChecked(!m_panel->isHidden());
    menu->addSeparator();
    QMenu *shown = menu->addMenu(u"显示列"_s);
    shown->setObjectName(u"menuColumns"_s);
    for (int c = 0; c < m_layout.size(); ++c) {
        QAction *a = shown->addAction(m_source->headerData(c, Qt::Horizontal).toString());
        a->setObjectName(u"actShow_"_s + m_layout[c].field);
        a->setCheckable(true);
        a->setChecked(m_shown[c]);
        connect(a, &QAction::toggled, menu, [this, c](bool on) { setColumnShown(c, on); });
    }
    return menu;
}

void GroupedGrid::showHeaderMenu(const QPoint &pos)
{
    QHeaderView *header = m_view->header();
    // The menu is deleted once exec returns.
    std::unique_ptr<QMenu> menu(createHeaderMenu(header->logicalIndexAt(pos), this));
    menu->exec(header->viewport()->mapToGlobal(pos));
}

} // namespace widgets
