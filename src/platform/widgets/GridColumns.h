#pragma once
#include "platform/widgets/ColumnLayout.h"

#include <Qt>

class QFontMetrics;
class QHeaderView;

namespace widgets {

class DatasetModel;

// The width a column starts with: the declared one, else room for its caption.
int startWidth(const ColumnSpec &column, const QString &caption, const QFontMetrics &metrics);

// Gives every column of the model's layout its start width in the header; the last shown
// column stretches to the grid's width.
void applyStartWidths(QHeaderView *header, const DatasetModel &model, const QFontMetrics &metrics);

// The order a layout starts in: that of its first column with a sort; column -1 for none.
struct StartSort
{
    int column = -1;
    Qt::SortOrder order = Qt::AscendingOrder;
};
StartSort startSort(const ColumnLayout &columns);

} // namespace widgets
