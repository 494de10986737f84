// The company-type wizard: the preview, "下一步" / "上一步", "确定" replacing both lists with a
// trade's preset, "自定义公司类型", and the first-use flag set on every way out.
#include "FakeServices.h"
#include "TempProgramFolder.h"
#include "UserInput.h"
#include "WindowFixture.h"

#include "business/CompanyPresets.h"
#include "business/TfrmSetOperateAttr.h"
#include "business/TfrmTypeConfirm.h"
#include "business/TfrmTypeSelect.h"
#include "platform/db/Table.h"
#include "platform/system/Settings.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTimer>

using namespace Qt::StringLiterals;
using business::TfrmTypeConfirm;
using business::TfrmTypeSelect;

// Drives the company-type wizard through its windows and checks what ends up in the TypeColor
// group list, the OperateType list and the IsFirstRunTime setting. Each test starts from what init
// builds: fresh fake services, a temporary program folder holding one old group and one old type,
// a flag of "0", a new data module and a parent window. cleanup tears these down in reverse order.
// showSelection opens the selection window under that parent, so the later wizard windows are
// found with findChild. Handlers for the modal windows are queued, by zero-delay timers or
// whenModal, before the click that opens them, so they run once the window is up.
class TestTypeWizard : public QObject, private WindowFixture<QWidget>
{
    Q_OBJECT

    // Not a check: the window to look at (CRM_GRAB_DIR=<folder>).
    static void grab(QWidget *window, const QString &name)
    {
        // The picture is saved only when CRM_GRAB_DIR is set and not empty, as <name>.png in that
        // folder.
        if (const QString dir = qEnvironmentVariable("CRM_GRAB_DIR"); !dir.isEmpty())
            window->grab().save(QDir(dir).filePath(name + u".png"_s));
    }
    // The first-use flag as stored; init sets it to "0", and every way out of the wizard is
    // expected to leave "1".
    QString flag() const { return sys::Settings::read(u"IsFirstRunTime"_s); }
    QStringList column(const QString &sql) const
    {
        QStringList values;
        // Fetches one value per query by appending LIMIT 1 OFFSET i, and stops at the first
        // invalid result. For example, three rows give offsets 0, 1 and 2, and offset 3 ends the
        // loop. The statement passed in must not already carry a LIMIT clause.
        for (int i = 0;; ++i) {
            const QVariant v = stored(sql + u" LIMIT 1 OFFSET %1"_s.arg(i));
            if (!v.isValid())
                return values;
            values << v.toString();
        }
    }
    // The selection window, shown as the data module shows it (owned by m_window).
    TfrmTypeSelect *showSelection()
    {
        // With m_window as the parent, findChild on it reaches the wizard's windows, and resetting
        // m_window deletes them.
        auto *select = new TfrmTypeSelect(*m_dm, m_window.get());
        // Deleted once closed, which customTypes relies on when it waits until no TfrmTypeSelect
        // remains.
        select->setAttribute(Qt::WA_DeleteOnClose);
        select->show();
        return select;
    }
    // The first child of type T under m_window, or null when there is none.
    template <typename T> T *openWizardWindow() const { return m_window->findChild<T *>(); }
    // Closes the modal settings window the wizard opens, once it is up.
    void closeReviewWhenShown(bool *seen, const QString &grabName = {})
    {
        // The zero-delay timer fires inside the event loop of the modal window that the caller's
        // next click opens. If no TfrmSetOperateAttr is modal at that point, it does nothing and
        // seen keeps the caller's value.
        QTimer::singleShot(0, this, [seen, grabName] {
            auto *review = qobject_cast<business::TfrmSetOperateAttr *>(QApplication::activeModalWidget());
            if (!review)
                return;
            *seen = review->dxPageControl1->currentIndex() == 0 && review->Panel6->isVisibleTo(review)
                    && !review->Panel7->isVisibleTo(review);
            if (!grabName.isEmpty())
                grab(review, grabName);
            // Closing the window lets the click that opened it return.
            review->close();
        });
    }

private slots:
    void init()
    {
        // Services are made first and released last, so every other object lives within their
        // lifetime.
        m_services = std::make_unique<fake::Services>();
        m_folder = std::make_unique<testing::TempProgramFolder>();
        // Both lists are emptied and then given one old group, '旧大类', with one type. This lets a
        // test tell kept rows from replaced ones.
        m_folder->exec(u"DELETE FROM TypeColor"_s);
        m_folder->exec(u"DELETE FROM OperateType"_s);
        m_folder->exec(u"INSERT INTO TypeColor (FristTypeName, PointColor) VALUES ('旧大类', '$666666')"_s);
        m_folder->exec(u"INSERT INTO OperateType (FristTypeName, OperateTypeName_S, OperateTypeName) VALUES "
                       "('旧大类', '旧类型', '旧类型-旧大类')"_s);
        sys::Settings::write(u"IsFirstRunTime"_s, u"0"_s);
        // The data module is created after the rows and the flag are in place.
        m_dm = std::make_unique<datamodule::TDMOrvane>();
        m_window = std::make_unique<QWidget>();
    }
    void cleanup()
    {
        // This is the reverse of init: the window and its children go before the data module they
        // were given.
        m_window.reset();
        m_dm.reset();
        m_folder.reset();
        m_services.reset();
    }

