#include "business/TfrmItems.h"

#include "attachments/TfrmGetFiles.h"
#include "business/ExchangeRules.h"
#include "business/TFrmExchangeRate.h"
#include "platform/db/Connection.h"
#include "platform/db/PendingRecord.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "platform/system/FaultPoint.h"
#include "platform/services/Guard.h"
#include "platform/services/Services.h"
#include "platform/widgets/DBDateEdit.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/DBLookupCombo.h"
#include "platform/widgets/DBNumericEdit.h"
#include "platform/widgets/DBPickEdit.h"
#include "platform/widgets/DBTimeEdit.h"
#include "platform/widgets/EnterChain.h"
#include "platform/widgets/FormBuilders.h"
#include "datamodule/DMOrvane.h"
#include "store/InOrOut.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace business {

namespace {

using store::NoMoney;

// Typed text not yet written (the box still has the focus) reaches the field.
void flush(std::initializer_list<widgets::DataEditor *> editors)
{
    for (widgets::DataEditor *e : editors) {
        if (e->isEditorModified() && e->dataset() && e->dataset()->state() != db::State::Browse)
            e->updateRecord();
    }
}

QString comparable(const QVariant &v)
{
    if (v.isNull() || !v.isValid())
        return QString();
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().toString(Qt::ISODate);
    if (v.typeId() == QMetaType::QTime)
        return v.toTime().toString(u"HH:mm:ss"_s);
    return v.toString().trimmed();
}

// Whether the user changed the current record of a table: a new record holds more than its
// defaults, a stored one differs from what the store holds. The key, the link to the master
// and values worked out from others (the yuan amount) do not count.
bool changedByUser(const db::Table &ds, const QString &key, const QStringList &notTyped, const QVariantMap &defaults)
{
    if (!ds.isActive() || !ds.isEditing())
        return false;
    QVariantMap before = defaults;
    if (ds.state() == db::State::Edit) {
        db::Query stored;
        stored.setAlias(ds.alias());
        stored.setSql(u"SELECT * FROM \"%1\" WHERE %2 = :Key"_s.arg(ds.tableName(), key));
        stored.setParam(u"Key"_s, ds.field(key).value());
        stored.open();
        if (stored.isEmpty())
            return true; // gone meanwhile: what is shown is all there is
        for (int i = 0; i < stored.fieldCount(); ++i)
            before.insert(stored.field(i).name().toLower(), stored.field(i).value());
    }
    for (int i = 0; i < ds.fieldCount(); ++i) {
        const QString name = ds.field(i).name();
        if (name.compare(key, Qt::CaseInsensitive) == 0 || notTyped.contains(name, Qt::CaseInsensitive))
            continue;
        if (comparable(ds.value(i)) != comparable(before.value(name.toLower())))
            return true;
    }
    return false;
}

} // namespace

QStringList TfrmItems::inOrOutKinds() { return {store::Income, store::Expense, NoMoney}; }

QStringList TfrmItems::reminderKinds()
{
    return {u"电话联系"_s, u"报价"_s, u"签合同"_s, u"收款"_s, u"应酬"_s,
            u"会晤"_s,     u"差旅"_s, u"接待"_s,   u"会议"_s, u"其他"_s};
}

