/*
 * Reads an .xlsx package held in memory through libzip and turns each sheet into rows of the texts
 * its cells show. load() opens the archive, reads the workbook's sheet list and relationships,
 * then the optional shared strings and styles; sheetRows() later reads one sheet's XML on demand
 * from the same open archive, so the archive and the bytes under it stay alive between calls. Each
 * cellXfs entry becomes a Style kind, and numberText() uses that kind to write a raw number as
 * digits, a date, a time or zero-padded text. Failures record a message in m_error and return
 * false or an empty result.
 */
#include "exchange/Xlsx.h"

#include <QFile>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <zip.h>

#include <cmath>

using namespace Qt::StringLiterals;

namespace exchange {

namespace {

// Refuses entries that would not fit a sane workbook (and a zip bomb).
constexpr zip_uint64_t maxEntrySize = 512u * 1024 * 1024;

// OOXML writes characters XML cannot hold as _xHHHH_ (a CR as _x000D_).
QString unescapeOoxml(QString s)
{
    // Most strings hold no escape at all, so the regular-expression pass is skipped and the string
    // is returned as it came.
    if (!s.contains(u"_x"))
        return s;
    // Only exactly four hex digits between the underscores count, so "_x0D_" or "_xZZZZ_" stays as
    // written.
    static const QRegularExpression esc(u"_x([0-9A-Fa-f]{4})_"_s);
    QString out;
    qsizetype last = 0;
    auto it = esc.globalMatch(s);
    while (it.hasNext()) {
        const auto m = it.next();
        // Copies the text between the previous escape and this one before appending the decoded
        // character.
        out += QStringView(s).mid(last, m.capturedStart() - last);
        out += QChar(char16_t(m.captured(1).toUShort(nullptr, 16)));
        last = m.capturedEnd();
    }
    // Appends whatever follows the last escape; with no match at all this is the whole string.
    out += QStringView(s).mid(last);
    return out;
}

// The text of a string item (<si> or <is>): its <t> elements, plain or in rich-text runs,
// without phonetic readings (<rPh>). The reader stands on the item's start element.
QString readStringItem(QXmlStreamReader &xml)
{
    QString text;
    // The item's own name is kept so that the loop ends at its matching end element, whether that
    // is </si> or </is>.
    const QString item = xml.name().toString();
    // A depth counter rather than a flag, so a <t> is skipped while any <rPh> is still open.
    int phonetic = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            if (xml.name() == u"rPh")
                ++phonetic;
            else if (xml.name() == u"t" && !phonetic)
                text += xml.readElementText(QXmlStreamReader::IncludeChildElements);
        } else if (xml.isEndElement()) {
            if (xml.name() == u"rPh")
                --phonetic;
            else if (xml.name() == item)
                break;
        }
    }
    // Escapes are decoded after the runs are joined, so an escape can never be split across two
    // runs in the result.
    return unescapeOoxml(text);
}

// The attribute by local name, whatever its prefix.
QStringView attribute(const QXmlStreamAttributes &attributes, QStringView name)
{
    // Compares only the local name, so "r:id" and "id" both match "id"; the first match wins.
    for (const QXmlStreamAttribute &a : attributes)
        if (a.name() == name)
            return a.value();
    // A missing attribute gives an empty view, which toInt() reads as 0 and an empty comparison
    // never matches.
    return {};
}

QString attribute(const QXmlStreamReader &xml, QStringView name)
{
    // Copies the value, since the reader's attribute storage changes as soon as it moves on.
    return attribute(xml.attributes(), name).toString();
}

// "B12" → column 1, row 11 (both from 0); false when it is no cell reference.
bool cellPosition(QStringView ref, int *column, int *row)
{
    // Letters are read as a base-26 number with A = 1, so "AA" gives 26 + 1 = 27 and column 26
    // after the final minus one.
    int c = 0;
    qsizetype i = 0;
    while (i < ref.size() && ref.at(i).isLetter()) {
        c = c * 26 + (ref.at(i).toUpper().unicode() - u'A' + 1);
        // Letter runs past this bound are refused early, which also keeps c from overflowing on a
        // long run of letters.
        if (c > 16384)
            return false;
        ++i;
    }
    bool ok = false;
    // The rest must be a plain number: "B" alone, "12" alone, "B0" and "B12X" are all refused.
    const int r = ref.mid(i).toInt(&ok);
    if (i == 0 || !ok || r < 1)
        return false;
    *column = c - 1;
    *row = r - 1;
    return true;
}

