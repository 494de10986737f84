/*
 * Passes mouse presses and releases on to the owning Chart, except when the press began on a drawn
 * mark, which the base view handles alone.
 */
#include "platform/charts/ChartView.h"
#include "platform/charts/Chart.h"

#include <QMouseEvent>

namespace charts {

ChartView::ChartView(Chart *owner) : QChartView(new QChart, owner), m_owner(owner)
{
    setFrameShape(QFrame::NoFrame);
}

void ChartView::mousePressEvent(QMouseEvent *event)
{
    m_pressAt = event->position().toPoint();
    m_onMark = marks.contains(itemAt(m_pressAt));
    QChartView::mousePressEvent(event);
    if (!m_onMark)
        m_owner->mousePressed();
}

void ChartView::mouseReleaseEvent(QMouseEvent *event)
{
    QChartView::mouseReleaseEvent(event);
    if (m_onMark) {
        m_onMark = false;
        return;
    }
    // Under 5 pixels of travel counts as a click: a 2,2 move gives 4.
    const bool still = (event->position().toPoint() - m_pressAt).manhattanLength() < 5;
    m_owner->mouseReleased(still);
}

} // namespace charts
