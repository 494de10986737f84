/*
 * Sets up the looks the analysis pages share. heading makes a bold label at 1.4 times its default
 * point size. periodBars adds one bar series with a colour per bar, value marks and no legend.
 * checkableLegend shows a legend at the top whose entries can be checked.
 */
#include "analysis/AnalysisLooks.h"

#include "platform/charts/Chart.h"

#include <QLabel>

using namespace Qt::StringLiterals;

namespace analysis::looks {

QLabel *heading(const QString &text, const QString &name, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    QFont font = label->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.4);
    label->setFont(font);
    return label;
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

} // namespace analysis::looks