TfrmItems::TfrmItems(datamodule::TDMOrvane &dm, Start start, QWidget *parent)
    : QDialog(parent), m_dm(dm), m_items(dm.tlbOperateItems), m_alarm(dm.tlbAlarm), m_start(start)
{
    setObjectName(u"frmItems"_s);
    setWindowTitle(u"添加业务项"_s);

    using widgets::form::button;
    using widgets::form::caption;
    using widgets::form::editor;

    // Which item: browsing the items of the business record.
    FlatButtonPrev = button(u"上一条"_s, u"FlatButtonPrev"_s, this, [this] { FlatButtonPrevClick(); });
    FlatButtonNext = button(u"下一条"_s, u"FlatButtonNext"_s, this, [this] { FlatButtonNextClick(); });
    auto *heading = new QLabel(u"业务项标识"_s, this);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    auto *browse = new QHBoxLayout;
    browse->addWidget(heading);
    browse->addStretch(1);
    browse->addWidget(FlatButtonPrev);
    browse->addWidget(FlatButtonNext);

    dxDBExecTime = editor<widgets::DBDateEdit>(u"dxDBExecTime"_s, m_items, u"ExecDate"_s);
    dxDBEdtDescription = editor<widgets::DBEdit>(u"dxDBEdtDescription"_s, m_items, u"ItemDescription"_s);
    dxDBPKEdtInorOut = editor<widgets::DBPickEdit>(u"dxDBPKEdtInorOut"_s, m_items, u"InOrOut"_s);
    dxDBCalcEdtSum = editor<widgets::DBNumericEdit>(u"dxDBCalcEdtSum"_s, m_items, u"ItemSun"_s);
    dxDBLookupEdit1 = editor<widgets::DBLookupCombo>(u"dxDBLookupEdit1"_s, m_items, u"CurrID"_s);
    dxDBEdit1 = editor<widgets::DBNumericEdit>(u"dxDBEdit1"_s, m_items, u"RMB"_s);
    dxDBEdtMemo = editor<widgets::DBEdit>(u"dxDBEdtMemo"_s, m_items, u"ItemMemo"_s);
    dxDBPKEdtInorOut->setItems(inOrOutKinds());
    // Every item is income, expense or neither: nothing else may be typed there.
    dxDBPKEdtInorOut->setFreeText(false);
    dxDBLookupEdit1->setListSource(dm.tlbExchangeRate, u"CurrID"_s, u"CurrName"_s);
    // Amounts are read with their cents while typed; the grid's whole-yuan format hides them.
    dxDBCalcEdtSum->setDisplayFormat(u",0.00;-,0.00"_s);
    dxDBEdit1->setDisplayFormat(u"￥,0.00;￥-,0.00"_s);
    FlatButton1 = button(u"汇率设置>>"_s, u"FlatButton1"_s, this, [this] { FlatButton1Click(); });

    auto *money = new QWidget;
    auto *moneyRow = new QHBoxLayout(money);
    moneyRow->setContentsMargins(0, 0, 0, 0);
    moneyRow->addWidget(dxDBCalcEdtSum, 3);
    moneyRow->addWidget(dxDBLookupEdit1, 2);
    moneyRow->addWidget(FlatButton1);

    auto *item = new QGroupBox(u"记录第1条(必填内容)"_s, this);
    QGridLayout *g = widgets::form::formGrid(0);
    item->setLayout(g);
    widgets::form::addPair(g, 0, 0, caption(u"发生日期"_s), dxDBExecTime);
    widgets::form::addPair(g, 0, 1, caption(u"收支情况"_s), dxDBPKEdtInorOut);
    widgets::form::addWide(g, 1, caption(u"事项描述"_s), dxDBEdtDescription);
    widgets::form::addWide(g, 2, caption(u"金    额"_s), money);
    widgets::form::addPair(g, 3, 0, caption(u"折人民币"_s), dxDBEdit1);
    widgets::form::addWide(g, 4, caption(u"备    注"_s), dxDBEdtMemo);
    // The heading names the item's own place among the business record's items; a new one
    // comes after the others.
    const auto showPosition = [this, item] {
        const int place = m_items->state() == db::State::Insert ? m_items->recordCount() + 1 : m_items->recNo() + 1;
        item->setTitle(u"记录第%1条(必填内容)"_s.arg(qMax(1, place)));
    };
    for (auto signal : {&db::Dataset::recordChanged, &db::Dataset::rowsReset})
        connect(m_items, signal, item, showPosition);
    connect(m_items, &db::Dataset::currentChanged, item, showPosition);
    connect(m_items, &db::Dataset::stateChanged, item, showPosition);
    showPosition();

    dxDBTEdtAlarmTime = editor<widgets::DBTimeEdit>(u"dxDBTEdtAlarmTime"_s, m_alarm, u"AlarmTime"_s);
    dxDBAlarmDate = editor<widgets::DBDateEdit>(u"dxDBAlarmDate"_s, m_alarm, u"AlarmDate"_s);
    dxDBPickEdtAlarmType = editor<widgets::DBPickEdit>(u"dxDBPickEdtAlarmType"_s, m_alarm, u"AlarmType"_s);
    dxDBEdtAlarmMemo = editor<widgets::DBEdit>(u"dxDBEdtAlarmMemo"_s, m_alarm, u"AlarmMemo"_s);
    dxDBPickEdtAlarmType->setItems(reminderKinds());

    auto *reminder = new QGroupBox(u"闹钟设置(选填内容)"_s, this);
    g = widgets::form::formGrid(0);
    reminder->setLayout(g);
    widgets::form::addPair(g, 0, 0, caption(u"时    间"_s), dxDBTEdtAlarmTime);
    widgets::form::addPair(g, 0, 1, caption(u"日    期"_s), dxDBAlarmDate);
    widgets::form::addPair(g, 1, 0, caption(u"事    项"_s), dxDBPickEdtAlarmType);
    widgets::form::addWide(g, 2, caption(u"备    注"_s), dxDBEdtAlarmMemo);

    BitBtn3 = button(u"继续添加(&A)"_s, u"BitBtn3"_s, this, [this] { BitBtn3Click(); });
    BitBtn1 = button(u"获取附件(&G)"_s, u"BitBtn1"_s, this, [this] { BitBtn1Click(); });
    BitBtn2 = button(u"保存(&S)"_s, u"BitBtn2"_s);
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    BitBtn5 = button(u"关  闭(&C)"_s, u"BitBtn5"_s, this, [this] { close(); });
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(BitBtn3);
    buttons->addWidget(BitBtn1);
    buttons->addStretch(1);
    buttons->addWidget(BitBtn2);
    buttons->addWidget(BitBtn5);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(browse);
    layout->addWidget(item);
    layout->addWidget(reminder);
    layout->addStretch(1);
    layout->addLayout(buttons);
    resize(580, layout->sizeHint().height());

    widgets::EnterChain::install(
        {dxDBExecTime, dxDBEdtDescription, dxDBPKEdtInorOut, dxDBCalcEdtSum, dxDBLookupEdit1, dxDBEdit1, dxDBEdtMemo});
    widgets::EnterChain::install({dxDBTEdtAlarmTime, dxDBAlarmDate, dxDBPickEdtAlarmType, dxDBEdtAlarmMemo});

    connect(dxDBCalcEdtSum, &widgets::DBNumericEdit::exited, this, [this] { sys::guarded(this, [this] { convert(); }); });
    connect(dxDBLookupEdit1, &widgets::DBLookupCombo::exited, this, [this] { sys::guarded(this, [this] { convert(); }); });
}

