#pragma once
#include <QString>
#include <QtGlobal>
#include <optional>

namespace datamodule { class TDMOrvane; }

namespace business {

// The customer a business record was opened for, as the customer and business pages show it.
struct OpenedBusiness
{
    QString shortName;      // CustName_S as stored
    QString createTimeText; // the customer's CreateTime as text, for the customer page's label
    bool recordFound = false; // the business record (when one was asked for) is current
};

// Moves the shared datasets to a customer by its CustNo and, when operateNo is given, to that
// business record of the customer by its OperateNO; opens what the customer and business pages
// show (contacts, types, origins, stages, business records, items, reminders). Runs with the
// data module's scroll sync paused so the attachment panel stays where it is, and with every moved
// dataset's controls frozen; both are released on every way out. Returns nullopt when no
// customer has that number (nothing moved).
std::optional<OpenedBusiness> openBusinessRecord(datamodule::TDMOrvane &dm, qint64 custNo,
                                                 std::optional<qint64> operateNo = std::nullopt);

} // namespace business
