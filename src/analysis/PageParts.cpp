/*
 * Builds the shared widgets of the analysis pages: labels, headings, year spinners, kind lists,
 * hidden charts on a chart area, and the page layout of heading, control bar and area. ChartArea
 * does not place its charts itself. It calls the arrange callback a page sets, on every resize and
 * whenever the page asks through rearrange.
 */
#include "analysis/PageParts.h"

#include "platform/charts/Chart.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace analysis {

ChartArea::ChartArea(const QString &name, QWidget *parent) : QWidget(parent)
{
    setObjectName(name);
    setMinimumSize(400, 300);
}

void ChartArea::rearrange()
{
    // Until a page sets the callback, resizing places nothing.
    if (arrange)
        arrange(size());
}

void ChartArea::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    rearrange();
}

QLabel *label(const QString &text, const QString &name, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(name);
    return l;
}

QLabel *heading(const QString &text, const QString &name, QWidget *parent)
{
    QLabel *l = label(text, name, parent);
    QFont f = l->font();
    f.setBold(true);
    // The heading is 1.4 times the label's font, so a 10-point font becomes 14 points.
    f.setPointSizeF(f.pointSizeF() * 1.4);
    l->setFont(f);
    return l;
}

QSpinBox *yearSpin(const QString &name, QWidget *parent, int min, int max)
{
    auto *s = new QSpinBox(parent);
    s->setObjectName(name);
    s->setRange(min, max);
    s->setMinimumWidth(70);
    return s;
}

QComboBox *kindList(const QString &name, const QStringList &kinds, QWidget *parent)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(name);
    c->addItems(kinds);
    c->setMinimumContentsLength(14);
    return c;
}

charts::Chart *areaChart(const QString &name, ChartArea *area)
{
    auto *c = new charts::Chart(area);
    c->setObjectName(name);
    c->hide();
    return c;
}

QVBoxLayout *layOutPage(QWidget *page, QWidget *panel, QWidget *heading, std::initializer_list<QWidget *> controls,
                        std::initializer_list<QWidget *> stamp, QWidget *area, int margin)
{
    auto *bar = new QHBoxLayout;
    bar->setSpacing(6);
    for (QWidget *w : controls)
        bar->addWidget(w);
    // The stretch between the controls and the stamp pushes the stamp to the right end of the bar.
    bar->addStretch(1);
    for (QWidget *w : stamp)
        bar->addWidget(w);
    auto *inside = new QVBoxLayout(panel);
    inside->setContentsMargins(margin, margin, margin, margin);
    inside->addWidget(heading);
    inside->addLayout(bar);
    // Stretch factor 1 gives the chart area all the height the heading and the bar leave.
    inside->addWidget(area, 1);
    auto *layout = new QVBoxLayout(page);
    // The page layout has no margins, so only the margin inside the panel separates its contents
    // from the window's edge.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(panel);
    return inside;
}

void periodBars(charts::Chart *chart, bool keepAxisLine)
{
    const int s = chart->addSeries(charts::SeriesKind::Bars);
    chart->setVaryColours(s, true);
    chart->setSeriesColour(s, QColor(153, 153, 255));
    chart->setMarks(charts::Marks::Value);
    chart->setMarkBackground(QColor(255, 255, 221));
    chart->setLegendVisible(false);
    chart->setValueAxisVisible(keepAxisLine, false);
    chart->setBackground(QColor(236, 236, 236)); // the silver walls
}

void checkableLegend(charts::Chart *chart)
{
    chart->setLegendVisible(true);
    chart->setLegendCheckable(true);
    chart->setLegendAlignment(Qt::AlignTop);
}

} // namespace analysis
