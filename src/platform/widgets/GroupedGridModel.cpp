/*
 * Builds a tree over the rows of a DatasetModel. The rows are sorted by the sort column and
 * dropped into nested groups keyed by the values of the grouped columns. Each level of groups is
 * then sorted, and row counts and sums are rolled up from the leaves. Each model index carries its
 * parent Node as the internal pointer: a group row is that node's groups[row], and a leaf is
 * leaves[row] of a node at the deepest level. m_leafOf maps a dataset row back to that node and
 * position. Any change to grouping, sorting or sum columns, and any structural change in the
 * source, rebuilds the whole tree under a model reset.
 */
#include "platform/widgets/GroupedGridModel.h"

#include "platform/db/Dataset.h"
#include "platform/widgets/DatasetModel.h"

#include <QFont>
#include <QGuiApplication>
#include <QScopeGuard>
#include <algorithm>
#include <functional>
#include <numeric>

using namespace Qt::StringLiterals;

namespace widgets {

// One tree node: the root or a group. Above the deepest level it has child groups; at the deepest
// level (level equal to the number of grouped columns) it holds leaves instead.
struct GroupedGridModel::Node
{
    Node *parent = nullptr;
    int row = 0;       // position among the parent's groups
    int level = 0;     // 0: the root; k: a group of the k-th grouped column
    int firstRow = -1; // a dataset row of the group: its value stands for the group's
    // The valueKey shared by all rows of the group.
    QString key;
    // Rows below the group, added up from child groups or counted from leaves.
    int count = 0;
    QVector<double> sums;
    std::vector<std::unique_ptr<Node>> groups;
    QHash<QString, Node *> byKey; // only while building
    // Dataset rows in sorted order; filled only at the deepest level, so with no grouping the root
    // holds them all.
    std::vector<int> leaves;
};

GroupedGridModel::GroupedGridModel(DatasetModel *source, QObject *parent)
    : QAbstractItemModel(parent), m_source(source), m_root(std::make_unique<Node>())
{
    // Indexes point at Nodes that a rebuild frees, so structural changes rebuild rather than patch
    // the tree.
    connect(source, &QAbstractItemModel::modelReset, this, &GroupedGridModel::rebuild);
    connect(source, &QAbstractItemModel::layoutChanged, this, &GroupedGridModel::rebuild);
    connect(source, &QAbstractItemModel::rowsInserted, this, &GroupedGridModel::rebuild);
    connect(source, &QAbstractItemModel::rowsRemoved, this, &GroupedGridModel::rebuild);
    connect(source, &QAbstractItemModel::dataChanged, this, &GroupedGridModel::sourceDataChanged);
    // Built at once so that an ungrouped, unsorted model already shows every row as a leaf of the
    // root.
    build();
}

GroupedGridModel::~GroupedGridModel() = default;

void GroupedGridModel::setGroupColumns(const QList<int> &columns)
{
    // Out-of-range columns and repeats are dropped, keeping the first occurrence; with 5 columns,
    // {2, 9, 2} becomes {2}. An unchanged list neither rebuilds nor signals.
    QList<int> valid;
    for (int c : columns)
        if (c >= 0 && c < m_source->columnCount() && !valid.contains(c))
            valid << c;
    if (valid == m_groupColumns)
        return;
    m_groupColumns = valid;
    rebuild();
    emit groupingChanged();
}

void GroupedGridModel::groupBy(int column, int position)
{
    // Removing the column first lets an already grouped column move. The position counts in the
    // list without it, and a negative or too large one appends (innermost). With {1, 3, 4},
    // groupBy(4, 0) gives {4, 1, 3}.
    QList<int> columns = m_groupColumns;
    columns.removeAll(column);
    if (position < 0 || position > columns.size())
        position = int(columns.size());
    columns.insert(position, column);
    setGroupColumns(columns);
}

void GroupedGridModel::ungroup(int column)
{
    QList<int> columns = m_groupColumns;
    columns.removeAll(column);
    setGroupColumns(columns);
}

void GroupedGridModel::setGroupOrder(int column, Qt::SortOrder order)
{
    // The order is stored even for an ungrouped column so it applies once the column is grouped;
    // only a grouped column needs a rebuild.
    if (groupOrder(column) == order)
        return;
    m_groupOrder.insert(column, order);
    if (isGrouped(column)) {
        rebuild();
        emit groupingChanged();
    }
}

void GroupedGridModel::setSumColumns(const QList<int> &columns)
{
    m_sumColumns = columns;
    rebuild();
}

void GroupedGridModel::sort(int column, Qt::SortOrder order)
{
    // A column of -1 or one out of range leaves the dataset's order in build.
    if (column == m_sortColumn && order == m_sortOrder)
        return;
    m_sortColumn = column;
    m_sortOrder = order;
    rebuild();
}

void GroupedGridModel::rebuild()
{
    // Grouping reads every row: over a long list the user sees the wait.
    const bool long_ = m_source->rowCount() > 20000 && !m_groupColumns.isEmpty();
    // The wait cursor is shown only past 20000 rows with grouping on; the scope guard restores it
    // however build exits.
    if (long_)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const auto restore = qScopeGuard([long_] {
        if (long_)
            QGuiApplication::restoreOverrideCursor();
    });
    beginResetModel();
    build();
    endResetModel();
}

void GroupedGridModel::build()
{
    m_root = std::make_unique<Node>();
    const int n = m_source->rowCount();
    const int depth = int(m_groupColumns.size());
    const int sumCount = int(m_sumColumns.size());
    m_root->sums = QVector<double>(sumCount, 0.0);
    // Every dataset row starts unplaced as {nullptr, -1} until finish records its leaf.
    m_leafOf.assign(size_t(n), {nullptr, -1});

    // Identity order; stable_sort keeps the dataset order among equal values. Descending swaps the
    // arguments instead of reversing, so ties still keep that order.
    std::vector<int> order(static_cast<size_t>(n));
    std::iota(order.begin(), order.end(), 0);
    if (m_sortColumn >= 0 && m_sortColumn < m_source->columnCount()) {
        const int col = m_sortColumn;
        const bool desc = m_sortOrder == Qt::DescendingOrder;
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            return desc ? m_source->lessThan(b, a, col) : m_source->lessThan(a, b, col);
        });
    }

    // Rows fall into their groups in sorted order, so each group keeps that order.
    for (const int r : order) {
        // Each row walks down from the root, one child per grouped column. Indexing byKey creates
        // a null entry on the first lookup, which makes a new group; firstRow is therefore the
        // group's first row in sorted order.
        Node *node = m_root.get();
        for (int level = 0; level < depth; ++level) {
            const QString key = valueKey(r, m_groupColumns[level]);
            Node *&child = node->byKey[key];
            if (!child) {
                auto group = std::make_unique<Node>();
                group->parent = node;
                group->level = level + 1;
                group->firstRow = r;
                group->key = key;
                group->sums = QVector<double>(sumCount, 0.0);
                child = group.get();
                node->groups.push_back(std::move(group));
            }
            node = child;
        }
        node->leaves.push_back(r);
    }

    // Recursive pass: it sorts each level of groups and fixes each group's row. It records each
    // leaf in m_leafOf and adds up counts and sums bottom-up; e.g. two child groups of 3 and 2
    // rows give their parent 5.
    std::function<void(Node *)> finish = [&](Node *node) {
        node->byKey.clear();
        if (node->level < depth) {
            const int col = m_groupColumns[node->level];
            const bool desc = groupOrder(col) == Qt::DescendingOrder;
            std::stable_sort(node->groups.begin(), node->groups.end(), [&](const auto &a, const auto &b) {
                // Groups are compared through their representative rows in the grouped column's
                // own order.
                const bool lt = m_source->lessThan(a->firstRow, b->firstRow, col);
                const bool gt = m_source->lessThan(b->firstRow, a->firstRow, col);
                // When the source finds neither row less but the keys still differ, comparing the
                // key strings keeps the order fixed.
                if (lt != gt)
                    return desc ? gt : lt;
                return desc ? b->key < a->key : a->key < b->key; // e.g. texts that differ in case only
            });
            for (int i = 0; i < int(node->groups.size()); ++i) {
                Node *g = node->groups[size_t(i)].get();
                g->row = i;
                finish(g);
                node->count += g->count;
                for (int s = 0; s < sumCount; ++s)
                    node->sums[s] += g->sums[s];
            }
            return;
        }
        for (int i = 0; i < int(node->leaves.size()); ++i) {
            const int r = node->leaves[size_t(i)];
            m_leafOf[size_t(r)] = {node, i};
            for (int s = 0; s < sumCount; ++s)
                node->sums[s] += m_source->value(r, m_sumColumns[s]).toDouble();
        }
        node->count = int(node->leaves.size());
    };
    finish(m_root.get());
}

