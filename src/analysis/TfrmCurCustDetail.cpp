/*
 * Builds the "当前客户收支明细分析" page, which lists every income and expense item of the data module's
 * current customer in a grouped grid, with the customer's totals in the caption. ShowCustDetail
 * reads the current customer, computes the totals with the private sums query, then re-runs Query1
 * with that customer's number and moves Query1's cursor to the grid's first shown item. The print
 * step hands Query1 and the totals stored by the last ShowCustDetail to "CurCustDetail.frf", so it
 * prints what the page last showed.
 */
#include "analysis/TfrmCurCustDetail.h"

#include "analysis/PageParts.h"
#include "datamodule/DMOrvane.h"
#include "datamodule/PrintDispatch.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "platform/report/ReportEngine.h"
#include "platform/services/Services.h"
#include "platform/widgets/GroupedGrid.h"
#include "platform/widgets/GroupedGridModel.h"

#include <QLabel>
#include <QPointer>
#include <QTreeView>
#include <QVBoxLayout>
#include <optional>

using namespace Qt::StringLiterals;

namespace analysis {

namespace {

const QStringList &itemsSql()
{
    // Joins customers to their business records by CustNo and the records to their items by
    // OperateNo, for the single customer bound to :CurCustNo. The statement is built once and
    // shared by every call.
    static const QStringList sql{
        u"SELECT  Customers.CustName_S, Operates.OperateTitle,Operateitems.ExecDate, Operateitems.ItemDescription, Operateitems.InOrOut, Operateitems.ItemSun,Operateitems.CurrID,Operateitems.RMB"_s,
        u"FROM \"Customers.DB\" Customers, \"Operates.DB\" Operates, \"OperateItems.DB\" OperateItems"_s,
        u"WHERE"_s,
        u"(Operates.CustNo = Customers.CustNo)"_s,
        u" AND (Operateitems.OperateNo = Operates.OperateNO)"_s,
        u"  AND (Customers.CustNo=:CurCustNo)"_s,
        u"ORDER BY   Operates.OperateTitle,Operateitems.InOrOut, Operateitems.ExecDate, Operateitems.ItemDescription, Operateitems.ItemSun,Operateitems.CurrID,Operateitems.RMB"_s};
    return sql;
}

// The current customer's number and short name; nothing when there is none.
std::optional<std::pair<int, QString>> currentCustomer(db::Table &cust)
{
    // Opens the customer table if it is closed, so a closed table is not taken to mean there is no
    // customer.
    if (!cust.isActive())
        cust.open();
    // A customer with a null short name counts as no customer, the same as an empty table.
    if (cust.isEmpty() || cust.field(u"CustNo"_s).isNull() || cust.field(u"CustName_S"_s).isNull())
        return std::nullopt;
    return std::pair(cust.field(u"CustNo"_s).asInteger(), cust.field(u"CustName_S"_s).asString());
}

} // namespace

TfrmCurCustDetail::TfrmCurCustDetail(datamodule::TDMOrvane &dm, QWidget *parent) :
    QWidget(parent), Query1(new db::Query(this)), m_dm(dm), m_query(std::make_unique<db::Query>())
{
    setObjectName(u"frmCurCustDetail"_s);
    setWindowTitle(u"当前客户收支明细分析"_s);
    Query1->setObjectName(u"Query1"_s);
    Query1->setSql(itemsSql());

    Panel1 = new QWidget(this);
    Panel1->setObjectName(u"Panel1"_s);
    Label2 = heading(u"收支明细分析"_s, u"Label2"_s, Panel1);
    Label1 = new QLabel(u"当前客户："_s, Panel1);
    Label1->setObjectName(u"Label1"_s);
    Label1->setTextInteractionFlags(Qt::TextSelectableByMouse);

    dxDBGridOperateList = new widgets::GroupedGrid(Panel1);
    dxDBGridOperateList->setObjectName(u"dxDBGridOperateList"_s);
    // The title and direction columns are hidden because their values appear as the group rows
    // made from them below.
    dxDBGridOperateList->setDataset(Query1, {{.caption = u"业务标题"_s, .field = u"OperateTitle"_s, .visible = false},
                                             {.caption = u"收支"_s, .field = u"InOrOut"_s, .visible = false},
                                             {.caption = u"执行日期"_s, .field = u"ExecDate"_s, .width = 100},
                                             {.caption = u"业务流描述"_s, .field = u"ItemDescription"_s, .width = 260},
                                             {.caption = u"原币金额"_s, .field = u"ItemSun"_s, .width = 110,
                                              .displayFormat = u",0;-,0"_s},
                                             {.caption = u"币别"_s, .field = u"CurrID"_s, .width = 60},
                                             {.caption = u"折人民币"_s, .field = u"RMB"_s, .width = 120,
                                              .displayFormat = u",0.00;-,0.00"_s}});
    dxDBGridOperateList->setSumFields({u"RMB"_s});
    // Sums per direction only: a business's income and expense together add up to nothing useful.
    dxDBGridOperateList->groupModel()->setSumLevels({2});
    // Groups by business title and then by direction, so the rows nest as title, then income or
    // expense, then the items.
    dxDBGridOperateList->groupBy(0);
    dxDBGridOperateList->groupBy(1);
    // Groups stay open: no expand buttons, and nothing the user does collapses one.
    QTreeView *view = dxDBGridOperateList->view();
    view->setRootIsDecorated(false);
    view->setItemsExpandable(false);
    view->setExpandsOnDoubleClick(false);
    // Any group that gets collapsed is expanded again at once.
    connect(view, &QTreeView::collapsed, view, [view](const QModelIndex &group) { view->expand(group); });

    auto *panelLayout = new QVBoxLayout(Panel1);
    panelLayout->setContentsMargins(6, 6, 6, 6);
    panelLayout->addWidget(Label2);
    panelLayout->addWidget(Label1);
    panelLayout->addWidget(dxDBGridOperateList, 1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Panel1);
}

TfrmCurCustDetail::~TfrmCurCustDetail() = default;

double TfrmCurCustDetail::CustDetailTotal(int custNo, const QString &direction)
{
    return custDetailTotal(*m_query, custNo, direction);
}

void TfrmCurCustDetail::ShowCustDetail()
{
    const auto customer = currentCustomer(*m_dm.tlbCust);
    if (!customer)
        return;
    const auto &[custNo, name] = *customer;
    // The totals are stored in the member, so the print step later uses the figures of this
    // customer.
    custDetailTotals = analysis::custDetailTotals(*m_query, custNo);
    Label1->setText(custDetailLine(name, custDetailTotals));
    Label2->setText(name + u"收支明细分析"_s);
    // The statement is closed and unprepared before the new customer number is bound, then
    // prepared and opened again, so the grid reloads with only that customer's items.
    Query1->close();
    Query1->unprepare();
    Query1->setParam(u"CurCustNo"_s, custNo);
    Query1->prepare();
    Query1->open();
    // New groups are built when the data reloads, so they are expanded again here.
    dxDBGridOperateList->expandAll();
    // The grid orders its groups itself: start on its first row, not the statement's.
    widgets::GroupedGridModel *model = dxDBGridOperateList->groupModel();
    QModelIndex top = model->index(0, 0);
    // Descends from the first title group to its first direction group and then to the first item.
    // With no items, top stays invalid and the cursor is left where opening put it.
    while (top.isValid() && model->isGroup(top))
        top = model->index(0, 0, top);
    if (top.isValid())
        Query1->moveTo(model->datasetRow(top));
    dxDBGridOperateList->view()->scrollToTop();
}

void TfrmCurCustDetail::registerPrintStep(datamodule::PrintDispatch &dispatch, const QString &pageName)
{
    dispatch.setStep(pageName, [self = QPointer(this)](report::ReportEngine &engine) {
        if (!self)
            return;
        try {
            // The dataset is attached before the current customer is checked. Without a customer
            // the step warns and shows no report.
            engine.setDataset(self->Query1);
            engine.clear();
            engine.loadFromFile(datamodule::reportPath(u"data\\Report\\CurCustDetail.frf"_s));
            if (!currentCustomer(*self->m_dm.tlbCust)) {
                sys::warn(u"对不起，当前没有客户记录！"_s);
                return;
            }
            // These are the totals from the last ShowCustDetail, not computed again for the print.
            engine.setCurrency(u"InAmount"_s, self->custDetailTotals.in);
            engine.setCurrency(u"OutAmount"_s, self->custDetailTotals.out);
            engine.setCurrency(u"ProfileAmount"_s, self->custDetailTotals.profit);
            engine.showReport();
        } catch (...) {
            // This page's print fails silently.
        }
    });
}

} // namespace analysis
