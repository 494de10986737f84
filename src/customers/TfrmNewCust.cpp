/*
 * Builds the new-customer page: a customer group bound to tlbCust, and a contact group whose grid
 * and boxes are bound to tlbLinkman. wireRules ties the save and add buttons to the customer
 * dataset's signals and to typing in the boxes. It also protects a saved customer's short name
 * through an event filter and installs the data module's custMemoText hook, which the destructor
 * removes. A new customer starts with newCustomer, which appends a record and dates it today.
 * "保存客户" checks the required boxes and saves; after that, contacts may be added and saved.
 */
#include "customers/TfrmNewCust.h"

#include "customers/ContactBoxes.h"
#include "customers/CustomerBoxes.h"
#include "customers/CustomerMemo.h"
#include "customers/CustomerRules.h"
#include "customers/FormParts.h"
#include "customers/TfrmLinkmanDetail.h"
#include "customers/Tfrmcustdetail.h"
#include "platform/services/Guard.h"
#include "platform/services/Services.h"
#include "platform/system/TextFormat.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/DBHyperLinkEdit.h"
#include "platform/widgets/DBLookupCombo.h"
#include "platform/widgets/DBMemo.h"
#include "platform/widgets/EnterChain.h"
#include "platform/widgets/RecordActions.h"
#include "datamodule/DMOrvane.h"
#include "datamodule/PrintDispatch.h"
#include "platform/report/ReportEngine.h"

#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace customers {

namespace {

// Whether a focus change is the user moving between boxes, not a drop-down opening or
// another window taking the focus for a while.
bool userMovedFocus(const QEvent *event)
{
    // The cast holds because eventFilter calls this only for FocusIn and FocusOut events, which
    // are QFocusEvents.
    const auto reason = static_cast<const QFocusEvent *>(event)->reason();
    // Popup and window-activation changes are ignored, so opening a drop-down or a message box
    // neither records nor checks the short name.
    return reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason;
}

} // namespace

TfrmNewCust::TfrmNewCust(datamodule::TDMOrvane *dm, QWidget *parent) : QWidget(parent), m_dm(dm)
{
    setObjectName(u"frmNewCust"_s);
    setWindowTitle(u"新建客户"_s);

    pnCust = new QFrame(this);
    pnCust->setObjectName(u"pnCust"_s);
    // m_panel keeps the panel for the destructor, which deletes it even after it has been moved
    // into another window.
    m_panel = pnCust;
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(pnCust);

    // The form takes the page's width, maximised too, as the business page does.
    auto *body = new QWidget(pnCust);
    auto *bodyRow = new QHBoxLayout(pnCust);
    bodyRow->setContentsMargins(0, 0, 0, 0);
    bodyRow->addWidget(body, 1);
    auto *page = new QVBoxLayout(body);
    page->setContentsMargins(6, 6, 6, 6);
    page->setSpacing(6);
    auto *custGroup = new QGroupBox(u"客户资料"_s);
    custGroup->setObjectName(u"gbCust"_s);
    auto *contactGroup = new QGroupBox(u"联系人"_s);
    contactGroup->setObjectName(u"gbLinkman"_s);
    page->addWidget(custGroup);
    // Stretch 1 gives the contact group all spare height; the customer group keeps its own size.
    page->addWidget(contactGroup, 1);
    buildCustomerSection(custGroup);
    buildContactSection(contactGroup);
    // wireRules uses the buttons and boxes that both sections create, so it must run after them.
    wireRules();
    // The label is filled for whatever record tlbCust already holds.
    showCreateTime();
}

TfrmNewCust::~TfrmNewCust()
{
    // The hook is removed so the data module stops asking this page for memo text once the page is
    // gone.
    if (m_dm)
        m_dm->hooks.custMemoText = nullptr;
    delete m_panel; // it may live in the main window's tab by now
}

