#pragma once

namespace db { class Connection; }

namespace store {

// Fills the lists of a new installation with entries a small Chinese service business can use
// at once: customer levels, districts, customer types, trades, business origins with colours,
// progress stages and common currencies with indicative rates (besides "RMB" at 1). Every
// entry is an ordinary row, edited and deleted in the list windows like any other. Business
// types are left to the company-type wizard of the first start.
void installStarterLists(db::Connection &conn);

} // namespace store
