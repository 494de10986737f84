#include "customers/FindStatements.h"
#include "datamodule/LookupUse.h"

#include "platform/db/Query.h"

using namespace Qt::StringLiterals;

namespace customers {

namespace {

// Longer texts are refused rather than handed to the engine, whose pattern length is limited;
// no stored field comes near it.
constexpr int MaxConditionLength = 1000;

QString contains(const QString &text) { return u'%' + text + u'%'; }

// Builds a statement from fixed fragments and bound conditions.
class Builder
{
public:
    Builder &add(const QString &fragment)
    {
        // The fragments are joined without a separator; a parameter name would swallow a word
        // that follows it directly ("... LIKE :Title" + "ORDER BY ...").
        if (!m_sql.isEmpty() && !fragment.isEmpty() && m_sql.back().isLetterOrNumber() && fragment.front().isLetter())
            m_sql += u' ';
        m_sql += fragment;
        return *this;
    }
    // A LIKE condition: the fragment names its parameter, bound to the text with "%" around it.
    Builder &like(const QString &fragment, const QString &param, const QString &text)
    {
        m_params.insert(param, contains(text));
        return add(fragment);
    }
    Builder &param(const QString &name, const QVariant &value)
    {
        m_params.insert(name, value);
        return *this;
    }
    Builder &likeIfFilled(const QString &fragment, const QString &param, const QString &text)
    {
        return text.isEmpty() ? *this : like(fragment, param, text);
    }
    Builder &datesIfBoth(const FindConditions &c)
    {
        if (!c.startDate.isValid() || !c.endDate.isValid())
            return *this;
        m_params.insert(u"StartDate"_s, c.startDate);
        m_params.insert(u"EndDate"_s, c.endDate);
        return add(u"and (Operates.CreateTime>=:StartDate and Operates.CreateTime<=:EndDate)"_s);
    }
    FindStatement done() const { return {m_sql, m_params}; }

private:
    QString m_sql;
    QVariantMap m_params;
};

FindStatement customerStatement(const FindConditions &c)
{
    return Builder()
        .add(u"SELECT CustName_S, CustNum, CustName_A, Address, PostCode, Phone1, Phone2, Fax, Email, HomePage, CreateTime, CustLevel,CustNO,AccessoryPath,custdistdb,custmemo"_s)
        .add(u"  FROM Customers"_s)
        .like(u"  WHERE (CustName_S LIKE :CustName)"_s, u"CustName"_s, c.first)
        .likeIfFilled(u" and (Custlevel LIKE :CustLevel)"_s, u"CustLevel"_s, c.second)
        .likeIfFilled(u" and (custdistdb LIKE :CustDist)"_s, u"CustDist"_s, c.third)
        .likeIfFilled(u" and (CustTypeName LIKE :CustType)"_s, u"CustType"_s, c.type)
        .likeIfFilled(u" and(custom1 like :Custom1)"_s, u"Custom1"_s, c.custom1)
        .likeIfFilled(u" and(custom2 like :Custom2)"_s, u"Custom2"_s, c.custom2)
        .likeIfFilled(u" and(custom3 like :Custom3)"_s, u"Custom3"_s, c.custom3)
        .done();
}

// The business, item and contact rows also carry the customer's number (and the contact's),
// so the window opens and deletes exactly the row the user chose.
FindStatement businessStatement(const FindConditions &c)
{
    return Builder()
        .param(datamodule::unclassifiedParam(), datamodule::unclassifiedText())
        .add(u"SELECT Operates.OperateTitle, Customers.CustName_S, %1 AS OperateTypeName, %2 AS OperateOriginName,"_s.arg(
            datamodule::orUnclassified(u"Operatetype.OperateTypeName"_s), datamodule::orUnclassified(u"Operateorigin.OperateOriginName"_s)))
        .add(u"Operates.GoalAmount,Operates.PaymentAmount,Operates.CreateTime, Operates.SignDate, Operates.EndOperate, Operates.EndOperateMemo,Operates.OperateNO,Operates.AccessoryPath,Operates.CustNo"_s)
        .add(u" FROM \"Customers.DB\" Customers"_s)
        .add(u" INNER JOIN \"Operates.DB\" Operates"_s)
        .add(u" ON  (Operates.CustNo = Customers.CustNo)"_s)
        // A record without a type or origin is found all the same, shown as "（未分类）".
        .add(u" LEFT OUTER JOIN \"OperateType.DB\" Operatetype"_s)
        .add(u" ON  (Operates.TypeID = Operatetype.TypeID)"_s)
        .add(u" LEFT OUTER JOIN \"OperateOrigin.db\" Operateorigin"_s)
        .add(u" ON  (Operates.OriginID = Operateorigin.OriginID)"_s)
        .like(u"  WHERE (%1 LIKE :Origin)"_s.arg(datamodule::orUnclassified(u"Operateorigin.Operateoriginname"_s)), u"Origin"_s,
              c.first)
        .datesIfBoth(c)
        .likeIfFilled(u" and (Operates.OperateTitle LIKE :Title)"_s, u"Title"_s, c.second)
        .add(u" ORDER BY Operates.CreateTime DESC"_s)
        .done();
}

// Shown in description order, as the grid starts; items of one description newest first.
// The title condition makes every row an inner join of the three tables, so the statement joins
// them so: with the same rows, the engine may then start from the items in description order
// (nothing typed, or a description) or from the matching business records (a title), instead of
// walking every item and sorting them all.
FindStatement itemStatement(const FindConditions &c)
{
    Builder b;
    b.add(u"SELECT Operateitems.ItemDescription, Operateitems.ExecDate, Customers.CustName_S, Operates.OperateTitle, Operateitems.InOrOut, Operateitems.ItemSun,Operateitems.CurrID,Operateitems.RMB,OperateItems.ItemNo,Operates.AccessoryPath,operates.operateno,Operates.CustNo"_s);
    if (c.first.isEmpty())
        b.add(u" FROM \"OperateItems.DB\" Operateitems"_s)
            .add(u"  INNER JOIN \"Operates.DB\" Operates"_s)
            .add(u"  ON  (Operates.OperateNO = Operateitems.OperateNo)"_s);
    else
        b.add(u" FROM \"Operates.DB\" Operates"_s)
            .add(u"  CROSS JOIN \"OperateItems.DB\" Operateitems"_s)
            .add(u"  ON  (Operates.OperateNO = Operateitems.OperateNo)"_s);
    return b.add(u"  INNER JOIN \"Customers.DB\" Customers"_s)
        .add(u"  ON  (Customers.CustNo = Operates.CustNo)"_s)
        .like(u"  WHERE Operates.operatetitle Like :Title"_s, u"Title"_s, c.first)
        .likeIfFilled(u"and  (ItemDescription  LIKE :Description)"_s, u"Description"_s, c.second)
        .datesIfBoth(c)
        .add(u"ORDER BY Operateitems.ItemDescription, Operateitems.ExecDate DESC"_s)
        .done();
}

// Every contact, with its customer where it has one. Written as the contacts joined to their
// customers (the same rows as the customers joined to every contact), which the engine reads
// row by row through the keys.
FindStatement contactStatement(const FindConditions &c)
{
    return Builder()
        .add(u"SELECT Linkmans.Name, Customers.CustName_S, Linkmans.DepDuty, Linkmans.PhoneOffice, "_s)
        .add(u" Linkmans.Email, Linkmans.MobilePhone, Linkmans.PhoneHome, Linkmans.Fax, Linkmans.OfficeAddress, Linkmans.HomeAddress, Linkmans.PostCode, Linkmans.HomePage,Customers.AccessoryPath,Linkmans.LinkmanNO,Linkmans.CustNo"_s)
        .add(u" FROM \"Linkmans.DB\" Linkmans"_s)
        .add(u"   LEFT OUTER JOIN \"Customers.DB\" Customers"_s)
        .add(u"  ON  (Linkmans.CustNo = Customers.CustNo)"_s)
        .like(u"  WHERE (Name LIKE :Name)"_s, u"Name"_s, c.first)
        .likeIfFilled(u" and ((PhoneOffice LIKE :Phone) or (MobilePhone LIKE :Phone) or (PhoneHome LIKE :Phone))"_s,
                      u"Phone"_s, c.second)
        .likeIfFilled(u" and (OfficeAddress LIKE :Address)"_s, u"Address"_s, c.third)
        .add(u" ORDER BY Linkmans.Name"_s)
        .done();
}

} // namespace

FindStatement findStatement(FindKind kind, const FindConditions &conditions)
{
    switch (kind) {
    case FindKind::Customer:
        return customerStatement(conditions);
    case FindKind::Business:
        return businessStatement(conditions);
    case FindKind::Item:
        return itemStatement(conditions);
    case FindKind::Contact:
        return contactStatement(conditions);
    }
    Q_UNREACHABLE();
}

std::optional<QString> findRefusal(const FindConditions &c)
{
    for (const QString *text : {&c.first, &c.second, &c.third, &c.type, &c.custom1, &c.custom2, &c.custom3})
        if (text->size() > MaxConditionLength)
            return u"查询条件太长（不能超过%1个字符），请缩短后再查询！"_s.arg(MaxConditionLength);
    return std::nullopt;
}

FindStatement repeatStatement(const QString &keyword)
{
    return Builder()
        .add(u"Select CustName_S,CustName_A,Address FROM Customers.DB"_s)
        .like(u"  WHERE (CustName_S LIKE :Keyword)"_s, u"Keyword"_s, keyword)
        .done();
}

void loadStatement(db::Query &query, const FindStatement &statement)
{
    query.close();
    query.unprepare();
    query.clearSql();
    query.addLine(statement.sql);
    for (auto it = statement.params.cbegin(); it != statement.params.cend(); ++it)
        query.setParam(it.key(), it.value());
    query.prepare();
}

} // namespace customers
