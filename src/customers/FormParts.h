#pragma once
#include "customers/CustomerRules.h"
#include "platform/widgets/FormBuilders.h"

#include <QList>

namespace widgets {
class DBEdit;
class DBLookupCombo;
} // namespace widgets

// What the customer windows share beyond the program-wide form builders.
namespace customers::form {

using namespace widgets::form;

// The width of the widest note of the customer windows.
int customerNoteWidth();

// The required-box check of a customer save, on the boxes' texts in the given order: the first
// empty box is reported ("请输入客户级别！" ...) and gets the focus. True when none is empty.
bool requiredBoxesFilled(const QList<RequiredBox> &order, widgets::DBLookupCombo *level,
                         widgets::DBLookupCombo *district, widgets::DBEdit *shortName);

// The short name's own rule (shortNameRefusal), then that no other customer has it
// (shortNameTakenRefusal): a refused name is reported and the box gets the focus. True when
// the name may be saved.
bool shortNameUsable(widgets::DBEdit *shortName);

} // namespace customers::form
