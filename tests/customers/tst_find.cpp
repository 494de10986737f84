// The find window: searching, opening each kind of result on the right record, deleting exactly
// the chosen row, and printing.
#include "FindFixture.h"
#include "PrintCapture.h"

#include "customers/FindKinds.h"
#include "customers/TfrmFind.h"
#include "platform/db/Table.h"
#include "platform/widgets/DBDateEdit.h"
#include "platform/widgets/DBGrid.h"

#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>

using namespace Qt::StringLiterals;
using namespace customers_test;
using customers::FindKind;
using customers::TfrmFind;

// Drives a TfrmFind window over a fresh FindFixture for each test, acting as the user would: it
// picks a find kind in the combo box, types conditions, and presses buttons, keys and grid rows.
// It then checks the result queries, the data module's tables, the messages shown and the rows
// stored in the database. init builds the fixture before the window because the window is
// constructed on the fixture's data module, and cleanup tears them down in the reverse order. The
// helpers choose, search and press are shared by the tests: search requires the kind's result
// query to be active afterwards, and press requires the clicked row to become that query's current
// record. The print tests record the print call through PrintCapture.
class TestFind : public QObject
{
    Q_OBJECT
    std::unique_ptr<FindFixture> f;
    // Built on *f->dm, so it must be destroyed before f, as cleanup does.
    std::unique_ptr<TfrmFind> w;

    // Selects the kind by the display name customers::findKind gives it, so the test follows
    // whatever name the combo box lists for that kind.
    void choose(FindKind kind) { customers_test::choose(w->FlatComboBoxFind, customers::findKind(kind).name); }
    // The tests below rely on this mapping: Customer to QryFind, Business to QryFind2, Item to
    // QryFind3 and Contact to QryFind4.
    db::Query &result(FindKind kind) { return customers::resultQuery(*f->dm, kind); }
    // An empty condition leaves its box untouched, so a default call searches with whatever the
    // boxes already hold. A QVERIFY failing in this helper returns only from the helper, but the
    // test is still marked failed.
    void search(FindKind kind, const QString &first = {}, const QString &second = {})
    {
        choose(kind);
        if (!first.isEmpty())
            typeInto(w->fedtCondition, first);
        if (!second.isEmpty())
            typeInto(w->fedtCondition2, second);
        click(w->FlatButton);
        QVERIFY(result(kind).isActive());
    }
    // Presses the row whose field holds value, as the user does.
    void press(FindKind kind, const QString &field, const QVariant &value)
    {
        db::Query &q = result(kind);
        // Keeps the first row whose field matches; the row < 0 test stops the loop there.
        int row = -1;
        for (int r = 0; r < q.recordCount() && row < 0; ++r)
            if (q.rowValue(r, q.fieldIndex(field)) == value)
                row = r;
        // Fails with the sought value as the message when no row holds it.
        QVERIFY2(row >= 0, qPrintable(value.toString()));
        // Maps the query row to the grid's view index and scrolls to it first, so that a row
        // outside the visible area gets an on-screen rectangle whose centre can be clicked.
        const QModelIndex index = w->dxDBGrid1->viewIndex(row);
        w->dxDBGrid1->scrollTo(index);
        QTest::mouseClick(w->dxDBGrid1->viewport(), Qt::LeftButton, {}, w->dxDBGrid1->visualRect(index).center());
        // The click must move the query's cursor to that row, because open and delete act on the
        // current record.
        QCOMPARE(q.recNo(), row);
    }
    // Reads one value straight from the fixture's database through folder.scalar rather than
    // through the window's open queries.
    int stored(const QString &sql) const { return f->folder.scalar(sql).toInt(); }

private slots:
    // Runs before each test, so every test starts from the same fixture data with a newly shown
    // window.
    void init()
    {
        f = std::make_unique<FindFixture>();
        w = std::make_unique<TfrmFind>(*f->dm);
        showActive(w.get());
    }
    void cleanup()
    {
        // The window goes first since it holds the fixture's data module.
        w.reset();
        f.reset();
    }

    // Text typed before a kind is chosen must be cleared, and the labels and boxes rearranged,
    // without running the kind's query.
    void choosingAKindRearrangesWithoutSearching()
    {
        typeInto(w->fedtCondition, u"华"_s);
        choose(FindKind::Business);
        QVERIFY(w->fedtCondition->text().isEmpty());
        QCOMPARE(w->lblCondition->text(), u"业务来源:"_s);
        QVERIFY(w->fedtCondition3->isHidden());
        QVERIFY(w->FlatEdit1->isHidden());
        QVERIFY(w->startdate->isEnabled());
        // QryFind2 holds the business results; staying inactive shows that choosing does not
        // search.
        QVERIFY(!f->dm->QryFind2->isActive());

        choose(FindKind::Contact);
        QCOMPARE(w->lblCondition3->text(), u"办公地址:"_s);
        QVERIFY(!w->fedtCondition3->isHidden());
        // The start date is enabled for Business but disabled for Contact.
        QVERIFY(!w->startdate->isEnabled());
    }