void TfrmItems::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_started)
        return;
    m_started = true;
    widgets::centerOnScreen(this);
    sys::guarded(this, [this] { startItem(); });
    dxDBExecTime->setFocus(Qt::OtherFocusReason);
}

void TfrmItems::startItem()
{
    if (!m_dm.tlbExchangeRate->isActive())
        m_dm.tlbExchangeRate->open();
    if (!m_alarm->isActive())
        m_alarm->open();
    if (m_start == Start::CurrentItem && m_items->isActive() && !m_items->isEmpty()
        && m_items->state() != db::State::Insert) {
        showItemReminder();
        return;
    }
    m_items->insert();
    emptyReminder();
}

void TfrmItems::emptyReminder()
{
    if (m_alarm->state() == db::State::Insert && !m_alarm->isModified())
        return;
    m_alarm->append();
}

void TfrmItems::showItemReminder()
{
    const int alarmNo = m_items->field(u"AlarmNO"_s).asInteger();
    if (alarmNo != 0 && m_alarm->locate(u"AlarmNo"_s, alarmNo))
        return;
    // An item without a reminder shows none, so a save cannot post another item's reminder.
    emptyReminder();
}

bool TfrmItems::reminderFilled()
{
    flush({dxDBTEdtAlarmTime, dxDBAlarmDate, dxDBPickEdtAlarmType, dxDBEdtAlarmMemo});
    if (!m_alarm->isActive() || (m_alarm->isEmpty() && m_alarm->state() != db::State::Insert))
        return false;
    for (const QString &name : {u"AlarmTime"_s, u"AlarmDate"_s, u"AlarmType"_s, u"AlarmMemo"_s}) {
        if (!m_alarm->field(name).asString().trimmed().isEmpty())
            return true;
    }
    return false;
}

