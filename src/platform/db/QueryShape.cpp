/*
 * Splits a SELECT text into tokens and walks the tokens at parenthesis depth zero to decide
 * whether each result row is one combination of table rows. Along the way it records the FROM
 * tables, the names that qualify their rowid, and where WHERE and ORDER begin. tokenize drops
 * comments, gathers quoted texts and names, upper-cases words and tags every token with its
 * nesting depth. analyseSelect then moves through the select list, FROM entries, WHERE and tail in
 * that order, and returns early on any construct it refuses, which leaves keyable false.
 */
#include "platform/db/QueryShape.h"

#include <QVector>

using namespace Qt::StringLiterals;

namespace db {

namespace {

struct Token {
    enum Kind { Word, Quoted, Literal, Param, Punct } kind;
    QString text; // upper case for words, unquoted for quoted names
    qsizetype pos;
    // Count of parentheses open before the token; both '(' and ')' carry the depth outside them.
    int depth;
};

// Any character above 0x7f counts as a letter, so non-ASCII names tokenize as words.
bool identStart(QChar c) { return c.isLetter() || c == u'_' || c.unicode() > 0x7f; }
bool identChar(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$' || c.unicode() > 0x7f; }

QVector<Token> tokenize(const QString &s)
{
    QVector<Token> out;
    int depth = 0;
    const qsizetype n = s.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = s.at(i);
        if (c.isSpace()) {
            ++i;
        } else if (c == u'-' && i + 1 < n && s.at(i + 1) == u'-') {
            // A line comment runs up to the newline, which the next pass skips as space.
            while (i < n && s.at(i) != u'\n')
                ++i;
        } else if (c == u'/' && i + 1 < n && s.at(i + 1) == u'*') {
            const qsizetype end = s.indexOf(u"*/"_s, i + 2);
            // An unterminated block comment swallows the rest of the text.
            i = end < 0 ? n : end + 2;
        } else if (c == u'\'' || c == u'"' || c == u'`' || c == u'[') {
            // A doubled closing quote stands for one, so 'it''s' gives it's; brackets close on ']'
            // and never double.
            const QChar close = c == u'[' ? u']' : c;
            qsizetype j = i + 1;
            QString text;
            while (j < n) {
                if (s.at(j) == close) {
                    if (close != u']' && j + 1 < n && s.at(j + 1) == close) {
                        text += close;
                        j += 2;
                        continue;
                    }
                    break;
                }
                text += s.at(j++);
            }
            // Single quotes make a Literal, the other quotes a Quoted name; an unterminated quote
            // takes the rest of the text and i moves past the end.
            out.append({c == u'\'' ? Token::Literal : Token::Quoted, text, i, depth});
            i = j + 1;
        } else if (identStart(c)) {
            qsizetype j = i + 1;
            while (j < n && identChar(s.at(j)))
                ++j;
            // pos is kept so analyseSelect can recover the original spelling with sql.mid.
            out.append({Token::Word, s.mid(i, j - i).toUpper(), i, depth});
            i = j;
        } else if (c == u'?' || c == u':' || c == u'@' || c == u'$') {
            qsizetype j = i + 1;
            while (j < n && identChar(s.at(j)))
                ++j;
            out.append({Token::Param, s.mid(i, j - i), i, depth});
            i = j;
        } else {
            // Decrementing before appending, and incrementing after, gives "COUNT(x)" depths 0, 0,
            // 1, 0.
            if (c == u')')
                --depth;
            out.append({Token::Punct, QString(c), i, depth});
            if (c == u'(')
                ++depth;
            ++i;
        }
    }
    return out;
}

bool isName(const Token &t) { return t.kind == Token::Word || t.kind == Token::Quoted; }

// A name a"b becomes "a""b".
QString quotedName(const QString &name) { return u'"' + QString(name).replace(u'"', u"\"\""_s) + u'"'; }

} // namespace

QueryShape analyseSelect(const QString &sql)
{
    QueryShape shape;
    const QVector<Token> tokens = tokenize(sql);
    if (tokens.isEmpty() || tokens[0].kind != Token::Word || tokens[0].text != u"SELECT"_s)
        return shape;
    // 6 is the length of "SELECT".
    shape.selectListStart = tokens[0].pos + 6;
    // Stays at the end of the text unless an ORDER keyword is met.
    shape.tailStart = sql.size();

    static const QStringList refused = {u"DISTINCT"_s, u"GROUP"_s, u"HAVING"_s, u"UNION"_s, u"INTERSECT"_s,
                                        u"EXCEPT"_s, u"LIMIT"_s, u"WINDOW"_s, u"OVER"_s, u"VALUES"_s};
    static const QStringList aggregates = {u"COUNT"_s, u"SUM"_s, u"AVG"_s, u"MIN"_s, u"MAX"_s, u"TOTAL"_s,
                                           u"GROUP_CONCAT"_s};
    static const QStringList notAlias = {u"WHERE"_s, u"JOIN"_s, u"INNER"_s, u"LEFT"_s, u"RIGHT"_s, u"FULL"_s,
                                         u"CROSS"_s, u"NATURAL"_s, u"OUTER"_s, u"ON"_s, u"USING"_s, u"ORDER"_s,
                                         u"GROUP"_s, u"HAVING"_s, u"LIMIT"_s, u"UNION"_s, u"INDEXED"_s, u"NOT"_s};
    enum { SelectList, ExpectTable, AfterTable, Where, Tail } part = SelectList;
    for (int k = 1; k < tokens.size(); ++k) {
        const Token &t = tokens[k];
        // Counted before the depth test, so markers inside parentheses count too; counting stops
        // at WHERE.
        if (t.kind == Token::Param && (part == SelectList || part == ExpectTable || part == AfterTable))
            ++shape.paramsBeforeWhere;
        // Nested tokens never move the walk to another part, so subqueries in WHERE pass
        // untouched.
        if (t.depth > 0) {
            if (part == ExpectTable)
                return shape; // FROM (SELECT ...)
            continue;
        }
        if (t.kind == Token::Word && refused.contains(t.text))
            return shape;
        // An aggregate only refuses when called, e.g. "SUM(" but not a column named Sum.
        if (t.kind == Token::Word && aggregates.contains(t.text) && k + 1 < tokens.size()
            && tokens[k + 1].text == u"("_s)
            return shape;
        switch (part) {
        case SelectList:
            if (t.kind == Token::Word && t.text == u"FROM"_s)
                part = ExpectTable;
            break;
        case ExpectTable: {
            if (!isName(t) || (t.kind == Token::Word && notAlias.contains(t.text)))
                return shape;
            int next = k + 1;
            // Word text is upper case, so a bare name is taken from the SQL as written; quoted
            // text is already unquoted.
            QString table = t.kind == Token::Word ? sql.mid(t.pos, t.text.size()) : t.text;
            if (next + 1 < tokens.size() && tokens[next].text == u"."_s && isName(tokens[next + 1])) {
                return shape; // schema-qualified names are not ours
            }
            QString alias = quotedName(table);
            if (next < tokens.size() && tokens[next].kind == Token::Word && tokens[next].text == u"AS"_s)
                ++next;
            // An alias is the next name, optionally after AS, that is not a clause keyword; k
            // jumps past it so it is not read again.
            if (next < tokens.size() && tokens[next].depth == 0 && isName(tokens[next])
                && !(tokens[next].kind == Token::Word && notAlias.contains(tokens[next].text))) {
                const Token &a = tokens[next];
                alias = quotedName(a.kind == Token::Word ? sql.mid(a.pos, a.text.size()) : a.text);
                k = next;
            }
            // "FROM t, T" is refused: aliases compare without regard to case.
            for (const QString &seen : std::as_const(shape.aliases))
                if (seen.compare(alias, Qt::CaseInsensitive) == 0)
                    return shape; // one table twice under one name
            shape.tables << table;
            shape.aliases << alias;
            part = AfterTable;
            break;
        }
        case AfterTable:
            // LEFT, INNER and ON conditions pass unchanged here; only the comma or JOIN opens
            // another table entry.
            if (t.text == u","_s || (t.kind == Token::Word && t.text == u"JOIN"_s)) {
                part = ExpectTable;
            } else if (t.kind == Token::Word && t.text == u"WHERE"_s) {
                shape.whereStart = t.pos;
                part = Where;
            } else if (t.kind == Token::Word && t.text == u"ORDER"_s) {
                shape.tailStart = t.pos;
                part = Tail;
            }
            break;
        case Where:
            if (t.kind == Token::Word && t.text == u"ORDER"_s) {
                shape.tailStart = t.pos;
                part = Tail;
            }
            break;
        case Tail:
            break;
        }
    }
    // "SELECT x FROM" ends still expecting a table and stays unkeyable, as does a SELECT with no
    // FROM.
    shape.keyable = !shape.tables.isEmpty() && (part == AfterTable || part == Where || part == Tail);
    return shape;
}

} // namespace db
