#include "analysis/PageParts.h"

#include "platform/charts/Chart.h"

#include <QComboBox>
#include <QLabel>
#include <QSpinBox>

using namespace Qt::StringLiterals;

namespace analysis {

ChartArea::ChartArea(const QString &name, QWidget *parent) : QWidget(parent)
{
    setObjectName(name);
    setMinimumSize(400, 300);
}

void ChartArea::rearrange()
{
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

} // namespace analysis
