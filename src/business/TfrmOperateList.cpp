/*
 * Shows the business records from QryOperateList in a grouped grid, filtered by a date range and a
 * choice box. refresh reads the boxes, fills an empty end of the range with an open bound, reruns
 * the query through refreshOperateList, moves to the first row, syncs the attachment panel with it
 * and shows the count. The amount columns are summed only while the grid is grouped. The print
 * step registered with PrintDispatch refreshes before printing. A double click opens the row's
 * record through openOperateListRow and emits businessOpened.
 */
#include "business/TfrmOperateList.h"

#include "business/BusinessLocate.h"
#include "business/OperateListRules.h"
#include "datamodule/DMOrvane.h"
#include "datamodule/General.h"
#include "datamodule/PrintDispatch.h"
#include "datamodule/ReportFormats.h"
#include "platform/db/Query.h"
#include "platform/services/Guard.h"
#include "platform/services/Services.h"
#include "platform/system/TextFormat.h"
#include "platform/widgets/DBDateEdit.h"
#include "platform/widgets/DBPickEdit.h"
#include "platform/widgets/FormBuilders.h"
#include "platform/widgets/GroupedGrid.h"
#include "platform/widgets/GroupedGridModel.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QSignalBlocker>
#include <QTreeView>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace business {

namespace {
// Shared by the two amount columns; the part after the semicolon is the pattern for negative
// amounts.
const QString AmountFormat = u"￥,0;-￥,0"_s;
}

TfrmOperateList::TfrmOperateList(datamodule::TDMOrvane &dm, QWidget *parent) : QWidget(parent), m_dm(dm)
{
    setObjectName(u"frmOperateList"_s);
    setWindowTitle(u"业务列表"_s);

    pnOperateList = new QWidget(this);
    pnOperateList->setObjectName(u"pnOperateList"_s);

    dxDateEdit1 = new widgets::DBDateEdit(pnOperateList);
    dxDateEdit1->setObjectName(u"dxDateEdit1"_s);
    dxDateEdit2 = new widgets::DBDateEdit(pnOperateList);
    dxDateEdit2->setObjectName(u"dxDateEdit2"_s);
    // The range starts on the day of the first start and ends today.
    const QDate firstRun = sys::parseShortDate(datamodule::FirstRunDate);
    // When FirstRunDate does not parse, both boxes start on today.
    dxDateEdit1->setDate(firstRun.isValid() ? firstRun : sys::clock().today());
    dxDateEdit2->setDate(sys::clock().today());
    for (auto *box : {dxDateEdit1, dxDateEdit2})
        box->setFixedWidth(110);

    dxPickEdit1 = new widgets::DBPickEdit(pnOperateList);
    dxPickEdit1->setObjectName(u"dxPickEdit1"_s);
    dxPickEdit1->setItems(operateListChoiceTexts());
    // Only the listed choices can be picked, and the box starts on the first of them.
    dxPickEdit1->setFreeText(false);
    dxPickEdit1->setText(operateListChoiceTexts().first());
    dxPickEdit1->setMinimumWidth(110);

    FlatButton1 = widgets::form::button(u"刷新"_s, u"FlatButton1"_s, this, [this] { FlatButton1Click(); });
    bnum = new QLabel(u"业务总数:"_s, pnOperateList);
    bnum->setObjectName(u"bnum"_s);
    bnum->setMinimumWidth(120);

    using widgets::ColumnKind;
    dxDBGridOperateList = new widgets::GroupedGrid(pnOperateList);
    dxDBGridOperateList->setObjectName(u"dxDBGridOperateList"_s);
    // "是否结案" and "业务序号" start hidden but stay in the grid's columns.
    dxDBGridOperateList->setDataset(
        dm.QryOperateList,
        {{.caption = u"客户名称"_s, .field = u"CustName_S"_s, .width = 130},
         {.caption = u"业务标题"_s, .field = u"OperateTitle"_s, .width = 220},
         {.caption = u"业务类型"_s, .field = u"OperateTypeName"_s, .width = 150},
         {.caption = u"是否结案"_s, .field = u"EndOperate"_s, .width = 64, .visible = false, .kind = ColumnKind::Check},
         {.caption = u"合同金额"_s, .field = u"GoalAmount"_s, .width = 100, .displayFormat = AmountFormat},
         {.caption = u"预计毛利"_s, .field = u"PaymentAmount"_s, .width = 100, .displayFormat = AmountFormat},
         {.caption = u"创建时间"_s, .field = u"createtime"_s, .width = 90},
         {.caption = u"业务序号"_s, .field = u"operateno"_s, .width = 64, .visible = false}});
    // The statement sorts by customer: the header only shows it (a sort by the view would read
    // every row's name before the first screen). A click on a header still sorts the view.
    {
        QHeaderView *header = dxDBGridOperateList->view()->header();
        // The blocker keeps setting the arrow from sending the header's signals, so no sort is
        // started.
        const QSignalBlocker quiet(header);
        header->setSortIndicator(0, Qt::AscendingOrder);
    }
    dxDBGridOperateList->groupModel()->setSumPattern(u"(%1合计=%2)"_s);
    // Sums only while grouped: ungrouped, they would read all rows before the first screen.
    connect(dxDBGridOperateList->groupModel(), &widgets::GroupedGridModel::groupingChanged, this, [this] {
        // Acts only when grouping and sums disagree. The first grouping (grouped, no sums) sets
        // the sums. Regrouping by another column (grouped, sums set) returns early. Removing the
        // last group (not grouped, sums set) clears them.
        const bool grouped = !dxDBGridOperateList->groupModel()->groupColumns().isEmpty();
        if (grouped != dxDBGridOperateList->groupModel()->sumColumns().isEmpty())
            return;
        dxDBGridOperateList->setSumFields(grouped ? QStringList{u"GoalAmount"_s, u"PaymentAmount"_s} : QStringList{});
    });

    auto *bar = new QHBoxLayout;
    bar->setSpacing(6);
    bar->addWidget(widgets::form::caption(u"从"_s));
    bar->addWidget(dxDateEdit1);
    bar->addWidget(widgets::form::caption(u"到"_s));
    bar->addWidget(dxDateEdit2);
    bar->addSpacing(8);
    bar->addWidget(dxPickEdit1);
    bar->addWidget(FlatButton1);
    bar->addSpacing(12);
    bar->addWidget(bnum);
    bar->addStretch(1);

    auto *panelLayout = new QVBoxLayout(pnOperateList);
    panelLayout->setContentsMargins(6, 6, 6, 6);
    panelLayout->setSpacing(6);
    panelLayout->addLayout(bar);
    panelLayout->addWidget(dxDBGridOperateList, 1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pnOperateList);

    connect(dxDBGridOperateList, &widgets::GroupedGrid::rowClicked, this,
            [this] { sys::guarded(this, [this] { dxDBGridOperateListClick(); }); });
    connect(dxDBGridOperateList, &widgets::GroupedGrid::rowDoubleClicked, this,
            [this] { sys::guarded(this, [this] { dxDBGridOperateListDblClick(); }); });
}

