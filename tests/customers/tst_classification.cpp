// The four classification list editors (one shared editor), the refusal every list editor
// shares, and the custom-field captions.
#include "CustomerFixture.h"

#include "business/TfrmEvolveTypeSet.h"
#include "business/TfrmSetOperateAttr.h"
#include "customers/ClassificationEditor.h"
#include "customers/TfrmCustomSet.h"
#include "platform/db/Table.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/DBGrid.h"

#include <QLineEdit>
#include <QToolTip>

using namespace Qt::StringLiterals;
using namespace customers_test;
using customers::ClassificationEditor;

namespace {

// Drives the customer classification list editors and the business list editors through Qt Test,
// checking each against a CustomerFixture that holds the data module, a database folder and the
// recorded message boxes. make() builds one of the four ClassificationEditor windows from an
// Editor value. listWindow() widens that to the eight ListEditor values, collecting the dataset,
// delete button or grid that each window needs. ListEditor's first four values line up with
// Editor's, so a plain cast passes between them. init() gives every test a fresh fixture and
// cleanup() drops it, so rows one test inserts never reach another.
enum class Editor { Level, District, Type, Vocation };
enum class ListEditor { Level, District, Type, Vocation, BusinessType, BusinessTypeGrid, Origin, Evolve };

// Returns the chosen editor through its shared base class, so callers can reach dxDBGrid1,
// fbtnAddT, fbtnSaveT, fbtnDelT and the two edit boxes without knowing the concrete window. The
// switch covers all four Editor values, so the empty pointer after it is only reached by an int
// cast to a value outside the enum.
std::unique_ptr<ClassificationEditor> make(Editor e, datamodule::TDMOrvane &dm)
{
    switch (e) {
    case Editor::Level: return std::make_unique<customers::TFrmCustLevel>(dm);
    case Editor::District: return std::make_unique<customers::Tfrmcustdist>(dm);
    case Editor::Type: return std::make_unique<customers::TfrmCustTypeSet>(dm);
    case Editor::Vocation: return std::make_unique<customers::TfrmVocationSet>(dm);
    }
    return {};
}

// A list editor with the dataset it edits and the way to delete its current entry (no button:
// Ctrl+Del in the grid).
struct ListWindow
{
    // Owns the editor window; the three pointers below are not owned here and are only used while
    // this window is alive.
    std::unique_ptr<QWidget> window;
    db::Dataset *dataset = nullptr;
    // Null only for BusinessTypeGrid, where the current entry is deleted with Ctrl+Del in the grid
    // instead.
    QPushButton *deleteButton = nullptr;
    // Set only for the business type and origin window, and read only when deleteButton is null.
    QWidget *grid = nullptr;
};

// Builds the window for e and gathers what deletingAUsedValueIsRefused needs to locate a row and
// delete it. There are three shapes: the four classification editors, the progress stage editor,
// and one shared window whose tab decides whether it edits business types or origins.
ListWindow listWindow(ListEditor e, datamodule::TDMOrvane &dm)
{
    ListWindow w;
    // Relies on ListEditor's first four enumerators matching Editor's in order: ListEditor::Type
    // is 2 and casts to Editor::Type, which is also 2.
    if (int(e) <= int(ListEditor::Vocation)) {
        auto editor = make(Editor(e), dm);
        // The dataset is read from the editor's own grid, since each of the four editors binds a
        // different table.
        w.dataset = editor->dxDBGrid1->dataset();
        w.deleteButton = editor->fbtnDelT;
        w.window = std::move(editor);
    } else if (e == ListEditor::Evolve) {
        auto editor = std::make_unique<business::TfrmEvolveTypeSet>(dm);
        // The stage editor's dataset is taken straight from the data module.
        w.dataset = dm.tlbEvolveType;
        w.deleteButton = editor->btnDelete;
        w.window = std::move(editor);
    } else {
        auto editor = std::make_unique<business::TfrmSetOperateAttr>(dm);
        const bool origin = e == ListEditor::Origin;
        // BusinessType, BusinessTypeGrid and Origin all use the same window, so the tab is
        // switched first to bring the matching list and its buttons forward.
        editor->showTab(origin ? business::TfrmSetOperateAttr::Tab::Origins : business::TfrmSetOperateAttr::Tab::Types);
        w.dataset = origin ? dm.tlbOrigin : dm.tlbType;
        // BusinessType and BusinessTypeGrid both edit tlbType and differ only here: the grid row
        // gets no button, which makes deleteCurrent fall back to Ctrl+Del on the grid.
        w.deleteButton = origin ? editor->btnOriginDelete : e == ListEditor::BusinessType ? editor->btnTypeDelete : nullptr;
        // The grid is recorded for all three tab cases, but it is only used when no button was
        // found.
        w.grid = editor->dxDBGrid1;
        w.window = std::move(editor);
    }
    return w;
}

// Shared data for the two tests that walk all four editors. The columns are: the Editor value as
// an int, the SQL table that is counted, the message for an empty first box, the message for an
// empty second box, and which box (1 or 2) takes focus after "添加".
void editors()
{
    QTest::addColumn<int>("editor");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("box1Message");
    QTest::addColumn<QString>("box2Message");
    QTest::addColumn<int>("addFocus");
    QTest::newRow("levels") << int(Editor::Level) << u"CustLevel"_s << u"请输入客户级别代号！"_s << u"请输入客户级别描述！"_s << 1;
    QTest::newRow("districts") << int(Editor::District) << u"CustDistDB"_s << u"请输入客户区域！"_s
                               << u"请输入客户区域描述！"_s << 1;
    // Only the customer type editor puts focus in its second box after adding; the other three
    // focus the first.
    QTest::newRow("types") << int(Editor::Type) << u"CustType"_s << u"请输入客户类型！"_s << u"请输入客户类型代码！"_s << 2;
    QTest::newRow("trades") << int(Editor::Vocation) << u"CustVocation"_s << u"请输入行业代码！"_s << u"请输入行业类型！"_s << 1;
}

} // namespace

