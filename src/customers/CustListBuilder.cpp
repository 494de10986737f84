#include "customers/CustListBuilder.h"

#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "datamodule/DMOrvane.h"
#include "datamodule/General.h"

using namespace Qt::StringLiterals;

namespace customers {

namespace {

// One statement fills the work table with the figures of the data module's QryCustList: one
// row per group of customers that agree in short name, creation date, level, consultant flag,
// district and folder, numbered in the query's order (newest creation date first). The business
// records are counted and summed per customer before the join, which gives the same figures
// without sorting 100,000 joined rows by six texts. Without business records the sum is 0.
QStringList fillStatement()
{
    return {
        u"INSERT INTO \"TempCustList.DB\" (No, CustName_S, OperateCount, SumGoalAmount, IsConsult, CreateTime, AccessoryPath, CustLevel, custdistdb)"_s,
        u"SELECT ROW_NUMBER() OVER (ORDER BY Customers.CreateTime DESC), Customers.CustName_S,"_s,
        u"  SUM(COALESCE(Ops.OperateCount, 0)), COALESCE(SUM(Ops.SumGoalAmount), 0),"_s,
        u"  Customers.Isconsult, Customers.CreateTime, Customers.AccessoryPath, Customers.CustLevel, Customers.custdistdb"_s,
        u"FROM \"Customers.DB\" Customers"_s,
        u"   LEFT OUTER JOIN (SELECT CustNo, COUNT(OperateNO) OperateCount, SUM(GoalAmount) SumGoalAmount"_s,
        u"                    FROM \"Operates.DB\" GROUP BY CustNo) Ops"_s,
        u"   ON (Customers.CustNo = Ops.CustNo)"_s,
        u"GROUP BY Customers.CustName_S, Customers.CreateTime, Customers.CustLevel, Customers.Isconsult, Customers.custdistdb, Customers.AccessoryPath"_s};
}

void fillWorkTable(datamodule::TDMOrvane &dm)
{
    db::Table &list = *dm.tlbCustList;
    db::Dataset::ControlsGuard controls(list);
    dm.QryCustList->close();
    list.open(); // exclusive: a second program on the same data fails here
    {
        // Empty and refill in one transaction: a failure keeps the previous list.
        db::Transaction tx(db::Connection::get(list.alias()));
        db::Query statement;
        statement.setAlias(list.alias());
        statement.setSql(u"DELETE FROM \"TempCustList.DB\""_s);
        statement.execSql();
        statement.setSql(fillStatement());
        statement.execSql();
        tx.commit();
    }
    list.refresh();
    list.first();
}

// The number of the customer a list row stands for. A row is one group of customers agreeing in
// every value it copies, so two customers of one short name have rows of their own, each
// opening its own customer; customers alike in all of them share a row, which opens the first.
std::optional<qint64> listRowCustomerNumber(const db::Table &list, bool anyLetterCase)
{
    db::Query q;
    q.setAlias(list.alias());
    q.setSql({u"SELECT MIN(CustNo) AS CustNo FROM \"Customers.DB\" Customers"_s,
              anyLetterCase ? u"WHERE UPPER(CustName_S) = UPPER(:Name)"_s : u"WHERE CustName_S = :Name"_s,
              u"  AND COALESCE(CreateTime, '') = COALESCE(:Created, '')"_s,
              u"  AND COALESCE(CustLevel, '') = COALESCE(:Level, '') AND COALESCE(custdistdb, '') = COALESCE(:Dist, '')"_s,
              u"  AND COALESCE(AccessoryPath, '') = COALESCE(:Folder, '')"_s,
              u"  AND COALESCE(IsConsult, 0) = COALESCE(:Consult, 0)"_s});
    q.setParam(u"Name"_s, list.field(u"CustName_S"_s).value());
    q.setParam(u"Created"_s, list.field(u"CreateTime"_s).value());
    q.setParam(u"Level"_s, list.field(u"CustLevel"_s).value());
    q.setParam(u"Dist"_s, list.field(u"custdistdb"_s).value());
    q.setParam(u"Folder"_s, list.field(u"AccessoryPath"_s).value());
    q.setParam(u"Consult"_s, list.field(u"IsConsult"_s).value());
    q.open();
    const db::Field &no = q.field(u"CustNo"_s);
    if (no.isNull())
        return std::nullopt;
    return no.value().toLongLong();
}

} // namespace

void buildCustomerList(datamodule::TDMOrvane &dm)
{
    dm.tlbCustDist->open();
    // The customer table is what a double click on the list opens into: loaded now, the first
    // double click does not wait for 10,000 customers to load.
    dm.tlbCust->open();
    {
        const datamodule::TDMOrvane::ScrollSyncPause pause(dm);
        fillWorkTable(dm);
    }
    syncCustListRow(dm);
    dm.QryCustList->close();
}

QString custListRowFolder(const datamodule::TDMOrvane &dm)
{
    const db::Table &list = *dm.tlbCustList;
    if (!list.isActive())
        return datamodule::AccessoryRoot;
    // An empty path gives the root itself.
    return datamodule::accessoryFolder(list.field(u"AccessoryPath"_s).asString());
}

void syncCustListRow(datamodule::TDMOrvane &dm) { dm.syncAttachmentPanel(custListRowFolder(dm)); }

std::optional<ListCustomer> openListCustomer(datamodule::TDMOrvane &dm)
{
    const db::Table &list = *dm.tlbCustList;
    if (!list.isActive() || list.isEmpty())
        return std::nullopt;
    const QString name = list.field(u"CustName_S"_s).asString();
    if (name.isEmpty())
        return std::nullopt;

    // A name spelt exactly so goes before one that differs in letter case only (renamed since
    // the list was built), so "ABC" does not open "abc".
    std::optional<qint64> custNo = listRowCustomerNumber(list, false);
    if (!custNo)
        custNo = listRowCustomerNumber(list, true);
    if (!custNo)
        return std::nullopt;
    db::Table &cust = *dm.tlbCust;
    cust.open();
    bool found = false;
    {
        db::Dataset::ControlsGuard controls(cust);
        found = cust.locate(u"CustNo"_s, *custNo);
    }
    if (!found)
        return std::nullopt;
    ListCustomer opened{cust.field(u"CustName_S"_s).asString(), cust.field(u"CreateTime"_s).asString()};
    for (db::Table *t : {dm.tlbLinkman, dm.tlbOperates, dm.tlbType, dm.tlbOrigin, dm.tlbEvolveType, dm.tlbOperateItems,
                         dm.tlbAlarm})
        t->open();
    return opened;
}

} // namespace customers
