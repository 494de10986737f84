// The customer page: new customers, the required boxes, the short-name lock, contacts, the
// memo stamp, the links and the Enter chains, driven as a user drives them.
#include "CustomerFixture.h"
#include "OtherProgram.h"

#include <QTableView>

#include "business/TFrmMemo1.h"
#include "customers/CustomerRules.h"
#include "customers/TfrmLinkmanDetail.h"
#include "customers/TfrmNewCust.h"
#include "customers/Tfrmcustdetail.h"
#include "platform/db/Connection.h"
#include "platform/system/TextFormat.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/DBHyperLinkEdit.h"
#include "platform/widgets/DBLookupCombo.h"
#include "platform/widgets/DBMemo.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSignalSpy>

using namespace Qt::StringLiterals;
using namespace customers_test;
using customers::shortNameRefusal;
using customers::TfrmNewCust;

// Each slot gets a fresh CustomerFixture and TfrmNewCust from init(), so rows, triggers and
// recorded messages from one slot never reach the next; the helpers below drive the page by
// typing, choosing and clicking as a user does, and checks read the tables and the stored rows.
class TestNewCust : public QObject
{
    Q_OBJECT
    std::unique_ptr<CustomerFixture> f;
    // Built from the fixture in init() and reset before it in cleanup(), so the page never
    // outlives what it was given.
    std::unique_ptr<TfrmNewCust> page;

    // cust() and contacts() give the tables the page edits, for reading their state and current
    // fields.
    db::Table &cust() const { return *f->dm->tlbCust; }
    db::Table &contacts() const { return *f->dm->tlbLinkman; }

    // The required boxes of a new customer, filled in.
    void fillNewCustomer(const QString &shortName)
    {
        // Short name, level and district are the three boxes the save demands; requiredBoxes shows
        // any one left empty blocks it.
        typeInto(page->dxDBEditCustN_S, shortName);
        choose(page->dxDBLookupEdit1, u"A级"_s);
        choose(page->dxDBLookupEdit2, u"华东"_s);
    }
    void saveNewCustomer(const QString &shortName)
    {
        page->newCustomer();
        fillNewCustomer(shortName);
        click(page->FbtnSaveCust);
        // Browse after the click means the post went through; a refused save leaves the table in
        // Insert, as requiredBoxes checks.
        QCOMPARE(cust().state(), db::State::Browse);
    }
    // Opens a stored customer the way the customer list does.
    void openCustomer(const QString &shortName)
    {
        // Positioning the customer table on the row first, then opening contacts, mirrors how the
        // customer list opens one.
        cust().open();
        QVERIFY(cust().locate(u"CustName_S"_s, shortName));
        contacts().open();
    }

private slots:
    void init()
    {
        // A fresh fixture per slot keeps data, triggers and message records from leaking between
        // slots.
        f = std::make_unique<CustomerFixture>();
        page = std::make_unique<TfrmNewCust>(f->dm.get());
        page->resize(740, 520);
        // The page is shown and activated so focus checks such as hasFocus() and focusWidget()
        // reflect the page.
        showActive(page.get());
    }
    void cleanup()
    {
        page.reset();
        f.reset();
    }

    // The drop-downs of coded lists show each code with its name ("A级  重要"); the box keeps
    // the code that is stored.
    void codedDropDownsShowCodeAndName()
    {
        page->newCustomer();
        widgets::DBLookupCombo *level = page->dxDBLookupEdit1;
        // The popup becomes visible only after events run, so QTRY_VERIFY waits for it before
        // reading the list.
        level->showPopup();
        QAbstractItemView *list = level->view();
        QTRY_VERIFY(list->isVisible());
        QStringList shown;
        // Only columns a table view leaves visible are collected; a list that is not a table has
        // every column counted. Row 0 should read code "A级" then name "重要".
        for (int c = 0; c < list->model()->columnCount(); ++c)
            if (auto *table = qobject_cast<QTableView *>(list); !table || !table->isColumnHidden(c))
                shown << list->model()->index(0, c).data().toString();
        // With CRM_GRAB_DIR set, a picture of the open list is saved there for a person to look
        // at; unset, nothing is written.
        if (const QString dir = qEnvironmentVariable("CRM_GRAB_DIR"); !dir.isEmpty()) // to look at
            QVERIFY(list->window()->grab().save(dir + u"/level-dropdown.png"_s));
        level->hidePopup();
        QCOMPARE(shown, (QStringList{u"A级"_s, u"重要"_s}));
        choose(level, u"B级"_s);
        QCOMPARE(level->currentText(), u"B级"_s);
        // After the choice, the stored key equals the code shown, not the name beside it.
        QCOMPARE(level->keyValue().toString(), u"B级"_s);
        QCOMPARE(page->dxDBLookupEdit2->listFields(), (QStringList{u"CustDist"_s, u"CustSource"_s}));
    }