// Whether a number format code shows a date or time: d, m, y, h or s outside quotes, escapes
// and brackets ([Red], [$-804]), or an elapsed-time bracket ([h]).
void classifyFormat(const QString &code, bool *date, bool *time)
{
    *date = *time = false;
    // Inside a quoted literal every character is skipped until the closing quote.
    bool quoted = false;
    for (qsizetype i = 0; i < code.size(); ++i) {
        // Format letters are case-insensitive, so "YYYY" and "yyyy" both mark a date.
        const QChar c = code.at(i).toLower();
        if (quoted) {
            quoted = c != u'"';
            continue;
        }
        if (c == u'"') {
            quoted = true;
        } else if (c == u'\\' || c == u'_' || c == u'*') {
            // A backslash escapes the next character, and _ and * are followed by a padding
            // character, so the character after each is skipped.
            ++i;
        } else if (c == u'[') {
            // A bracket is either an elapsed-time unit such as [h] or [mm], which marks a time, or
            // a colour or locale tag, which is ignored whole.
            const qsizetype end = code.indexOf(u']', i);
            const QString inner = code.mid(i + 1, end - i - 1).toLower();
            if (inner == u"h" || inner == u"hh" || inner == u"m" || inner == u"mm" || inner == u"s" || inner == u"ss")
                *time = true;
            // With no closing bracket, the rest of the code is treated as the bracket's content
            // and the scan stops.
            i = end < 0 ? code.size() : end;
        } else if (c == u';') {
            // Only the positive section is read, so the zero and negative sections cannot add or
            // remove a date or time.
            break; // the positive section decides
        } else if (c == u'y' || c == u'd') {
            *date = true;
        } else if (c == u'h' || c == u's') {
            *time = true;
        } else if (c == u'm') {
            // "m" is a month unless it follows an hour or precedes seconds; either way a date or time.
            *date = true;
        }
    }
    // "h:mm" alone: the m there is minutes.
    if (*time && !code.contains(u'y', Qt::CaseInsensitive) && !code.contains(u'd', Qt::CaseInsensitive))
        *date = false;
}

} // namespace

// Integers below 1e15 go straight through qint64, so 13800138000.0 becomes "13800138000". Other
// values are rounded to 15 significant digits and laid out by hand: 1234.5 gives digits "12345"
// with exponent 3 and becomes "1234.5"; 0.1 gives digits "1" with exponent -1 and becomes "0.1";
// 1e20 gives "1" followed by twenty zeros.
QString xlsxNumberText(double v)
{
    // Infinities and NaN show as empty text.
    if (!std::isfinite(v))
        return {};
    if (v == std::floor(v) && std::fabs(v) < 1e15)
        return QString::number(qint64(v));
    // 15 significant digits, as Excel keeps them, written out without an exponent.
    const QString e = QString::number(std::fabs(v), 'e', 14); // d.dddddddddddddde±x
    // The exponent's sign is kept by toInt(), so "e-03" gives -3 and "e+03" gives 3.
    const qsizetype ePos = e.indexOf(u'e');
    const int exponent = e.mid(ePos + 1).toInt();
    // The first digit and the fourteen after the decimal point, with the point dropped.
    QString digits = e.left(1) + e.mid(2, ePos - 2);
    // Trailing zeros are cut so that 2.5 does not show as 2.50000000000000.
    while (digits.size() > 1 && digits.endsWith(u'0'))
        digits.chop(1);
    QString s;
    if (exponent < 0)
        s = u"0."_s + QString(-exponent - 1, u'0') + digits;
    else if (exponent + 1 >= digits.size())
        s = digits + QString(exponent + 1 - digits.size(), u'0');
    else
        s = digits.left(exponent + 1) + u'.' + digits.mid(exponent + 1);
    // The digits were built from the absolute value, so the sign is added back only here.
    return v < 0 ? u'-' + s : s;
}