// Null and invalid values share the empty key. Any other value gets a leading '=', so an empty
// text value ("=") forms a group apart from null ("").
QString GroupedGridModel::valueKey(int datasetRow, int column) const
{
    const QVariant v = m_source->value(datasetRow, column);
    if (!v.isValid() || v.isNull())
        return QString();
    return u'=' + v.toString(); // never equal to the null key
}

// Check columns show one of two fixed texts by their boolean. A null value or an empty text shows
// the placeholder.
QString GroupedGridModel::valueText(int datasetRow, int column) const
{
    const QVariant v = m_source->value(datasetRow, column);
    QString text;
    if (!v.isNull())
        text = m_source->kindOf(column) == widgets::ColumnKind::Check ? (v.toBool() ? u"是"_s : u"否"_s)
                                                                      : m_source->text(datasetRow, column);
    return text.isEmpty() ? u"（空）"_s : text;
}

// The column's own display format wins. When it is empty, the dataset field's format is used,
// provided there is a dataset and the column maps to a field.
QString GroupedGridModel::sumText(double sum, int column) const
{
    const int fi = m_source->fieldIndexOf(column);
    const db::Dataset *ds = m_source->dataset();
    const QString &own = m_source->columns().at(column).displayFormat;
    const QString format = own.isEmpty() && ds && fi >= 0 ? ds->field(fi).displayFormat() : own;
    return db::Field::displayText(sum, m_source->fieldTypeOf(column), format);
}

