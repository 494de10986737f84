/*
 * Tests the sys service layer by installing fake::Services, whose lifetime swaps recording fakes
 * in for the real message, dialog, shell, sound and clock services and for the settings file.
 * Calls made while a fake set lives land in its lists, such as messages.shown and shell.opened,
 * instead of opening real windows. The tests cover how guarded reports failures, which boxes the
 * helpers build, how shell addresses are formed, and how the real message box is set up. A last
 * test checks that nested fake sets restore, in order, whatever was in use before them.
 */
#include "FakeServices.h"
#include "platform/services/Guard.h"
#include "platform/system/Settings.h"

#include "platform/services/Translation.h"

#include <QMessageBox>
#include <QtTest>
#include <stdexcept>

using namespace Qt::StringLiterals;

class TestServices : public QObject
{
    Q_OBJECT

private slots:
    // kind picks the lambda's behaviour: 0 throws std::runtime_error carrying text, 1 throws a
    // plain int, and 2 returns normally. result is what guarded should return, and text is the box
    // text expected.
    void guardShowsEveryFailureOnce_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("result");
        QTest::addColumn<QString>("text");
        QTest::newRow("engine error, UTF-8 message") << 0 << false << u"数据库错误：表“Customers”已被锁定"_s;
        QTest::newRow("unknown exception") << 1 << false << u"操作失败：发生了未知错误。"_s;
        QTest::newRow("no failure") << 2 << true << QString();
    }
    void guardShowsEveryFailureOnce()
    {
        QFETCH(int, kind);
        QFETCH(bool, result);
        QFETCH(QString, text);
        fake::Services fakes;
        bool finished = false;
        // guarded returns false once the callable throws, so finished staying false shows that the
        // body stopped at the throw.
        const bool ok = sys::guarded(nullptr, [&] {
            if (kind == 0)
                throw std::runtime_error(text.toStdString());
            if (kind == 1)
                throw 42;
            finished = true;
        });
        QCOMPARE(ok, result);
        QCOMPARE(finished, result);
        if (result) {
            QVERIFY(fakes.messages.shown.isEmpty());
            return;
        }
        QCOMPARE(fakes.messages.shown.size(), 1);
        const fake::ShownMessage &box = fakes.messages.shown.first();
        // For kind 0 this shows the message survives the UTF-8 round trip through toStdString. For
        // kind 1, where the int carries no text, guarded itself supplies the generic text.
        QCOMPARE(box.text, text);
        QCOMPARE(box.title, u"系统提示"_s);
        QCOMPARE(box.icon, QMessageBox::Critical);
        QCOMPARE(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    }

    void helpersShowTheConventionalBoxes()
    {
        fake::Services fakes;
        sys::warn(u"请输入客户名称！"_s);
        sys::info(u"数据备份成功！"_s);
        sys::error(u"失败"_s, u"找不到打印机"_s);
        // With the answers queue empty, confirm reports acceptance. Queuing Cancel makes only the
        // next confirm return false.
        QVERIFY(sys::confirm(u"确定删除吗？"_s));
        fakes.messages.answers.enqueue(QMessageBox::Cancel);
        QVERIFY(!sys::confirm(u"确定删除吗？"_s));

        const auto &shown = fakes.messages.shown;
        // There are five boxes: warn, info, error and the two confirms. error puts its second
        // argument in the title, as shown[2] checks.
        QCOMPARE(shown.size(), 5);
        QCOMPARE(shown[0].icon, QMessageBox::Warning);
        QCOMPARE(shown[0].text, u"请输入客户名称！"_s);
        QCOMPARE(shown[0].title, u"系统提示"_s);
        QCOMPARE(shown[1].icon, QMessageBox::Information);
        QCOMPARE(shown[2].icon, QMessageBox::Critical);
        QCOMPARE(shown[2].title, u"找不到打印机"_s);
        QCOMPARE(shown[3].icon, QMessageBox::Question);
        QCOMPARE(shown[3].buttons, QMessageBox::Ok | QMessageBox::Cancel);
        QCOMPARE(shown[3].defaultButton, QMessageBox::Cancel);
    }

    void shellHelpersBuildTheAddresses()
    {
        fake::Services fakes;
        sys::mailTo(u"wang@example.cn"_s);
        sys::openWebPage(u"www.example.com"_s);
        sys::openPath(u"/data/客户 A/合同.doc"_s);
        QCOMPARE(fakes.shell.opened,
                 (QList<QUrl>{QUrl(u"mailto:wang@example.cn"_s), QUrl(u"http://www.example.com"_s),
                              QUrl::fromLocalFile(u"/data/客户 A/合同.doc"_s)}));
    }

    void realMessageBoxSpeaksChineseAndKeepsItsTitle()
    {
        QVERIFY(sys::installChineseTranslation());
        QStringList buttons;
        int width = 0, titleWidth = 0;
        Qt::WindowFlags flags;
        // show blocks in the box's own event loop, so this zero-delay timer fires while the box is
        // up. The lambda reads the box and accepts it so that show can return.
        QTimer::singleShot(0, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            QVERIFY(box);
            flags = box->windowFlags();
            for (QAbstractButton *b : box->buttons())
                buttons << b->text();
            width = box->width();
            titleWidth = box->fontMetrics().horizontalAdvance(box->windowTitle());
            box->accept();
        });
        sys::realServices().messages->show(nullptr, u"好"_s, u"系统提示"_s, sys::Icon::Question,
                                           sys::Button::Ok | sys::Button::Cancel, sys::Button::Cancel);
        // Sorting keeps the comparison independent of the platform's button layout.
        buttons.sort();
        QCOMPARE(buttons, (QStringList{u"取消"_s, u"确定"_s}));
        QVERIFY2(width > titleWidth + 100, qPrintable(QString::number(width))); // room for the frame's buttons
        // A title and a close button, but no minimise or maximise button.
        QVERIFY(flags.testFlag(Qt::CustomizeWindowHint) && flags.testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint) && !flags.testFlag(Qt::WindowMaximizeButtonHint));
    }

    void installerRestoresWhatWasInUse()
    {
        // This is captured before any fakes exist, so the last check can confirm the real services
        // come back.
        const sys::ServiceSet real = sys::realServices();
        const auto check = [](const sys::ServiceSet &s, const QString &settings) {
            QCOMPARE(&sys::messages(), s.messages);
            QCOMPARE(&sys::dialogs(), s.dialogs);
            QCOMPARE(&sys::shell(), s.shell);
            QCOMPARE(&sys::sound(), s.sound);
            QCOMPARE(&sys::clock(), s.clock);
            QCOMPARE(sys::Settings::fileOverride(), settings);
        };
        const auto setOf = [](fake::Services &f) {
            return sys::ServiceSet{&f.messages, &f.dialogs, &f.shell, &f.sound, &f.clock};
        };
        {
            fake::Services outer;
            // Each fake set gets its own settings file override, which the inequality check below
            // relies on.
            check(setOf(outer), outer.settingsFile());
            {
                fake::Services inner;
                check(setOf(inner), inner.settingsFile());
                QVERIFY(inner.settingsFile() != outer.settingsFile());
                inner.clock.current = QDateTime(QDate(2030, 1, 2), QTime(8, 0));
                QCOMPARE(sys::clock().today(), QDate(2030, 1, 2));
            }
            // Destroying inner brings back outer's services, not the real ones. The real services
            // and an empty override return only once outer is gone.
            check(setOf(outer), outer.settingsFile());
        }
        check(real, QString());
    }
};

// QTEST_MAIN supplies main and the application object that the widget test needs.
QTEST_MAIN(TestServices)
#include "tst_services.moc"
