/*
 * Finds the caption a user sees for an input box. It tries the label whose buddy is the box, then
 * the nearest non-empty label to its left in the parent's grid row, then the box's accessible
 * name. The chosen text has its mnemonics, trailing colons and spaces removed. boxMessage puts
 * that caption in quotes before a reason.
 */
#include "platform/widgets/BoxCaption.h"

#include <QGridLayout>
#include <QLabel>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace widgets {

namespace {

QString cleaned(QString text)
{
    text.remove(u'&');
    text = text.trimmed();
    // Full-width and ASCII colons are both cut, repeatedly: "名称：:" gives "名称".
    while (text.endsWith(u'：') || text.endsWith(u':'))
        text.chop(1);
    // simplified() folds inner whitespace into single spaces, which are then removed: "客户 全称"
    // gives "客户全称".
    return text.simplified().remove(u' ');
}

QLabel *labelLeftOf(const QWidget *box)
{
    const QWidget *parent = box->parentWidget();
    auto *grid = parent ? qobject_cast<QGridLayout *>(parent->layout()) : nullptr;
    if (!grid)
        return nullptr;
    const int index = grid->indexOf(box);
    if (index < 0)
        return nullptr;
    int row, column, rowSpan, columnSpan;
    grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
    // Columns are scanned right to left, so the closest label wins.
    for (int c = column - 1; c >= 0; --c) {
        QLayoutItem *item = grid->itemAtPosition(row, c);
        if (auto *label = item ? qobject_cast<QLabel *>(item->widget()) : nullptr)
            if (!label->text().isEmpty())
                return label;
    }
    return nullptr;
}

} // namespace

QString boxCaption(const QWidget *box)
{
    if (const QWidget *window = box->window())
        for (const QLabel *label : window->findChildren<QLabel *>())
            if (label->buddy() == box && !cleaned(label->text()).isEmpty())
                return cleaned(label->text());
    if (const QLabel *label = labelLeftOf(box))
        return cleaned(label->text());
    if (!box->accessibleName().isEmpty())
        return cleaned(box->accessibleName());
    return u"该输入框"_s;
}

QString boxMessage(const QWidget *box, const QString &reason)
{
    const QString caption = boxCaption(box);
    // The default caption is joined to the reason without quotes; a found caption is put in “ ”.
    return (caption == u"该输入框"_s ? caption : u"“"_s + caption + u"”"_s) + reason;
}

} // namespace widgets