    void newCustomerPreparesThePage()
    {
        // Before any newCustomer(), the save is on and both contact buttons are off, while the
        // other buttons listed are on.
        QVERIFY(page->FbtnSaveCust->isEnabled());
        QVERIFY(!page->FbtnAddLinkman->isEnabled());
        QVERIFY(!page->FbtnSaveLinkman->isEnabled());
        for (QPushButton *b : {page->FbtnDelLkman, page->FlatButton2, page->FbtnLinkmanMemo, page->FbtnAddTime,
                               page->FbtnLarge})
            QVERIFY2(b->isEnabled(), qPrintable(b->objectName()));

        // The stored customer shows its own create date; the save button is turned off by hand so
        // newCustomer() is seen to turn it back on.
        f->addCustomer(u"华信"_s);
        openCustomer(u"华信"_s);
        QCOMPARE(page->lblCreateTime->text(), u"2023/3/8"_s);
        page->FbtnSaveCust->setEnabled(false);

        page->newCustomer();
        // The new customer shows the clock's day, 2024/5/15, instead of the stored 2023/3/8.
        QCOMPARE(page->lblCreateTime->text(), u"2024/5/15"_s);
        QCOMPARE(cust().state(), db::State::Insert);
        QVERIFY(page->dxDBEditCustN_S->text().isEmpty());
        QVERIFY(page->FbtnSaveCust->isEnabled());
        // The contact table is closed and the contact boxes disabled while the customer has no
        // number.
        QVERIFY(!contacts().isActive());
        QVERIFY(!page->dxDBEditLKName->isEnabled());
        // Focus moves only after events run, so QTRY_VERIFY waits for the number box to get it.
        QTRY_VERIFY(page->dxDBEditCustNum->hasFocus());

        // Leaving the new customer shows the stored date again.
        cust().cancel();
        QCOMPARE(page->lblCreateTime->text(), u"2023/3/8"_s);
    }

    // Only the first empty box, in the order level, district, short name, is reported.
    void requiredBoxes_data()
    {
        QTest::addColumn<QString>("level");
        QTest::addColumn<QString>("district");
        QTest::addColumn<QString>("shortName");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focused");
        // Plain "" marks an empty box: requiredBoxes skips typing or choosing for it, so it stays
        // empty.
        QTest::newRow("all empty") << "" << "" << "" << u"请输入客户级别！"_s << "dxDBLookupEdit1";
        QTest::newRow("level only") << u"A级"_s << "" << "" << u"请输入客户区域！"_s << "dxDBLookupEdit2";
        QTest::newRow("short name missing") << u"A级"_s << u"华东"_s << "" << u"请输入客户简称！"_s << "dxDBEditCustN_S";
        QTest::newRow("level missing") << "" << u"华东"_s << u"华信"_s << u"请输入客户级别！"_s << "dxDBLookupEdit1";
        QTest::newRow("district missing") << u"A级"_s << "" << u"华信"_s << u"请输入客户区域！"_s << "dxDBLookupEdit2";
        // The short name is also the attachment folder's name: saved as typed, it would get no
        // folder and its files would land in the attachment root.
        QTest::newRow("slash in short name") << u"A级"_s << u"华东"_s << u"华/信"_s
                                             << u"“客户简称”不能是“华/信”：它也是客户附件夹的名称，不能含有“/”或“\\”，也不能是“.”或“..”。"_s
                                             << "dxDBEditCustN_S";
        // This row takes its expected text from shortNameRefusal itself, while the slash row
        // spells it out, so both the wording and the function building it are pinned.
        QTest::newRow("dot dot") << u"A级"_s << u"华东"_s << u".."_s << shortNameRefusal(u".."_s, u"客户简称"_s)
                                 << "dxDBEditCustN_S";
    }
    void requiredBoxes()
    {
        QFETCH(QString, level);
        QFETCH(QString, district);
        QFETCH(QString, shortName);
        QFETCH(QString, message);
        QFETCH(QString, focused);
        page->newCustomer();
        if (!shortName.isEmpty())
            typeInto(page->dxDBEditCustN_S, shortName);
        if (!level.isEmpty())
            choose(page->dxDBLookupEdit1, level);
        if (!district.isEmpty())
            choose(page->dxDBLookupEdit2, district);
        click(page->FbtnSaveCust);
        // expectWarning checks the single message, then focus should land on the box the row
        // names.
        f->expectWarning(message);
        QTRY_COMPARE(QApplication::focusWidget()->objectName(), focused);
        // Nothing stored, the table still in Insert and the save still on: the user can fill the
        // box and save again.
        QCOMPARE(f->count(u"Customers"_s), 0);
        QCOMPARE(cust().state(), db::State::Insert);
        QVERIFY(page->FbtnSaveCust->isEnabled());
    }

    // A second customer with a short name already used is refused, naming the other customer;
    // nothing is stored and the new customer stays to be renamed.
    void shortNameOfAnotherCustomerIsRefused()
    {
        const int other = f->addCustomer(u"华星科技"_s);
        // The full name is set straight in the database so the refusal can name the other customer
        // by it.
        f->folder.exec(u"UPDATE Customers SET CustName_A = '深圳华星科技有限公司' WHERE CustNo = %1"_s.arg(other));
        page->newCustomer();
        fillNewCustomer(u"华星科技"_s);
        click(page->FbtnSaveCust);
        // One message only, beginning with the short name and the other customer's full name.
        QCOMPARE(f->messageTexts().size(), 1);
        QVERIFY2(f->messageTexts().first().startsWith(u"简称“华星科技”已由“深圳华星科技有限公司”使用"_s),
                 qPrintable(f->messageTexts().first()));
        QCOMPARE(f->services.messages.shown.first().icon, sys::Icon::Warning);
        QTRY_VERIFY(page->dxDBEditCustN_S->hasFocus());
        // The one row is the other customer; the refused one was not stored.
        QCOMPARE(f->count(u"Customers"_s), 1);
        QCOMPARE(cust().state(), db::State::Insert);

        // selectAll() first so the typed name replaces the old one instead of being added to it.
        page->dxDBEditCustN_S->selectAll();
        typeInto(page->dxDBEditCustN_S, u"华星传媒"_s);
        click(page->FbtnSaveCust);
        // Renamed, the same new customer saves, giving two rows.
        QCOMPARE(f->count(u"Customers"_s), 2);
    }

