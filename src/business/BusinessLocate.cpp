/*
 * Positions the data module's tables on one customer and, optionally, one of its business records,
 * opening the dependent tables in between and reporting what the pages need to show.
 */
#include "business/BusinessLocate.h"

#include "datamodule/DMOrvane.h"
#include "datamodule/General.h"


using namespace Qt::StringLiterals;

namespace business {

std::optional<OpenedBusiness> openBusinessRecord(datamodule::TDMOrvane &dm, qint64 custNo, std::optional<qint64> operateNo)
{
    // The pause lives for the whole function, so every table move below happens while scroll sync
    // is off.
    const datamodule::TDMOrvane::ScrollSyncPause pause(dm);

    db::Table &cust = *dm.tlbCust;
    cust.open();
    bool found = false;
    {
        // The guard's scope ends right after locate, so the customer's fields are read with its
        // controls live again.
        db::Dataset::ControlsGuard controls(cust);
        found = cust.locate(u"CustNo"_s, custNo);
    }
    if (!found)
        return std::nullopt;

    // The fields are read while cust is on the found row, before any dependent table opens.
    OpenedBusiness opened{cust.field(u"CustName_S"_s).asString(), cust.field(u"CreateTime"_s).asString()};
    for (db::Table *t : {dm.tlbLinkman, dm.tlbType, dm.tlbOrigin, dm.tlbEvolveType, dm.tlbOperates})
        t->open();
    // tlbOperates has to be open before this locate. Without an operateNo, recordFound stays
    // false.
    if (operateNo) {
        db::Dataset::ControlsGuard controls(*dm.tlbOperates);
        opened.recordFound = dm.tlbOperates->locate(u"OperateNO"_s, *operateNo);
    }
    // Items and reminders are opened last, after the business record is positioned.
    dm.tlbOperateItems->open();
    dm.tlbAlarm->open();
    return opened;
}

} // namespace business
