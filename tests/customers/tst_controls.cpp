// Every control the design names in the customer windows: there, of its class, bound to its
// field, carrying its caption.
#include "CustomerFixture.h"
#include "DesignedControls.h"

#include "business/TfrmAlarm.h"
#include "business/TfrmMemo.h"
#include "customers/ClassificationEditor.h"
#include "customers/TfrmAddress.h"
#include "customers/TfrmCustList.h"
#include "customers/TfrmCustomSet.h"
#include "customers/TfrmFind.h"
#include "customers/TfrmFindRepeat.h"
#include "platform/widgets/DBEdit.h"
#include "customers/TfrmLinkmanDetail.h"
#include "customers/TfrmNewCust.h"
#include "customers/Tfrmcustdetail.h"

using namespace Qt::StringLiterals;
using customers_test::CustomerFixture;
using designed::bound;
using designed::captioned;
using designed::named;

namespace {

// Checks that each customer window builds the controls its design names, with the expected class,
// data binding and caption. Each _data function adds one row per control through named, bound and
// captioned, and the matching test passes the window to designed::verifyRow, which checks it
// against the current row. built() gets a window from m_built, handing over a factory that makes
// it from the fixture's data module, and one fixture is kept for the whole class. listEditors and
// smallWindowsHaveCloseButton build their windows themselves and check titles, bindings and close
// behaviour directly. The constants name the classes that rows expect.
constexpr const char *Edit = "widgets::DBEdit";
constexpr const char *Lookup = "widgets::DBLookupCombo";
constexpr const char *Link = "widgets::DBHyperLinkEdit";
constexpr const char *Memo = "widgets::DBMemo";
constexpr const char *Button = "QPushButton";

// The contact boxes the page and the contact detail window both show.
void contactBoxes()
{
    // Every contact box binds to tlbLinkman. addressBook_data lists the same eleven boxes again
    // against tlbAddressBook.
    const QString lk = u"tlbLinkman"_s;
    bound(u"dxDBEditLKName"_s, Edit, lk, u"Name"_s);
    bound(u"dxDBEditLKDepDuty"_s, Edit, lk, u"DepDuty"_s);
    bound(u"dxDBEditLKOPhone"_s, Edit, lk, u"PhoneOffice"_s);
    bound(u"dxDBEditLKFax"_s, Edit, lk, u"Fax"_s);
    bound(u"dxDBEditLKMPhone"_s, Edit, lk, u"MobilePhone"_s);
    bound(u"dxDBEditLKHPhone"_s, Edit, lk, u"PhoneHome"_s);
    // The e-mail and home page boxes are hyperlink edits; the other nine are plain edits.
    bound(u"dxDBHLEdtLKEmail"_s, Link, lk, u"Email"_s);
    bound(u"dxDBEditLKPostCode"_s, Edit, lk, u"PostCode"_s);
    bound(u"dxDBEditLKOAddress"_s, Edit, lk, u"OfficeAddress"_s);
    bound(u"dxDBEditLKHAddress"_s, Edit, lk, u"HomeAddress"_s);
    bound(u"dxDBHLEdtLKHomePage"_s, Link, lk, u"HomePage"_s);
}

// The customer boxes the page and the customer detail window both show (but the number box).
void sharedCustomerBoxes()
{
    // The thirteen boxes both windows share. The number box is left out because the page calls it
    // dxDBEditCustNum and the detail window calls it dxDBCustNO.
    const QString cust = u"tlbCust"_s;
    bound(u"dxDBEditCustN_S"_s, Edit, cust, u"CustName_S"_s);
    bound(u"dxDBEditLicense"_s, Edit, cust, u"BussinessLicence"_s);
    bound(u"dxDBEditAddress"_s, Edit, cust, u"Address"_s);
    bound(u"dxDBEditPostCode"_s, Edit, cust, u"PostCode"_s);
    bound(u"dxDBEditFax"_s, Edit, cust, u"Fax"_s);
    bound(u"dxDBEditPhone1"_s, Edit, cust, u"Phone1"_s);
    bound(u"dxDBEditPhone2"_s, Edit, cust, u"Phone2"_s);
    // Three lookups for level, district and type. The vocation lookup, dxDBLookupEdit4, only
    // appears in the detail window.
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
    // The save button is left out because it is BitBtn6 in the customer detail window and BitBtn1
    // in the contact detail window.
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
    // Holds the window the current row checks, so the test function can reach what built() made.
    designed::BuiltWindow m_built;
    // Gets the window of type Window from m_built, passing the factory to use when it must be
    // made.
    template <typename Window> Window *built()
    {
        return m_built.get<Window>([this] { return designed::makeWindow<Window>(*f->dm); });
    }

private slots:
    // One fixture for all rows: the windows only show it.
    void initTestCase() { f = std::make_unique<CustomerFixture>(); }
    // The windows are cleared before the fixture is reset, since they were made from the fixture's
    // data module.
    void cleanupTestCase()
    {
        m_built.clear();
        f.reset();
    }

    void customerPage_data()
    {
        // Sets up the columns that named, bound and captioned fill.
        designed::addColumns();
        named(u"pnCust"_s, "QWidget");
        bound(u"dxDBEditCustNum"_s, Edit, u"tlbCust"_s, u"CustNum"_s);
        sharedCustomerBoxes();
        // The creation time label is expected with an empty caption.
        captioned(u"lblCreateTime"_s, "QLabel", {});
        // A grid is bound to a dataset only, so no field is given.
        bound(u"dxDGLinkman"_s, "widgets::DBGrid", u"tlbLinkman"_s);
        contactBoxes();
        captioned(u"FbtnSaveCust"_s, Button, u"保存客户"_s);
        captioned(u"FbtnAddLinkman"_s, Button, u"添加联系人"_s);
        captioned(u"FbtnSaveLinkman"_s, Button, u"保存联系人"_s);
        captioned(u"FbtnDelLkman"_s, Button, u"删除"_s);
        // Two buttons carry the same caption and are told apart by name.
        captioned(u"FlatButton2"_s, Button, u"详情"_s);
        captioned(u"FbtnLinkmanMemo"_s, Button, u"详情"_s);
        captioned(u"FbtnAddTime"_s, Button, u"插入时间"_s);
        captioned(u"FbtnLarge"_s, Button, u"放大"_s);
    }
    void customerPage()
    {
        designed::verifyRow(built<customers::TfrmNewCust>());
    }

    void customerDetail_data()
    {
        designed::addColumns();
        const QString cust = u"tlbCust"_s;
        // The detail window's number box has a different name from the page's but the same field.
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
        // The three custom captions sit on Label14, Label15 and Label17; tst_custdetail checks
        // that they follow the settings row.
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
        designed::verifyRow(built<customers::Tfrmcustdetail>());
    }

    void contactDetail_data()
    {
        designed::addColumns();
        const QString lk = u"tlbLinkman"_s;
        contactBoxes();
        // The birthday is the only date box, bound to the field as the database spells it.
        bound(u"dxDBDateEdit1"_s, "widgets::DBDateEdit", lk, u"Birthdy"_s);
        bound(u"dxDBEdit2"_s, Edit, lk, u"Nativeplace"_s);
        bound(u"dxDBEdit3"_s, Edit, lk, u"Taste"_s);
        bound(u"dxDBEdit4"_s, Edit, lk, u"Charact"_s);
        bound(u"dxDBEdit5"_s, Edit, lk, u"Weakness"_s);
        bound(u"dxMemoCust"_s, Memo, lk, u"LinkmanMemo"_s);
        // These two rows give no name, only class and caption.
        captioned({}, Button, u"插入时间"_s);
        captioned({}, Button, u"放大"_s);
        captioned(u"BitBtn1"_s, Button, u"保存(&S)"_s);
        detailButtons();
    }
    void contactDetail()
    {
        designed::verifyRow(built<customers::TfrmLinkmanDetail>());
    }

    void customerList_data()
    {
        designed::addColumns();
        named(u"pnCustList"_s, "QWidget");
        // The customer list is a grouped grid named frm, bound to tlbCustList.
        bound(u"frm"_s, "widgets::GroupedGrid", u"tlbCustList"_s);
        captioned({}, "QLabel", u"我的客户列表"_s);
    }
    void customerList()
    {
        designed::verifyRow(built<customers::TfrmCustList>());
    }

    void find_data()
    {
        designed::addColumns();
        named(u"FlatComboBoxFind"_s, "QComboBox");
        captioned(u"lblCondition"_s, "QLabel", u"客户名称:"_s);
        captioned(u"lblCondition2"_s, "QLabel", u"客户级别:"_s);
        captioned(u"lblCondition3"_s, "QLabel", u"客户区域:"_s);
        captioned(u"Label4"_s, "QLabel", u"客户类型:"_s);
        captioned(u"Label5"_s, "QLabel", u"自定义1:"_s);
        captioned(u"Label6"_s, "QLabel", u"自定义2:"_s);
        captioned(u"Label7"_s, "QLabel", u"自定义3:"_s);
        // Seven plain line edits; their names are converted from Latin-1 to QString for named().
        for (const char *box : {"fedtCondition", "fedtCondition2", "fedtCondition3", "FlatEdit1", "FlatEdit2", "FlatEdit3",
                                "FlatEdit4"})
            named(QString::fromLatin1(box), "QLineEdit");
        captioned({}, "QLabel", u"开始日期："_s);
        captioned({}, "QLabel", u"截止日期："_s);
        named(u"startdate"_s, "widgets::DBDateEdit");
        named(u"enddate"_s, "widgets::DBDateEdit");
        named(u"LblResult"_s, "QLabel");
        named(u"dxDBGrid1"_s, "widgets::DBGrid");
        captioned(u"FlatButton"_s, Button, u"开始查询(&F)"_s);
        captioned(u"BitBtn1"_s, Button, u"打开"_s);
        captioned(u"BitBtn3"_s, Button, u"删除"_s);
        captioned(u"BitBtn4"_s, Button, u"打印"_s);
        captioned(u"BitBtn2"_s, Button, u"关闭"_s);
    }
    void find()
    {
        designed::verifyRow(built<customers::TfrmFind>());
    }

    void findRepeat_data()
    {
        designed::addColumns();
        named(u"fdtText"_s, "QLineEdit");
        captioned({}, "QLabel", u"客户简称关键字"_s);
        captioned(u"BitBtn5"_s, Button, u"查询(&F)"_s);
        bound(u"dxDGCust"_s, "widgets::DBGrid", u"qryFDRepeat"_s);
    }
    void findRepeat()
    {
        designed::verifyRow(built<customers::TfrmFindRepeat>());
    }

    void addressBook_data()
    {
        designed::addColumns();
        const QString book = u"tlbAddressBook"_s;
        bound(u"dxDBEditLKName"_s, Edit, book, u"Name"_s);
        bound(u"dxDBEditLKDepDuty"_s, Edit, book, u"DepDuty"_s);
        bound(u"dxDBEditLKOPhone"_s, Edit, book, u"PhoneOffice"_s);
        bound(u"dxDBEditLKFax"_s, Edit, book, u"Fax"_s);
        bound(u"dxDBEditLKMPhone"_s, Edit, book, u"MobilePhone"_s);
        bound(u"dxDBEditLKHPhone"_s, Edit, book, u"PhoneHome"_s);
        bound(u"dxDBHLEdtLKEmail"_s, Link, book, u"Email"_s);
        bound(u"dxDBEditLKPostCode"_s, Edit, book, u"PostCode"_s);
        bound(u"dxDBEditLKOAddress"_s, Edit, book, u"OfficeAddress"_s);
        bound(u"dxDBEditLKHAddress"_s, Edit, book, u"HomeAddress"_s);
        bound(u"dxDBHLEdtLKHomePage"_s, Link, book, u"HomePage"_s);
        bound(u"dxDGAddressBook"_s, "widgets::DBGrid", book);
        captioned(u"FbtnLinkmanMemo"_s, Button, u"备注"_s);
        captioned(u"fbtnAddress"_s, Button, u"添加"_s);
        captioned(u"fbtnSave"_s, Button, u"保存"_s);
        captioned(u"fbtnDelAddress"_s, Button, u"删除"_s);
        captioned(u"FlatButton1"_s, Button, u"打印"_s);
        captioned(u"lblTitle"_s, "QLabel", u"通讯录"_s);
    }
    void addressBook()
    {
        designed::verifyRow(built<customers::TfrmAddress>());
    }

    // The four list editors share one class; each carries its own table, boxes and title.
    void listEditors_data()
    {
        QTest::addColumn<int>("editor");
        QTest::addColumn<QString>("dataset");
        QTest::addColumn<QString>("field1");
        QTest::addColumn<QString>("field2");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("title");
        QTest::newRow("TFrmCustLevel") << 0 << u"tlbCustLevel"_s << u"CustLevelNO"_s << u"CustLevelName"_s
                                       << u"客户级别设置"_s << u"客户级别定义"_s;
        QTest::newRow("Tfrmcustdist") << 1 << u"tlbCustDist"_s << u"CustDist"_s << u"CustSource"_s << u"客户区域设置"_s
                                      << u"客户区域定义"_s;
        QTest::newRow("TfrmCustTypeSet") << 2 << u"tlbCustType"_s << u"CustTypeName"_s << u"CustTypeID"_s
                                         << u"客户类型设置"_s << u"客户类型列表"_s;
        QTest::newRow("TfrmVocationSet") << 3 << u"tlbCustVocation"_s << u"VocatID"_s << u"VocatName"_s
                                         << u"行业类型设置"_s << u"客户行业类型列表"_s;
    }
    void listEditors()
    {
        QFETCH(int, editor);
        QFETCH(QString, dataset);
        QFETCH(QString, field1);
        QFETCH(QString, field2);
        QFETCH(QString, caption);
        QFETCH(QString, title);
        // Held through the shared base, so one set of checks reads every editor.
        std::unique_ptr<customers::ClassificationEditor> w;
        switch (editor) {
        case 0: w = std::make_unique<customers::TFrmCustLevel>(*f->dm); break;
        case 1: w = std::make_unique<customers::Tfrmcustdist>(*f->dm); break;
        case 2: w = std::make_unique<customers::TfrmCustTypeSet>(*f->dm); break;
        // default takes 3, the trade editor.
        default: w = std::make_unique<customers::TfrmVocationSet>(*f->dm); break;
        }
        QCOMPARE(w->windowTitle(), caption);
        QCOMPARE(w->lblTitle->text(), title);
        QCOMPARE(w->dxDBEdit1->objectName(), u"dxDBEdit1"_s);
        // Both boxes and the grid must bind the dataset of this row, checked through its object
        // name.
        QCOMPARE(w->dxDBEdit1->dataset()->objectName(), dataset);
        QCOMPARE(w->dxDBEdit1->dataField(), field1);
        QCOMPARE(w->dxDBEdit2->dataField(), field2);
        QCOMPARE(w->dxDBGrid1->dataset()->objectName(), dataset);
        // The three buttons are looked up by object name, so a button that is renamed fails here
        // even if its caption is right.
        for (const auto &[name, text] : {std::pair{u"fbtnAddT"_s, u"添加"_s}, std::pair{u"fbtnSaveT"_s, u"保存"_s},
                                         std::pair{u"fbtnDelT"_s, u"删除"_s}})
            QCOMPARE(w->findChild<QPushButton *>(name)->text(), text);
    }

    // Every list editor and small window closes with its own "关闭" as with Esc.
    void smallWindowsHaveCloseButton_data()
    {
        QTest::addColumn<int>("window");
        QTest::addColumn<bool>("byEsc");
        const char *names[] = {"闹钟设置", "通讯录", "客户级别", "客户区域", "客户类型", "行业类型", "冲突查询", "备注", "自定义字段设置"};
        // 9 is the size of names, and the switch below also has nine cases.
        for (int i = 0; i < 9; ++i) {
            QTest::addRow("%s 关闭", names[i]) << i << false;
            QTest::addRow("%s Esc", names[i]) << i << true;
        }
    }
    void smallWindowsHaveCloseButton()
    {
        QFETCH(int, window);
        QFETCH(bool, byEsc);
        datamodule::TDMOrvane &dm = *f->dm;
        // All nine windows are held as QDialog, so result() can be read after closing.
        std::unique_ptr<QDialog> w;
        switch (window) {
        case 0: w = std::make_unique<business::TfrmAlarm>(dm); break;
        case 1: w = std::make_unique<customers::TfrmAddress>(dm); break;
        case 2: w = std::make_unique<customers::TFrmCustLevel>(dm); break;
        case 3: w = std::make_unique<customers::Tfrmcustdist>(dm); break;
        case 4: w = std::make_unique<customers::TfrmCustTypeSet>(dm); break;
        case 5: w = std::make_unique<customers::TfrmVocationSet>(dm); break;
        case 6: w = std::make_unique<customers::TfrmFindRepeat>(dm); break;
        case 7: w = std::make_unique<business::TfrmMemo>(dm); break;
        default: w = std::make_unique<customers::TfrmCustomSet>(dm); break;
        }
        w->show();
        // The button's visibility is only meaningful once the window is exposed.
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        // Every window must have a button named btnClose.
        auto *close = w->findChild<QPushButton *>(u"btnClose"_s);
        QVERIFY(close);
        QCOMPARE(close->text(), u"关闭"_s);
        QVERIFY(close->isVisible() && close->isEnabled());
        // Esc is sent to the window itself, not to the button.
        if (byEsc)
            QTest::keyClick(w.get(), Qt::Key_Escape);
        else
            QTest::mouseClick(close, Qt::LeftButton);
        QTRY_VERIFY(!w->isVisible());
        // Both the button and Esc must reject the dialog, not accept it.
        QCOMPARE(w->result(), int(QDialog::Rejected));
    }

    // The settings window: three caption boxes, a heading, the first caption label and the save
    // button.
    void customSet_data()
    {
        designed::addColumns();
        named(u"Edit1"_s, "QLineEdit");
        named(u"Edit2"_s, "QLineEdit");
        named(u"Edit3"_s, "QLineEdit");
        captioned({}, "QLabel", u"设置客户详情中的自定义字段"_s);
        captioned({}, "QLabel", u"自定义1"_s);
        captioned(u"FbtnSave"_s, Button, u"保存"_s);
    }
    void customSet()
    {
        designed::verifyRow(built<customers::TfrmCustomSet>());
    }
};

QTEST_MAIN(TestCustomerControls)
#include "tst_controls.moc"
