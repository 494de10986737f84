// The change-password window and the login gate, over the stored enciphered password.
#include "FakeServices.h"

#include "platform/system/Settings.h"
#include "shell/EndProcess.h"
#include "shell/TfrmPWDConfirm.h"
#include "shell/TfrmPassword.h"
#include "datamodule/Cipher.h"
#include "datamodule/General.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// Key passed to both EncryptText and DecryptText in these tests; the checks decipher what the
// windows write with it, so they expect the windows to use this same key.
const auto kKey = u"739"_s;

// Writes a password as the windows are expected to find it: enciphered with kKey under the
// PassWord setting.
void storePassword(const QString &plain) { sys::Settings::write(u"PassWord"_s, EncryptText(plain, kKey)); }
// Raw stored value, still enciphered; empty when nothing was written, which the back-to-empty case
// relies on.
QString stored() { return sys::Settings::read(u"PassWord"_s); }

// Both lookups go by the windows' object names, so a renamed control makes them return null.
QLineEdit *box(QWidget &w, const char *name) { return w.findChild<QLineEdit *>(QString::fromLatin1(name)); }
QPushButton *button(QWidget &w, const char *name) { return w.findChild<QPushButton *>(QString::fromLatin1(name)); }

// Types into a box as a user does (Chinese through key events carrying the text).
void type(QLineEdit *target, const QString &text)
{
    // One click event per character, carrying the character as text with Key_unknown rather than a
    // real key code; an empty string sends no events and leaves the box as it was.
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

void showActive(QWidget &w)
{
    // Activation is waited for but not required: a failure only warns, and the focus checks use
    // QTRY so focus has time to arrive.
    w.show();
    w.activateWindow();
    if (!QTest::qWaitForWindowActive(&w))
        qWarning("window not active");
}

} // namespace

// Each test gets fresh fake services and a zeroed end-process counter from init, and cleanup
// undoes both.
class TestPassword : public QObject
{
    Q_OBJECT
    std::unique_ptr<fake::Services> m_services;
    // Times the end-process hook was called during the current test.
    int m_ended = 0;

    // Texts of every message the fake services recorded, in the order shown, so whole lists can be
    // compared at once.
    QStringList shownTexts() const
    {
        QStringList texts;
        for (const auto &m : m_services->messages.shown)
            texts << m.text;
        return texts;
    }

private slots:
    void init()
    {
        m_services = std::make_unique<fake::Services>();
        m_ended = 0;
        // The hook is replaced by a counter; the cancel case expects it to reach 1 and every other
        // test expects 0.
        shell::endProcessHook() = [this] { ++m_ended; };
        // Both login flags are program-wide, so each test starts them from false before asserting
        // them.
        datamodule::LoginAccepted = false;
        datamodule::LoginRequired = false;
    }
    void cleanup()
    {
        // The hook captures this, so it is cleared before the fixture's state goes away.
        shell::endProcessHook() = nullptr;
        m_services.reset();
    }

