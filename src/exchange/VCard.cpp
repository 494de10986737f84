/*
 * Turns vCard bytes into contacts. UTF-16 input is first re-encoded as UTF-8 and a UTF-8 BOM is
 * removed. physicalLines splits the bytes into lines, and unfold joins continuations into logical
 * lines. parseLine splits each line into an upper-case name, parameters and raw value bytes.
 * readVCards tracks BEGIN/END nesting and passes top-level lines to apply, which decodes each
 * supported property's value (quoted-printable, charset, then UTF-8 or GB18030), unescapes it and
 * stores it in the contact.
 */
#include "exchange/VCard.h"

#include "exchange/TextDecoding.h"

#include <QStringDecoder>

namespace exchange {

namespace {

// One content line after unfolding, its value still in the file's bytes.
struct ContentLine
{
    QByteArray name;                          // upper case, without the group
    QList<QPair<QByteArray, QByteArray>> params; // name upper case (empty for a bare 2.1 value)
    QByteArray value;
};

// CR, LF and CRLF each end a line; empty lines stay as empty entries because unfold needs them to
// end base64 data, and text after the last break is kept.
QList<QByteArray> physicalLines(const QByteArray &bytes)
{
    QList<QByteArray> lines;
    qsizetype start = 0;
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char c = bytes.at(i);
        if (c != '\r' && c != '\n')
            continue;
        lines.append(bytes.mid(start, i - start));
        if (c == '\r' && i + 1 < n && bytes.at(i + 1) == '\n')
            ++i;
        start = i + 1;
    }
    if (start < n)
        lines.append(bytes.mid(start));
    return lines;
}

bool isHex(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

// The part before the first ':' outside double quotes ("name;params"), or the whole line.
QByteArray head(const QByteArray &line)
{
    // Quotes toggle, so a ':' inside a quoted parameter such as TYPE="a:b" does not end the head.
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (line.at(i) == '"')
            quoted = !quoted;
        else if (line.at(i) == ':' && !quoted)
            return line.left(i);
    }
    return line;
}

bool isQuotedPrintable(const QByteArray &line)
{
    // This is a substring test on the whole head, so both ENCODING=QUOTED-PRINTABLE and the bare
    // 2.1 parameter match.
    return head(line).toUpper().contains("QUOTED-PRINTABLE");
}

bool isBase64(const QByteArray &line)
{
    const QByteArray h = head(line).toUpper();
    // "ENCODING=B" also matches the prefix of ENCODING=BASE64.
    return h.contains("ENCODING=B") || h.contains(";BASE64");
}

// Joins folded lines: a line starting with a space or tab continues the one before it (the
// whitespace dropped); a quoted-printable value ending in '=' continues on the next line as
// it stands; base64 data in vCard 2.1 runs on until an empty line.
QList<QByteArray> unfold(const QList<QByteArray> &lines)
{
    QList<QByteArray> logical;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QByteArray line = lines.at(i);
        for (;;) {
            if (i + 1 >= lines.size())
                break;
            const QByteArray &next = lines.at(i + 1);
            const bool folded = !next.isEmpty() && (next.at(0) == ' ' || next.at(0) == '\t');
            // The soft break is tested before ordinary folding, so for a quoted-printable line
            // ending in '=' a following space is kept as text.
            if (isQuotedPrintable(line) && line.endsWith('=')) {
                // A soft break keeps the next line whole (its leading space is text), unless
                // the fold fell right after the '=' of an escape.
                line.chop(1);
                // An upper-case hex pair after the fold space means the fold split an escape:
                // "caf=" followed by " C3=A9" gives "caf=C3=A9". " world" gives "Hello world". The
                // upper-case test keeps a lower-case word like " ab" as plain text.
                if (folded && next.size() >= 3 && isHex(next.at(1)) && isHex(next.at(2))
                    && next.mid(1, 2) == next.mid(1, 2).toUpper())
                    line += '=' + next.mid(1);
                else
                    line += next;
                ++i;
                continue;
            }
            if (folded) {
                line += next.mid(1);
                ++i;
                continue;
            }
            // vCard 2.1 base64 lines have no ':', so each one is appended until an empty line or a
            // new property.
            if (isBase64(line) && !next.isEmpty() && !next.contains(':')) {
                line += next;
                ++i;
                continue;
            }
            break;
        }
        // Blank logical lines, including the empty line that ends base64 data, are dropped.
        if (!line.trimmed().isEmpty())
            logical.append(line);
    }
    return logical;
}

// Splits at sep outside double quotes.
QList<QByteArray> splitUnquoted(const QByteArray &text, char sep)
{
    QList<QByteArray> parts;
    QByteArray part;
    bool quoted = false;
    for (char c : text) {
        if (c == '"')
            quoted = !quoted;
        // The quotes themselves stay in the parts; parseLine strips them from parameter values.
        if (c == sep && !quoted) {
            parts.append(part);
            part.clear();
        } else {
            part += c;
        }
    }
    parts.append(part);
    return parts;
}

