// The customer and contact detail windows: checks, saves (a refused post is now reported),
// custom captions, printing, closing without saving, the Enter chain.
#include "CustomerFixture.h"
#include "PrintCapture.h"
#include "TmpfsMount.h"

#include "attachments/TfrmGetFiles.h"
#include "business/TFrmMemo1.h"
#include "customers/CustomerRules.h"
#include "customers/TfrmLinkmanDetail.h"
#include "customers/TfrmNewCust.h"
#include "customers/Tfrmcustdetail.h"
#include "platform/report/ReportEngine.h"
#include "platform/system/TextFormat.h"
#include "platform/widgets/DBDateEdit.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/DBHyperLinkEdit.h"
#include "platform/widgets/DBLookupCombo.h"
#include "platform/widgets/DBMemo.h"

#include <QLabel>
#include <QSignalSpy>

using namespace Qt::StringLiterals;
using namespace customers_test;
using customers::shortNameRefusal;
using customers::TfrmLinkmanDetail;
using customers::Tfrmcustdetail;

// Exercises the customer detail window Tfrmcustdetail and the contact detail window
// TfrmLinkmanDetail against a fresh CustomerFixture for each test. The tests cover required-box
// checks and where focus lands, saving new and renamed customers together with their attachment
// folder under datamodule::AccessoryRoot, refused renames and posts the database refuses, custom
// captions and printing, memo time stamps, the Enter chain, and the help and fetch buttons. Most
// tests put rows into the database through the fixture's folder, make tlbCust current with
// openCustomer, and only then build the window with openDetail. Results are read back through the
// fixture's queries and through its records of messages, sounds, shell opens, the panel folder and
// PrintCapture.
class TestCustDetail : public QObject
{
    Q_OBJECT
    std::unique_ptr<CustomerFixture> f;

    // Shorthand for the customer and contact tables of the data module the windows edit.
    db::Table &cust() const { return *f->dm->tlbCust; }
    db::Table &contacts() const { return *f->dm->tlbLinkman; }

    // Opens tlbCust and moves it to the customer with this short name, failing the test if there
    // is none. tlbLinkman is opened only after that customer is current.
    void openCustomer(const QString &shortName)
    {
        cust().open();
        QVERIFY(cust().locate(u"CustName_S"_s, shortName));
        contacts().open();
    }
    // Builds the detail window after the tables have been positioned, then shows and activates it.
    std::unique_ptr<Tfrmcustdetail> openDetail()
    {
        auto detail = std::make_unique<Tfrmcustdetail>(f->dm.get());
        showActive(detail.get());
        return detail;
    }

private slots:
    void init() { f = std::make_unique<CustomerFixture>(); }
    void cleanup() { f.reset(); }

    // Only the first empty box, in the order district, short name, level, is reported.
    void requiredBoxes_data()
    {
        QTest::addColumn<QString>("district");
        QTest::addColumn<QString>("shortName");
        QTest::addColumn<QString>("level");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focused");
        // With everything empty the district message comes first, because district is checked
        // first.
        QTest::newRow("all empty") << "" << "" << "" << u"请输入客户区域！"_s << "dxDBLookupEdit2";
        QTest::newRow("district only") << u"华东"_s << "" << "" << u"请输入客户简称！"_s << "dxDBEditCustN_S";
        QTest::newRow("level missing") << u"华东"_s << u"华信"_s << "" << u"请输入客户级别！"_s << "dxDBLookupEdit1";
        // District is reported even though the two later boxes are filled.
        QTest::newRow("district missing") << "" << u"华信"_s << u"A级"_s << u"请输入客户区域！"_s << "dxDBLookupEdit2";
        QTest::newRow("short name missing") << u"华东"_s << "" << u"A级"_s << u"请输入客户简称！"_s << "dxDBEditCustN_S";
        // The short name is also the attachment folder's name.
        QTest::newRow("backslash in short name") << u"华东"_s << u"华\\信"_s << u"A级"_s
                                                 << shortNameRefusal(u"华\\信"_s, u"客户简称"_s) << "dxDBEditCustN_S";
    }
    // Starts from an appended, empty customer record. Each row fills some boxes, and the save must
    // show exactly that row's message, move focus to the box named, keep the window open and write
    // nothing.
    void requiredBoxes()
    {
        QFETCH(QString, district);
        QFETCH(QString, shortName);
        QFETCH(QString, level);
        QFETCH(QString, message);
        QFETCH(QString, focused);
        cust().open();
        cust().append();
        auto detail = openDetail();
        // Empty columns leave their box untouched.
        if (!shortName.isEmpty())
            typeInto(detail->dxDBEditCustN_S, shortName);
        if (!level.isEmpty())
            choose(detail->dxDBLookupEdit1, level);
        if (!district.isEmpty())
            choose(detail->dxDBLookupEdit2, district);
        click(detail->BitBtn6);
        f->expectWarning(message);
        // QTRY_COMPARE waits for focus to reach the offending box after the message.
        QTRY_COMPARE(QApplication::focusWidget()->objectName(), focused);
        QVERIFY(detail->isVisible());
        QCOMPARE(f->count(u"Customers"_s), 0);
        // The save sound only plays for a save that went through.
        QVERIFY(f->services.sound.played.isEmpty());
    }

