/*
 * The business-record page: a panel of boxes bound to tlbOperates, a grid of the customer's
 * business records beside it and a grouped grid of their items (tlbOperateItems) below, with
 * buttons that append, save and delete records and items and open the item, reminder, detail,
 * completion and attachment dialogs. The page holds no data of its own beyond OperateFolder and
 * m_titleOnEntry; everything else lives in the shared data module, whose hooks it fills so the
 * module can switch the attachment and completion buttons. The steps have a fixed order: a new
 * record needs a saved customer, items need a saved record, and a saved record's title is locked
 * because it names the attachment folder. Grid and focus handlers go through run().
 */
#include "business/TfrmNewOperate.h"

#include "attachments/TfrmGetFiles.h"
#include "business/OperateEditors.h"
#include "business/OperateRules.h"
#include "business/TfrmAlarm.h"
#include "business/TfrmEndOperate.h"
#include "business/TfrmItems.h"
#include "business/TfrmOperateDetail.h"
#include "datamodule/DMOrvane.h"
#include "datamodule/General.h"
#include "platform/db/Error.h"
#include "platform/services/Guard.h"
#include "platform/services/Services.h"
#include "platform/widgets/BoxCaption.h"
#include "platform/widgets/DBDateEdit.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/DBLookupCombo.h"
#include "platform/widgets/DBNumericEdit.h"
#include "platform/widgets/EnterChain.h"
#include "platform/widgets/FormBuilders.h"
#include "platform/widgets/GroupedGrid.h"
#include "platform/widgets/RecordActions.h"

#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace business {

namespace {

// Whether a focus change is the user moving between boxes, not a drop-down opening or
// another window taking the focus for a while.
bool userMovedFocus(const QEvent *event)
{
    // The cast holds because eventFilter calls this only for FocusIn and FocusOut; popup and
    // window-activation reasons are excluded, so opening a drop-down or switching windows is not
    // taken as leaving the title box.
    const auto reason = static_cast<const QFocusEvent *>(event)->reason();
    return reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason;
}

// True only for an open table standing on a stored record, viewed or being edited; a new record
// (Insert) gives false, which is how the page tells saved records from unsaved ones.
bool browsingOrEditing(const db::Dataset &ds)
{
    return ds.isActive() && (ds.state() == db::State::Browse || ds.state() == db::State::Edit);
}

} // namespace