void TfrmNewCust::buildCustomerSection(QWidget *group)
{
    const BoxSet boxes(customerBoxes(), BoxWindow::Page, *m_dm, m_dm->tlbCust);
    using widgets::DBEdit;
    using widgets::DBHyperLinkEdit;
    using widgets::DBLookupCombo;
    dxDBEditCustNum = boxes.get<DBEdit>(u"CustNum"_s);
    takeCustomerBoxes(boxes);
    dxMemoCust->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Kept for wireRules, which watches each of these boxes for edits.
    m_customerTextBoxes = boxes.all<DBEdit>();
    lblCreateTime = new QLabel;
    lblCreateTime->setObjectName(u"lblCreateTime"_s);
    lblCreateTime->setMinimumWidth(80);

    FbtnSaveCust = form::button(u"保存客户"_s, u"FbtnSaveCust"_s, pnCust, [this] { FbtnSaveCustClick(); });
    FlatButton2 = form::button(u"详情"_s, u"FlatButton2"_s, pnCust, [this] { FlatButton2Click(); });
    FbtnAddTime = form::button(u"插入时间"_s, u"FbtnAddTime"_s, pnCust, [this] { FbtnAddTimeClick(); });
    FbtnLarge = form::button(u"放大"_s, u"FbtnLarge"_s, pnCust, [this] { FbtnLargeClick(); });

    QGridLayout *g = form::formGrid(form::customerNoteWidth());
    group->setLayout(g);
    boxes.addPair(g, 0, 0, u"CustNum"_s);
    boxes.addPair(g, 0, 1, u"CustLevel"_s);
    boxes.addPair(g, 1, 0, u"CustName_S"_s);
    boxes.addPair(g, 1, 1, u"CustDistdb"_s);
    boxes.addPair(g, 2, 0, u"BussinessLicence"_s);
    boxes.addPair(g, 2, 1, u"CustTypeName"_s);
    boxes.addPair(g, 3, 0, u"Address"_s);
    boxes.addPair(g, 3, 1, u"PostCode"_s);
    boxes.addPair(g, 4, 0, u"Phone1"_s);
    boxes.addPair(g, 4, 1, u"Phone2"_s);
    boxes.addPair(g, 5, 0, u"Fax"_s);
    boxes.addPair(g, 5, 1, u"Email"_s);
    boxes.addPair(g, 6, 0, u"HomePage"_s);
    // The creation time is a plain label, not a bound box; showCreateTime and newCustomer fill it.
    form::addPair(g, 6, 1, form::caption(u"建档时间:"_s), lblCreateTime);
    g->addWidget(boxes.caption(u"CustMemo"_s), 7, 0, Qt::AlignRight | Qt::AlignTop);
    g->addWidget(dxMemoCust, 7, 1, 1, 4);
    // Three text lines plus 10 pixels; with a line spacing of 17 pixels, the memo is 3 × 17 + 10 =
    // 61 pixels high.
    dxMemoCust->setFixedHeight(3 * dxMemoCust->fontMetrics().lineSpacing() + 10);

    auto *side = new QVBoxLayout;
    side->addWidget(FbtnSaveCust);
    side->addWidget(FlatButton2);
    side->addStretch();
    // The save and detail buttons span rows 0 to 6 in column 5, beside every customer pair; the
    // memo's buttons sit beside it in row 7.
    g->addLayout(side, 0, 5, 7, 1);
    auto *memoSide = new QVBoxLayout;
    memoSide->addWidget(FbtnAddTime);
    memoSide->addWidget(FbtnLarge);
    memoSide->addStretch();
    g->addLayout(memoSide, 7, 5);
}