// Serial 1.5 in the 1900 system gives 129600000 ms, day 1 and 43200 s; since day 1 is below 61 the
// base is 1899-12-31, so the result is 1900-01-01 12:00:00. Serials 60 and 61 both land on
// 1900-03-01.
QDateTime xlsxSerialDateTime(double serial, bool date1904)
{
    // Negative, infinite and too-large serials give an invalid QDateTime, which numberText() then
    // writes as a plain number.
    if (!std::isfinite(serial) || serial < 0 || serial > 2958466)
        return {};
    // Works in whole milliseconds first so that the day split and the second rounding do not
    // suffer further floating-point error.
    qint64 ms = qRound64(serial * 86400000.0);
    qint64 days = ms / 86400000;
    ms %= 86400000;
    const qint64 seconds = (ms + 500) / 1000; // shown to the second, half up as Excel does
    QDate base = date1904 ? QDate(1904, 1, 1) : QDate(1899, 12, 30);
    // The 1900 system counts a 29 February 1900 that never was: serials before it are a day off.
    if (!date1904 && days < 61)
        base = QDate(1899, 12, 31);
    // A time that rounds up to 86400 seconds moves to midnight of the next day.
    return QDateTime(base.addDays(days), QTime(0, 0)).addSecs(seconds);
}

XlsxWorkbook::~XlsxWorkbook()
{
    // The archive is discarded without writing, since it was opened read-only.
    if (m_zip)
        zip_discard(m_zip);
}

bool XlsxWorkbook::fail(const QString &message)
{
    m_error = message;
    return false;
}

bool XlsxWorkbook::loadFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return fail(u"无法打开文件“%1”：%2"_s.arg(path, f.errorString()));
    return load(f.readAll());
}

bool XlsxWorkbook::load(const QByteArray &data)
{
    // Loading again drops the previous archive and every table read from it, so a failed load
    // never leaves an older workbook's sheets behind.
    if (m_zip) {
        zip_discard(m_zip);
        m_zip = nullptr;
    }
    m_sheets.clear();
    m_shared.clear();
    m_styles.clear();
    m_error.clear();
    // libzip reads this buffer in place, so m_data has to outlive m_zip and must not change while
    // the archive is open.
    m_data = data;
    // Data starting with these four bytes is not a zip package and gets its own message instead of
    // the generic corrupt-file one.
    if (m_data.startsWith("\xD0\xCF\x11\xE0"))
        return fail(u"这是旧版 Excel（.xls）文件或设了密码的工作簿，请在 Excel 中另存为不加密的 .xlsx 后再导入。"_s);
    zip_error_t err;
    zip_error_init(&err);
    zip_source_t *src = zip_source_buffer_create(m_data.constData(), zip_uint64_t(m_data.size()), 0, &err);
    if (src)
        m_zip = zip_open_from_source(src, ZIP_RDONLY, &err);
    // When opening fails, libzip leaves the source to the caller, so it is freed here; once
    // opened, the archive owns it.
    if (src && !m_zip)
        zip_source_free(src);
    zip_error_fini(&err);
    if (!m_zip)
        return fail(u"文件不是有效的 Excel 工作簿（.xlsx），可能已损坏。"_s);

    // The workbook part is required; shared strings and styles are optional and only add detail.
    if (!readWorkbook())
        return false;
    QByteArray xml;
    if (readEntry(u"xl/sharedStrings.xml"_s, &xml, false))
        readSharedStrings(xml);
    if (readEntry(u"xl/styles.xml"_s, &xml, false))
        readStyles(xml);
    // An optional part that exists but is too large or unreadable still sets m_error, so the load
    // fails even though readWorkbook() succeeded.
    return m_error.isEmpty();
}

