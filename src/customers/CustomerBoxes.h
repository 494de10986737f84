#pragma once
#include "customers/BoxDeclarations.h"

namespace customers {

// The boxes over tlbCust, in the order of the detail window's Enter chain; the customer page
// shows the frequently used ones.
const QList<Box> &customerBoxes();

} // namespace customers
