/*
 * Holds a table of the find window's four kinds: the drop-down name, condition labels, which extra
 * boxes show, the grid title and columns, and the report template with its variables. The table is
 * built once on the first call and held in the order Customer, Business, Item, Contact. findKind
 * indexes it by the enum's integer value, so that order must match the enum's numbering. Each
 * column names a field that the matching find statement selects, so a column's field and the
 * statement's select list change together.
 */
#include "customers/FindKinds.h"

using namespace Qt::StringLiterals;

namespace customers {

namespace {

using widgets::ColumnKind;
using widgets::ColumnLayout;

// Shared by the business record's two amount columns. The item list's RMB column uses its own
// text, with the minus sign after ￥ instead of before it.
const QString Money = u"￥,0;-￥,0"_s;

ColumnLayout customerColumns()
{
    // Every field here is in the customer statement's select list; the grid shows them in this
    // order, not the statement's.
    return {{.caption = u"客户简称"_s, .field = u"CustName_S"_s, .width = 90},
            {.caption = u"客户编号"_s, .field = u"CustNum"_s, .width = 80},
            {.caption = u"客户全称"_s, .field = u"CustName_A"_s, .width = 180},
            {.caption = u"客户级别"_s, .field = u"CustLevel"_s, .width = 70},
            {.caption = u"建档日期"_s, .field = u"CreateTime"_s, .width = 80},
            {.caption = u"地址"_s, .field = u"Address"_s, .width = 180},
            {.caption = u"邮编"_s, .field = u"PostCode"_s, .width = 60},
            {.caption = u"电话1"_s, .field = u"Phone1"_s, .width = 100},
            {.caption = u"电话2"_s, .field = u"Phone2"_s, .width = 100},
            {.caption = u"传真"_s, .field = u"Fax"_s, .width = 100},
            {.caption = u"Email"_s, .field = u"Email"_s, .width = 150, .kind = ColumnKind::HyperLink},
            {.caption = u"HomePage"_s, .field = u"HomePage"_s, .width = 150, .kind = ColumnKind::HyperLink}};
}

// EndOperate and OperateNO are hidden and have no width. They stay in the layout so the row's key
// is at hand for opening and deleting.
ColumnLayout businessColumns()
{
    return {{.caption = u"业务标题"_s, .field = u"OperateTitle"_s, .width = 160},
            {.caption = u"客户简称"_s, .field = u"CustName_S"_s, .width = 90},
            {.caption = u"建档日期"_s, .field = u"CreateTime"_s, .width = 80},
            {.caption = u"业务类型"_s, .field = u"OperateTypeName"_s, .width = 120},
            {.caption = u"业务来源"_s, .field = u"OperateOriginName"_s, .width = 80},
            {.caption = u"合同金额"_s, .field = u"GoalAmount"_s, .width = 90, .displayFormat = Money},
            {.caption = u"约定费用"_s, .field = u"PaymentAmount"_s, .width = 90, .displayFormat = Money},
            {.caption = u"签约日期"_s, .field = u"SignDate"_s, .width = 80},
            {.caption = u"完成情况"_s, .field = u"EndOperateMemo"_s, .width = 120},
            {.caption = u"是否完成"_s, .field = u"EndOperate"_s, .visible = false},
            {.caption = u"业务序号"_s, .field = u"OperateNO"_s, .visible = false}};
}

// The grid starts in description order: the statement sorts so (a view sort would read every
// one of up to a million rows before showing the first).
ColumnLayout itemColumns()
{
    // The original amount has no currency sign because its currency varies by row (CurrID); only
    // the RMB column carries ￥.
    return {{.caption = u"业务流描述"_s, .field = u"ItemDescription"_s, .width = 160},
            {.caption = u"执行日期"_s, .field = u"ExecDate"_s, .width = 80},
            {.caption = u"客户简称"_s, .field = u"CustName_S"_s, .width = 90},
            {.caption = u"业务标题"_s, .field = u"OperateTitle"_s, .width = 160},
            {.caption = u"收入支出"_s, .field = u"InOrOut"_s, .width = 60},
            {.caption = u"原币金额"_s, .field = u"ItemSun"_s, .width = 90, .displayFormat = u",0;-,0"_s},
            {.caption = u"币别"_s, .field = u"CurrID"_s, .width = 50},
            {.caption = u"折人民币"_s, .field = u"RMB"_s, .width = 90, .displayFormat = u"￥,0;￥-,0"_s},
            {.caption = u"序号"_s, .field = u"ItemNo"_s, .visible = false},
            {.caption = u"业务序号"_s, .field = u"OperateNO"_s, .visible = false}};
}

// LinkmanNO is hidden and is the key used to locate and delete the contact.
ColumnLayout contactColumns()
{
    return {{.caption = u"姓名"_s, .field = u"Name"_s, .width = 70},
            {.caption = u"客户简称"_s, .field = u"CustName_S"_s, .width = 90},
            {.caption = u"职务"_s, .field = u"DepDuty"_s, .width = 90},
            {.caption = u"办公电话"_s, .field = u"PhoneOffice"_s, .width = 100},
            {.caption = u"Email"_s, .field = u"Email"_s, .width = 150, .kind = ColumnKind::HyperLink},
            {.caption = u"移动电话"_s, .field = u"MobilePhone"_s, .width = 100},
            {.caption = u"家庭电话"_s, .field = u"PhoneHome"_s, .width = 100},
            {.caption = u"传真"_s, .field = u"Fax"_s, .width = 100},
            {.caption = u"办公地址"_s, .field = u"OfficeAddress"_s, .width = 160},
            {.caption = u"家庭地址"_s, .field = u"HomeAddress"_s, .width = 160},
            {.caption = u"邮编"_s, .field = u"PostCode"_s, .width = 60},
            {.caption = u"HomePage"_s, .field = u"HomePage"_s, .width = 150, .kind = ColumnKind::HyperLink},
            {.caption = u"联系人序号"_s, .field = u"LinkmanNO"_s, .visible = false}};
}

} // namespace

const QList<FindKindLayout> &findKinds()
{
    // Business and Item leave the third label empty, which hides the third box; each lists two
    // report variables. Only Customer shows the type and custom boxes, and only Business and Item
    // enable the dates.
    static const QList<FindKindLayout> kinds{
        {.kind = FindKind::Customer, .name = u"客户查询"_s,
         .labels = {u"客户名称:"_s, u"客户级别:"_s, u"客户区域:"_s}, .customerBoxes = true, .title = u"客户一览表"_s,
         .columns = customerColumns(), .reportTemplate = u"data\\Report\\Custinfo.frf"_s,
         .reportVariables = {u"CustName2"_s, u"CustLevel2"_s, u"Custdist2"_s}},
        {.kind = FindKind::Business, .name = u"业务查询"_s, .labels = {u"业务来源:"_s, u"业务名称:"_s, {}},
         .dates = true, .title = u"业务一览表"_s, .columns = businessColumns(),
         .reportTemplate = u"data\\Report\\operateinfo.frf"_s, .reportVariables = {u"OperateType2"_s, u"OperateName2"_s}},
        {.kind = FindKind::Item, .name = u"业务流查询"_s, .labels = {u"业务标题:"_s, u"业务描述:"_s, {}},
         .dates = true, .title = u"业务流一览表"_s, .columns = itemColumns(),
         .reportTemplate = u"data\\Report\\operateitemsinfo.frf"_s,
         .reportVariables = {u"OperateTitle2"_s, u"ItemDescription2"_s}},
        {.kind = FindKind::Contact, .name = u"联系人查询"_s,
         .labels = {u"联系人名:"_s, u"电话号码:"_s, u"办公地址:"_s}, .title = u"联系人一览表"_s,
         .columns = contactColumns(), .reportTemplate = u"data\\Report\\LinkmansFind.frf"_s,
         .reportVariables = {u"LinkmansName2"_s, u"Phone2"_s}},
    };
    return kinds;
}

// at() takes the list position, so Customer, Business, Item, Contact must stay in the enum's
// order.
const FindKindLayout &findKind(FindKind kind) { return findKinds().at(int(kind)); }

} // namespace customers
