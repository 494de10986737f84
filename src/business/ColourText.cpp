/*
 * Converts the stored colour text to a QColor, and supplies the fixed list of choices and the
 * message shown for text that is no colour.
 */
#include "business/ColourText.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace business {

const QStringList &colourChoices()
{
    // The list is built once, on the first call, and returned by reference afterwards.
    static const QStringList choices{
        u"$666666"_s, u"$999999"_s, u"$CCCCCC"_s, u"$FF0000"_s, u"$00FF00"_s, u"$0000FF"_s, u"$FFFF00"_s,
        u"$00FFFF"_s, u"$FF00FF"_s, u"$000099"_s, u"$0033CC"_s, u"$993333"_s, u"$9933CC"_s, u"$66CCCC"_s,
        u"$CCFF66"_s, u"$339966"_s, u"$FF6600"_s, u"$9966FF"_s, u"$66FFFF"_s, u"$FF9966"_s, u"$FFCCFF"_s,
        u"$FF33FF"_s, u"$CCCC99"_s, u"$663333"_s, u"$669900"_s};
    return choices;
}

std::optional<QColor> colourFromText(const QString &text)
{
    // The pattern is anchored at both ends and matched after trimming, so " $0000FF " is accepted
    // but "$0000FF0" is not.
    static const QRegularExpression form(u"^\\$[0-9A-Fa-f]{6}$"_s);
    const QString t = text.trimmed();
    if (!form.match(t).hasMatch())
        return std::nullopt;
    // For "$0000FF", value is 0x0000FF: the low byte 0xFF becomes red, the middle byte green and
    // the high byte blue, giving red.
    const uint value = t.mid(1).toUInt(nullptr, 16);
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

QString colourTextProblem(const QString &boxCaption, const QString &text)
{
    // An empty result means the text can be stored; the message repeats the trimmed text that was
    // checked.
    if (colourFromText(text))
        return QString();
    return u"“%1”的内容“%2”不是颜色：请选择一种颜色，或输入“$”加六位十六进制数字（蓝绿红，例如 $0000FF 为红色）。"_s
        .arg(boxCaption, text.trimmed());
}

} // namespace business