    // A new customer saved from the detail window gets its creation date from the clock at the
    // moment of saving. It also gets an attachment folder named after its short name, plays the
    // save sound, points the panel at the folder, emits customerSaved once and closes as accepted.
    void savesANewCustomerDatedTheDayOfTheSave()
    {
        cust().open();
        cust().append();
        auto detail = openDetail();
        QTRY_VERIFY(detail->dxDBCustNO->hasFocus());
        QSignalSpy saved(detail.get(), &Tfrmcustdetail::customerSaved);
        // The clock is set after the window opened, so CreateTime only matches if it is read when
        // saving.
        f->services.clock.current = QDateTime(QDate(2024, 5, 20), QTime(16, 0));
        typeInto(detail->dxDBEditCustN_S, u"华信"_s);
        typeInto(detail->dxDBEditCustName_A, u"北京华信广告有限公司"_s);
        choose(detail->dxDBLookupEdit1, u"A级"_s);
        choose(detail->dxDBLookupEdit2, u"华东"_s);
        choose(detail->dxDBLookupEdit4, u"广告"_s);
        typeInto(detail->dxDBEdit6, u"工商银行海淀支行"_s);
        click(detail->BitBtn6);

        QVERIFY(f->messageTexts().isEmpty());
        // Only the date part of the clock is stored.
        QCOMPARE(f->custValue(u"华信"_s, u"CreateTime"_s).toString(), u"2024-05-20"_s);
        QCOMPARE(f->custValue(u"华信"_s, u"CustName_A"_s).toString(), u"北京华信广告有限公司"_s);
        QCOMPARE(f->custValue(u"华信"_s, u"CustVocation"_s).toString(), u"广告"_s);
        QCOMPARE(f->custValue(u"华信"_s, u"Bank"_s).toString(), u"工商银行海淀支行"_s);
        // AccessoryPath holds the short name alone, and the folder is made under AccessoryRoot
        // with that name.
        QCOMPARE(f->custValue(u"华信"_s, u"AccessoryPath"_s).toString(), u"华信"_s);
        QVERIFY(QFileInfo(datamodule::AccessoryRoot + u"华信"_s).isDir());
        QCOMPARE(f->services.sound.played, QStringList{datamodule::AppPath + u"data/SaveWav.wav"_s});
        QCOMPARE(f->panelFolder, datamodule::AccessoryRoot + u"华信"_s);
        QCOMPARE(saved.count(), 1);
        QVERIFY(!detail->isVisible());
        QCOMPARE(detail->result(), int(QDialog::Accepted));
    }

