/*
 * Builds the recipient search page: condition check boxes with their inputs, a search button and a
 * grid over the data module's contact query, all on the pnLinkman panel. The constructor links
 * each check box to the enabled state of its input, then fills the level and district lists from
 * the data module. A search turns the widget values into a SearchInput and asks planSearch for a
 * plan. The code then either warns with the plan's refusal or has the data module run it and
 * rebinds the grid to whichever query the module now shows. Clicking a row flips that contact's
 * mark through the data module; Orvane also gets a mass-mail button and a note.
 */
#include "envelopes/TfrmDataDisplay.h"

#include "envelopes/TdmMailer.h"
#include "platform/db/Query.h"
#include "platform/services/Guard.h"
#include "platform/services/Services.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/FormBuilders.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace envelopes {

namespace {

// Columns for the customer-contact query QryLinkman: nine visible columns in display order, then
// nine entries marked not visible.
widgets::ColumnLayout recipientColumns()
{
    return {
        {.caption = u"客户级别"_s, .field = u"CustLevel"_s, .width = 60},
        {.caption = u"公司名称"_s, .field = u"CustName_A"_s, .width = 150},
        {.caption = u"姓名"_s, .field = u"Name"_s, .width = 56},
        {.caption = u"职务"_s, .field = u"DepDuty"_s, .width = 56},
        {.caption = u"邮编"_s, .field = u"PostCode"_s, .width = 54},
        {.caption = u"公司地址"_s, .field = u"OfficeAddress"_s, .width = 170},
        {.caption = u"Email"_s, .field = u"Email"_s, .width = 110, .kind = widgets::ColumnKind::HyperLink},
        {.caption = u"区域"_s, .field = u"CustDistDB"_s, .width = 44},
        {.caption = u"选择"_s, .field = u"SelectedMark"_s, .width = 40},
        {.caption = u"客户编号"_s, .field = u"CustNo"_s, .visible = false},
        {.caption = u"联系人编号"_s, .field = u"LinkmanNO"_s, .visible = false},
        {.caption = u"家庭住址"_s, .field = u"HomeAddress"_s, .visible = false},
        {.caption = u"公司主页"_s, .field = u"HomePage"_s, .visible = false},
        {.caption = u"办公电话"_s, .field = u"PhoneOffice"_s, .visible = false},
        {.caption = u"手机"_s, .field = u"MobilePhone"_s, .visible = false},
        {.caption = u"家庭电话"_s, .field = u"PhoneHome"_s, .visible = false},
        {.caption = u"传真FAX"_s, .field = u"Fax"_s, .visible = false},
        {.caption = u"备注"_s, .field = u"LinkmanMemo"_s, .visible = false},
    };
}

// The all-contacts list has no customer columns.
widgets::ColumnLayout contactColumns()
{
    // Built from recipientColumns so order, captions and widths stay in step; dropping the three
    // customer fields leaves 15 of the 18 entries, six of them visible.
    widgets::ColumnLayout columns;
    for (const widgets::ColumnSpec &c : recipientColumns()) {
        if (c.field != u"CustLevel"_s && c.field != u"CustName_A"_s && c.field != u"CustDistDB"_s)
            columns << c;
    }
    return columns;
}

} // namespace

TfrmDataDisplay::TfrmDataDisplay(TdmMailer &dm, QWidget *parent) : QWidget(parent), m_dm(dm)
{
    setObjectName(u"frmDataDisplay"_s);
    setWindowTitle(u"数据显示"_s);
    // Orvane changes two captions and adds the mass-mail button and the note label; the rest of
    // the page is the same for both programs.
    const bool orvane = dm.program() == Program::Orvane;

    pnLinkman = new QWidget(this);
    pnLinkman->setObjectName(u"pnLinkman"_s);

    auto *conditions = new QGroupBox(u"请选择查询的方式："_s, pnLinkman);
    CheckBox1 = new QCheckBox(orvane ? u"选择条件："_s : u"选择级别："_s);
    CheckBox1->setObjectName(u"CheckBox1"_s);
    FComboBox1 = new QComboBox;
    FComboBox1->setObjectName(u"FComboBox1"_s);
    FComboBox1->setMinimumWidth(130);
    CheckBox2 = new QCheckBox(u"选择区域："_s);
    CheckBox2->setObjectName(u"CheckBox2"_s);
    FComboBox2 = new QComboBox;
    FComboBox2->setObjectName(u"FComboBox2"_s);
    FComboBox2->setMinimumWidth(100);
    CheckBox3 = new QCheckBox(u"客户简称："_s);
    CheckBox3->setObjectName(u"CheckBox3"_s);
    FEdit2 = new QLineEdit;
    FEdit2->setObjectName(u"FEdit2"_s);
    FEdit2->setMaximumWidth(110);
    // Each check box drives only the enabled state of its own input; the inputs keep their values
    // when disabled.
    for (auto [box, control] : {std::pair<QCheckBox *, QWidget *>{CheckBox1, FComboBox1}, {CheckBox2, FComboBox2}, {CheckBox3, FEdit2}})
        connect(box, &QCheckBox::toggled, control, &QWidget::setEnabled);
    // Checking the first box fires toggled and enables its combo box. The other two boxes start
    // unchecked, so toggled never fires for them, and their inputs must be disabled by hand.
    CheckBox1->setChecked(true);
    FComboBox2->setEnabled(false);
    FEdit2->setEnabled(false);

    // The button discards the bool that BitBtn1Click returns; only callers of the method see it.
    BitBtn1 = widgets::form::button(orvane ? u"确 定"_s : u"确定"_s, u"BitBtn1"_s, this, [this] { BitBtn1Click(); });
    auto *row = new QHBoxLayout(conditions);
    row->addWidget(CheckBox1);
    row->addWidget(FComboBox1);
    row->addSpacing(12);
    row->addWidget(CheckBox2);
    row->addWidget(FComboBox2);
    row->addSpacing(12);
    row->addWidget(CheckBox3);
    row->addWidget(FEdit2);
    row->addSpacing(12);
    row->addWidget(BitBtn1);
    if (orvane) {
        BitBtn2 = widgets::form::button(u"邮件群发"_s, u"BitBtn2"_s, this, [this] { BitBtn2Click(); });
        row->addWidget(BitBtn2);
    }
    row->addStretch();

    dxDGAddressBook = new widgets::DBGrid(pnLinkman);
    dxDGAddressBook->setObjectName(u"dxDGAddressBook"_s);
    // The grid starts on QryLinkman with the recipient columns; showList compares against this
    // binding to decide whether to rebind.
    dxDGAddressBook->setDataset(m_dm.QryLinkman, recipientColumns());
    connect(dxDGAddressBook, &QAbstractItemView::clicked, this, [this](const QModelIndex &index) {
        // The view index is turned into a dataset row before the guarded call, and toggleRow
        // checks that row against the shown query.
        const int row = dxDGAddressBook->datasetRow(index);
        sys::guarded(this, [this, row] { toggleRow(row); });
    });

    auto *layout = new QVBoxLayout(pnLinkman);
    layout->addWidget(conditions);
    if (orvane) {
        auto *note = new QLabel(u"根据选中的客户输出“信封套打”或“邮件群发”"_s);
        note->setObjectName(u"lblNote"_s);
        layout->addWidget(note);
    }
    layout->addWidget(dxDGAddressBook, 1);

    // Runs last because it fills the two combo boxes created above.
    fillChoices();
}

