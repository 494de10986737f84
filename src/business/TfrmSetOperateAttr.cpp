/*
 * Builds the dialog that edits business types and business origins: each of two tabs holds a grid
 * over a data-module table (tlbType, tlbOrigin), and one of two entry panels bound to the same
 * table sits under the tabs, switched by tabChanged. showEvent opens the tables and re-reads
 * QryTypeColor, so the group pick box gets the current group names each time the dialog is shown.
 * The new-group dialog and the company-type import refill those names again afterwards. While a
 * type is edited, keepFullName writes its full name as short name, hyphen and group, and saving
 * writes it once more before posting. An origin's colour is checked before saving, and the data
 * module's originSwatch hook redraws the swatch until the destructor clears it.
 */
#include "business/TfrmSetOperateAttr.h"

#include "business/ColourSwatch.h"
#include "business/ColourText.h"
#include "business/SettingsParts.h"
#include "business/TfrmOperateNewStyle.h"
#include "business/TfrmTypeSelect.h"
#include "business/TypeGroups.h"
#include "datamodule/DMOrvane.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "platform/services/Guard.h"
#include "platform/services/Services.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/DBPickEdit.h"
#include "platform/widgets/EnterChain.h"
#include "platform/widgets/FormBuilders.h"
#include "platform/widgets/RecordActions.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace business {

TfrmSetOperateAttr::TfrmSetOperateAttr(datamodule::TDMOrvane &dm, QWidget *parent) : QDialog(parent), m_dm(dm)
{
    setObjectName(u"frmSetOperateAttr"_s);
    setWindowTitle(u"业务类型和来源设置"_s);
    setWindowFlag(Qt::WindowStaysOnTopHint);

    // Type grid: TypeID is shown but not editable, and rows are sorted ascending by the short
    // name, so a saved type can move to a new row.
    dxDBGrid1 = new widgets::DBGrid(dm.tlbType,
                                    {{.caption = u"序号"_s, .field = u"TypeID"_s, .width = 50, .readOnly = true},
                                     {.caption = u"业务类型"_s, .field = u"FristTypeName"_s, .width = 110},
                                     {.caption = u"业务类型简称"_s, .field = u"OperateTypeName_S"_s, .width = 110,
                                      .sort = widgets::Sort::Ascending},
                                     {.caption = u"业务类型全称"_s, .field = u"OperateTypeName"_s, .width = 170}},
                                    this);
    dxDBGrid1->setObjectName(u"dxDBGrid1"_s);
    // Origin grid, sorted by OriginID; the colour column is read-only here, so every colour change
    // passes the check in btnOriginSaveClick.
    dxDBGrid2 = new widgets::DBGrid(dm.tlbOrigin,
                                    {{.caption = u"序号"_s, .field = u"OriginID"_s, .width = 50, .sort = widgets::Sort::Ascending,
                                      .readOnly = true},
                                     {.caption = u"业务来源名称"_s, .field = u"OperateOriginName"_s, .width = 160},
                                     // Colours change in the entry panel, where they are checked.
                                     {.caption = u"显示颜色"_s, .field = u"PointColor"_s, .width = 90, .readOnly = true}},
                                    this);
    dxDBGrid2->setObjectName(u"dxDBGrid2"_s);
    // Both grids allow editing, inserting and deleting in place, besides the panel buttons.
    for (widgets::DBGrid *grid : {dxDBGrid1, dxDBGrid2}) {
        grid->setEditable(true);
        grid->setAllowInsert(true);
        grid->setAllowDelete(true);
        grid->horizontalHeader()->setStretchLastSection(true);
        grid->setMinimumHeight(220);
    }

    dxPageControl1 = new QTabWidget(this);
    dxPageControl1->setObjectName(u"dxPageControl1"_s);
    // Tabs are added in call order, so index 0 is the type sheet and index 1 the origin sheet;
    // tabChanged and showTab rely on these two indexes.
    auto page = [this](const QString &name, const QString &caption, QWidget *grid) {
        auto *sheet = new QWidget;
        sheet->setObjectName(name);
        auto *l = new QVBoxLayout(sheet);
        l->setContentsMargins(4, 4, 4, 4);
        l->addWidget(grid);
        dxPageControl1->addTab(sheet, caption);
        return sheet;
    };
    dxTabSheet1 = page(u"dxTabSheet1"_s, u"业务类型"_s, dxDBGrid1);
    dxTabSheet2 = page(u"dxTabSheet2"_s, u"业务来源"_s, dxDBGrid2);

    // The panels are built after the grids, and their builders set the member editors and buttons
    // that the slots below use.
    Panel6 = buildTypePanel();
    Panel7 = buildOriginPanel();
    btnClose = widgets::form::button(u"关闭"_s, u"btnClose"_s, this, [this] { close(); });

    auto *layout = new QVBoxLayout(this);
    // Stretch factor 1 on the tabs gives extra height to the grids, while the panels and the
    // button row keep their natural height.
    layout->addWidget(dxPageControl1, 1);
    layout->addWidget(Panel6);
    layout->addWidget(Panel7);
    layout->addLayout(buttonRow({btnClose}));
    resize(560, 540);

    // Moving to another column of the type grid starts editing the type there.
    connect(dxDBGrid1->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &now, const QModelIndex &before) {
                // Editing starts only when the cell moves sideways within one row of a non-empty
                // table that is browsing. A move from row 2 column 1 to row 2 column 3 calls
                // edit(); a move from row 2 to row 3 does not.
                if (now.isValid() && before.isValid() && now.row() == before.row() && now.column() != before.column()
                    && m_dm.tlbType->state() == db::State::Browse && !m_dm.tlbType->isEmpty())
                    sys::guarded(this, [this] { m_dm.tlbType->edit(); });
            });
    // The connection is made after both tabs exist, so adding them sent no signal to tabChanged.
    connect(dxPageControl1, &QTabWidget::currentChanged, this, &TfrmSetOperateAttr::tabChanged);
    // Without this first call both panels would stay visible until the user switches tabs.
    tabChanged(dxPageControl1->currentIndex());

    // The hook holds the swatch through a QPointer, so a call after the swatch is gone does
    // nothing.
    dm.hooks.originSwatch = [swatch = QPointer(shpOriginColor)](const QString &colour) {
        if (swatch)
            swatch->showColourText(colour);
    };
}

