/*
 * Rewrites the program's SQL into SQLite's dialect in one left-to-right pass, copying most text
 * unchanged. Literals, double-quoted texts, parameters and words are each consumed whole, so
 * nothing inside a literal is taken for a keyword. Alongside, a few flags follow FROM lists and
 * JOINs to collect table names and the first alias. A stack of parenthesis depths closes each
 * EXTRACT with its own tail.
 */
#include "platform/db/Dialect.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace db {

namespace {

// Characters above ASCII count as identifier characters, so names in other scripts are read as one
// word.
bool isIdentStart(QChar c) { return c.isLetter() || c == u'_' || c.unicode() > 0x7f; }
bool isIdentChar(QChar c) { return c.isLetterOrNumber() || c == u'_' || c.unicode() > 0x7f; }

bool isTableFile(const QString &s)
{
    // The whole text must be one identifier ending in ".db", in any case, spaces around allowed: "
    // Customers.DB " matches, "My Table.db" does not.
    static const QRegularExpression re(u"^\\s*[A-Za-z_][A-Za-z0-9_]*\\.db\\s*$"_s, QRegularExpression::CaseInsensitiveOption);
    return re.match(s).hasMatch();
}

QString quoteLiteral(const QString &s)
{
    QString out = s;
    // Doubling each single quote keeps the text one literal: O'Brien becomes 'O''Brien'.
    out.replace(u'\'', u"''"_s);
    return u'\'' + out + u'\'';
}

} // namespace

QString tableNameFromFile(const QString &fileName)
{
    QString n = fileName.trimmed();
    if (n.endsWith(u".db"_s, Qt::CaseInsensitive))
        n.chop(3);
    return n;
}

