/*
 * Builds the address-book dialog over the data module's tlbAddressBook. A grid lists the contacts,
 * with the company column named by a delegate, and the shared contact boxes sit below it. Buttons
 * add, save, delete, annotate and print entries. Each showing opens and refreshes the table and
 * reloads the customer names the delegate uses. A double click on a row mails the row's e-mail
 * address, unless the field is empty or holds the no-address marker. Database work in the handlers
 * runs through sys::guarded, which reports failures in the error box.
 */
#include "customers/TfrmAddress.h"

#include "business/TfrmMemo.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "platform/report/ReportEngine.h"
#include "platform/services/Guard.h"
#include "platform/services/Services.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/DBHyperLinkEdit.h"
#include "platform/widgets/EnterChain.h"
#include "platform/widgets/FormBuilders.h"
#include "platform/widgets/RecordActions.h"
#include "datamodule/DMOrvane.h"
#include "datamodule/PrintDispatch.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace customers {

namespace {
// An e-mail field's stand-in for "no address".
const QString NoAddress = u"nil"_s;

// The "公司" column: the contact's customer number shown as the customer's short name (an
// entry of no customer shows nothing).
class CompanyDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Rebuilds the number-to-short-name table from Customers.DB on the given alias. Clearing it
    // first drops customers deleted since the last load.
    void load(const QString &alias)
    {
        m_names.clear();
        db::Query names;
        names.setAlias(alias);
        names.setSql(u"SELECT CustNo, CustName_S FROM \"Customers.DB\" Customers"_s);
        names.open();
        // QHash::insert replaces an existing key, so a repeated CustNo keeps the name of the later
        // row.
        for (names.first(); !names.eof(); names.next())
            m_names.insert(names.field(u"CustNo"_s).value().toLongLong(), names.field(u"CustName_S"_s).asString());
    }
    QString displayText(const QVariant &value, const QLocale &) const override
    {
        // A null CustNo shows nothing. A number that is not in the table also shows nothing,
        // because QHash::value returns an empty string for a missing key.
        return value.isNull() ? QString() : m_names.value(value.toLongLong());
    }

private:
    QHash<qint64, QString> m_names;
};
} // namespace

// Only the widgets are built here; the table is opened and refreshed in showEvent.
TfrmAddress::TfrmAddress(datamodule::TDMOrvane &dm, QWidget *parent) : QDialog(parent), m_dm(dm)
{
    setObjectName(u"frmAddress"_s);
    setWindowTitle(u"通讯录"_s);
    db::Table *book = dm.tlbAddressBook;

    lblTitle = new QLabel(u"通讯录"_s, this);
    lblTitle->setObjectName(u"lblTitle"_s);
    lblTitle->setFrameShape(QFrame::StyledPanel);
    lblTitle->setAlignment(Qt::AlignCenter);
    QFont titleFont = lblTitle->font();
    titleFont.setBold(true);
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.25);
    lblTitle->setFont(titleFont);
    lblTitle->setMinimumHeight(32);

    using widgets::ColumnKind;
    using widgets::Sort;
    // Hidden columns keep the other fields in the grid without showing them. CustNo appears twice:
    // visible as the company column and hidden as itself.
    auto hidden = [](const QString &field) { return widgets::ColumnSpec{.caption = field, .field = field, .visible = false}; };
    dxDGAddressBook = new widgets::DBGrid(
        book,
        {{.caption = u"姓名"_s, .field = u"Name"_s, .width = 80, .sort = Sort::Ascending},
         {.caption = u"公司"_s, .field = u"CustNo"_s, .width = 110, .readOnly = true},
         {.caption = u"办公电话"_s, .field = u"PhoneOffice"_s, .width = 110},
         {.caption = u"手机"_s, .field = u"MobilePhone"_s, .width = 110},
         {.caption = u"Email"_s, .field = u"Email"_s, .width = 170, .kind = ColumnKind::HyperLink},
         hidden(u"LinkmanNO"_s), hidden(u"CustNo"_s), hidden(u"DepDuty"_s), hidden(u"Fax"_s),
         hidden(u"PhoneHome"_s), hidden(u"OfficeAddress"_s), hidden(u"HomeAddress"_s), hidden(u"PostCode"_s),
         hidden(u"HomePage"_s)},
        this);
    dxDGAddressBook->setObjectName(u"dxDGAddressBook"_s);
    m_companies = new CompanyDelegate(dxDGAddressBook);
    // Index 1 is the visible CustNo column in the list above. If the column specs are reordered,
    // the delegate would name a different column.
    dxDGAddressBook->setItemDelegateForColumn(1, m_companies);
    dxDGAddressBook->horizontalHeader()->setStretchLastSection(true);
    dxDGAddressBook->setMinimumSize(500, 220);

    // The contact boxes are built as page boxes bound to tlbAddressBook, the same table the grid
    // shows.
    const BoxSet boxes(contactBoxes(), BoxWindow::Page, dm, book);
    // This has to run before dxDBHLEdtLKEmail is used on the next line, because it fills the
    // ContactEditors members from the box set.
    takeContactBoxes(boxes);
    dxDBHLEdtLKEmail->setMaxLength(50);
    auto *form = widgets::form::formGrid(0);
    addContactBoxes(boxes, form);

    using widgets::form::button;
    fbtnAddress = button(u"添加"_s, u"fbtnAddress"_s, this, [this] { fbtnAddressClick(); });
    fbtnSave = button(u"保存"_s, u"fbtnSave"_s, this, [this] { fbtnSaveClick(); });
    fbtnDelAddress = button(u"删除"_s, u"fbtnDelAddress"_s, this, [this] { fbtnDelAddressClick(); });
    FbtnLinkmanMemo = button(u"备注"_s, u"FbtnLinkmanMemo"_s, this, [this] { FbtnLinkmanMemoClick(); });
    FlatButton1 = button(u"打印"_s, u"FlatButton1"_s, this, [this] { FlatButton1Click(); });
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton *b : {fbtnAddress, fbtnSave, fbtnDelAddress, FbtnLinkmanMemo, FlatButton1})
        buttons->addWidget(b);
    buttons->addWidget(widgets::form::closeButton(this));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblTitle);
    layout->addWidget(dxDGAddressBook, 1);
    layout->addLayout(form);
    layout->addLayout(buttons);
    resize(640, 620);

    // datasetRow maps the view index to a row of the table. A negative row means no table row is
    // under the click, and the click is ignored.
    connect(dxDGAddressBook, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &index) {
        const int row = dxDGAddressBook->datasetRow(index);
        if (row >= 0)
            sys::guarded(this, [this, row] { dxDGAddressBookDblClick(row); });
    });

    using widgets::EnterChain;
    // Enter moves through these boxes in this order.
    EnterChain::install({dxDBEditLKName, dxDBEditLKDepDuty, dxDBEditLKOPhone, dxDBHLEdtLKEmail, dxDBEditLKPostCode,
                         dxDBEditLKOAddress, dxDBEditLKHAddress, dxDBHLEdtLKHomePage});
    // Fax, mobile and home phone go round among themselves; Enter never leads into them.
    EnterChain::install({dxDBEditLKHPhone, dxDBEditLKFax, dxDBEditLKMPhone, dxDBEditLKHPhone});
}

