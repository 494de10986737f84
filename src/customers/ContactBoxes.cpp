/*
 * Declares the contact boxes over the contact table, each with field, caption, kind and the widget
 * names the page and the detail window give it. `addContactBoxes` places the eleven boxes both
 * windows show into a grid, and `takeContactBoxes` fetches the widgets a `BoxSet` built into named
 * pointers. Both work through the field names, which must match the declarations.
 */
#include "customers/ContactBoxes.h"

#include "platform/widgets/DBEdit.h"
#include "platform/widgets/DBHyperLinkEdit.h"

using namespace Qt::StringLiterals;

namespace customers {

// The list is a function-local static, built once on the first call and returned by reference
// afterwards.
const QList<Box> &contactBoxes()
{
    using enum BoxKind;
    // Page and detail window name every contact box alike.
    auto both = [](QString field, QString caption, QString name, BoxKind kind = Edit) {
        // Gives page and detail window the same widget name, so a box declared this way appears in
        // both.
        return Box{.field = std::move(field), .caption = std::move(caption), .kind = kind, .pageName = name,
                   .detailName = name};
    };
    // Leaves `pageName` unset, so these boxes are declared for the detail window only.
    auto detail = [](QString field, QString caption, QString name, BoxKind kind = Edit) {
        return Box{.field = std::move(field), .caption = std::move(caption), .kind = kind,
                   .detailName = std::move(name)};
    };
    // Email and HomePage use the Mail and WebPage kinds; the last six use `detail`, and Birthdy
    // and LinkmanMemo take the Date and Memo kinds.
    static const QList<Box> boxes{
        both(u"Name"_s, u"姓    名"_s, u"dxDBEditLKName"_s),
        both(u"DepDuty"_s, u"部门职务"_s, u"dxDBEditLKDepDuty"_s),
        both(u"PhoneOffice"_s, u"办公电话"_s, u"dxDBEditLKOPhone"_s),
        both(u"Fax"_s, u"传    真"_s, u"dxDBEditLKFax"_s),
        both(u"MobilePhone"_s, u"手    机"_s, u"dxDBEditLKMPhone"_s),
        both(u"PhoneHome"_s, u"家庭电话"_s, u"dxDBEditLKHPhone"_s),
        both(u"Email"_s, u"Email"_s, u"dxDBHLEdtLKEmail"_s, Mail),
        both(u"PostCode"_s, u"邮    编"_s, u"dxDBEditLKPostCode"_s),
        both(u"OfficeAddress"_s, u"办公地址"_s, u"dxDBEditLKOAddress"_s),
        both(u"HomeAddress"_s, u"家庭地址"_s, u"dxDBEditLKHAddress"_s),
        both(u"HomePage"_s, u"http：//"_s, u"dxDBHLEdtLKHomePage"_s, WebPage),
        detail(u"Birthdy"_s, u"生    日"_s, u"dxDBDateEdit1"_s, Date),
        detail(u"Nativeplace"_s, u"籍    贯"_s, u"dxDBEdit2"_s),
        detail(u"Taste"_s, u"爱    好"_s, u"dxDBEdit3"_s),
        detail(u"Charact"_s, u"性格特点"_s, u"dxDBEdit4"_s),
        detail(u"Weakness"_s, u"弱    点"_s, u"dxDBEdit5"_s),
        detail(u"LinkmanMemo"_s, u"备注"_s, u"dxMemoCust"_s, Memo),
    };
    return boxes;
}

void addContactBoxes(const BoxSet &boxes, QGridLayout *grid)
{
    // Rows 0 to 3 hold two pairs each, in columns 0 and 1; rows 4 to 6 span the row.
    boxes.addPair(grid, 0, 0, u"Name"_s);
    boxes.addPair(grid, 0, 1, u"DepDuty"_s);
    boxes.addPair(grid, 1, 0, u"PhoneOffice"_s);
    boxes.addPair(grid, 1, 1, u"Fax"_s);
    boxes.addPair(grid, 2, 0, u"MobilePhone"_s);
    boxes.addPair(grid, 2, 1, u"PhoneHome"_s);
    boxes.addPair(grid, 3, 0, u"Email"_s);
    boxes.addPair(grid, 3, 1, u"PostCode"_s);
    boxes.addWide(grid, 4, u"OfficeAddress"_s);
    boxes.addWide(grid, 5, u"HomeAddress"_s);
    boxes.addWide(grid, 6, u"HomePage"_s);
}

void ContactEditors::takeContactBoxes(const BoxSet &boxes)
{
    using widgets::DBEdit;
    using widgets::DBHyperLinkEdit;
    // Each type requested must match the box's kind: the Mail and WebPage boxes are fetched as
    // `DBHyperLinkEdit`, the rest as `DBEdit`; the detail-only boxes are not taken.
    dxDBEditLKName = boxes.get<DBEdit>(u"Name"_s);
    dxDBEditLKDepDuty = boxes.get<DBEdit>(u"DepDuty"_s);
    dxDBEditLKOPhone = boxes.get<DBEdit>(u"PhoneOffice"_s);
    dxDBEditLKFax = boxes.get<DBEdit>(u"Fax"_s);
    dxDBEditLKMPhone = boxes.get<DBEdit>(u"MobilePhone"_s);
    dxDBEditLKHPhone = boxes.get<DBEdit>(u"PhoneHome"_s);
    dxDBHLEdtLKEmail = boxes.get<DBHyperLinkEdit>(u"Email"_s);
    dxDBEditLKPostCode = boxes.get<DBEdit>(u"PostCode"_s);
    dxDBEditLKOAddress = boxes.get<DBEdit>(u"OfficeAddress"_s);
    dxDBEditLKHAddress = boxes.get<DBEdit>(u"HomeAddress"_s);
    dxDBHLEdtLKHomePage = boxes.get<DBHyperLinkEdit>(u"HomePage"_s);
}

} // namespace customers
