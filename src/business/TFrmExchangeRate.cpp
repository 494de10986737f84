/*
 * Dialog that edits the exchange-rate table: a grid and three editors all bound to m_rates, with
 * add, save, delete and close buttons. The save button and the closing path in done share
 * firstMissingBox, which checks the editors' text in a fixed order, and saveRow, which posts only
 * when nothing is missing. done steps in on every close while a row is being edited, and the RMB
 * row cannot be deleted from here.
 */
#include "business/TFrmExchangeRate.h"

#include "platform/db/Table.h"
#include "platform/services/Guard.h"
#include "platform/services/Services.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/DBNumericEdit.h"
#include "platform/widgets/EnterChain.h"
#include "platform/widgets/FormBuilders.h"
#include "platform/widgets/RecordActions.h"
#include "datamodule/DMOrvane.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace business {

namespace {
// The yuan row every conversion falls back on; it is never deleted.
const QString Yuan = u"RMB"_s;
const QString RateFormat = u"0.0000"_s;
} // namespace

TFrmExchangeRate::TFrmExchangeRate(datamodule::TDMOrvane &dm, QWidget *parent) : QDialog(parent), m_rates(dm.tlbExchangeRate)
{
    setObjectName(u"FrmExchangeRate"_s);
    setWindowTitle(u"汇率设置"_s);

    // The grid column and the rate editor share RateFormat, so both show four decimals.
    dxDBGrid1 = new widgets::DBGrid(m_rates,
                                    {{.caption = u"币别代码"_s, .field = u"CurrID"_s, .width = 90},
                                     {.caption = u"币别名称"_s, .field = u"CurrName"_s, .width = 120},
                                     {.caption = u"汇率"_s, .field = u"Rate"_s, .width = 90, .displayFormat = RateFormat}},
                                    this);
    dxDBGrid1->setObjectName(u"dxDBGrid1"_s);
    dxDBGrid1->horizontalHeader()->setStretchLastSection(true);
    dxDBGrid1->setMinimumSize(340, 220);

    using widgets::form::editor;
    dxDBEdtCurrID = editor<widgets::DBEdit>(u"dxDBEdtCurrID"_s, m_rates, u"CurrID"_s);
    dxDBEdtCurrName = editor<widgets::DBEdit>(u"dxDBEdtCurrName"_s, m_rates, u"CurrName"_s);
    dxDBEdtRate = editor<widgets::DBNumericEdit>(u"dxDBEdtRate"_s, m_rates, u"Rate"_s);
    dxDBEdtRate->setDisplayFormat(RateFormat);

    using widgets::form::caption;
    auto *boxes = widgets::form::formGrid(0);
    widgets::form::addWide(boxes, 0, caption(u"币别代码："_s), dxDBEdtCurrID);
    widgets::form::addWide(boxes, 1, caption(u"币别名称："_s), dxDBEdtCurrName);
    widgets::form::addWide(boxes, 2, caption(u"汇    率："_s), dxDBEdtRate);

    using widgets::form::button;
    btnAdd = button(u"添加"_s, u"btnAdd"_s, this, [this] { btnAddClick(); });
    btnSave = button(u"保存"_s, u"btnSave"_s, this, [this] { btnSaveClick(); });
    btnDelete = button(u"删除"_s, u"btnDelete"_s, this, [this] { btnDeleteClick(); });
    btnClose = button(u"关闭"_s, u"btnClose"_s, this, [this] { close(); });
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton *b : {btnAdd, btnSave, btnDelete, btnClose})
        buttons->addWidget(b);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(dxDBGrid1, 1);
    layout->addLayout(boxes);
    layout->addLayout(buttons);
    resize(420, 420);

    // Enter moves from code to name to rate and then to the save button.
    widgets::EnterChain::install({dxDBEdtCurrID, dxDBEdtCurrName, dxDBEdtRate, btnSave});
}

void TFrmExchangeRate::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    widgets::centerOnScreen(this);
    sys::guarded(this, [this] {
        // The table is opened when the window is shown, unless it is already open.
        if (!m_rates->isActive())
            m_rates->open();
    });
}

void TFrmExchangeRate::done(int result)
{
    // A typed row is saved rather than lost with the window, through the same checks as "保存",
    // so no row without a code is stored; a refused save keeps the window open.
    if (m_rates->isActive() && m_rates->state() != db::State::Browse) {
        bool closes = false;
        sys::guarded(this, [this, &closes] {
            // A row counts as typed when the dataset holds changes or any editor holds text not
            // yet written to its field; an appended row left untouched is just cancelled.
            const bool typed = m_rates->isModified() || dxDBEdtCurrID->isEditorModified()
                               || dxDBEdtCurrName->isEditorModified() || dxDBEdtRate->isEditorModified();
            if (!typed) {
                m_rates->cancel();
                closes = true;
                return;
            }
            // A row that cannot be saved yet is not warned about again and again: the user
            // may drop it and close, or stay to fill it in.
            if (const auto missing = firstMissingBox()) {
                if (!sys::confirm(u"这条汇率记录还没有填完（%1），不能保存。\n是否放弃所做的输入并关闭窗口？"_s.arg(
                        missing->second))) {
                    missing->first->setFocus();
                    return;
                }
                m_rates->cancel();
                closes = true;
                return;
            }
            // The window closes only when the save left the table in browse state.
            closes = saveRow();
        });
        // Returning without QDialog::done keeps the window open with the row still pending.
        if (!closes)
            return;
    }
    QDialog::done(result);
}

void TFrmExchangeRate::btnAddClick()
{
    m_rates->append();
    dxDBEdtCurrID->setFocus();
}

void TFrmExchangeRate::btnSaveClick() { saveRow(); }

std::optional<std::pair<QLineEdit *, QString>> TFrmExchangeRate::firstMissingBox() const
{
    const std::pair<QLineEdit *, QString> required[] = {
        {dxDBEdtCurrID, u"请输入币别代码！"_s},
        {dxDBEdtCurrName, u"请输入币别名称！"_s},
        {dxDBEdtRate, u"请输入汇率！"_s},
    };
    for (const auto &entry : required) {
        // The editors' text is checked, not the field values, so text typed but not yet written
        // counts as filled; the order code, name, rate decides which message comes first.
        if (entry.first->text().trimmed().isEmpty())
            return entry;
    }
    return std::nullopt;
}

bool TFrmExchangeRate::saveRow()
{
    if (const auto missing = firstMissingBox()) {
        sys::warn(missing->second);
        missing->first->setFocus();
        return false;
    }
    widgets::saveRecord(*m_rates);
    // A post that fails leaves the table out of browse state, so false is returned and done keeps
    // the window open.
    return m_rates->state() == db::State::Browse;
}

void TFrmExchangeRate::btnDeleteClick()
{
    // Nothing happens on a closed or empty table.
    if (!m_rates->isActive() || m_rates->isEmpty())
        return;
    // Trimmed and compared without case, so "rmb" and " RMB " are protected as well.
    if (m_rates->field(u"CurrID"_s).asString().trimmed().compare(Yuan, Qt::CaseInsensitive) == 0) {
        sys::warn(u"“RMB”（人民币）是其他货币折算的基准，不能删除。"_s);
        return;
    }
    widgets::deleteRecord(*m_rates, u"你真的要删除该记录吗？"_s);
}

} // namespace business
