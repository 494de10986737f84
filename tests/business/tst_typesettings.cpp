// The business type and origin settings, the type-group editor and the progress stage editor:
// the full name, the save checks, the colour boxes and their swatches, deleting.
#include "FakeServices.h"
#include "TempProgramFolder.h"
#include "UserInput.h"
#include "WindowFixture.h"
#include "CustomerFixture.h"

#include "business/ColourSwatch.h"
#include "business/ColourText.h"
#include "business/TfrmEvolveTypeSet.h"
#include "business/TfrmOperateNewStyle.h"
#include "business/TfrmSetOperateAttr.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/DBPickEdit.h"

#include <QTabWidget>
#include <QTableView>
#include <QTimer>

using namespace Qt::StringLiterals;
using business::TfrmSetOperateAttr;
using userinput::typeText;

// The private fixture base supplies m_window, m_dm, m_folder, m_services and the click, shown and
// stored helpers used below.
class TestTypeSettings : public QObject, private WindowFixture<TfrmSetOperateAttr>
{
    Q_OBJECT

    void open(TfrmSetOperateAttr::Tab tab = TfrmSetOperateAttr::Tab::Types)
    {
        m_window = std::make_unique<TfrmSetOperateAttr>(*m_dm);
        m_window->show();
        // The tab decides which entry panel is visible: Panel6 for types and Panel7 for origins.
        m_window->showTab(tab);
        m_window->activateWindow();
        // Waits for activation so that focus changes and typed keys reach this window.
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    }
    void focusAndType(QWidget *box, const QString &text)
    {
        box->setFocus();
        // Focus moves asynchronously, so this waits for it before typing.
        QTRY_VERIFY(box->hasFocus());
        typeText(text);
    }
    // Not a check: the window to look at (CRM_GRAB_DIR=<folder>).
    static void grab(QWidget *window, const QString &name)
    {
        // Saves a picture only when CRM_GRAB_DIR is set; otherwise it does nothing and never
        // fails.
        if (const QString dir = qEnvironmentVariable("CRM_GRAB_DIR"); !dir.isEmpty())
            window->grab().save(QDir(dir).filePath(name + u".png"_s));
    }
    int count(const QString &table) const { return stored(u"SELECT COUNT(*) FROM "_s + table).toInt(); }

private slots:
    void init()
    {
        m_services = std::make_unique<fake::Services>();
        m_folder = std::make_unique<testing::TempProgramFolder>();
        // Empties the three tables so that each test starts from exactly the rows inserted below.
        for (const QString table : {u"OperateType"_s, u"TypeColor"_s, u"OperateOrigin"_s})
            m_folder->exec(u"DELETE FROM "_s + table);
        // Colours are in "$BBGGRR" order: '$FF00FF' is (255, 0, 255) and '$0000FF' is red.
        m_folder->exec(u"INSERT INTO TypeColor (FristTypeName, PointColor) VALUES ('户外广告', '$FF00FF'), ('媒体广告', '$0000FF')"_s);
        // A single type, TypeID 1, in the second group.
        m_folder->exec(u"INSERT INTO OperateType (TypeID, FristTypeName, OperateTypeName_S, OperateTypeName) VALUES "
                       "(1, '媒体广告', '电视广告', '电视广告-媒体广告')"_s);
        m_dm = std::make_unique<datamodule::TDMOrvane>();
    }
    void cleanup()
    {
        m_window.reset();
        m_dm.reset();
        m_folder.reset();
        m_services.reset();
    }

