/*
 * A line edit for dates bound to a field. A drop-down triangle, F4 or Alt+Down opens a calendar
 * popup below the box, or above it when the screen has no room below. Text is read in the
 * short-date format first, then as eight bare digits, then with '-' and '.' treated as '/'. A date
 * picked in the calendar is entered unless the box is read-only. format and parse convert between
 * the field's value and the text, giving a null value for empty or unreadable text.
 */
#include "platform/widgets/DBDateEdit.h"

#include "platform/system/TextFormat.h"

#include <QAction>
#include <QCalendarWidget>
#include <QKeyEvent>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QPainter>

using namespace Qt::StringLiterals;

namespace widgets {

namespace {

// A plain drop-down triangle, as combo boxes show.
QIcon dropIcon(const QColor &color)
{
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    // The points (4,6), (12,6) and (8,11) make a downward triangle in the 16 x 16 pixmap.
    p.drawPolygon(QPolygonF{QPointF(4, 6), QPointF(12, 6), QPointF(8, 11)});
    return QIcon(pm);
}

} // namespace

DBDateEdit::DBDateEdit(QWidget *parent) : DBTemporalEdit(parent), m_calendar(new QCalendarWidget(this))
{
    // Only digits, '/', '.' and '-' can be typed, up to ten characters.
    setValidator(new QRegularExpressionValidator(QRegularExpression(u"[0-9/.\\-]{0,10}"_s), this));
    QAction *drop = addAction(dropIcon(palette().color(QPalette::Text)), QLineEdit::TrailingPosition);
    drop->setToolTip(u"选择日期"_s);
    connect(drop, &QAction::triggered, this, &DBDateEdit::showPopup);
    // Never so narrow that a date loses digits behind the calendar button (a crowded form on a
    // 1366 x 768 screen).
    setMinimumWidth(fontMetrics().horizontalAdvance(u"2000/00/00"_s) + 44);

    // As a Qt::Popup, the calendar closes when the user clicks outside it.
    m_calendar->setWindowFlags(Qt::Popup);
    m_calendar->setGridVisible(true);
    m_calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader); // no week numbers
    m_calendar->hide();
    connect(m_calendar, &QCalendarWidget::clicked, this, [this](const QDate &d) {
        m_calendar->hide();
        if (!isReadOnly())
            enterValue(d);
    });
    // Enter or a double click (activated) is handled like a click, so it also picks the date.
    connect(m_calendar, &QCalendarWidget::activated, m_calendar, &QCalendarWidget::clicked);
}

DBDateEdit::DBDateEdit(db::Dataset *dataset, const QString &fieldName, QWidget *parent) : DBDateEdit(parent)
{
    setDataField(dataset, fieldName);
}

QDate DBDateEdit::parseDate(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return QDate();
    QDate d = sys::parseShortDate(t);
    if (d.isValid())
        return d;
    // Eight characters with no separator are read as four digits of year, two of month and two of
    // day.
    if (t.size() == 8 && !t.contains(u'/') && !t.contains(u'-') && !t.contains(u'.'))
        return QDate::fromString(t, u"yyyyMMdd"_s);
    QString slashed = t;
    // Dashes and dots become slashes, so those forms read as yyyy/M/d, with one- or two-digit
    // month and day.
    slashed.replace(u'-', u'/').replace(u'.', u'/');
    return QDate::fromString(slashed, u"yyyy/M/d"_s);
}

QDate DBDateEdit::date() const { return parseDate(text()); }

void DBDateEdit::setDate(const QDate &date)
{
    setText(date.isValid() ? sys::shortDate(date) : QString());
}

QString DBDateEdit::format(const QVariant &value) const
{
    return value.isNull() ? QString() : sys::shortDate(value.toDate());
}

QVariant DBDateEdit::parse(const QString &text) const
{
    const QDate d = parseDate(text);
    // Unreadable text gives a null value, just as empty text does.
    return d.isValid() ? QVariant(d) : QVariant();
}

QString DBDateEdit::kindName() const { return u"日期"_s; }

void DBDateEdit::showPopup()
{
    if (isReadOnly() || !isEnabled())
        return;
    const QDate d = date();
    // An empty or unreadable box opens the calendar on today.
    m_calendar->setSelectedDate(d.isValid() ? d : QDate::currentDate());
    m_calendar->adjustSize();
    QPoint pos = mapToGlobal(QPoint(0, height()));
    if (const QScreen *s = screen()) {
        const QRect area = s->availableGeometry();
        // When the calendar would cross the bottom of the available area, it opens above the box
        // instead.
        if (pos.y() + m_calendar->height() > area.bottom())
            pos.setY(mapToGlobal(QPoint(0, 0)).y() - m_calendar->height());
        // x is held so the calendar's right edge stays on screen; std::max keeps the range valid
        // when the calendar is wider than the area, pinning it to the left edge.
        pos.setX(std::clamp(pos.x(), area.left(), std::max(area.left(), area.right() - m_calendar->width())));
    }
    m_calendar->move(pos);
    m_calendar->show();
    m_calendar->setFocus(Qt::PopupFocusReason);
}

void DBDateEdit::keyPressEvent(QKeyEvent *event)
{
    // F4 and Alt+Down open the calendar like the triangle; other keys go to the base editor.
    if (event->key() == Qt::Key_F4 || (event->key() == Qt::Key_Down && (event->modifiers() & Qt::AltModifier))) {
        showPopup();
        return;
    }
    DBTemporalEdit::keyPressEvent(event);
}

} // namespace widgets