// Clears the hook so the data module stops calling into this dialog's widgets once it is
// destroyed.
TfrmSetOperateAttr::~TfrmSetOperateAttr() { m_dm.hooks.originSwatch = {}; }

QWidget *TfrmSetOperateAttr::buildTypePanel()
{
    auto *panel = new QWidget(this);
    panel->setObjectName(u"Panel6"_s);
    using widgets::form::editor;
    // Group, short name and full name are all bound to the current tlbType record.
    dxDBPickEdtFristType = editor<widgets::DBPickEdit>(u"dxDBPickEdtFristType"_s, m_dm.tlbType, u"FristTypeName"_s);
    dxDBEdtTypeName_S = editor<widgets::DBEdit>(u"dxDBEdtTypeName_S"_s, m_dm.tlbType, u"OperateTypeName_S"_s);
    dxDBEdtTypeName = editor<widgets::DBEdit>(u"dxDBEdtTypeName"_s, m_dm.tlbType, u"OperateTypeName"_s);
    // The full name is never typed: keepFullName and btnTypeSaveClick compute it.
    dxDBEdtTypeName->setReadOnly(true);
    FlatButtonNewStyle = widgets::form::button(u"新增大类>>"_s, u"FlatButtonNewStyle"_s, this, [this] { FlatButtonNewStyleClick(); });
    FlatButtonNewStyle->setToolTip(u"新增业务类型"_s);
    btnTypeImport = widgets::form::button(u"按公司类型导入"_s, u"btnTypeImport"_s, this, [this] { importCompanyTypes(); });
    btnTypeImport->setToolTip(u"添加所选公司类型的预设业务类型，已有的业务类型保留"_s);
    btnTypeAdd = widgets::form::button(u"添加"_s, u"btnTypeAdd"_s, this, [this] { btnTypeAddClick(); });
    btnTypeSave = widgets::form::button(u"保存"_s, u"btnTypeSave"_s, this, [this] { btnTypeSaveClick(); });
    btnTypeDelete = widgets::form::button(u"删除"_s, u"btnTypeDelete"_s, this, [this] { btnTypeDeleteClick(); });

    using widgets::form::caption;
    auto *grid = widgets::form::formGrid(130);
    widgets::form::addPair(grid, 0, 0, caption(u"请选择业务大类："_s), dxDBPickEdtFristType);
    grid->addWidget(FlatButtonNewStyle, 0, 3);
    widgets::form::addPair(grid, 1, 0, caption(u"输入小类简称："_s), dxDBEdtTypeName_S, u"（不超过5个汉字）"_s);
    widgets::form::addPair(grid, 2, 0, caption(u"业务类型全称："_s), dxDBEdtTypeName);
    auto *l = new QVBoxLayout(panel);
    l->setContentsMargins(4, 0, 4, 0);
    l->addLayout(grid);
    auto *buttons = buttonRow({btnTypeAdd, btnTypeSave, btnTypeDelete});
    // The import button goes first in the row, before Add, Save and Delete.
    buttons->insertWidget(0, btnTypeImport);
    l->addLayout(buttons);

    // Each keystroke in the short name rebuilds the full name. For example, short name "培训" and
    // group "服务" give "培训-服务".
    connect(dxDBEdtTypeName_S, &QLineEdit::textEdited, this, [this] { sys::guarded(this, [this] { keepFullName(); }); });
    // Leaving the short-name box rebuilds the full name only when the box is not empty.
    connect(dxDBEdtTypeName_S, &QLineEdit::editingFinished, this, [this] {
        if (!dxDBEdtTypeName_S->text().isEmpty())
            sys::guarded(this, [this] { keepFullName(); });
    });
    // Enter moves from the group box to the short name and then to Save.
    widgets::EnterChain::install({dxDBPickEdtFristType, dxDBEdtTypeName_S, btnTypeSave});
    return panel;
}

