#pragma once
#include <QChartView>
#include <QList>

namespace charts {

class Chart;

// The view inside a Chart: passes presses and clicks on to it and holds the marks it draws.
// A press on a mark starts dragging that mark and is no click on the chart.
class ChartView : public QChartView {
public:
    explicit ChartView(Chart *owner);

    QList<QGraphicsItem *> marks;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    Chart *m_owner;
    QPoint m_pressAt;
    bool m_onMark = false;
};

} // namespace charts
