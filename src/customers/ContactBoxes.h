#pragma once
#include "customers/BoxDeclarations.h"

namespace customers {

// The boxes over tlbLinkman, in the order of the detail window's Enter chain; the customer page
// shows the contact's addresses and numbers.
const QList<Box> &contactBoxes();

// The contact's addresses and numbers as the page and the detail window lay them out alike:
// two pairs a row, then the addresses and the home page across the whole row.
void addContactBoxes(const BoxSet &boxes, QGridLayout *grid);

} // namespace customers
