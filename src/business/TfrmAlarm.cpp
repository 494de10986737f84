/*
 * Shows tlbAlarm's reminders in an editable grid, with bound boxes beneath for the row the table
 * stands on, and a red line above listing those due today and tomorrow. Each show opens the table
 * and rebuilds that line from a separate query, leaving the current row where it is. Closing first
 * brings the table back to browse mode and stays open if that is refused. dueText and dueLine only
 * format text and need no window.
 */
#include "business/TfrmAlarm.h"

#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "platform/services/Services.h"
#include "platform/services/Guard.h"
#include "platform/widgets/DBDateEdit.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/DBMemo.h"
#include "platform/widgets/DBPickEdit.h"
#include "platform/widgets/DBTimeEdit.h"
#include "platform/widgets/EnterChain.h"
#include "platform/widgets/FormBuilders.h"
#include "platform/widgets/RecordActions.h"
#include "datamodule/DMOrvane.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace business {

// The eleven kinds offered by the kind box below the grid.
QStringList TfrmAlarm::alarmKinds()
{
    return {u"电话联系"_s, u"报价"_s, u"签合同"_s, u"收款"_s, u"应酬"_s, u"会晤"_s,
            u"差旅"_s,     u"接待"_s, u"会议"_s,   u"生日"_s, u"其他"_s};
}

// The five kinds of the grid's kind column, a list kept apart from the box's.
QStringList TfrmAlarm::gridKinds() { return {u"开庭"_s, u"出具文书"_s, u"会晤"_s, u"差旅"_s, u"其他"_s}; }

