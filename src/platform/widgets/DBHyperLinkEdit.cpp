/*
 * Shows the box's text as a link and turns clicks on it into link signals. updateLook recomputes
 * underline, colour and cursor on every text change, on setNoLinkText and on style changes. A
 * single left click arms a single-shot timer for the double-click interval. A double click stops
 * that timer and emits its own signal, and a flag swallows the release that ends the double click.
 */
#include "platform/widgets/DBHyperLinkEdit.h"

#include <QApplication>
#include <QMouseEvent>
#include <QStyleHints>

namespace widgets {

DBHyperLinkEdit::DBHyperLinkEdit(QWidget *parent) : DBEdit(parent)
{
    m_singleClick.setSingleShot(true);
    // The emitted text is read when the timer fires, not at the moment of the click.
    connect(&m_singleClick, &QTimer::timeout, this, [this] { emit linkClicked(text()); });
    connect(this, &QLineEdit::textChanged, this, &DBHyperLinkEdit::updateLook);
    updateLook();
}

DBHyperLinkEdit::DBHyperLinkEdit(db::Dataset *dataset, const QString &fieldName, QWidget *parent)
    : DBHyperLinkEdit(parent)
{
    setDataField(dataset, fieldName);
}

void DBHyperLinkEdit::setNoLinkText(const QString &text)
{
    m_noLinkText = text;
    updateLook();
}

bool DBHyperLinkEdit::showsLink() const
{
    const QString t = text().trimmed();
    return !t.isEmpty() && (m_noLinkText.isEmpty() || t.compare(m_noLinkText, Qt::CaseInsensitive) != 0);
}

void DBHyperLinkEdit::updateLook()
{
    const bool link = showsLink();
    QFont f = font();
    f.setUnderline(link);
    setFont(f);
    // Typed text is link-coloured from the first character; the no-link text keeps the plain colour.
    const bool linkColour = link || text().trimmed().isEmpty();
    const QPalette plain = QApplication::palette(this);
    QPalette p = palette();
    for (const auto group : {QPalette::Active, QPalette::Inactive})
        p.setColor(group, QPalette::Text, plain.color(group, linkColour ? QPalette::Link : QPalette::Text));
    setPalette(p);
    setCursor(link ? Qt::PointingHandCursor : Qt::IBeamCursor);
}

void DBHyperLinkEdit::changeEvent(QEvent *event)
{
    DBEdit::changeEvent(event);
    // A new style brings a new palette, so the link colour is taken again from it.
    if (event->type() == QEvent::StyleChange)
        updateLook();
}

void DBHyperLinkEdit::mousePressEvent(QMouseEvent *event)
{
    DBEdit::mousePressEvent(event);
    if (event->button() == Qt::LeftButton) {
        m_pressed = true;
        m_pressPos = event->position().toPoint();
    }
}

void DBHyperLinkEdit::mouseReleaseEvent(QMouseEvent *event)
{
    DBEdit::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton || !m_pressed)
        return;
    m_pressed = false;
    // The release after a double click belongs to that double click and must not start a single
    // click.
    if (m_afterDoubleClick) {
        m_afterDoubleClick = false;
        return;
    }
    // A drag selects text; it is no click.
    if ((event->position().toPoint() - m_pressPos).manhattanLength() >= QApplication::startDragDistance()
        || !rect().contains(event->position().toPoint()))
        return;
    // If a double click arrives within this interval, mouseDoubleClickEvent stops the timer and
    // linkClicked is never emitted.
    m_singleClick.start(QApplication::styleHints()->mouseDoubleClickInterval());
}

void DBHyperLinkEdit::mouseDoubleClickEvent(QMouseEvent *event)
{
    DBEdit::mouseDoubleClickEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    m_singleClick.stop();
    // Marks the second press as pressed so that its release reaches the double-click check in
    // mouseReleaseEvent.
    m_pressed = true;
    m_afterDoubleClick = true;
    emit linkDoubleClicked(text());
}

} // namespace widgets
