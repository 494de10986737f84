/*
 * Describes, for each business and customer lookup list, which table and field of the records hold
 * its values, and refuses to delete an entry that records still use. Each accessor returns a
 * function-local static built on its first call, so the returned references stay valid for the
 * rest of the run. lookupDeleteRefusal counts matching records with a query on the list dataset's
 * own alias and turns a nonzero count into a message.
 */
#include "datamodule/LookupUse.h"

#include "platform/db/Query.h"

using namespace Qt::StringLiterals;

namespace datamodule {

namespace {
const auto kBusiness = u"条业务"_s;
const auto kCustomers = u"个客户"_s;
} // namespace

const LookupUse &typeUse()
{
    static const LookupUse use{u"TypeID"_s, u"OperateTypeName_S"_s, u"Operates.db"_s, u"TypeID"_s, kBusiness};
    return use;
}

const LookupUse &originUse()
{
    static const LookupUse use{u"OriginID"_s, u"OperateOriginName"_s, u"Operates.db"_s, u"OriginID"_s, kBusiness};
    return use;
}

const LookupUse &evolveUse()
{
    static const LookupUse use{u"EvolveName"_s, u"EvolveName"_s, u"Operates.db"_s, u"Evolve"_s, kBusiness};
    return use;
}

const LookupUse &custLevelUse()
{
    static const LookupUse use{u"CustLevelNO"_s, u"CustLevelName"_s, u"Customers.db"_s, u"CustLevel"_s, kCustomers};
    return use;
}

const LookupUse &custDistUse()
{
    static const LookupUse use{u"CustDist"_s, u"CustDist"_s, u"Customers.db"_s, u"CustDistdb"_s, kCustomers};
    return use;
}

const LookupUse &custTypeUse()
{
    static const LookupUse use{u"CustTypeName"_s, u"CustTypeName"_s, u"Customers.db"_s, u"CustTypeName"_s, kCustomers};
    return use;
}

const LookupUse &vocationUse()
{
    static const LookupUse use{u"VocatName"_s, u"VocatName"_s, u"Customers.db"_s, u"CustVocation"_s, kCustomers};
    return use;
}

QString lookupDeleteRefusal(const db::Dataset &list, const LookupUse &use)
{
    // A new entry not yet stored is only dropped.
    if (!list.isActive() || list.isEmpty() || list.state() == db::State::Insert)
        return {};
    const QVariant value = list.field(use.valueField).value();
    // An entry with no value has nothing to count, so its deletion is allowed.
    if (value.isNull() || value.toString().isEmpty())
        return {};
    db::Query count;
    count.setAlias(list.alias());
    // Table and field names come from the fixed LookupUse descriptions and are spliced into the
    // text; only the value is bound as a parameter.
    count.setSql(u"SELECT COUNT(*) AS N FROM \"%1\" WHERE %2 = :Value"_s.arg(use.usingTable, use.usingField));
    count.setParam(u"Value"_s, value);
    count.open();
    const int used = count.field(u"N"_s).asInteger();
    if (used == 0)
        return {};
    QString name = list.field(use.nameField).asString();
    // An entry without a name is named by its value in the message.
    if (name.isEmpty())
        name = value.toString();
    return u"有 %1 %2使用“%3”，不能删除。"_s.arg(used).arg(use.recordsNoun, name);
}

QString unclassifiedText() { return u"（未分类）"_s; }

QString unclassifiedParam() { return u"Unclassified"_s; }

// An outer-joined row with no match gives NULL, which COALESCE replaces with the bound text; every
// query using this must bind unclassifiedParam().
QString orUnclassified(const QString &column) { return u"COALESCE(%1, :%2)"_s.arg(column, unclassifiedParam()); }

} // namespace datamodule