void TfrmNewCust::buildContactSection(QWidget *group)
{
    db::Table *lk = m_dm->tlbLinkman;
    const BoxSet boxes(contactBoxes(), BoxWindow::Page, *m_dm, lk);
    using widgets::DBEdit;
    using widgets::DBHyperLinkEdit;
    takeContactBoxes(boxes);
    m_contactTextBoxes = boxes.all<DBEdit>();

    // Room for a five-character name such as "欧阳娜娜娜" with the cell's margins.
    const int nameWidth = fontMetrics().horizontalAdvance(u"欧阳娜娜娜"_s) + 16;
    widgets::ColumnLayout columns{
        {.caption = u"姓名"_s, .field = u"Name"_s, .width = nameWidth, .sort = widgets::Sort::Descending},
        {.caption = u"办公室电话"_s, .field = u"PhoneOffice"_s, .width = 100},
        {.caption = u"手机"_s, .field = u"MobilePhone"_s, .width = 96}};
    // The keys and the page's other contact fields ride along hidden.
    for (const QString &key : {u"LinkmanNO"_s, u"CustNo"_s})
        columns << widgets::ColumnSpec{.caption = key, .field = key, .visible = false};
    // Every contact box the page shows (a non-empty pageName) that is not yet a column is added as
    // a hidden one, so each shown field is also a grid column.
    for (const Box &box : contactBoxes()) {
        const auto shown = [&](const widgets::ColumnSpec &column) { return column.field == box.field; };
        if (!box.pageName.isEmpty() && std::ranges::none_of(columns, shown))
            columns << widgets::ColumnSpec{.caption = box.field, .field = box.field, .visible = false};
    }
    dxDGLinkman = new widgets::DBGrid(lk, columns);
    dxDGLinkman->setObjectName(u"dxDGLinkman"_s);
    dxDGLinkman->setAllowDelete(true);
    // The width is the three visible columns (name + 100 + 96), the scroll bar and both frame
    // edges. With a 70-pixel name column, a 17-pixel bar and a 1-pixel frame: 70 + 196 + 17 + 2 =
    // 285.
    dxDGLinkman->setFixedWidth(nameWidth + 100 + 96 + dxDGLinkman->verticalScrollBar()->sizeHint().width()
                               + 2 * dxDGLinkman->frameWidth());
    dxDGLinkman->verticalHeader()->hide();

    FbtnAddLinkman = form::button(u"添加联系人"_s, u"FbtnAddLinkman"_s, pnCust, [this] { FbtnAddLinkmanClick(); });
    FbtnSaveLinkman = form::button(u"保存联系人"_s, u"FbtnSaveLinkman"_s, pnCust, [this] { FbtnSaveLinkmanClick(); });
    FbtnDelLkman = form::button(u"删除"_s, u"FbtnDelLkman"_s, pnCust, [this] { FbtnDelLkmanClick(); });
    FbtnLinkmanMemo = form::button(u"详情"_s, u"FbtnLinkmanMemo"_s, pnCust, [this] { FbtnLinkmanMemoClick(); });

    QGridLayout *grid = form::formGrid(0);
    addContactBoxes(boxes, grid);
    // Row 7 takes spare height so the contact boxes stay at the top; columns 1 and 4 take spare
    // width.
    grid->setRowStretch(7, 1);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(4, 1);

    auto *left = new QGridLayout;
    left->setSpacing(4);
    left->addWidget(dxDGLinkman, 0, 0, 1, 2);
    left->addWidget(FbtnAddLinkman, 1, 0);
    left->addWidget(FbtnSaveLinkman, 1, 1);
    left->addWidget(FbtnDelLkman, 2, 0);
    left->addWidget(FbtnLinkmanMemo, 2, 1);

    auto *row = new QHBoxLayout(group);
    row->addLayout(left, 0);
    row->addLayout(grid, 1);
}

