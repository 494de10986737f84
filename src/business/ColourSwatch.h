#pragma once
#include <QFrame>

namespace db { class Dataset; }
namespace widgets { class DBPickEdit; }

namespace business {

// The small box beside a colour box that shows the colour of a colour text. A text that is
// no colour leaves it as it was.
class ColourSwatch : public QFrame
{
    Q_OBJECT
public:
    explicit ColourSwatch(QWidget *parent = nullptr);

    // False (and nothing changes) when the text is no colour.
    bool showColourText(const QString &text);
    QColor colour() const { return m_colour; }

private:
    QColor m_colour;
};

// A pick list over a colour field offering the 25 colours (other text may be typed), and the
// swatch that follows what it shows.
widgets::DBPickEdit *colourBox(const QString &name, db::Dataset *dataset, const QString &field, ColourSwatch *swatch);

} // namespace business
