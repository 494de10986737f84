/*
 * Edits the progress stages of tlbEvolveType: a grid of number and description, with one bound box
 * for the description of the current row. The table is opened on each show; add appends and
 * focuses the box, save posts only when the box is filled, and delete asks first.
 */
#include "business/TfrmEvolveTypeSet.h"

#include "business/SettingsParts.h"
#include "datamodule/DMOrvane.h"
#include "platform/db/Table.h"
#include "platform/services/Guard.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/EnterChain.h"
#include "platform/widgets/FormBuilders.h"
#include "platform/widgets/RecordActions.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace business {

TfrmEvolveTypeSet::TfrmEvolveTypeSet(datamodule::TDMOrvane &dm, QWidget *parent) : QDialog(parent), m_dm(dm)
{
    setObjectName(u"frmEvolveTypeSet"_s);
    setWindowTitle(u"业务进展设置"_s);

    dxDBGrid1 = new widgets::DBGrid(dm.tlbEvolveType,
                                    {{.caption = u"序号"_s, .field = u"EvolveNO"_s, .width = 60},
                                     {.caption = u"业务进展描述"_s, .field = u"EvolveName"_s, .width = 200}},
                                    this);
    dxDBGrid1->setObjectName(u"dxDBGrid1"_s);
    dxDBGrid1->horizontalHeader()->setStretchLastSection(true);
    dxDBGrid1->setMinimumHeight(220);
    // The box is bound to the same EvolveName field as the grid's second column.
    dxDBEdtEvolveName = widgets::form::editor<widgets::DBEdit>(u"dxDBEdtEvolveName"_s, dm.tlbEvolveType, u"EvolveName"_s);

    auto *boxes = widgets::form::formGrid(0);
    widgets::form::addPair(boxes, 0, 0, widgets::form::caption(u"业务进展："_s), dxDBEdtEvolveName);

    using widgets::form::button;
    btnAdd = button(u"添加"_s, u"btnAdd"_s, this, [this] { btnAddClick(); });
    btnSave = button(u"保存"_s, u"btnSave"_s, this, [this] { btnSaveClick(); });
    btnDelete = button(u"删除"_s, u"btnDelete"_s, this, [this] { btnDeleteClick(); });
    btnClose = button(u"关闭"_s, u"btnClose"_s, this, [this] { close(); });

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(dxDBGrid1, 1);
    layout->addLayout(boxes);
    // The four buttons are laid out by the shared buttonRow helper in this order.
    layout->addLayout(buttonRow({btnAdd, btnSave, btnDelete, btnClose}));
    resize(360, 400);
    // One box: Enter saves.
    widgets::EnterChain::install({dxDBEdtEvolveName, btnSave}, widgets::EnterChain::Last::Press);
}

void TfrmEvolveTypeSet::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    widgets::centerOnScreen(this);
    sys::guarded(this, [this] { m_dm.tlbEvolveType->open(); });
}

void TfrmEvolveTypeSet::btnAddClick()
{
    // The table is opened again here, outside any guard, so adding does not rely on the open made
    // at show time.
    m_dm.tlbEvolveType->open();
    m_dm.tlbEvolveType->append();
    dxDBEdtEvolveName->setFocus();
}

void TfrmEvolveTypeSet::btnSaveClick()
{
    // Posts only when requiredBoxesFilled accepts the description box, which is paired with the
    // message for an empty box.
    if (requiredBoxesFilled({{dxDBEdtEvolveName, u"请输入业务进展类型！"_s}}))
        widgets::saveRecord(*m_dm.tlbEvolveType);
}

// Delete passes its own confirmation question to the shared delete action.
void TfrmEvolveTypeSet::btnDeleteClick() { widgets::deleteRecord(*m_dm.tlbEvolveType, u"你真的要删除该记录吗？"_s); }

} // namespace business
