// The four classification list editors (one shared editor) and the custom-field captions.
#include "CustomerFixture.h"

#include "customers/ClassificationEditor.h"
#include "customers/TfrmCustomSet.h"
#include "platform/db/Table.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/DBGrid.h"

#include <QLineEdit>

using namespace Qt::StringLiterals;
using namespace customers_test;
using customers::ClassificationEditor;

namespace {

enum class Editor { Level, District, Type, Vocation };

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
    QTest::newRow("types") << int(Editor::Type) << u"CustType"_s << u"请输入客户类型！"_s << u"请输入客户类型代码！"_s << 2;
    QTest::newRow("trades") << int(Editor::Vocation) << u"CustVocation"_s << u"请输入行业代码！"_s << u"请输入行业类型！"_s << 1;
}

} // namespace

class TestClassification : public QObject
{
    Q_OBJECT
    std::unique_ptr<CustomerFixture> f;

private slots:
    void init() { f = std::make_unique<CustomerFixture>(); }
    void cleanup() { f.reset(); }

    void addThenSaveChecksBothBoxesInOrder_data() { editors(); }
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
        QTRY_VERIFY((addFocus == 1 ? w->dxDBEdit1 : w->dxDBEdit2)->hasFocus());
        click(w->fbtnSaveT);
        typeInto(w->dxDBEdit2, u"描述"_s);
        click(w->fbtnSaveT);
        QCOMPARE(f->count(table), before);
        w->dxDBEdit2->clear();
        typeInto(w->dxDBEdit1, u"Z9"_s);
        click(w->fbtnSaveT);
        QCOMPARE(f->messageTexts(), (QStringList{box1Message, box1Message, box2Message}));
        QCOMPARE(f->count(table), before);

        typeInto(w->dxDBEdit2, u"新的"_s);
        click(w->fbtnSaveT);
        QCOMPARE(f->messageTexts().size(), 3);
        QCOMPARE(f->count(table), before + 1);
    }

    void deleteAsksAndNeverTouchesAnEmptyList_data() { editors(); }
    void deleteAsksAndNeverTouchesAnEmptyList()
    {
        QFETCH(int, editor);
        QFETCH(QString, table);
        f->folder.exec(u"DELETE FROM %1 WHERE rowid <> (SELECT MIN(rowid) FROM %1)"_s.arg(table));
        auto w = make(Editor(editor), *f->dm);
        w->dxDBGrid1->dataset()->close(); // opened at start, before the rows went
        showActive(w.get());

        f->services.messages.answers.enqueue(sys::Button::Cancel);
        click(w->fbtnDelT);
        QCOMPARE(f->count(table), 1);
        click(w->fbtnDelT);
        QCOMPARE(f->count(table), 0);
        QCOMPARE(f->messageTexts(), (QStringList{u"你真的要删除该记录吗？"_s, u"你真的要删除该记录吗？"_s}));
        QCOMPARE(f->services.messages.shown.first().defaultButton, sys::Button::Cancel);
        click(w->fbtnDelT);
        QCOMPARE(f->messageTexts().size(), 2);
    }

    // A level customers use may go: they keep the text they store.
    void deletingALevelLeavesCustomersAlone()
    {
        f->addCustomer(u"华信"_s, u"2023-03-08"_s, u"A级"_s);
        customers::TFrmCustLevel w(*f->dm);
        showActive(&w);
        QVERIFY(f->dm->tlbCustLevel->locate(u"CustLevelNO"_s, u"A级"_s));
        click(w.fbtnDelT);
        QCOMPARE(f->count(u"CustLevel"_s), 1);
        QCOMPARE(f->custValue(u"华信"_s, u"CustLevel"_s).toString(), u"A级"_s);
    }

    void enterLeadsToSaveInLevelsAndDistricts()
    {
        customers::Tfrmcustdist w(*f->dm);
        showActive(&w);
        focus(w.dxDBEdit1);
        QTest::keyClick(w.dxDBEdit1, Qt::Key_Return);
        QTRY_VERIFY(w.dxDBEdit2->hasFocus());
        QTest::keyClick(w.dxDBEdit2, Qt::Key_Return);
        QTRY_VERIFY(w.fbtnSaveT->hasFocus());
        QVERIFY(f->messageTexts().isEmpty()); // focused, not pressed
    }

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
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("emoji") << u"😀"_s << u"自定义字段不能包含字符“😀”，请重新设置！"_s;
    }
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
            QCOMPARE(f->count(u"tblCustomSet"_s), 1);
        } else {
            QCOMPARE(f->messageTexts(), QStringList{refusal});
            QCOMPARE(f->count(u"tblCustomSet"_s), 0);
            QTRY_VERIFY(w.Edit1->hasFocus());
        }
    }

    void customCaptionsAreEditedInPlace()
    {
        f->folder.exec(u"INSERT INTO tblCustomSet(CustomName1, CustomName2, CustomName3) VALUES ('旧', '二', '')"_s);
        customers::TfrmCustomSet w(*f->dm);
        showActive(&w);
        QCOMPARE(w.Edit2->text(), u"二"_s);
        w.Edit1->setText(u"新"_s);
        click(w.FbtnSave);
        QCOMPARE(f->count(u"tblCustomSet"_s), 1);
        QCOMPARE(f->folder.scalar(u"SELECT CustomName1 FROM tblCustomSet"_s).toString(), u"新"_s);
        QVERIFY(w.isVisible()); // the window stays open
    }
};

QTEST_MAIN(TestClassification)
#include "tst_classification.moc"