TfrmNewOperate::TfrmNewOperate(datamodule::TDMOrvane &dm, QWidget *parent) : QWidget(parent), m_dm(dm)
{
    setObjectName(u"frmNewOperate"_s);
    setWindowTitle(u"业务档案"_s);

    pnOperate = new QFrame(this);
    pnOperate->setObjectName(u"pnOperate"_s);
    // Kept apart so the destructor can delete the panel even after it has been moved into another
    // window's tab.
    m_panel = pnOperate;
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(pnOperate);

    using widgets::form::button;
    fbtnNewOperate = button(u"新建业务"_s, u"fbtnNewOperate"_s, pnOperate, [this] { fbtnNewOperateClick(); });
    fbtnOperateSave = button(u"保存"_s, u"fbtnOperateSave"_s, pnOperate, [this] { fbtnOperateSaveClick(); });
    fbtnDelOperate = button(u"删除"_s, u"fbtnDelOperate"_s, pnOperate, [this] { fbtnDelOperateClick(); });
    fbtnOperateMemo = button(u"详情"_s, u"fbtnOperateMemo"_s, pnOperate, [this] { fbtnOperateMemoClick(); });
    fbtnFinalCase = button(u"业务完成"_s, u"fbtnFinalCase"_s, pnOperate, [this] { fbtnFinalCaseClick(); });
    fbtnGetFiles = button(u"获取附件"_s, u"fbtnGetFiles"_s, pnOperate, [this] { fbtnGetFilesClick(); });
    fbtnAddItem = button(u"添加事项"_s, u"fbtnAddItem"_s, pnOperate, [this] { fbtnAddItemClick(); });
    fbtnDelItem = button(u"删除"_s, u"fbtnDelItem"_s, pnOperate, [this] { fbtnDelItemClick(); });

    auto *topBar = new QHBoxLayout;
    for (QPushButton *b : {fbtnNewOperate, fbtnOperateSave, fbtnDelOperate, fbtnOperateMemo, fbtnFinalCase, fbtnGetFiles})
        topBar->addWidget(b);
    topBar->addStretch(1);

    auto *records = new QSplitter(Qt::Horizontal);
    records->addWidget(buildBoxes());
    dxDGOperate = new widgets::DBGrid(
        dm.tlbOperates,
        {{.caption = u"建档日期"_s, .field = u"CreateTime"_s, .width = 90},
         {.caption = u"业务标题"_s, .field = u"OperateTitle"_s, .width = 170},
         {.caption = u"完成情况"_s, .field = u"EndOperateMemo"_s, .width = 150, .sort = widgets::Sort::Ascending},
         // The other fields ride along hidden.
         {.caption = u"业务编号"_s, .field = u"OperateNO"_s, .visible = false},
         {.caption = u"客户编号"_s, .field = u"CustNo"_s, .visible = false},
         {.caption = u"业务类型"_s, .field = u"TypeID"_s, .visible = false},
         {.caption = u"业务来源"_s, .field = u"OriginID"_s, .visible = false},
         {.caption = u"业务进展"_s, .field = u"Evolve"_s, .visible = false},
         {.caption = u"合同金额"_s, .field = u"GoalAmount"_s, .visible = false},
         {.caption = u"签约日期"_s, .field = u"SignDate"_s, .visible = false},
         {.caption = u"付款期限"_s, .field = u"PaymentDate"_s, .visible = false},
         {.caption = u"预计毛利"_s, .field = u"PaymentAmount"_s, .visible = false},
         {.caption = u"附件路径"_s, .field = u"AccessoryPath"_s, .visible = false},
         {.caption = u"业务完成"_s, .field = u"EndOperate"_s, .visible = false}});
    dxDGOperate->setObjectName(u"dxDGOperate"_s);
    dxDGOperate->verticalHeader()->hide();
    dxDGOperate->horizontalHeader()->setStretchLastSection(true);
    records->addWidget(dxDGOperate);
    records->setStretchFactor(0, 1);
    records->setStretchFactor(1, 1);
    records->setChildrenCollapsible(false);
    // Minimum width is the three visible column widths plus frame room, 90 + 170 + 150 = 410, plus
    // 4 × frameWidth (414 with a 1-pixel frame), so the splitter cannot squeeze the visible
    // columns.
    dxDGOperate->setMinimumWidth(90 + 170 + 150 + 4 * dxDGOperate->frameWidth());

    auto *page = new QVBoxLayout(pnOperate);
    page->setContentsMargins(6, 6, 6, 6);
    page->setSpacing(6);
    page->addLayout(topBar);
    page->addWidget(records, 0);
    // The items group takes all spare height; the records row keeps its natural size (stretch 0).
    page->addWidget(buildItems(), 1);

    // These stay off until pageEntered, customerPopupHidden or a save turns them on, so nothing
    // can be appended before a customer is in place.
    fbtnNewOperate->setEnabled(false);
    fbtnOperateSave->setEnabled(false);
    fbtnAddItem->setEnabled(false);
    fbtnGetFiles->setEnabled(false);
    // Must follow buildBoxes and buildItems: the wiring uses their boxes, grids and buttons.
    wireRules();
}

TfrmNewOperate::~TfrmNewOperate()
{
    // The hooks are cleared so the data module no longer calls into this page once it is gone.
    m_dm.hooks.setGetFilesEnabled = nullptr;
    m_dm.hooks.setFinalCaseEnabled = nullptr;
    delete m_panel; // it may live in the main window's tab by now
}