TranslatedSql translateSql(const QString &in)
{
    TranslatedSql out;
    QString &o = out.sql;
    o.reserve(in.size() + 32);

    // Parenthesis depths at which an EXTRACT(...) closes.
    QList<int> extractClose;
    QStringList extractTail; // what closes each of them
    int depth = 0;
    // Table tracking: inside a FROM list a comma or JOIN announces the next table.
    bool inFrom = false;
    int fromDepth = 0;
    bool expectTable = false;
    bool afterTable = false; // the next word may be the table's alias
    int fromTables = 0;
    bool hasJoin = false;

    // Records a table only right after FROM, JOIN or a FROM-list comma; the first one's name also
    // serves as its alias until a following word replaces it.
    auto noteTable = [&](const QString &name) {
        if (expectTable) {
            out.tables.append(name);
            if (fromTables == 0)
                out.firstTableAlias = name;
            ++fromTables;
            expectTable = false;
            afterTable = true;
        }
    };

    const qsizetype n = in.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = in.at(i);
        if (c == u'\'') {
            // Single-quoted literal: copied as it stands ('' escapes a quote).
            qsizetype j = i + 1;
            // An unterminated literal runs to the end: j stops at n and the rest is copied as it
            // stands.
            while (j < n) {
                if (in.at(j) == u'\'') {
                    if (j + 1 < n && in.at(j + 1) == u'\'') {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            o += in.mid(i, j - i + 1);
            i = j + 1;
            afterTable = false;
            continue;
        }
        if (c == u'"') {
            qsizetype j = in.indexOf(u'"', i + 1);
            if (j < 0)
                j = n;
            const QString body = in.mid(i + 1, j - i - 1);
            // "Customers.db" in double quotes becomes the quoted name "Customers"; any other
            // double-quoted text becomes a single-quoted literal, so "abc" gives 'abc'.
            if (isTableFile(body)) {
                const QString t = tableNameFromFile(body);
                o += u'"' + t + u'"';
                noteTable(t);
            } else {
                o += quoteLiteral(body);
                afterTable = false;
            }
            i = j + 1;
            continue;
        }
        // The preceding-colon test keeps a cast such as x::int from being read as a parameter.
        // Each occurrence is listed, so :Id written twice gives two ? marks and two names.
        if (c == u':' && i + 1 < n && isIdentStart(in.at(i + 1)) && (i == 0 || in.at(i - 1) != u':')) {
            qsizetype j = i + 1;
            while (j < n && isIdentChar(in.at(j)))
                ++j;
            out.paramNames.append(in.mid(i + 1, j - i - 1));
            o += u'?';
            i = j;
            afterTable = false;
            continue;
        }
        if (isIdentStart(c)) {
            qsizetype j = i + 1;
            while (j < n && isIdentChar(in.at(j)))
                ++j;
            QString word = in.mid(i, j - i);
            // Bare table file name: Customers.db
            if (j + 3 <= n && in.mid(j, 3).compare(u".db"_s, Qt::CaseInsensitive) == 0
                && (j + 3 >= n || !isIdentChar(in.at(j + 3)))) {
                // The ".db" is dropped from the output; "Customers.dbx" would not match, since
                // more identifier characters follow.
                o += word;
                noteTable(word);
                i = j + 3;
                continue;
            }
            const QString upper = word.toUpper();
            if (upper == u"EXTRACT"_s) {
                qsizetype k = j;
                while (k < n && in.at(k).isSpace())
                    ++k;
                if (k < n && in.at(k) == u'(') {
                    ++k;
                    while (k < n && in.at(k).isSpace())
                        ++k;
                    qsizetype p = k;
                    while (p < n && isIdentChar(in.at(p)))
                        ++p;
                    // YEAR and MONTH get their own positions; any other part word takes the day's.
                    const QString part = in.mid(k, p - k).toUpper();
                    while (p < n && in.at(p).isSpace())
                        ++p;
                    if (in.mid(p, 4).compare(u"FROM"_s, Qt::CaseInsensitive) == 0) {
                        // The store keeps dates as ISO text ("2024-05-15", times after a space): the
                        // part is cut out, which is much cheaper than parsing it over a million rows.
                        const QString tail = part == u"YEAR"_s ? u",1,4) AS INTEGER)"_s
                                           : part == u"MONTH"_s ? u",6,2) AS INTEGER)"_s
                                                                : u",9,2) AS INTEGER)"_s;
                        // EXTRACT(YEAR FROM d) becomes CAST(substr( d,1,4) AS INTEGER): the
                        // consumed "(" counts as a depth and is remembered, and the ")" returning
                        // to it emits the tail instead. Skipping past FROM keeps it from starting
                        // a table list.
                        o += u"CAST(substr("_s;
                        ++depth;
                        extractClose.append(depth);
                        extractTail.append(tail);
                        i = p + 4;
                        continue;
                    }
                }
            }
            static const QStringList endOfFrom = {u"WHERE"_s, u"GROUP"_s, u"ORDER"_s, u"HAVING"_s,
                                                  u"UNION"_s, u"LIMIT"_s, u"ON"_s, u"SET"_s};
            static const QStringList joinWords = {u"INNER"_s, u"LEFT"_s, u"RIGHT"_s, u"OUTER"_s, u"FULL"_s,
                                                  u"CROSS"_s, u"NATURAL"_s, u"AS"_s};
            // fromDepth records this FROM's parenthesis level, so commas and a closing ")" are
            // judged at that level; a JOIN rules out singleTableSelect.
            if (upper == u"FROM"_s || upper == u"JOIN"_s) {
                expectTable = true;
                afterTable = false;
                if (upper == u"JOIN"_s)
                    hasJoin = true;
                inFrom = true;
                fromDepth = depth;
            } else if (endOfFrom.contains(upper)) {
                afterTable = false;
                expectTable = false;
                // ON ends the table but not the FROM list, since further JOINs may follow the
                // condition.
                if (upper != u"ON"_s)
                    inFrom = false;
            } else if (afterTable && !joinWords.contains(upper)) {
                if (fromTables == 1)
                    out.firstTableAlias = word;
                afterTable = false;
            } else if (expectTable) {
                noteTable(word);
                o += word;
                i = j;
                continue;
            }
            o += word;
            i = j;
            continue;
        }
        if (c == u'(') {
            ++depth;
            if (expectTable)
                expectTable = false; // FROM (SELECT ...)
        } else if (c == u')') {
            // Only the ")" at the depth of the innermost open EXTRACT closes it; parentheses
            // inside its argument go deeper and pass through.
            if (!extractClose.isEmpty() && extractClose.last() == depth) {
                extractClose.removeLast();
                o += extractTail.takeLast();
                --depth;
                ++i;
                continue;
            }
            if (inFrom && depth == fromDepth)
                inFrom = false;
            --depth;
        } else if (c == u',') {
            afterTable = false;
            // Only a comma at the FROM list's own depth announces another table; commas in a
            // function call inside it do not.
            if (inFrom && depth == fromDepth)
                expectTable = true;
        } else if (!c.isSpace()) {
            afterTable = false;
        }
        o += c;
        ++i;
    }
    // True only for a text starting with SELECT that named exactly one table and no JOIN.
    out.singleTableSelect = fromTables == 1 && !hasJoin && in.trimmed().startsWith(u"select"_s, Qt::CaseInsensitive);
    return out;
}

} // namespace db