// The internal pointer is the parent node; the index is a group only if that parent lies above the
// deepest level. An index from another model is rejected.
GroupedGridModel::Node *GroupedGridModel::groupNode(const QModelIndex &index) const
{
    if (!index.isValid() || index.model() != this)
        return nullptr;
    const auto *parent = static_cast<const Node *>(index.internalPointer());
    if (!parent || parent->level >= m_groupColumns.size() || index.row() >= int(parent->groups.size()))
        return nullptr;
    return parent->groups[size_t(index.row())].get();
}

int GroupedGridModel::childCount(const Node *node) const
{
    return node->level < m_groupColumns.size() ? int(node->groups.size()) : int(node->leaves.size());
}

bool GroupedGridModel::isGroup(const QModelIndex &index) const { return groupNode(index) != nullptr; }

// A leaf only when its parent is a deepest-level node.
int GroupedGridModel::datasetRow(const QModelIndex &index) const
{
    if (!index.isValid() || index.model() != this)
        return -1;
    const auto *parent = static_cast<const Node *>(index.internalPointer());
    if (!parent || parent->level < m_groupColumns.size() || index.row() >= int(parent->leaves.size()))
        return -1;
    return parent->leaves[size_t(index.row())];
}

// Unknown or unplaced rows give an invalid index.
QModelIndex GroupedGridModel::indexOfDatasetRow(int datasetRow, int column) const
{
    if (datasetRow < 0 || datasetRow >= int(m_leafOf.size()) || !m_leafOf[size_t(datasetRow)].first)
        return QModelIndex();
    const auto &[node, pos] = m_leafOf[size_t(datasetRow)];
    return createIndex(pos, column, node);
}

int GroupedGridModel::groupColumn(const QModelIndex &group) const
{
    const Node *g = groupNode(group);
    // Level 1 is the outermost group, whose column is m_groupColumns[0].
    return g ? m_groupColumns[g->level - 1] : -1;
}

QString GroupedGridModel::groupValueText(const QModelIndex &group) const
{
    const Node *g = groupNode(group);
    return g ? valueText(g->firstRow, m_groupColumns[g->level - 1]) : QString();
}

int GroupedGridModel::groupRowCount(const QModelIndex &group) const
{
    const Node *g = groupNode(group);
    return g ? g->count : 0;
}

QVariant GroupedGridModel::groupSum(const QModelIndex &group, int column) const
{
    const Node *g = groupNode(group);
    const int s = int(m_sumColumns.indexOf(column));
    // Null when the column is not summed or m_sumLevels excludes the group's level.
    if (!g || s < 0 || (!m_sumLevels.isEmpty() && !m_sumLevels.contains(g->level)))
        return QVariant();
    return g->sums[s];
}

QString GroupedGridModel::groupText(const QModelIndex &group) const
{
    const Node *g = groupNode(group);
    if (!g)
        return QString();
    const int col = m_groupColumns[g->level - 1];
    // Starts as caption, value and an opening bracket with the row count.
    QString text = u"%1：%2（%3 条记录"_s.arg(headerData(col, Qt::Horizontal).toString(), valueText(g->firstRow, col),
                                             QString::number(g->count));
    QString sums;
    const bool summed = m_sumLevels.isEmpty() || m_sumLevels.contains(g->level);
    for (int s = 0; summed && s < m_sumColumns.size(); ++s)
        sums += (m_sumPattern.isEmpty() ? u"，%1合计：%2"_s : m_sumPattern)
                    .arg(headerData(m_sumColumns[s], Qt::Horizontal).toString(), sumText(g->sums[s], m_sumColumns[s]));
    // With the default pattern, each sum goes inside the brackets before the closing one. A custom
    // pattern places the sums after the closed bracket.
    return m_sumPattern.isEmpty() ? text + sums + u'）' : text + u'）' + sums;
}