    // The folder moves with the short name, its business records' folders and files inside it.
    void renamingMovesTheFolderWithTheBusinessRecords()
    {
        const int custNo = f->addCustomer(u"华信"_s, u"2023-03-08"_s);
        // Record 1's path begins with the old short name and a backslash, so it is rewritten.
        // Record 2's path begins with another name and must stay as it is.
        f->folder.exec(u"INSERT INTO Operates (OperateNO, CustNo, OperateTitle, AccessoryPath) VALUES "
                       "(1, %1, '广告合同', '华信\\广告合同'), (2, %1, '旧路径', '别处\\旧路径')"_s.arg(custNo));
        QDir().mkpath(datamodule::AccessoryRoot + u"华信/广告合同"_s);
        QFile file(datamodule::AccessoryRoot + u"华信/广告合同/报价.xls"_s);
        // write() must report all 5 bytes so that the later check of the moved file is meaningful.
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write("quote") == 5);
        file.close();
        openCustomer(u"华信"_s);
        // tlbOperates is opened so the test can check that the record it already holds follows the
        // rename too.
        f->dm->tlbOperates->open();
        auto detail = openDetail();
        // Selecting all makes the typed name replace the old one instead of being appended to it.
        detail->dxDBEditCustN_S->selectAll();
        typeInto(detail->dxDBEditCustN_S, u"华信传媒"_s);
        click(detail->BitBtn6);
        QVERIFY(f->messageTexts().isEmpty());
        // The creation date is kept through a rename.
        QCOMPARE(f->custValue(u"华信传媒"_s, u"CreateTime"_s).toString(), u"2023-03-08"_s);
        QCOMPARE(f->custValue(u"华信传媒"_s, u"AccessoryPath"_s).toString(), u"华信传媒"_s);
        QVERIFY(!QFileInfo::exists(datamodule::AccessoryRoot + u"华信"_s));
        QVERIFY(QFileInfo(datamodule::AccessoryRoot + u"华信传媒/广告合同/报价.xls"_s).isFile());
        QCOMPARE(f->folder.scalar(u"SELECT AccessoryPath FROM Operates WHERE OperateNO = 1"_s).toString(), u"华信传媒\\广告合同"_s);
        QCOMPARE(f->folder.scalar(u"SELECT AccessoryPath FROM Operates WHERE OperateNO = 2"_s).toString(), u"别处\\旧路径"_s);
        QCOMPARE(f->panelFolder, datamodule::AccessoryRoot + u"华信传媒"_s);
        // The open dataset shows the rewritten path, not only the database.
        QVERIFY(f->dm->tlbOperates->locate(u"OperateNO"_s, 1));
        QCOMPARE(f->dm->tlbOperates->field(u"AccessoryPath"_s).asString(), u"华信传媒\\广告合同"_s);
    }

    // When the folder cannot take the new name, nothing is saved or moved and the message names it.
    void renamingThatTheFolderCannotFollowIsRefused_data()
    {
        QTest::addColumn<bool>("nameTaken");
        QTest::newRow("a folder of the new name exists") << true;
        QTest::newRow("the disk refuses the rename") << false;
    }
    void renamingThatTheFolderCannotFollowIsRefused()
    {
        QFETCH(bool, nameTaken);
        // Uses a 1 << 20 byte, that is 1 MiB, temporary disk, so the read-only case can make a
        // rename fail.
        REQUIRE_TMPFS(disk, 1 << 20);
        // The trailing slash is needed because the paths are built by appending the name to
        // AccessoryRoot.
        datamodule::AccessoryRoot = disk.path() + u'/';
        QDir().mkpath(datamodule::AccessoryRoot + u"华信"_s);
        // One row makes the target folder exist already; the other makes the disk read-only so the
        // rename itself fails.
        if (nameTaken)
            QDir().mkpath(datamodule::AccessoryRoot + u"华信传媒"_s);
        else
            QVERIFY(disk.makeReadOnly());
        f->addCustomer(u"华信"_s);
        openCustomer(u"华信"_s);
        auto detail = openDetail();
        detail->dxDBEditCustN_S->selectAll();
        typeInto(detail->dxDBEditCustN_S, u"华信传媒"_s);
        click(detail->BitBtn6);

        // Exactly one message is shown, and no success path follows it.
        QCOMPARE(f->services.messages.shown.size(), 1);
        const QString text = f->services.messages.shown.first().text;
        // The message shows the old folder's path with native separators.
        QVERIFY2(text.contains(QDir::toNativeSeparators(datamodule::AccessoryRoot + u"华信"_s)), qPrintable(text));
        QVERIFY2(text.contains(nameTaken ? u"已经存在"_s : u"不能改名"_s), qPrintable(text));
        QVERIFY(detail->isVisible());
        // The box keeps the name that was typed, so it can be corrected and saved again.
        QCOMPARE(detail->dxDBEditCustN_S->text(), u"华信传媒"_s);
        // Joining short name and path checks both columns with one query: the old name twice means
        // neither changed.
        QCOMPARE(f->folder.scalar(u"SELECT CustName_S || AccessoryPath FROM Customers"_s).toString(), u"华信华信"_s);
        QVERIFY(QFileInfo(datamodule::AccessoryRoot + u"华信"_s).isDir());
    }

    // Renaming to another customer's short name is refused (no full name: its short name is
    // named); two customers of one name from before still save under the name they have.
    void renamingToAnotherCustomersShortNameIsRefused()
    {
        f->addCustomer(u"华信"_s);
        f->addCustomer(u"远大"_s);
        // Two customers already share a short name; openCustomer later moves to whichever one
        // locate finds first.
        f->addCustomer(u"远大"_s);
        openCustomer(u"华信"_s);
        auto detail = openDetail();
        detail->dxDBEditCustN_S->selectAll();
        typeInto(detail->dxDBEditCustN_S, u"远大"_s);
        click(detail->BitBtn6);
        QCOMPARE(f->messageTexts().size(), 1);
        // With no full name set, the refusal names the other customer by its short name, so the
        // same name appears twice.
        QVERIFY2(f->messageTexts().first().startsWith(u"简称“远大”已由“远大”使用"_s), qPrintable(f->messageTexts().first()));
        QVERIFY(detail->isVisible());
        QCOMPARE(f->count(u"Customers WHERE CustName_S = '华信'"_s), 1);
        // The window is destroyed and the refused edit cancelled, so the second half starts from a
        // clean record.
        detail.reset();
        cust().cancel();

        openCustomer(u"远大"_s);
        detail = openDetail();
        typeInto(detail->dxDBEditCustName_A, u"远大集团"_s);
        click(detail->BitBtn6);
        // Still one message: saving a customer under the short name it already shares shows
        // nothing new and stores the full name.
        QCOMPARE(f->messageTexts().size(), 1);
        QCOMPARE(f->count(u"Customers WHERE CustName_A = '远大集团'"_s), 1);
    }

    // The post refused by the database is reported and nothing pretends it was saved.
    void aRefusedPostIsReportedAndTheWindowStays()
    {
        f->addCustomer(u"华信"_s);
        // The trigger aborts every update of Customers with its own text, which the message must
        // pass on.
        f->folder.exec(u"CREATE TRIGGER refuse BEFORE UPDATE ON Customers BEGIN SELECT RAISE(ABORT, '数据库拒绝保存'); END"_s);
        openCustomer(u"华信"_s);
        // Cleared so that any save that moved the panel would show up below.
        f->panelFolder.clear();
        auto detail = openDetail();
        QSignalSpy saved(detail.get(), &Tfrmcustdetail::customerSaved);
        typeInto(detail->dxDBEditCustName_A, u"北京华信广告有限公司"_s);
        click(detail->BitBtn6);

        QCOMPARE(f->services.messages.shown.size(), 1);
        const fake::ShownMessage &shown = f->services.messages.shown.first();
        QVERIFY2(shown.text.contains(u"数据库拒绝保存"_s), qPrintable(shown.text));
        QCOMPARE(shown.title, u"系统提示"_s);
        QCOMPARE(shown.icon, sys::Icon::Critical);
        QVERIFY(detail->isVisible());
        // The table stays in Edit state, so the typed change is kept for another try.
        QCOMPARE(cust().state(), db::State::Edit);
        QCOMPARE(detail->dxDBEditCustName_A->text(), u"北京华信广告有限公司"_s);
        QCOMPARE(saved.count(), 0);
        QVERIFY(f->services.sound.played.isEmpty());
        QVERIFY(f->panelFolder.isEmpty());
        // The stored full name is still empty.
        QVERIFY(f->custValue(u"华信"_s, u"CustName_A"_s).isNull());
    }

    void customCaptions_data()
    {
        QTest::addColumn<QString>("insert");
        QTest::addColumn<QStringList>("captions");
        // With no settings row all three labels show their default captions.
        QTest::newRow("no settings row") << QString() << QStringList{u"自定义1"_s, u"自定义2"_s, u"自定义3"_s};
        // An empty stored caption also falls back to its default, as does a third caption that was
        // never set.
        QTest::newRow("second only") << u"INSERT INTO tblCustomSet(CustomName1, CustomName2) VALUES ('', '客户来源')"_s
                                     << QStringList{u"自定义1"_s, u"客户来源"_s, u"自定义3"_s};
        // The insert has no column list, so its three values go into the table's columns in order.
        QTest::newRow("all three")
            << u"INSERT INTO tblCustomSet VALUES ('微信号', '客户来源', '结算方式')"_s
            << QStringList{u"微信号"_s, u"客户来源"_s, u"结算方式"_s};
    }
    // The labels must show this row's captions. The table holding them is not left open, and
    // printing passes the same three captions to the report as variables, with the report bound to
    // tlbCust.
    void customCaptions()
    {
        QFETCH(QString, insert);
        QFETCH(QStringList, captions);
        if (!insert.isEmpty())
            f->folder.exec(insert);
        f->addCustomer(u"华信"_s);
        openCustomer(u"华信"_s);
        // Puts the customer detail report template in place so that BitBtn2 has something to
        // print.
        installTemplate(u"CustDetail.frf"_s, u"custdetail.FRF"_s);
        auto detail = openDetail();
        QCOMPARE((QStringList{detail->Label14->text(), detail->Label15->text(), detail->Label17->text()}), captions);
        QVERIFY(!f->dm->tlbCustomSet->isActive());

        PrintCapture print;
        click(detail->BitBtn2);
        QCOMPARE(print.prints, 1);
        QCOMPARE(print.dataset, f->dm->tlbCust);
        QCOMPARE(print.variables.value(u"customname1"_s), captions[0]);
        QCOMPARE(print.variables.value(u"customname2"_s), captions[1]);
        QCOMPARE(print.variables.value(u"customname3"_s), captions[2]);
        for (const QString &caption : captions)
            QVERIFY2(print.html.contains(caption), qPrintable(caption));
        // The printed page also carries the customer's own data, not only the captions.
        QVERIFY(print.html.contains(u"华信"_s));
    }

    // With a title bar (about 30 px) the window stays within a 1366 x 768 screen whose task bar
    // takes 40 px, every box shown at a usable size.
    void fitsALaptopScreen()
    {
        f->addCustomer(u"华信"_s);
        openCustomer(u"华信"_s);
        auto detail = openDetail();
        // 768 − 40 − 30 leaves 698 px, and the limit of 650 stays under it. The 760 width limit
        // keeps well inside the 1366 width.
        QVERIFY2(detail->height() <= 650, qPrintable(QString::number(detail->height())));
        QVERIFY(detail->width() <= 760);
        const std::initializer_list<QWidget *> boxes{detail->dxDBCustNO, detail->dxDBEditCustName_A, detail->dxDBEdit5,
                                                     detail->dxDBEditCustom3};
        for (QWidget *box : boxes) {
            QVERIFY2(box->isVisible(), qPrintable(box->objectName()));
            // Each box at least as tall as its size hint, checked at the top, the middle and the
            // end of the form.
            QVERIFY2(box->height() >= box->sizeHint().height(), qPrintable(box->objectName()));
        }
        QVERIFY(detail->dxMemoCust->isVisible());
        // The memo must show at least three lines of its font.
        QVERIFY(detail->dxMemoCust->height() >= 3 * detail->dxMemoCust->fontMetrics().lineSpacing());
    }

    // Closing the detail window without saving leaves tlbCust in Edit state with both changes,
    // including the one still in the box with focus. The page then shows them, and its own save
    // writes them.
    void closingWithoutSavingLeavesTheEditsPending()
    {
        f->addCustomer(u"华信"_s);
        customers::TfrmNewCust page(f->dm.get());
        showActive(&page);
        openCustomer(u"华信"_s);
        auto detail = openDetail();
        typeInto(detail->dxDBEditAddress, u"上海市徐汇区漕溪北路88号"_s);
        focus(detail->dxDBEditCustName_A);
        typeInto(detail->dxDBEditCustName_A, u"上海华信"_s); // still in the box when the window closes
        // close() is called directly, not the save button, so nothing is posted here.
        detail->close();
        QVERIFY(!detail->isVisible());
        showActive(&page);
        QCOMPARE(cust().state(), db::State::Edit);
        QCOMPARE(page.dxDBEditAddress->text(), u"上海市徐汇区漕溪北路88号"_s);
        QCOMPARE(cust().field(u"CustName_A"_s).asString(), u"上海华信"_s);
        // Nothing has reached the database yet.
        QVERIFY(f->custValue(u"华信"_s, u"Address"_s).isNull());

        // The page's save writes them.
        click(page.FbtnSaveCust);
        QCOMPARE(f->custValue(u"华信"_s, u"Address"_s).toString(), u"上海市徐汇区漕溪北路88号"_s);
        QCOMPARE(f->custValue(u"华信"_s, u"CustName_A"_s).toString(), u"上海华信"_s);
    }

    // The data module copies the page's memo into every customer post: with the page showing,
    // a memo edited in the detail window is what gets stored.
    void detailMemoIsSavedWithThePageShowing()
    {
        f->addCustomer(u"华信"_s);
        f->folder.exec(u"UPDATE Customers SET CustMemo = '老客户'"_s);
        customers::TfrmNewCust page(f->dm.get());
        openCustomer(u"华信"_s);
        auto detail = openDetail();
        focus(detail->dxMemoCust);
        detail->dxMemoCust->moveCursor(QTextCursor::End);
        typeInto(detail->dxMemoCust, u"，年底续约"_s);
        click(detail->FbtnAddTime);
        click(detail->BitBtn6);
        // The stamp is a fixed date followed by sys::longTime of the time, so it follows the long
        // time format of the running locale.
        const QString stamp = u"2024/5/15 "_s + sys::longTime(QTime(10, 30));
        // Stored with CRLF between the memo and the stamp, while the page's memo shows a bare LF,
        // as the next line checks.
        QCOMPARE(f->custValue(u"华信"_s, u"CustMemo"_s).toString(), u"老客户，年底续约\r\n"_s + stamp);
        QCOMPARE(page.dxMemoCust->text(), u"老客户，年底续约\n"_s + stamp);
    }

    // After "插入时间" typing goes on behind the stamp: the cursor waits at the memo's end.
    void typingContinuesAfterTheStamp()
    {
        f->addCustomer(u"华信"_s);
        f->folder.exec(u"UPDATE Customers SET CustMemo = '老客户'"_s);
        openCustomer(u"华信"_s);
        auto detail = openDetail();
        click(detail->FbtnAddTime);
        QVERIFY(detail->dxMemoCust->hasFocus());
        // The space goes to whatever has focus, so it lands in the memo only if focus stayed there
        // after the stamp.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        typeInto(QApplication::focusWidget(), u"已回电"_s);
        const QString stamp = u"2024/5/15 "_s + sys::longTime(QTime(10, 30));
        // The stamp goes on its own line after the old memo, and the typed text follows it
        // directly.
        QCOMPARE(detail->dxMemoCust->text(), u"老客户\n"_s + stamp + u" 已回电"_s);
    }

    // A stamp made in the detail window goes along into "放大", and the larger window's save
    // keeps it instead of writing the record's older memo.
    void stampSurvivesTheLargeMemo()
    {
        f->addCustomer(u"华信"_s);
        f->folder.exec(u"UPDATE Customers SET CustMemo = '老客户'"_s);
        openCustomer(u"华信"_s);
        auto detail = openDetail();
        click(detail->FbtnAddTime);
        const QString stamp = u"2024/5/15 "_s + sys::longTime(QTime(10, 30));
        QString shown;
        // The handler is registered before the click because the larger memo window is modal and
        // the click only returns once it closes.
        whenModal([&](QWidget *w) {
            auto *memo = qobject_cast<business::TFrmMemo1 *>(w);
            QVERIFY(memo);
            shown = memo->dxDBMemoGeneral->text();
            focus(memo->dxDBMemoGeneral);
            memo->dxDBMemoGeneral->moveCursor(QTextCursor::End);
            typeInto(memo->dxDBMemoGeneral, u"，续约"_s);
            click(memo->fbtnSave);
        });
        click(detail->FbtnLarge);
        // The larger window opens with the stamp that was never saved, not with the stored memo.
        QCOMPARE(shown, u"老客户\n"_s + stamp);
        // Saving in the larger window stores the stamp plus the added text, with CRLF in the
        // database.
        QCOMPARE(f->custValue(u"华信"_s, u"CustMemo"_s).toString(), u"老客户\r\n"_s + stamp + u"，续约"_s);
        // The detail window's memo takes over the text saved in the larger window.
        QCOMPARE(detail->dxMemoCust->text(), u"老客户\n"_s + stamp + u"，续约"_s);
    }

    // Pairs of boxes where Return moves focus from the first to the second. Some steps skip over
    // boxes on screen, such as licence to level, and the chain ends in the memo.
    void enterMovesAlongTheChain_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::newRow("short name") << "dxDBEditCustN_S" << "dxDBEditCustName_A";
        QTest::newRow("licence") << "dxDBEditLicense" << "dxDBLookupEdit1";
        QTest::newRow("district") << "dxDBLookupEdit2" << "dxDBEditAddress";
        QTest::newRow("phone 2") << "dxDBEditPhone2" << "dxDBHLEdtMail";
        QTest::newRow("e-mail") << "dxDBHLEdtMail" << "dxDBLookupEdit3";
        QTest::newRow("home page") << "dxDBHLEdtHomePage" << "dxDBLookupEdit4";
        QTest::newRow("vocation") << "dxDBLookupEdit4" << "dxDBEdit4";
        QTest::newRow("general manager") << "dxDBEdit5" << "dxDBEditCustom1";
        QTest::newRow("custom 3") << "dxDBEditCustom3" << "dxMemoCust";
    }
    void enterMovesAlongTheChain()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        f->addCustomer(u"华信"_s);
        openCustomer(u"华信"_s);
        auto detail = openDetail();
        // Boxes are found by object name, and QVERIFY stops the row cleanly if a name is missing.
        auto *box = detail->findChild<QWidget *>(from);
        QVERIFY(box);
        focus(box);
        QTest::keyClick(box, Qt::Key_Return);
        QTRY_COMPARE(QApplication::focusWidget()->objectName(), to);
    }

    void helpAndFetchFilesInBothWindows()
    {
        const int custNo = f->addCustomer(u"华信"_s);
        f->folder.exec(u"INSERT INTO Linkmans(CustNo, Name) VALUES (%1, '张伟')"_s.arg(custNo));
        openCustomer(u"华信"_s);
        // Both windows share the DetailDialog base, which gives them the same help and fetch
        // buttons, BitBtn4 and BitBtn3.
        std::unique_ptr<widgets::DetailDialog> windows[] = {std::make_unique<Tfrmcustdetail>(f->dm.get()),
                                                                std::make_unique<TfrmLinkmanDetail>(f->dm.get())};
        for (auto &w : windows) {
            showActive(w.get());
            // Cleared for each window, so each comparison sees only the file that window's help
            // button opened.
            f->services.shell.opened.clear();
            click(w->BitBtn4);
            QCOMPARE(f->services.shell.opened, QList<QUrl>{QUrl::fromLocalFile(datamodule::helpFilePath())});
            QString fetched;
            // Registered before the click because the fetch window is modal.
            whenModal([&](QWidget *m) {
                QVERIFY(qobject_cast<attachments::TfrmGetFiles *>(m));
                fetched = m->windowTitle();
                m->close();
            });
            click(w->BitBtn3);
            QCOMPARE(fetched, u"获取附件"_s);
            // Fetching files does not close the detail window.
            QVERIFY(w->isVisible());
        }
    }

    void contactDetailSavesAndPrints()
    {
        const int custNo = f->addCustomer(u"华信"_s);
        // One contact with every field the report prints filled in.
        f->folder.exec(u"INSERT INTO Linkmans(CustNo, Name, DepDuty, PhoneOffice, Fax, MobilePhone, PhoneHome, Email, "
                       "PostCode, OfficeAddress, HomeAddress, HomePage, Birthdy, Nativeplace, Charact, Weakness, "
                       "LinkmanMemo) VALUES (%1, '张伟', '市场部经理', '010-62345678', '010-62345679', '13901234567', "
                       "'010-81234567', 'zhangwei@huaxin.cn', '100083', '学院路1号', '花园路8号', 'www.huaxin.cn', "
                       "'1985-06-01', '山东济南', '直爽', '急躁', '周末不接电话')"_s.arg(custNo));
        openCustomer(u"华信"_s);
        installTemplate(u"LinkmansDetail.frf"_s, u"LinkmansDetail.frf"_s);
        TfrmLinkmanDetail detail(f->dm.get());
        showActive(&detail);
        QCOMPARE(detail.windowTitle(), u"编辑联系人详情"_s);
        // Typed before printing, so the report must use the unsaved edit.
        typeInto(detail.dxDBEdit3, u"羽毛球"_s);

        PrintCapture print;
        click(detail.BitBtn2);
        // The contact report is printed without a bound dataset, from the variables only.
        QVERIFY(!print.dataset);
        // The birthday is expected with no leading zeros in month and day.
        const QList<std::pair<QString, QString>> expected{
            {u"Name"_s, u"张伟"_s},
            {u"DepDuty"_s, u"市场部经理"_s},
            {u"PhoneOffice"_s, u"010-62345678"_s},
            {u"FAX"_s, u"010-62345679"_s},
            {u"MobilePhone"_s, u"13901234567"_s},
            {u"PhoneHome"_s, u"010-81234567"_s},
            {u"Email"_s, u"zhangwei@huaxin.cn"_s},
            {u"PostCode"_s, u"100083"_s},
            {u"OfficeAddress"_s, u"学院路1号"_s},
            {u"HomeAddress"_s, u"花园路8号"_s},
            {u"HomePage"_s, u"www.huaxin.cn"_s},
            {u"birthday"_s, u"1985/6/1"_s},
            {u"nativeplace"_s, u"山东济南"_s},
            {u"taste"_s, u"羽毛球"_s},
            {u"character"_s, u"直爽"_s},
            {u"weakness"_s, u"急躁"_s},
            {u"LinkmanMemo"_s, u"周末不接电话"_s}};
        for (const auto &[name, value] : expected) {
            // Looked up in lower case, so a name such as FAX is found as fax.
            QCOMPARE(print.variables.value(name.toLower()), value);
            // Values are HTML-escaped before searching, since the report is rendered as HTML.
            QVERIFY2(print.html.contains(value.toHtmlEscaped()), qPrintable(name));
        }

        QString notice;
        // Registered before the click because the larger memo window is modal; rejecting it leaves
        // the contact memo unchanged.
        whenModal([&](QWidget *w) {
            auto *memo = qobject_cast<business::TfrmMemo *>(w);
            QVERIFY(memo);
            notice = memo->notice();
            QCOMPARE(memo->dxDBMemoGeneral->text(), u"周末不接电话"_s);
            memo->reject();
        });
        click(detail.FbtnLarge);
        QCOMPARE(notice, u"联系人--张伟"_s);

        click(detail.FbtnAddTime);
        // The stamp added just before is saved together with the taste typed earlier.
        click(detail.BitBtn1);
        QVERIFY(!detail.isVisible());
        QCOMPARE(f->folder.scalar(u"SELECT Taste FROM Linkmans"_s).toString(), u"羽毛球"_s);
        QCOMPARE(f->folder.scalar(u"SELECT LinkmanMemo FROM Linkmans"_s).toString(),
                 u"周末不接电话\r\n2024/5/15 "_s + sys::longTime(QTime(10, 30)));
    }

    // A database trigger refuses every contact update. The save must report the trigger's text,
    // keep the window open and leave tlbLinkman in Edit state.
    void contactDetailReportsARefusedPost()
    {
        const int custNo = f->addCustomer(u"华信"_s);
        f->folder.exec(u"INSERT INTO Linkmans(CustNo, Name) VALUES (%1, '张伟')"_s.arg(custNo));
        f->folder.exec(u"CREATE TRIGGER refuse BEFORE UPDATE ON Linkmans BEGIN SELECT RAISE(ABORT, '联系人被锁定'); END"_s);
        openCustomer(u"华信"_s);
        TfrmLinkmanDetail detail(f->dm.get());
        showActive(&detail);
        typeInto(detail.dxDBEdit2, u"山东"_s);
        click(detail.BitBtn1);
        QCOMPARE(f->services.messages.shown.size(), 1);
        QVERIFY(f->services.messages.shown.first().text.contains(u"联系人被锁定"_s));
        QVERIFY(detail.isVisible());
        QCOMPARE(contacts().state(), db::State::Edit);
    }
};

QTEST_MAIN(TestCustDetail)
#include "tst_custdetail.moc"
