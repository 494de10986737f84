// The memo windows: the date-and-time stamp written into the record, and saving the record.
#include "FakeServices.h"
#include "TempProgramFolder.h"

#include "business/MemoStamp.h"
#include "business/TFrmMemo1.h"
#include "business/TfrmMemo.h"
#include "platform/widgets/DBMemo.h"
#include "datamodule/DMOrvane.h"
#include "datamodule/General.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

using namespace Qt::StringLiterals;
using business::TfrmMemo;
using business::TFrmMemo1;

namespace {

const QString kStamp = u"\r\n2024/5/15 10:30:00"_s; // the fake clock's now

// Sends each character as its own key click with Qt::Key_unknown and the character as the event
// text, so the widget receives plain text input one character at a time, including characters that
// have no key code.
void typeText(QWidget *target, const QString &text)
{
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

} // namespace

// Each test gets fresh fake services, a temporary program folder and a data module from init().
// cleanup() releases them in the reverse order.
class TestMemo : public QObject
{
    Q_OBJECT
    std::unique_ptr<fake::Services> m_services;
    // Holds the database the data module's tables read. Tests query it directly to see what was
    // really written, as opposed to what is pending in a dataset.
    std::unique_ptr<testing::TempProgramFolder> m_folder;
    std::unique_ptr<datamodule::TDMOrvane> m_dm;