QString GroupedGridModel::groupKey(const QModelIndex &group) const
{
    QStringList parts;
    // Walks up to the root, prepending column number and key per level. Column 2 key "=A" under
    // column 5 key "=B" gives "5=B", the 0x1f separator, then "2=A". A leaf or invalid index gives
    // an empty string.
    for (const Node *g = groupNode(group); g && g->level > 0; g = g->parent)
        parts.prepend(QString::number(m_groupColumns[g->level - 1]) + g->key);
    return parts.join(QChar(0x1f));
}

QModelIndexList GroupedGridModel::groupIndexes() const
{
    QModelIndexList out;
    // Depth-first, so each group comes before its children; all indexes are in column 0.
    std::function<void(const Node *)> walk = [&](const Node *node) {
        if (node->level >= m_groupColumns.size())
            return;
        for (const auto &g : node->groups) {
            out << createIndex(g->row, 0, const_cast<Node *>(node));
            walk(g.get());
        }
    };
    walk(m_root.get());
    return out;
}

QModelIndex GroupedGridModel::index(int row, int column, const QModelIndex &parent) const
{
    // An invalid parent means the root; a leaf parent yields no node and an invalid index.
    const Node *node = parent.isValid() ? groupNode(parent) : m_root.get();
    if (!node || row < 0 || row >= childCount(node) || column < 0 || column >= columnCount())
        return QModelIndex();
    return createIndex(row, column, const_cast<Node *>(node));
}

QModelIndex GroupedGridModel::parent(const QModelIndex &child) const
{
    if (!child.isValid())
        return QModelIndex();
    const auto *node = static_cast<const Node *>(child.internalPointer());
    if (!node || node == m_root.get())
        return QModelIndex();
    // The stored node is the child's parent. Its own index is its row among its parent's groups,
    // carrying the grandparent pointer, so top-level groups get a parent whose pointer is the
    // root.
    return createIndex(node->row, 0, node->parent);
}

int GroupedGridModel::rowCount(const QModelIndex &parent) const
{
    if (!parent.isValid())
        return childCount(m_root.get());
    // Only column 0 has children, as tree views expect.
    if (parent.column() != 0)
        return 0;
    const Node *g = groupNode(parent);
    return g ? childCount(g) : 0;
}

int GroupedGridModel::columnCount(const QModelIndex &) const { return m_source->columnCount(); }

QVariant GroupedGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return QVariant();
    if (isGroup(index)) {
        switch (role) {
        case IsGroupRole: return true;
        case Qt::DisplayRole:
        case Qt::ToolTipRole: return groupText(index);
        case Qt::FontRole: {
            QFont f;
            f.setBold(true);
            return f;
        }
        default: return QVariant();
        }
    }
    if (role == IsGroupRole)
        return false;
    const int row = datasetRow(index);
    // Leaves forward the role to the source cell of the same column.
    return row < 0 ? QVariant() : m_source->data(m_source->index(row, index.column()), role);
}

QVariant GroupedGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    return m_source->headerData(section, orientation, role);
}

Qt::ItemFlags GroupedGridModel::flags(const QModelIndex &index) const
{
    // Group rows can be selected but take no source flags such as editing.
    if (isGroup(index))
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const int row = datasetRow(index);
    return row < 0 ? Qt::NoItemFlags : m_source->flags(m_source->index(row, index.column()));
}

// Values in the sort, group or sum columns move or resum rows, so they rebuild. Other changes go
// out row by row, because neighbouring dataset rows may sit in different groups.
void GroupedGridModel::sourceDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight, const QList<int> &)
{
    // A changed value that places or sums rows moves them: build again; otherwise repaint.
    for (int c = topLeft.column(); c <= bottomRight.column(); ++c)
        if (c == m_sortColumn || m_groupColumns.contains(c) || m_sumColumns.contains(c)) {
            rebuild();
            return;
        }
    for (int r = topLeft.row(); r <= bottomRight.row(); ++r) {
        const QModelIndex first = indexOfDatasetRow(r, topLeft.column());
        if (first.isValid())
            emit dataChanged(first, indexOfDatasetRow(r, bottomRight.column()));
    }
}

} // namespace widgets