    void customCaptionsNameTheCustomBoxes()
    {
        // A non-empty custom name becomes the label, while the empty string and NULL both fall
        // back to the default numbered labels checked below.
        f->exec(u"INSERT INTO tblCustomSet(CustomName1, CustomName2, CustomName3) VALUES ('合同号', '', NULL)"_s);
        choose(FindKind::Customer);
        QCOMPARE(w->Label5->text(), u"合同号:"_s);
        QCOMPARE(w->Label6->text(), u"自定义2:"_s);
        QCOMPARE(w->Label7->text(), u"自定义3:"_s);
    }

    // Enter in any condition box searches, the second and third as the first.
    void enterInAConditionBoxSearches_data()
    {
        QTest::addColumn<int>("box");
        QTest::newRow("first") << 1;
        QTest::newRow("second") << 2;
        QTest::newRow("third") << 3;
    }
    // The condition always goes into the first box; only the box that receives Return varies. A
    // name with an apostrophe must still find exactly one contact and raise no message.
    void enterInAConditionBoxSearches()
    {
        QFETCH(int, box);
        choose(FindKind::Contact);
        typeInto(w->fedtCondition, u"O'Brien"_s);
        QLineEdit *pressed = box == 1 ? w->fedtCondition : box == 2 ? w->fedtCondition2 : w->fedtCondition3;
        focus(pressed);
        QTest::keyClick(pressed, Qt::Key_Return);
        QCOMPARE(w->LblResult->text(), u"联系人一览表"_s);
        QVERIFY(f->dm->QryFind4->isActive());
        QCOMPARE(f->dm->QryFind4->recordCount(), 1);
        QVERIFY(f->messageTexts().isEmpty());
    }

    void tooLongTextIsRefusedClearly()
    {
        choose(FindKind::Customer);
        // 10 * 1024 gives 10240 characters, which must produce exactly one message instead of a
        // search.
        w->FlatEdit4->setText(QString(10 * 1024, u'x'));
        click(w->FlatButton);
        QCOMPARE(f->messageTexts().size(), 1);
        QVERIFY(f->messageTexts().first().contains(u"太长"_s));
    }

    void openLandsOnTheChosenRecord_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("businessPage");
        QTest::addColumn<QString>("customer");
        QTest::addColumn<QString>("folder"); // below the attachment root