    void savesANewCustomer()
    {
        QSignalSpy saved(page.get(), &TfrmNewCust::customerSaved);
        page->newCustomer();
        // The clock moves a day after newCustomer(), yet CreateTime below is 2024-05-15: the date
        // is taken when the customer is started, not when it is saved.
        f->services.clock.current = QDateTime(QDate(2024, 5, 16), QTime(9, 0)); // saved the next day
        typeInto(page->dxDBEditCustNum, u"HX001"_s);
        fillNewCustomer(u"华信"_s);
        typeInto(page->dxDBEditAddress, u"北京市海淀区学院路1号"_s);
        typeInto(page->dxMemoCust, u"老客户介绍"_s);
        click(page->FbtnSaveCust);

        QVERIFY(f->messageTexts().isEmpty());
        QCOMPARE(f->count(u"Customers"_s), 1);
        QCOMPARE(f->custValue(u"华信"_s, u"CustNum"_s).toString(), u"HX001"_s);
        QCOMPARE(f->custValue(u"华信"_s, u"CreateTime"_s).toString(), u"2024-05-15"_s); // the day of "新建客户"
        // The attachment path is the short name; the folder is created under AccessoryRoot and
        // both the panel and the main caption are pointed at it.
        QCOMPARE(f->custValue(u"华信"_s, u"AccessoryPath"_s).toString(), u"华信"_s);
        QCOMPARE(f->custValue(u"华信"_s, u"CustLevel"_s).toString(), u"A级"_s);
        QCOMPARE(f->custValue(u"华信"_s, u"CustDistdb"_s).toString(), u"华东"_s);
        QVERIFY(f->custValue(u"华信"_s, u"CustTypeName"_s).isNull()); // the type may stay empty
        QCOMPARE(f->custValue(u"华信"_s, u"CustMemo"_s).toString(), u"老客户介绍"_s);
        const QString folder = datamodule::AccessoryRoot + u"华信"_s;
        QVERIFY(QFileInfo(folder).isDir());
        QCOMPARE(f->panelFolder, folder);
        QCOMPARE(f->mainCaption, u"Kelvor中小企业客户管理－附件夹路径："_s + folder);
        // customerSaved fires once, carrying the short name.
        QCOMPARE(saved.count(), 1);
        QCOMPARE(saved.first().first().toString(), u"华信"_s);
        // After a save there is nothing left to save, and contacts can now be added.
        QVERIFY(!page->FbtnSaveCust->isEnabled());
        QVERIFY(page->FbtnAddLinkman->isEnabled());
        QCOMPARE(page->lblCreateTime->text(), u"2024/5/15"_s);
    }

    void aRefusedPostKeepsTheNewCustomer()
    {
        // The trigger makes every insert into Customers fail with the text '磁盘已满', so the save
        // click meets a refused post.
        f->folder.exec(u"CREATE TRIGGER refuse BEFORE INSERT ON Customers BEGIN SELECT RAISE(ABORT, '磁盘已满'); END"_s);
        page->newCustomer();
        fillNewCustomer(u"华信"_s);
        click(page->FbtnSaveCust);
        // The database's error text reaches the user in the one message shown.
        QCOMPARE(f->services.messages.shown.size(), 1);
        QVERIFY(f->services.messages.shown.first().text.contains(u"磁盘已满"_s));
        // The refused row stays in Insert with what was typed, and the save stays on for another
        // try.
        QCOMPARE(cust().state(), db::State::Insert);
        QCOMPARE(page->dxDBEditCustN_S->text(), u"华信"_s);
        QVERIFY(page->FbtnSaveCust->isEnabled());
        QVERIFY(!page->FbtnAddLinkman->isEnabled());
    }