// The dialog is centred on every showing. The table work is guarded, so a failure to open is
// reported while the dialog stays up.
void TfrmAddress::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    widgets::centerOnScreen(this);
    sys::guarded(this, [this] {
        db::Table &book = *m_dm.tlbAddressBook;
        if (!book.isActive())
            book.open();
        // Contacts added on the customer page since the last opening are listed too.
        book.refresh();
        // The cast holds because the constructor always creates m_companies as a CompanyDelegate.
        static_cast<CompanyDelegate *>(m_companies)->load(book.alias());
    });
}

void TfrmAddress::fbtnAddressClick()
{
    // The new entry gets the focus in its name box, so typing starts there.
    m_dm.tlbAddressBook->append();
    dxDBEditLKName->setFocus();
}

void TfrmAddress::fbtnSaveClick() { widgets::saveRecord(*m_dm.tlbAddressBook); }

// The shared delete helper is given the confirmation question to ask.
void TfrmAddress::fbtnDelAddressClick() { widgets::deleteRecord(*m_dm.tlbAddressBook, u"你想删除该记录吗？"_s); }

void TfrmAddress::FbtnLinkmanMemoClick()
{
    db::Table &book = *m_dm.tlbAddressBook;
    business::TfrmMemo memo(m_dm, this);
    memo.setNotice(u"通讯录--"_s + dxDBEditLKName->text());
    // The stored memo text is copied into the editor only while the table is browsing. While
    // inserting or editing, the editor starts as bindMemo leaves it.
    if (book.state() == db::State::Browse)
        memo.dxMemoGeneral->setPlainText(book.field(u"LinkmanMemo"_s).asString());
    memo.bindMemo(&book, u"LinkmanMemo"_s);
    memo.exec();
}

// Prints the data module's linkmanQuery rather than the grid's table. Closing and reopening it
// reruns the query, so the report sees the current contacts.
void TfrmAddress::FlatButton1Click()
{
    db::Query &contacts = *m_dm.linkmanQuery;
    contacts.close();
    contacts.open();
    report::ReportEngine &engine = report::ReportEngine::instance();
    // The engine's dataset is cleared before printReport hands it the contacts query.
    engine.setDataset(nullptr);
    datamodule::printReport(engine, u"data\\Report\\linkmanslist.frf"_s, &contacts);
}

void TfrmAddress::dxDGAddressBookDblClick(int datasetRow)
{
    const db::Table &book = *m_dm.tlbAddressBook;
    // Reads the Email value of the clicked row by its index in the table.
    const QString address = book.rowValue(datasetRow, book.fieldIndex(u"Email"_s)).toString().trimmed();
    // The value was trimmed above, so a field of spaces counts as no address, and so does the
    // marker padded with spaces.
    if (!address.isEmpty() && address != NoAddress)
        sys::mailTo(address);
}

} // namespace customers
