#pragma once
#include <QByteArray>
#include <QList>
#include <QString>

namespace exchange {

// One way of reading the bytes, for the user to choose from when the file does not say.
struct DecodingCandidate
{
    QByteArray encoding; // a name QStringDecoder knows
    QString text;
};

struct DecodedText
{
    bool decided = false;    // false: the user picks from candidates
    QByteArray encoding;     // when decided
    QString text;            // when decided
    QList<DecodingCandidate> candidates; // when undecided, the decodings without errors first
};

// Reads a text file's bytes without asking where the bytes say enough: a BOM (UTF-8, UTF-16 LE/BE),
// UTF-16 without a BOM (its zero bytes give it away), strict UTF-8, then GB18030 unless that reads
// as nonsense (a Shift_JIS or Big5 file mostly decodes as GB18030, into rare characters).
DecodedText decodeText(const QByteArray &bytes);

// The BOM's or the zero bytes' UTF-16 encoding ("UTF-16LE"/"UTF-16BE"), or empty.
QByteArray utf16Encoding(const QByteArray &bytes);

// Whether bytes decode as the encoding without an invalid sequence (the text in *text).
bool decodesStrictly(const QByteArray &bytes, const QByteArray &encoding, QString *text = nullptr);

// Whether GB18030 bytes read as Chinese: most characters are common ones (GB2312's hanzi and
// punctuation), not rare, private-use or four-byte ones.
bool looksLikeChinese(const QByteArray &gb18030Bytes);

} // namespace exchange