    void savedShortNameCannotChangeHere()
    {
        // While the customer is new, the name may be retyped freely.
        page->newCustomer();
        // The first typing and the second append: "华联" then "达" gives "华联达", as a new customer's
        // name is not locked.
        typeInto(page->dxDBEditCustN_S, u"华联"_s);
        focus(page->dxDBEditPhone1);
        typeInto(page->dxDBEditCustN_S, u"达"_s);
        focus(page->dxDBEditPhone1);
        QCOMPARE(page->dxDBEditCustN_S->text(), u"华联达"_s);
        cust().cancel();

        saveNewCustomer(u"华信"_s);
        page->dxDBEditCustN_S->selectAll();
        // Once saved, the typed name shows only until the box is left; then the stored "华信" is put
        // back and a warning says so.
        typeInto(page->dxDBEditCustN_S, u"新名"_s);
        QCOMPARE(page->dxDBEditCustN_S->text(), u"新名"_s);
        focus(page->dxDBEditPhone1);
        QCOMPARE(page->dxDBEditCustN_S->text(), u"华信"_s);
        f->expectWarning(customers::savedShortNameMessage(u"华信"_s)); // put back, not silently
        // Cleared so the next expectWarning sees only the message that follows.
        f->services.messages.shown.clear();
        // Putting the name back leaves nothing to save, and the current row still holds "华信".
        QVERIFY(!page->FbtnSaveCust->isEnabled());
        QCOMPARE(cust().field(u"CustName_S"_s).asString(), u"华信"_s);

        // Emptied, the box is left empty, and the save asks for a name.
        page->dxDBEditCustN_S->selectAll();
        // Focus, select-all and Delete empty the box as a user would; unlike a new name, the empty
        // text is kept.
        focus(page->dxDBEditCustN_S);
        QTest::keyClick(page->dxDBEditCustN_S, Qt::Key_Delete);
        focus(page->dxDBEditPhone1);
        QVERIFY(page->dxDBEditCustN_S->text().isEmpty());
        click(page->FbtnSaveCust);
        f->expectWarning(u"请输入客户简称！"_s);
        // The stored customer keeps its number and name: the row under "华信" is still the current
        // one.
        QCOMPARE(f->custValue(u"华信"_s, u"CustNo"_s).toInt(), cust().field(u"CustNo"_s).asInteger());
    }

    void boxesRefuseTextPastTheFieldWidth()
    {
        page->newCustomer();
        typeInto(page->dxDBEditCustN_S, u"华信科技公司"_s);
        // Each of these characters takes two GBK bytes, so five fit the ten-byte field and the
        // sixth is refused.
        QCOMPARE(page->dxDBEditCustN_S->text(), u"华信科技公"_s); // ten GBK bytes
        typeInto(page->dxDBEditPostCode, u"1000871"_s);
        // The postcode box takes six characters; the seventh typed is refused.
        QCOMPARE(page->dxDBEditPostCode->text(), u"100087"_s);
    }

    void typingMakesTheCustomerSavableAgain()
    {
        saveNewCustomer(u"华信"_s);
        choose(page->dxDBLookupEdit2, u"华北"_s);
        focus(page->dxDBEditPhone1);
        QVERIFY(page->FbtnSaveCust->isEnabled()); // a choice is a change left to save
        click(page->FbtnSaveCust);
        QVERIFY(!page->FbtnSaveCust->isEnabled());
        typeInto(page->dxDBEditPhone1, u"010-62345678"_s);
        QVERIFY(!page->FbtnSaveCust->isEnabled()); // only leaving the box does
        // Leaving the phone box is what counts the typed text as a change to save.
        focus(page->dxDBEditPhone2);
        QVERIFY(page->FbtnSaveCust->isEnabled());
        click(page->FbtnSaveCust);
        // The second save stores both the district choice and the typed phone.
        QCOMPARE(f->custValue(u"华信"_s, u"Phone1"_s).toString(), u"010-62345678"_s);
        QCOMPARE(f->custValue(u"华信"_s, u"CustDistdb"_s).toString(), u"华北"_s);
    }

    void contactsNeedASavedCustomer()
    {
        saveNewCustomer(u"华信"_s);
        QVERIFY(page->FbtnAddLinkman->isEnabled());
        page->newCustomer();
        fillNewCustomer(u"远大"_s);
        QVERIFY(!page->FbtnAddLinkman->isEnabled()); // the new customer has no number yet
        QVERIFY(!contacts().isActive());
        QCOMPARE(cust().state(), db::State::Insert);

        click(page->FbtnSaveCust);
        const int custNo = f->custValue(u"远大"_s, u"CustNo"_s).toInt();
        // Adding a contact starts a row in Insert and focuses the name box; its save stays off
        // until something is typed.
        click(page->FbtnAddLinkman);
        QCOMPARE(contacts().state(), db::State::Insert);
        QTRY_VERIFY(page->dxDBEditLKName->hasFocus());
        QVERIFY(!page->FbtnSaveLinkman->isEnabled());
        typeInto(page->dxDBEditLKName, u"张伟"_s);
        QVERIFY(page->FbtnSaveLinkman->isEnabled());
        typeInto(page->dxDBEditLKMPhone, u"13901234567"_s);
        click(page->FbtnSaveLinkman);
        QCOMPARE(f->count(u"Linkmans"_s), 1);
        // The contact is tied to the just-saved customer's number.
        QCOMPARE(f->folder.scalar(u"SELECT CustNo FROM Linkmans WHERE Name = '张伟'"_s).toInt(), custNo);
        QCOMPARE(f->folder.scalar(u"SELECT MobilePhone FROM Linkmans"_s).toString(), u"13901234567"_s);
    }