void TfrmNewCust::wireRules()
{
    // Both contact buttons start disabled; followCustomer and the typing handlers enable them.
    FbtnAddLinkman->setEnabled(false);
    FbtnSaveLinkman->setEnabled(false);

    // Leaving a customer box after typing in it makes the customer savable again.
    for (widgets::DBEdit *box : std::as_const(m_customerTextBoxes))
        connect(box, &widgets::DBEdit::exited, this, [this, box] {
            // Only a box changed by typing enables saving; leaving an untouched box enables
            // nothing.
            if (box->isModified())
                FbtnSaveCust->setEnabled(true);
        });
    connect(dxMemoCust, &widgets::DBMemo::exited, this, [this] {
        if (dxMemoCust->isModified())
            FbtnSaveCust->setEnabled(true);
    });

    // A typed contact change may be saved only while the customer has nothing unsaved.
    for (widgets::DBEdit *box : std::as_const(m_contactTextBoxes))
        connect(box, &QLineEdit::textEdited, this, [this, box] {
            if (box->isModified())
                enableSaveLinkman();
        });

    // Double-clicking the customer's mail link starts a new contact from the customer's short name
    // and mail.
    connect(dxDBHLEdtMail, &widgets::DBHyperLinkEdit::linkDoubleClicked, this,
            [this] { run([this] { addressBookContact(); }); });
    // Without a showAddressBook handler, the double-click does nothing.
    connect(dxDBHLEdtLKEmail, &widgets::DBHyperLinkEdit::linkDoubleClicked, this, [this] {
        if (showAddressBook)
            run(showAddressBook);
    });

    using widgets::EnterChain;
    // Enter moves through the customer boxes in this order and ends at the memo.
    EnterChain::install({dxDBEditCustNum, dxDBEditCustN_S, dxDBEditLicense, dxDBEditAddress, dxDBEditPostCode,
                         dxDBEditFax, dxDBEditPhone1, dxDBEditPhone2, dxDBLookupEdit1, dxDBLookupEdit2,
                         dxDBHLEdtHomePage, dxMemoCust});
    EnterChain::install({dxDBHLEdtMail, dxDBLookupEdit3, dxDBHLEdtHomePage});
    // The contact chain ends at the "详情" button, and Last::Press is passed for that end.
    EnterChain::install({dxDBEditLKName, dxDBEditLKDepDuty, dxDBEditLKOPhone, dxDBEditLKFax, dxDBEditLKMPhone,
                         dxDBEditLKHPhone, dxDBHLEdtLKEmail, dxDBEditLKPostCode, dxDBEditLKOAddress,
                         dxDBEditLKHAddress, dxDBHLEdtLKHomePage, FbtnLinkmanMemo},
                        EnterChain::Last::Press);

    // Installed after the box's own field link, so the lock acts before the text is written.
    dxDBEditCustN_S->installEventFilter(this);
    // Clicks on the two district lookups reload the district table before the list opens.
    dxDBLookupEdit2->installEventFilter(this);
    dxDBLookupEdit3->installEventFilter(this);

    db::Table *cust = m_dm->tlbCust;
    // Moving to another record and changing state can both change the date that should be shown.
    connect(cust, &db::Dataset::recordChanged, this, &TfrmNewCust::showCreateTime);
    connect(cust, &db::Dataset::stateChanged, this, &TfrmNewCust::showCreateTime);
    // The buttons follow the current customer: whether it is saved, and what is left unsaved.
    connect(cust, &db::Dataset::stateChanged, this, &TfrmNewCust::followCustomer);
    connect(cust, &db::Dataset::currentChanged, this, &TfrmNewCust::followCustomer);
    connect(cust, &db::Dataset::fieldChanged, this, &TfrmNewCust::followCustomer);
    connect(cust, &db::Dataset::opened, this, &TfrmNewCust::followCustomer);
    connect(cust, &db::Dataset::closed, this, &TfrmNewCust::followCustomer);

    // The data module copies the memo into every customer post; a memo that only shows the
    // stored text has nothing to add (and may be behind while a window walks many rows).
    m_dm->hooks.custMemoText = [memo = QPointer<widgets::DBMemo>(dxMemoCust),
                                cust = QPointer<db::Table>(cust)]() -> std::optional<QString> {
        // With no memo, no typed change, no table, or controls disabled, the hook offers nothing
        // and the stored value stands.
        if (!memo || !memo->isModified() || !cust || cust->controlsDisabled())
            return std::nullopt;
        return memo->storedText();
    };
}

