/*
 * Measures, checks and cuts text by its GBK byte length; each helper walks the text one character
 * at a time, counting a surrogate pair as one character.
 */
#include "platform/system/Gbk.h"

#include <QStringEncoder>

namespace sys {

std::optional<int> gbkByteCount(QStringView text)
{
    // Plain ASCII is the common case and needs no encoder.
    bool ascii = true;
    // Text made only of ASCII takes one GBK byte per character, so its length is the count and no
    // encoder is built.
    for (QChar c : text) {
        if (c.unicode() >= 0x80) {
            ascii = false;
            break;
        }
    }
    if (ascii)
        return int(text.size());
    QStringEncoder enc("GBK");
    const QByteArray bytes = enc.encode(text);
    if (enc.hasError())
        return std::nullopt;
    return int(bytes.size());
}

QString firstNonGbkCharacter(QStringView text)
{
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype len = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        // ASCII characters are skipped, since GBK always holds them; only the others are sent to
        // the encoder one at a time.
        if (text.at(i).unicode() >= 0x80 && !gbkByteCount(text.mid(i, len)))
            return text.mid(i, len).toString();
        i += len;
    }
    return QString();
}

// Example: "ab中文" with maxBytes 4 takes a (1), b (1) and 中 (2) for 4 bytes, and 文 would make 6, so
// the result is "ab中".
QString gbkTruncated(const QString &text, int maxBytes)
{
    int used = 0;
    qsizetype i = 0;
    while (i < text.size()) {
        const qsizetype len = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const auto n = gbkByteCount(QStringView(text).mid(i, len));
        // The walk also stops at the first character GBK cannot encode, so the prefix ends just
        // before it.
        if (!n || used + *n > maxBytes)
            break;
        used += *n;
        i += len;
    }
    return text.left(i);
}

} // namespace sys