    // Another program deletes the customer while a contact is being typed for it: the save is
    // refused with the deleted-record message instead of storing a contact nobody can see, and
    // what was typed stays in the boxes.
    void contactOfACustomerDeletedElsewhereIsRefused()
    {
        saveNewCustomer(u"华信"_s);
        const int custNo = f->custValue(u"华信"_s, u"CustNo"_s).toInt();
        click(page->FbtnAddLinkman);
        typeInto(page->dxDBEditLKName, u"张伟"_s);
        // The delete runs on the same database file from outside this connection, so the page
        // still shows the customer it holds.
        QVERIFY(testing::OtherProgram::run(f->folder.dataPath() + u"/CRM.sqlite"_s,
                                           u"DELETE FROM Customers WHERE CustNo = %1"_s.arg(custNo)));
        click(page->FbtnSaveLinkman);
        QCOMPARE(f->messageTexts().size(), 1);
        // The refusal names the deleted record; nothing is stored and the contact row keeps its
        // typed name in Insert.
        QVERIFY2(f->messageTexts().first().contains(u"该记录已被其他程序删除"_s), qPrintable(f->messageTexts().first()));
        QCOMPARE(f->count(u"Linkmans"_s), 0);
        QCOMPARE(contacts().state(), db::State::Insert);
        QCOMPARE(page->dxDBEditLKName->text(), u"张伟"_s);
    }

    // A contact change may be saved while the customer has nothing unsaved: right after a
    // start a stored customer has nothing, and contacts may be added to it.
    void contactChangesWaitForTheCustomer()
    {
        const int custNo = f->addCustomer(u"华信"_s);
        f->folder.exec(u"INSERT INTO Linkmans(CustNo, Name) VALUES (%1, '张伟')"_s.arg(custNo));
        openCustomer(u"华信"_s);
        // Opened fresh, a stored customer has nothing to save and takes contacts; typing in a
        // contact box turns the contact save on.
        QVERIFY(!page->FbtnSaveCust->isEnabled());
        QVERIFY(page->FbtnAddLinkman->isEnabled());
        typeInto(page->dxDBEditLKDepDuty, u"经理"_s);
        QVERIFY(page->FbtnSaveLinkman->isEnabled());

        // With a typed customer change pending, the contact waits.
        contacts().cancel();
        // Turned off by hand so the check below shows whether typing turns it back on.
        page->FbtnSaveLinkman->setEnabled(false);
        typeInto(page->dxDBEditPhone1, u"010-1"_s);
        focus(page->dxDBEditPhone2);
        QVERIFY(page->FbtnSaveCust->isEnabled());
        typeInto(page->dxDBEditLKDepDuty, u"主任"_s);
        // With the customer change pending, typing in a contact box leaves the contact save off.
        QVERIFY(!page->FbtnSaveLinkman->isEnabled());
    }

    // A typed change posted when the user moves to another customer leaves nothing to save.
    void movingOnPostsAndDisablesSave()
    {
        f->addCustomer(u"华信"_s);
        f->addCustomer(u"远大"_s);
        openCustomer(u"华信"_s);
        typeInto(page->dxDBEditPhone1, u"010-62345678"_s);
        focus(page->dxDBEditPhone2);
        QVERIFY(page->FbtnSaveCust->isEnabled());
        // Moving the customer table posts the pending change, as the stored phone then shows, and
        // leaves nothing to save.
        QVERIFY(cust().locate(u"CustName_S"_s, u"远大"_s)); // as the list or the drop-down does
        QCOMPARE(f->custValue(u"华信"_s, u"Phone1"_s).toString(), u"010-62345678"_s);
        QVERIFY(!page->FbtnSaveCust->isEnabled());
        QVERIFY(page->FbtnAddLinkman->isEnabled());
    }

    void contactGridAndDelete()
    {
        const int custNo = f->addCustomer(u"华信"_s);
        f->addCustomer(u"远大"_s);
        // The three contacts are inserted as 李娜, 张伟, 王芳; the grid check below pins the order the
        // page shows them in.
        for (const QString &name : {u"李娜"_s, u"张伟"_s, u"王芳"_s})
            f->folder.exec(u"INSERT INTO Linkmans(CustNo, Name, PhoneOffice, MobilePhone) VALUES (%1, '%2', '010-1', '139')"_s
                               .arg(custNo)
                               .arg(name));
        openCustomer(u"华信"_s);
        widgets::DBGrid *grid = page->dxDGLinkman;
        QStringList visible;
        for (int c = 0; c < grid->model()->columnCount(); ++c)
            if (!grid->isColumnHidden(c))
                visible << grid->model()->headerData(c, Qt::Horizontal).toString();
        // Only the name, office phone and mobile columns are visible, under these headers.
        QCOMPARE(visible, (QStringList{u"姓名"_s, u"办公室电话"_s, u"手机"_s}));
        QStringList names;
        for (int r = 0; r < grid->model()->rowCount(); ++r)
            names << grid->model()->index(r, 0).data().toString();
        QCOMPARE(names, (QStringList{u"张伟"_s, u"王芳"_s, u"李娜"_s}));

        // Selecting a row makes that contact the one the boxes show.
        grid->setCurrentIndex(grid->model()->index(2, 0));
        QCOMPARE(page->dxDBEditLKName->text(), u"李娜"_s);

        // The queued Cancel answers the first delete click, so nothing is deleted; the second
        // click, with no Cancel queued, removes 李娜.
        f->services.messages.answers.enqueue(sys::Button::Cancel);
        click(page->FbtnDelLkman);
        QCOMPARE(f->services.messages.shown.size(), 1);
        QCOMPARE(f->services.messages.shown.first().text, u"真的要删除该记录吗？"_s);
        QCOMPARE(f->services.messages.shown.first().icon, sys::Icon::Question);
        // The question defaults to Cancel, so a plain Enter would not delete.
        QCOMPARE(f->services.messages.shown.first().defaultButton, sys::Button::Cancel);
        QCOMPARE(f->count(u"Linkmans"_s), 3);
        click(page->FbtnDelLkman);
        QCOMPARE(f->count(u"Linkmans"_s), 2);
        QCOMPARE(f->folder.scalar(u"SELECT COUNT(*) FROM Linkmans WHERE Name = '李娜'"_s).toInt(), 0);

        // A customer without contacts: nothing asked, nothing deleted.
        openCustomer(u"远大"_s);
        f->services.messages.shown.clear();
        click(page->FbtnDelLkman);
        QVERIFY(f->services.messages.shown.isEmpty());
        QCOMPARE(f->count(u"Linkmans"_s), 2);
    }