// Each slot runs against its own CustomerFixture, created in init() and destroyed in cleanup().
class TestClassification : public QObject
{
    Q_OBJECT
    std::unique_ptr<CustomerFixture> f;

private slots:
    void init() { f = std::make_unique<CustomerFixture>(); }
    void cleanup() { f.reset(); }

    void addThenSaveChecksBothBoxesInOrder_data() { editors(); }
    // Three saves with incomplete boxes check the order of the checks. Both boxes empty gives the
    // first-box message; only the second box filled still gives the first-box message; only the
    // first box filled gives the second-box message. The three messages must come in exactly that
    // order, and the row count must stay unchanged throughout. A fourth save with both boxes
    // filled adds exactly one row and shows nothing.
    void addThenSaveChecksBothBoxesInOrder()
    {
        QFETCH(int, editor);
        QFETCH(QString, table);
        QFETCH(QString, box1Message);
        QFETCH(QString, box2Message);
        QFETCH(int, addFocus);
        auto w = make(Editor(editor), *f->dm);
        showActive(w.get());
        const int before = f->count(table);

        click(w->fbtnAddT);
        // QTRY_VERIFY waits for the focus, which may move after the click returns.
        QTRY_VERIFY((addFocus == 1 ? w->dxDBEdit1 : w->dxDBEdit2)->hasFocus());
        click(w->fbtnSaveT);
        typeInto(w->dxDBEdit2, u"描述"_s);
        click(w->fbtnSaveT);
        // The row count is checked here as well, so a save that went through after only the second
        // box was filled would be caught.
        QCOMPARE(f->count(table), before);
        w->dxDBEdit2->clear();
        typeInto(w->dxDBEdit1, u"Z9"_s);
        click(w->fbtnSaveT);
        // The list holds every message shown since the fixture was made, so this compares all
        // three refusals in order.
        QCOMPARE(f->messageTexts(), (QStringList{box1Message, box1Message, box2Message}));
        QCOMPARE(f->count(table), before);

        typeInto(w->dxDBEdit2, u"新的"_s);
        click(w->fbtnSaveT);
        // The count stays at 3, so a successful save shows no message.
        QCOMPARE(f->messageTexts().size(), 3);
        QCOMPARE(f->count(table), before + 1);
    }