ContentLine parseLine(const QByteArray &line)
{
    ContentLine cl;
    const QByteArray h = head(line);
    // With no ':' the head is the whole line and mid starts past the end, so the value is empty.
    cl.value = line.mid(h.size() + 1);
    QList<QByteArray> parts = splitUnquoted(h, ';');
    QByteArray name = parts.takeFirst().trimmed().toUpper();
    // A group prefix is dropped: "item1.TEL" becomes "TEL".
    if (const qsizetype dot = name.lastIndexOf('.'); dot >= 0)
        name = name.mid(dot + 1);
    cl.name = name;
    for (const QByteArray &p : std::as_const(parts)) {
        const qsizetype eq = p.indexOf('=');
        // A bare 2.1 parameter is stored with an empty key: TEL;CELL gives ("", "CELL").
        if (eq < 0) {
            cl.params.append({QByteArray(), p.trimmed()});
            continue;
        }
        QByteArray v = p.mid(eq + 1).trimmed();
        if (v.size() >= 2 && v.startsWith('"') && v.endsWith('"'))
            v = v.mid(1, v.size() - 2);
        cl.params.append({p.left(eq).trimmed().toUpper(), v});
    }
    return cl;
}

QByteArray param(const ContentLine &cl, const QByteArray &name)
{
    // The first parameter with the name wins.
    for (const auto &[k, v] : cl.params)
        if (k == name)
            return v;
    return {};
}

QByteArray decodeQuotedPrintable(const QByteArray &in)
{
    QByteArray out;
    out.reserve(in.size());
    for (qsizetype i = 0; i < in.size(); ++i) {
        const char c = in.at(i);
        // Only '=' followed by two hex digits is decoded: "=C3=A9" gives the bytes C3 A9.
        if (c == '=' && i + 2 < in.size() && isHex(in.at(i + 1)) && isHex(in.at(i + 2))) {
            out += char(QByteArray::fromHex(in.mid(i + 1, 2)).at(0));
            i += 2;
        } else {
            out += c; // a stray '=' is kept as written
        }
    }
    return out;
}

QString decodeValue(const ContentLine &cl, bool utf8Only)
{
    const QByteArray encoding = param(cl, "ENCODING").toUpper();
    bool qp = encoding == "QUOTED-PRINTABLE";
    // vCard 2.1 may give quoted-printable as a bare parameter, without ENCODING=.
    for (const auto &[k, v] : cl.params)
        qp = qp || (k.isEmpty() && v.toUpper() == "QUOTED-PRINTABLE");
    const QByteArray bytes = qp ? decodeQuotedPrintable(cl.value) : cl.value;
    // After a UTF-16 file was re-encoded, its CHARSET no longer describes the bytes. A charset
    // unknown to QStringDecoder also falls through to the guesses below.
    const QByteArray charset = utf8Only ? QByteArray() : param(cl, "CHARSET");
    if (!charset.isEmpty()) {
        QStringDecoder dec(charset.constData());
        if (dec.isValid())
            return dec.decode(bytes);
    }
    QString text;
    if (decodesStrictly(bytes, "UTF-8", &text))
        return text;
    // Strict UTF-8 first, then strict GB18030; when both fail, lenient UTF-8 keeps the text with
    // replacement characters.
    if (decodesStrictly(bytes, "GB18030", &text))
        return text;
    return QString::fromUtf8(bytes);
}

// Unescapes one text value; 2.1 knows no "\n".
QString unescape(QStringView s, bool newlines)
{
    QString out;
    out.reserve(s.size());
    for (qsizetype i = 0; i < s.size(); ++i) {
        // Escapes other than these, and a trailing lone backslash, are kept with their backslash.
        if (s.at(i) == u'\\' && i + 1 < s.size()) {
            const QChar n = s.at(i + 1);
            if (newlines && (n == u'n' || n == u'N')) {
                out += u'\n';
                ++i;
                continue;
            }
            if (n == u'\\' || n == u';' || n == u',' || n == u':') {
                out += n;
                ++i;
                continue;
            }
        }
        out += s.at(i);
    }
    return out;
}

// Splits at sep where it is not escaped, each part unescaped.
QStringList splitEscaped(const QString &s, QChar sep, bool newlines)
{
    QStringList parts;
    qsizetype start = 0;
    for (qsizetype i = 0; i < s.size(); ++i) {
        // The escaped character is skipped so that "\;" does not split: "Doe\;Jr;John" gives
        // "Doe;Jr" and "John".
        if (s.at(i) == u'\\') {
            ++i;
            continue;
        }
        if (s.at(i) == sep) {
            parts.append(unescape(QStringView(s).mid(start, i - start), newlines));
            start = i + 1;
        }
    }
    parts.append(unescape(QStringView(s).mid(start), newlines));
    return parts;
}