    void memoStamp()
    {
        // The expected stamp assumes the clock reads 2024/5/15 10:30, formatted with
        // sys::longTime.
        const QString stamp = u"2024/5/15 "_s + sys::longTime(QTime(10, 30));
        page->newCustomer();
        click(page->FbtnAddTime);
        QCOMPARE(page->dxMemoCust->text(), u"\n"_s + stamp); // an empty memo starts with the line break
        fillNewCustomer(u"华信"_s);
        click(page->FbtnSaveCust);
        // Shown with a bare line break, the memo is stored with CR LF before the stamp.
        QCOMPARE(f->custValue(u"华信"_s, u"CustMemo"_s).toString(), u"\r\n"_s + stamp);

        // Stamping a saved customer is a change to save.
        click(page->FbtnAddTime);
        QVERIFY(page->FbtnSaveCust->isEnabled());
        click(page->FbtnSaveCust);
        // One memo, one line ending: the page's stamp is stored with CR LF as the memo windows' is.
        QCOMPARE(f->custValue(u"华信"_s, u"CustMemo"_s).toString(), u"\r\n"_s + stamp + u"\r\n"_s + stamp);
    }

    void largeMemoCarriesTheUnsavedMemo()
    {
        page->newCustomer();
        typeInto(page->dxDBEditCustN_S, u"华信"_s);
        typeInto(page->dxMemoCust, u"初次洽谈"_s);
        QString notice, hidden, shown;
        // The handler runs when the memo window opens modally: it reads the notice and both memo
        // boxes, checks the data-aware box is bound to CustMemo of the customer table, then
        // rejects.
        whenModal([&](QWidget *w) {
            auto *memo = qobject_cast<business::TFrmMemo1 *>(w);
            QVERIFY(memo);
            notice = memo->notice();
            hidden = memo->dxMemoGeneral->toPlainText();
            shown = memo->dxDBMemoGeneral->text();
            QCOMPARE(memo->dxDBMemoGeneral->dataset(), f->dm->tlbCust);
            QCOMPARE(memo->dxDBMemoGeneral->dataField(), u"CustMemo"_s);
            memo->reject();
        });
        click(page->FbtnLarge);
        QCOMPARE(notice, u"客户名称--华信"_s);
        QCOMPARE(hidden, u"初次洽谈"_s);
        QCOMPARE(shown, u"初次洽谈"_s);
        // Rejecting the memo window leaves the unsaved customer in Insert.
        QCOMPARE(cust().state(), db::State::Insert);
    }

    // On a wide screen the form reaches across the page (as the business page does), and the
    // contact grid shows a five-character name whole.
    void layoutOnAWideScreen()
    {
        const int custNo = f->addCustomer(u"华信"_s);
        f->folder.exec(u"INSERT INTO Linkmans(CustNo, Name, PhoneOffice, MobilePhone) "
                       "VALUES (%1, '欧阳娜娜娜', '010-88886666', '13912345678')"_s.arg(custNo));
        openCustomer(u"华信"_s);
        page->resize(1900, 900);
        // Layout follows the resize only after events run, so QTRY_VERIFY waits for the panel to
        // widen.
        QTRY_VERIFY(page->pnCust->width() >= 1900);
        auto *custGroup = page->findChild<QWidget *>(u"gbCust"_s);
        // 40 pixels are left for the margins around the group.
        QVERIFY2(custGroup->width() >= 1900 - 40, qPrintable(QString::number(custGroup->width())));
        QVERIFY(page->dxDBEditPostCode->width() > 150);

        widgets::DBGrid *grid = page->dxDGLinkman;
        QCOMPARE(grid->cellText(0, 0), u"欧阳娜娜娜"_s);
        // The cast reaches the public sizeHintForColumn of QAbstractItemView, which QTableView
        // makes protected; the virtual call still runs the grid's own version.
        const int needed = static_cast<QAbstractItemView *>(grid)->sizeHintForColumn(0);
        QVERIFY2(grid->columnWidth(0) >= needed, qPrintable(u"%1 < %2"_s.arg(grid->columnWidth(0)).arg(needed)));
    }

