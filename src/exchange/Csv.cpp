/*
 * Reads CSV text into rows of fields with one character state machine, used both for detecting the
 * separator and for the full parse. Detection first honours an Excel "sep=X" line, then parses up
 * to 20 records with each candidate separator and compares the field counts. parseCsv drops the
 * "sep=" line and parses everything with the chosen separator.
 */
#include "exchange/Csv.h"

namespace exchange {

namespace {

// The separator given by Excel's "sep=X" first line, or a null QChar; *skip the line's length.
QChar sepLine(QStringView text, qsizetype *skip = nullptr)
{
    // The line must be "sep=" plus one character that is not a line break; "sep=\r\n" has no
    // separator.
    if (text.size() < 5 || !text.startsWith(u"sep=", Qt::CaseInsensitive) || text.at(4) == u'\r'
        || text.at(4) == u'\n')
        return {};
    // The separator must be the last character or be followed by a line break, so "sep=;;" is
    // rejected; for "sep=;\r\nA;B" this returns ';' and sets *skip to 7.
    if (text.size() > 5 && text.at(5) != u'\r' && text.at(5) != u'\n')
        return {};
    if (skip) {
        qsizetype s = 5;
        if (s < text.size() && text.at(s) == u'\r')
            ++s;
        if (s < text.size() && text.at(s) == u'\n')
            ++s;
        *skip = s;
    }
    return text.at(4);
}

// Parses up to maxRows records (all when negative).
QList<QStringList> parse(QStringView text, QChar sep, qsizetype maxRows)
{
    QList<QStringList> rows;
    QStringList row;
    QString field;
    bool quoted = false;   // inside a quoted field
    bool fieldStarted = false;
    bool rowHasText = false;
    // endField records even an empty field, so "a,,b" gives three fields.
    auto endField = [&] {
        row.append(field);
        field.clear();
        fieldStarted = false;
    };
    // A line holding nothing gives one empty field and no text, so it is dropped; "," gives two
    // empty fields and is kept, and "\"\"" sets rowHasText, so it is kept too.
    auto endRow = [&] {
        endField();
        if (rowHasText || row.size() > 1)
            rows.append(row);
        row.clear();
        rowHasText = false;
    };
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        // The limit is checked before each character, so parsing stops once maxRows complete
        // records exist.
        if (maxRows >= 0 && rows.size() >= maxRows)
            return rows;
        const QChar c = text.at(i);
        if (quoted) {
            if (c == u'"') {
                // A doubled quote inside quotes gives one quote; a single one closes quoting while
                // fieldStarted stays true, so any text after it is appended to the same field.
                if (i + 1 < n && text.at(i + 1) == u'"') {
                    field += u'"';
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                field += c;
            }
            continue;
        }
        // A quote opens quoting only at the start of a field; later in a field it falls to the
        // last branch and is kept as text.
        if (c == u'"' && !fieldStarted) {
            quoted = true;
            fieldStarted = true;
            rowHasText = true;
        } else if (c == sep) {
            endField();
        } else if (c == u'\r' || c == u'\n') {
            // CRLF is consumed as a single break, so it does not produce an extra empty record.
            if (c == u'\r' && i + 1 < n && text.at(i + 1) == u'\n')
                ++i;
            endRow();
        } else {
            field += c;
            fieldStarted = true;
            rowHasText = true;
        }
    }
    // An unclosed quote keeps what followed it rather than dropping it.
    if (fieldStarted || !row.isEmpty())
        endRow();
    return rows;
}

} // namespace

QChar detectCsvSeparator(QStringView text)
{
    if (const QChar s = sepLine(text); !s.isNull())
        return s;
    // bestFields starts at 1 and fields < 2 is skipped, so a candidate must split the first record
    // at least once to replace the ',' default.
    QChar best = u',';  // when nothing splits
    qsizetype bestFields = 1;
    bool bestConsistent = false;
    // On a tie a tab wins (data rarely holds one), then a comma.
    for (QChar sep : {QChar(u'\t'), QChar(u','), QChar(u';')}) {
        const QList<QStringList> rows = parse(text, sep, 20);
        // Empty text gives no rows for any candidate, so the result is ','.
        if (rows.isEmpty())
            continue;
        const qsizetype fields = rows.first().size();
        bool consistent = true;
        for (qsizetype i = 1; i < rows.size(); ++i)
            consistent = consistent && rows.at(i).size() == fields;
        if (fields < 2)
            continue;
        // Consistency beats the field count: a comma giving 3,3,3 fields beats a semicolon giving
        // 5,4. The strict > keeps the earlier candidate on a tie, giving the order tab, comma,
        // semicolon.
        if ((consistent && !bestConsistent) || (consistent == bestConsistent && fields > bestFields)) {
            best = sep;
            bestFields = fields;
            bestConsistent = consistent;
        }
    }
    return best;
}

QList<QStringList> parseCsv(QStringView text, QChar separator)
{
    qsizetype skip = 0;
    // The "sep=" line is dropped whatever separator the caller passed.
    if (!sepLine(text, &skip).isNull())
        text = text.mid(skip);
    return parse(text, separator, -1);
}

QList<QStringList> parseCsv(QStringView text)
{
    return parseCsv(text, detectCsvSeparator(text));
}

} // namespace exchange