bool TfrmItems::saveSteps()
{
    const bool filled = reminderFilled();
    if (m_items->state() == db::State::Browse)
        m_items->edit();
    // The item and its reminder are stored together or not at all: a reminder without its item
    // would come up at every start. When a step fails, both records are put back as typed.
    db::PendingRecord item(*m_items);
    db::PendingRecord reminder(*m_alarm);
    const QVariant itemAlarmNo = m_items->field(u"AlarmNO"_s).value();
    try {
        db::Transaction tx(db::Connection::get(m_items->alias()));
        int alarmNo = 0;
        if (filled) {
            if (m_alarm->state() == db::State::Browse)
                m_alarm->edit();
            m_alarm->post();
            alarmNo = m_alarm->field(u"AlarmNo"_s).asInteger();
        }
        sys::faultPoint("item-reminder-posted");
        // A new item takes its reminder; so does an existing one that had none. A link once
        // made is never changed here.
        if (filled && (m_items->state() == db::State::Insert || m_items->field(u"AlarmNO"_s).asInteger() == 0))
            m_items->field(u"AlarmNO"_s).setValue(alarmNo);
        if (dxDBPKEdtInorOut->currentText().trimmed() == NoMoney) {
            m_items->field(u"ItemSun"_s).setValue(0);
            dxDBCalcEdtSum->refresh();
        }
        m_items->post();
        tx.commit();
    } catch (...) {
        if (m_items->isEditing())
            m_items->field(u"AlarmNO"_s).setValue(itemAlarmNo); // the reminder's number was rolled back
        item.restore();
        reminder.restore();
        throw;
    }
    return filled;
}

void TfrmItems::BitBtn2Click()
{
    // A failed save is reported and the dialog stays open on what was typed, to save again.
    sys::guarded(this, [this] { saveSteps(); });
}

void TfrmItems::reject()
{
    // "关 闭", the window's close button and Esc all come here.
    bool closes = false;
    sys::guarded(this, [this, &closes] { closes = keepOrDropOnClose(); });
    if (closes)
        QDialog::reject();
}

bool TfrmItems::keepOrDropOnClose()
{
    flush({dxDBExecTime, dxDBEdtDescription, dxDBPKEdtInorOut, dxDBCalcEdtSum, dxDBLookupEdit1, dxDBEdit1,
           dxDBEdtMemo, dxDBTEdtAlarmTime, dxDBAlarmDate, dxDBPickEdtAlarmType, dxDBEdtAlarmMemo});
    // Leaving the amount or currency box works out the yuan amount: that alone is no change.
    const bool itemChanged =
        changedByUser(*m_items, u"ItemNo"_s, {u"OperateNo"_s, u"RMB"_s}, {{u"currid"_s, u"RMB"_s}});
    if (itemChanged || changedByUser(*m_alarm, u"AlarmNo"_s, {}, {})) {
        const int answer = sys::messages().show(this, u"是否保存修改？"_s, sys::systemTitle(), sys::Icon::Question,
                                                sys::Button::Yes | sys::Button::No | sys::Button::Cancel,
                                                sys::Button::Yes);
        if (answer == sys::Button::Cancel)
            return false;
        if (answer == sys::Button::Yes) {
            saveSteps();
            dropPending();
            return true;
        }
    }
    // What was not saved is dropped: a new item is neither kept nor written later.
    dropPending();
    return true;
}

void TfrmItems::dropPending()
{
    for (db::Table *ds : {m_items, m_alarm})
        if (ds->isActive() && ds->isEditing())
            ds->cancel();
}

void TfrmItems::BitBtn3Click()
{
    const bool filled = saveSteps();
    m_items->insert();
    if (filled)
        m_alarm->append();
}

void TfrmItems::FlatButtonPrevClick()
{
    m_items->prior();
    showItemReminder();
}

void TfrmItems::FlatButtonNextClick()
{
    m_items->next();
    showItemReminder();
}

void TfrmItems::FlatButton1Click()
{
    TFrmExchangeRate rates(m_dm, this);
    rates.exec();
}

void TfrmItems::BitBtn1Click()
{
    attachments::TfrmGetFiles getFiles(m_dm, this);
    getFiles.exec();
}

void TfrmItems::convert()
{
    // Only a typed (or new) item converts: leaving the box of a shown item changes nothing.
    if (m_items->state() == db::State::Browse)
        return;
    flush({dxDBCalcEdtSum, dxDBLookupEdit1});
    if (convertItem(*m_items, *m_dm.tlbExchangeRate))
        dxDBEdit1->refresh();
}

} // namespace business