    // Each trade through the windows: choose, "下一步", "确定"; both lists hold the preset only.
    void confirmReplacesBothLists_data()
    {
        QTest::addColumn<QString>("company");
        QTest::addColumn<int>("groups");
        QTest::addColumn<int>("types");
        QTest::addColumn<QStringList>("someFullNames");
        // The columns are the radio button text, the exact TypeColor and OperateType counts, and
        // full names that must be among the types. The consulting row expects seven groups and no
        // types at all.
        QTest::newRow("law firm") << u"律师事务所"_s << 3 << 33 << QStringList{u"离婚案件-诉讼类"_s, u"民事仲裁调解-仲裁调解类"_s};
        QTest::newRow("consulting") << u"咨询策划公司"_s << 7 << 0 << QStringList{};
        QTest::newRow("advertising") << u"广告公司"_s << 5 << 29 << QStringList{u"促销活动-户外广告"_s, u"促销活动-公关活动"_s};
        QTest::newRow("decoration") << u"装饰设计公司"_s << 4 << 13 << QStringList{u"耗材销售-其他项目"_s, u"技术服务-其他项目"_s};
    }
    void confirmReplacesBothLists()
    {
        QFETCH(QString, company);
        QFETCH(int, groups);
        QFETCH(int, types);
        QFETCH(QStringList, someFullNames);
        TfrmTypeSelect *select = showSelection();
        QRadioButton *button = nullptr;
        // Picks the button whose text equals the trade; if two texts matched, the last would win.
        for (QRadioButton *b : select->companyButtons)
            if (b->text() == company)
                button = b;
        QVERIFY(button);
        QTest::mouseClick(button, Qt::LeftButton);
        QTest::mouseClick(select->btnNext, Qt::LeftButton);
        QCOMPARE(flag(), u"1"_s); // leaving the selection already counts

        TfrmTypeConfirm *confirm = openWizardWindow<TfrmTypeConfirm>();
        QVERIFY(confirm && confirm->isVisible());
        QCOMPARE(confirm->lblCompanyType->text(), company);
        bool reviewed = false;
        // Queued before btnOK because the settings window it opens is modal; only the advertising
        // row saves a picture.
        closeReviewWhenShown(&reviewed, company == u"广告公司"_s ? u"frmSetOperateAttr-preset"_s : QString());
        QTest::mouseClick(confirm->btnOK, Qt::LeftButton);
        QVERIFY(reviewed);
        // No message box was shown; on failure, the first message's text is printed.
        QVERIFY2(shown().isEmpty(), qPrintable(shown().value(0).text));

        // The counts are exact, so the old '旧大类' rows must have been replaced, not kept beside the
        // preset.
        QCOMPARE(stored(u"SELECT COUNT(*) FROM TypeColor"_s).toInt(), groups);
        QCOMPARE(stored(u"SELECT COUNT(*) FROM OperateType"_s).toInt(), types);
        const QStringList fullNames = column(u"SELECT OperateTypeName FROM OperateType ORDER BY TypeID"_s);
        for (const QString &name : someFullNames)
            QVERIFY2(fullNames.contains(name), qPrintable(name));
        // Every type's group is a row of the group list, which the analyses chart by.
        QCOMPARE(stored(u"SELECT COUNT(*) FROM OperateType WHERE FristTypeName NOT IN (SELECT FristTypeName FROM TypeColor)"_s)
                     .toInt(),
                 0);
    }

