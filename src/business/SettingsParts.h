#pragma once
#include <QString>
#include <initializer_list>
#include <utility>

class QHBoxLayout;
class QPushButton;
class QWidget;

namespace business {

// Parts the list editors (types, groups, origins, stages) share.

// The check before a save: boxes in a fixed order, each with its message. The first empty one
// (a line edit's or a combo box's text) is reported with a warning and focused; true when none is.
bool requiredBoxesFilled(std::initializer_list<std::pair<QWidget *, QString>> required);

// A row of buttons at the right, in order.
QHBoxLayout *buttonRow(std::initializer_list<QPushButton *> buttons);

} // namespace business
