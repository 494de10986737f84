#pragma once
#include <QList>
#include <QString>
#include <QStringList>

namespace widgets {

enum class Sort { None, Ascending, Descending };

enum class ColumnKind {
    Auto,      // check box for Boolean fields, text otherwise
    Text,
    Check,
    HyperLink, // text drawn as a link; the window acts on clicks
    Button,    // a push button in the cell; DBGrid emits buttonClicked
};

// One column of a grid layout, declared by the window with the members it sets:
//   {.caption = u"客户简称"_s, .field = u"CustName_S"_s, .width = 130, .sort = Sort::Ascending}
//   {.caption = u"顾问单位"_s, .field = u"IsConsult"_s, .visible = false, .kind = ColumnKind::Check}
// Hidden columns stay in the model (column positions count them); the grid does not show them.
// Every member has a default, so leaving one out of a declaration is not a warning.
struct ColumnSpec
{
    QString caption{};
    QString field{};
    int width = 0;            // pixels; 0: room for the caption
    Sort sort = Sort::None;   // the order the grid starts in (the first column that has one)
    bool visible = true;
    QString displayFormat{};  // empty: the field's own display format
    ColumnKind kind = ColumnKind::Auto;
    bool readOnly = false;    // never edited in place, even in an editable grid
    QStringList pickItems{};  // in-place editing offers these (other text may still be typed)
};

using ColumnLayout = QList<ColumnSpec>;

} // namespace widgets