QWidget *TfrmSetOperateAttr::buildOriginPanel()
{
    auto *panel = new QWidget(this);
    panel->setObjectName(u"Panel7"_s);
    shpOriginColor = new ColourSwatch(panel);
    shpOriginColor->setObjectName(u"shpOriginColor"_s);
    dxDBEdtOriginName = widgets::form::editor<widgets::DBEdit>(u"dxDBEdtOriginName"_s, m_dm.tlbOrigin, u"OperateOriginName"_s);
    // The colour box is bound to PointColor of tlbOrigin and is given the swatch that sits next to
    // it.
    dxDBPickEdtOriginColor = colourBox(u"dxDBPickEdtOriginColor"_s, m_dm.tlbOrigin, u"PointColor"_s, shpOriginColor);
    btnOriginAdd = widgets::form::button(u"添加"_s, u"btnOriginAdd"_s, this, [this] { btnOriginAddClick(); });
    btnOriginSave = widgets::form::button(u"保存"_s, u"btnOriginSave"_s, this, [this] { btnOriginSaveClick(); });
    btnOriginDelete = widgets::form::button(u"删除"_s, u"btnOriginDelete"_s, this, [this] { btnOriginDeleteClick(); });

    using widgets::form::caption;
    auto *grid = widgets::form::formGrid(130);
    widgets::form::addPair(grid, 0, 0, caption(u"业务来源名称："_s), dxDBEdtOriginName);
    widgets::form::addPair(grid, 1, 0, caption(u"业务来源显示颜色："_s), dxDBPickEdtOriginColor);
    grid->addWidget(shpOriginColor, 1, 3, Qt::AlignLeft);
    auto *l = new QVBoxLayout(panel);
    l->setContentsMargins(4, 0, 4, 0);
    l->addLayout(grid);
    l->addLayout(buttonRow({btnOriginAdd, btnOriginSave, btnOriginDelete}));
    widgets::EnterChain::install({dxDBEdtOriginName, dxDBPickEdtOriginColor, btnOriginSave});
    return panel;
}

void TfrmSetOperateAttr::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    widgets::centerOnScreen(this);
    // Runs on every showing, so types, origins and groups changed elsewhere while the dialog was
    // hidden are read again.
    sys::guarded(this, [this] {
        m_dm.tlbType->open();
        m_dm.tlbOrigin->open();
        // Closing before opening makes the group query run again, so groups added since the last
        // showing appear.
        m_dm.QryTypeColor->close();
        m_dm.QryTypeColor->open();
        fillGroupChoices();
        dxDBPickEdtFristType->setFocus();
        // The swatch is set only when there is a current origin record to read the colour from.
        if (!m_dm.tlbOrigin->isEmpty())
            shpOriginColor->showColourText(m_dm.tlbOrigin->field(u"PointColor"_s).asString());
    });
}

void TfrmSetOperateAttr::showTab(Tab tab)
{
    // Any value other than Types selects the origin tab.
    dxPageControl1->setCurrentIndex(tab == Tab::Types ? 0 : 1);
    // Called directly because setCurrentIndex sends no signal when the tab is already current, and
    // the panels must still match it.
    tabChanged(dxPageControl1->currentIndex());
    (tab == Tab::Types ? dxDBGrid1 : dxDBGrid2)->setFocus();
}