QWidget *TfrmNewOperate::buildBoxes()
{
    db::Table *ops = m_dm.tlbOperates;
    using widgets::form::editor;
    dxLKEdtCustN_S = editors::customerBox(u"dxLKEdtCustN_S"_s, m_dm);
    dxDBEdtCreateTime = editor<widgets::DBDateEdit>(u"dxDBEdtCreateTime"_s, ops, u"CreateTime"_s);
    dxDBEdtOperateTitle = editor<widgets::DBEdit>(u"dxDBEdtOperateTitle"_s, ops, u"OperateTitle"_s);
    dxDBLEdtType = editors::typeBox(u"dxDBLEdtType"_s, m_dm, ops);
    dxDBLEdtOrigin = editors::originBox(u"dxDBLEdtOrigin"_s, m_dm, ops);
    dxDBLookupEdit1 = editors::evolveBox(u"dxDBLookupEdit1"_s, m_dm, ops);
    dxDBCalcEdtGoal = editor<widgets::DBNumericEdit>(u"dxDBCalcEdtGoal"_s, ops, u"GoalAmount"_s);
    dxDBSignDate = editor<widgets::DBDateEdit>(u"dxDBSignDate"_s, ops, u"SignDate"_s);
    dxDBDateEdit1 = editor<widgets::DBDateEdit>(u"dxDBDateEdit1"_s, ops, u"PaymentDate"_s);
    dxDBCalcEdtPayment = editor<widgets::DBNumericEdit>(u"dxDBCalcEdtPayment"_s, ops, u"PaymentAmount"_s);
    dxDBCalcEdtGoal->setDisplayFormat(editors::amountFormat());
    // Negative amounts are refused for the contract sum only; the expected profit box accepts
    // them.
    dxDBCalcEdtGoal->setRefusesNegative(true); // a contract is never worth less than nothing
    dxDBCalcEdtPayment->setDisplayFormat(editors::amountFormat());

    using widgets::form::addPair;
    using widgets::form::caption;
    auto *group = new QGroupBox(u"业务档案"_s);
    group->setObjectName(u"gbOperate"_s);
    QGridLayout *g = widgets::form::formGrid(0);
    group->setLayout(g);
    widgets::form::addWide(g, 0, caption(u"客户名称"_s), dxLKEdtCustN_S);
    widgets::form::addWide(g, 1, caption(u"业务标题"_s), dxDBEdtOperateTitle);
    addPair(g, 2, 0, caption(u"建档日期"_s), dxDBEdtCreateTime);
    addPair(g, 2, 1, caption(u"业务类型"_s), dxDBLEdtType);
    addPair(g, 3, 0, caption(u"业务来源"_s), dxDBLEdtOrigin);
    addPair(g, 3, 1, caption(u"业务进展"_s), dxDBLookupEdit1);
    addPair(g, 4, 0, caption(u"合同金额"_s), dxDBCalcEdtGoal);
    addPair(g, 4, 1, caption(u"签约日期"_s), dxDBSignDate);
    addPair(g, 5, 0, caption(u"预计毛利"_s), dxDBCalcEdtPayment);
    addPair(g, 5, 1, caption(u"付款期限"_s), dxDBDateEdit1);
    g->setRowStretch(6, 1);
    return group;
}

