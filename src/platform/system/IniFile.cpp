/*
 * Reads and writes INI text while keeping every line. Each line is kept as a record holding its
 * raw text, its own line end and its parsed name and value, and text() joins these back, so
 * unchanged content comes out byte for byte. Lookups use an index of first occurrences that is
 * built lazily and dropped by setText and removeSection. setValue either rewrites one line's text
 * in place or inserts a parsed line and shifts the index. save() writes through writeWholeFile.
 */
#include "platform/system/IniFile.h"

#include "platform/system/WholeFileWriter.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QStringDecoder>

using namespace Qt::StringLiterals;

namespace sys {

namespace {

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The newline cannot occur in a name split out of a line, so "section\nkey" cannot be mistaken for
// another pair.
QString entryKey(const QString &section, const QString &key)
{
    return section.toLower() + u'\n' + key.toLower();
}

bool hasLineBreak(const QString &s)
{
    return s.contains(u'\n') || s.contains(u'\r');
}

// Windows strips one pair of surrounding quotes from a value.
QString unquoted(const QString &v)
{
    // Example: "\"a b\"" reads as a b, while "\"x'" has unmatched quotes and stays as it is.
    if (v.size() >= 2 && ((v.front() == u'"' && v.back() == u'"') || (v.front() == u'\'' && v.back() == u'\'')))
        return v.mid(1, v.size() - 2);
    return v;
}

// Quote values that would otherwise not read back as written.
QString stored(const QString &v)
{
    // Example: " x" is stored as "\" x\"", and "\"q\"" as "\"\"q\"\"", so that unquoted() on
    // reading gives back exactly the value that was set.
    if (v != v.trimmed() || unquoted(v) != v)
        return u'"' + v + u'"';
    return v;
}

} // namespace

IniError::IniError(const QString &message)
    : std::runtime_error(message.toStdString())
{
}

// A section needs "[" first and a "]" after it, the last one counting, so "[a]b]" names "a]b". A
// line like "[abc" stays Other. An entry needs "=" after at least one character, so "=x" stays
// Other too.
IniFile::Line IniFile::parse(const QString &text, const QString &eol)
{
    Line line;
    line.text = text;
    line.eol = eol;
    const QString t = text.trimmed();
    if (t.startsWith(u'[')) {
        const qsizetype close = t.lastIndexOf(u']');
        if (close > 0) {
            line.kind = Line::Section;
            line.name = t.mid(1, close - 1).trimmed();
        }
        return line;
    }
    if (t.isEmpty() || t.startsWith(u';') || t.startsWith(u'#'))
        return line;
    const qsizetype eq = t.indexOf(u'=');
    if (eq > 0) {
        line.kind = Line::Entry;
        line.name = t.left(eq).trimmed();
        line.value = unquoted(t.mid(eq + 1).trimmed());
    }
    return line;
}

bool IniFile::load(const QString &path)
{
    // Cleared before reading, so every failed load leaves an empty document.
    setText({});
    m_garbled = false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    // ConvertInitialBom keeps a leading BOM as U+FEFF in the text, where setText records it so
    // that text() can write it back.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QString text = utf8.decode(bytes);
    bool decoded = !utf8.hasError();
    if (!decoded) {
        QStringDecoder gbk("GBK");
        text = gbk.decode(bytes);
        decoded = !gbk.hasError();
    }
    // A NUL byte marks the file as binary even when it happens to decode without error.
    if (!decoded || bytes.contains('\0')) {
        m_garbled = true;
        return false;
    }
    setText(text);
    // A file that is empty or holds only comments and blank lines still loads; only text with
    // other lines and not a single section or key counts as garbled.
    const bool someSetting = std::any_of(m_lines.cbegin(), m_lines.cend(), [](const Line &l) { return l.kind != Line::Other; });
    const bool someText = std::any_of(m_lines.cbegin(), m_lines.cend(), [](const Line &l) {
        const QString t = l.text.trimmed();
        return !t.isEmpty() && !t.startsWith(u';') && !t.startsWith(u'#');
    });
    if (!someSetting && someText) {
        setText({});
        m_garbled = true;
        return false;
    }
    return true;
}

// Splits at each "\n", and a "\r" just before it becomes part of a "\r\n" line end. Example:
// "a\r\nb" gives "a" ending in "\r\n" and "b" with no line end. A text that ends in "\n" gets no
// empty last line.
void IniFile::setText(const QString &text)
{
    dropIndex();
    m_lines.clear();
    m_bom = text.startsWith(QChar(0xFEFF));
    qsizetype pos = m_bom ? 1 : 0;
    while (pos < text.size()) {
        qsizetype nl = text.indexOf(u'\n', pos);
        QString eol = u"\n"_s;
        if (nl < 0) {
            nl = text.size();
            eol.clear();
        }
        qsizetype end = nl;
        if (!eol.isEmpty() && end > pos && text.at(end - 1) == u'\r') {
            --end;
            eol = u"\r\n"_s;
        }
        m_lines.push_back(parse(text.mid(pos, end - pos), eol));
        pos = nl + 1;
    }
}

QString IniFile::text() const
{
    QString out;
    if (m_bom)
        out += QChar(0xFEFF);
    for (const Line &line : m_lines)
        out += line.text + line.eol;
    return out;
}

void IniFile::save(const QString &path) const
{
    // The old file stays until the new one is written whole.
    try {
        writeWholeFile(path, text().toUtf8());
    } catch (const WriteError &e) {
        // The file's path is given once, then the writer's message from its second line on.
        throw IniError(u"无法保存文件“%1”：%2"_s.arg(QDir::toNativeSeparators(path), QString::fromUtf8(e.what()).section(u'\n', 1)));
    }
}

// Lines before the first section header never enter the index. A repeated section is listed once,
// with its first spelling, and a repeated key keeps the line of its first occurrence.
void IniFile::buildIndex() const
{
    if (m_indexed)
        return;
    m_sections.clear();
    m_sectionSet.clear();
    m_entries.clear();
    QString section; // lower case
    bool inSection = false;
    for (size_t i = 0; i < m_lines.size(); ++i) {
        const Line &line = m_lines[i];
        if (line.kind == Line::Section) {
            section = line.name.toLower();
            inSection = true;
            if (!m_sectionSet.contains(section)) {
                m_sectionSet.insert(section);
                m_sections << line.name;
            }
        } else if (inSection && line.kind == Line::Entry) {
            // The first occurrence wins.
            const QString k = section + u'\n' + line.name.toLower();
            if (!m_entries.contains(k))
                m_entries.insert(k, qsizetype(i));
        }
    }
    m_indexed = true;
}

QStringList IniFile::sections() const
{
    buildIndex();
    return m_sections;
}

bool IniFile::hasSection(const QString &section) const
{
    buildIndex();
    return m_sectionSet.contains(section.toLower());
}

// Scans the lines rather than the index, so keys from every occurrence of the section are listed,
// each once (case ignored) in its first spelling.
QStringList IniFile::keys(const QString &section) const
{
    QStringList out;
    QSet<QString> seen;
    bool inside = false;
    for (const Line &line : m_lines) {
        if (line.kind == Line::Section)
            inside = sameName(line.name, section);
        else if (inside && line.kind == Line::Entry && !seen.contains(line.name.toLower())) {
            seen.insert(line.name.toLower());
            out << line.name;
        }
    }
    return out;
}

qsizetype IniFile::findEntry(const QString &section, const QString &key) const
{
    buildIndex();
    return m_entries.value(entryKey(section, key), -1);
}

bool IniFile::contains(const QString &section, const QString &key) const
{
    return findEntry(section, key) >= 0;
}

QString IniFile::value(const QString &section, const QString &key, const QString &defaultValue) const
{
    const qsizetype i = findEntry(section, key);
    return i < 0 ? defaultValue : m_lines[size_t(i)].value;
}

// New lines copy the first line end found, so a file written with "\r\n" keeps them; a document
// with no line end uses "\n".
QString IniFile::newLineEnd() const
{
    for (const Line &line : m_lines) {
        if (!line.eol.isEmpty())
            return line.eol;
    }
    return u"\n"_s;
}

// The checks run before any change, so a refused name or value leaves the document as it was.
void IniFile::setValue(const QString &section, const QString &key, const QString &value)
{
    if (hasLineBreak(section) || section != section.trimmed())
        throw IniError(u"名称“%1”不能用作设置文件的节名：不能含换行，首尾不能有空格。"_s.arg(section));
    const QString k = key.trimmed();
    if (k.isEmpty() || k != key || hasLineBreak(k) || k.contains(u'=') || k.startsWith(u'[')
        || k.startsWith(u';') || k.startsWith(u'#'))
        throw IniError(u"“%1”不能用作设置文件的键名。"_s.arg(key));
    if (hasLineBreak(value))
        throw IniError(u"设置“%1”的值不能含换行。"_s.arg(key));

    const qsizetype found = findEntry(section, key);
    if (found >= 0) {
        // Keep the key's spelling and the spacing around "=" as they stand in the file.
        Line &line = m_lines[size_t(found)];
        // Everything up to the "=" and the blanks after it is kept. Example: "Name  =  old"
        // becomes "Name  =  new". value keeps the unquoted text, as a load would give it.
        const qsizetype eq = line.text.indexOf(u'=');
        qsizetype start = eq + 1;
        while (start < line.text.size() && line.text.at(start).isSpace())
            ++start;
        line.text = line.text.left(start) + stored(value);
        line.value = value;
        return;
    }

    const QString eol = newLineEnd();
    // Built through parse so its name and value fields match what a later load of the same text
    // would give.
    Line entry = parse(key + u'=' + stored(value), eol);

    // After the last entry of the section's first occurrence, else right after its header.
    qsizetype insertAt = -1;
    bool inside = false;
    for (size_t i = 0; i < m_lines.size(); ++i) {
        const Line &line = m_lines[i];
        if (line.kind == Line::Section) {
            if (inside)
                break;
            inside = sameName(line.name, section);
            if (inside)
                insertAt = qsizetype(i) + 1;
        } else if (inside && line.kind == Line::Entry) {
            insertAt = qsizetype(i) + 1;
        }
    }

    // A new section goes at the end of the file: the last line gets a line end if it lacks one, a
    // blank line separates it unless the last line is already blank, and then come the header and
    // the entry.
    if (insertAt < 0) {
        if (!m_lines.empty()) {
            if (m_lines.back().eol.isEmpty())
                m_lines.back().eol = eol;
            if (!m_lines.back().text.trimmed().isEmpty())
                m_lines.push_back(parse({}, eol));
        }
        m_lines.push_back(parse(u'[' + section + u']', eol));
        m_lines.push_back(entry);
        if (m_indexed) {
            m_sections << section;
            m_sectionSet.insert(section.toLower());
            m_entries.insert(entryKey(section, key), qsizetype(m_lines.size()) - 1);
        }
        return;
    }
    // When the line before the insertion point had no line end, the new entry takes over that
    // role, so a file that ended without a line end still does.
    if (m_lines[size_t(insertAt) - 1].eol.isEmpty()) {
        m_lines[size_t(insertAt) - 1].eol = eol;
        entry.eol.clear();
    }
    m_lines.insert(m_lines.begin() + insertAt, entry);
    // Keep the index rather than rebuild it: a section of many new keys is written in one go.
    if (m_indexed) {
        // Every indexed line at or after the insertion point moves down by one.
        for (qsizetype &line : m_entries)
            if (line >= insertAt)
                ++line;
        m_entries.insert(entryKey(section, key), insertAt);
    }
}

// Drops every occurrence of the section, with its header and all lines up to the next header,
// comments included. Lines before the first header stay.
void IniFile::removeSection(const QString &section)
{
    std::vector<Line> kept;
    bool inside = false;
    for (Line &line : m_lines) {
        if (line.kind == Line::Section)
            inside = sameName(line.name, section);
        if (!inside)
            kept.push_back(std::move(line));
    }
    m_lines = std::move(kept);
    dropIndex();
}

} // namespace sys