bool XlsxWorkbook::readEntry(const QString &name, QByteArray *out, bool required)
{
    out->clear();
    zip_stat_t st;
    zip_stat_init(&st);
    // Some writers store names with a leading slash or in another case.
    QByteArray entry = name.toUtf8();
    // Looks up the name case-insensitively, then again with a leading slash.
    zip_int64_t index = zip_name_locate(m_zip, entry.constData(), ZIP_FL_NOCASE);
    if (index < 0)
        index = zip_name_locate(m_zip, ("/" + entry).constData(), ZIP_FL_NOCASE);
    if (index < 0) {
        if (required)
            fail(u"工作簿缺少“%1”，无法读取。"_s.arg(name));
        return false;
    }
    // The size check uses the uncompressed size from the directory, before any memory is allocated
    // for it.
    if (zip_stat_index(m_zip, zip_uint64_t(index), 0, &st) != 0 || st.size > maxEntrySize)
        return fail(u"工作簿中的“%1”过大或已损坏。"_s.arg(name));
    zip_file_t *file = zip_fopen_index(m_zip, zip_uint64_t(index), 0);
    if (!file)
        return fail(u"工作簿中的“%1”无法解压，文件可能已损坏或加密。"_s.arg(name));
    out->resize(qsizetype(st.size));
    const zip_int64_t n = zip_fread(file, out->data(), st.size);
    zip_fclose(file);
    // A short read counts as corruption, and the partial bytes are cleared so that a caller never
    // parses half an entry.
    if (n < 0 || zip_uint64_t(n) != st.size) {
        out->clear();
        return fail(u"工作簿中的“%1”无法解压，文件可能已损坏。"_s.arg(name));
    }
    return true;
}

bool XlsxWorkbook::readWorkbook()
{
    QByteArray xml;
    if (!readEntry(u"xl/workbook.xml"_s, &xml, true))
        return false;
    // Sheets are collected in workbook order, which is the order sheetNames() and sheetRows() use.
    QList<QPair<QString, QString>> sheets; // name, relationship id
    QXmlStreamReader wb(xml);
    while (!wb.atEnd()) {
        if (wb.readNext() != QXmlStreamReader::StartElement)
            continue;
        // Every start element is visited, so nested elements with these names anywhere in the part
        // also count.
        if (wb.name() == u"sheet")
            sheets.append({attribute(wb, u"name"), attribute(wb, u"id")});
        else if (wb.name() == u"workbookPr")
            m_date1904 = attribute(wb, u"date1904") == u"1" || attribute(wb, u"date1904") == u"true";
    }

    QHash<QString, QString> targets;
    if (readEntry(u"xl/_rels/workbook.xml.rels"_s, &xml, false)) {
        QXmlStreamReader rels(xml);
        while (!rels.atEnd()) {
            if (rels.readNext() == QXmlStreamReader::StartElement && rels.name() == u"Relationship")
                targets.insert(attribute(rels, u"Id"), attribute(rels, u"Target"));
        }
    }
    for (qsizetype i = 0; i < sheets.size(); ++i) {
        // A sheet without a relationship, or a workbook without a rels part, falls back to
        // worksheets/sheetN.xml by position.
        QString target = targets.value(sheets.at(i).second);
        if (target.isEmpty())
            target = u"worksheets/sheet%1.xml"_s.arg(i + 1);
        // Targets are relative to xl/, or absolute within the package.
        target = target.startsWith(u'/') ? target.mid(1) : u"xl/"_s + target;
        m_sheets.append({sheets.at(i).first, target});
    }
    // A workbook with no sheets is refused, so a successful load always has at least one sheet to
    // read.
    if (m_sheets.isEmpty())
        return fail(u"工作簿中没有工作表。"_s);
    return true;
}

void XlsxWorkbook::readSharedStrings(const QByteArray &xml)
{
    QXmlStreamReader r(xml);
    while (!r.atEnd()) {
        // Each <si> takes the next index, matching the number a cell of type "s" stores.
        if (r.readNext() == QXmlStreamReader::StartElement && r.name() == u"si")
            m_shared.append(readStringItem(r));
    }
}

