/*
 * Builds the customer-list page: a grouped grid over tlbCustList that sums the business count and
 * the contract total, filled by buildCustomerList when asked. A click keeps the list's current row
 * in step through syncCustListRow. A double click, or a plain Enter on a customer row, opens the
 * customer through openListCustomer and emits customerOpened. When the row no longer matches a
 * customer, a warning is shown instead. The print step registered with the dispatch prints the
 * list in the order the grid shows it.
 */
#include "customers/TfrmCustList.h"

#include "customers/CustListBuilder.h"
#include "platform/widgets/GroupedGrid.h"
#include "platform/widgets/GroupedGridModel.h"
#include "platform/db/Table.h"
#include "platform/services/Guard.h"
#include "platform/services/Services.h"
#include "datamodule/DMOrvane.h"
#include "datamodule/PrintDispatch.h"
#include "platform/report/ReportEngine.h"

#include <QLabel>
#include <QPointer>
#include <QTreeView>
#include <QKeyEvent>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace customers {

TfrmCustList::TfrmCustList(datamodule::TDMOrvane &dm, QWidget *parent) : QWidget(parent), m_dm(dm)
{
    setObjectName(u"frmCustList"_s);
    setWindowTitle(u"客户列表"_s);

    pnCustList = new QWidget(this);
    pnCustList->setObjectName(u"pnCustList"_s);
    lblTitle = new QLabel(u"我的客户列表"_s, pnCustList);
    lblTitle->setObjectName(u"lblTitle"_s);
    QFont titleFont = lblTitle->font();
    titleFont.setBold(true);
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.3);
    lblTitle->setFont(titleFont);

    using widgets::ColumnKind;
    using widgets::Sort;
    frm = new widgets::GroupedGrid(pnCustList);
    frm->setObjectName(u"frm"_s);
    frm->setDataset(dm.tlbCustList,
                    {{.caption = u"序号"_s, .field = u"No"_s, .width = 56},
                     {.caption = u"客户简称"_s, .field = u"CustName_S"_s, .width = 130, .sort = Sort::Ascending},
                     {.caption = u"业务数量"_s, .field = u"OperateCount"_s, .width = 72},
                     {.caption = u"合同总额"_s, .field = u"SumGoalAmount"_s, .width = 110},
                     {.caption = u"客户级别"_s, .field = u"CustLevel"_s, .width = 90},
                     {.caption = u"建档日期"_s, .field = u"CreateTime"_s, .width = 90},
                     {.caption = u"客户区域"_s, .field = u"custdistdb"_s, .width = 110},
                     {.caption = u"顾问单位"_s, .field = u"IsConsult"_s, .width = 72, .visible = false,
                      .kind = ColumnKind::Check}});
    // Only these two fields get group and total sums.
    frm->setSumFields({u"OperateCount"_s, u"SumGoalAmount"_s});

    auto *panelLayout = new QVBoxLayout(pnCustList);
    panelLayout->setContentsMargins(6, 6, 6, 6);
    panelLayout->setSpacing(6);
    panelLayout->addWidget(lblTitle);
    panelLayout->addWidget(frm, 1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pnCustList);

    // Both row signals go through sys::guarded, so database failures reach the error box instead
    // of leaving the signal handler.
    connect(frm, &widgets::GroupedGrid::rowClicked, this, [this] { sys::guarded(this, [this] { frmClick(); }); });
    connect(frm, &widgets::GroupedGrid::rowDoubleClicked, this, [this] { sys::guarded(this, [this] { frmDblClick(); }); });
    // The filter is installed on the inner view, because that is where key presses arrive.
    frm->view()->installEventFilter(this);
}

bool TfrmCustList::eventFilter(QObject *watched, QEvent *event)
{
    // Enter on a customer's row opens it as a double click does; on a group row the view
    // keeps its own handling.
    if (watched == frm->view() && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // Only an unmodified Enter is taken. datasetRow is negative on a group row, which lets the
        // view keep Enter there for expanding and collapsing.
        if (enter && key->modifiers() == Qt::NoModifier
            && frm->groupModel()->datasetRow(frm->view()->currentIndex()) >= 0) {
            sys::guarded(this, [this] { frmDblClick(); });
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

bool TfrmCustList::buildList()
{
    return sys::guarded(this, [this] {
        buildCustomerList(m_dm);
        // The list opens at its top row as shown, not at the newest customer somewhere inside.
        const int built = m_dm.tlbCustList->recNo();
        frm->goToFirstRow();
        if (m_dm.tlbCustList->recNo() != built)
            frmClick();
        frm->setFocus();
    });
}

db::Dataset *TfrmCustList::reportDataset() const { return m_dm.tlbCustList; }

QString TfrmCustList::reportTemplate() { return u"data\\Report\\CustList.frf"_s; }

void TfrmCustList::registerPrintStep(datamodule::PrintDispatch &dispatch, const QString &pageName)
{
    // The dispatch outlives the window: a step left behind prints nothing.
    dispatch.setStep(pageName, [self = QPointer(this)](report::ReportEngine &engine) {
        if (self)
            datamodule::printReport(engine, reportTemplate(), self->reportDataset(), {}, self->frm->datasetRowsInViewOrder());
    });
}

// A click only keeps the current row in step; no customer is opened.
void TfrmCustList::frmClick() { syncCustListRow(m_dm); }

void TfrmCustList::frmDblClick()
{
    // Nothing can be opened from a list that is not built or is empty.
    if (!m_dm.tlbCustList->isActive() || m_dm.tlbCustList->isEmpty())
        return;
    const std::optional<ListCustomer> customer = openListCustomer(m_dm);
    if (!customer) {
        // The list is a snapshot: the customer may have been deleted or renamed since.
        sys::warn(u"找不到客户“%1”，它可能已被删除或改名。请点击“客户列表”重新建立列表。"_s.arg(
            m_dm.tlbCustList->field(u"CustName_S"_s).asString()));
        return;
    }
    emit customerOpened(customer->shortName, customer->createTimeText);
    // The row sync runs again after customerOpened has been emitted.
    syncCustListRow(m_dm);
}

} // namespace customers