TfrmAlarm::TfrmAlarm(datamodule::TDMOrvane &dm, QWidget *parent) : QDialog(parent), m_alarm(dm.tlbAlarm)
{
    setObjectName(u"frmAlarm"_s);
    setWindowTitle(u"闹钟设置"_s);

    using widgets::Sort;
    // Hidden until showDue finds at least one reminder for today or tomorrow; plain text, so names
    // taken from records are never read as markup.
    lblDue = new QLabel(this);
    lblDue->setObjectName(u"lblDue"_s);
    lblDue->setTextFormat(Qt::PlainText);
    QFont dueFont = lblDue->font();
    dueFont.setBold(true);
    lblDue->setFont(dueFont);
    QPalette duePalette = lblDue->palette();
    duePalette.setColor(QPalette::WindowText, QColor(0xB0, 0x00, 0x00));
    lblDue->setPalette(duePalette);
    lblDue->hide();
    auto *heading = new QLabel(u"闹钟事项"_s, this);
    QFont headingFont = heading->font();
    headingFont.setBold(true);
    heading->setFont(headingFont);
    // The number column is read-only and the memo column is marked for ascending sort; the grid
    // and the boxes below are bound to the same table.
    dxDGAlarm = new widgets::DBGrid(m_alarm,
                                    {{.caption = u"序号"_s, .field = u"AlarmNO"_s, .width = 48, .readOnly = true},
                                     {.caption = u"日期"_s, .field = u"AlarmDate"_s, .width = 90},
                                     {.caption = u"时间"_s, .field = u"AlarmTime"_s, .width = 72},
                                     {.caption = u"事项"_s, .field = u"AlarmType"_s, .width = 90, .pickItems = gridKinds()},
                                     {.caption = u"备注"_s, .field = u"AlarmMemo"_s, .sort = Sort::Ascending}},
                                    this);
    dxDGAlarm->setObjectName(u"dxDGAlarm"_s);
    dxDGAlarm->setEditable(true);
    dxDGAlarm->setAllowInsert(true);
    dxDGAlarm->setAllowDelete(true);
    dxDGAlarm->setRowIndicator(true);
    dxDGAlarm->horizontalHeader()->setStretchLastSection(true);
    dxDGAlarm->setMinimumSize(460, 200);

    dxDBTimeAlarm = new widgets::DBTimeEdit(m_alarm, u"AlarmTime"_s, this);
    dxDBTimeAlarm->setObjectName(u"dxDBTimeAlarm"_s);
    dxDBDateAlarm = new widgets::DBDateEdit(m_alarm, u"AlarmDate"_s, this);
    dxDBDateAlarm->setObjectName(u"dxDBDateAlarm"_s);
    dxDBPickAlarmType = new widgets::DBPickEdit(m_alarm, u"AlarmType"_s, this);
    dxDBPickAlarmType->setObjectName(u"dxDBPickAlarmType"_s);
    dxDBPickAlarmType->setItems(alarmKinds());
    dxDBMemoAlarm = new widgets::DBMemo(m_alarm, u"AlarmMemo"_s, this);
    dxDBMemoAlarm->setObjectName(u"dxDBMemoAlarm"_s);
    // Three lines of text plus 12 pixels for frame and margins: with a line spacing of 16 that is
    // 60 pixels.
    dxDBMemoAlarm->setFixedHeight(dxDBMemoAlarm->fontMetrics().lineSpacing() * 3 + 12);

    auto *settings = new QGroupBox(u"闹钟设置"_s, this);
    auto *boxes = new QGridLayout(settings);
    boxes->setHorizontalSpacing(8);
    auto caption = [settings](const QString &text, QWidget *buddy) {
        auto *label = new QLabel(text, settings);
        label->setBuddy(buddy);
        return label;
    };
    boxes->addWidget(caption(u"时    间"_s, dxDBTimeAlarm), 0, 0);
    boxes->addWidget(dxDBTimeAlarm, 0, 1);
    boxes->addWidget(caption(u"日    期"_s, dxDBDateAlarm), 0, 2);
    boxes->addWidget(dxDBDateAlarm, 0, 3);
    boxes->addWidget(caption(u"事    项"_s, dxDBPickAlarmType), 1, 0);
    boxes->addWidget(dxDBPickAlarmType, 1, 1, 1, 3);
    boxes->addWidget(caption(u"备    注"_s, dxDBMemoAlarm), 2, 0, Qt::AlignTop);
    boxes->addWidget(dxDBMemoAlarm, 2, 1, 1, 3);
    // Only the box columns stretch; the caption columns keep their natural width.
    boxes->setColumnStretch(1, 1);
    boxes->setColumnStretch(3, 1);

    using widgets::form::button;
    fbtnAdd = button(u"添加"_s, u"fbtnAdd"_s, this, [this] { fbtnAddClick(); });
    fbtnSave = button(u"保存"_s, u"fbtnSave"_s, this, [this] { fbtnSaveClick(); });
    fbtnDelete = button(u"删除"_s, u"fbtnDelete"_s, this, [this] { fbtnDeleteClick(); });
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(fbtnAdd);
    buttons->addWidget(fbtnSave);
    buttons->addWidget(fbtnDelete);
    buttons->addWidget(widgets::form::closeButton(this));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblDue);
    layout->addWidget(heading);
    layout->addWidget(dxDGAlarm, 1);
    // Maximised, the grid takes the width; the boxes keep a readable one.
    settings->setMaximumWidth(760);
    // Once the group reaches its capped width, the zero stretch after it takes the rest of a wide
    // row, so the boxes stay at the left.
    auto *settingsRow = new QHBoxLayout;
    settingsRow->addWidget(settings, 1);
    settingsRow->addStretch(0);
    layout->addLayout(settingsRow);
    layout->addLayout(buttons);

    // Enter moves from time to date to kind to memo, in the order of this list.
    widgets::EnterChain::install({dxDBTimeAlarm, dxDBDateAlarm, dxDBPickAlarmType, dxDBMemoAlarm});

    // A typed "9:30" is shown back as the grid shows the stored time, once it is stored.
    connect(dxDBTimeAlarm, &widgets::DBTemporalEdit::exited, this, [this] { dxDBTimeAlarm->refresh(); });
}

// Counts of zero or below count as none; e.g. 0 and 3 give "明天有 3 项闹钟事项。", and 0 and 0 give an
// empty string, which showDue reads as nothing due.
QString TfrmAlarm::dueText(int today, int tomorrow)
{
    if (today > 0 && tomorrow > 0)
        return u"今天有 %1 项闹钟事项，明天有 %2 项。"_s.arg(today).arg(tomorrow);
    if (today > 0)
        return u"今天有 %1 项闹钟事项。"_s.arg(today);
    if (tomorrow > 0)
        return u"明天有 %1 项闹钟事项。"_s.arg(tomorrow);
    return QString();
}

