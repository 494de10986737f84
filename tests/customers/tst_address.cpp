// The address book: entries of every customer and of none, saving and deleting, e-mail on a
// double click, the memo, printing and the two Enter chains.
#include "CustomerFixture.h"
#include "PrintCapture.h"

#include "business/TfrmMemo.h"
#include "customers/FindResults.h"
#include "customers/TfrmAddress.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/DBHyperLinkEdit.h"

#include <QLabel>
#include <QStyledItemDelegate>

using namespace Qt::StringLiterals;
using namespace customers_test;
using customers::TfrmAddress;

// Opens the address-book window on a CustomerFixture whose customer 华信 has two contacts: 张三 with
// an e-mail address and 李四 with an empty one. It checks the grid, the buttons, the memo, printing
// and the Enter key order. Each test gets a new fixture in init and a new window through open, and
// cleanup drops the window before the fixture it reads. bookRow finds a contact by name among the
// rows the address-book table currently shows, and gives -1 when the name is absent.
class TestAddress : public QObject
{
    Q_OBJECT
    std::unique_ptr<CustomerFixture> f;
    std::unique_ptr<TfrmAddress> w;

    void open()
    {
        w = std::make_unique<TfrmAddress>(*f->dm);
        showActive(w.get());
    }
    int bookRow(const QString &name) const
    {
        const db::Table &book = *f->dm->tlbAddressBook;
        // Walks rows in view order, so the index it returns fits viewIndex and moveTo.
        for (int r = 0; r < book.viewRowCount(); ++r)
            if (book.rowValue(r, book.fieldIndex(u"Name"_s)).toString() == name)
                return r;
        return -1;
    }

private slots:
    void init()
    {
        f = std::make_unique<CustomerFixture>();
        const int hx = f->addCustomer(u"华信"_s);
        // Both contacts belong to the one customer; %1 is filled into both rows.
        f->folder.exec(u"INSERT INTO Linkmans(CustNo, Name, Email) VALUES (%1, '张三', 'zs@hx.cn'), (%1, '李四', '')"_s.arg(hx));
    }
    void cleanup()
    {
        w.reset();
        f.reset();
    }

    void listsContactsAddedSinceTheLastOpening()
    {
        // The table is opened before the new row is inserted, so finding 王五 among 3 rows shows
        // that opening the window reads it again.
        f->dm->tlbAddressBook->open();
        f->folder.exec(u"INSERT INTO Linkmans(Name) VALUES ('王五')"_s);
        open();
        QCOMPARE(f->dm->tlbAddressBook->recordCount(), 3);
        QVERIFY(bookRow(u"王五"_s) >= 0);
    }

    // The "公司" column names each contact's customer; an entry of no customer shows none.
    void companyColumnNamesTheCustomer()
    {
        f->folder.exec(u"INSERT INTO Linkmans(Name) VALUES ('王五')"_s);
        open();
        widgets::DBGrid *grid = w->dxDGAddressBook;
        int column = -1;
        for (int c = 0; c < grid->model()->columnCount() && column < 0; ++c)
            if (grid->model()->headerData(c, Qt::Horizontal).toString() == u"公司"_s)
                column = c;
        QVERIFY(column >= 0);
        QVERIFY(!grid->isColumnHidden(column));
        const auto shown = [&](const QString &name) {
            const QModelIndex index = grid->viewIndex(bookRow(name), column);
            auto *delegate = qobject_cast<QStyledItemDelegate *>(grid->itemDelegateForColumn(column));
            return delegate ? delegate->displayText(index.data(), QLocale()) : u"<none>"_s;
        };
        QCOMPARE(shown(u"张三"_s), u"华信"_s);
        QCOMPARE(shown(u"李四"_s), u"华信"_s);
        // 王五 has no CustNo, so its company text is empty.
        QCOMPARE(shown(u"王五"_s), QString());
    }

    void anEntryAddedHereBelongsToNoCustomerAndIsFound()
    {
        open();
        click(w->fbtnAddress);
        // Adding moves focus to the name box, possibly after queued events, hence the polling.
        QTRY_VERIFY(w->dxDBEditLKName->hasFocus());
        typeInto(w->dxDBEditLKName, u"王五"_s);
        click(w->fbtnSave);
        // An entry added here gets no customer.
        QCOMPARE(f->folder.scalar(u"SELECT COUNT(*) FROM Linkmans WHERE Name = '王五' AND CustNo IS NULL"_s).toInt(), 1);

        db::Query &found = *f->dm->QryFind4;
        // A contact search by first name finds the entry, with an empty customer name.
        customers::loadStatement(found, customers::findStatement(customers::FindKind::Contact, {.first = u"王五"_s}));
        found.open();
        QCOMPARE(found.recordCount(), 1);
        QVERIFY(found.field(u"CustName_S"_s).asString().isEmpty());
    }

