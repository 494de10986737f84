// Every control the design names in the customer windows: there, of its class, bound to its
// field, carrying its caption.
#include "CustomerFixture.h"
#include "DesignedControls.h"

#include "customers/TfrmCustList.h"
#include "customers/TfrmLinkmanDetail.h"
#include "customers/TfrmNewCust.h"
#include "customers/Tfrmcustdetail.h"

using namespace Qt::StringLiterals;
using customers_test::CustomerFixture;
using designed::bound;
using designed::captioned;
using designed::named;

namespace {

constexpr const char *Edit = "widgets::DBEdit";
constexpr const char *Lookup = "widgets::DBLookupCombo";
constexpr const char *Link = "widgets::DBHyperLinkEdit";
constexpr const char *Memo = "widgets::DBMemo";
constexpr const char *Button = "QPushButton";

// The contact boxes the page and the contact detail window both show.
void contactBoxes()
{
    const QString lk = u"tlbLinkman"_s;
    bound(u"dxDBEditLKName"_s, Edit, lk, u"Name"_s);
    bound(u"dxDBEditLKDepDuty"_s, Edit, lk, u"DepDuty"_s);
    bound(u"dxDBEditLKOPhone"_s, Edit, lk, u"PhoneOffice"_s);
    bound(u"dxDBEditLKFax"_s, Edit, lk, u"Fax"_s);
    bound(u"dxDBEditLKMPhone"_s, Edit, lk, u"MobilePhone"_s);
    bound(u"dxDBEditLKHPhone"_s, Edit, lk, u"PhoneHome"_s);
    bound(u"dxDBHLEdtLKEmail"_s, Link, lk, u"Email"_s);
    bound(u"dxDBEditLKPostCode"_s, Edit, lk, u"PostCode"_s);
    bound(u"dxDBEditLKOAddress"_s, Edit, lk, u"OfficeAddress"_s);
    bound(u"dxDBEditLKHAddress"_s, Edit, lk, u"HomeAddress"_s);
    bound(u"dxDBHLEdtLKHomePage"_s, Link, lk, u"HomePage"_s);
}

// The customer boxes the page and the customer detail window both show (but the number box).
void sharedCustomerBoxes()
{
    const QString cust = u"tlbCust"_s;
    bound(u"dxDBEditCustN_S"_s, Edit, cust, u"CustName_S"_s);
    bound(u"dxDBEditLicense"_s, Edit, cust, u"BussinessLicence"_s);
    bound(u"dxDBEditAddress"_s, Edit, cust, u"Address"_s);
    bound(u"dxDBEditPostCode"_s, Edit, cust, u"PostCode"_s);
    bound(u"dxDBEditFax"_s, Edit, cust, u"Fax"_s);
    bound(u"dxDBEditPhone1"_s, Edit, cust, u"Phone1"_s);
    bound(u"dxDBEditPhone2"_s, Edit, cust, u"Phone2"_s);
    bound(u"dxDBLookupEdit1"_s, Lookup, cust, u"CustLevel"_s);
    bound(u"dxDBLookupEdit2"_s, Lookup, cust, u"CustDistdb"_s);
    bound(u"dxDBLookupEdit3"_s, Lookup, cust, u"CustTypeName"_s);
    bound(u"dxDBHLEdtMail"_s, Link, cust, u"Email"_s);
    bound(u"dxDBHLEdtHomePage"_s, Link, cust, u"HomePage"_s);
    bound(u"dxMemoCust"_s, Memo, cust, u"CustMemo"_s);
}

// The button row of both detail windows, but the save button.
void detailButtons()
{
    captioned(u"BitBtn2"_s, Button, u"打印"_s);
    captioned(u"BitBtn3"_s, Button, u"获取附件(&G)"_s);
    captioned(u"BitBtn4"_s, Button, u"帮助(&H)"_s);
    captioned(u"BitBtn5"_s, Button, u"关闭(&C)"_s);
}

} // namespace

class TestCustomerControls : public QObject
{
    Q_OBJECT
    std::unique_ptr<CustomerFixture> f;

private slots:
    void init() { f = std::make_unique<CustomerFixture>(); }
    void cleanup() { f.reset(); }