    void changePassword_data()
    {
        QTest::addColumn<QString>("current"); // null: nothing stored
        QTest::addColumn<QString>("oldTyped");
        QTest::addColumn<QString>("new1");
        QTest::addColumn<QString>("new2");
        QTest::addColumn<QString>("message");
        // An empty message means the change must succeed with no box at all; a text is the exact
        // warning expected.
        QTest::addColumn<QString>("passwordAfter");
        QTest::newRow("first password") << QString() << u""_s << u"秘密9"_s << u"秘密9"_s << QString() << u"秘密9"_s;
        QTest::newRow("changed") << u"abc"_s << u"abc"_s << u"xyz"_s << u"xyz"_s << QString() << u"xyz"_s;
        QTest::newRow("back to empty") << u"abc"_s << u"abc"_s << u""_s << u""_s << QString() << u""_s;
        // Example: abc is stored and abd typed as old, so the old-password warning is shown and
        // abc stays stored.
        QTest::newRow("wrong old") << u"abc"_s << u"abd"_s << u"xyz"_s << u"xyz"_s
                                   << u"对不起，旧密码输入不正确，请重新输入！"_s << u"abc"_s;
        // Case counts: ABC does not match the stored abc.
        QTest::newRow("old in other case") << u"abc"_s << u"ABC"_s << u"xyz"_s << u"xyz"_s
                                           << u"对不起，旧密码输入不正确，请重新输入！"_s << u"abc"_s;
        // xyz against xyZ differs only in case and still counts as a mismatch.
        QTest::newRow("new ones differ") << u"abc"_s << u"abc"_s << u"xyz"_s << u"xyZ"_s
                                         << u"对不起，两次输入的新密码不一致，请重新输入！"_s << u"abc"_s;
    }
    void changePassword()
    {
        QFETCH(QString, current);
        QFETCH(QString, oldTyped);
        QFETCH(QString, new1);
        QFETCH(QString, new2);
        QFETCH(QString, message);
        QFETCH(QString, passwordAfter);
        // The first-password row leaves the setting unwritten, so the window starts with no stored
        // value at all.
        if (!current.isNull())
            storePassword(current);
        // Kept to prove that a refused change writes nothing.
        const QString storedBefore = stored();

        shell::TfrmPassword w;
        showActive(w);
        QCOMPARE(w.windowTitle(), u"更改密码"_s);
        type(box(w, "Edit1"), oldTyped);
        type(box(w, "Edit2"), new1);
        type(box(w, "Edit3"), new2);
        QTest::mouseClick(button(w, "Button1"), Qt::LeftButton);

        if (message.isEmpty()) {
            QVERIFY(m_services->messages.shown.isEmpty()); // no message confirms a change
            QVERIFY(!w.isVisible());
            QCOMPARE(DecryptText(stored(), kKey), passwordAfter);
            // Clearing the password must leave the stored value empty.
            if (passwordAfter.isEmpty())
                QCOMPARE(stored(), QString());
            return;
        }
        QCOMPARE(shownTexts(), QStringList{message});
        QCOMPARE(m_services->messages.shown[0].title, u"系统提示"_s);
        QCOMPARE(m_services->messages.shown[0].icon, sys::Icon::Warning);
        QCOMPARE(stored(), storedBefore); // nothing written
        QVERIFY(w.isVisible());
        // The message tells which check failed. Wrong old password: only Edit1 is cleared and gets
        // focus, the new ones stay. New ones differ: Edit2 and Edit3 are cleared, focus goes to
        // Edit2, the old one stays.
        const bool oldWrong = message.contains(u"旧密码"_s);
        QCOMPARE(box(w, "Edit1")->text(), oldWrong ? QString() : oldTyped);
        QCOMPARE(box(w, "Edit2")->text(), oldWrong ? new1 : QString());
        QCOMPARE(box(w, "Edit3")->text(), oldWrong ? new2 : QString());
        QTRY_VERIFY(box(w, oldWrong ? "Edit1" : "Edit2")->hasFocus());
    }

    // Enter walks old -> new -> confirm -> the button, and Enter on the button changes the password.
    void changeByKeyboard()
    {
        storePassword(u"abc"_s);
        shell::TfrmPassword w;
        showActive(w);
        // All three boxes mask what is typed.
        for (const char *name : {"Edit1", "Edit2", "Edit3"})
            QCOMPARE(box(w, name)->echoMode(), QLineEdit::Password);
        QTRY_VERIFY(box(w, "Edit1")->hasFocus());
        QTest::keyClicks(box(w, "Edit1"), u"abc"_s);
        QTest::keyClick(box(w, "Edit1"), Qt::Key_Return);
        QTRY_VERIFY(box(w, "Edit2")->hasFocus());
        QTest::keyClicks(box(w, "Edit2"), u"new"_s);
        QTest::keyClick(box(w, "Edit2"), Qt::Key_Return);
        QTRY_VERIFY(box(w, "Edit3")->hasFocus());
        QTest::keyClicks(box(w, "Edit3"), u"new"_s);
        QTest::keyClick(box(w, "Edit3"), Qt::Key_Return);
        // Enter in the confirm box only moves focus to the button; the window stays open until
        // Enter is pressed on the button itself.
        QTRY_VERIFY(button(w, "Button1")->hasFocus());
        QVERIFY(w.isVisible());
        QTest::keyClick(button(w, "Button1"), Qt::Key_Return);
        QVERIFY(!w.isVisible());
        QCOMPARE(DecryptText(stored(), kKey), u"new"_s);
        // With CRM_GRAB_DIR set, the window is shown again, since success hid it, and saved as an
        // image in that folder.
        if (!qEnvironmentVariableIsEmpty("CRM_GRAB_DIR")) {
            w.show();
            QVERIFY(w.grab().save(QDir(qEnvironmentVariable("CRM_GRAB_DIR")).filePath(u"frmPassword.png"_s)));
        }
    }

    // Typed text must not survive a hide followed by a new show.
    void showingAgainClearsTheBoxes()
    {
        shell::TfrmPassword w;
        showActive(w);
        type(box(w, "Edit1"), u"x"_s);
        type(box(w, "Edit2"), u"y"_s);
        w.hide();
        showActive(w);
        QCOMPARE(box(w, "Edit1")->text(), QString());
        QCOMPARE(box(w, "Edit2")->text(), QString());
    }

