#pragma once
#include <QWidget>
#include <functional>

class QComboBox;
class QLabel;
class QSpinBox;
class QVBoxLayout;

namespace charts { class Chart; }

// The pieces the analysis pages are built from.
namespace analysis {

// The chart area: places its charts itself whenever its size changes (the layout depends on
// the analysis kind).
class ChartArea : public QWidget {
public:
    explicit ChartArea(const QString &name, QWidget *parent);
    std::function<void(const QSize &)> arrange;
    void rearrange();

protected:
    void resizeEvent(QResizeEvent *event) override;
};

QLabel *label(const QString &text, const QString &name, QWidget *parent);
QLabel *heading(const QString &text, const QString &name, QWidget *parent);
QSpinBox *yearSpin(const QString &name, QWidget *parent, int min = 0, int max = 9999);
QComboBox *kindList(const QString &name, const QStringList &kinds, QWidget *parent);
// A chart on the area, hidden until a kind places it.
charts::Chart *areaChart(const QString &name, ChartArea *area);
// Lays a page out: its panel edge to edge, inside it (with margin) the heading, a bar of the
// controls with the stamp at its right, then the chart area taking the room. Returns the panel's
// layout, for what follows the area.
QVBoxLayout *layOutPage(QWidget *page, QWidget *panel, QWidget *heading, std::initializer_list<QWidget *> controls,
                        std::initializer_list<QWidget *> stamp, QWidget *area, int margin = 8);
// A bar chart of one period: 3-D-looking bars each in its own colour, pale yellow value marks
// and no legend; the value axis hidden (or only its labels).
void periodBars(charts::Chart *chart, bool keepAxisLine);
// A 2-D chart whose legend ticks series on and off, at the top right.
void checkableLegend(charts::Chart *chart);

} // namespace analysis
