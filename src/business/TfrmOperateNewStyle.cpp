/*
 * Edits the business types and their display colours in QryTypeColor: a grid and two boxes bound
 * to the same query, with a swatch that shows the current colour. While the dialog exists, the
 * data module's typeColorSwatch hook drives the swatch; the destructor clears it. Each showing
 * opens tlbTypeColor and the query. Saving needs both boxes filled and a valid colour text, posts,
 * then emits groupSaved.
 */
#include "business/TfrmOperateNewStyle.h"

#include "business/ColourSwatch.h"
#include "business/ColourText.h"
#include "business/SettingsParts.h"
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
#include <QHeaderView>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace business {

TfrmOperateNewStyle::TfrmOperateNewStyle(datamodule::TDMOrvane &dm, QWidget *parent) : QDialog(parent), m_dm(dm)
{
    setObjectName(u"frmOperateNewStyle"_s);
    setWindowTitle(u"业务类型"_s);

    db::Query *groups = dm.QryTypeColor;
    dxDBGrid1 = new widgets::DBGrid(groups,
                                    {{.caption = u"业务类型"_s, .field = u"FristTypeName"_s, .width = 160},
                                     {.caption = u"显示颜色"_s, .field = u"PointColor"_s, .width = 90}},
                                    this);
    dxDBGrid1->setObjectName(u"dxDBGrid1"_s);
    dxDBGrid1->horizontalHeader()->setStretchLastSection(true);
    dxDBGrid1->setMinimumHeight(200);

    shpColor = new ColourSwatch(this);
    shpColor->setObjectName(u"shpColor"_s);
    dxDBEdtFristTypeName = widgets::form::editor<widgets::DBEdit>(u"dxDBEdtFristTypeName"_s, groups, u"FristTypeName"_s);
    // colourBox ties the colour pick box to shpColor.
    dxDBPickEdtPointColor = colourBox(u"dxDBPickEdtPointColor"_s, groups, u"PointColor"_s, shpColor);

    using widgets::form::caption;
    auto *boxes = widgets::form::formGrid(0);
    widgets::form::addPair(boxes, 0, 0, caption(u"业务类型："_s), dxDBEdtFristTypeName);
    widgets::form::addPair(boxes, 1, 0, caption(u"显示颜色："_s), dxDBPickEdtPointColor);
    boxes->addWidget(shpColor, 1, 3, Qt::AlignLeft);

    using widgets::form::button;
    btnAdd = button(u"添加"_s, u"btnAdd"_s, this, [this] { btnAddClick(); });
    btnSave = button(u"保存"_s, u"btnSave"_s, this, [this] { btnSaveClick(); });
    btnDelete = button(u"删除"_s, u"btnDelete"_s, this, [this] { btnDeleteClick(); });
    btnClose = button(u"关闭"_s, u"btnClose"_s, this, [this] { close(); });

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(dxDBGrid1, 1);
    layout->addLayout(boxes);
    layout->addLayout(buttonRow({btnAdd, btnSave, btnDelete, btnClose}));
    resize(400, 400);
    widgets::EnterChain::install({dxDBEdtFristTypeName, dxDBPickEdtPointColor, btnSave});

    // The hook holds a QPointer, so a call after the swatch is destroyed does nothing.
    dm.hooks.typeColorSwatch = [swatch = QPointer(shpColor)](const QString &colour) {
        if (swatch)
            swatch->showColourText(colour);
    };
}

// The hook is emptied so the data module never calls back into a destroyed dialog.
TfrmOperateNewStyle::~TfrmOperateNewStyle() { m_dm.hooks.typeColorSwatch = {}; }

void TfrmOperateNewStyle::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    sys::guarded(this, [this] {
        // Both are opened on every showing, inside sys::guarded so a failure is reported. An empty
        // query leaves the swatch as it was.
        m_dm.tlbTypeColor->open();
        m_dm.QryTypeColor->open();
        if (!m_dm.QryTypeColor->isEmpty())
            shpColor->showColourText(m_dm.QryTypeColor->field(u"PointColor"_s).asString());
    });
}

void TfrmOperateNewStyle::btnAddClick()
{
    // The query is opened before append, so Add has an open query to append to.
    m_dm.QryTypeColor->open();
    m_dm.QryTypeColor->append();
    dxDBEdtFristTypeName->setFocus();
}

void TfrmOperateNewStyle::btnSaveClick()
{
    // The two boxes are checked in order, and the first empty one stops the save with its message.
    if (!requiredBoxesFilled({{dxDBEdtFristTypeName, u"请输入业务类型！"_s}, {dxDBPickEdtPointColor, u"请输入业务类型标记颜色！"_s}}))
        return;
    // The charts read the colour: a text that is no colour would break them.
    if (const QString problem = colourTextProblem(u"显示颜色"_s, dxDBPickEdtPointColor->currentText()); !problem.isEmpty()) {
        sys::warn(problem);
        dxDBPickEdtPointColor->setFocus();
        return;
    }
    // groupSaved is emitted only after saveRecord has returned.
    widgets::saveRecord(*m_dm.QryTypeColor);
    emit groupSaved();
}

// deleteRecord asks with this question before it removes the current QryTypeColor row.
void TfrmOperateNewStyle::btnDeleteClick() { widgets::deleteRecord(*m_dm.QryTypeColor, u"你真的要删除该记录吗？"_s); }

} // namespace business