// Stores the level entries in m_levels so planSearch can map the combo box index back to a level.
// The district list starts with the all-districts entry, and both lists start with no current
// item, index -1.
void TfrmDataDisplay::fillChoices()
{
    // Without the database the page still comes up, with empty lists.
    sys::guarded(this, [this] { m_dm.openLists(); });
    m_levels = levelChoice(m_dm.program(), m_dm.levelCodes());
    FComboBox1->clear();
    FComboBox1->addItems(m_levels.entries);
    FComboBox1->setCurrentIndex(-1);
    FComboBox2->clear();
    FComboBox2->addItem(allDistrictsEntry());
    FComboBox2->addItems(m_dm.districts());
    FComboBox2->setCurrentIndex(-1);
}

// A snapshot of the conditions: levelIndex is -1 when no level is picked, and district is the
// combo box text, which is the all-districts entry when that is chosen. Whether a condition is
// usable is decided by planSearch, not here.
SearchInput TfrmDataDisplay::input() const
{
    return {.byLevel = CheckBox1->isChecked(),
            .levelIndex = FComboBox1->currentIndex(),
            .byDistrict = CheckBox2->isChecked(),
            .district = FComboBox2->currentText(),
            .byName = CheckBox3->isChecked(),
            .shortName = FEdit2->text()};
}

// A refused plan runs no query and leaves the grid as it was. Otherwise the search runs before
// showList, because the data module's shown query may change with the plan.
bool TfrmDataDisplay::BitBtn1Click()
{
    const SearchPlan plan = planSearch(m_dm.program(), m_levels, input());
    if (!plan.refusal.isEmpty()) {
        sys::warn(plan.refusal);
        return false;
    }
    m_dm.runSearch(plan);
    showList();
    return true;
}

// Rebinds only when the shown query differs from the grid's dataset. QryLinkman gets the customer
// columns; any other query gets the contact columns.
void TfrmDataDisplay::showList()
{
    db::Query *shown = m_dm.shown();
    if (dxDGAddressBook->dataset() != shown)
        dxDGAddressBook->setDataset(shown, shown == m_dm.QryLinkman ? recipientColumns() : contactColumns());
}

// Ignores negative rows, an inactive query and rows past the last record. It passes the row's
// current Selected value with its LinkmanNO, so the data module does the flip. The cursor is moved
// to the clicked row before the shown query is refreshed.
void TfrmDataDisplay::toggleRow(int row)
{
    db::Query *shown = m_dm.shown();
    if (row < 0 || !shown->isActive() || row >= shown->recordCount())
        return;
    const int linkmanNo = shown->rowValue(row, shown->fieldIndex(u"LinkmanNO"_s)).toInt();
    const bool selected = shown->rowValue(row, shown->fieldIndex(u"Selected"_s)).toBool();
    m_dm.toggleSelected(linkmanNo, selected);
    shown->moveTo(row);
    m_dm.refreshShown();
}

// Works on whichever query is shown and does nothing while it is inactive. Above MaxMailAddresses
// marked addresses it warns and sends nothing; otherwise the addresses go to mailTo as one
// comma-separated string.
void TfrmDataDisplay::BitBtn2Click()
{
    db::Query *source = m_dm.shown();
    if (!source->isActive())
        return;
    const QStringList addresses = selectedAddresses(*source);
    if (addresses.size() > MaxMailAddresses) {
        sys::warn(u"对不起！所发邮件数目不能超过100封！"_s);
        return;
    }
    sys::mailTo(addresses.join(u','));
}

} // namespace envelopes