    // A value edited by hand is no enciphered text: the error box says so and nothing is written.
    void damagedStoredValueIsReported()
    {
        sys::Settings::write(u"PassWord"_s, u"ZZ12"_s);
        shell::TfrmPassword w;
        showActive(w);
        type(box(w, "Edit2"), u"new"_s);
        type(box(w, "Edit3"), u"new"_s);
        QTest::mouseClick(button(w, "Button1"), Qt::LeftButton);
        // One critical box, unlike the warnings for typing mistakes, and the window stays open
        // with the damaged value left untouched.
        QCOMPARE(m_services->messages.shown.size(), 1);
        QCOMPARE(m_services->messages.shown[0].icon, sys::Icon::Critical);
        QCOMPARE(stored(), u"ZZ12"_s);
        QVERIFY(w.isVisible());
    }

    void gateIsSkippedWithoutAPassword()
    {
        // With nothing stored the gate is not shown: runLoginGate accepts at once and marks no
        // login as required.
        QVERIFY(shell::runLoginGate()); // nothing stored
        QVERIFY(datamodule::LoginAccepted);
        QVERIFY(!datamodule::LoginRequired);
        storePassword(QString()); // an empty value counts as no password
        // Reset so the second call must set the flag again on its own.
        datamodule::LoginAccepted = false;
        QVERIFY(shell::runLoginGate());
        QVERIFY(datamodule::LoginAccepted);
        QCOMPARE(m_ended, 0);
    }

    void gateAcceptsOnlyTheExactPassword()
    {
        storePassword(u"Secret密"_s);
        shell::TfrmPWDConfirm gate;
        showActive(gate);
        QCOMPARE(gate.windowTitle(), u"即将进入公司客户管理系统"_s);
        QCOMPARE(box(gate, "Edit1")->echoMode(), QLineEdit::Password);
        QTRY_VERIFY(box(gate, "Edit1")->hasFocus());

        // Wrong by case, by a missing character and by nothing typed: each is refused, clears the
        // box and keeps the gate open.
        for (const QString &wrong : {u"secret密"_s, u"Secret"_s, u""_s}) {
            type(box(gate, "Edit1"), wrong);
            QTest::mouseClick(button(gate, "Button1"), Qt::LeftButton);
            QVERIFY(gate.isVisible());
            QVERIFY(!datamodule::LoginAccepted);
            QCOMPARE(box(gate, "Edit1")->text(), QString());
        }
        // One identical warning per refused attempt, three in all.
        QCOMPARE(shownTexts(), QStringList(3, u"对不起，密码输入错误，请重新输入！"_s));
        QCOMPARE(m_services->messages.shown[0].icon, sys::Icon::Warning);

        // Enter in the box acts as "确  定".
        type(box(gate, "Edit1"), u"Secret密"_s);
        QTest::keyClick(box(gate, "Edit1"), Qt::Key_Return);
        QVERIFY(datamodule::LoginAccepted);
        QVERIFY(!gate.isVisible());
        // Accepting never ends the process.
        QCOMPARE(m_ended, 0);
        if (!qEnvironmentVariableIsEmpty("CRM_GRAB_DIR")) {
            gate.show();
            QVERIFY(gate.grab().save(QDir(qEnvironmentVariable("CRM_GRAB_DIR")).filePath(u"frmPWDConfirm.png"_s)));
        }
    }

    // The start sequence's call: the gate is shown modally and its result returned.
    void runLoginGateAsTheStartDoes_data()
    {
        // Closing the window refuses without ending the process; only Button2 ends it, once.
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<int>("ended");
        QTest::newRow("right password") << u"type"_s << true << 0;
        QTest::newRow("window closed") << u"close"_s << false << 0;
        QTest::newRow("cancel ends the process") << u"cancel"_s << false << 1;
    }
    void runLoginGateAsTheStartDoes()
    {
        QFETCH(QString, action);
        QFETCH(bool, accepted);
        QFETCH(int, ended);
        storePassword(u"pw"_s);
        // The zero timer fires once runLoginGate has entered the modal gate's event loop, so the
        // gate is then the active modal widget; action is captured by value.
        QTimer::singleShot(0, this, [action] {
            auto *gate = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            QVERIFY(gate);
            if (action == u"type"_s) {
                type(box(*gate, "Edit1"), u"pw"_s);
                QTest::mouseClick(button(*gate, "Button1"), Qt::LeftButton);
            } else if (action == u"close"_s) {
                gate->close();
            } else {
                QTest::mouseClick(button(*gate, "Button2"), Qt::LeftButton);
            }
        });
        QCOMPARE(shell::runLoginGate(), accepted);
        // A password is stored, so the login counts as required whatever the outcome.
        QVERIFY(datamodule::LoginRequired);
        QCOMPARE(datamodule::LoginAccepted, accepted);
        QCOMPARE(m_ended, ended);
    }
};

QTEST_MAIN(TestPassword)
#include "tst_password.moc"
