/*
 * Tests the data-bound editor widgets against a database opened in a temporary directory. Each
 * test builds a Fixture holding a customer table and a level list, creates editors bound to the
 * customer dataset, and shows them in a Form so that real focus changes and key events reach them.
 * The checks then follow the dataset's state (Browse, Edit, Insert), each editor's modified flag,
 * the buffered field value, and what a separate dataset reads back from the database after a post.
 * Refusals are checked through tooltip texts, db::Error messages and the messages recorded by
 * fake::Services. The Fixture is declared before the Form in each test, so the window and its
 * editors are destroyed before the tables close.
 */
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "platform/widgets/DBCheckBox.h"
#include "platform/widgets/DBDateEdit.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/DBHyperLinkEdit.h"
#include "platform/widgets/DBLookupCombo.h"
#include "platform/widgets/DBMemo.h"
#include "platform/widgets/DBNumericEdit.h"
#include "platform/widgets/DBPickEdit.h"
#include "platform/widgets/DBSpinEdit.h"
#include "platform/widgets/DBTimeEdit.h"
#include "platform/widgets/EnterChain.h"
#include "FakeServices.h"
#include "UserInput.h"

#include <QClipboard>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolTip>
#include <QtTest>

using namespace Qt::StringLiterals;
using widgets::DataEditor;

namespace {

// A customer table and a list of levels in a fresh database.
struct Fixture
{
    // The first customer has a value in every column and the second is mostly NULL, so tests can
    // check both filled and empty boxes.
    Fixture()
    {
        // dir is declared first among the members, so the temporary directory exists before the
        // alias is opened in it.
        db::Connection::openAlias(u"CRM"_s, dir.path());
        auto &c = db::Connection::get();
        // CustName_S as VARCHAR(10) is the width that the byte-limit tests run into; CustMemo is
        // TEXT and has no width.
        c.exec(u"CREATE TABLE Customers(CustNo INTEGER PRIMARY KEY AUTOINCREMENT, CustName_S VARCHAR(10), "
               "CreateTime DATE, IsConsult BOOLEAN, GoalAmount CURRENCY, CustMemo TEXT, AlarmTime TIME, "
               "CustLevel INTEGER, InOrOut VARCHAR(10), Visits INTEGER, Email VARCHAR(50))"_s);
        c.exec(u"INSERT INTO Customers VALUES(1, 'ACME', '2024-05-15', 1, 1234.56, '第一行备注', '09:30:00', 1, "
               "'收入', 3, 'a@x.com')"_s);
        c.exec(u"INSERT INTO Customers VALUES(2, '华信', '2023-01-02', 0, NULL, NULL, NULL, 2, NULL, NULL, NULL)"_s);
        c.exec(u"CREATE TABLE Levels(LevelNo INTEGER PRIMARY KEY, LevelName VARCHAR(20), Email VARCHAR(30))"_s);
        // Level 3 has no Email, and its row is the one the keyboard moves to in the lookup test.
        c.exec(u"INSERT INTO Levels VALUES(1, 'VIP客户', 'vip@x.com'), (2, '普通客户', 'common@x.com'), "
               "(3, '潜在客户', NULL)"_s);
        // The object name is set on the dataset only; the tests check messages by the caption of
        // the box, not by this name.
        customers.setTableName(u"Customers"_s);
        customers.setObjectName(u"tlbCust"_s);
        customers.open();
        levels.setTableName(u"Levels"_s);
        levels.open();
    }
    ~Fixture()
    {
        // The destructor body closes the datasets and the alias before the members are destroyed,
        // in reverse order, which removes the directory last.
        customers.close();
        levels.close();
        db::Connection::closeAlias();
    }

    // What the database holds, read by a dataset of its own.
    QVariant stored(int custNo, const QString &field)
    {
        db::Table t(u"Customers"_s);
        t.open();
        // A missing row gives a string marker, so a comparison with the expected value fails
        // instead of passing on a null.
        if (!t.locate(u"CustNo"_s, custNo))
            return u"<missing>"_s;
        return t.field(field).value();
    }

    QTemporaryDir dir;
    // Records the messages that are shown, so tests can count and read them instead of waiting on
    // dialogs.
    fake::Services services;
    db::Table customers;
    db::Table levels;
};

// Builds the editor of the named class bound to one field of the dataset; an unknown kind gives
// nullptr.
QWidget *makeEditor(const QString &kind, db::Dataset *ds, const QString &field)
{
    if (kind == u"DBEdit")
        return new widgets::DBEdit(ds, field);
    if (kind == u"DBMemo")
        return new widgets::DBMemo(ds, field);
    if (kind == u"DBDateEdit")
        return new widgets::DBDateEdit(ds, field);
    if (kind == u"DBTimeEdit")
        return new widgets::DBTimeEdit(ds, field);
    if (kind == u"DBNumericEdit")
        return new widgets::DBNumericEdit(ds, field);
    if (kind == u"DBSpinEdit")
        return new widgets::DBSpinEdit(ds, field);
    // The pick edit gets a fixed item list; the tests still type free text into it.
    if (kind == u"DBPickEdit") {
        auto *p = new widgets::DBPickEdit(ds, field);
        p->setItems({u"收入"_s, u"支出"_s, u"无收支"_s});
        return p;
    }
    if (kind == u"DBHyperLinkEdit")
        return new widgets::DBHyperLinkEdit(ds, field);
    return nullptr;
}

// Gives nullptr for widgets that do not derive from DataEditor.
DataEditor *editorOf(QWidget *w) { return dynamic_cast<DataEditor *>(w); }

// Reads the text the user sees. The first cast that matches decides, so a widget that is both a
// QLineEdit and another class is read as the line edit; anything else gives an empty string.
QString shownText(QWidget *w)
{
    if (auto *e = qobject_cast<QLineEdit *>(w))
        return e->text();
    if (auto *e = qobject_cast<widgets::DBMemo *>(w))
        return e->text();
    if (auto *e = qobject_cast<QComboBox *>(w))
        return e->currentText();
    if (auto *e = qobject_cast<QAbstractSpinBox *>(w))
        return e->text();
    return QString();
}

using userinput::typeText;

// Focus arrives through the window system, so the helper waits until the widget reports it instead
// of checking at once.
void focus(QWidget *w)
{
    w->setFocus(Qt::OtherFocusReason);
    QTRY_VERIFY(w->hasFocus());
}

// A window with the editors under test and a plain box to move the focus to.
struct Form
{
    // Each row is labelled with the editor's class name, and that label is the caption refusal
    // messages use, as the numeric test expects.
    explicit Form(const QList<QWidget *> &editors)
    {
        auto *layout = new QFormLayout(&window);
        for (QWidget *e : editors)
            layout->addRow(QString::fromLatin1(e->metaObject()->className()), e);
        // A plain box with no binding gives the tests somewhere to move the focus, so that editors
        // see a focus-out.
        other = new QLineEdit;
        layout->addRow(u"other"_s, other);
        window.show();
        window.activateWindow();
        // A window that does not become active only gives a warning; focus checks that follow then
        // fail on their own.
        if (!QTest::qWaitForWindowActive(&window))
            qWarning("window not active");
    }
    QWidget window;
    QLineEdit *other;
};

} // namespace