bool TfrmNewCust::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == dxDBEditCustN_S) {
        if (event->type() == QEvent::FocusIn && userMovedFocus(event)) {
            // The text on entry is what a saved customer's short name is put back to on leaving.
            m_shortNameOnEntry = dxDBEditCustN_S->text();
        } else if (event->type() == QEvent::FocusOut && userMovedFocus(event)) {
            // A saved customer keeps its short name here: it names the attachment folder.
            const db::State state = m_dm->tlbCust->state();
            // Only a stored customer (Browse or Edit) is checked; during Insert the name may
            // change freely, and an emptied box passes.
            if (!dxDBEditCustN_S->text().isEmpty() && (state == db::State::Browse || state == db::State::Edit)
                && dxDBEditCustN_S->text() != m_shortNameOnEntry) {
                // The old name is restored before the warning is shown.
                dxDBEditCustN_S->setText(m_shortNameOnEntry);
                sys::warn(savedShortNameMessage(m_shortNameOnEntry));
            }
        }
    } else if ((watched == dxDBLookupEdit2 || watched == dxDBLookupEdit3) && event->type() == QEvent::MouseButtonPress) {
        // Districts added meanwhile in their editor appear.
        run([this] {
            // Closing and reopening rereads the district table, so districts added since then
            // appear in the list.
            m_dm->tlbCustDist->close();
            m_dm->tlbCustDist->open();
        });
    }
    // The event is always passed on; the filter never consumes it.
    return QWidget::eventFilter(watched, event);
}

void TfrmNewCust::run(const std::function<void()> &handler) { sys::guarded(pnCust, handler); }

void TfrmNewCust::followCustomer()
{
    const db::Table &cust = *m_dm->tlbCust;
    // Contacts may be added to every saved customer (a new one has no number for them yet).
    FbtnAddLinkman->setEnabled(customerHasNumber(cust));
    // "保存客户": a new customer, or a change written into the record (a choice, a box left
    // after typing, the detail window closed unsaved) is left to save; a customer stored (by
    // "保存客户", or posted when the user moved on), cancelled or left for another is not.
    // Typing still in a box counts once the box is left.
    if (cust.isActive() && (cust.state() == db::State::Insert || (cust.state() == db::State::Edit && cust.isModified())))
        FbtnSaveCust->setEnabled(true);
    else if (!cust.isEditing())
        FbtnSaveCust->setEnabled(false);
}

void TfrmNewCust::showCreateTime()
{
    const db::Table &cust = *m_dm->tlbCust;
    if (cust.state() == db::State::Insert) {
        // The flag dates a new record once, so later signals during Insert leave the date alone.
        if (!m_newCustomerDated) {
            lblCreateTime->setText(sys::shortDate(sys::clock().today()));
            m_newCustomerDated = true;
        }
        return;
    }
    // Leaving Insert clears the flag, so the next new customer is dated again.
    m_newCustomerDated = false;
    const bool shown = cust.isActive() && !cust.isEmpty();
    // A closed or empty table shows nothing; a stored customer shows its CreateTime as a short
    // date.
    lblCreateTime->setText(shown ? sys::shortDate(cust.field(u"CreateTime"_s).asDate()) : QString());
}

void TfrmNewCust::setCreateTimeText(const QString &text) { lblCreateTime->setText(text); }

void TfrmNewCust::registerPrintStep(datamodule::PrintDispatch &dispatch, const QString &pageName)
{
    // The dispatch outlives the window: a step left behind prints nothing.
    dispatch.setStep(pageName, [self = QPointer(this)](report::ReportEngine &engine) {
        // Once the page is destroyed, the step is skipped.
        if (!self || !self->m_dm)
            return;
        db::Table &cust = *self->m_dm->tlbCust;
        // A customer without a number (not yet saved) prints nothing.
        if (!cust.isActive() || cust.field(u"CustNO"_s).isNull())
            return;
        // The report reads the customer's rows; the boxes stay put meanwhile.
        db::Dataset::ControlsGuard frozen(cust);
        // CurCustNo hands the current customer's number to the report.
        datamodule::printReport(engine, u"data\\Report\\Customer.frf"_s, &cust,
                         {{u"CurCustNo"_s, cust.field(u"CustNo"_s).asInteger()}});
    });
}

