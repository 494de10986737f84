#pragma once
#include <QWidget>
#include <functional>

class QComboBox;
class QLabel;
class QSpinBox;

namespace charts { class Chart; }

// Pieces both analysis pages are built from.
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

} // namespace analysis
