/*
 * A drop strip that shows the grouping as chips. Each chip has a caption button with an order
 * arrow and a remove button; chips are separated by arrow labels, and a hint shows when there are
 * none. A column drag carries the column number as text under a private MIME type. A drop emits
 * columnDropped with the chip position, and chip clicks emit orderToggled or removeRequested; the
 * panel changes no grouping itself and is redrawn only through setChips.
 */
#include "platform/widgets/GroupedGridPanel.h"

#include <QDragEnterEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMimeData>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace widgets {

GroupedGridPanel::GroupedGridPanel(QWidget *parent) : QFrame(parent)
{
    setObjectName(u"groupPanel"_s);
    setAcceptDrops(true);
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    QPalette p = palette();
    // A slightly darker background, tinted by 6%, sets the strip apart from the grid.
    p.setColor(QPalette::Window, p.color(QPalette::Window).darker(106));
    setPalette(p);
    setMinimumHeight(fontMetrics().height() + 18);

    m_layout = new QHBoxLayout(this);
    m_layout->setContentsMargins(8, 4, 8, 4);
    m_layout->setSpacing(4);
    m_hint = new QLabel(u"拖动列标题到此处，按该列分组"_s, this);
    m_hint->setObjectName(u"groupPanelHint"_s);
    QPalette hp = m_hint->palette();
    hp.setColor(QPalette::WindowText, hp.color(QPalette::PlaceholderText));
    m_hint->setPalette(hp);
    m_layout->addWidget(m_hint);
    m_layout->addStretch(1);
}

QString GroupedGridPanel::mimeType() { return u"application/x-crm-grid-column"_s; }

QMimeData *GroupedGridPanel::columnMimeData(int column)
{
    auto *data = new QMimeData;
    // The column number is stored as decimal text; columnOf reads it back.
    data->setData(mimeType(), QByteArray::number(column));
    return data;
}

int GroupedGridPanel::columnOf(const QMimeData *data)
{
    if (!data || !data->hasFormat(mimeType()))
        return -1;
    bool ok = false;
    const int column = data->data(mimeType()).toInt(&ok);
    // Another format or non-numeric data gives -1, which the drag handlers reject.
    return ok ? column : -1;
}

QWidget *GroupedGridPanel::makeChip(const Chip &chip)
{
    auto *frame = new QFrame(this);
    frame->setObjectName(u"groupChip%1"_s.arg(chip.column));
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setAutoFillBackground(true);
    frame->setBackgroundRole(QPalette::Base);
    auto *row = new QHBoxLayout(frame);
    row->setContentsMargins(2, 0, 0, 0);
    row->setSpacing(0);
    auto *caption = new QToolButton(frame);
    caption->setObjectName(u"groupChipOrder"_s);
    caption->setAutoRaise(true);
    caption->setText(chip.caption + (chip.order == Qt::AscendingOrder ? u" ▲"_s : u" ▼"_s));
    caption->setToolTip(u"单击切换分组顺序"_s);
    auto *remove = new QToolButton(frame);
    remove->setObjectName(u"groupChipRemove"_s);
    remove->setAutoRaise(true);
    remove->setText(u"×"_s);
    remove->setToolTip(u"取消按“%1”分组"_s.arg(chip.caption));
    row->addWidget(caption);
    row->addWidget(remove);
    // The column is captured by value so each chip's signals keep its column after m_chips is
    // replaced.
    const int column = chip.column;
    connect(caption, &QToolButton::clicked, this, [this, column] { emit orderToggled(column); });
    connect(remove, &QToolButton::clicked, this, [this, column] { emit removeRequested(column); });
    return frame;
}

void GroupedGridPanel::setChips(const QList<Chip> &chips)
{
    m_chips = chips;
    // Rebuilt whole: a chip may be what the user just clicked, so it goes once control returns.
    for (QWidget *w : std::as_const(m_chipWidgets)) {
        w->hide();
        // Taking it out of the panel removes it from the layout at once, so the new chips take its
        // place now.
        w->setParent(nullptr);
        w->deleteLater();
    }
    m_chipWidgets.clear();
    m_chipFrames.clear();
    m_hint->setVisible(chips.isEmpty());
    // Chips and arrows go in from index 0, ahead of the hint and the stretch; three chips give
    // chip, arrow, chip, arrow, chip at 0 to 4.
    int at = 0;
    for (int i = 0; i < chips.size(); ++i) {
        if (i > 0) {
            auto *arrow = new QLabel(u"›"_s, this);
            m_layout->insertWidget(at++, arrow);
            arrow->show();
            m_chipWidgets << arrow;
        }
        QWidget *chip = makeChip(chips[i]);
        m_layout->insertWidget(at++, chip);
        chip->show();
        m_chipWidgets << chip;
        m_chipFrames << chip;
    }
}

int GroupedGridPanel::dropPosition(const QPoint &pos) const
{
    // Before the first chip whose middle lies right of the drop point.
    int position = 0;
    // Every chip is checked, not stopping early. With chip centres at x 50 and 150, a drop at 100
    // gives 1, at 10 gives 0 and at 200 gives 2 (innermost).
    for (int i = 0; i < m_chipFrames.size(); ++i)
        if (pos.x() > m_chipFrames[i]->geometry().center().x())
            position = i + 1;
    return position;
}

void GroupedGridPanel::dragEnterEvent(QDragEnterEvent *event)
{
    // Other drags are ignored, so the panel offers no drop for them.
    if (columnOf(event->mimeData()) >= 0)
        event->acceptProposedAction();
}

void GroupedGridPanel::dragMoveEvent(QDragMoveEvent *event)
{
    // Accepting each move too keeps the drop allowed while the cursor travels over the strip.
    if (columnOf(event->mimeData()) >= 0)
        event->acceptProposedAction();
}

void GroupedGridPanel::dropEvent(QDropEvent *event)
{
    const int column = columnOf(event->mimeData());
    if (column < 0)
        return;
    event->acceptProposedAction();
    emit columnDropped(column, dropPosition(event->position().toPoint()));
}

} // namespace widgets