void XlsxWorkbook::readStyles(const QByteArray &xml)
{
    // Custom format codes by id; the ids not listed here are the built-in ones handled below.
    QHash<int, QString> formats;
    QList<int> xfFormats;
    QXmlStreamReader r(xml);
    bool inCellXfs = false;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            // numFmt ids and xf ids that are not numbers read as 0, the general format.
            if (r.name() == u"numFmt")
                formats.insert(attribute(r, u"numFmtId").toInt(), attribute(r, u"formatCode"));
            else if (r.name() == u"cellXfs")
                inCellXfs = true;
            else if (inCellXfs && r.name() == u"xf")
                xfFormats.append(attribute(r, u"numFmtId").toInt());
        } else if (r.isEndElement() && r.name() == u"cellXfs") {
            inCellXfs = false;
        }
    }
    // One Style per cellXfs entry, in order, so a cell's s attribute indexes m_styles directly.
    for (int id : std::as_const(xfFormats)) {
        Style s;
        if (formats.contains(id)) {
            const QString code = formats.value(id);
            static const QRegularExpression zeros(u"^0+$"_s);
            bool date = false, time = false;
            // A code made only of zeros, such as "000000" with width 6, keeps leading zeros on
            // whole numbers.
            if (zeros.match(code).hasMatch()) {
                s.kind = Style::ZeroPadded;
                s.width = int(code.size());
            } else if (code == u"@" || code.compare(u"General", Qt::CaseInsensitive) == 0) {
                s.kind = code == u"@" ? Style::Text : Style::General;
            } else {
                classifyFormat(code, &date, &time);
                // Codes such as "yyyy-mm-dd" give Date, "h:mm" gives Time, "yyyy-mm-dd hh:mm"
                // gives DateTime and "mm:ss" gives Time, because its m is dropped as a date once
                // no y or d appears.
                s.kind = date && time ? Style::DateTime : date ? Style::Date : time ? Style::Time : Style::General;
            }
        } else if ((id >= 18 && id <= 21) || (id >= 32 && id <= 35) || (id >= 45 && id <= 47) || id == 55
                   || id == 56) {
            // Ids 55 and 56 also fall in the date range below, but this branch is checked first,
            // so they read as times.
            s.kind = Style::Time; // the built-in time formats, with the Chinese ones
        } else if ((id >= 14 && id <= 17) || (id >= 27 && id <= 31) || id == 36 || (id >= 50 && id <= 58)) {
            s.kind = Style::Date;
        } else if (id == 22) {
            s.kind = Style::DateTime;
        } else if (id == 49) {
            s.kind = Style::Text;
        }
        m_styles.append(s);
    }
}

QString XlsxWorkbook::numberText(const QString &raw, int style) const
{
    bool ok = false;
    // Text that does not read as a number is returned as written, whatever the style.
    const double v = raw.trimmed().toDouble(&ok);
    if (!ok)
        return raw;
    // An s index without a matching entry yields a default Style, which is General.
    const Style s = m_styles.value(style);
    switch (s.kind) {
    case Style::Date:
    case Style::DateTime:
    case Style::Time: {
        const QDateTime dt = xlsxSerialDateTime(v, m_date1904);
        // An out-of-range serial falls through and is written as a plain number instead.
        if (!dt.isValid())
            break;
        if (s.kind == Style::Date)
            return dt.date().toString(u"yyyy-MM-dd"_s);
        if (s.kind == Style::Time)
            return dt.time().toString(u"HH:mm:ss"_s);
        return dt.toString(u"yyyy-MM-dd HH:mm:ss"_s);
    }
    case Style::ZeroPadded:
        // Only non-negative whole numbers are padded: 42 with width 6 becomes "000042", while 4.2
        // or -42 fall through to the general text.
        if (v >= 0 && v == std::floor(v) && v < 1e15)
            return xlsxNumberText(v).rightJustified(s.width, u'0');
        break;
    default:
        break;
    }
    return xlsxNumberText(v);
}

QStringList XlsxWorkbook::sheetNames() const
{
    QStringList names;
    for (const Sheet &s : m_sheets)
        names.append(s.name);
    return names;
}

