#pragma once
#include "platform/db/FieldType.h"

#include <QString>
#include <optional>

namespace widgets {

// Full-width digits and signs as an input method types them ("１２００＋５０", "３．５") turned
// into their ASCII twins, one character for one, so a cursor position stays valid.
QString asciiNumberText(const QString &text);

// The largest magnitude a field of this type holds without losing digits: the money type's
// 922337203685477.5807, a whole number's 2147483647, else the 15 digits a double keeps.
struct NumberLimit
{
    double magnitude;
    QString text;
};
NumberLimit numberLimit(db::FieldType type);

// Reads the text of a calculator box: a number or a small sum ("1200*3+50", "(10+5)/2"),
// ignoring thousands separators, spaces and "￥", full-width digits read as digits. Nothing when
// it is no number or divides by zero.
std::optional<double> evaluateNumber(const QString &text);

} // namespace widgets