    // Reads one value straight from the database, bypassing the datasets, so an edit that has not
    // been posted does not show up here.
    QVariant stored(const QString &sql) const { return m_folder->scalar(sql); }
    // The window must be active before focus changes and key clicks reach it. A QVERIFY failure
    // inside this helper returns only from the helper, but the test is still marked failed.
    void show(TfrmMemo &memo)
    {
        memo.show();
        memo.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&memo));
    }
    // Finds the button by object name and fails the test if there is none, so a renamed button
    // does not turn into a null click.
    void click(TfrmMemo &memo, const char *button)
    {
        auto *b = memo.findChild<QPushButton *>(QString::fromLatin1(button));
        QVERIFY(b);
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // Focuses the data-aware box and waits until focus has really arrived. It then jumps to the
    // end with Ctrl+End, so the typed text is appended after what the record already holds.
    void typeInMemo(TfrmMemo &memo, const QString &text)
    {
        memo.dxDBMemoGeneral->setFocus(Qt::MouseFocusReason);
        QTRY_VERIFY(memo.dxDBMemoGeneral->hasFocus());
        QTest::keyClick(memo.dxDBMemoGeneral, Qt::Key_End, Qt::ControlModifier);
        typeText(memo.dxDBMemoGeneral, text);
    }
    // Looks a dataset up by object name among the data module's children; returns null when no
    // child has that name.
    db::Table *dataset(const QString &name) const { return m_dm->findChild<db::Table *>(name); }

private slots:
    // AppPath is pointed at the temporary folder, and AccessoryRoot is derived from it, both
    // before the data module is created.
    void init()
    {
        m_services = std::make_unique<fake::Services>();
        m_folder = std::make_unique<testing::TempProgramFolder>();
        datamodule::AppPath = m_folder->appPath();
        datamodule::AccessoryRoot = datamodule::AppPath + u"Accessory/"_s;
        m_dm = std::make_unique<datamodule::TDMOrvane>();
        // Customer 1 has a NULL memo and customer 2 has text, which gives the two stamp cases; the
        // business record and the contact both belong to customer 1.
        m_folder->exec(u"INSERT INTO Customers (CustNo, CustName_S, CustMemo, CreateTime) VALUES "
                       "(1, '华信广告', NULL, '2024-03-01'), (2, '新月翻译', '老客户，月结', '2024-05-10')"_s);
        m_folder->exec(u"INSERT INTO Operates (OperateNO, CustNo, OperateTitle, OperateMemo) VALUES "
                       "(1, 1, '通讯录整理', '客户提供名单')"_s);
        m_folder->exec(u"INSERT INTO Linkmans (LinkmanNO, CustNo, Name, LinkmanMemo) VALUES (1, 1, '王业务', '只接上午电话')"_s);
        // The tables are opened only after the inserts, so they load these rows.
        for (db::Table *t : {m_dm->tlbCust, m_dm->tlbOperates, m_dm->tlbLinkman, m_dm->tlbAddressBook})
            t->open();
    }
    void cleanup()
    {
        // The data module goes before the folder its tables use, and the services are released
        // last.
        m_dm.reset();
        m_folder.reset();
        m_services.reset();
    }

    void stampText_data()
    {
        QTest::addColumn<QString>("previous");
        QTest::addColumn<QString>("stamped");
        // Three cases: no previous text gives the bare stamp with its leading line break; text is
        // kept in front; a memo already ending in a stamp gets a second one.
        QTest::newRow("empty memo starts with a line break") << QString() << kStamp;
        QTest::newRow("text kept in front") << u"老客户，月结"_s << u"老客户，月结"_s + kStamp;
        QTest::newRow("stamp after stamp") << u"a"_s + kStamp << u"a"_s + kStamp + kStamp;
    }
    void stampText()
    {
        QFETCH(QString, previous);
        QFETCH(QString, stamped);
        // The fake clock's time is passed in, so the result depends only on the two arguments.
        QCOMPARE(business::memoStampText(previous, m_services->clock.now()), stamped);
    }

    // "插入时间" writes into tlbCust.CustMemo (edit state, nothing posted); the box shows it.
    void customerStampGoesIntoTheRecord_data()
    {
        QTest::addColumn<int>("custNo");
        QTest::addColumn<QString>("expected");
        // Customer 1's memo is NULL, so the expected value is the stamp alone; customer 2 keeps
        // its stored text in front.
        QTest::newRow("empty memo") << 1 << kStamp;
        QTest::newRow("memo with text") << 2 << u"老客户，月结"_s + kStamp;
    }
    void customerStampGoesIntoTheRecord()
    {
        QFETCH(int, custNo);
        QFETCH(QString, expected);
        // The memo window works on tlbCust's current row, so the customer is made current first.
        m_dm->tlbCust->locate(u"CustNo"_s, custNo);
        TFrmMemo1 memo(*m_dm);
        memo.setNotice(u"客户名称--"_s + m_dm->tlbCust->field(u"CustName_S"_s).asString());
        show(memo);
        QCOMPARE(memo.windowTitle(), u"备注"_s);
        // The window binds its data-aware box to tlbCust.CustMemo and hides the plain box.
        QCOMPARE(memo.dxDBMemoGeneral->dataset(), m_dm->tlbCust);
        QCOMPARE(memo.dxDBMemoGeneral->dataField(), u"CustMemo"_s);
        QVERIFY(memo.dxMemoGeneral->isHidden());

        click(memo, "fbtnAddTime");

        // The stamp leaves the dataset in Edit without posting.
        QCOMPARE(m_dm->tlbCust->state(), db::State::Edit);
        QCOMPARE(m_dm->tlbCust->field(u"CustMemo"_s).asString(), expected);
        // The box shows the text without \r, so both sides drop \r before comparing.
        QCOMPARE(memo.dxDBMemoGeneral->toPlainText().replace(u"\r"_s, QString()), QString(expected).remove(u'\r'));
        // ifnull turns customer 1's NULL into an empty string; the stored value is still the one
        // from before the stamp.
        QCOMPARE(stored(u"SELECT ifnull(CustMemo, '') FROM Customers WHERE CustNo = %1"_s.arg(custNo)).toString(),
                 custNo == 1 ? QString() : u"老客户，月结"_s);
    }

    // The larger window opens ready to go on writing at the end, and after "插入时间" the
    // cursor waits behind the stamp in the box: Space types there instead of stamping again.
    void cursorWaitsAtTheEnd()
    {
        m_dm->tlbCust->locate(u"CustNo"_s, 2);
        TFrmMemo1 memo(*m_dm);
        show(memo);
        widgets::DBMemo *box = memo.dxDBMemoGeneral;
        // Focus can arrive after the window is shown, hence the retrying check.
        QTRY_VERIFY(box->hasFocus());
        QCOMPARE(box->textCursor().position(), box->toPlainText().size());

        click(memo, "fbtnAddTime");
        QVERIFY(box->hasFocus());
        QCOMPARE(box->textCursor().position(), box->toPlainText().size());
        // The keys go to whichever widget has focus. Typing two spaces into the box proves the
        // click left focus there; if the button held focus, Space would press it and stamp again.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        // The expected text is the stored memo, the stamp without \r, then the two typed spaces.
        QCOMPARE(box->toPlainText(), u"老客户，月结"_s + QString(kStamp).remove(u'\r') + u"  "_s);
    }

    // Text typed before the stamp is kept in front of it, and "保存" writes both.
    void typedTextThenStampThenSave()
    {
        m_dm->tlbCust->locate(u"CustNo"_s, 2);
        TFrmMemo1 memo(*m_dm);
        show(memo);
        // The typed text reaches the bound field before the stamp is made, so the stamp is
        // appended after it.
        typeInMemo(memo, u"，已报价"_s);
        click(memo, "fbtnAddTime");
        QCOMPARE(m_dm->tlbCust->field(u"CustMemo"_s).asString(), u"老客户，月结，已报价"_s + kStamp);
        click(memo, "fbtnSave");
        // "保存" posts the record, closes the dialog with Accepted, and returns the dataset to
        // Browse.
        QCOMPARE(memo.result(), int(QDialog::Accepted));
        QVERIFY(!memo.isVisible());
        QCOMPARE(m_dm->tlbCust->state(), db::State::Browse);
        QCOMPARE(stored(u"SELECT CustMemo FROM Customers WHERE CustNo = 2"_s).toString(), u"老客户，月结，已报价"_s + kStamp);
    }

    // Closing without "保存" keeps the typed text pending in the record, unposted.
    void closingKeepsTheEditPending()
    {
        m_dm->tlbCust->locate(u"CustNo"_s, 2);
        TFrmMemo1 memo(*m_dm);
        show(memo);
        typeInMemo(memo, u"，催款"_s);
        // reject() closes the window without posting, so the typed text stays only in the
        // dataset's edit buffer.
        memo.reject();
        QCOMPARE(m_dm->tlbCust->state(), db::State::Edit);
        QCOMPARE(m_dm->tlbCust->field(u"CustMemo"_s).asString(), u"老客户，月结，催款"_s);
        QCOMPARE(stored(u"SELECT CustMemo FROM Customers WHERE CustNo = 2"_s).toString(), u"老客户，月结"_s);
        // Posting the dataset writes the pending change to the database.
        m_dm->tlbCust->post(); // the next post of the dataset writes it
        QCOMPARE(stored(u"SELECT CustMemo FROM Customers WHERE CustNo = 2"_s).toString(), u"老客户，月结，催款"_s);
    }

    // "保存" posts the record the box is bound to, whatever words the notice holds: a business
    // title with "通讯录" and a contact name with "业务" post that record only.
    void savePostsTheBoundRecordOnly_data()
    {
        QTest::addColumn<QString>("notice");
        QTest::addColumn<QString>("bound");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("other");
        QTest::addColumn<QString>("storedSql");
        // In each row the notice contains a word of the other kind of window. This checks that the
        // record posted is chosen by the binding, not by the notice text.
        QTest::newRow("business titled 通讯录整理") << u"业务--通讯录整理"_s << u"tlbOperates"_s << u"OperateMemo"_s
                                                << u"tlbAddressBook"_s << u"SELECT OperateMemo FROM Operates WHERE OperateNO = 1"_s;
        QTest::newRow("contact named 王业务") << u"通讯录--王业务"_s << u"tlbAddressBook"_s << u"LinkmanMemo"_s
                                             << u"tlbOperates"_s << u"SELECT LinkmanMemo FROM Linkmans WHERE LinkmanNO = 1"_s;
    }
    void savePostsTheBoundRecordOnly()
    {
        QFETCH(QString, notice);
        QFETCH(QString, bound);
        QFETCH(QString, field);
        QFETCH(QString, other);
        QFETCH(QString, storedSql);
        // The other dataset is put into Edit with a marker value. After the save it must still be
        // in Edit, and the marker must be in neither table.
        db::Table *otherTable = dataset(other);
        otherTable->edit(); // the other window's record has an unsaved change
        otherTable->field(other == u"tlbOperates"_s ? u"OperateMemo"_s : u"LinkmanMemo"_s).setValue(u"未保存的修改"_s);

        TfrmMemo memo(*m_dm);
        memo.setNotice(notice);
        // The plain box is filled with the field's text before binding; after the save it must be
        // empty.
        memo.dxMemoGeneral->setPlainText(dataset(bound)->field(field).asString());
        memo.bindMemo(dataset(bound), field);
        show(memo);
        QCOMPARE(memo.lblNotice->text(), notice);
        // The value is captured from the bound box, so the expected stored memo is this text plus
        // what gets typed.
        const QString before = memo.dxDBMemoGeneral->toPlainText();
        typeInMemo(memo, u"，已确认"_s);
        click(memo, "fbtnSave");

        QCOMPARE(stored(storedSql).toString(), before + u"，已确认"_s);
        QCOMPARE(dataset(bound)->state(), db::State::Browse);
        QCOMPARE(otherTable->state(), db::State::Edit);
        QVERIFY(stored(u"SELECT COUNT(*) FROM Operates WHERE OperateMemo = '未保存的修改'"_s).toInt() == 0);
        QVERIFY(stored(u"SELECT COUNT(*) FROM Linkmans WHERE LinkmanMemo = '未保存的修改'"_s).toInt() == 0);
        QVERIFY(memo.dxMemoGeneral->toPlainText().isEmpty());
        QCOMPARE(memo.result(), int(QDialog::Accepted));
    }

    // The business memo's stamp goes into tlbOperates.OperateMemo; a stamp that cannot be
    // written is dropped without a word.
    void businessStampAndSwallowedFailures()
    {
        TfrmMemo memo(*m_dm);
        // This binding is to tlbOperates, so this stamp targets OperateMemo rather than a customer
        // memo.
        memo.bindMemo(m_dm->tlbOperates, u"OperateMemo"_s);
        show(memo);
        click(memo, "fbtnAddTime");
        QCOMPARE(m_dm->tlbOperates->field(u"OperateMemo"_s).asString(), u"客户提供名单"_s + kStamp);
        // cancel() drops the pending stamp, so the later checks start from the stored memo.
        m_dm->tlbOperates->cancel();

        // Two more clicks follow, one on a closed dataset and one with no binding at all. Neither
        // may show a message, reopen the table or change the stored memo.
        m_dm->tlbOperates->close();
        click(memo, "fbtnAddTime");
        QVERIFY(!m_dm->tlbOperates->isActive());
        memo.bindMemo(nullptr, QString());
        click(memo, "fbtnAddTime");
        QVERIFY(m_services->messages.shown.isEmpty());
        QCOMPARE(stored(u"SELECT OperateMemo FROM Operates WHERE OperateNO = 1"_s).toString(), u"客户提供名单"_s);
    }

    void getFilesOpensTheFetchWindow()
    {
        TFrmMemo1 memo(*m_dm);
        show(memo);
        QString shownTitle;
        // The zero-delay timer fires inside the event loop of the modal window the click opens. It
        // records that window's title and closes it, which lets the click return.
        QTimer::singleShot(0, this, [&] {
            QWidget *modal = QApplication::activeModalWidget();
            if (modal && modal != &memo) {
                shownTitle = modal->windowTitle();
                modal->close();
            }
        });
        click(memo, "fbtnGetFiles");
        QCOMPARE(shownTitle, u"获取附件"_s);
        QVERIFY(memo.isVisible());
    }

    // For a look at both windows as users see them (CRM_GRAB_DIR=<folder>).
    void screenshots()
    {
        // The test is skipped unless the variable names a folder.
        if (qEnvironmentVariableIsEmpty("CRM_GRAB_DIR"))
            QSKIP("set CRM_GRAB_DIR to save screenshots");
        const QDir dir(qEnvironmentVariable("CRM_GRAB_DIR"));
        m_dm->tlbCust->locate(u"CustNo"_s, 2);
        // The long memo is put into the edit buffer before the window opens, so the window shows
        // the pending value.
        m_dm->tlbCust->edit();
        m_dm->tlbCust->field(u"CustMemo"_s)
            .setValue(u"老客户，月结。\r\n2024/3/2 09:15:00\r\n来电询问秋季画册报价，约下周二面谈。\r\n2024/4/18 16:40:12\r\n已发报价单，对方财务审批中。"_s);
        TFrmMemo1 customer(*m_dm);
        customer.setNotice(u"客户名称--新月翻译"_s);
        show(customer);
        click(customer, "fbtnAddTime");
        QVERIFY(customer.grab().save(dir.filePath(u"FrmMemo1.png"_s)));
        customer.reject();

        // reject() left tlbCust in Edit, so the change is cancelled before moving to customer 1.
        m_dm->tlbCust->cancel();
        m_dm->tlbCust->locate(u"CustNo"_s, 1);
        // The business memo is likewise set as a pending edit, then the window is bound to it.
        m_dm->tlbOperates->edit();
        m_dm->tlbOperates->field(u"OperateMemo"_s)
            .setValue(u"客户提供名单，共 326 人，需按部门整理并核对手机号。\r\n2024/5/6 14:02:31\r\n第一批 120 人已整理完，发对方确认。"_s);
        TfrmMemo business(*m_dm);
        business.setNotice(u"业务--通讯录整理"_s);
        business.bindMemo(m_dm->tlbOperates, u"OperateMemo"_s);
        show(business);
        QVERIFY(business.grab().save(dir.filePath(u"frmMemo.png"_s)));
    }
};

QTEST_MAIN(TestMemo)
#include "tst_memo.moc"
