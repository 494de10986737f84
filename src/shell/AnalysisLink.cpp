/*
 * A hover-underlined label that mirrors a QAction: its enabled state, tooltip and cursor follow
 * the action's changed signal, and a left click released inside it triggers the action.
 */
#include "shell/AnalysisLink.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>

namespace shell {

AnalysisLink::AnalysisLink(const QString &labelName, const QString &caption, QAction *action, QWidget *parent)
    : QFrame(parent), m_label(new QLabel(caption, this)), m_action(action)
{
    // The frame's name swaps the label's first three characters for "pn": "lblSales" gives
    // "pnSales".
    setObjectName(QStringLiteral("pn") + labelName.mid(3));
    m_label->setObjectName(labelName);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(14, 2, 4, 2);
    layout->addWidget(m_label);
    connect(action, &QAction::changed, this, &AnalysisLink::syncEnabled);
    // Called once here so the link starts in the action's current state before any change arrives.
    syncEnabled();
}

bool AnalysisLink::isUnderlined() const { return m_label->font().underline(); }

void AnalysisLink::setUnderlined(bool on)
{
    QFont f = m_label->font();
    if (f.underline() == on)
        return;
    f.setUnderline(on);
    m_label->setFont(f);
}

void AnalysisLink::syncEnabled()
{
    setEnabled(m_action->isEnabled());
    m_label->setToolTip(m_action->toolTip()); // a greyed link says why
    setCursor(m_action->isEnabled() ? Qt::PointingHandCursor : Qt::ArrowCursor);
    if (!m_action->isEnabled())
        setUnderlined(false);
}

void AnalysisLink::enterEvent(QEnterEvent *event)
{
    QFrame::enterEvent(event);
    if (!isEnabled())
        return;
    setUnderlined(true);
    emit hovered(this);
}

void AnalysisLink::leaveEvent(QEvent *event)
{
    QFrame::leaveEvent(event);
    setUnderlined(false);
}

void AnalysisLink::mouseReleaseEvent(QMouseEvent *event)
{
    QFrame::mouseReleaseEvent(event);
    // A press dragged off the link before release does nothing, and a disabled action is never
    // triggered.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_action->isEnabled())
        m_action->trigger();
}

} // namespace shell