bool TfrmOperateList::refresh()
{
    return sys::guarded(this, [this] {
        // An emptied box leaves that end of the range open.
        const QDate start = dxDateEdit1->date().isValid() ? dxDateEdit1->date() : QDate(1900, 1, 1);
        const QDate end = dxDateEdit2->date().isValid() ? dxDateEdit2->date() : QDate(9999, 12, 31);
        // A choice text that operateListChoice does not recognise lists all records.
        const OperateListChoice choice = operateListChoice(dxPickEdit1->currentText()).value_or(OperateListChoice::All);
        refreshOperateList(m_dm, start, end, choice);
        // The list opens at its top row as shown, wherever the query left the cursor.
        dxDBGridOperateList->goToFirstRow();
        // The attachment panel follows the new first row, as if it had been clicked.
        dxDBGridOperateListClick();
        // The count is the query's record count after the rerun.
        bnum->setText(u"业务总数:%1"_s.arg(m_dm.QryOperateList->recordCount()));
        dxDBGridOperateList->setFocus();
    });
}

void TfrmOperateList::registerPrintStep(datamodule::PrintDispatch &dispatch, const QString &pageName)
{
    // The dispatch outlives the window: a step left behind prints nothing.
    dispatch.setStep(pageName, [self = QPointer(this)](report::ReportEngine &engine) {
        // The refresh first makes the print match the boxes as shown. A failed refresh prints
        // nothing.
        if (!self || !self->refresh())
            return;
        // The template follows the choice text, and the dates are passed as the boxes show them.
        datamodule::printReport(engine, datamodule::operateListTemplate(self->dxPickEdit1->currentText()), self->m_dm.QryOperateList,
                         {{u"StartDate"_s, self->dxDateEdit1->text()}, {u"EndDate"_s, self->dxDateEdit2->text()}});
    });
}

void TfrmOperateList::FlatButton1Click() { refresh(); }

void TfrmOperateList::dxDBGridOperateListClick() { syncOperateListRow(m_dm); }

void TfrmOperateList::dxDBGridOperateListDblClick()
{
    // There are three outcomes. No result: warn and stop. Record not found: warn, yet still emit
    // businessOpened. Found: emit only.
    const std::optional<OpenedBusiness> opened = openOperateListRow(m_dm);
    if (!opened) {
        // The customer is gone since the refresh, and its records with it.
        sys::warn(u"对不起，当前没有业务内容！"_s);
        return;
    }
    if (!opened->recordFound)
        sys::warn(u"对不起，当前没有业务内容！"_s);
    emit businessOpened(opened->shortName, opened->createTimeText);
}

} // namespace business