class TestWidgetsEditors : public QObject
{
    Q_OBJECT

private slots:
    // Fixes the locale so that dates and numbers show as the expected texts whatever the machine's
    // locale.
    void initTestCase() { QLocale::setDefault(QLocale(u"zh_CN"_s)); }

    // Typing enters Edit and sets the modified flag; the value reaches the field when the box is left.
    void typingEditsAndLeavingWrites_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QVariant>("expected");
        QTest::newRow("line edit") << u"DBEdit"_s << u"CustName_S"_s << u"Zeta"_s << QVariant(u"Zeta"_s);
        QTest::newRow("memo") << u"DBMemo"_s << u"CustMemo"_s << u"note"_s << QVariant(u"note"_s);
        QTest::newRow("date") << u"DBDateEdit"_s << u"CreateTime"_s << u"2024/6/1"_s << QVariant(QDate(2024, 6, 1));
        QTest::newRow("date, ISO dashes") << u"DBDateEdit"_s << u"CreateTime"_s << u"2024-06-01"_s
                                          << QVariant(QDate(2024, 6, 1));
        QTest::newRow("time") << u"DBTimeEdit"_s << u"AlarmTime"_s << u"14:05"_s << QVariant(QTime(14, 5));
        QTest::newRow("calculator sum") << u"DBNumericEdit"_s << u"GoalAmount"_s << u"100*3+0.5"_s
                                        << QVariant(300.5);
        QTest::newRow("spin") << u"DBSpinEdit"_s << u"Visits"_s << u"42"_s << QVariant(42);
        QTest::newRow("pick list, free text") << u"DBPickEdit"_s << u"InOrOut"_s << u"misc"_s << QVariant(u"misc"_s);
        QTest::newRow("hyperlink") << u"DBHyperLinkEdit"_s << u"Email"_s << u"b@y.cn"_s << QVariant(u"b@y.cn"_s);
    }
    void typingEditsAndLeavingWrites()
    {
        QFETCH(QString, kind);
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QVariant, expected);
        Fixture f;
        QWidget *w = makeEditor(kind, &f.customers, field);
        Form form({w});
        // The old-style signal string works for every editor kind that declares exited().
        QSignalSpy exited(w, SIGNAL(exited()));
        const QVariant before = f.customers.field(field).value();

        focus(w);
        QCOMPARE(f.customers.state(), db::State::Browse);
        QVERIFY(!editorOf(w)->isEditorModified());
        // Ctrl+A selects the stored text so the typed text replaces it instead of being inserted.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), typed);
        QCOMPARE(f.customers.state(), db::State::Edit);
        QVERIFY(editorOf(w)->isEditorModified());
        QCOMPARE(f.customers.field(field).value(), before); // not yet: the box is still being typed in

        // Leaving the box is what writes the text to the field, once, and emits exited once.
        focus(form.other);
        QCOMPARE(f.customers.field(field).value(), expected);
        QCOMPARE(exited.count(), 1);
        // The flag says "changed by typing" to the window's exit handler; writing does not clear it.
        QVERIFY(editorOf(w)->isEditorModified());
        QVERIFY(f.services.messages.shown.isEmpty());

        // Posting clears the modified flag, unlike the write that happens on leaving.
        f.customers.post();
        QCOMPARE(f.stored(1, field), expected);
        QVERIFY(!editorOf(w)->isEditorModified());
    }

    // A post (and a cursor move) takes the typed text even when the box was never left.
    void postAndMoveWriteTextOfTheFocusedBox()
    {
        Fixture f;
        auto *name = new widgets::DBEdit(&f.customers, u"CustName_S"_s);
        auto *memo = new widgets::DBMemo(&f.customers, u"CustMemo"_s);
        Form form({name, memo});

        focus(name);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        // No box is left before the post, so the post itself has to take the text from the focused
        // box.
        typeText(u"华夏广告"_s);
        f.customers.post();
        QCOMPARE(f.stored(1, u"CustName_S"_s), QVariant(u"华夏广告"_s));

        focus(memo);
        // No Ctrl+A this time: the cursor starts at the front, so the typed text is inserted
        // before the stored memo.
        typeText(u"补充"_s);
        QCOMPARE(f.customers.state(), db::State::Edit);
        f.customers.next(); // moving on posts the modified record
        QCOMPARE(f.stored(1, u"CustMemo"_s).toString(), u"补充第一行备注"_s);
        // The second customer's memo is NULL, which the memo shows as empty text.
        QCOMPARE(memo->text(), QString()); // and the memo shows the second record
    }

    // Scrolling, posting and cancelling show the record again without the modified flag.
    void followingTheRecordDoesNotSetModified()
    {
        Fixture f;
        // kinds and fields are parallel lists: each editor is bound to the field at the same
        // index.
        QStringList kinds{u"DBEdit"_s, u"DBMemo"_s, u"DBDateEdit"_s, u"DBTimeEdit"_s, u"DBNumericEdit"_s,
                          u"DBSpinEdit"_s, u"DBPickEdit"_s, u"DBHyperLinkEdit"_s};
        QStringList fields{u"CustName_S"_s, u"CustMemo"_s, u"CreateTime"_s, u"AlarmTime"_s, u"GoalAmount"_s,
                           u"Visits"_s, u"InOrOut"_s, u"Email"_s};
        QList<QWidget *> editors;
        for (int i = 0; i < kinds.size(); ++i)
            editors << makeEditor(kinds[i], &f.customers, fields[i]);
        auto *check = new widgets::DBCheckBox(u"顾问单位"_s, &f.customers, u"IsConsult"_s);
        editors << check;
        Form form(editors);

        QCOMPARE(shownText(editors[0]), u"ACME"_s);
        QCOMPARE(shownText(editors[2]), u"2024/5/15"_s);
        QCOMPARE(shownText(editors[3]), u"09:30:00"_s);
        QCOMPARE(shownText(editors[6]), u"收入"_s);
        QVERIFY(check->isChecked());

        f.customers.next();
        // Only the name and date of the second customer are set; the NULL columns show as empty
        // boxes, and the date uses the short form yyyy/M/d.
        const QStringList second{u"华信"_s, {}, u"2023/1/2"_s, {}, {}, {}, {}, {}};
        for (int i = 0; i < kinds.size(); ++i) {
            QCOMPARE(shownText(editors[i]), second[i]);
            QVERIFY2(!editorOf(editors[i])->isEditorModified(), qPrintable(kinds[i]));
        }
        QVERIFY(!check->isChecked());
        QCOMPARE(f.customers.state(), db::State::Browse);

        // A typed change that is cancelled goes back to the stored value.
        focus(editors[0]);
        // The typed X puts the dataset in Edit; cancel throws it away and shows the stored name
        // again.
        typeText(u"X"_s);
        f.customers.cancel();
        QCOMPARE(shownText(editors[0]), u"华信"_s);
        QVERIFY(!editorOf(editors[0])->isEditorModified());

        // Code that sets a field is shown at once, not as typing.
        f.customers.edit();
        // A value set by code is shown at once and does not count as typing, so the flag stays
        // clear.
        f.customers.field(u"CustName_S"_s).setValue(u"新名"_s);
        QCOMPARE(shownText(editors[0]), u"新名"_s);
        QVERIFY(!editorOf(editors[0])->isEditorModified());
    }

    // Typing past the field's width in GBK bytes, or a character GBK cannot hold, is refused.
    void refusesTypingPastTheWidth_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected");
        // In GBK a Chinese character takes two bytes and an ASCII letter one, so five Chinese
        // characters fill the ten bytes.
        QTest::newRow("five Chinese fit, the sixth not") << u"DBEdit"_s << u"一二三四五六"_s << u"一二三四五"_s;
        QTest::newRow("ten ASCII fit") << u"DBEdit"_s << u"abcdefghijk"_s << u"abcdefghij"_s;
        // ab takes 2 bytes and 一二三四 takes 8, so the field is full: c would make 11 and is refused,
        // and so is 五.
        QTest::newRow("mixed: 2 + 4x2 bytes") << u"DBEdit"_s << u"ab一二三四c五"_s << u"ab一二三四"_s;
        QTest::newRow("a Chinese character does not fit into one byte") << u"DBEdit"_s << u"abcdefghi一"_s
                                                                        << u"abcdefghi"_s;
        // The emoji has no GBK form and is refused, but typing goes on, so the c after it is
        // accepted.
        QTest::newRow("emoji refused") << u"DBEdit"_s << u"ab😀c"_s << u"abc"_s;
        QTest::newRow("pick list") << u"DBPickEdit"_s << u"一二三四五六"_s << u"一二三四五"_s;
        QTest::newRow("memo on a sized field") << u"DBMemo"_s << u"一二三四五六"_s << u"一二三四五"_s;
    }
    void refusesTypingPastTheWidth()
    {
        QFETCH(QString, kind);
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        Fixture f;
        // The appended record is given CustNo 3 when posted, after the two stored rows, which is
        // why stored() reads row 3.
        f.customers.append(); // an empty record; the name is a VARCHAR(10)
        QWidget *w = makeEditor(kind, &f.customers, u"CustName_S"_s);
        Form form({w});
        focus(w);
        typeText(typed);
        QCOMPARE(shownText(w), expected);
        focus(form.other);
        QCOMPARE(f.customers.field(u"CustName_S"_s).asString(), expected);
        f.customers.post();
        QCOMPARE(f.stored(3, u"CustName_S"_s).toString(), expected);
    }

    // A single-line box never stores control characters: a pasted line break or tab (a run of
    // them) becomes one space, none at either end of the paste, and NUL is dropped.
    void pasteKeepsOneLine_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("cursor");
        // The CR LF pair is one run and becomes one space; the cursor ends after the pasted text,
        // at 3 + 1 + 3 = 7.
        QTest::newRow("address of two lines") << u"DBEdit"_s << u"上海市\r\n徐汇区"_s << u"上海市 徐汇区"_s << 7;
        QTest::newRow("tabs and a trailing break") << u"DBEdit"_s << u"a\t\tb\n"_s << u"a b"_s << 3;
        // The leading break is dropped, not turned into a space, and the NUL disappears, leaving
        // two characters.
        QTest::newRow("NUL and a leading break") << u"DBEdit"_s << u"\nx"_s + QChar(0) + u"y"_s << u"xy"_s << 2;
        QTest::newRow("pick list") << u"DBPickEdit"_s << u"上海\n浦东"_s << u"上海 浦东"_s << 5;
    }
    void pasteKeepsOneLine()
    {
        QFETCH(QString, kind);
        QFETCH(QString, pasted);
        QFETCH(QString, expected);
        QFETCH(int, cursor);
        Fixture f;
        f.customers.append();
        QWidget *w = makeEditor(kind, &f.customers, u"Email"_s);
        Form form({w});
        focus(w);
        QGuiApplication::clipboard()->setText(pasted);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(shownText(w), expected);
        // A pick edit is not itself a line edit, so its cursor is read from the line edit it
        // contains.
        auto *line = qobject_cast<QLineEdit *>(w) ? qobject_cast<QLineEdit *>(w) : w->findChild<QLineEdit *>();
        QVERIFY(line);
        QCOMPARE(line->cursorPosition(), cursor);
        focus(form.other);
        f.customers.post();
        QCOMPARE(f.stored(3, u"Email"_s).toString(), expected);
    }

    // An input method commits whole words: one that does not fit is refused as a whole.
    void refusesInputMethodCommitPastTheWidth()
    {
        Fixture f;
        auto *name = new widgets::DBEdit(&f.customers, u"CustName_S"_s);
        auto *memo = new widgets::DBMemo(&f.customers, u"CustMemo"_s);
        Form form({name, memo});
        for (QWidget *w : {static_cast<QWidget *>(name), static_cast<QWidget *>(memo)}) {
            focus(w);
            // Ctrl+A and Delete empty the box, so the byte count starts from zero.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
            QInputMethodEvent ok;
            ok.setCommitString(u"汉字汉字"_s);
            QApplication::sendEvent(w, &ok);
            // After 汉字汉字 (8 bytes), 中文 would need 4 more and make 12; a commit is taken whole or
            // not at all, so even 中, which would fit, is refused.
            QInputMethodEvent tooLong;
            tooLong.setCommitString(u"中文"_s);
            QApplication::sendEvent(w, &tooLong);
            // The memo is a TEXT field: no width, so it takes the second word too.
            QCOMPARE(shownText(w), w == name ? u"汉字汉字"_s : u"汉字汉字中文"_s);
            // The emoji has no GBK form and is refused in the memo as well, even though TEXT has
            // no width.
            QInputMethodEvent emoji;
            emoji.setCommitString(u"😀"_s);
            QApplication::sendEvent(w, &emoji);
            QCOMPARE(shownText(w), w == name ? u"汉字汉字"_s : u"汉字汉字中文"_s);
        }
    }

    // Refusals speak of the box as the user sees it: its caption, and the character refused.
    void refusalsNameTheCaptionAndTheCharacter()
    {
        Fixture f;
        QWidget window;
        auto *layout = new QFormLayout(&window);
        auto *memo = new widgets::DBMemo(&f.customers, u"CustMemo"_s);
        auto *fullName = new widgets::DBEdit(&f.customers, u"Email"_s);
        // Captions are set with a full-width colon; the refusal texts quote them without it.
        layout->addRow(u"客户备注："_s, memo);
        layout->addRow(u"客户全称："_s, fullName);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        focus(memo);
        const QString before = memo->text();
        // A key event whose text is a surrogate pair, as a keyboard or input method would deliver
        // it.
        QTest::sendKeyEvent(QTest::Click, memo, Qt::Key_unknown, u"😀"_s, Qt::NoModifier); // a surrogate pair
        QCOMPARE(memo->text(), before);
        QVERIFY2(QToolTip::text().startsWith(u"“客户备注”不能输入“😀”"_s), qPrintable(QToolTip::text()));

        // Typing past the width is refused with a tip that names the box as well.
        auto *shortName = new widgets::DBEdit(&f.customers, u"CustName_S"_s);
        layout->addRow(u"客户简称："_s, shortName);
        focus(shortName);
        // ACME takes 4 bytes, so from the end only three of the six Chinese characters fit (4 + 3
        // x 2 = 10), and the fourth brings up the tip.
        QTest::keyClick(shortName, Qt::Key_End);
        typeText(u"一二三四五六"_s);
        QVERIFY2(QToolTip::text().startsWith(u"“客户简称”最多只能输入 10 个字节"_s), qPrintable(QToolTip::text()));

        // A value the field refuses when written: named by the caption, never by the field.
        fullName->enterValue(QString(26, u'长'));
        try {
            fullName->updateRecord();
            QFAIL("an over-long value was written");
        } catch (const db::Error &e) {
            QVERIFY2(e.message().startsWith(u"“客户全称”的内容过长"_s), qPrintable(e.message()));
            QVERIFY(!e.message().contains(u"Email"_s));
        }
    }

    // A stored text longer than the width (an old value) shows in full and may be shortened.
    void overlongStoredTextCanBeShortened()
    {
        Fixture f;
        // Seven Chinese characters are 14 bytes, more than VARCHAR(10), written directly in SQL
        // past the editor's checks.
        db::Connection::get().exec(u"UPDATE Customers SET CustName_S = '一二三四五六七' WHERE CustNo = 1"_s);
        f.customers.refresh();
        auto *name = new widgets::DBEdit(&f.customers, u"CustName_S"_s);
        Form form({name});
        QCOMPARE(name->text(), u"一二三四五六七"_s);
        focus(name);
        // Moves the cursor to the end without selecting, so Backspace removes only the last
        // character.
        name->end(false);
        QTest::keyClick(name, Qt::Key_Backspace);
        QCOMPARE(name->text(), u"一二三四五六"_s);
        // Shortening is allowed while the text is still over the width, but adding is not: 12
        // bytes already exceed 10.
        typeText(u"八"_s); // still too long: no growing
        QCOMPARE(name->text(), u"一二三四五六"_s);
    }

    void lookupComboStoresKeyAndShowsListText()
    {
        Fixture f;
        auto *level = new widgets::DBLookupCombo(&f.customers, u"CustLevel"_s);
        level->setListSource(&f.levels, u"LevelNo"_s, u"LevelName"_s);
        // An unbound combo: it shows list values and binds to no field.
        auto *mail = new widgets::DBLookupCombo;
        // With several list fields, the first one is shown in the box and the key column comes
        // after them.
        mail->setListSource(&f.levels, u"LevelNo"_s, {u"Email"_s, u"LevelName"_s});
        Form form({level, mail});

        QCOMPARE(level->currentText(), u"VIP客户"_s);
        QCOMPARE(level->keyValue(), QVariant(1));
        f.customers.next();
        QCOMPARE(level->currentText(), u"普通客户"_s);
        QVERIFY(!level->isModified());

        // Choosing with the keyboard stores the key at once and shows the list text.
        focus(level);
        // The second customer is at level 2, so Down moves to the row for level 3.
        QTest::keyClick(level, Qt::Key_Down);
        QCOMPARE(level->currentText(), u"潜在客户"_s);
        QCOMPARE(f.customers.state(), db::State::Edit);
        QCOMPARE(f.customers.field(u"CustLevel"_s).value(), QVariant(3));
        QVERIFY(level->isModified());
        f.customers.post();
        QCOMPARE(f.stored(2, u"CustLevel"_s), QVariant(3));

        // A key the list does not hold shows an empty box; renaming a list row shows the new text.
        db::Connection::get().exec(u"UPDATE Customers SET CustLevel = 9 WHERE CustNo = 1"_s);
        // Key 9 is in no list row; refreshing and going back to the first record shows it as an
        // empty box.
        f.customers.refresh();
        f.customers.first();
        QCOMPARE(level->currentText(), QString());
        f.customers.next();
        // Editing and posting the list dataset is enough for the bound combo to show the new name.
        f.levels.locate(u"LevelNo"_s, 3);
        f.levels.edit();
        f.levels.field(u"LevelName"_s).setValue(u"潜在"_s);
        f.levels.post();
        QCOMPARE(level->currentText(), u"潜在"_s);

        // Delete clears the choice and stores null.
        focus(level);
        QTest::keyClick(level, Qt::Key_Delete);
        QCOMPARE(level->currentText(), QString());
        QVERIFY(f.customers.field(u"CustLevel"_s).isNull());

        // Several list fields: the drop-down shows them as columns, the box the first.
        mail->setKeyValue(2);
        QCOMPARE(mail->currentText(), u"common@x.com"_s);
        QCOMPARE(mail->listValue(u"LevelName"_s), QVariant(u"普通客户"_s));
        auto *table = qobject_cast<QTableView *>(mail->view());
        QVERIFY(table);
        QCOMPARE(table->isColumnHidden(0), false);
        QCOMPARE(table->isColumnHidden(1), false);
        // Columns are the two list fields first, then the key, and only the key is hidden.
        QCOMPARE(table->isColumnHidden(2), true); // the key
    }

    void closedDatasetShowsEmptyDisabledBoxes()
    {
        Fixture f;
        auto *name = new widgets::DBEdit(&f.customers, u"CustName_S"_s);
        auto *level = new widgets::DBLookupCombo(&f.customers, u"CustLevel"_s);
        level->setListSource(&f.levels, u"LevelNo"_s, u"LevelName"_s);
        // With no dataset the box stays enabled while the bound boxes are disabled.
        auto *plain = new widgets::DBEdit; // unbound: a plain box
        Form form({name, level, plain});
        f.customers.close();
        QCOMPARE(name->text(), QString());
        QVERIFY(!name->isEnabled());
        QCOMPARE(level->currentText(), QString());
        QVERIFY(!level->isEnabled());
        QVERIFY(plain->isEnabled());
        // Reopening enables the bound boxes again and shows the first record.
        f.customers.open();
        QVERIFY(name->isEnabled());
        QCOMPARE(name->text(), u"ACME"_s);
        QCOMPARE(level->currentText(), u"VIP客户"_s);
    }

    // Text that is no date is refused with a message when the box is left; the text stays,
    // and a post stops instead of storing something else.
    void unreadableDateIsRefusedAndKept()
    {
        Fixture f;
        auto *date = new widgets::DBDateEdit(&f.customers, u"CreateTime"_s);
        Form form({date});
        focus(date);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), u"2024/13/45"_s);
        focus(form.other);
        // Leaving the box shows exactly one message with the system-prompt title and keeps the
        // typed text.
        QCOMPARE(f.services.messages.shown.size(), 1);
        QCOMPARE(f.services.messages.shown[0].text, u"“2024/13/45”不是有效的日期。"_s);
        QCOMPARE(f.services.messages.shown[0].title, u"系统提示"_s);
        QCOMPARE(date->text(), u"2024/13/45"_s);
        // The focus is put back on the date box so the user can correct the text.
        QTRY_VERIFY(date->hasFocus()); // back for correcting
        // The post fails with db::Error and leaves the dataset in Edit, so the stored date is
        // unchanged.
        QVERIFY_THROWS_EXCEPTION(db::Error, f.customers.post());
        QCOMPARE(f.customers.state(), db::State::Edit);
        QCOMPARE(f.stored(1, u"CreateTime"_s), QVariant(QDate(2024, 5, 15)));

        // Emptying a date box stores null.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        // The focus is already back on the date box, so these keys empty it; an empty date is
        // stored as NULL.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
        f.customers.post();
        QVERIFY(f.stored(1, u"CreateTime"_s).isNull());
    }

    void numericBoxFormatsWhenNotFocused()
    {
        Fixture f;
        // The format applies only when the box has no focus; with focus it shows the raw value for
        // editing.
        f.customers.field(u"GoalAmount"_s).setDisplayFormat(u"￥,0;-￥,0"_s);
        auto *amount = new widgets::DBNumericEdit(&f.customers, u"GoalAmount"_s);
        Form form({amount});
        focus(form.other);
        QCOMPARE(amount->text(), u"￥1,235"_s);
        focus(amount);
        QCOMPARE(amount->text(), u"1234.56"_s);
        focus(form.other);
        QCOMPARE(amount->text(), u"￥1,235"_s);
        // Gaining and losing focus only changes the text shown and puts no record in Edit.
        QCOMPARE(f.customers.state(), db::State::Browse); // looking is no typing

        // The formatted text is never read back as the value (no rounding to whole yuan).
        focus(amount);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), u"-2500.25"_s);
        focus(form.other);
        // The text shown is rounded by the format, but the stored value keeps its decimals.
        QCOMPARE(amount->text(), u"-￥2,500"_s);
        f.customers.post();
        QCOMPARE(f.stored(1, u"GoalAmount"_s).toDouble(), -2500.25);

        focus(amount);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        // Division by zero is no valid value, so leaving gives one message and the text is kept.
        QTest::keyClicks(QApplication::focusWidget(), u"10/0"_s);
        focus(form.other);
        QCOMPARE(f.services.messages.shown.size(), 1);
        // The caption quoted here is the class name that Form puts on the row label.
        QCOMPARE(f.services.messages.shown[0].text, u"“widgets::DBNumericEdit”中的“10/0”不是有效的数值。"_s);
        QCOMPARE(amount->text(), u"10/0"_s);
    }

    // A money box takes full-width digits as digits; text that is no number is refused as it
    // is typed or pasted, with a tip naming the box; a value the field cannot hold, or a
    // negative one where the box refuses it, is told once when the box is left, and the typed
    // text stays for correcting while the record keeps its value.
    void moneyBoxChecksWhatItTakes_data()
    {
        QTest::addColumn<QString>("input"); // "paste:" pastes, anything else is typed
        QTest::addColumn<bool>("refusesNegative");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("tip");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QVariant>("stored");
        // The value of the first customer, expected wherever nothing new is accepted.
        const QVariant old(1234.56);
        QTest::newRow("full-width digits") << u"１２００＋５０"_s << false << u"1200+50"_s << QString() << QString()
                                           << QVariant(1250.0);
        QTest::newRow("full-width decimal point") << u"３．５"_s << false << u"3.5"_s << QString() << QString()
                                                  << QVariant(3.5);
        // A paste that is not a number is refused whole, so the old amount still selected stays
        // shown and stored.
        QTest::newRow("pasted 12万元") << u"paste:12万元"_s << false << u"1234.56"_s
                                      << u"“合同金额”只能输入数字（或 1200*3+50 这样的算式），“12万元”不是数值。"_s
                                      << QString() << old;
        // Only the letter is refused as it is typed: 12 stays and is stored as 12.
        QTest::newRow("typed letter") << u"12a"_s << false << u"12"_s
                                      << u"“合同金额”只能输入数字（或 1200*3+50 这样的算式），“12a”不是数值。"_s
                                      << QString() << QVariant(12.0);
        QTest::newRow("20 digits") << u"12345678901234567890"_s << false << u"12345678901234567890"_s << QString()
                                   << u"“合同金额”的数值超出范围：最大为 922337203685477.5807。"_s << old;
        // 99999999 x 99999999 is about 1e16, past the largest value quoted in the message.
        QTest::newRow("a sum past the limit") << u"99999999*99999999"_s << false << u"99999999*99999999"_s << QString()
                                              << u"“合同金额”的数值超出范围：最大为 922337203685477.5807。"_s << old;
        // The largest whole amount below the limit in the message is accepted and stored.
        QTest::newRow("largest money value") << u"922337203685477"_s << false << u"922337203685477"_s << QString()
                                             << QString() << QVariant(922337203685477.0);
        QTest::newRow("negative refused") << u"-5"_s << true << u"-5"_s << QString() << u"“合同金额”不能为负数。"_s << old;
        QTest::newRow("negative allowed elsewhere") << u"-5"_s << false << u"-5"_s << QString() << QString()
                                                    << QVariant(-5.0);
    }
    void moneyBoxChecksWhatItTakes()
    {
        QFETCH(QString, input);
        QFETCH(bool, refusesNegative);
        QFETCH(QString, shown);
        QFETCH(QString, tip);
        QFETCH(QString, message);
        QFETCH(QVariant, stored);
        Fixture f;
        QWidget window;
        auto *layout = new QFormLayout(&window);
        auto *amount = new widgets::DBNumericEdit(&f.customers, u"GoalAmount"_s);
        amount->setRefusesNegative(refusesNegative);
        auto *other = new QLineEdit;
        layout->addRow(u"合同金额："_s, amount);
        layout->addRow(u"其他："_s, other);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // Hides any tip left over from an earlier row, so the empty-tip check sees only this row.
        QToolTip::hideText();

        focus(amount);
        // The amount was given focus just before, so key events can go straight to it.
        QTest::keyClick(amount, Qt::Key_A, Qt::ControlModifier); // what comes replaces the old amount
        if (input.startsWith(u"paste:"_s)) {
            QGuiApplication::clipboard()->setText(input.mid(6));
            QTest::keyClick(amount, Qt::Key_V, Qt::ControlModifier);
        } else {
            typeText(input);
        }
        QCOMPARE(amount->text(), shown);
        if (!tip.isEmpty())
            QCOMPARE(QToolTip::text(), tip);
        else
            QVERIFY2(QToolTip::text().isEmpty(), qPrintable(QToolTip::text()));

        other->setFocus(Qt::OtherFocusReason);
        // The wait lets a refused box take the focus back; the message count must stay at exactly
        // one.
        QTest::qWait(50); // a refused box takes the focus back; nothing is told twice
        QCOMPARE(f.services.messages.shown.size(), message.isEmpty() ? 0 : 1);
        if (!message.isEmpty()) {
            QCOMPARE(f.services.messages.shown[0].text, message);
            QCOMPARE(amount->text(), shown); // kept for correcting
            QTRY_VERIFY(amount->hasFocus());
            // Cancelling the refused edit lets the check below find the old amount in the
            // database.
            f.customers.cancel();
        } else if (f.customers.isEditing()) {
            f.customers.post();
        }
        QCOMPARE(f.stored(1, u"GoalAmount"_s), stored);
    }

    // A date box squeezed by its form still shows every digit of the longest date.
    void dateBoxKeepsRoomForTheWholeDate()
    {
        Fixture f;
        QWidget window;
        auto *row = new QHBoxLayout(&window);
        auto *date = new widgets::DBDateEdit(&f.customers, u"CreateTime"_s);
        row->addWidget(new QLabel(u"建档日期"_s));
        row->addWidget(date);
        row->addWidget(new QLineEdit, 10);
        // The 120-pixel-wide window and the stretched line edit squeeze the date box to its
        // minimum.
        window.resize(120, 40);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        date->setDate(QDate(2024, 12, 28));
        // The date 2024/12/28 uses two digits for both month and day; its text width has to fit
        // with 24 pixels to spare.
        const int textRoom = date->contentsRect().width() - date->textMargins().left() - date->textMargins().right();
        QVERIFY2(textRoom - 24 >= date->fontMetrics().horizontalAdvance(date->text()),
                 qPrintable(u"%1 for %2"_s.arg(date->width()).arg(date->fontMetrics().horizontalAdvance(date->text()))));
    }

    void checkBoxWritesAtOnce()
    {
        Fixture f;
        auto *check = new widgets::DBCheckBox(u"顾问单位"_s, &f.customers, u"IsConsult"_s);
        Form form({check});
        QVERIFY(check->isChecked());
        // A click writes the field at once, with no focus change, and sets the modified flag.
        QTest::mouseClick(check, Qt::LeftButton);
        QCOMPARE(f.customers.state(), db::State::Edit);
        QCOMPARE(f.customers.field(u"IsConsult"_s).value(), QVariant(false));
        QVERIFY(check->isModified());
        f.customers.post();
        QCOMPARE(f.stored(1, u"IsConsult"_s), QVariant(false));

        // When read-only, a click changes neither the box nor the record, and the dataset stays in
        // Browse.
        check->setReadOnly(true);
        QTest::mouseClick(check, Qt::LeftButton);
        QVERIFY(!check->isChecked());
        QCOMPARE(f.customers.state(), db::State::Browse);
    }

    // A dataset that cannot be edited refuses the keystroke: the error is shown, the record stays.
    void readOnlyDatasetRefusesTyping()
    {
        Fixture f;
        // The dataset is a query over a SELECT, which is the case where editing fails here.
        db::Query q;
        q.setSql(u"SELECT CustNo, CustName_S FROM Customers ORDER BY CustNo"_s);
        q.open();
        auto *name = new widgets::DBEdit(&q, u"CustName_S"_s);
        Form form({name});
        focus(name);
        typeText(u"Z"_s);
        QCOMPARE(f.services.messages.shown.size(), 1);
        // The refused keystroke is taken back after the error message, so the check waits for the
        // old name to return.
        QTRY_COMPARE(name->text(), u"ACME"_s);
        QVERIFY(!name->isModified());
        QCOMPARE(q.state(), db::State::Browse);
    }

    // Typing into an empty dataset inserts a record (edit on an empty dataset inserts).
    void typingIntoEmptyDatasetInserts()
    {
        Fixture f;
        // Emptying the table and refreshing leaves a dataset with no record to edit.
        db::Connection::get().exec(u"DELETE FROM Customers"_s);
        f.customers.refresh();
        auto *name = new widgets::DBEdit(&f.customers, u"CustName_S"_s);
        auto *memo = new widgets::DBMemo(&f.customers, u"CustMemo"_s);
        Form form({name, memo});
        focus(name);
        typeText(u"新客户"_s);
        QCOMPARE(f.customers.state(), db::State::Insert);
        // The keystroke that started the insert stays in the box instead of being lost to the new,
        // empty record.
        QCOMPARE(name->text(), u"新客户"_s); // the keystroke survives the insert
        focus(memo);
        typeText(u"备注"_s);
        f.customers.post();
        QCOMPARE(f.customers.recordCount(), 1);
        QCOMPARE(f.customers.field(u"CustName_S"_s).asString(), u"新客户"_s);
        QCOMPARE(f.customers.field(u"CustMemo"_s).asString(), u"备注"_s);
    }

    // A value put in by the program "as typed" (e.g. a name put back) reaches the field like typing.
    void enterValueActsAsTyping()
    {
        Fixture f;
        auto *name = new widgets::DBEdit(&f.customers, u"CustName_S"_s);
        Form form({name});
        // enterValue enters Edit and sets the modified flag as typing would, without focus or key
        // events.
        name->enterValue(u"旧名"_s);
        QCOMPARE(f.customers.state(), db::State::Edit);
        QVERIFY(name->isModified());
        f.customers.post();
        QCOMPARE(f.stored(1, u"CustName_S"_s), QVariant(u"旧名"_s));
    }

    void editorsAndDatasetsMayGoInEitherOrder()
    {
        Fixture f;
        {
            // The inner scope destroys the form, and with it the focused box, while its typed text
            // is still unwritten.
            auto *name = new widgets::DBEdit(&f.customers, u"CustName_S"_s);
            Form form({name});
            focus(name);
            typeText(u"X"_s);
        } // a focused box with typed text goes away
        QCOMPARE(f.customers.state(), db::State::Edit);
        f.customers.post(); // and no longer takes part
        // The destroyed box no longer writes on post, so the stored name is the old one.
        QCOMPARE(f.stored(1, u"CustName_S"_s), QVariant(u"ACME"_s));

        auto *table = new db::Table(u"Customers"_s);
        table->open();
        widgets::DBEdit box(table, u"CustName_S"_s);
        QCOMPARE(box.text(), u"ACME"_s);
        // Deleting the dataset before the box unbinds it; the box then works as a plain, enabled
        // box.
        delete table;
        QVERIFY(!box.dataset());
        box.setText(u"plain"_s);
        QVERIFY(box.isEnabled());
    }

    void hyperlinkClicks()
    {
        Fixture f;
        auto *mail = new widgets::DBHyperLinkEdit(&f.customers, u"Email"_s);
        Form form({mail});
        QSignalSpy clicked(mail, &widgets::DBHyperLinkEdit::linkClicked);
        QSignalSpy doubleClicked(mail, &widgets::DBHyperLinkEdit::linkDoubleClicked);
        // A click at x = 10 lands on the address text; linkClicked carries the field value, and
        // the box underlines it.
        QTest::mouseClick(mail, Qt::LeftButton, {}, QPoint(10, mail->height() / 2));
        QTRY_COMPARE(clicked.count(), 1);
        QCOMPARE(clicked[0][0].toString(), u"a@x.com"_s);
        QVERIFY(mail->font().underline());

        // A double click is only a double click.
        clicked.clear();
        const QPoint p(10, mail->height() / 2);
        // Press, release and double click follow each other within the double-click interval.
        QTest::mousePress(mail, Qt::LeftButton, {}, p);
        QTest::mouseRelease(mail, Qt::LeftButton, {}, p);
        QTest::mouseDClick(mail, Qt::LeftButton, {}, p);
        QCOMPARE(doubleClicked.count(), 1);
        QCOMPARE(doubleClicked[0][0].toString(), u"a@x.com"_s);
        // Waiting past the double-click interval shows that the click from the first press is
        // never emitted.
        QTest::qWait(QApplication::styleHints()->mouseDoubleClickInterval() + 100);
        QCOMPARE(clicked.count(), 0);
        QCOMPARE(f.customers.state(), db::State::Browse);
    }

    void enterMovesAlongTheChain()
    {
        Fixture f;
        auto *num = new widgets::DBEdit(&f.customers, u"CustNo"_s);
        auto *name = new widgets::DBEdit(&f.customers, u"CustName_S"_s);
        auto *level = new widgets::DBLookupCombo(&f.customers, u"CustLevel"_s);
        level->setListSource(&f.levels, u"LevelNo"_s, u"LevelName"_s);
        auto *pick = new widgets::DBPickEdit(&f.customers, u"InOrOut"_s);
        auto *hidden = new widgets::DBEdit(&f.customers, u"Email"_s);
        auto *date = new widgets::DBDateEdit(&f.customers, u"CreateTime"_s);
        auto *spin = new widgets::DBSpinEdit(&f.customers, u"Visits"_s);
        auto *button = new QPushButton(u"详情"_s);
        QSignalSpy pressed(button, &QPushButton::clicked);
        Form form({num, name, level, pick, hidden, date, spin, button});
        hidden->hide();
        // The hidden box is in the chain but is skipped. With Last::Press, Enter in the last
        // editor presses the button instead of moving the focus to it.
        widgets::EnterChain::install({num, name, level, pick, hidden, date, spin, button},
                                     widgets::EnterChain::Last::Press);

        focus(num);
        for (QWidget *next : {static_cast<QWidget *>(name), static_cast<QWidget *>(level),
                              static_cast<QWidget *>(pick), static_cast<QWidget *>(date),
                              static_cast<QWidget *>(spin)}) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QVERIFY2(next->hasFocus(), next->metaObject()->className());
        }
        // The keypad Enter counts like Return: it presses the button once while the spin box keeps
        // the focus.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(pressed.count(), 1);
        QVERIFY(spin->hasFocus());
        QCOMPARE(f.customers.state(), db::State::Browse); // Enter types nothing
    }

    // Not a check: grabs a form with every editor when CRM_GRAB_DIR is set, to look at it.
    void grabForm()
    {
        // Without the variable the grab is skipped, so normal runs write no files.
        const QString dir = qEnvironmentVariable("CRM_GRAB_DIR");
        if (dir.isEmpty())
            QSKIP("set CRM_GRAB_DIR to grab the editor form");
        Fixture f;
        f.customers.field(u"GoalAmount"_s).setDisplayFormat(u"￥,0;-￥,0"_s);
        auto *level = new widgets::DBLookupCombo(&f.customers, u"CustLevel"_s);
        level->setListSource(&f.levels, u"LevelNo"_s, u"LevelName"_s);
        auto *pick = new widgets::DBPickEdit(&f.customers, u"InOrOut"_s);
        pick->setItems({u"收入"_s, u"支出"_s, u"无收支"_s});
        // This table is never opened, so its box shows the closed, disabled look.
        db::Table closedTable(u"Levels"_s);
        auto *closedBox = new widgets::DBEdit(&closedTable, u"LevelName"_s);
        auto *memo = new widgets::DBMemo(&f.customers, u"CustMemo"_s);
        memo->setFixedHeight(60);
        QWidget window;
        auto *layout = new QFormLayout(&window);
        layout->addRow(u"客户简称"_s, new widgets::DBEdit(&f.customers, u"CustName_S"_s));
        auto *date = new widgets::DBDateEdit(&f.customers, u"CreateTime"_s);
        layout->addRow(u"建档时间"_s, date);
        layout->addRow(u"闹钟时间"_s, new widgets::DBTimeEdit(&f.customers, u"AlarmTime"_s));
        layout->addRow(u"合同金额"_s, new widgets::DBNumericEdit(&f.customers, u"GoalAmount"_s));
        layout->addRow(u"来访次数"_s, new widgets::DBSpinEdit(&f.customers, u"Visits"_s));
        layout->addRow(u"客户级别"_s, level);
        layout->addRow(u"收支情况"_s, pick);
        layout->addRow(u"Email"_s, new widgets::DBHyperLinkEdit(&f.customers, u"Email"_s));
        layout->addRow(QString(), new widgets::DBCheckBox(u"顾问单位"_s, &f.customers, u"IsConsult"_s));
        layout->addRow(u"备注"_s, memo);
        layout->addRow(u"(已关闭)"_s, closedBox);
        window.resize(360, 420);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(window.grab().save(QDir(dir).filePath(u"widgets_editors.png"_s)));
        date->showPopup();
        QVERIFY(date->calendar()->grab().save(QDir(dir).filePath(u"widgets_calendar.png"_s)));
        date->calendar()->hide();
        // The drop-down of a lookup with two columns.
        auto *mail = new widgets::DBLookupCombo(&window);
        mail->setListSource(&f.levels, u"LevelNo"_s, {u"Email"_s, u"LevelName"_s});
        layout->addRow(u"邮件"_s, mail);
        mail->showPopup();
        // The wait lets the pop-up appear before it is grabbed.
        QTest::qWait(100);
        QVERIFY(mail->view()->window()->grab().save(QDir(dir).filePath(u"widgets_lookup_popup.png"_s)));
    }
};

// The editors are widgets, so this test needs a full application instead of a GUI-less one.
QTEST_MAIN(TestWidgetsEditors)
#include "tst_widgets_editors.moc"