    void deleteAsksAndNeverTouchesAnEmptyList_data() { editors(); }
    // Cuts the table down to one row. The first delete is answered Cancel and keeps it. The second
    // has no queued answer, and the row goes. A third click on the now empty list asks nothing at
    // all.
    void deleteAsksAndNeverTouchesAnEmptyList()
    {
        QFETCH(int, editor);
        QFETCH(QString, table);
        // %1 appears twice and arg() fills both places, leaving only the row with the smallest
        // rowid.
        f->folder.exec(u"DELETE FROM %1 WHERE rowid <> (SELECT MIN(rowid) FROM %1)"_s.arg(table));
        auto w = make(Editor(editor), *f->dm);
        w->dxDBGrid1->dataset()->close(); // opened at start, before the rows went
        showActive(w.get());

        // The queued answer is used by the first question only; the second question gets whatever
        // the fixture replies when its queue is empty.
        f->services.messages.answers.enqueue(sys::Button::Cancel);
        click(w->fbtnDelT);
        QCOMPARE(f->count(table), 1);
        click(w->fbtnDelT);
        QCOMPARE(f->count(table), 0);
        QCOMPARE(f->messageTexts(), (QStringList{u"你真的要删除该记录吗？"_s, u"你真的要删除该记录吗？"_s}));
        // The question's default button is Cancel, so accepting it without choosing keeps the row.
        QCOMPARE(f->services.messages.shown.first().defaultButton, sys::Button::Cancel);
        click(w->fbtnDelT);
        // The count stays at 2: deleting from an empty list neither asks nor fails with a message.
        QCOMPARE(f->messageTexts().size(), 2);
    }

    // A value records still hold is not deleted from under them, in every list editor: the
    // refusal names how many use it and nothing is asked or deleted.
    void deletingAUsedValueIsRefused_data()
    {
        // The columns are: the ListEditor value, the table that is counted, the field and value
        // used to locate the value in use, a value nothing uses, and the exact refusal text.
        QTest::addColumn<int>("editor");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("unused");
        QTest::addColumn<QString>("refusal");
        // Adds one data row; the name becomes the row tag in the test output.
        const auto row = [](const char *name, ListEditor e, const QString &table, const QString &field,
                            const QString &value, const QString &unused, const QString &refusal) {
            QTest::newRow(name) << int(e) << table << field << value << unused << refusal;
        };
        // Both counts read 2 because the test body gives two customers the same values and one
        // business record each.
        const QString customers = u"有 2 个客户使用“%1”，不能删除。"_s;
        const QString business = u"有 2 条业务使用“%1”，不能删除。"_s;
        // The level row is located by its code, but the refusal quotes the level's name from the
        // same row, so the refusal need not repeat the located value.
        row("level", ListEditor::Level, u"CustLevel"_s, u"CustLevelNO"_s, u"A级"_s, u"B级"_s, customers.arg(u"重要"_s));
        row("district", ListEditor::District, u"CustDistDB"_s, u"CustDist"_s, u"华东"_s, u"华北"_s, customers.arg(u"华东"_s));
        row("customer type", ListEditor::Type, u"CustType"_s, u"CustTypeName"_s, u"企业"_s, u"个人"_s, customers.arg(u"企业"_s));
        row("trade", ListEditor::Vocation, u"CustVocation"_s, u"VocatName"_s, u"广告"_s, u"物流"_s, customers.arg(u"广告"_s));
        // Located by TypeID 1, the first type the test body inserts; the refusal quotes that
        // type's OperateTypeName_S.
        row("business type", ListEditor::BusinessType, u"OperateType"_s, u"TypeID"_s, u"1"_s, u"2"_s,
            business.arg(u"巴士地铁"_s));
        // The same data as the row above, deleted through the grid because listWindow gives
        // BusinessTypeGrid no button.
        row("business type, grid Ctrl+Del", ListEditor::BusinessTypeGrid, u"OperateType"_s, u"TypeID"_s, u"1"_s, u"2"_s,
            business.arg(u"巴士地铁"_s));
        row("origin", ListEditor::Origin, u"OperateOrigin"_s, u"OriginID"_s, u"1"_s, u"2"_s, business.arg(u"老客户"_s));
        row("progress stage", ListEditor::Evolve, u"tblEvolveType"_s, u"EvolveName"_s, u"洽谈中"_s, u"已签约"_s,
            business.arg(u"洽谈中"_s));
    }
    void deletingAUsedValueIsRefused()
    {
        QFETCH(int, editor);
        QFETCH(QString, table);
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QString, unused);
        QFETCH(QString, refusal);
        // Business types, origins and stages are inserted here. The level, district, type and
        // trade values located below are not inserted in this test.
        f->folder.exec(u"INSERT INTO OperateType(FristTypeName, OperateTypeName_S, OperateTypeName) "
                       "VALUES ('户外广告', '巴士地铁', '巴士地铁-户外广告'), ('户外广告', '立柱广告', '立柱广告-户外广告')"_s);
        f->folder.exec(u"INSERT INTO OperateOrigin(OperateOriginName, PointColor) VALUES ('老客户', '$0000FF'), ('网站', '$FF0000')"_s);
        f->folder.exec(u"INSERT INTO tblEvolveType(EvolveName) VALUES ('洽谈中'), ('已签约')"_s);
        // Two customers, each with one business record pointing at type 1, origin 1 and the first
        // stage, so every used value is held by two records.
        for (const QString &name : {u"华信"_s, u"华美"_s}) {
            const int custNo = f->addCustomer(name);
            f->folder.exec(u"UPDATE Customers SET CustTypeName = '企业', CustVocation = '广告' WHERE CustNo = %1"_s.arg(custNo));
            f->folder.exec(u"INSERT INTO Operates(CustNo, OperateTitle, TypeID, OriginID, Evolve) "
                           "VALUES (%1, '灯箱', 1, 1, '洽谈中')"_s.arg(custNo));
        }
        // Counted before the window opens; both deletions are measured against this number.
        const int rows = f->count(table);

