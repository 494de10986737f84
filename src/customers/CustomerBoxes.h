#pragma once
#include "customers/BoxDeclarations.h"

namespace widgets {
class DBEdit;
class DBHyperLinkEdit;
class DBLookupCombo;
class DBMemo;
} // namespace widgets

namespace customers {

// The boxes over tlbCust, in the order of the detail window's Enter chain; the customer page
// shows the frequently used ones.
const QList<Box> &customerBoxes();

// The customer boxes the page and the detail window both show, by the names both give them.
struct CustomerEditors
{
    widgets::DBEdit *dxDBEditCustN_S, *dxDBEditLicense, *dxDBEditAddress, *dxDBEditPostCode, *dxDBEditFax,
        *dxDBEditPhone1, *dxDBEditPhone2;
    widgets::DBLookupCombo *dxDBLookupEdit1, *dxDBLookupEdit2, *dxDBLookupEdit3;
    widgets::DBHyperLinkEdit *dxDBHLEdtMail, *dxDBHLEdtHomePage;
    widgets::DBMemo *dxMemoCust;

    // Takes the boxes a window's set built.
    void takeCustomerBoxes(const BoxSet &boxes);
};

} // namespace customers