void TfrmSetOperateAttr::tabChanged(int index)
{
    Panel6->setVisible(index == 0);
    Panel7->setVisible(index == 1);
}

void TfrmSetOperateAttr::fillGroupChoices()
{
    // The shown group text is saved before the items are replaced and put back afterwards, so a
    // refill does not clear the group being edited.
    const QString shown = dxDBPickEdtFristType->currentText();
    dxDBPickEdtFristType->setItems(typeGroupNames(*m_dm.QryTypeColor));
    dxDBPickEdtFristType->setText(shown);
}

void TfrmSetOperateAttr::keepFullName()
{
    db::Table &types = *m_dm.tlbType;
    // Outside edit or insert the record is left alone, so typing while browsing changes no field.
    if (!types.isEditing())
        return;
    types.field(u"OperateTypeName"_s).setValue(dxDBEdtTypeName_S->text() + u'-' + dxDBPickEdtFristType->currentText());
}

void TfrmSetOperateAttr::btnTypeAddClick()
{
    // Opens the table before appending, in case the dialog has not been shown yet.
    m_dm.tlbType->open();
    m_dm.tlbType->append();
    // Shows the type panel for the new record; the current tab itself is not changed.
    tabChanged(0);
    dxDBPickEdtFristType->setFocus();
}

void TfrmSetOperateAttr::btnTypeSaveClick()
{
    if (!requiredBoxesFilled({{dxDBPickEdtFristType, u"请输入业务业务类型！"_s}, {dxDBEdtTypeName_S, u"请输入业务类型简称！"_s}}))
        return;
    db::Table &types = *m_dm.tlbType;
    // The field can only be set in edit or insert state, so a browsing record is put into edit
    // first.
    if (types.state() == db::State::Browse)
        types.edit();
    // Written again here because choosing another group alone does not trigger keepFullName, which
    // only reacts to the short-name box.
    types.field(u"OperateTypeName"_s).setValue(dxDBEdtTypeName_S->text() + u'-' + dxDBPickEdtFristType->currentText());
    types.post();
}

void TfrmSetOperateAttr::btnTypeDeleteClick() { widgets::deleteRecord(*m_dm.tlbType, u"你真的要删除该记录吗？"_s); }

void TfrmSetOperateAttr::FlatButtonNewStyleClick()
{
    TfrmOperateNewStyle editor(m_dm, this);
    // The editor runs modally, and each group it saves refills this dialog's group choices at
    // once.
    connect(&editor, &TfrmOperateNewStyle::groupSaved, this, &TfrmSetOperateAttr::fillGroupChoices);
    editor.exec();
}

void TfrmSetOperateAttr::importCompanyTypes()
{
    // The company-type wizard again (it may have been closed at the first start), adding the
    // chosen trade's types beside the user's own.
    TfrmTypeSelect wizard(m_dm, this, PresetUse::Add);
    // The wizard runs modally in Add mode, so the refill below sees any groups the preset added.
    wizard.exec();
    fillGroupChoices();
}

void TfrmSetOperateAttr::btnOriginAddClick()
{
    // Same order as for types: open, append, show the origin panel, then focus the name.
    m_dm.tlbOrigin->open();
    m_dm.tlbOrigin->append();
    tabChanged(1);
    dxDBEdtOriginName->setFocus();
}

void TfrmSetOperateAttr::btnOriginSaveClick()
{
    if (!requiredBoxesFilled({{dxDBEdtOriginName, u"请输入业务来源名称！"_s}, {dxDBPickEdtOriginColor, u"请输入业务来源标记颜色！"_s}}))
        return;
    // The charts read the colour: a text that is no colour would break them.
    if (const QString problem = colourTextProblem(u"业务来源显示颜色"_s, dxDBPickEdtOriginColor->currentText()); !problem.isEmpty()) {
        // An empty problem text means the colour is accepted; otherwise the message is shown and
        // focus returns to the colour box.
        sys::warn(problem);
        dxDBPickEdtOriginColor->setFocus();
        return;
    }
    // Reached only when both required boxes are filled and the colour text passes the check.
    widgets::saveRecord(*m_dm.tlbOrigin);
}

void TfrmSetOperateAttr::btnOriginDeleteClick()
{
    // An empty list is neither asked about nor touched, as in the other lists.
    widgets::deleteRecord(*m_dm.tlbOrigin, u"你想删除该记录吗？"_s);
}

} // namespace business
