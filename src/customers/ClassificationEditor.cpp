/*
 * Builds the four classification lists' shared editor from a description of each list. Each
 * `ClassificationList` names a data-module table through a pointer-to-member, two fields with
 * their labels and empty-box warnings, the grid's columns and three behaviour flags. The
 * constructor resolves the table from the data module and binds a grid and two edit boxes to it.
 * `showEvent` opens the table, the Add, Save and Delete handlers work on its current record, and
 * `done` drops an untouched new record. The editor keeps the description by reference, so it must
 * outlive the dialog, which the function-local statics do.
 */
#include "customers/ClassificationEditor.h"

#include "platform/db/Table.h"
#include "platform/services/Guard.h"
#include "platform/services/Services.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/EnterChain.h"
#include "platform/widgets/FormBuilders.h"
#include "platform/widgets/RecordActions.h"
#include "datamodule/DMOrvane.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace customers {

const ClassificationList &custLevelList()
{
    // Built on the first call and kept until program exit, so the reference each editor holds in
    // `m_list` never dangles; the level code column gets a fixed 90 width while the description
    // column takes what the stretched last section leaves.
    static const ClassificationList list{
        .objectName = u"FrmCustLevel"_s, .caption = u"客户级别设置"_s, .title = u"客户级别定义"_s,
        .table = &datamodule::TDMOrvane::tlbCustLevel,
        .box1 = {u"级别代号："_s, u"CustLevelNO"_s, u"请输入客户级别代号！"_s},
        .box2 = {u"级别描述："_s, u"CustLevelName"_s, u"请输入客户级别描述！"_s},
        .columns = {{.caption = u"级别代号"_s, .field = u"CustLevelNO"_s, .width = 90},
                    {.caption = u"级别描述"_s, .field = u"CustLevelName"_s}},
        .addFocus = 1, .enterChain = true, .centred = true};
    return list;
}

const ClassificationList &custDistList()
{
    // The only list with `centred` false, so `showEvent` leaves this window where it is placed
    // instead of centring it.
    static const ClassificationList list{
        .objectName = u"frmcustdist"_s, .caption = u"客户区域设置"_s, .title = u"客户区域定义"_s,
        .table = &datamodule::TDMOrvane::tlbCustDist,
        .box1 = {u"客户区域："_s, u"CustDist"_s, u"请输入客户区域！"_s},
        .box2 = {u"客户区域描述："_s, u"CustSource"_s, u"请输入客户区域描述！"_s},
        .columns = {{.caption = u"客户区域"_s, .field = u"CustDist"_s, .width = 110},
                    {.caption = u"客户区域描述"_s, .field = u"CustSource"_s}},
        .addFocus = 1, .enterChain = true, .centred = false};
    return list;
}

const ClassificationList &custTypeList()
{
    // Here box 1 holds the type name and box 2 the code, so `addFocus` 2 sends the focus after Add
    // to the code box; no Enter chain is installed.
    static const ClassificationList list{
        .objectName = u"frmCustTypeSet"_s, .caption = u"客户类型设置"_s, .title = u"客户类型列表"_s,
        .table = &datamodule::TDMOrvane::tlbCustType,
        .box1 = {u"客户类型："_s, u"CustTypeName"_s, u"请输入客户类型！"_s},
        .box2 = {u"代   码："_s, u"CustTypeID"_s, u"请输入客户类型代码！"_s},
        .columns = {{.caption = u"代码"_s, .field = u"CustTypeID"_s, .width = 70},
                    {.caption = u"客户类型"_s, .field = u"CustTypeName"_s}},
        .addFocus = 2, .enterChain = false, .centred = true};
    return list;
}

const ClassificationList &vocationList()
{
    // Like the level list but without an Enter chain, so Enter in its boxes keeps its default
    // behaviour.
    static const ClassificationList list{
        .objectName = u"frmVocationSet"_s, .caption = u"行业类型设置"_s, .title = u"客户行业类型列表"_s,
        .table = &datamodule::TDMOrvane::tlbCustVocation,
        .box1 = {u"行业代码："_s, u"VocatID"_s, u"请输入行业代码！"_s},
        .box2 = {u"行业类型："_s, u"VocatName"_s, u"请输入行业类型！"_s},
        .columns = {{.caption = u"行业代码"_s, .field = u"VocatID"_s, .width = 80},
                    {.caption = u"行业类型"_s, .field = u"VocatName"_s}},
        .addFocus = 1, .enterChain = false, .centred = true};
    return list;
}

