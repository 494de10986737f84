#include "platform/widgets/GridColumns.h"

#include "platform/widgets/DatasetModel.h"

#include <QFontMetrics>
#include <QHeaderView>

namespace widgets {

int startWidth(const ColumnSpec &column, const QString &caption, const QFontMetrics &metrics)
{
    if (column.width > 0)
        return column.width;
    return std::max(metrics.horizontalAdvance(caption) + 28, 64); // caption, sort arrow and margins
}

void applyStartWidths(QHeaderView *header, const DatasetModel &model, const QFontMetrics &metrics)
{
    const ColumnLayout &columns = model.columns();
    // The last shown column takes the width left over, so a wide (maximised) grid has no empty
    // band on the right; it is switched off while sizing so its own start width is kept for
    // when the columns are wider than the grid.
    header->setStretchLastSection(false);
    for (int c = 0; c < columns.size(); ++c)
        header->resizeSection(c, startWidth(columns[c], model.headerData(c, Qt::Horizontal).toString(), metrics));
    header->setStretchLastSection(true);
}

StartSort startSort(const ColumnLayout &columns)
{
    for (int c = 0; c < columns.size(); ++c)
        if (columns[c].sort != Sort::None)
            return {c, columns[c].sort == Sort::Ascending ? Qt::AscendingOrder : Qt::DescendingOrder};
    return {};
}

} // namespace widgets