QWidget *TfrmNewOperate::buildItems()
{
    dxDGOperateItems = new widgets::GroupedGrid;
    dxDGOperateItems->setObjectName(u"dxDGOperateItems"_s);
    dxDGOperateItems->setDataset(
        m_dm.tlbOperateItems,
        {{.caption = u"日期"_s, .field = u"ExecDate"_s, .width = 90},
         {.caption = u"事项描述"_s, .field = u"ItemDescription"_s, .width = 220, .sort = widgets::Sort::Descending},
         {.caption = u"收支"_s, .field = u"InOrOut"_s, .width = 60},
         {.caption = u"原币金额"_s, .field = u"ItemSun"_s, .width = 100, .displayFormat = editors::amountFormat()},
         {.caption = u"币别"_s, .field = u"CurrID"_s, .width = 50},
         {.caption = u"折人民币"_s, .field = u"RMB"_s, .width = 100, .displayFormat = u"￥,0;-￥,0"_s},
         {.caption = u"闹钟"_s, .field = u"AlarmNO"_s, .width = 56, .kind = widgets::ColumnKind::Button},
         {.caption = u"事项编号"_s, .field = u"ItemNo"_s, .visible = false},
         {.caption = u"业务编号"_s, .field = u"OperateNo"_s, .visible = false},
         {.caption = u"备注"_s, .field = u"ItemMemo"_s, .visible = false}});
    // The footer sums the original-currency amount only; the RMB column gets no total.
    dxDGOperateItems->setSumFields({u"ItemSun"_s});
    connect(dxDGOperateItems, &widgets::GroupedGrid::rowDoubleClicked, this,
            [this](int row) { run([this, row] { itemDoubleClicked(row); }); });
    // The column index is ignored: AlarmNO is the only button column, so any button click means
    // the reminder of that row.
    connect(dxDGOperateItems, &widgets::GroupedGrid::buttonClicked, this,
            [this](int row, int) { run([this, row] { alarmClicked(row); }); });

    auto *group = new QGroupBox(u"业务流"_s);
    group->setObjectName(u"gbItems"_s);
    auto *bar = new QHBoxLayout;
    bar->addWidget(fbtnAddItem);
    bar->addWidget(fbtnDelItem);
    bar->addStretch(1);
    auto *layout = new QVBoxLayout(group);
    layout->addLayout(bar);
    layout->addWidget(dxDGOperateItems, 1);
    return group;
}

void TfrmNewOperate::wireRules()
{
    // QPointer guards the lambdas: they live in the data module and may be called after the
    // buttons are destroyed, in which case they do nothing.
    QPointer<QPushButton> getFiles = fbtnGetFiles;
    QPointer<QPushButton> finalCase = fbtnFinalCase;
    m_dm.hooks.setGetFilesEnabled = [getFiles](bool on) {
        if (getFiles)
            getFiles->setEnabled(on);
    };
    m_dm.hooks.setFinalCaseEnabled = [finalCase](bool on) {
        if (finalCase)
            finalCase->setEnabled(on);
    };

    editors::moveCustomerWithList(dxLKEdtCustN_S, m_dm, [this] { customerPopupHidden(); });
    // The queued call runs after the command that moved the box finishes, so the Insert check
    // below sees the customer table's final state.
    connect(dxLKEdtCustN_S, &QComboBox::currentTextChanged, this, [this] {
        // Told once the command that moved the box is done: a new customer not yet saved (the
        // box passes through the list's first row and an empty text while it is appended) has no
        // name to show, and the customer tab keeps "新建客户".
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (m_dm.tlbCust->state() != db::State::Insert)
                    emit customerBoxTextChanged(dxLKEdtCustN_S->currentText());
            },
            Qt::QueuedConnection);
    });
    connect(dxDGOperate, &QAbstractItemView::clicked, this, [this] { run([this] { operateRowClicked(); }); });

    using widgets::EnterChain;
    // Each list is a chain where Enter moves to the next box; the second one ends by pressing "详情"
    // instead of moving focus, and the last two send Enter back into the middle of that chain.
    EnterChain::install({dxLKEdtCustN_S, dxDBEdtCreateTime});
    EnterChain::install({dxDBEdtOperateTitle, dxDBLEdtType, dxDBLEdtOrigin, dxDBCalcEdtGoal, dxDBSignDate,
                         dxDBCalcEdtPayment, fbtnOperateMemo},
                        EnterChain::Last::Press);
    EnterChain::install({dxDBLookupEdit1, dxDBLEdtOrigin});
    EnterChain::install({dxDBDateEdit1, dxDBCalcEdtPayment});

    // Installed after the box's own field link, so the lock acts before the text is written.
    dxDBEdtOperateTitle->installEventFilter(this);
}