        // A name holding both a single and a double quote exercises quoting in the lookup and in
        // the attachment folder path.
        QTest::newRow("customer") << int(FindKind::Customer) << u"CustName_S"_s << QVariant(u"O'Neil\"s"_s) << false
                                  << u"O'Neil\"s"_s << u"O'Neil\"s"_s;
        QTest::newRow("business") << int(FindKind::Business) << u"OperateTitle"_s << QVariant(u"年度画册"_s) << true
                                  << u"华信"_s << u"业务/年度画册"_s;
        QTest::newRow("item") << int(FindKind::Item) << u"ItemDescription"_s << QVariant(u"印刷费"_s) << true
                              << u"华信"_s << u"业务/年度画册"_s;
        QTest::newRow("contact") << int(FindKind::Contact) << u"Name"_s << QVariant(u"张三"_s) << false << u"华信"_s
                                 << u"华信"_s;
        // "张三丰" begins with "张三", so landing on the shorter name's record would fail this row.
        QTest::newRow("contact whose name another one's begins with")
            << int(FindKind::Contact) << u"Name"_s << QVariant(u"张三丰"_s) << false << u"华信"_s << u"华信"_s;
    }
    void openLandsOnTheChosenRecord()
    {
        QFETCH(int, kind);
        QFETCH(QString, field);
        QFETCH(QVariant, value);
        QFETCH(bool, businessPage);
        QFETCH(QString, customer);
        QFETCH(QString, folder);
        const auto k = FindKind(kind);
        QSignalSpy customerOpened(w.get(), &TfrmFind::customerOpened);
        QSignalSpy businessOpened(w.get(), &TfrmFind::businessOpened);
        search(k);
        press(k, field, value);
        db::Query &q = result(k);
        // The keys are read from the pressed row before BitBtn1 is clicked. A field the kind's
        // query lacks is stored as a null QVariant and is never compared.
        const QVariantMap chosen{{u"ItemNo"_s, q.findField(u"ItemNo"_s) ? q.field(u"ItemNo"_s).value() : QVariant()},
                                 {u"OperateNO"_s, q.findField(u"OperateNO"_s) ? q.field(u"OperateNO"_s).value() : QVariant()},
                                 {u"LinkmanNO"_s, q.findField(u"LinkmanNO"_s) ? q.field(u"LinkmanNO"_s).value() : QVariant()}};
        click(w->BitBtn1);

        QCOMPARE(w->result(), int(QDialog::Accepted));
        // Exactly one of the two signals must fire, and its first argument is the customer's short
        // name.
        QSignalSpy &spy = businessPage ? businessOpened : customerOpened;
        QCOMPARE(spy.size(), 1);
        QCOMPARE((businessPage ? customerOpened : businessOpened).size(), 0);
        QCOMPARE(spy.first().at(0).toString(), customer);
        QCOMPARE(f->dm->tlbCust->field(u"CustName_S"_s).asString(), customer);
        if (businessPage)
            QCOMPARE(f->dm->tlbOperates->field(u"OperateNO"_s).value(), chosen.value(u"OperateNO"_s));
        if (k == FindKind::Item)
            QCOMPARE(f->dm->tlbOperateItems->field(u"ItemNo"_s).value(), chosen.value(u"ItemNo"_s));
        if (k == FindKind::Contact)
            QCOMPARE(f->dm->tlbLinkman->field(u"LinkmanNO"_s).value(), chosen.value(u"LinkmanNO"_s));
        // The folder is given with '/' and converted to backslashes before the comparison, e.g.
        // "业务/年度画册" becomes "业务\年度画册".
        QCOMPARE(f->panelFolder, datamodule::accessoryFolder(folder.replace(u'/', u'\\')));
        // Opening must not leave scroll synchronisation paused.
        QVERIFY(!f->dm->scrollSyncPaused());
        QVERIFY(f->messageTexts().isEmpty());
    }

    // Nothing pressed with the mouse: the row the user moved to with the keys is the chosen one.
    void openWithoutAPressTakesTheSelectedRow()
    {
        search(FindKind::Item);
        focus(w->dxDBGrid1);
        // From the first row, Down moves to recNo 1, the second row, since rows count from zero.
        QTest::keyClick(w->dxDBGrid1, Qt::Key_Down);
        const QVariant second = f->dm->QryFind3->field(u"ItemNo"_s).value();
        QCOMPARE(f->dm->QryFind3->recNo(), 1);
        click(w->BitBtn1);
        QVERIFY(f->messageTexts().isEmpty());
        QCOMPARE(f->dm->tlbOperateItems->field(u"ItemNo"_s).value(), second);
    }

    void contactWithoutCustomerOpensNothing()
    {
        QSignalSpy customerOpened(w.get(), &TfrmFind::customerOpened);
        // The 李四 contact opens no customer, so no signal is expected.
        search(FindKind::Contact, u"李四"_s);
        click(w->BitBtn1);
        QCOMPARE(customerOpened.size(), 0);
        QCOMPARE(w->result(), int(QDialog::Accepted)); // "打开" ends the dialog all the same
    }

    void deletingACustomerTakesItsRecordsAlong()
    {
        // The folder is created first so the test can show that deleting the customer leaves it in
        // place.
        QDir().mkpath(datamodule::AccessoryRoot + u"华信"_s);
        // A reminder whose memo names the customer must also survive the delete.
        f->exec(u"INSERT INTO AlarmTab(AlarmDate, AlarmMemo) VALUES ('2023-01-01', '华信')"_s);
        search(FindKind::Customer, u"华信"_s);
        click(w->BitBtn3);

        // Named by the full name, or the short name for a customer without one.
        QCOMPARE(f->messageTexts(), QStringList{u"与客户“华信”相关的业务流、联系人将全部删除，你想删除该客户吗？"_s});
        // The confirmation question is shown with the question icon, and with no queued answer the
        // delete goes ahead.
        QCOMPARE(f->services.messages.shown.first().icon, sys::Icon::Question);
        // The customer's row, its business records album and noOrigin with their items, and its
        // contacts are all gone.
        QCOMPARE(stored(u"SELECT COUNT(*) FROM Customers WHERE CustNo = %1"_s.arg(f->hx)), 0);
        QCOMPARE(stored(u"SELECT COUNT(*) FROM Operates WHERE CustNo = %1"_s.arg(f->hx)), 0);
        QCOMPARE(stored(u"SELECT COUNT(*) FROM OperateItems WHERE OperateNo IN (%1, %2)"_s.arg(f->album).arg(f->noOrigin)), 0);
        QCOMPARE(stored(u"SELECT COUNT(*) FROM Linkmans WHERE CustNo = %1"_s.arg(f->hx)), 0);
        // The rest stays: other customers' records, the folder, the reminders.
        QCOMPARE(f->count(u"Customers"_s), 3);
        QCOMPARE(stored(u"SELECT COUNT(*) FROM OperateItems WHERE ItemNo = %1"_s.arg(f->odd)), 1);
        QCOMPARE(stored(u"SELECT COUNT(*) FROM Linkmans WHERE LinkmanNO = %1"_s.arg(f->lisi)), 1);
        QVERIFY(QDir(datamodule::AccessoryRoot + u"华信"_s).exists());
        QCOMPARE(f->count(u"AlarmTab"_s), 1);
        // Searched again with the same condition.
        QCOMPARE(f->dm->QryFind->recordCount(), 0);
        QCOMPARE(w->FlatComboBoxFind->currentText(), u"客户查询"_s);
        QCOMPARE(w->fedtCondition->text(), u"华信"_s);
    }

    // Two customers of one short name (from before the name was kept unique) are told apart by
    // the "客户编号" column, and the delete question names the chosen one's full name.
    void customersOfOneShortNameAreToldApart()
    {
        // Both customers share the short name and the folder "华星" and differ only in number and
        // full name.
        for (const auto &[number, fullName] : {std::pair{u"HX-01"_s, u"北京华星科技有限公司"_s},
                                               std::pair{u"HX-02"_s, u"深圳华星科技有限公司"_s}})
            f->insert(u"Customers"_s, u"CustName_S, CustNum, CustName_A, CreateTime, AccessoryPath"_s,
                      {u"华星"_s, number, fullName, u"2023-03-08"_s, u"华星"_s});
        // The window size is fixed before the search so the column check and the optional
        // screenshot see a known layout.
        w->resize(1366, 768);
        search(FindKind::Customer, u"华星"_s);
        int numberColumn = -1;
        auto *header = w->dxDBGrid1->model();
        for (int c = 0; c < header->columnCount(); ++c)
            if (header->headerData(c, Qt::Horizontal).toString() == u"客户编号"_s)
                numberColumn = c;
        QVERIFY(numberColumn >= 0);
        QVERIFY(!w->dxDBGrid1->isColumnHidden(numberColumn));
        // The screenshot is saved only when CRM_GRAB_DIR is set and not empty.
        if (const QString dir = qEnvironmentVariable("CRM_GRAB_DIR"); !dir.isEmpty())
            w->grab().save(QDir(dir).filePath(u"frmFind-customers.png"_s));

        press(FindKind::Customer, u"CustNum"_s, u"HX-02"_s);
        // The queued Cancel answers the delete question, so the question text is checked while
        // both rows stay stored.
        f->services.messages.answers.enqueue(sys::Button::Cancel);
        click(w->BitBtn3);
        QCOMPARE(f->messageTexts(),
                 QStringList{u"与客户“深圳华星科技有限公司”相关的业务流、联系人将全部删除，你想删除该客户吗？"_s});
        QCOMPARE(stored(u"SELECT COUNT(*) FROM Customers WHERE CustName_S = '华星'"_s), 2);
    }

    void aFailedCustomerDeleteLeavesEverything()
    {
        // The trigger aborts every delete on Customers, so the customer delete fails.
        f->exec(u"CREATE TRIGGER keep_hx BEFORE DELETE ON Customers BEGIN SELECT RAISE(ABORT, 'kept'); END"_s);
        const int items = f->count(u"OperateItems"_s), contacts = f->count(u"Linkmans"_s);
        search(FindKind::Customer, u"华信"_s);
        click(w->BitBtn3);
        // The items, business records and contacts must all still be there, so deletes of
        // dependent rows may not survive the failure.
        QCOMPARE(f->messageTexts().size(), 2); // the question, then the error
        QCOMPARE(f->count(u"OperateItems"_s), items);
        QCOMPARE(f->count(u"Operates"_s), 4);
        QCOMPARE(f->count(u"Linkmans"_s), contacts);
    }

    void deletingRemovesOnlyTheChosenRow_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("keyField");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("question");
        // The first and second columns fill the two condition boxes; keyField identifies the row
        // in table; question is the exact confirmation text.
        QTest::newRow("one of two items of one description")
            << int(FindKind::Item) << QString() << u"设计费"_s << u"ItemNo"_s << u"OperateItems"_s << u"你想删除该业务流吗？"_s;
        QTest::newRow("one of two contacts of one name")
            << int(FindKind::Contact) << u"张三"_s << QString() << u"LinkmanNO"_s << u"Linkmans"_s
            << u"你想删除该联系人吗？"_s;
        QTest::newRow("a business record and its items")
            << int(FindKind::Business) << QString() << u"画册"_s << u"OperateNO"_s << u"Operates"_s
            << u"该业务和业务下的所有业务流将删除，你想删除该业务吗？"_s;
    }
    void deletingRemovesOnlyTheChosenRow()
    {
        QFETCH(int, kind);
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(QString, keyField);
        QFETCH(QString, table);
        QFETCH(QString, question);
        // Adds a second contact named 张三 under oneil, so the contact search returns more than one
        // matching row.
        f->contact(f->oneil, {u"张三"_s});
        const auto k = FindKind(kind);
        search(k, first, second);
        db::Query &q = result(k);
        QVERIFY(q.recordCount() >= 1);
        // Choosing the last row means that deleting the first row instead would be caught by the
        // key check.
        q.last(); // the last row, not the first
        const int key = q.field(keyField).asInteger();
        const int before = f->count(table);
        click(w->BitBtn3);
        QCOMPARE(f->messageTexts(), QStringList{question});
        // Exactly one row goes, and it is the one holding the chosen key.
        QCOMPARE(f->count(table), before - 1);
        QCOMPARE(stored(u"SELECT COUNT(*) FROM %1 WHERE %2 = %3"_s.arg(table, keyField).arg(key)), 0);
        // A business record takes its items with it.
        if (k == FindKind::Business)
            QCOMPARE(stored(u"SELECT COUNT(*) FROM OperateItems WHERE OperateNo = %1"_s.arg(key)), 0);
    }

    void cancelDeletesNothing()
    {
        // The Cancel is queued before the search and answers the delete question shown later.
        f->services.messages.answers.enqueue(sys::Button::Cancel);
        search(FindKind::Contact);
        const int contacts = f->count(u"Linkmans"_s);
        click(w->BitBtn3);
        QCOMPARE(f->count(u"Linkmans"_s), contacts);
    }

    void printTakesTheKindsTemplateAndConditions()
    {
        PrintCapture print;
        // The template path check ignores case, so it holds whichever case the installed file name
        // uses.
        installTemplate(u"operateinfo.frf"_s, u"OperateInfo.frf"_s);
        search(FindKind::Business, u"网站"_s, u"画册"_s);
        click(w->BitBtn4);
        QCOMPARE(print.prints, 1);
        QVERIFY(print.templatePath.endsWith(u"operateinfo.frf"_s, Qt::CaseInsensitive));
        QCOMPARE(print.dataset, f->dm->QryFind2);
        // The business dataset holds the one row matching both conditions, and the two conditions
        // are passed as the variables operatetype2 and operatename2.
        QCOMPARE(print.dataset->recordCount(), 1);
        QCOMPARE(print.variables.value(u"operatetype2"_s), u"网站"_s);
        QCOMPARE(print.variables.value(u"operatename2"_s), u"画册"_s);
    }

    void printAfterChangingTheKindUsesTheEarlierStatement()
    {
        PrintCapture print;
        installTemplate(u"LinkmansFind.frf"_s, u"LinkmansFind.frf"_s);
        // The statement is saved after the customer search for comparison after the kind changes.
        search(FindKind::Customer, u"华"_s);
        const QString statement = f->dm->QryFind->sqlText();
        // The kind changes to Contact without a new search.
        choose(FindKind::Contact);
        // Printing takes the contact template and QryFind4 but runs the earlier customer
        // statement, so it yields the single 华信 row.
        click(w->BitBtn4);
        QCOMPARE(print.prints, 1);
        QVERIFY(print.templatePath.endsWith(u"LinkmansFind.frf"_s, Qt::CaseInsensitive));
        QCOMPARE(print.dataset, f->dm->QryFind4);
        QCOMPARE(f->dm->QryFind4->sqlText(), statement);
        QCOMPARE(f->dm->QryFind4->recordCount(), 1);
        QCOMPARE(f->dm->QryFind4->field(u"CustName_S"_s).asString(), u"华信"_s);
    }
};

QTEST_MAIN(TestFind)
#include "tst_find.moc"
