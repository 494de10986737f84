#pragma once
#include <QString>

class QLabel;
class QWidget;

namespace charts { class Chart; }

// Looks the financial and current-customer pages share.
namespace analysis::looks {

// The page heading: large, bold.
QLabel *heading(const QString &text, const QString &name, QWidget *parent);
// A bar chart of one period: 3-D-looking bars each in its own colour, pale yellow value marks
// and no legend; the value axis hidden (or only its labels).
void periodBars(charts::Chart *chart, bool keepAxisLine);
// A 2-D chart whose legend ticks series on and off, at the top right.
void checkableLegend(charts::Chart *chart);

} // namespace analysis::looks