// `dm.*list.table` reads the data module's table pointer, which must be non-null here; `m_table`
// then aliases that table rather than a copy.
ClassificationEditor::ClassificationEditor(const ClassificationList &list, datamodule::TDMOrvane &dm, QWidget *parent)
    : QDialog(parent), m_list(list), m_table(*(dm.*list.table))
{
    setObjectName(list.objectName);
    setWindowTitle(list.caption);

    lblTitle = new QLabel(list.title, this);
    lblTitle->setObjectName(u"lblTitle"_s);
    lblTitle->setAlignment(Qt::AlignCenter);
    lblTitle->setFrameShape(QFrame::StyledPanel);
    QFont titleFont = lblTitle->font();
    titleFont.setBold(true);
    // Scales the inherited size by a quarter, for example 9 points becomes 11.25.
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.25);
    lblTitle->setFont(titleFont);
    lblTitle->setMinimumHeight(32);

    // The last column has no width and the header stretches the last section, so the description
    // column takes the remaining width.
    dxDBGrid1 = new widgets::DBGrid(&m_table, list.columns, this);
    dxDBGrid1->setObjectName(u"dxDBGrid1"_s);
    dxDBGrid1->setRowIndicator(true);
    dxDBGrid1->horizontalHeader()->setStretchLastSection(true);
    dxDBGrid1->setMinimumSize(300, 220);

    using widgets::form::editor;
    // Both boxes edit the current record of the same table the grid shows, so moving in the grid
    // changes what they display.
    dxDBEdit1 = editor<widgets::DBEdit>(u"dxDBEdit1"_s, &m_table, list.box1.field);
    dxDBEdit2 = editor<widgets::DBEdit>(u"dxDBEdit2"_s, &m_table, list.box2.field);

    auto *boxes = widgets::form::formGrid(0);
    widgets::form::addWide(boxes, 0, widgets::form::caption(list.box1.label), dxDBEdit1);
    widgets::form::addWide(boxes, 1, widgets::form::caption(list.box2.label), dxDBEdit2);

    using widgets::form::button;
    // The lambdas capture `this`, and the buttons are the dialog's children, so no handler can run
    // after the dialog is gone.
    fbtnAddT = button(u"添加"_s, u"fbtnAddT"_s, this, [this] { fbtnAddTClick(); });
    fbtnSaveT = button(u"保存"_s, u"fbtnSaveT"_s, this, [this] { fbtnSaveTClick(); });
    fbtnDelT = button(u"删除"_s, u"fbtnDelT"_s, this, [this] { fbtnDelTClick(); });
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton *b : {fbtnAddT, fbtnSaveT, fbtnDelT})
        buttons->addWidget(b);
    buttons->addWidget(widgets::form::closeButton(this));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblTitle);
    // Stretch factor 1 gives the grid all extra height when the dialog grows; boxes and buttons
    // keep their size.
    layout->addWidget(dxDBGrid1, 1);
    layout->addLayout(boxes);
    layout->addLayout(buttons);
    resize(380, 420);

    // The chain order is box 1, box 2, Save, so Enter in the last box lands on Save.
    if (list.enterChain)
        widgets::EnterChain::install({dxDBEdit1, dxDBEdit2, fbtnSaveT});
}

void ClassificationEditor::showEvent(QShowEvent *event)
{
    // The base handler runs first so the window is shown before it is centred.
    QDialog::showEvent(event);
    if (m_list.centred)
        widgets::centerOnScreen(this);
    // The table is opened only when inactive, so showing the dialog again keeps the current
    // record; the open runs inside `sys::guarded`.
    sys::guarded(this, [this] {
        if (!m_table.isActive())
            m_table.open();
    });
}

// All five conditions must hold: text typed into a box but not yet in the record keeps the new
// record pending.
void ClassificationEditor::done(int result)
{
    // An entry added and left untouched is dropped rather than left pending in the shared list
    // the customer boxes offer.
    if (m_table.isActive() && m_table.state() == db::State::Insert && !m_table.isModified()
        && !dxDBEdit1->isEditorModified() && !dxDBEdit2->isEditorModified())
        m_table.cancel();
    // The base `done` runs whatever the record's state, so closing never waits on a save.
    QDialog::done(result);
}

void ClassificationEditor::fbtnAddTClick()
{
    // Any `addFocus` other than 2 focuses box 1.
    m_table.append();
    (m_list.addFocus == 2 ? dxDBEdit2 : dxDBEdit1)->setFocus();
}

void ClassificationEditor::fbtnSaveTClick()
{
    // Boxes are checked in order, so with both empty only box 1's warning shows; text is not
    // trimmed, so spaces count as filled.
    const std::pair<widgets::DBEdit *, const ClassificationList::Box *> required[] = {{dxDBEdit1, &m_list.box1},
                                                                                       {dxDBEdit2, &m_list.box2}};
    for (const auto &[box, declared] : required) {
        if (box->text().isEmpty()) {
            sys::warn(declared->emptyMessage);
            return;
        }
    }
    widgets::saveRecord(m_table);
}

// The delete goes through `deleteRecord` with a confirmation question.
void ClassificationEditor::fbtnDelTClick() { widgets::deleteRecord(m_table, u"你真的要删除该记录吗？"_s); }

} // namespace customers