    void customerPage_data()
    {
        designed::addColumns();
        named(u"pnCust"_s, "QWidget");
        bound(u"dxDBEditCustNum"_s, Edit, u"tlbCust"_s, u"CustNum"_s);
        sharedCustomerBoxes();
        captioned(u"lblCreateTime"_s, "QLabel", {});
        bound(u"dxDGLinkman"_s, "widgets::DBGrid", u"tlbLinkman"_s);
        contactBoxes();
        captioned(u"FbtnSaveCust"_s, Button, u"保存客户"_s);
        captioned(u"FbtnAddLinkman"_s, Button, u"添加联系人"_s);
        captioned(u"FbtnSaveLinkman"_s, Button, u"保存联系人"_s);
        captioned(u"FbtnDelLkman"_s, Button, u"删除"_s);
        captioned(u"FlatButton2"_s, Button, u"详情"_s);
        captioned(u"FbtnLinkmanMemo"_s, Button, u"详情"_s);
        captioned(u"FbtnAddTime"_s, Button, u"插入时间"_s);
        captioned(u"FbtnLarge"_s, Button, u"放大"_s);
    }
    void customerPage()
    {
        customers::TfrmNewCust page(f->dm.get());
        designed::verifyRow(&page);
    }

    void customerDetail_data()
    {
        designed::addColumns();
        const QString cust = u"tlbCust"_s;
        bound(u"dxDBCustNO"_s, Edit, cust, u"CustNum"_s);
        sharedCustomerBoxes();
        bound(u"dxDBEditCustName_A"_s, Edit, cust, u"CustName_A"_s);
        bound(u"dxDBLookupEdit4"_s, Lookup, cust, u"CustVocation"_s);
        bound(u"dxDBEdit4"_s, Edit, cust, u"Superior"_s);
        bound(u"dxDBEdit6"_s, Edit, cust, u"Bank"_s);
        bound(u"dxDBEdit1"_s, Edit, cust, u"AccountID"_s);
        bound(u"dxDBEdit2"_s, Edit, cust, u"TaxID"_s);
        bound(u"dxDBEdit3"_s, Edit, cust, u"LawPerson"_s);
        bound(u"dxDBEdit5"_s, Edit, cust, u"GeneralMan"_s);
        bound(u"dxDBEditCustom1"_s, Edit, cust, u"Custom1"_s);
        bound(u"dxDBEditCustom2"_s, Edit, cust, u"Custom2"_s);
        bound(u"dxDBEditCustom3"_s, Edit, cust, u"Custom3"_s);
        captioned(u"Label14"_s, "QLabel", u"自定义1"_s);
        captioned(u"Label15"_s, "QLabel", u"自定义2"_s);
        captioned(u"Label17"_s, "QLabel", u"自定义3"_s);
        captioned(u"FbtnAddTime"_s, Button, u"插入时间"_s);
        captioned(u"FbtnLarge"_s, Button, u"放大"_s);
        captioned(u"BitBtn6"_s, Button, u"保存(&S)"_s);
        detailButtons();
    }
    void customerDetail()
    {
        customers::Tfrmcustdetail detail(f->dm.get());
        designed::verifyRow(&detail);
    }

    void contactDetail_data()
    {
        designed::addColumns();
        const QString lk = u"tlbLinkman"_s;
        contactBoxes();
        bound(u"dxDBDateEdit1"_s, "widgets::DBDateEdit", lk, u"Birthdy"_s);
        bound(u"dxDBEdit2"_s, Edit, lk, u"Nativeplace"_s);
        bound(u"dxDBEdit3"_s, Edit, lk, u"Taste"_s);
        bound(u"dxDBEdit4"_s, Edit, lk, u"Charact"_s);
        bound(u"dxDBEdit5"_s, Edit, lk, u"Weakness"_s);
        bound(u"dxMemoCust"_s, Memo, lk, u"LinkmanMemo"_s);
        captioned({}, Button, u"插入时间"_s);
        captioned({}, Button, u"放大"_s);
        captioned(u"BitBtn1"_s, Button, u"保存(&S)"_s);
        detailButtons();
    }
    void contactDetail()
    {
        customers::TfrmLinkmanDetail detail(f->dm.get());
        designed::verifyRow(&detail);
    }

    void customerList_data()
    {
        designed::addColumns();
        named(u"pnCustList"_s, "QWidget");
        bound(u"frm"_s, "widgets::GroupedGrid", u"tlbCustList"_s);
        captioned({}, "QLabel", u"我的客户列表"_s);
    }
    void customerList()
    {
        customers::TfrmCustList list(*f->dm);
        designed::verifyRow(&list);
    }
};

QTEST_MAIN(TestCustomerControls)
#include "tst_controls.moc"
