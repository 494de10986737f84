/*
 * Acts on the current row of the find window's four result queries. Opening moves the data
 * module's shared customer, business, item and contact datasets to the row's records by their key
 * numbers. Each open reports Nothing when the row lacks a name or title, NotFound with a warning
 * when a key no longer locates, and otherwise Customer or Business with the short name, creation
 * text and folder. Deleting removes the row's record and its dependents through QryDeleteSelected
 * in one transaction, and the question asked first names a customer by its full name.
 */
#include "customers/FindResults.h"

#include "business/BusinessLocate.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "datamodule/DMOrvane.h"
#include "datamodule/General.h"

using namespace Qt::StringLiterals;

namespace customers {

namespace {

using Outcome = OpenedResult::Outcome;

QString text(const db::Query &q, const QString &field) { return q.field(field).asString(); }

// A key of the current row; nothing for a null one.
std::optional<qint64> key(const db::Query &q, const QString &field)
{
    const db::Field &f = q.field(field);
    if (f.isNull())
        return std::nullopt;
    bool ok = false;
    // A value that does not convert to a number counts as missing, just like a null.
    const qint64 value = f.value().toLongLong(&ok);
    return ok ? std::optional(value) : std::nullopt;
}

OpenedResult notFound(const QString &message) { return {.outcome = Outcome::NotFound, .message = message}; }

// Moves to the customer (and business record) of the row and fills in what every open reports.
std::optional<business::OpenedBusiness> openCustomerOf(datamodule::TDMOrvane &dm, const db::Query &q,
                                                       OpenedResult &result,
                                                       std::optional<qint64> operateNo = std::nullopt)
{
    const auto custNo = key(q, u"CustNo"_s);
    // A row without CustNo, such as a contact without a customer, makes the callers report
    // NotFound.
    if (!custNo)
        return std::nullopt;
    auto opened = business::openBusinessRecord(dm, *custNo, operateNo);
    if (!opened)
        return std::nullopt;
    // The result is filled only when the move succeeded.
    result.shortName = opened->shortName;
    result.createTimeText = opened->createTimeText;
    // The folder comes from the row's AccessoryPath: Customers' for customer and contact rows,
    // Operates' for business record and item rows.
    result.folder = datamodule::accessoryFolder(text(q, u"AccessoryPath"_s));
    return opened;
}

OpenedResult openCustomer(datamodule::TDMOrvane &dm, const db::Query &q)
{
    OpenedResult result;
    // An empty short name leaves the outcome at Nothing.
    if (text(q, u"CustName_S"_s).isEmpty())
        return result;
    if (!openCustomerOf(dm, q, result))
        return notFound(u"对不起，找不到你查找的客户！"_s);
    result.outcome = Outcome::Customer;
    return result;
}

OpenedResult openBusiness(datamodule::TDMOrvane &dm, const db::Query &q, const QString &notFoundText)
{
    OpenedResult result;
    const auto operateNo = key(q, u"OperateNO"_s);
    // A missing OperateNO is passed as -1, not left out, so a business record is still sought by
    // number.
    const auto opened = openCustomerOf(dm, q, result, operateNo.value_or(-1));
    // The title is tested after the move: a row with no title still moves the customer datasets
    // but reports Nothing.
    if (text(q, u"OperateTitle"_s).isEmpty())
        return {};
    if (!opened || !opened->recordFound)
        return notFound(notFoundText);
    result.outcome = Outcome::Business;
    return result;
}

OpenedResult openItem(datamodule::TDMOrvane &dm, const db::Query &q)
{
    const QString message = u"对不起，查找业务流出错！"_s;
    OpenedResult result = openBusiness(dm, q, message);
    // A failed business open is passed on unchanged. An empty description stops at the business
    // record, with no item located.
    if (result.outcome != Outcome::Business || text(q, u"ItemDescription"_s).isEmpty())
        return result;
    const auto itemNo = key(q, u"ItemNo"_s);
    db::Table &items = *dm.tlbOperateItems;
    items.open();
    bool found = false;
    if (itemNo) {
        // Controls are frozen and the scroll sync paused only for the locate; both are released at
        // the end of the block.
        db::Dataset::ControlsGuard controls(items);
        const datamodule::TDMOrvane::ScrollSyncPause pause(dm);
        found = items.locate(u"ItemNo"_s, *itemNo);
    }
    // A null ItemNo also ends here as NotFound.
    return found ? result : notFound(message);
}

OpenedResult openContact(datamodule::TDMOrvane &dm, const db::Query &q)
{
    OpenedResult result;
    // A contact without a customer is listed, but has no page to open on.
    if (text(q, u"CustName_S"_s).isEmpty() || text(q, u"Name"_s).isEmpty())
        return result;
    // The contact's customer is opened first, then the contact is located in tlbLinkman by its
    // number.
    if (!openCustomerOf(dm, q, result))
        return notFound(u"对不起，找不到你查找的联系人！"_s);
    const auto linkmanNo = key(q, u"LinkmanNO"_s);
    db::Table &contacts = *dm.tlbLinkman;
    bool found = false;
    if (linkmanNo) {
        db::Dataset::ControlsGuard controls(contacts);
        // Unlike the item locate, this one does not pause the data module's scroll sync.
        found = contacts.locate(u"LinkmanNO"_s, *linkmanNo);
    }
    if (!found)
        return notFound(u"对不起，找不到你查找的联系人！"_s);
    result.outcome = Outcome::Customer;
    return result;
}

// Runs one delete statement through QryDeleteSelected with its number bound.
void runDelete(db::Query &runner, const QStringList &lines, const QString &param, qint64 value)
{
    // The one runner serves several statements in turn, so each is closed, cleared and unprepared
    // before the next is loaded, bound and prepared.
    runner.close();
    runner.clearSql();
    runner.unprepare();
    runner.setSql(lines);
    runner.setParam(param, value);
    runner.prepare();
    runner.execSql();
}

} // namespace

db::Query &resultQuery(datamodule::TDMOrvane &dm, FindKind kind)
{
    switch (kind) {
    case FindKind::Customer:
        return *dm.QryFind;
    case FindKind::Business:
        return *dm.QryFind2;
    case FindKind::Item:
        return *dm.QryFind3;
    case FindKind::Contact:
        return *dm.QryFind4;
    }
    Q_UNREACHABLE();
}

OpenedResult openResult(datamodule::TDMOrvane &dm, FindKind kind)
{
    const db::Query &q = resultQuery(dm, kind);
    // No active query or no row means there is nothing to open.
    if (!q.isActive() || q.isEmpty())
        return {};
    switch (kind) {
    case FindKind::Customer:
        return openCustomer(dm, q);
    case FindKind::Business:
        return openBusiness(dm, q, u"对不起，查找业务出错！"_s);
    case FindKind::Item:
        return openItem(dm, q);
    case FindKind::Contact:
        return openContact(dm, q);
    }
    Q_UNREACHABLE();
}

QString deleteQuestion(datamodule::TDMOrvane &dm, FindKind kind)
{
    switch (kind) {
    case FindKind::Customer: {
        // Named by its full name: two customers may look alike by their short names.
        const db::Query &q = resultQuery(dm, kind);
        // The full name is trimmed, the short name is used when it is blank, and the question is
        // generic when both are empty.
        QString name = q.isActive() && !q.isEmpty() ? text(q, u"CustName_A"_s).trimmed() : QString();
        if (name.isEmpty() && q.isActive() && !q.isEmpty())
            name = text(q, u"CustName_S"_s);
        if (name.isEmpty())
            return u"与该客户相关的业务流、联系人将全部删除，你想删除该客户吗？"_s;
        return u"与客户“%1”相关的业务流、联系人将全部删除，你想删除该客户吗？"_s.arg(name);
    }
    case FindKind::Business:
        return u"该业务和业务下的所有业务流将删除，你想删除该业务吗？"_s;
    case FindKind::Item:
        return u"你想删除该业务流吗？"_s;
    case FindKind::Contact:
        return u"你想删除该联系人吗？"_s;
    }
    Q_UNREACHABLE();
}

bool deleteResult(datamodule::TDMOrvane &dm, FindKind kind)
{
    const db::Query &q = resultQuery(dm, kind);
    if (!q.isActive() || q.isEmpty())
        return false;
    db::Query &runner = *dm.QryDeleteSelected;
    const auto number = [&](const QString &field) { return key(q, field); };

    std::optional<qint64> no;
    // Opened before the switch. A missing key returns before any delete, and commit comes only
    // after every statement of the kind.
    db::Transaction tx(db::Connection::get(runner.alias()));
    switch (kind) {
    case FindKind::Customer:
        if (!(no = number(u"CustNO"_s)))
            return false;
        // Items go first because their subquery finds them through the Operates rows, which the
        // next statement removes.
        runDelete(runner,
                  {u"delete from OperateItems where OperateNO IN"_s,
                   u" (Select OperateNO from Operates where CustNO=:CustNO)"_s},
                  u"CustNO"_s, *no);
        runDelete(runner, {u"delete from Operates where CustNO=:CustNO"_s}, u"CustNO"_s, *no);
        runDelete(runner, {u"delete from Linkmans where CustNO=:CustNO"_s}, u"CustNO"_s, *no);
        runDelete(runner, {u"delete from Customers where CustNO=:CustNO"_s}, u"CustNO"_s, *no);
        break;
    case FindKind::Business:
        if (!(no = number(u"OperateNO"_s)))
            return false;
        runDelete(runner, {u"delete from OperateItems where OperateNO=:OperateNO"_s}, u"OperateNO"_s, *no);
        runDelete(runner, {u"delete from Operates where OperateNo=:OperateNO"_s}, u"OperateNO"_s, *no);
        break;
    case FindKind::Item:
        if (!(no = number(u"ItemNo"_s)))
            return false;
        runDelete(runner, {u"delete from OperateItems where ItemNo=:ItemNo"_s}, u"ItemNo"_s, *no);
        break;
    case FindKind::Contact:
        if (!(no = number(u"LinkmanNO"_s)))
            return false;
        runDelete(runner, {u"delete from Linkmans where LinkmanNO=:LinkmanNO"_s}, u"LinkmanNO"_s, *no);
        break;
    }
    // Reached only after all of the kind's deletes ran without throwing.
    tx.commit();
    return true;
}

} // namespace customers