QList<QStringList> XlsxWorkbook::sheetRows(qsizetype sheet)
{
    // Each call starts with a clean error, so errorString() describes only the last read.
    m_error.clear();
    if (!m_zip || sheet < 0 || sheet >= m_sheets.size())
        return {};
    QByteArray xml;
    if (!readEntry(m_sheets.at(sheet).entry, &xml, true))
        return {};

    struct Cell
    {
        int row, column;
        QString text;
    };
    QList<Cell> cells;
    struct Range
    {
        int top, left, bottom, right;
    };
    QList<Range> merges;
    // Start at -1 so that a first row or cell without a reference lands on index 0.
    int row = -1;
    int column = -1;
    QXmlStreamReader r(xml);
    while (!r.atEnd()) {
        r.readNext();
        if (!r.isStartElement())
            continue;
        const QStringView name = r.name();
        if (name == u"row") {
            // Rows and cells without a reference follow the one before.
            const int n = attribute(r.attributes(), u"r").toInt();
            row = n > 0 ? n - 1 : row + 1;
            // A new row resets the column, so an unreferenced first cell lands in column 0.
            column = -1;
        } else if (name == u"c") {
            const QXmlStreamAttributes attributes = r.attributes();
            int c = 0, rr = 0;
            // A cell with a reference moves both row and column, overriding the position the
            // enclosing row gave.
            if (cellPosition(attribute(attributes, u"r"), &c, &rr)) {
                column = c;
                row = rr;
            } else {
                ++column;
            }
            const QString type = attribute(attributes, u"t").toString();
            const int style = attribute(attributes, u"s").toInt();
            QString raw;
            QString text;
            bool inlineString = false;
            // Reads to the cell's end element, so the outer loop never sees the cell's <v> or <is>
            // children.
            while (!r.atEnd()) {
                r.readNext();
                if (r.isStartElement() && r.name() == u"v") {
                    raw = r.readElementText();
                } else if (r.isStartElement() && r.name() == u"is") {
                    text = readStringItem(r);
                    inlineString = true;
                } else if (r.isEndElement() && r.name() == u"c") {
                    break;
                }
            }
            if (inlineString)
                ; // text read above
            else if (type == u"s")
                text = raw.isEmpty() ? QString() : m_shared.value(raw.toInt());
            else if (type == u"str" || type == u"e")
                text = unescapeOoxml(raw);
            else if (type == u"b")
                text = raw == u"1" ? u"TRUE"_s : raw.isEmpty() ? QString() : u"FALSE"_s;
            else if (type == u"d")
                text = raw.endsWith(u"T00:00:00") ? raw.left(raw.size() - 9) : raw;
            else if (!raw.isEmpty())
                text = numberText(raw, style);
            // Empty cells are not stored, so they neither widen the grid nor extend it with
            // trailing empty rows.
            if (!text.isEmpty() && row >= 0 && column >= 0)
                cells.append({row, column, text});
        } else if (name == u"mergeCell") {
            const QStringList ends = attribute(r, u"ref").split(u':');
            Range m{};
            // A ref must have exactly two valid ends, top-left first; single-cell refs and
            // reversed ranges are ignored.
            if (ends.size() == 2 && cellPosition(ends.at(0), &m.left, &m.top)
                && cellPosition(ends.at(1), &m.right, &m.bottom) && m.bottom >= m.top && m.right >= m.left)
                merges.append(m);
        }
    }
    // A parse error anywhere drops the whole sheet instead of returning the rows read before it.
    if (r.hasError()) {
        m_error = u"工作表“%1”已损坏，无法读取（%2）。"_s.arg(m_sheets.at(sheet).name, r.errorString());
        return {};
    }
    // A sheet with no cell holding text gives no rows at all, not an empty grid.
    if (cells.isEmpty())
        return {};
    int width = 0, height = 0;
    for (const Cell &c : std::as_const(cells)) {
        width = std::max(width, c.column + 1);
        height = std::max(height, c.row + 1);
    }
    // The grid is as large as the furthest cell in each direction; gaps stay as empty strings.
    QList<QStringList> rows(height, QStringList(width));
    for (const Cell &c : std::as_const(cells))
        rows[c.row][c.column] = c.text;
    // A range may reach far beyond the data (whole columns merged): only the data's extent is filled.
    for (const Range &m : std::as_const(merges)) {
        if (m.top >= height || m.left >= width)
            continue;
        // Only the range's top-left cell supplies the value; a range whose top-left cell is empty
        // is left as it is.
        const QString value = rows.at(m.top).at(m.left);
        if (value.isEmpty())
            continue;
        // Both bounds are clamped to the grid, so a range over whole columns fills no more than
        // the data's rows.
        for (int y = m.top; y <= std::min(m.bottom, height - 1); ++y)
            for (int x = m.left; x <= std::min(m.right, width - 1); ++x)
                rows[y][x] = value;
    }
    return rows;
}

} // namespace exchange