    void singleClickOpensLinks()
    {
        const int custNo = f->addCustomer(u"华信"_s);
        // The statement has no WHERE, which is enough here: only one customer is stored.
        f->folder.exec(u"UPDATE Customers SET Email = 'info@huaxin.cn', HomePage = 'www.huaxin.cn'"_s);
        f->folder.exec(u"INSERT INTO Linkmans(CustNo, Name, Email) VALUES (%1, '张伟', 'nil')"_s.arg(custNo));
        openCustomer(u"华信"_s);
        QVERIFY(page->dxDBHLEdtMail->font().underline());
        QTest::mouseClick(page->dxDBHLEdtMail, Qt::LeftButton);
        // A mail address opens as a mailto: URL, a home page as QUrl::fromUserInput makes it.
        QTRY_COMPARE(f->services.shell.opened, QList<QUrl>{QUrl(u"mailto:info@huaxin.cn"_s)});
        QTest::mouseClick(page->dxDBHLEdtHomePage, Qt::LeftButton);
        QTRY_COMPARE(f->services.shell.opened.size(), 2);
        QCOMPARE(f->services.shell.opened.last(), QUrl::fromUserInput(u"www.huaxin.cn"_s));

        // "nil" is no address: shown plain, and a click on it opens nothing, as empty boxes do.
        QCOMPARE(page->dxDBHLEdtLKEmail->text(), u"nil"_s);
        QVERIFY(!page->dxDBHLEdtLKEmail->font().underline());
        QTest::mouseClick(page->dxDBHLEdtLKEmail, Qt::LeftButton);
        QTest::mouseClick(page->dxDBHLEdtLKHomePage, Qt::LeftButton);
        // Waiting past the double-click interval plus 100 ms gives any open held back for a
        // possible double click time to happen before counting.
        QTest::qWait(QApplication::styleHints()->mouseDoubleClickInterval() + 100);
        QCOMPARE(f->services.shell.opened.size(), 2);
    }

    void mailDoubleClickAddsAnAddressBookContact()
    {
        int bookShown = 0;
        // The address book is replaced by a counter so the test sees whether it was asked for.
        page->showAddressBook = [&] { ++bookShown; };
        page->newCustomer();
        fillNewCustomer(u"华信"_s);
        typeInto(page->dxDBHLEdtMail, u"info@huaxin.cn"_s);
        QTest::mouseDClick(page->dxDBHLEdtMail, Qt::LeftButton);
        // On an unsaved customer the double click is refused with a warning, and the address book
        // is not shown.
        f->expectWarning(u"请先保存客户，再添加联系人！"_s);
        QCOMPARE(bookShown, 0);

        click(page->FbtnSaveCust);
        QTest::mouseDClick(page->dxDBHLEdtMail, Qt::LeftButton);
        QCOMPARE(bookShown, 1);
        QCOMPARE(contacts().state(), db::State::Insert);
        // The new contact takes the customer's short name and the mail address, and stays unsaved
        // until the contact save.
        QCOMPARE(page->dxDBEditLKName->text(), u"华信"_s);
        QCOMPARE(page->dxDBHLEdtLKEmail->text(), u"info@huaxin.cn"_s);
        QCOMPARE(f->count(u"Linkmans"_s), 0); // left unsaved
        click(page->FbtnSaveLinkman);
        QCOMPARE(f->folder.scalar(u"SELECT Email FROM Linkmans WHERE Name = '华信'"_s).toString(), u"info@huaxin.cn"_s);
        QTest::qWait(QApplication::styleHints()->mouseDoubleClickInterval() + 100);
        QVERIFY(f->services.shell.opened.isEmpty()); // a double click is no single click
    }