    void lawFirmTypesInOrder()
    {
        // Applies preset 8 directly, without any windows; its 33 types match the law-firm row
        // above.
        business::applyCompanyPreset(*m_dm, business::companyPresets().at(8));
        const QStringList fullNames = column(u"SELECT OperateTypeName FROM OperateType ORDER BY TypeID"_s);
        QCOMPARE(fullNames.size(), 33);
        QCOMPARE(fullNames.first(), u"离婚案件-诉讼类"_s);
        QCOMPARE(fullNames.last(), u"民事仲裁调解-仲裁调解类"_s);
        // Joining group name and colour checks both, in insertion (rowid) order, in one
        // comparison.
        QCOMPARE(column(u"SELECT FristTypeName || PointColor FROM TypeColor ORDER BY rowid"_s),
                 (QStringList{u"诉讼类$FF00FF"_s, u"非诉讼类$FFFF00"_s, u"仲裁调解类$FF0000"_s}));
    }

    void previews()
    {
        TfrmTypeSelect *select = showSelection();
        // On show, the first button is checked and the preview shows the advertising preset.
        QVERIFY(select->companyButtons.first()->isChecked());
        QVERIFY(select->Memo1->toPlainText().startsWith(u"公司类型：\n    广告公司\n\n业务类型设置：\n    户外广告\n        立柱广告\n"_s));
        // Clicking another button refreshes Memo1; the failure message prints the whole text.
        QTest::mouseClick(select->companyButtons.at(6), Qt::LeftButton);
        QVERIFY2(select->Memo1->toPlainText().endsWith(u"    其他项目\n        耗材销售\n        技术服务"_s),
                 qPrintable(select->Memo1->toPlainText()));
        grab(select, u"frmTypeSelect"_s);
        // Next is taken with the button-6 choice still checked, and the confirm window's preview
        // is then checked.
        QTest::mouseClick(select->btnNext, Qt::LeftButton);
        TfrmTypeConfirm *confirm = openWizardWindow<TfrmTypeConfirm>();
        QVERIFY(confirm->Memo1->toPlainText().startsWith(u"户外工程\n    楼盘工程\n"_s));
        grab(confirm, u"frmTypeConfirm"_s);
    }

    // "上一步" shows the selection again (modally); closing it keeps both lists.
    void backAndClose()
    {
        TfrmTypeSelect *select = showSelection();
        QTest::mouseClick(select->btnNext, Qt::LeftButton);
        TfrmTypeConfirm *confirm = openWizardWindow<TfrmTypeConfirm>();
        bool again = false;
        // Checks that the window made modal by btnPrior is a selection window, and closes it so
        // the click returns.
        QTimer::singleShot(0, this, [&again] {
            auto *next = qobject_cast<TfrmTypeSelect *>(QApplication::activeModalWidget());
            again = next != nullptr;
            if (next)
                next->close();
        });
        QTest::mouseClick(confirm->btnPrior, Qt::LeftButton);
        QVERIFY(again);
        // The single old type and group remain, so going back and then closing applies nothing.
        QCOMPARE(stored(u"SELECT OperateTypeName FROM OperateType"_s).toString(), u"旧类型-旧大类"_s);
        QCOMPARE(stored(u"SELECT COUNT(*) FROM TypeColor"_s).toInt(), 1);
    }

    // "自定义公司类型": no groups, the types stay, a new type pending in the settings window.
    void customTypes()
    {
        TfrmTypeSelect *select = showSelection();
        QTest::mouseClick(select->btnCustom, Qt::LeftButton);
        QCOMPARE(flag(), u"1"_s);
        // Custom empties the group list but leaves the old type untouched.
        QCOMPARE(stored(u"SELECT COUNT(*) FROM TypeColor"_s).toInt(), 0);
        QCOMPARE(stored(u"SELECT OperateTypeName FROM OperateType"_s).toString(), u"旧类型-旧大类"_s);
        // The type table is left inserting, so a new type waits to be filled in.
        QCOMPARE(m_dm->tlbType->state(), db::State::Insert);
        auto *settings = m_window->findChild<business::TfrmSetOperateAttr *>();
        QVERIFY(settings && settings->isVisible());
        QCOMPARE(settings->dxPageControl1->currentIndex(), 0);
        // Polls, because WA_DeleteOnClose deletes the window only once events are processed.
        QTRY_VERIFY(!m_window->findChild<TfrmTypeSelect *>());
    }