// Every grid, click and focus handler passes through sys::guarded with this page as owner, the
// same path the save code relies on to report a refused post.
void TfrmNewOperate::run(const std::function<void()> &handler) { sys::guarded(this, handler); }

bool TfrmNewOperate::eventFilter(QObject *watched, QEvent *event)
{
    // Only user focus moves count: FocusIn remembers the title as it was, FocusOut checks it in
    // titleLeft. The event is always passed on, so the box still sees it.
    if (watched == dxDBEdtOperateTitle && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
        && userMovedFocus(event)) {
        if (event->type() == QEvent::FocusIn)
            m_titleOnEntry = dxDBEdtOperateTitle->text();
        else
            run([this] { titleLeft(); });
    }
    return QWidget::eventFilter(watched, event);
}

void TfrmNewOperate::titleLeft()
{
    QString title = dxDBEdtOperateTitle->text();
    // An empty title neither triggers the lock nor derives a folder.
    if (title.isEmpty())
        return;
    db::Table &ops = *m_dm.tlbOperates;
    // The lock acts only on a saved record whose entry title was not empty and was changed: a
    // record titled "A" retyped as "B" gets "A" back and a warning. A new record never locks,
    // since Insert fails browsingOrEditing.
    if (browsingOrEditing(ops) && !m_titleOnEntry.isEmpty() && title != m_titleOnEntry) {
        // A saved record keeps its title here: it names the attachment folder.
        dxDBEdtOperateTitle->setText(m_titleOnEntry);
        title = m_titleOnEntry;
        sys::warn(savedTitleMessage(title));
    }
    // The folder always follows the customer's path and the title kept; it is written into the
    // record only for a new one, since a saved record keeps its stored path.
    OperateFolder = operateFolderOf(m_dm.tlbCust->field(u"AccessoryPath"_s).asString(), title);
    if (ops.isActive() && ops.state() == db::State::Insert)
        ops.field(u"AccessoryPath"_s).setValue(OperateFolder);
}

QString TfrmNewOperate::customerFolder() const
{
    const db::Table &cust = *m_dm.tlbCust;
    // With no customer, or a customer without a path, the attachment root is used instead.
    if (!cust.isActive() || cust.isEmpty() || cust.field(u"AccessoryPath"_s).asString().isEmpty())
        return datamodule::AccessoryRoot;
    return datamodule::accessoryFolder(cust.field(u"AccessoryPath"_s).asString());
}

void TfrmNewOperate::openLists()
{
    // Only closed tables are opened; open ones keep their current record.
    for (db::Table *t : {m_dm.tlbOperates, m_dm.tlbType, m_dm.tlbOrigin, m_dm.tlbOperateItems, m_dm.tlbEvolveType})
        if (!t->isActive())
            t->open();
}

void TfrmNewOperate::pageEntered()
{
    const db::Table &cust = *m_dm.tlbCust;
    if (cust.isActive() && !cust.isEmpty())
        dxLKEdtCustN_S->setKeyValue(cust.field(u"CustNo"_s).value());
    // Adding items is allowed only when a saved record is current.
    fbtnAddItem->setEnabled(browsingOrEditing(*m_dm.tlbOperates));
    fbtnNewOperate->setEnabled(true);
    fbtnOperateSave->setEnabled(true);
}

void TfrmNewOperate::fbtnNewOperateClick()
{
    db::Table &cust = *m_dm.tlbCust;
    // A business record hangs on its customer's number, which the customer gets when saved.
    if (!cust.isActive() || cust.isEmpty() || cust.state() == db::State::Insert || cust.field(u"CustNo"_s).isNull()) {
        sys::warn(u"请先保存客户，再新建业务！"_s);
        return;
    }
    openLists();
    db::Table &ops = *m_dm.tlbOperates;
    ops.append();
    ops.field(u"CreateTime"_s).setValue(sys::clock().today());
    // Creates the folder currently held in OperateFolder, which at this point is the one the page
    // last derived or stored.
    ensureOperateFolder(OperateFolder);
    dxDBEdtOperateTitle->setFocus(Qt::OtherFocusReason);
    // setFocus may or may not send a FocusIn; clearing afterwards leaves the entry title empty
    // either way, so the lock in titleLeft cannot fire for this new record.
    m_titleOnEntry.clear();
    fbtnOperateSave->setEnabled(true);
    // Items and attachments wait until the new record is saved and has its number and folder.
    fbtnAddItem->setEnabled(false);
    fbtnGetFiles->setEnabled(false);
    m_dm.syncAttachmentPanel(customerFolder());
}