    void enterMovesAlongTheChains_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        // Each row focuses one box and presses Enter; the chains are not the tab order, e.g.
        // district goes to home page, e-mail to type and type back to home page.
        QTest::newRow("number") << "dxDBEditCustNum" << "dxDBEditCustN_S";
        QTest::newRow("short name") << "dxDBEditCustN_S" << "dxDBEditLicense";
        QTest::newRow("phone 2") << "dxDBEditPhone2" << "dxDBLookupEdit1";
        QTest::newRow("level") << "dxDBLookupEdit1" << "dxDBLookupEdit2";
        QTest::newRow("district") << "dxDBLookupEdit2" << "dxDBHLEdtHomePage";
        QTest::newRow("home page") << "dxDBHLEdtHomePage" << "dxMemoCust";
        QTest::newRow("e-mail") << "dxDBHLEdtMail" << "dxDBLookupEdit3";
        QTest::newRow("type") << "dxDBLookupEdit3" << "dxDBHLEdtHomePage";
        QTest::newRow("contact name") << "dxDBEditLKName" << "dxDBEditLKDepDuty";
        QTest::newRow("contact e-mail") << "dxDBHLEdtLKEmail" << "dxDBEditLKPostCode";
        QTest::newRow("home address") << "dxDBEditLKHAddress" << "dxDBHLEdtLKHomePage";
    }
    void enterMovesAlongTheChains()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        const int custNo = f->addCustomer(u"华信"_s);
        // A stored contact gives the contact boxes a row, for the chains that start in them.
        f->folder.exec(u"INSERT INTO Linkmans(CustNo, Name) VALUES (%1, '张伟')"_s.arg(custNo));
        openCustomer(u"华信"_s);
        auto *box = page->findChild<QWidget *>(from);
        QVERIFY(box);
        focus(box);
        QTest::keyClick(box, Qt::Key_Return);
        // Focus moves after the key is handled, so QTRY_COMPARE waits for it.
        QTRY_COMPARE(QApplication::focusWidget()->objectName(), to);
    }

    void enterInContactHomePageOpensTheContactDetail()
    {
        const int custNo = f->addCustomer(u"华信"_s);
        f->folder.exec(u"INSERT INTO Linkmans(CustNo, Name) VALUES (%1, '张伟')"_s.arg(custNo));
        openCustomer(u"华信"_s);
        QString opened;
        // The handler records the title of the window opened by Enter, checks it is the contact
        // detail, then rejects it.
        whenModal([&](QWidget *w) {
            opened = w->windowTitle();
            QVERIFY(qobject_cast<customers::TfrmLinkmanDetail *>(w));
            static_cast<QDialog *>(w)->reject();
        });
        focus(page->dxDBHLEdtLKHomePage);
        QTest::keyClick(page->dxDBHLEdtLKHomePage, Qt::Key_Return);
        QCOMPARE(opened, u"编辑联系人详情"_s);
    }

    void districtListIsReloadedOnClick()
    {
        page->newCustomer();
        // Inserted after newCustomer(), so the list already loaded lacks "西南", as findText
        // returning -1 shows.
        f->folder.exec(u"INSERT INTO CustDistDB(CustDist) VALUES ('西南')"_s);
        QCOMPARE(page->dxDBLookupEdit2->findText(u"西南"_s), -1);
        // Clicking the type box reloads the district list too; its popup is then closed so it does
        // not hold the later choice.
        QTest::mouseClick(page->dxDBLookupEdit3, Qt::LeftButton); // the type box reloads it too
        page->dxDBLookupEdit3->hidePopup();
        QVERIFY(page->dxDBLookupEdit2->findText(u"西南"_s) >= 0);
        choose(page->dxDBLookupEdit2, u"西南"_s);
        // The chosen district is stored by name in CustDistdb.
        QCOMPARE(cust().field(u"CustDistdb"_s).asString(), u"西南"_s);
    }

    void detailSaveEnablesThePageButtons()
    {
        f->addCustomer(u"华信"_s);
        openCustomer(u"华信"_s);
        // The buttons are set opposite to what a save in the detail window should leave, so the
        // checks below see that save change them.
        page->FbtnSaveCust->setEnabled(true);
        page->FbtnAddLinkman->setEnabled(false);
        whenModal([](QWidget *w) {
            auto *detail = qobject_cast<customers::Tfrmcustdetail *>(w);
            QVERIFY(detail);
            typeInto(detail->dxDBEditCustName_A, u"华信广告有限公司"_s);
            QTest::mouseClick(detail->BitBtn6, Qt::LeftButton);
        });
        click(page->FlatButton2);
        QVERIFY(!page->FbtnSaveCust->isEnabled()); // saved there: nothing left to save here
        QVERIFY(page->FbtnAddLinkman->isEnabled());
        QCOMPARE(f->custValue(u"华信"_s, u"CustName_A"_s).toString(), u"华信广告有限公司"_s);
        // The save there also points the panel at the customer's attachment folder.
        QCOMPARE(f->panelFolder, datamodule::AccessoryRoot + u"华信"_s);
    }


    // Opening a customer with the page showing, on the benchmark database (10,000 customers):
    // CRM_BENCH_DATA names its data folder.
    void openingACustomerIsQuick()
    {
        const QString data = qEnvironmentVariable("CRM_BENCH_DATA");
        if (data.isEmpty())
            QSKIP("CRM_BENCH_DATA is not set");
        // Both per-slot objects are released before the benchmark opens its own data.
        page.reset();
        f.reset();
        fake::Services services;
        // The alias is closed only after the inner block ends, so the page and its data are
        // destroyed first.
        db::Connection::openAlias(u"CRM"_s, data);
        {
            datamodule::TDMOrvane dm;
            dm.create();
            TfrmNewCust bench(&dm);
            bench.resize(740, 520);
            showActive(&bench);
            dm.tlbCust->open();
            dm.tlbLinkman->open();
            dm.tlbOperates->open();
            const int rows = dm.tlbCust->recordCount();
            QList<qint64> times;
            // 21 runs, an odd count, so times[10] after sorting is the exact median.
            for (int i = 1; i <= 21; ++i) {
                // (i * 4793) % rows spreads picks over the table: with 10,000 rows, i = 1, 2, 3
                // pick rows 4793, 9586 and 4379.
                const QString name = dm.tlbCust->rowValue((i * 4793) % rows, dm.tlbCust->fieldIndex(u"CustName_S"_s)).toString();
                QElapsedTimer t;
                t.start();
                dm.tlbCust->locate(u"CustName_S"_s, name);
                // Pending events run inside the timed span, so the page's update for the new row
                // is counted.
                QCoreApplication::processEvents();
                times << t.nsecsElapsed();
            }
            std::sort(times.begin(), times.end());
            qInfo("open_customer_with_page customers=%d median_ms=%.2f max_ms=%.2f", rows, times[times.size() / 2] / 1e6,
                  times.last() / 1e6);
            // 100,000,000 ns is a 100 ms limit on the median; the maximum is only reported.
            QVERIFY(times[times.size() / 2] < 100'000'000);
        }
        db::Connection::closeAlias();
    }
};

QTEST_MAIN(TestNewCust)
#include "tst_newcust.moc"
