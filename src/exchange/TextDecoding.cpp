#include "exchange/TextDecoding.h"

#include <QStringDecoder>

namespace exchange {

namespace {

bool startsWith(const QByteArray &b, std::initializer_list<unsigned char> prefix)
{
    if (b.size() < qsizetype(prefix.size()))
        return false;
    qsizetype i = 0;
    for (unsigned char c : prefix)
        if (uchar(b.at(i++)) != c)
            return false;
    return true;
}

} // namespace

QByteArray utf16Encoding(const QByteArray &bytes)
{
    if (startsWith(bytes, {0xFF, 0xFE}))
        return "UTF-16LE";
    if (startsWith(bytes, {0xFE, 0xFF}))
        return "UTF-16BE";
    // Without a BOM: text in Latin letters and digits has a zero in every other byte, which
    // UTF-8 would accept as control characters.
    const qsizetype n = std::min<qsizetype>(bytes.size(), 4096) & ~qsizetype(1);
    if (n < 4)
        return {};
    qsizetype evenZeros = 0, oddZeros = 0;
    for (qsizetype i = 0; i < n; i += 2) {
        evenZeros += bytes.at(i) == 0;
        oddZeros += bytes.at(i + 1) == 0;
    }
    const qsizetype pairs = n / 2;
    if (oddZeros * 3 > pairs && evenZeros * 20 < pairs)
        return "UTF-16LE";
    if (evenZeros * 3 > pairs && oddZeros * 20 < pairs)
        return "UTF-16BE";
    return {};
}

bool decodesStrictly(const QByteArray &bytes, const QByteArray &encoding, QString *text)
{
    QStringDecoder dec(encoding.constData(), QStringDecoder::Flag::Stateless);
    if (!dec.isValid())
        return false;
    QString s = dec.decode(bytes);
    if (dec.hasError())
        return false;
    if (text)
        *text = std::move(s);
    return true;
}

bool looksLikeChinese(const QByteArray &bytes)
{
    qsizetype common = 0, rare = 0;
    for (qsizetype i = 0; i < bytes.size();) {
        const uchar lead = uchar(bytes.at(i));
        if (lead < 0x80) {
            ++i;
            continue;
        }
        const uchar trail = i + 1 < bytes.size() ? uchar(bytes.at(i + 1)) : 0;
        if (trail >= 0x30 && trail <= 0x39) { // four-byte sequence: outside GBK
            ++rare;
            i += 4;
            continue;
        }
        // GB2312's punctuation and full-width rows, and its two levels of hanzi.
        const bool gb2312Trail = trail >= 0xA1 && trail <= 0xFE;
        if (gb2312Trail && ((lead >= 0xA1 && lead <= 0xA3) || (lead >= 0xB0 && lead <= 0xF7)))
            ++common;
        else
            ++rare;
        i += 2;
    }
    // Real names now and then hold a character outside GB2312; a Japanese or traditional
    // Chinese file read as GB18030 is mostly such characters.
    return rare * 8 <= common + rare;
}

DecodedText decodeText(const QByteArray &bytes)
{
    DecodedText r;
    auto decided = [&r](QByteArray enc, QString text) {
        r.decided = true;
        r.encoding = std::move(enc);
        r.text = std::move(text);
        return r;
    };
    if (startsWith(bytes, {0xEF, 0xBB, 0xBF}))
        return decided("UTF-8", QString::fromUtf8(bytes.mid(3)));
    if (const QByteArray utf16 = utf16Encoding(bytes); !utf16.isEmpty()) {
        const bool bom = startsWith(bytes, {0xFF, 0xFE}) || startsWith(bytes, {0xFE, 0xFF});
        QStringDecoder dec(utf16.constData());
        return decided(utf16, dec.decode(bom ? bytes.mid(2) : bytes));
    }
    QString text;
    if (decodesStrictly(bytes, "UTF-8", &text))
        return decided("UTF-8", text);
    if (decodesStrictly(bytes, "GB18030", &text) && looksLikeChinese(bytes))
        return decided("GB18030", text);

    // The user decides, with the decodings that hold no invalid sequence first.
    QList<DecodingCandidate> lossy;
    for (const char *enc : {"GB18030", "Big5", "Shift_JIS", "UTF-8", "windows-1252"}) {
        if (decodesStrictly(bytes, enc, &text)) {
            r.candidates.append({enc, text});
        } else {
            QStringDecoder dec(enc);
            if (dec.isValid())
                lossy.append({enc, dec.decode(bytes)});
        }
    }
    r.candidates.append(lossy);
    return r;
}

} // namespace exchange
