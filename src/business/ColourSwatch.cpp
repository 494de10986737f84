/*
 * A fixed-size framed box painted with the colour parsed from a colour text, plus a factory for
 * the pick list over a colour field; that list's shown text drives the swatch through
 * currentTextChanged.
 */
#include "business/ColourSwatch.h"

#include "business/ColourText.h"
#include "platform/widgets/DBPickEdit.h"
#include "platform/widgets/FormBuilders.h"

using namespace Qt::StringLiterals;

namespace business {

ColourSwatch::ColourSwatch(QWidget *parent) : QFrame(parent)
{
    setFrameShape(QFrame::Box);
    setFixedSize(40, 22);
    // Without this, the Window colour set in showColourText would not be painted.
    setAutoFillBackground(true);
}

bool ColourSwatch::showColourText(const QString &text)
{
    const std::optional<QColor> colour = colourFromText(text);
    if (!colour)
        return false;
    m_colour = *colour;
    QPalette p = palette();
    p.setColor(QPalette::Window, m_colour);
    setPalette(p);
    // The tooltip shows the text trimmed, as it was parsed.
    setToolTip(text.trimmed());
    return true;
}

widgets::DBPickEdit *colourBox(const QString &name, db::Dataset *dataset, const QString &field, ColourSwatch *swatch)
{
    auto *box = widgets::form::editor<widgets::DBPickEdit>(name, dataset, field);
    box->setItems(colourChoices());
    // Text that is no colour returns false and leaves the swatch as it was, so partly typed text
    // keeps the last colour shown.
    QObject::connect(box, &QComboBox::currentTextChanged, swatch, &ColourSwatch::showColourText);
    return box;
}

} // namespace business