// Empty parts are left out; e.g. today, 09:00, kind 会议, no customer or business and memo 周会 gives
// "今天 09:00 会议：周会". With a customer the memo is never shown, and a business follows it after a
// comma.
QString TfrmAlarm::dueLine(const DueReminder &due)
{
    QString line = (due.tomorrow ? u"明天"_s : u"今天"_s);
    if (!due.time.isEmpty())
        line += u' ' + due.time;
    if (!due.kind.isEmpty())
        line += u' ' + due.kind;
    if (!due.customer.isEmpty())
        line += u"：客户“%1”"_s.arg(due.customer);
    if (!due.business.isEmpty())
        line += (due.customer.isEmpty() ? u"："_s : u"，"_s) + u"业务“%1”"_s.arg(due.business);
    else if (due.customer.isEmpty() && !due.memo.isEmpty())
        line += u"："_s + due.memo; // a reminder of its own says what it is about
    return line;
}

void TfrmAlarm::showDue()
{
    // Read in SQL: walking the table would move the reminder the window stands on. Each due
    // reminder names the customer and the business record of the item that set it.
    db::Query due;
    due.setAlias(m_alarm->alias());
    due.setSql(u"SELECT AlarmTab.AlarmDate, AlarmTab.AlarmTime, AlarmTab.AlarmType, AlarmTab.AlarmMemo,"
               " Customers.CustName_S, Operates.OperateTitle"
               " FROM \"AlarmTab.DB\" AlarmTab"
               " LEFT OUTER JOIN \"OperateItems.DB\" OperateItems ON OperateItems.AlarmNO = AlarmTab.AlarmNo"
               " LEFT OUTER JOIN \"Operates.DB\" Operates ON Operates.OperateNO = OperateItems.OperateNo"
               " LEFT OUTER JOIN \"Customers.DB\" Customers ON Customers.CustNo = Operates.CustNo"
               " WHERE AlarmTab.AlarmDate = :Today OR AlarmTab.AlarmDate = :Tomorrow"
               " ORDER BY AlarmTab.AlarmDate, AlarmTab.AlarmTime, AlarmTab.AlarmNo"_s);
    // Both dates come from sys::clock(), so tomorrow is always the calendar day after this today.
    const QDate today = sys::clock().today();
    due.setParam(u"Today"_s, today);
    due.setParam(u"Tomorrow"_s, today.addDays(1));
    due.open();
    int onToday = 0, onTomorrow = 0;
    QStringList lines;
    for (due.first(); !due.eof(); due.next()) {
        // The WHERE clause admits only today and tomorrow, so any date that is not today is
        // tomorrow.
        const bool tomorrow = due.field(u"AlarmDate"_s).asDate() != today;
        ++(tomorrow ? onTomorrow : onToday);
        const QTime time = due.field(u"AlarmTime"_s).asTime();
        // A null or invalid time becomes an empty string, which dueLine then leaves out.
        lines << dueLine({tomorrow, time.isValid() ? time.toString(u"HH:mm"_s) : QString(),
                          due.field(u"AlarmType"_s).asString(), due.field(u"CustName_S"_s).asString(),
                          due.field(u"OperateTitle"_s).asString(), due.field(u"AlarmMemo"_s).asString()});
    }
    const QString count = dueText(onToday, onTomorrow);
    // An empty count line means nothing was due, which hides the label; otherwise the count line
    // comes first, then one line per reminder in date, time and number order.
    const QString text = count.isEmpty() ? QString() : (QStringList{count} + lines).join(u'\n');
    lblDue->setText(text);
    lblDue->setVisible(!text.isEmpty());
}

void TfrmAlarm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    widgets::centerOnScreen(this);
    // Opened on every show, inside sys::guarded with this window as parent.
    sys::guarded(this, [this] {
        m_alarm->open();
        showDue();
    });
}

void TfrmAlarm::done(int result)
{
    // What was typed is saved rather than lost with the window; a refused save keeps it open.
    if (m_alarm->isActive() && !sys::guarded(this, [this] { m_alarm->checkBrowseMode(); }))
        return;
    QDialog::done(result);
}

void TfrmAlarm::fbtnAddClick()
{
    // The new record is appended and the time box, first in the Enter chain, takes the focus.
    m_alarm->append();
    dxDBTimeAlarm->setFocus();
}

// Save and delete go straight to the shared record actions on tlbAlarm; no checks are made here.
void TfrmAlarm::fbtnSaveClick() { widgets::saveRecord(*m_alarm); }

void TfrmAlarm::fbtnDeleteClick() { widgets::deleteRecord(*m_alarm); }

} // namespace business