        ListWindow w = listWindow(ListEditor(editor), *f->dm);
        w.dataset->close(); // opened at start, before the rows came
        showActive(w.window.get());
        // Locating makes the row current, and both delete paths act on the current row.
        QVERIFY(w.dataset->locate(field, value));
        // Deletes through the button when there is one; otherwise it focuses the grid first,
        // because the key press goes to the grid.
        const auto deleteCurrent = [&w] {
            if (w.deleteButton) {
                click(w.deleteButton);
            } else {
                focus(w.grid);
                QTest::keyClick(w.grid, Qt::Key_Delete, Qt::ControlModifier);
            }
        };
        deleteCurrent();
        f->expectWarning(refusal);
        // The refused value is still in the table.
        QCOMPARE(f->count(table), rows);

        // An entry nothing uses still goes, after the question.
        QVERIFY(w.dataset->locate(field, unused));
        deleteCurrent();
        QCOMPARE(f->count(table), rows - 1);
        // Exactly two messages were shown, the refusal and this question, which shows the refusal
        // itself asked nothing.
        QCOMPARE(f->services.messages.shown.size(), 2);
        QCOMPARE(f->services.messages.shown.last().icon, sys::Icon::Question);
    }

    // Only the district editor is driven here. Return in the first box moves focus to the second
    // box and then to the save button.
    void enterLeadsToSaveInLevelsAndDistricts()
    {
        customers::Tfrmcustdist w(*f->dm);
        showActive(&w);
        focus(w.dxDBEdit1);
        QTest::keyClick(w.dxDBEdit1, Qt::Key_Return);
        // QTRY_VERIFY waits for the focus change, which may not have happened when keyClick
        // returns.
        QTRY_VERIFY(w.dxDBEdit2->hasFocus());
        QTest::keyClick(w.dxDBEdit2, Qt::Key_Return);
        QTRY_VERIFY(w.fbtnSaveT->hasFocus());
        QVERIFY(f->messageTexts().isEmpty()); // focused, not pressed
    }

    // The limit counts bytes, with a Chinese character as two and a Latin letter as one. Four
    // Chinese characters make 8 bytes and pass, while five make 10 and are refused. Eight letters
    // pass and nine are refused. "ab合同cd" makes 2 + 4 + 2 = 8 and passes. A character outside both
    // classes is refused with its own message naming it.
    void customCaptions_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("refusal"); // empty: accepted
        const QString tooLong = u"自定义字段字符数不能够超过4个，请重新设置！"_s;
        QTest::newRow("four Chinese characters") << u"合同编号"_s << QString();
        QTest::newRow("five Chinese characters") << u"合同编号码"_s << tooLong;
        QTest::newRow("eight Latin letters") << u"abcdefgh"_s << QString();
        QTest::newRow("nine Latin letters") << u"abcdefghi"_s << tooLong;
        QTest::newRow("mixed, eight bytes") << u"ab合同cd"_s << QString();
        // An empty caption is accepted and stored as empty text.
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("emoji") << u"😀"_s << u"自定义字段不能包含字符“😀”，请重新设置！"_s;
    }
    // Edit1 gets one character so only the caption in Edit3 decides the outcome. Accepted captions
    // are stored as CustomName3 of the single settings row; a refusal shows one message, stores
    // nothing and puts focus on Edit1.
    void customCaptions()
    {
        QFETCH(QString, caption);
        QFETCH(QString, refusal);
        customers::TfrmCustomSet w(*f->dm);
        showActive(&w);
        w.Edit1->setText(u"甲"_s);
        w.Edit3->setText(caption);
        click(w.FbtnSave);
        if (refusal.isEmpty()) {
            QVERIFY(f->messageTexts().isEmpty());
            QCOMPARE(f->folder.scalar(u"SELECT CustomName3 FROM tblCustomSet"_s).toString(), caption);
            // Starting from an empty table, the first save creates exactly one row.
            QCOMPARE(f->count(u"tblCustomSet"_s), 1);
        } else {
            QCOMPARE(f->messageTexts(), QStringList{refusal});
            QCOMPARE(f->count(u"tblCustomSet"_s), 0);
            QTRY_VERIFY(w.Edit1->hasFocus());
        }
    }

    // The limit shows while typing: the fifth Chinese character is refused with a tip naming
    // the box; Enter moves from box to box and on to "保存".
    void customCaptionBoxesLimitAndEnter()
    {
        customers::TfrmCustomSet w(*f->dm);
        showActive(&w);
        // The fifth character is dropped as it is typed, so the box keeps the first four, which is
        // the 8-byte limit.
        typeInto(w.Edit1, u"合同编号码"_s);
        QCOMPARE(w.Edit1->text(), u"合同编号"_s);
        // QToolTip::text() reads the tip currently on screen, which names the box by its caption.
        QCOMPARE(QToolTip::text(), u"“自定义1”最多只能输入 8 个字节（一个汉字占两个字节，即 4 个汉字）。"_s);
        QTest::keyClick(w.Edit1, Qt::Key_Return);
        QTRY_VERIFY(w.Edit2->hasFocus());
        QTest::keyClick(w.Edit2, Qt::Key_Return);
        QTRY_VERIFY(w.Edit3->hasFocus());
        QTest::keyClick(w.Edit3, Qt::Key_Return);
        QTRY_VERIFY(w.FbtnSave->hasFocus());
        QVERIFY(f->messageTexts().isEmpty());
        QCOMPARE(f->count(u"tblCustomSet"_s), 0); // focused, not pressed
    }

    // With a settings row already present, the window loads it, and saving updates that row
    // instead of adding a second one.
    void customCaptionsAreEditedInPlace()
    {
        f->folder.exec(u"INSERT INTO tblCustomSet(CustomName1, CustomName2, CustomName3) VALUES ('旧', '二', '')"_s);
        customers::TfrmCustomSet w(*f->dm);
        showActive(&w);
        // The second caption comes from the existing row, which shows the window read it when it
        // was built.
        QCOMPARE(w.Edit2->text(), u"二"_s);
        w.Edit1->setText(u"新"_s);
        click(w.FbtnSave);
        QCOMPARE(f->count(u"tblCustomSet"_s), 1);
        QCOMPARE(f->folder.scalar(u"SELECT CustomName1 FROM tblCustomSet"_s).toString(), u"新"_s);
        // Saving does not close this window.
        QVERIFY(w.isVisible()); // the window stays open
    }
};

QTEST_MAIN(TestClassification)
#include "tst_classification.moc"