    // The wizard closed at the first start leaves no types: the type settings offer it again,
    // and the chosen trade's groups and types join the user's own (none twice, none deleted).
    void importFromTheTypeSettingsAddsBesideTheUsersTypes()
    {
        // Adds a group and a type that the law-firm preset also holds, with a colour of the user's
        // own. This checks that nothing is doubled and that the user's colour stays.
        m_folder->exec(u"INSERT INTO TypeColor (FristTypeName, PointColor) VALUES ('诉讼类', '$000000')"_s);
        m_folder->exec(u"INSERT INTO OperateType (FristTypeName, OperateTypeName_S, OperateTypeName) VALUES "
                       "('诉讼类', '离婚案件', '离婚案件-诉讼类')"_s);
        // Stands alone here, not under m_window.
        business::TfrmSetOperateAttr settings(*m_dm);
        settings.show();
        settings.showTab(business::TfrmSetOperateAttr::Tab::Types);
        QVERIFY(QTest::qWaitForWindowExposed(&settings));
        QCOMPARE(settings.btnTypeImport->text(), u"按公司类型导入"_s);
        bool customOffered = true;
        // The outer handler answers the selection window and registers the inner handler for the
        // confirm window before clicking btnNext, which opens it.
        userinput::whenModal([&customOffered](QWidget *w) {
            auto *select = qobject_cast<TfrmTypeSelect *>(w);
            QVERIFY(select);
            // Read inside the handler; the custom button must be hidden when the wizard is opened
            // from the settings.
            customOffered = select->btnCustom->isVisible();
            QTest::mouseClick(select->companyButtons.at(8), Qt::LeftButton); // 律师事务所
            userinput::whenModal([](QWidget *next) {
                auto *confirm = qobject_cast<TfrmTypeConfirm *>(next);
                QVERIFY(confirm);
                QCOMPARE(confirm->lblCompanyType->text(), u"律师事务所"_s);
                QTest::mouseClick(confirm->btnOK, Qt::LeftButton);
            });
            QTest::mouseClick(select->btnNext, Qt::LeftButton);
        });
        QTest::mouseClick(settings.btnTypeImport, Qt::LeftButton);
        QVERIFY(!customOffered);
        QVERIFY2(shown().isEmpty(), qPrintable(shown().value(0).text));

        // The old '旧类型' plus the 33 preset types, with the shared '离婚案件-诉讼类' counted once. The
        // groups below work the same way: 1 + 3.
        QCOMPARE(stored(u"SELECT COUNT(*) FROM OperateType"_s).toInt(), 1 + 33);
        QCOMPARE(stored(u"SELECT COUNT(*) FROM OperateType WHERE OperateTypeName = '离婚案件-诉讼类'"_s).toInt(), 1);
        QCOMPARE(stored(u"SELECT COUNT(*) FROM OperateType WHERE OperateTypeName = '旧类型-旧大类'"_s).toInt(), 1);
        QCOMPARE(stored(u"SELECT COUNT(*) FROM TypeColor"_s).toInt(), 1 + 3);
        // The existing group keeps its own colour, not the preset's $FF00FF.
        QCOMPARE(stored(u"SELECT PointColor FROM TypeColor WHERE FristTypeName = '诉讼类'"_s).toString(), u"$000000"_s);
        // The type table shows all 34 rows after the import.
        QVERIFY(m_dm->tlbType->recordCount() == 34);
        QVERIFY(!m_window->findChild<TfrmTypeConfirm *>());
    }

    // Closing the selection writes "1" over "0" only.
    void flagOnClose_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::newRow("pending") << u"0"_s << u"1"_s;
        // A flag other than "0" is left as it is.
        QTest::newRow("other") << u"x"_s << u"x"_s;
    }
    void flagOnClose()
    {
        QFETCH(QString, before);
        QFETCH(QString, after);
        sys::Settings::write(u"IsFirstRunTime"_s, before);
        // Closing without choosing still counts as leaving when the flag was "0".
        showSelection()->close();
        QCOMPARE(flag(), after);
    }

    // The program ending with the wizard open counts as leaving it.
    void flagWhenTheProgramEnds()
    {
        showSelection();
        // Only showing the window leaves the flag at "0".
        QCOMPARE(flag(), u"0"_s);
        m_window.reset(); // the main window goes, and its children with it
        QCOMPARE(flag(), u"1"_s);
    }
};

QTEST_MAIN(TestTypeWizard)
#include "tst_typewizard.moc"