    void anEmptyEntryIsStored()
    {
        open();
        click(w->fbtnAddress);
        click(w->fbtnSave);
        // Saving an untouched new entry stores a third row and shows no message.
        QCOMPARE(f->count(u"Linkmans"_s), 3);
        QVERIFY(f->messageTexts().isEmpty());
    }

    void deleteAsksAndAnEmptyBookAsksNothing()
    {
        open();
        // Each delete asks once, so two clicks empty the book with two questions.
        click(w->fbtnDelAddress);
        click(w->fbtnDelAddress);
        QCOMPARE(f->count(u"Linkmans"_s), 0);
        QCOMPARE(f->messageTexts(), (QStringList{u"你想删除该记录吗？"_s, u"你想删除该记录吗？"_s}));
        // With the book empty, a third click asks nothing.
        click(w->fbtnDelAddress);
        QCOMPARE(f->messageTexts().size(), 2);
    }

    void doubleClickMailsOnlyARowWithAnAddress()
    {
        open();
        // 李四 comes first: with an empty address it opens nothing, so 张三's mailto must be the only
        // one opened.
        for (const QString &name : {u"李四"_s, u"张三"_s}) {
            const QModelIndex index = w->dxDGAddressBook->viewIndex(bookRow(name));
            const QPoint at = w->dxDGAddressBook->visualRect(index).center();
            // The single click selects the row before the double click.
            QTest::mouseClick(w->dxDGAddressBook->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(w->dxDGAddressBook->viewport(), Qt::LeftButton, {}, at);
        }
        QCOMPARE(f->services.shell.opened, QList<QUrl>{QUrl(u"mailto:zs@hx.cn"_s)});
    }

    void memoEditsTheEntrysRemark()
    {
        f->folder.exec(u"UPDATE Linkmans SET LinkmanMemo = '老朋友' WHERE Name = '张三'"_s);
        open();
        f->dm->tlbAddressBook->moveTo(bookRow(u"张三"_s));
        QString notice, shown;
        // Reads the memo window's notice and text, and closes whatever modal window appears so the
        // click returns.
        whenModal([&](QWidget *modal) {
            auto *memo = qobject_cast<business::TfrmMemo *>(modal);
            if (memo) {
                notice = memo->notice();
                shown = memo->dxMemoGeneral->toPlainText();
            }
            modal->close();
        });
        click(w->FbtnLinkmanMemo);
        // The notice joins '通讯录--' with the contact's name.
        QCOMPARE(notice, u"通讯录--张三"_s);
        QCOMPARE(shown, u"老朋友"_s);
    }

    void printListsEveryContact()
    {
        PrintCapture print;
        // Installed under the same name here; the print matches the template path without regard
        // to letter case.
        installTemplate(u"linkmanslist.frf"_s, u"linkmanslist.frf"_s);
        open();
        click(w->FlatButton1);
        QCOMPARE(print.prints, 1);
        QVERIFY(print.templatePath.endsWith(u"linkmanslist.frf"_s, Qt::CaseInsensitive));
        // The print is fed linkmanQuery, which holds the two contacts.
        QCOMPARE(print.dataset, f->dm->linkmanQuery);
        QCOMPARE(print.dataset->recordCount(), 2);
    }

    void enterChains_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        // Enter moves each box in this list to the next one. Home phone, fax and mobile form a
        // loop of their own and are listed separately below.
        const QStringList chain{u"dxDBEditLKName"_s, u"dxDBEditLKDepDuty"_s, u"dxDBEditLKOPhone"_s, u"dxDBHLEdtLKEmail"_s,
                                u"dxDBEditLKPostCode"_s, u"dxDBEditLKOAddress"_s, u"dxDBEditLKHAddress"_s,
                                u"dxDBHLEdtLKHomePage"_s};
        for (int i = 0; i + 1 < chain.size(); ++i)
            QTest::newRow(qPrintable(chain[i])) << chain[i] << chain[i + 1];
        QTest::newRow("home phone to fax") << u"dxDBEditLKHPhone"_s << u"dxDBEditLKFax"_s;
        QTest::newRow("fax to mobile") << u"dxDBEditLKFax"_s << u"dxDBEditLKMPhone"_s;
        QTest::newRow("mobile back to home phone") << u"dxDBEditLKMPhone"_s << u"dxDBEditLKHPhone"_s;
    }
    void enterChains()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        open();
        auto *box = w->findChild<QWidget *>(from);
        focus(box);
        QTest::keyClick(box, Qt::Key_Return);
        // Focus may move only after the key event is handled, hence QTRY.
        QTRY_COMPARE(QApplication::focusWidget()->objectName(), to);
    }
};

QTEST_MAIN(TestAddress)
#include "tst_address.moc"
