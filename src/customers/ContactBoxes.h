#pragma once
#include "customers/BoxDeclarations.h"

namespace widgets {
class DBEdit;
class DBHyperLinkEdit;
} // namespace widgets

namespace customers {

// The boxes over tlbLinkman, in the order of the detail window's Enter chain; the customer page
// shows the contact's addresses and numbers.
const QList<Box> &contactBoxes();

// The contact's addresses and numbers as the page and the detail window lay them out alike:
// two pairs a row, then the addresses and the home page across the whole row.
void addContactBoxes(const BoxSet &boxes, QGridLayout *grid);

// The contact's addresses and numbers by the names both windows give them.
struct ContactEditors
{
    widgets::DBEdit *dxDBEditLKName, *dxDBEditLKDepDuty, *dxDBEditLKOPhone, *dxDBEditLKFax, *dxDBEditLKMPhone,
        *dxDBEditLKHPhone, *dxDBEditLKPostCode, *dxDBEditLKOAddress, *dxDBEditLKHAddress;
    widgets::DBHyperLinkEdit *dxDBHLEdtLKEmail, *dxDBHLEdtLKHomePage;

    // Takes the boxes a window's set built.
    void takeContactBoxes(const BoxSet &boxes);
};

} // namespace customers