void TfrmNewCust::newCustomer()
{
    // The date and flag are set before append, so showCreateTime finds the flag already set during
    // the Insert signals and keeps this date.
    lblCreateTime->setText(sys::shortDate(sys::clock().today()));
    m_newCustomerDated = true;
    m_dm->tlbCust->open();
    m_dm->tlbCust->append();
    FbtnSaveCust->setEnabled(true);
    // Closing the contact table empties the contact grid, since the new customer has no contacts
    // yet.
    m_dm->tlbLinkman->close();
    dxDBEditCustNum->setFocus(Qt::OtherFocusReason);
}

void TfrmNewCust::FbtnSaveCustClick()
{
    // Required lookups and the short name are checked first; either failure leaves the record
    // unsaved and the buttons unchanged.
    if (!form::requiredBoxesFilled(pageCheckOrder(), dxDBLookupEdit1, dxDBLookupEdit2, dxDBEditCustN_S)
        || !form::shortNameUsable(dxDBEditCustN_S))
        return;
    const QString shortName = dxDBEditCustN_S->text();
    // The label's text is saved as the creation time, and the returned folder is the one the
    // attachment panel then follows.
    const QString folder = saveCustomer(*m_dm->tlbCust, shortName, QVariant(lblCreateTime->text()));
    FbtnSaveCust->setEnabled(false);
    FbtnAddLinkman->setEnabled(true);
    m_dm->syncAttachmentPanel(folder);
    emit customerSaved(shortName);
}

bool TfrmNewCust::mayAddContact()
{
    if (customerHasNumber(*m_dm->tlbCust))
        return true;
    sys::warn(saveCustomerFirstMessage());
    return false;
}

void TfrmNewCust::appendContact()
{
    m_dm->tlbLinkman->open();
    m_dm->tlbLinkman->append();
}

void TfrmNewCust::FbtnAddLinkmanClick()
{
    if (!mayAddContact())
        return;
    appendContact();
    dxDBEditLKName->setFocus(Qt::OtherFocusReason);
}

// Enabled only while "保存客户" is disabled, so a contact can't be saved while the customer has
// unsaved changes.
void TfrmNewCust::enableSaveLinkman() { FbtnSaveLinkman->setEnabled(!FbtnSaveCust->isEnabled()); }

void TfrmNewCust::addressBookContact()
{
    if (!mayAddContact())
        return;
    const QString name = dxDBEditCustN_S->text();
    const QString mail = dxDBHLEdtMail->text();
    appendContact();
    db::Table &lk = *m_dm->tlbLinkman;
    // The new contact takes the customer's short name and mail as read before appending.
    lk.field(u"Name"_s).setValue(name);
    lk.field(u"Email"_s).setValue(mail);
    // Left unsaved, like a contact typed in: "保存联系人" stores it.
    enableSaveLinkman();
    if (showAddressBook)
        showAddressBook();
}

void TfrmNewCust::FbtnSaveLinkmanClick()
{
    db::Table &lk = *m_dm->tlbLinkman;
    if (contactShown(lk))
        widgets::saveRecord(lk);
}

void TfrmNewCust::FbtnDelLkmanClick()
{
    widgets::deleteRecord(*m_dm->tlbLinkman);
}

void TfrmNewCust::FlatButton2Click()
{
    // The dialog is modal and local, so the connection ends when it returns.
    Tfrmcustdetail detail(m_dm, pnCust->window());
    connect(&detail, &Tfrmcustdetail::customerSaved, this, [this] {
        FbtnSaveCust->setEnabled(false); // saved there: nothing is left to save here
        FbtnAddLinkman->setEnabled(true);
    });
    detail.exec();
}

void TfrmNewCust::FbtnLinkmanMemoClick()
{
    TfrmLinkmanDetail detail(m_dm, pnCust->window());
    detail.exec();
}

void TfrmNewCust::FbtnAddTimeClick()
{
    // A memo with no bound field is not stamped.
    if (!dxMemoCust->field())
        return;
    stampMemo(dxMemoCust);
    // A stamp changes the record, so the customer becomes savable again.
    FbtnSaveCust->setEnabled(true);
}

void TfrmNewCust::FbtnLargeClick()
{
    showLargeCustomerMemo(pnCust->window(), *m_dm, dxDBEditCustN_S->text(), dxMemoCust);
}

} // namespace customers
