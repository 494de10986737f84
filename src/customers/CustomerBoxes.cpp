/*
 * Declares the boxes over the customer table: field, caption, kind, the page and detail widget
 * names, an optional note and, for lookups, the data-module list table and its fields. The three
 * custom fields take default captions and name the label that shows each. `takeCustomerBoxes`
 * fetches the widgets a `BoxSet` built into the named pointers of the boxes both windows share.
 * Field names tie the two parts together.
 */
#include "customers/CustomerBoxes.h"
#include "platform/widgets/DBMemo.h"
#include "platform/widgets/DBLookupCombo.h"
#include "platform/widgets/DBHyperLinkEdit.h"
#include "platform/widgets/DBEdit.h"

#include "customers/CustomerRules.h"
#include "datamodule/DMOrvane.h"

using namespace Qt::StringLiterals;

namespace customers {

const QList<Box> &customerBoxes()
{
    using enum BoxKind;
    using DM = datamodule::TDMOrvane;
    // Read once on the first call, so the captions in this list stay as they were then; it must
    // hold at least three entries for the indexing below.
    static const QStringList custom = defaultCustomCaptions();
    // For CustLevel the stored value matches `tlbCustLevel`'s `CustLevelNO`, the column the level
    // editor edits in box 1; type and vocation lookups match on the name column itself and give no
    // `nameField`. Entries without `pageName` appear in the detail window only.
    static const QList<Box> boxes{
        {.field = u"CustNum"_s, .caption = u"客户编号"_s, .pageName = u"dxDBEditCustNum"_s,
         .detailName = u"dxDBCustNO"_s, .note = u"(用英文字母及数字编号)"_s},
        {.field = u"CustName_S"_s, .caption = u"客户简称"_s, .pageName = u"dxDBEditCustN_S"_s,
         .detailName = u"dxDBEditCustN_S"_s, .note = u"(默认为档案文件名)"_s},
        {.field = u"CustName_A"_s, .caption = u"客户全称"_s, .detailName = u"dxDBEditCustName_A"_s},
        {.field = u"BussinessLicence"_s, .caption = u"证件号码"_s, .pageName = u"dxDBEditLicense"_s,
         .detailName = u"dxDBEditLicense"_s, .note = u"(执照/身份证/护照号码)"_s},
        {.field = u"CustLevel"_s, .caption = u"客户级别"_s, .kind = Lookup, .pageName = u"dxDBLookupEdit1"_s,
         .detailName = u"dxDBLookupEdit1"_s, .list = &DM::tlbCustLevel, .listField = u"CustLevelNO"_s,
         .nameField = u"CustLevelName"_s},
        {.field = u"CustDistdb"_s, .caption = u"客户区域"_s, .kind = Lookup, .pageName = u"dxDBLookupEdit2"_s,
         .detailName = u"dxDBLookupEdit2"_s, .list = &DM::tlbCustDist, .listField = u"CustDist"_s,
         .nameField = u"CustSource"_s},
        {.field = u"Address"_s, .caption = u"地    址"_s, .pageName = u"dxDBEditAddress"_s,
         .detailName = u"dxDBEditAddress"_s},
        {.field = u"PostCode"_s, .caption = u"邮    编"_s, .pageName = u"dxDBEditPostCode"_s,
         .detailName = u"dxDBEditPostCode"_s},
        {.field = u"Fax"_s, .caption = u"传    真"_s, .pageName = u"dxDBEditFax"_s, .detailName = u"dxDBEditFax"_s},
        {.field = u"Phone1"_s, .caption = u"电 话 一"_s, .pageName = u"dxDBEditPhone1"_s,
         .detailName = u"dxDBEditPhone1"_s},
        {.field = u"Phone2"_s, .caption = u"电 话 二"_s, .pageName = u"dxDBEditPhone2"_s,
         .detailName = u"dxDBEditPhone2"_s},
        {.field = u"Email"_s, .caption = u"Email"_s, .kind = Mail, .pageName = u"dxDBHLEdtMail"_s,
         .detailName = u"dxDBHLEdtMail"_s},
        {.field = u"CustTypeName"_s, .caption = u"客户类型"_s, .kind = Lookup, .pageName = u"dxDBLookupEdit3"_s,
         .detailName = u"dxDBLookupEdit3"_s, .list = &DM::tlbCustType, .listField = u"CustTypeName"_s},
        {.field = u"HomePage"_s, .caption = u"http：//"_s, .kind = WebPage, .pageName = u"dxDBHLEdtHomePage"_s,
         .detailName = u"dxDBHLEdtHomePage"_s},
        {.field = u"CustVocation"_s, .caption = u"所属行业"_s, .kind = Lookup, .detailName = u"dxDBLookupEdit4"_s,
         .list = &DM::tlbCustVocation, .listField = u"VocatName"_s},
        {.field = u"Superior"_s, .caption = u"上级机构"_s, .detailName = u"dxDBEdit4"_s},
        {.field = u"Bank"_s, .caption = u"开户银行"_s, .detailName = u"dxDBEdit6"_s},
        {.field = u"AccountID"_s, .caption = u"银行帐号"_s, .detailName = u"dxDBEdit1"_s},
        {.field = u"TaxID"_s, .caption = u"税    号"_s, .detailName = u"dxDBEdit2"_s},
        {.field = u"LawPerson"_s, .caption = u"法人代表"_s, .detailName = u"dxDBEdit3"_s},
        {.field = u"GeneralMan"_s, .caption = u"总 经 理"_s, .detailName = u"dxDBEdit5"_s},
        {.field = u"Custom1"_s, .caption = custom[0], .detailName = u"dxDBEditCustom1"_s, .captionName = u"Label14"_s},
        {.field = u"Custom2"_s, .caption = custom[1], .detailName = u"dxDBEditCustom2"_s, .captionName = u"Label15"_s},
        {.field = u"Custom3"_s, .caption = custom[2], .detailName = u"dxDBEditCustom3"_s, .captionName = u"Label17"_s},
        {.field = u"CustMemo"_s, .caption = u"备注"_s, .kind = Memo, .pageName = u"dxMemoCust"_s,
         .detailName = u"dxMemoCust"_s},
    };
    return boxes;
}

void CustomerEditors::takeCustomerBoxes(const BoxSet &boxes)
{
    using widgets::DBEdit;
    using widgets::DBHyperLinkEdit;
    using widgets::DBLookupCombo;
    // CustNum carries different page and detail names, so it has no shared member here.
    dxDBEditCustN_S = boxes.get<DBEdit>(u"CustName_S"_s);
    dxDBEditLicense = boxes.get<DBEdit>(u"BussinessLicence"_s);
    dxDBEditAddress = boxes.get<DBEdit>(u"Address"_s);
    dxDBEditPostCode = boxes.get<DBEdit>(u"PostCode"_s);
    dxDBEditFax = boxes.get<DBEdit>(u"Fax"_s);
    dxDBEditPhone1 = boxes.get<DBEdit>(u"Phone1"_s);
    dxDBEditPhone2 = boxes.get<DBEdit>(u"Phone2"_s);
    // The three lookup boxes both windows show; the vocation lookup is detail-only and not taken.
    dxDBLookupEdit1 = boxes.get<DBLookupCombo>(u"CustLevel"_s);
    dxDBLookupEdit2 = boxes.get<DBLookupCombo>(u"CustDistdb"_s);
    dxDBLookupEdit3 = boxes.get<DBLookupCombo>(u"CustTypeName"_s);
    dxDBHLEdtMail = boxes.get<DBHyperLinkEdit>(u"Email"_s);
    dxDBHLEdtHomePage = boxes.get<DBHyperLinkEdit>(u"HomePage"_s);
    // The memo is fetched as `DBMemo`, matching its Memo kind.
    dxMemoCust = boxes.get<widgets::DBMemo>(u"CustMemo"_s);
}

} // namespace customers