    void colourText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QColor>("colour"); // invalid: no colour
        // The six digits are read as blue, green, red pairs: "$0000FF" puts FF in red.
        QTest::newRow("red") << u"$0000FF"_s << QColor(255, 0, 0);
        QTest::newRow("blue") << u"$FF0000"_s << QColor(0, 0, 255);
        // "$336699" gives red 0x99, green 0x66 and blue 0x33.
        QTest::newRow("mixed") << u"$336699"_s << QColor(0x99, 0x66, 0x33);
        QTest::newRow("lower case") << u"$00ff00"_s << QColor(0, 255, 0);
        // Each of these is refused: no "$", five digits, a non-hex digit, a sign, or a colour
        // name.
        QTest::newRow("no dollar") << u"0000FF"_s << QColor();
        QTest::newRow("five digits") << u"$0000F"_s << QColor();
        QTest::newRow("not hex") << u"$00GG00"_s << QColor();
        QTest::newRow("signed") << u"$+00FF0"_s << QColor();
        QTest::newRow("name") << u"clRed"_s << QColor();
    }
    void colourText()
    {
        QFETCH(QString, text);
        QFETCH(QColor, colour);
        // An empty optional becomes an invalid QColor, so both outcomes compare against the
        // column.
        QCOMPARE(business::colourFromText(text).value_or(QColor()), colour);
        // The problem text is empty exactly when the text is a colour.
        QCOMPARE(business::colourTextProblem(u"显示颜色"_s, text).isEmpty(), colour.isValid());
        // The swatch keeps what it showed when the text is no colour.
        business::ColourSwatch swatch;
        // The swatch first shows green; an invalid text must leave that green in place.
        swatch.showColourText(u"$00FF00"_s);
        swatch.showColourText(text);
        QCOMPARE(swatch.colour(), colour.isValid() ? colour : QColor(0, 255, 0));
    }

    // "立柱广告" in "户外广告" is stored as "立柱广告-户外广告", the full name kept while typing.
    void newTypeGetsItsFullName()
    {
        open();
        // The group list comes from TypeColor, in the order of its two rows.
        QCOMPARE(m_window->dxDBPickEdtFristType->items(), (QStringList{u"户外广告"_s, u"媒体广告"_s}));
        QVERIFY(m_window->Panel6->isVisible() && !m_window->Panel7->isVisible());
        click("btnTypeAdd");
        // After the group is chosen, Enter moves focus on to the short name box.
        customers_test::choose(m_window->dxDBPickEdtFristType, u"户外广告"_s);
        userinput::pressEnter();
        QTRY_VERIFY(m_window->dxDBEdtTypeName_S->hasFocus());
        typeText(u"立柱广告"_s);
        // The full name "short-group" is filled in while typing, before any save.
        QCOMPARE(m_window->dxDBEdtTypeName->text(), u"立柱广告-户外广告"_s);
        userinput::pressEnter();
        // Enter from the short name box moves focus to the save button.
        QTRY_VERIFY(m_window->btnTypeSave->hasFocus());
        click("btnTypeSave");
        QVERIFY2(shown().isEmpty(), qPrintable(shown().value(0).text));
        // Reads the group and the full name together, joined by "/", for the new short name.
        QCOMPARE(stored(u"SELECT FristTypeName || '/' || OperateTypeName FROM OperateType WHERE OperateTypeName_S = '立柱广告'"_s)
                     .toString(),
                 u"户外广告/立柱广告-户外广告"_s);
        grab(m_window.get(), u"frmSetOperateAttr-types"_s);
    }

    // A group changed in the entry panel and saved gives a new full name.
    void changedGroupSavedRecomputesTheFullName()
    {
        open();
        // Replaces the group of the current record (TypeID 1) by selecting all its text and typing
        // over it.
        m_window->dxDBPickEdtFristType->setFocus();
        QTRY_VERIFY(m_window->dxDBPickEdtFristType->hasFocus());
        m_window->dxDBPickEdtFristType->lineEdit()->selectAll();
        typeText(u"户外广告"_s);
        click("btnTypeSave");
        // Saving rebuilds the full name from the unchanged short name and the new group.
        QCOMPARE(stored(u"SELECT OperateTypeName FROM OperateType WHERE TypeID = 1"_s).toString(), u"电视广告-户外广告"_s);
    }

    // Moving to another column of the type grid starts editing; moving to another row does not.
    void movingAcrossColumnsEdits()
    {
        // A second row lets the test move between rows as well as between columns.
        m_folder->exec(u"INSERT INTO OperateType (TypeID, FristTypeName, OperateTypeName_S, OperateTypeName) VALUES "
                       "(2, '媒体广告', '报纸广告', '报纸广告-媒体广告')"_s);
        open();
        QTableView *grid = m_window->dxDBGrid1;
        grid->setCurrentIndex(grid->model()->index(0, 1));
        // Moving to the same column of another row leaves the table browsing.
        grid->setCurrentIndex(grid->model()->index(1, 1));
        QCOMPARE(m_dm->tlbType->state(), db::State::Browse);
        // Moving to another column of the current row puts the table in edit state.
        grid->setCurrentIndex(grid->model()->index(1, 2));
        QCOMPARE(m_dm->tlbType->state(), db::State::Edit);
    }

    // The first empty box is named; nothing is stored.
    void saveChecks_data()
    {
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("shortName");
        QTest::addColumn<QString>("message");
        // With both boxes empty only the group message shows, so the group is checked first.
        QTest::newRow("no group") << QString() << u"立柱广告"_s << u"请输入业务业务类型！"_s;
        QTest::newRow("no short name") << u"户外广告"_s << QString() << u"请输入业务类型简称！"_s;
        QTest::newRow("neither") << QString() << QString() << u"请输入业务业务类型！"_s;
    }
    void saveChecks()
    {
        QFETCH(QString, group);
        QFETCH(QString, shortName);
        QFETCH(QString, message);
        open();
        click("btnTypeAdd");
        // An empty value is not typed at all, so that box stays blank.
        if (!group.isEmpty())
            focusAndType(m_window->dxDBPickEdtFristType, group);
        if (!shortName.isEmpty())
            focusAndType(m_window->dxDBEdtTypeName_S, shortName);
        click("btnTypeSave");
        QCOMPARE(shown().size(), 1);
        QCOMPARE(shown()[0].text, message);
        QCOMPARE(shown()[0].icon, sys::Icon::Warning);
        // Only the type from init remains; the refused save stored nothing.
        QCOMPARE(count(u"OperateType"_s), 1);
    }

    // Origins: the colour box sets the swatch; a text that is no colour is refused on save, the
    // swatch keeps its colour; the data module's scroll hook moves the swatch along.
    void originColour()
    {
        open(TfrmSetOperateAttr::Tab::Origins);
        QVERIFY(m_window->Panel7->isVisible() && !m_window->Panel6->isVisible());
        // The colour box offers the shared colour choices.
        QCOMPARE(m_window->dxDBPickEdtOriginColor->items(), business::colourChoices());
        click("btnOriginAdd");
        QTRY_VERIFY(m_window->dxDBEdtOriginName->hasFocus());
        typeText(u"老客户"_s);
        customers_test::choose(m_window->dxDBPickEdtOriginColor, u"$0000FF"_s);
        // "$0000FF" shows red, by the blue-green-red digit order.
        QCOMPARE(m_window->shpOriginColor->colour(), QColor(Qt::red));

        m_window->dxDBPickEdtOriginColor->lineEdit()->selectAll();
        typeText(u"红色"_s);
        // A non-colour text leaves the swatch at its last colour.
        QCOMPARE(m_window->shpOriginColor->colour(), QColor(Qt::red));
        click("btnOriginSave");
        QCOMPARE(shown().size(), 1);
        // The refusal names the box and quotes the text; nothing reaches OperateOrigin.
        QVERIFY2(shown()[0].text.startsWith(u"“业务来源显示颜色”的内容“红色”不是颜色"_s), qPrintable(shown()[0].text));
        QCOMPARE(count(u"OperateOrigin"_s), 0);

        m_window->dxDBPickEdtOriginColor->lineEdit()->selectAll();
        typeText(u"$FF0000"_s);
        click("btnOriginSave");
        // Still one message: the valid colour saved without a new one.
        QCOMPARE(shown().size(), 1);
        QCOMPARE(stored(u"SELECT PointColor FROM OperateOrigin WHERE OperateOriginName = '老客户'"_s).toString(), u"$FF0000"_s);

        // Inserted directly, then refreshed. Moving the table's cursor must move the swatch, since
        // the data module's scroll hook drives it.
        m_folder->exec(u"INSERT INTO OperateOrigin (OperateOriginName, PointColor) VALUES ('展会', '$00FF00')"_s);
        m_dm->tlbOrigin->refresh();
        m_dm->tlbOrigin->last();
        QCOMPARE(m_window->shpOriginColor->colour(), QColor(Qt::green));
        m_dm->tlbOrigin->first();
        // The first record is "老客户" with "$FF0000", which is blue.
        QCOMPARE(m_window->shpOriginColor->colour(), QColor(Qt::blue));
        grab(m_window.get(), u"frmSetOperateAttr-origins"_s);
    }

    void originSaveChecks()
    {
        open(TfrmSetOperateAttr::Tab::Origins);
        click("btnOriginAdd");
        // Nothing is typed before this save, so it is refused for the empty name. The second save,
        // after a name is typed, is refused for the missing colour.
        click("btnOriginSave");
        focusAndType(m_window->dxDBEdtOriginName, u"网站"_s);
        click("btnOriginSave");
        QCOMPARE(shown().size(), 2);
        QCOMPARE(shown()[0].text, u"请输入业务来源名称！"_s);
        QCOMPARE(shown()[1].text, u"请输入业务来源标记颜色！"_s);
    }

    // Deleting asks first; on an empty origin list nothing is asked and nothing fails.
    void deleting()
    {
        open(TfrmSetOperateAttr::Tab::Origins);
        click("btnOriginDelete");
        // With no origins, delete asks nothing.
        QVERIFY(shown().isEmpty());

        m_window->showTab(TfrmSetOperateAttr::Tab::Types);
        // The queued Cancel answers the first question, so the type stays. The second question
        // gets the fake's answer for an empty queue, and the count of 0 shows that answer lets the
        // delete go ahead.
        m_services->messages.answers.enqueue(sys::Button::Cancel);
        click("btnTypeDelete");
        QCOMPARE(count(u"OperateType"_s), 1);
        click("btnTypeDelete");
        QCOMPARE(shown().size(), 2);
        QCOMPARE(shown()[1].text, u"你真的要删除该记录吗？"_s);
        QCOMPARE(shown()[1].icon, sys::Icon::Question);
        QCOMPARE(count(u"OperateType"_s), 0);
    }

    // The group editor, opened from "新增大类>>": its checks, its swatch, and the settings'
    // group list refilled after a save.
    void groupEditor()
    {
        open();
        QString saved;
        // Clicking the button opens the editor modally and returns only after it closes, so this
        // zero timer runs inside the editor's loop to drive it.
        QTimer::singleShot(0, this, [this, &saved] {
            auto *editor = qobject_cast<business::TfrmOperateNewStyle *>(QApplication::activeModalWidget());
            // Returns without checks when no modal editor is active. saved then stays empty and
            // the check after the click fails.
            if (!editor)
                return;
            QCOMPARE(editor->shpColor->colour(), QColor(255, 0, 255)); // the first group's
            // The last TypeColor row is "媒体广告" with "$0000FF", so the swatch follows to red.
            m_dm->QryTypeColor->last();
            QCOMPARE(editor->shpColor->colour(), QColor(Qt::red));
            QTest::mouseClick(editor->btnAdd, Qt::LeftButton);
            // An empty save raises "请输入业务类型！". After a name is entered, the next save raises the
            // colour message.
            QTest::mouseClick(editor->btnSave, Qt::LeftButton);
            editor->dxDBEdtFristTypeName->enterValue(u"印刷生产"_s);
            QTest::mouseClick(editor->btnSave, Qt::LeftButton);
            editor->dxDBPickEdtPointColor->enterValue(u"$000099"_s);
            // "$000099" has 0x99 in the red pair.
            QCOMPARE(editor->shpColor->colour(), QColor(0x99, 0, 0));
            QTest::mouseClick(editor->btnSave, Qt::LeftButton);
            grab(editor, u"frmOperateNewStyle"_s);
            // Read before closing, while the test's local is still being filled from the timer.
            saved = stored(u"SELECT PointColor FROM TypeColor WHERE FristTypeName = '印刷生产'"_s).toString();
            editor->close();
        });
        click("FlatButtonNewStyle");
        QCOMPARE(saved, u"$000099"_s);
        QCOMPARE(shown().size(), 2);
        QCOMPARE(shown()[0].text, u"请输入业务类型！"_s);
        QCOMPARE(shown()[1].text, u"请输入业务类型标记颜色！"_s);
        // After the save, the settings window refills its group list with the new group last.
        QCOMPARE(m_window->dxDBPickEdtFristType->items(), (QStringList{u"户外广告"_s, u"媒体广告"_s, u"印刷生产"_s}));
        QVERIFY(!m_dm->hooks.typeColorSwatch); // gone with the editor
    }

    // The stage editor: add and save, the check, an over-long stage named by its box.
    void stageEditor()
    {
        m_folder->exec(u"INSERT INTO tblEvolveType (EvolveName) VALUES ('初步接触'), ('需求确认'), ('方案报价'), ('商务谈判')"_s);
        // Counts the stages before the test adds one.
        const int stages = count(u"tblEvolveType"_s);
        business::TfrmEvolveTypeSet editor(*m_dm);
        editor.show();
        editor.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&editor));
        QTest::mouseClick(editor.btnAdd, Qt::LeftButton);
        QTRY_VERIFY(editor.dxDBEdtEvolveName->hasFocus());
        // Saving an empty stage is refused with this message.
        QTest::mouseClick(editor.btnSave, Qt::LeftButton);
        QCOMPARE(shown().size(), 1);
        QCOMPARE(shown()[0].text, u"请输入业务进展类型！"_s);

        editor.dxDBEdtEvolveName->setFocus();
        typeText(u"已签合同"_s);
        userinput::pressEnter(); // one box: Enter saves
        // The highest EvolveNO is the newest row, so the stage saved by Enter must be "已签合同".
        QCOMPARE(stored(u"SELECT EvolveName FROM tblEvolveType ORDER BY EvolveNO DESC"_s).toString(), u"已签合同"_s);
        grab(&editor, u"frmEvolveTypeSet"_s);

        QTest::mouseClick(editor.btnAdd, Qt::LeftButton);
        editor.dxDBEdtEvolveName->enterValue(QString(11, u'长')); // 22 bytes in a field of 20
        QTest::mouseClick(editor.btnSave, Qt::LeftButton);
        QVERIFY2(shown().last().text.startsWith(u"“业务进展”的内容过长"_s), qPrintable(shown().last().text));
        // The over-long stage is refused, so only the one stage added above is stored.
        QCOMPARE(count(u"tblEvolveType"_s), stages + 1);
    }
};

QTEST_MAIN(TestTypeSettings)
#include "tst_typesettings.moc"
