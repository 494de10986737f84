#pragma once
#include <QColor>
#include <QString>
#include <QStringList>
#include <optional>

namespace business {

// Colours of type groups and origins are stored as text: "$" and six hexadecimal digits,
// blue-green-red from left to right, so "$0000FF" is red and "$FF0000" is blue. The charts read
// the same text.

// The 25 values the colour boxes offer, in order.
const QStringList &colourChoices();

// The colour of a colour text; nullopt when the text is not "$" and six hexadecimal digits.
std::optional<QColor> colourFromText(const QString &text);

// Why a colour text cannot be stored (empty when it can), naming the box by its caption.
QString colourTextProblem(const QString &boxCaption, const QString &text);

} // namespace business
