#pragma once
#include <QString>
#include <functional>

namespace db { class Dataset; }
namespace datamodule { class TDMOrvane; }
namespace widgets { class DBLookupCombo; }

// The drop-downs the business page and the business detail window share.
namespace business::editors {

// The customer box: every customer by short name (key CustNo), bound to no field.
widgets::DBLookupCombo *customerBox(const QString &name, datamodule::TDMOrvane &dm);
// While the customer box's list is open, the highlighted row becomes the current customer
// (tlbCust, and with it the business records shown) with the business boxes frozen and the
// data module's scroll sync paused; closed runs when the list has closed and everything is released.
void moveCustomerWithList(widgets::DBLookupCombo *box, datamodule::TDMOrvane &dm, std::function<void()> closed);

// Business type (TypeID, shown by OperateTypeName), origin (OriginID, shown by
// OperateOriginName) and progress stage (Evolve, the stage's name stored).
widgets::DBLookupCombo *typeBox(const QString &name, datamodule::TDMOrvane &dm, db::Dataset *operates);
widgets::DBLookupCombo *originBox(const QString &name, datamodule::TDMOrvane &dm, db::Dataset *operates);
widgets::DBLookupCombo *evolveBox(const QString &name, datamodule::TDMOrvane &dm, db::Dataset *operates);

// The format of the amount boxes (cents shown while typed).
QString amountFormat();

} // namespace business::editors
