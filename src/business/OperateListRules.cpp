/*
 * Builds, opens and reads the data module's business list query QryOperateList. A box text maps to
 * a choice, the choice to a statement, and refreshOperateList binds the dates and the completion
 * flag, reopens the query and points the attachment panel at the current row's folder.
 * openOperateListRow reads the current row's keys and opens the record through openBusinessRecord.
 */
#include "business/OperateListRules.h"

#include "business/BusinessLocate.h"
#include "datamodule/DMOrvane.h"
#include "datamodule/General.h"
#include "datamodule/LookupUse.h"
#include "platform/db/Query.h"

using namespace Qt::StringLiterals;

namespace business {

std::optional<OperateListChoice> operateListChoice(const QString &text)
{
    // The position in the text list is the enum value: "全部业务" is All, "未完成业务" Unfinished, "已完成业务"
    // Finished, so both lists must keep the same order.
    const qsizetype at = operateListChoiceTexts().indexOf(text);
    if (at < 0)
        return std::nullopt;
    return static_cast<OperateListChoice>(at);
}

QString operateListStatement(OperateListChoice choice)
{
    // A record without a type (or whose type was deleted) is listed all the same, as "（未分类）".
    QString sql = u"SELECT Customers.CustName_S, Operates.OperateTitle, Operates.GoalAmount, Operates.PaymentAmount, "_s
                  + datamodule::orUnclassified(u"Operatetype.OperateTypeName"_s)
                  + u" AS OperateTypeName,"
                    " Operates.EndOperate,Operates.AccessoryPath,Operates.createtime,operates.operateno,Operates.CustNO"
                    " FROM \"Customers.DB\" Customers INNER JOIN \"Operates.DB\" Operates ON (Customers.CustNO = Operates.CustNO)"
                    " LEFT OUTER JOIN \"OperateType.DB\" Operatetype ON (Operates.TypeID = Operatetype.TypeID)"
                    " WHERE (Operates.CreateTime >= :StartTime)"_s;
    // All binds no :IsEndOperate, so its statement must not name it.
    if (choice == OperateListChoice::All)
        sql += u"\tAND  (Operates.CreateTime <= :EndTime)"_s;
    else
        sql += u"\tAND  (Operates.CreateTime <= :EndTime) AND  (Operates.EndOperate = :IsEndOperate)  "_s;
    // The list opens sorted by customer: the store sorts along its name index, far cheaper than
    // the grid sorting 100,000 rows it has not read.
    return sql + u" ORDER BY Customers.CustName_S, Operates.OperateNO"_s;
}

void refreshOperateList(datamodule::TDMOrvane &dm, const QDate &start, const QDate &end, OperateListChoice choice)
{
    db::Query &q = *dm.QryOperateList;
    {
        // The pause ends with this block, before syncOperateListRow reads the new row.
        const datamodule::TDMOrvane::ScrollSyncPause pause(dm);
        q.close();
        // Unprepared before the statement text changes, so the new text is prepared afresh below.
        q.unprepare();
        q.setSql(operateListStatement(choice));
        q.setParam(u"StartTime"_s, start);
        q.setParam(u"EndTime"_s, end);
        q.setParam(datamodule::unclassifiedParam(), datamodule::unclassifiedText());
        if (choice != OperateListChoice::All)
            q.setParam(u"IsEndOperate"_s, choice == OperateListChoice::Finished);
        q.prepare();
        q.open();
    }
    syncOperateListRow(dm);
}

QString operateListRowFolder(const datamodule::TDMOrvane &dm)
{
    const db::Query &q = *dm.QryOperateList;
    // A closed or empty list points the panel at the attachment root.
    if (!q.isActive() || q.isEmpty())
        return datamodule::AccessoryRoot;
    return datamodule::accessoryFolder(q.field(u"AccessoryPath"_s).asString());
}

void syncOperateListRow(datamodule::TDMOrvane &dm) { dm.syncAttachmentPanel(operateListRowFolder(dm)); }

std::optional<OpenedBusiness> openOperateListRow(datamodule::TDMOrvane &dm)
{
    const db::Query &list = *dm.QryOperateList;
    if (!list.isActive() || list.isEmpty())
        return std::nullopt;
    const qint64 operateNo = list.field(u"OperateNO"_s).value().toLongLong();
    qint64 custNo = list.field(u"CustNO"_s).value().toLongLong();
    // The record may have moved to another customer since the refresh: its own CustNo counts.
    db::Query owner;
    owner.setSql(u"SELECT CustNo FROM \"Operates.DB\" WHERE OperateNO = :OperateNO"_s);
    owner.setParam(u"OperateNO"_s, operateNo);
    owner.open();
    // When the record is gone the lookup is empty and the list's CustNO is kept;
    // openBusinessRecord then decides what is found.
    if (!owner.isEmpty())
        custNo = owner.field(0).value().toLongLong();
    owner.close();
    return openBusinessRecord(dm, custNo, operateNo);
}

} // namespace business