QStringList types(const ContentLine &cl)
{
    QStringList t;
    auto add = [&t](const QByteArray &v) {
        for (const QByteArray &one : v.split(',')) {
            const QString up = QString::fromUtf8(one.trimmed()).toUpper();
            if (!up.isEmpty() && !t.contains(up))
                t.append(up);
        }
    };
    for (const auto &[k, v] : cl.params) {
        // Values are split at commas, upper-cased and de-duplicated, so TYPE=work,voice gives WORK
        // and VOICE.
        if (k == "TYPE")
            add(v);
        else if (k.isEmpty() && v.toUpper() != "QUOTED-PRINTABLE" && v.toUpper() != "BASE64")
            add(v); // vCard 2.1: TEL;CELL;PREF
        else if (k == "PREF")
            add("PREF"); // vCard 4.0: PREF=1
    }
    return t;
}

void apply(VCardContact &card, const ContentLine &cl, bool utf8Only)
{
    const QByteArray &n = cl.name;
    if (n == "VERSION") {
        // The version steers unescaping for the properties that follow it; lines before VERSION
        // are unescaped with "\n" as a newline.
        card.version = QString::fromLatin1(cl.value.trimmed());
        return;
    }
    if (n == "PHOTO" || n == "LOGO" || n == "SOUND" || n == "KEY")
        return; // binary data is not imported
    static const QList<QByteArray> used{"FN", "N", "ORG", "TITLE", "TEL", "EMAIL", "ADR", "URL", "BDAY", "NOTE"};
    if (!used.contains(n))
        return;
    const bool newlines = card.version != u"2.1";
    const QString value = decodeValue(cl, utf8Only);
    if (n == "FN") {
        card.formattedName = unescape(value, newlines);
    } else if (n == "N") {
        const QStringList p = splitEscaped(value, u';', newlines);
        card.familyName = p.value(0);
        card.givenName = p.value(1);
        card.additionalNames = p.value(2);
        card.prefixes = p.value(3);
        card.suffixes = p.value(4);
    } else if (n == "ORG") {
        // Only the first ORG is kept, while FN, N, TITLE and BDAY are overwritten by later lines.
        if (card.organization.isEmpty())
            card.organization = splitEscaped(value, u';', newlines);
    } else if (n == "TITLE") {
        card.title = unescape(value, newlines);
    } else if (n == "TEL") {
        QString number = unescape(value, newlines).trimmed();
        // The 4.0 URI form "tel:+1..." is reduced to the number.
        if (number.startsWith(u"tel:", Qt::CaseInsensitive))
            number = number.mid(4);
        card.tels.append({number, types(cl)});
    } else if (n == "EMAIL") {
        card.emails.append({unescape(value, newlines).trimmed(), types(cl)});
    } else if (n == "ADR") {
        const QStringList p = splitEscaped(value, u';', newlines);
        // The seven ADR components in order; missing trailing ones become empty strings.
        card.addresses.append({types(cl), p.value(0), p.value(1), p.value(2),
                               p.value(3), p.value(4), p.value(5), p.value(6)});
    } else if (n == "URL") {
        card.urls.append(unescape(value, newlines).trimmed());
    } else if (n == "BDAY") {
        card.birthday = unescape(value, newlines).trimmed();
    } else if (n == "NOTE") {
        card.notes.append(unescape(value, newlines));
    }
}

} // namespace

QList<VCardContact> readVCards(const QByteArray &input)
{
    QByteArray bytes = input;
    // UTF-16 files are read as UTF-8 from here on; a CHARSET in them no longer describes the bytes.
    const QByteArray utf16 = utf16Encoding(bytes);
    if (!utf16.isEmpty()) {
        QStringDecoder dec(utf16.constData());
        // The whole file becomes UTF-8 here, which is why apply gets utf8Only for UTF-16 input.
        bytes = QString(dec.decode(bytes)).toUtf8();
    }
    // The UTF-8 BOM is removed so it does not become part of the first line's name.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);

    QList<VCardContact> cards;
    int depth = 0; // a card embedded in another (2.1's AGENT) is not one of the file's contacts
    VCardContact card;
    for (const QByteArray &line : unfold(physicalLines(bytes))) {
        const ContentLine cl = parseLine(line);
        const QByteArray value = cl.value.trimmed().toUpper();
        if (cl.name == "BEGIN" && value == "VCARD") {
            // A nested BEGIN raises depth without resetting the card; its lines are at depth 2 and
            // are ignored.
            if (depth++ == 0)
                card = VCardContact();
        } else if (cl.name == "END" && value == "VCARD") {
            // An END without a matching BEGIN is ignored, because depth never goes below 0.
            if (depth > 0 && --depth == 0)
                cards.append(card);
        } else if (depth == 1) {
            apply(card, cl, !utf16.isEmpty());
        }
    }
    // A file cut off before its last END:VCARD still gives that card.
    if (depth > 0)
        cards.append(card);
    return cards;
}

} // namespace exchange
