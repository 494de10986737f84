#pragma once
#include "customers/FindStatements.h"
#include "platform/widgets/ColumnLayout.h"

#include <QStringList>

namespace customers {

// How the find window looks and prints for each kind of search.
struct FindKindLayout
{
    FindKind kind;
    QString name;               // the drop-down's item ("客户查询" ...)
    QStringList labels;         // condition labels 1..3; an empty third hides the third box
    bool customerBoxes = false; // type and custom fields shown
    bool dates = false;         // date boxes enabled
    QString title;              // above the grid
    widgets::ColumnLayout columns;
    QString reportTemplate;     // relative to the program folder
    QStringList reportVariables; // set to conditions 1, 2, 3 in order
};

// The four kinds in the order of the drop-down.
const QList<FindKindLayout> &findKinds();
const FindKindLayout &findKind(FindKind kind);

} // namespace customers
