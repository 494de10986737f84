/*
 * Builds the level choice offered for a recipient search and turns the page's conditions into SQL
 * with named parameters, or into a refusal message. levelChoice pairs each entry with a code,
 * empty for the fixed entries, and planSearch reads an index back through that same pair of lists,
 * so both must come from one levelChoice call. selectedAddresses collects the e-mail addresses of
 * marked rows from any dataset that has Selected and Email fields.
 */
#include "envelopes/RecipientSearch.h"

#include "platform/db/Dataset.h"

using namespace Qt::StringLiterals;

namespace envelopes {

QString allMailRecipientsEntry() { return u"全部邮件接收人"_s; }
QString allCustomersEntry(Program program)
{
    return program == Program::Orvane ? u"全部客户地址"_s : u"全部客户"_s;
}
QString allDistrictsEntry() { return u"所有区域"_s; }

// Orvane gets two fixed entries and Tessivo one; the rest are level codes with a program-specific
// suffix, and codes beyond LevelSlots entries in total are dropped. Example: Orvane with 12 codes
// keeps 9 of them (2 fixed + 9 = 11), while Tessivo keeps 10.
LevelChoice levelChoice(Program program, const QStringList &levelCodes)
{
    LevelChoice choice;
    if (program == Program::Orvane) {
        choice.entries << allMailRecipientsEntry();
        choice.codes << QString();
    }
    choice.entries << allCustomersEntry(program);
    choice.codes << QString();
    const QString suffix = program == Program::Orvane ? u"级客户地址"_s : u"级客户"_s;
    for (const QString &code : levelCodes) {
        // Counted on codes, which include the empty fixed ones, so the fixed entries use up slots.
        if (choice.codes.size() >= LevelSlots)
            break;
        choice.entries << code + suffix;
        choice.codes << code;
    }
    return choice;
}

namespace {

// The contact's PostCode comes first; the customer's gets its own name.
const QString recipientBase = u"SELECT Customers.CustNo, Customers.CustLevel, Linkmans.LinkmanNO, Linkmans.Name, "
                              "Linkmans.DepDuty, Linkmans.PhoneOffice, Linkmans.Fax, Linkmans.MobilePhone, "
                              "Linkmans.PhoneHome, Linkmans.Email, Linkmans.OfficeAddress, Linkmans.HomeAddress, "
                              "Linkmans.PostCode, Linkmans.HomePage, Linkmans.LinkmanMemo, Linkmans.Selected, "
                              "CASE WHEN Linkmans.Selected THEN '√' ELSE '×' END AS SelectedMark, "
                              "Customers.CustName_S, Customers.CustName_A, Customers.Address, "
                              "Customers.PostCode AS CustPostCode, Customers.CustDistDB "
                              "FROM Customers INNER JOIN Linkmans ON (Customers.CustNo = Linkmans.CustNo)"_s;

} // namespace

QString allContactsSql()
{
    return u"SELECT Linkmans.*, CASE WHEN Linkmans.Selected THEN '√' ELSE '×' END AS SelectedMark FROM Linkmans"_s;
}

SearchPlan planSearch(Program program, const LevelChoice &levels, const SearchInput &input)
{
    SearchPlan plan;
    QStringList where;
    if (input.byLevel) {
        // An index outside the choice, including -1 for nothing chosen, refuses the whole search.
        // The first refused condition, in level, district, name order, gives the message.
        if (input.levelIndex < 0 || input.levelIndex >= levels.entries.size()) {
            plan.refusal = u"请选择您需要查询的客户级别！"_s;
            return plan;
        }
        const QString entry = levels.entries.at(input.levelIndex);
        if (program == Program::Orvane && entry == allMailRecipientsEntry()) {
            // Every contact person; the other conditions concern customers and do not apply.
            plan.allMailRecipients = true;
        } else if (!levels.codes.at(input.levelIndex).isEmpty()) {
            where << u"Customers.CustLevel = :Level"_s;
            // An empty code is the all-customers entry, which adds no condition.
            plan.params.insert(u"Level"_s, levels.codes.at(input.levelIndex));
        }
    }
    if (input.byDistrict) {
        if (input.district.isEmpty()) {
            plan.refusal = u"请选择您需要查询的客户地区！"_s;
            return plan;
        }
        // The all-districts entry adds no condition, but the district still has to be non-empty to
        // get here.
        if (input.district != allDistrictsEntry()) {
            where << u"Customers.CustDistdb = :District"_s;
            plan.params.insert(u"District"_s, input.district);
        }
    }
    if (input.byName) {
        if (input.shortName.isEmpty()) {
            plan.refusal = u"请选择您需要查询的的客户简称！"_s;
            return plan;
        }
        where << u"Customers.CustName_S = :ShortName"_s;
        plan.params.insert(u"ShortName"_s, input.shortName);
    }
    // District and name were still checked for emptiness above, so they can refuse a
    // mail-recipients search; their conditions and parameters are then dropped.
    if (plan.allMailRecipients) {
        plan.sql = allContactsSql();
        plan.params.clear();
        return plan;
    }
    // Conditions are joined in level, district, name order. For example, level and name give "
    // WHERE Customers.CustLevel = :Level AND Customers.CustName_S = :ShortName".
    plan.sql = where.isEmpty() ? recipientBase : recipientBase + u" WHERE "_s + where.join(u" AND "_s);
    return plan;
}

QStringList selectedAddresses(db::Dataset &source)
{
    QStringList addresses;
    // A missing field returns an empty list, and an exception keeps whatever was collected before
    // it.
    try {
        const int selected = source.fieldIndex(u"Selected"_s);
        const int email = source.fieldIndex(u"Email"_s);
        if (selected < 0 || email < 0)
            return addresses;
        // Prepending puts later rows first: if rows 1 and 3 are selected, the result is [row 3's
        // address, row 1's address].
        for (int row = 0; row < source.recordCount(); ++row) {
            if (source.rowValue(row, selected).toBool())
                addresses.prepend(source.rowValue(row, email).toString());
        }
    } catch (const std::exception &) {
        // what was collected so far is used
    }
    return addresses;
}

} // namespace envelopes