bool TfrmNewOperate::checksPass()
{
    using widgets::form::requiredFilled;
    if (!requiredFilled({{dxDBLEdtOrigin, dxDBLEdtOrigin->text(), u"请输入客户来源！"_s},
                         {dxDBEdtOperateTitle, dxDBEdtOperateTitle->text(), u"请输入业务标题！"_s}}))
        return false;
    // An empty reason means the title can serve as a folder name; otherwise the result is whatever
    // refuse returns after pointing at the title box with the reason.
    const QString why = titleFolderRefusal(dxDBEdtOperateTitle->text(), widgets::boxCaption(dxDBEdtOperateTitle));
    return why.isEmpty() || widgets::form::refuse(dxDBEdtOperateTitle, why);
}

void TfrmNewOperate::fbtnOperateSaveClick()
{
    if (!checksPass())
        return;
    db::Table &ops = *m_dm.tlbOperates;
    // The folder is the record's own: a new record's from its title, a saved one's as stored
    // (not the folder of the record whose title was left last).
    const QString custPath = m_dm.tlbCust->field(u"AccessoryPath"_s).asString();
    // A new record's folder comes from the typed title, e.g. customer path P and title "T" give
    // operateFolderOf(P, "T"), written into AccessoryPath before the post.
    if (ops.state() == db::State::Insert) {
        OperateFolder = operateFolderOf(custPath, dxDBEdtOperateTitle->text());
        ops.field(u"AccessoryPath"_s).setValue(OperateFolder);
    } else if (ops.isActive() && !ops.isEmpty()) {
        const QString stored = ops.field(u"AccessoryPath"_s).asString();
        // A saved record without a stored path falls back to one derived from its stored title,
        // not from the box.
        OperateFolder = stored.isEmpty() ? operateFolderOf(custPath, ops.field(u"OperateTitle"_s).asString()) : stored;
    }
    // A refused post throws: the error is reported and nothing below runs.
    widgets::saveRecord(ops);
    // Reached only after a successful post, so items and attachments are enabled only for a stored
    // record whose folder exists.
    fbtnAddItem->setEnabled(true);
    m_dm.syncAttachmentPanel(ensureOperateFolder(OperateFolder));
    fbtnGetFiles->setEnabled(true);
}

void TfrmNewOperate::fbtnDelOperateClick()
{
    db::Table &ops = *m_dm.tlbOperates;
    // Deleting is allowed on a stored record, or on an unsaved new record even when the table is
    // otherwise empty.
    if (!ops.isActive() || (ops.isEmpty() && ops.state() != db::State::Insert))
        return;
    if (!sys::confirm(u"你想删除该记录吗？"_s))
        return;
    try {
        ops.remove();
    } catch (const db::Error &) {
        // The store keeps a record that still has items; anything else is reported as it is.
        if (m_dm.tlbOperateItems->isActive() && !m_dm.tlbOperateItems->isEmpty()) {
            sys::warn(u"请先删除业务流！"_s);
            return;
        }
        // Other store errors, or the same error with no items shown, go on to the guard that
        // called this handler.
        throw;
    }
}

void TfrmNewOperate::fbtnOperateMemoClick()
{
    db::Table &ops = *m_dm.tlbOperates;
    if (!ops.isActive())
        return;
    // A new record is saved (with the page's checks) before its money can be summed.
    if (ops.state() == db::State::Insert) {
        fbtnOperateSaveClick();
        // Still in Insert means the checks refused; a refused post throws and leaves this method
        // before reaching here.
        if (ops.state() == db::State::Insert)
            return;
    }
    if (ops.isEmpty())
        return;
    // The received-money sum is stored in the record before the detail window reads it.
    storeReceivedMoney(ops, *m_dm.qrysummoney);
    TfrmOperateDetail detail(m_dm, OperateFolder, this);
    detail.exec();
}

void TfrmNewOperate::fbtnAddItemClick()
{
    const db::Table &ops = *m_dm.tlbOperates;
    // Items hang on the record's OperateNO, so a record that is new or has no number yet gets
    // none.
    if (!ops.isActive() || ops.isEmpty() || ops.state() == db::State::Insert || ops.field(u"OperateNO"_s).isNull())
        return;
    TfrmItems items(m_dm, TfrmItems::Start::NewItem, this);
    items.exec();
}

void TfrmNewOperate::fbtnDelItemClick()
{
    db::Table &items = *m_dm.tlbOperateItems;
    if (!items.isActive() || items.isEmpty())
        return;
    if (sys::confirm(u"你想删除该记录吗？"_s))
        items.remove();
}

void TfrmNewOperate::fbtnGetFilesClick()
{
    attachments::TfrmGetFiles files(m_dm, this);
    files.exec();
}

void TfrmNewOperate::fbtnFinalCaseClick()
{
    const db::Table &ops = *m_dm.tlbOperates;
    if (!ops.isActive() || (ops.isEmpty() && ops.state() != db::State::Insert))
        return;
    TfrmEndOperate end(m_dm, this);
    end.exec();
}

void TfrmNewOperate::itemDoubleClicked(int row)
{
    db::Table &items = *m_dm.tlbOperateItems;
    if (row < 0 || row >= items.recordCount())
        return;
    // The dataset must stand on the row first: CurrentItem opens whatever item the table is on
    // when the dialog is built.
    items.moveTo(row);
    // Modeless and deleted on close, so the page stays usable while the item is open.
    auto *dialog = new TfrmItems(m_dm, TfrmItems::Start::CurrentItem, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->show();
}

void TfrmNewOperate::alarmClicked(int row)
{
    db::Table &items = *m_dm.tlbOperateItems;
    if (row < 0 || row >= items.viewRowCount())
        return;
    // The number is read from the view row without moving the items table; 0 means the item has no
    // reminder and nothing opens.
    const int alarmNo = items.rowValue(row, items.fieldIndex(u"AlarmNO"_s)).toInt();
    if (alarmNo == 0)
        return;
    db::Table &alarm = *m_dm.tlbAlarm;
    if (!alarm.isActive())
        alarm.open();
    // locate also positions tlbAlarm on that reminder, which is the record the reminder window
    // opens on.
    if (!alarm.locate(u"AlarmNo"_s, alarmNo)) {
        sys::warn(u"找不到这一事项的闹钟，它可能已在闹钟设置中删除。"_s);
        return;
    }
    TfrmAlarm window(m_dm, this);
    window.exec();
}

void TfrmNewOperate::customerPopupHidden()
{
    const db::Table &cust = *m_dm.tlbCust;
    // Nothing is emitted when no customer is shown; the buttons and the attachment panel are still
    // updated.
    if (cust.isActive() && !cust.isEmpty())
        emit customerChosen(cust.field(u"CreateTime"_s).asString());
    fbtnNewOperate->setEnabled(true);
    fbtnOperateSave->setEnabled(true);
    fbtnAddItem->setEnabled(true);
    m_dm.syncAttachmentPanel(customerFolder());
}

void TfrmNewOperate::operateRowClicked()
{
    db::Table &ops = *m_dm.tlbOperates;
    // Calls the table's afterScroll handler, when one is set, as if the record had just moved,
    // then refreshes the attachment title for the record now current.
    if (ops.isActive() && ops.afterScroll)
        ops.afterScroll(ops);
    m_dm.updateAttachmentTitle();
}

} // namespace business
