/*
 * Translates SQL written in SQLite's dialect into PostgreSQL text, using a catalog of the
 * spellings of known tables and columns. tokenize splits the text into tokens that carry their
 * parenthesis depth and source offset. translate first collects the table references and their
 * aliases, then the result-column names and the boolean positions of an INSERT. It then rewrites
 * the tokens one by one into a single output string. Names found in the catalog come out
 * double-quoted in the catalog's spelling, while parameters are renumbered per use, with sources
 * mapping each $k back to the SQLite parameter number.
 */
#include "platform/db/postgres/PgDialect.h"

#include <QRegularExpression>
#include <QSet>
#include <QVector>

using namespace Qt::StringLiterals;

namespace db::postgres {

namespace {

// One token. depth counts the open parentheses around it, and '(' and ')' themselves sit at the
// outer depth. pos is the token's offset in the source text.
struct Tok {
    enum Kind { Word, Quoted, Literal, Param, Number, Punct, Space } kind;
    QString text;
    int depth = 0;
    qsizetype pos = 0;
};

// Any non-ASCII character counts as part of a name, so names in other scripts stay one Word. '$'
// may continue a name but never start one.
bool identStart(QChar c) { return c.isLetter() || c == u'_' || c.unicode() > 0x7f; }
bool identChar(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$' || c.unicode() > 0x7f; }

// Covers the whole text. Whitespace and comments become Space tokens: a comment collapses to one
// blank, and an unclosed block comment runs to the end. Anything not recognized becomes a
// one-character Punct.
QVector<Tok> tokenize(const QString &s)
{
    QVector<Tok> out;
    // Offsets are filled in one pass late. Each pass appends one token starting where that pass
    // began, so the next pass (or the end) stamps it with that start.
    qsizetype lastCount = 0;
    qsizetype tokenStart = 0;
    // Goes below zero on an unmatched ')'; nothing clamps it.
    int depth = 0;
    const qsizetype n = s.size();
    qsizetype i = 0;
    while (i < n) {
        for (; lastCount < out.size(); ++lastCount)
            out[lastCount].pos = tokenStart;
        tokenStart = i;
        const QChar c = s.at(i);
        const qsizetype start = i;
        if (c.isSpace()) {
            while (i < n && s.at(i).isSpace())
                ++i;
            out.append({Tok::Space, s.mid(start, i - start), depth});
        } else if (c == u'-' && i + 1 < n && s.at(i + 1) == u'-') {
            while (i < n && s.at(i) != u'\n')
                ++i;
            out.append({Tok::Space, u" "_s, depth});
        } else if (c == u'/' && i + 1 < n && s.at(i + 1) == u'*') {
            const qsizetype end = s.indexOf(u"*/"_s, i + 2);
            i = end < 0 ? n : end + 2;
            out.append({Tok::Space, u" "_s, depth});
        } else if (c == u'\'' || c == u'"') {
            qsizetype j = i + 1;
            while (j < n) {
                if (s.at(j) == c) {
                    if (j + 1 < n && s.at(j + 1) == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            i = std::min(j + 1, n);
            out.append({c == u'\'' ? Tok::Literal : Tok::Quoted, s.mid(start, i - start), depth});
        } else if (c == u'?') {
            ++i;
            while (i < n && s.at(i).isDigit())
                ++i;
            out.append({Tok::Param, s.mid(start, i - start), depth});
        } else if (c.isDigit() || (c == u'.' && i + 1 < n && s.at(i + 1).isDigit())) {
            while (i < n && (s.at(i).isLetterOrNumber() || s.at(i) == u'.'))
                ++i;
            out.append({Tok::Number, s.mid(start, i - start), depth});
        } else if (identStart(c)) {
            while (i < n && identChar(s.at(i)))
                ++i;
            out.append({Tok::Word, s.mid(start, i - start), depth});
        } else {
            // Decremented before appending, so a ')' gets the same depth as its '('.
            if (c == u')')
                --depth;
            // Two-character operators stay together.
            const QString two = s.mid(i, 2);
            if (two == u"||"_s || two == u"<="_s || two == u">="_s || two == u"<>"_s || two == u"!="_s || two == u"=="_s) {
                // '==' is SQLite's spelling of equality and is written as '='.
                out.append({Tok::Punct, two == u"=="_s ? u"="_s : two, depth});
                i += 2;
                continue;
            }
            out.append({Tok::Punct, QString(c), depth});
            // Incremented after appending, so only the contents are one level deeper.
            if (c == u'(')
                ++depth;
            ++i;
        }
    }
    // The final pass's token gets its offset here, since no further iteration runs.
    for (; lastCount < out.size(); ++lastCount)
        out[lastCount].pos = tokenStart;
    return out;
}

// unquote expects the surrounding quotes and undoes the doubling that quote applies, so a name
// containing a double quote round-trips.
QString quote(const QString &name) { return u'"' + QString(name).replace(u'"', u"\"\""_s) + u'"'; }
QString unquote(const QString &q) { return q.mid(1, q.size() - 2).replace(u"\"\""_s, u"\""_s); }

bool isWord(const Tok &t, const char16_t *w)
{
    return t.kind == Tok::Word && t.text.compare(QStringView(w), Qt::CaseInsensitive) == 0;
}

} // namespace

PgSql translate(const QString &in, const NameCatalog &cat)
{
    PgSql out;
    QVector<Tok> toks = tokenize(in);
    // Several statements in one text: each translated on its own.
    for (const Tok &t : std::as_const(toks))
        if (t.kind == Tok::Punct && t.text == u";"_s && t.depth == 0) {
            // Only a ';' at depth 0 splits. Whitespace left after a trailing ';' is dropped, so
            // "A; B;" gives the parts A and " B", joined again with ';'.
            QStringList parts;
            qsizetype from = 0;
            for (const Tok &u : std::as_const(toks))
                if (u.kind == Tok::Punct && u.text == u";"_s && u.depth == 0) {
                    parts << translate(in.mid(from, u.pos - from), cat).sql;
                    from = u.pos + 1;
                }
            if (!in.mid(from).trimmed().isEmpty())
                parts << translate(in.mid(from), cat).sql;
            out.sql = parts.join(u";"_s);
            return out;
        }
    const int n = int(toks.size());
    // next and prev skip Space tokens and give -1 when none is left.
    auto next = [&](int i) {
        for (int k = i + 1; k < n; ++k)
            if (toks[k].kind != Tok::Space)
                return k;
        return -1;
    };
    auto prev = [&](int i) {
        for (int k = i - 1; k >= 0; --k)
            if (toks[k].kind != Tok::Space)
                return k;
        return -1;
    };

    // Tables the statement names (token indexes), and the aliases given to them.
    QStringList present;              // lower table names
    QVector<int> presentDepth;        // the parenthesis depth each is named at
    QSet<int> tableRefs;
    QHash<QString, QString> aliasOf;  // lower alias -> lower table
    QVector<bool> inFrom(1, false);   // per parenthesis depth
    // A catalog table name is a reference only right after FROM, JOIN, INTO, UPDATE or TABLE, or
    // after a comma while a FROM list is open at its depth. A following word that is not a clause
    // keyword, with an optional AS before it, becomes its alias. E.g. FROM Customers c, Orders o
    // gives aliasOf c to customers and o to orders.
    for (int i = 0; i < n; ++i) {
        const Tok &t = toks[i];
        while (inFrom.size() <= t.depth + 1)
            inFrom.append(false);
        if (t.kind == Tok::Word) {
            static const QStringList ends = {u"where"_s, u"group"_s, u"order"_s, u"having"_s, u"limit"_s,
                                             u"on"_s, u"union"_s, u"set"_s, u"values"_s, u"select"_s};
            const QString w = t.text.toLower();
            // FROM opens the list at this depth, and any clause keyword in ends closes it, so
            // commas in a select list or WHERE are not taken as table separators.
            if (w == u"from"_s)
                inFrom[t.depth] = true;
            else if (ends.contains(w))
                inFrom[t.depth] = false;
        }
        QString lower;
        if (t.kind == Tok::Word)
            lower = t.text.toLower();
        else if (t.kind == Tok::Quoted)
            lower = unquote(t.text).toLower();
        else
            continue;
        // Names missing from the catalog, such as a subquery's name, are never recorded as
        // references.
        if (!cat.tables.contains(lower))
            continue;
        const int p = prev(i);
        const bool reference = p >= 0
                               && (isWord(toks[p], u"FROM") || isWord(toks[p], u"JOIN") || isWord(toks[p], u"INTO")
                                   || isWord(toks[p], u"UPDATE") || isWord(toks[p], u"TABLE")
                                   || (toks[p].text == u","_s && inFrom.value(t.depth)));
        if (!reference)
            continue;
        present << lower;
        presentDepth << t.depth;
        tableRefs.insert(i);
        const int nx = next(i);
        int a = nx;
        if (a >= 0 && isWord(toks[a], u"AS"))
            a = next(a);
        // Only a bare word is taken as a table alias; a quoted alias is not recorded.
        if (a >= 0 && toks[a].kind == Tok::Word) {
            static const QStringList notAlias = {u"where"_s, u"group"_s, u"order"_s, u"having"_s, u"limit"_s,
                                                 u"on"_s, u"join"_s, u"inner"_s, u"left"_s, u"right"_s,
                                                 u"full"_s, u"cross"_s, u"natural"_s, u"union"_s, u"set"_s,
                                                 u"values"_s, u"using"_s, u"default"_s, u"offset"_s, u"returning"_s};
            const QString al = toks[a].text.toLower();
            if (!notAlias.contains(al))
                aliasOf.insert(al, lower);
        }
    }

    // A name after an expression (or AS) names a result column: it stays as written, and the
    // result gives it back in that spelling.
    auto isAlias = [&](int i) {
        const Tok &t = toks[i];
        if (t.kind != Tok::Word)
            return false;
        const QString lower = t.text.toLower();
        const int nx = next(i);
        const bool call = nx >= 0 && toks[nx].text == u"("_s;
        const int p = prev(i);
        const bool qualified = p > 0 && toks[p].text == u"."_s;
        bool alias = false;
        static const QStringList notExpressionEnd = {
            u"select"_s, u"distinct"_s, u"all"_s, u"and"_s, u"or"_s, u"not"_s, u"on"_s, u"where"_s, u"by"_s,
            u"when"_s, u"then"_s, u"else"_s, u"case"_s, u"in"_s, u"is"_s, u"from"_s, u"join"_s, u"set"_s,
            u"having"_s, u"like"_s, u"between"_s, u"limit"_s, u"offset"_s, u"values"_s, u"into"_s,
            u"update"_s, u"returning"_s, u"escape"_s, u"exists"_s, u"inner"_s, u"left"_s, u"outer"_s,
            u"cross"_s, u"union"_s, u"table"_s, u"delete"_s, u"insert"_s, u"desc"_s, u"asc"_s, u"interval"_s};
        static const QStringList keywords = {
            u"cross"_s, u"inner"_s, u"left"_s, u"right"_s, u"full"_s, u"outer"_s, u"join"_s, u"on"_s, u"where"_s,
            u"group"_s, u"order"_s, u"having"_s, u"limit"_s, u"union"_s, u"from"_s, u"and"_s, u"or"_s, u"not"_s,
            u"as"_s, u"when"_s, u"then"_s, u"else"_s, u"end"_s, u"is"_s, u"in"_s, u"like"_s, u"between"_s,
            u"desc"_s, u"asc"_s, u"nulls"_s, u"set"_s, u"values"_s, u"returning"_s, u"offset"_s, u"null"_s,
            u"true"_s, u"false"_s, u"collate"_s, u"escape"_s, u"using"_s, u"natural"_s, u"except"_s,
            u"intersect"_s, u"all"_s, u"distinct"_s, u"first"_s, u"last"_s, u"by"_s, u"default"_s, u"select"_s};
        // A candidate must follow some token and be neither a call, a qualified name, a qualifier
        // nor a keyword. It then names a result when it follows AS, a constant, a quoted name, a
        // ')' or a word that can end an expression: the x in SELECT a x, the n in SELECT count(*)
        // n.
        if (p >= 0 && !call && !qualified && !(nx >= 0 && toks[nx].text == u"."_s) && !keywords.contains(lower)) {
            const Tok &b = toks[p];
            alias = isWord(b, u"AS") || b.kind == Tok::Number || b.kind == Tok::Literal || b.kind == Tok::Quoted
                    || (b.kind == Tok::Punct && b.text == u")"_s)
                    || (b.kind == Tok::Word && !notExpressionEnd.contains(b.text.toLower()) && !tableRefs.contains(p));
            // "FROM t x": x is the table's alias, not a result column.
            if (tableRefs.contains(p) || (isWord(b, u"AS") && p > 0 && tableRefs.contains(prev(p))))
                alias = false;
            // A word that is also a table's alias counts as a result name only when AS precedes
            // it.
            if (b.kind == Tok::Word && b.text.compare(u"AS"_s, Qt::CaseInsensitive) != 0 && aliasOf.contains(lower))
                alias = false;
        }
        return alias;
    };
    // Lower-case result names of all depths together. columnSpelling uses them to leave a
    // subquery's result names bare.
    QSet<QString> aliasNames;
    for (int i = 0; i < n; ++i)
        if (isAlias(i))
            aliasNames.insert(toks[i].text.toLower());

    // Gives the catalog's spelling of a column, or empty to keep the token as written. With a
    // qualifier naming a catalog table, directly or through aliasOf, that table's column wins, and
    // a table lacking it falls through to the depth search. A qualifier that is no catalog table
    // is a subquery's name: its result names stay bare, and other names take the spelling of any
    // named table that has the column.
    auto columnSpelling = [&](const QString &lower, const QString &qualifier, int depth = 0) -> QString {
        if (!qualifier.isEmpty()) {
            const QString table = aliasOf.value(qualifier, qualifier);
            if (auto t = cat.columns.constFind(table); t != cat.columns.constEnd()) {
                if (auto c = t->constFind(lower); c != t->constEnd())
                    return *c;
            } else if (aliasNames.contains(lower)) {
                return {}; // a subquery's own name for a result, folded as written bare
            } else {
                // A subquery's column named after a table's, which its select list spelled so.
                for (const QString &tl : std::as_const(present))
                    if (auto c = cat.columns.value(tl).constFind(lower); c != cat.columns.value(tl).constEnd())
                        return *c;
                return {};
            }
        }
        // The innermost tables first: a subquery's own before the statement's around it.
        for (int d = depth; d >= -1; --d)
            for (int k = 0; k < present.size(); ++k)
                if ((d >= 0 ? presentDepth[k] == d : true))
                    if (auto c = cat.columns.value(present[k]).constFind(lower); c != cat.columns.value(present[k]).constEnd())
                        return *c;
        // No named table at any depth has the column, so the token is written unquoted.
        return {};
    };

    // The table a column token belongs to (lower), by its qualifier or the tables named.
    auto tableOfColumn = [&](int i) -> QString {
        const Tok &t = toks[i];
        const QString lower = (t.kind == Tok::Quoted ? unquote(t.text) : t.text).toLower();
        const int p = prev(i);
        // For x.col the word before the dot is an alias or a table name; aliasOf maps an alias to
        // its table and other names pass through.
        if (p > 0 && toks[p].text == u"."_s) {
            const Tok &q = toks[prev(p)];
            const QString ql = (q.kind == Tok::Quoted ? unquote(q.text) : q.text).toLower();
            return aliasOf.value(ql, ql);
        }
        // Same order as columnSpelling: the token's depth down to 0, then d = -1 accepts tables at
        // any depth. The first table holding the column wins, so a bare id in a depth-1 subquery
        // over Orders, inside a query over Customers, resolves to orders when both have id.
        for (int d = t.depth; d >= -1; --d)
            for (int k = 0; k < present.size(); ++k)
                if ((d >= 0 ? presentDepth[k] == d : true) && cat.columns.value(present[k]).contains(lower))
                    return present[k];
        return {};
    };
    // True when the token is a column that the catalog lists as boolean for the table it resolves
    // to.
    auto isBoolean = [&](int i) {
        if (i < 0 || (toks[i].kind != Tok::Word && toks[i].kind != Tok::Quoted))
            return false;
        const QString lower = (toks[i].kind == Tok::Quoted ? unquote(toks[i].text) : toks[i].text).toLower();
        return cat.booleans.value(tableOfColumn(i)).contains(lower);
    };
    // INSERT INTO t (a, b, ...) VALUES (...): which positions take booleans.
    QVector<bool> insertBool;
    int valuesDepth = -1;
    // Only the first INSERT INTO with a column list is read, and a table not followed by '(' stops
    // the search with no boolean positions. E.g. INSERT INTO t (id, active) VALUES (1, 1), with
    // active boolean, gives insertBool [false, true] and a valuesDepth one deeper than VALUES.
    for (int i = 0; i < n && valuesDepth < 0; ++i) {
        if (!tableRefs.contains(i) || prev(i) < 0 || !isWord(toks[prev(i)], u"INTO"))
            continue;
        const QString table = (toks[i].kind == Tok::Quoted ? unquote(toks[i].text) : toks[i].text).toLower();
        int k = next(i);
        if (k < 0 || toks[k].text != u"("_s)
            break;
        for (k = next(k); k >= 0 && toks[k].text != u")"_s; k = next(k))
            if (toks[k].kind == Tok::Word || toks[k].kind == Tok::Quoted)
                insertBool << cat.booleans.value(table).contains((toks[k].kind == Tok::Quoted ? unquote(toks[k].text) : toks[k].text).toLower());
        k = k >= 0 ? next(k) : -1;
        if (k >= 0 && isWord(toks[k], u"VALUES"))
            valuesDepth = toks[k].depth + 1;
    }
    // valuePos counts commas at valuesDepth and restarts at each row's '(', so it indexes
    // insertBool across several rows.
    int valuePos = 0;
    bool inValues = false;

    // Parameters: ?N as $N; a bare ? takes the number after the highest so far (SQLite's rule).
    int highest = 0;
    // ORDER BY items get SQLite's null order; stack of depths whose ORDER BY is open.
    QVector<int> orderDepth;
    // FROM ( subquery ) needs a name in PostgreSQL.
    QVector<int> fromSubquery; // depths of open parentheses that follow FROM or JOIN
    // Numbers the generated names of unnamed FROM subqueries across the statement.
    int subqueries = 0;
    QString o;
    o.reserve(in.size() + 32);
    // Token index of a LIKE pattern still waiting for its ESCAPE clause; -1 when none is pending.
    int noEscapeAfter = -1;

    // INSERT INTO t VALUES/SELECT: the table's own columns, without the hidden row id.
    auto insertColumns = [&](int i, const QString &lower) -> QString {
        // Applies only to a table right after INTO that is directly followed by VALUES, SELECT or
        // WITH, i.e. one written without a column list. The list comes from cat.ordered, and an
        // empty list adds nothing.
        const int p = prev(i), nx = next(i);
        if (!tableRefs.contains(i) || p < 0 || !isWord(toks[p], u"INTO") || nx < 0
            || !(isWord(toks[nx], u"VALUES") || isWord(toks[nx], u"SELECT") || isWord(toks[nx], u"WITH")))
            return {};
        QStringList cols;
        for (const QString &c : cat.ordered.value(lower))
            cols << quote(c);
        return cols.isEmpty() ? QString() : u" ("_s + cols.join(u", "_s) + u')';
    };

    // Closes the ORDER BY item ending before token i with SQLite's null order, where NULL sorts as
    // the smallest value: NULLS FIRST, or NULLS LAST after DESC. An item that already ends in
    // FIRST or LAST is left alone. Trailing whitespace moves after the clause, so "ORDER BY a DESC
    // " before LIMIT becomes "ORDER BY a DESC NULLS LAST ".
    auto endOrderItem = [&](int i) {
        const int p = prev(i);
        if (p < 0)
            return;
        if (isWord(toks[p], u"FIRST") || isWord(toks[p], u"LAST"))
            return;
        qsizetype keep = o.size();
        while (keep > 0 && o.at(keep - 1).isSpace())
            --keep;
        const QString gap = o.mid(keep);
        o.truncate(keep);
        o += (isWord(toks[p], u"DESC") ? u" NULLS LAST"_s : u" NULLS FIRST"_s) + (gap.isEmpty() ? u" "_s : gap);
    };

    for (int i = 0; i < n; ++i) {
        const Tok &t = toks[i];
        // Fires as soon as the loop passes the pattern token, so ESCAPE '' lands right after the
        // pattern. The empty escape turns off PostgreSQL's default backslash escape in LIKE.
        if (noEscapeAfter >= 0 && i > noEscapeAfter) {
            o += u" ESCAPE ''"_s;
            noEscapeAfter = -1;
        }
        // Close an open ORDER BY at the end of its clause.
        if (!orderDepth.isEmpty() && orderDepth.last() == t.depth
            && ((t.kind == Tok::Punct && (t.text == u","_s || t.text == u";"_s))
                || isWord(t, u"LIMIT") || isWord(t, u"OFFSET") || isWord(t, u"UNION"))) {
            // A comma ends one item but keeps the ORDER BY open for the next; ';', LIMIT, OFFSET
            // and UNION close it.
            endOrderItem(i);
            if (t.text != u","_s)
                orderDepth.removeLast();
        } else if (!orderDepth.isEmpty() && t.kind == Tok::Punct && t.text == u")"_s && t.depth < orderDepth.last()) {
            // A ')' shallower than the ORDER BY ends the subquery that holds it.
            endOrderItem(i);
            orderDepth.removeLast();
        }
        if (valuesDepth >= 0) {
            if (isWord(t, u"VALUES"))
                inValues = true;
            else if (inValues && t.kind == Tok::Punct && t.text == u"("_s && t.depth == valuesDepth - 1)
                valuePos = 0;
            else if (inValues && t.kind == Tok::Punct && t.text == u","_s && t.depth == valuesDepth)
                ++valuePos;
        }
        switch (t.kind) {
        case Tok::Space:
        case Tok::Literal:
            o += t.text;
            break;
        // 0 and 1 become FALSE and TRUE only where a boolean column takes them. That means either
        // right of =, <> or != with the column directly on the left (flag = 1 gives flag = TRUE),
        // or as a whole value at a boolean position of the INSERT's rows. 1 = flag stays as
        // written.
        case Tok::Number: {
            bool boolean = false;
            if (t.text == u"0"_s || t.text == u"1"_s) {
                const int p = prev(i);
                const bool compared = p >= 0 && toks[p].kind == Tok::Punct
                                      && (toks[p].text == u"="_s || toks[p].text == u"<>"_s || toks[p].text == u"!="_s);
                boolean = (compared && isBoolean(prev(p)))
                          || (inValues && t.depth == valuesDepth && insertBool.value(valuePos)
                              && (toks[p].text == u"("_s || toks[p].text == u","_s));
            }
            o += boolean ? (t.text == u"1"_s ? u"TRUE"_s : u"FALSE"_s) : t.text;
            break;
        }
        case Tok::Param: {
            // E.g. a = ?2 OR b = ? OR c = ?2 gives $1, $2 and $3, with sources [2, 3, 2] and
            // params 3.
            int num = t.text.size() > 1 ? t.text.mid(1).toInt() : highest + 1;
            highest = std::max(highest, num);
            const int p = prev(i);
            // The output is cut back to its last IS, which drops the IS and the blank after it.
            // The new operator is then written with its own trailing blank; IS NOT ? likewise
            // becomes IS DISTINCT FROM.
            if (p >= 0 && isWord(toks[p], u"IS")) {
                // "x IS ?" compares with nulls equal.
                o.chop(o.size() - o.lastIndexOf(u"IS"_s, -1, Qt::CaseInsensitive));
                o += u"IS NOT DISTINCT FROM "_s;
            } else if (p >= 0 && isWord(toks[p], u"NOT") && prev(p) >= 0 && isWord(toks[prev(p)], u"IS")) {
                o.chop(o.size() - o.lastIndexOf(u"IS"_s, -1, Qt::CaseInsensitive));
                o += u"IS DISTINCT FROM "_s;
            }
            // Each use its own $k: PostgreSQL gives a parameter one type, SQLite a value.
            out.sources.append(num);
            o += u'$' + QString::number(out.sources.size());
            break;
        }
        case Tok::Quoted: {
            const QString name = unquote(t.text);
            const QString lower = name.toLower();
            QString spelled;
            const int p = prev(i);
            const bool qualified = p > 0 && toks[p].text == u"."_s;
            const int nx = next(i);
            const bool qualifier = nx >= 0 && toks[nx].text == u"."_s;
            if (qualifier && aliasOf.contains(lower) && !tableRefs.contains(i)) {
                // The statement's alias of a table (folded by the server when written bare).
                o += lower;
                break;
            }
            // Order of choice: a table reference takes the catalog table name, then a column
            // spelling by qualifier and depth, then a catalog table name such as a qualifier's.
            // Failing all of these, the name as written is used, still quoted so its case is kept.
            if (tableRefs.contains(i))
                spelled = cat.tables.value(lower);
            if (spelled.isEmpty())
                spelled = columnSpelling(lower, qualified ? toks[prev(p)].text.toLower().remove(u'"') : QString(), t.depth);
            if (spelled.isEmpty() && cat.tables.contains(lower))
                spelled = cat.tables.value(lower);
            o += quote(spelled.isEmpty() ? name : spelled);
            o += insertColumns(i, lower);
            break;
        }
        case Tok::Word: {
            const QString lower = t.text.toLower();
            const int nx = next(i);
            const bool call = nx >= 0 && toks[nx].text == u"("_s;
            const int p = prev(i);
            const bool qualified = p > 0 && toks[p].text == u"."_s;
            const bool alias = isAlias(i);
            // A result name keeps its written spelling in the output and in out.spelled, replacing
            // an earlier entry; other words record only their first spelling.
            if (alias) {
                out.spelled.insert(lower, t.text);
                o += t.text;
                break;
            }
            if (!out.spelled.contains(lower))
                out.spelled.insert(lower, t.text);
            // A word before '(' is a call unless it is a table reference, as in INSERT INTO t (a,
            // b). Calls keep their spelling, except that ifnull becomes COALESCE.
            if (call && !qualified && !tableRefs.contains(i)) {
                o += lower == u"ifnull"_s ? u"COALESCE"_s : t.text;
                break;
            }
            // Looks past the table and an optional alias, with or without AS. Both CROSS JOIN t AS
            // x ON and CROSS JOIN t ON become INNER JOIN with their ON, while a CROSS JOIN without
            // ON stays.
            if (lower == u"cross"_s && nx >= 0 && isWord(toks[nx], u"JOIN")) {
                // SQLite takes ON after CROSS JOIN (an inner join there); PostgreSQL does not.
                int k = next(nx);                 // the table
                k = k >= 0 ? next(k) : -1;        // AS, an alias or ON
                if (k >= 0 && isWord(toks[k], u"AS"))
                    k = next(k);
                if (k >= 0 && !isWord(toks[k], u"ON"))
                    k = next(k);
                if (k >= 0 && isWord(toks[k], u"ON")) {
                    o += u"INNER"_s;
                    break;
                }
            }
            if (lower == u"like"_s) {
                // SQLite's LIKE folds ASCII letters; ILIKE on byte-order ("C") text does the same.
                // Nor does SQLite know an escape character unless told.
                o += u"ILIKE"_s;
                // ESCAPE is added only for a lone parameter or literal pattern; a pattern built
                // with || or followed by its own ESCAPE is left alone.
                const int pattern = next(i);
                const int after = pattern >= 0 ? next(pattern) : -1;
                if (pattern >= 0 && (toks[pattern].kind == Tok::Param || toks[pattern].kind == Tok::Literal)
                    && !(after >= 0 && (isWord(toks[after], u"ESCAPE") || toks[after].text == u"||"_s)))
                    noEscapeAfter = pattern;
                break;
            }
            // ORDER, the whitespace after it and BY are copied as written, and the loop jumps past
            // BY so it is not looked up as a column. The depth pushed here lets the null-order
            // code find the clause's end.
            if (lower == u"order"_s && nx >= 0 && isWord(toks[nx], u"BY")) {
                for (int k = i; k <= nx; ++k)
                    o += toks[k].text;
                i = nx;
                orderDepth.append(t.depth);
                break;
            }
            if (lower == u"collate"_s && nx >= 0) {
                // NOCASE and BINARY are SQLite's; byte order is PostgreSQL's "C".
                const QString coll = toks[nx].kind == Tok::Quoted ? unquote(toks[nx].text) : toks[nx].text;
                if (coll.compare(u"BINARY"_s, Qt::CaseInsensitive) == 0 || coll.compare(u"NOCASE"_s, Qt::CaseInsensitive) == 0) {
                    o += u"COLLATE \"C\""_s;
                    // The collation name is consumed so it is not looked up as a column; other
                    // collations pass through unchanged.
                    i = nx;
                    break;
                }
            }
            QString spelled;
            const bool qualifier = nx >= 0 && toks[nx].text == u"."_s;
            // A qualified name resolves through its qualifier. A name before '.' takes the catalog
            // table spelling only when it is not also an alias, a table reference takes the
            // table's spelling, and anything else is a column found by depth.
            if (qualified) {
                const QString q = toks[prev(p)].kind == Tok::Quoted ? unquote(toks[prev(p)].text).toLower()
                                                                     : toks[prev(p)].text.toLower();
                spelled = columnSpelling(lower, q);
            } else if (qualifier) {
                if (cat.tables.contains(lower) && !aliasOf.contains(lower))
                    spelled = cat.tables.value(lower);
            } else if (tableRefs.contains(i)) {
                spelled = cat.tables.value(lower);
            } else {
                spelled = columnSpelling(lower, {}, t.depth);
            }
            // Names found in the catalog are quoted in its spelling; the rest stay bare, which the
            // server folds to lower case.
            o += spelled.isEmpty() ? t.text : quote(spelled);
            if (tableRefs.contains(i))
                o += insertColumns(i, lower);
            break;
        }
        case Tok::Punct:
            if (t.text == u"*"_s) {
                // The hidden row id is no field: "*" names the tables' own columns.
                const int p = prev(i);
                const bool qualified = p > 0 && toks[p].text == u"."_s;
                const bool all = p >= 0 && (isWord(toks[p], u"SELECT") || isWord(toks[p], u"DISTINCT") || toks[p].text == u","_s);
                QStringList cols;
                // For x.* the output already ends in the qualifier as written plus '.'. The first
                // column therefore gets no prefix, and the rest repeat the qualifier cut from the
                // output, e.g. c.* over Id and Name gives c."Id", c."Name".
                if (qualified) {
                    const Tok &q = toks[prev(p)];
                    const QString ql = (q.kind == Tok::Quoted ? unquote(q.text) : q.text).toLower();
                    const QString qualifier = o.mid(0, o.size() - 1).section(QRegularExpression(u"[\\s,(]"_s), -1);
                    for (const QString &c : cat.ordered.value(aliasOf.value(ql, ql)))
                        cols << (cols.isEmpty() ? QString() : qualifier + u'.') + quote(c);
                } else if (all) {
                    // A bare * expands over the table references at its own depth that come after
                    // it, in text order. Each column is prefixed by the table's alias when written
                    // with one, directly or after AS, and otherwise by the quoted table name.
                    QVector<int> refs(tableRefs.begin(), tableRefs.end());
                    std::sort(refs.begin(), refs.end());
                    // Only the tables of this SELECT's own FROM.
                    for (int k : std::as_const(refs)) {
                        if (toks[k].depth != t.depth || k < i)
                            continue;
                        const QString tl = (toks[k].kind == Tok::Quoted ? unquote(toks[k].text) : toks[k].text).toLower();
                        QString name = quote(cat.tables.value(tl));
                        for (auto it = aliasOf.constBegin(); it != aliasOf.constEnd(); ++it)
                            if (it.value() == tl && next(k) >= 0
                                && (toks[next(k)].text.toLower() == it.key()
                                    || (isWord(toks[next(k)], u"AS") && next(next(k)) >= 0 && toks[next(next(k))].text.toLower() == it.key())))
                                name = it.key();
                        for (const QString &c : cat.ordered.value(tl))
                            cols << name + u'.' + quote(c);
                    }
                }
                // A table unknown to cat.ordered gives no columns, and the * is written unchanged.
                if (!cols.isEmpty()) {
                    o += cols.join(u", "_s);
                    break;
                }
            }
            if (t.text == u"("_s) {
                const int p = prev(i);
                if (p >= 0 && (isWord(toks[p], u"FROM") || isWord(toks[p], u"JOIN")))
                    fromSubquery.append(t.depth);
            } else if (t.text == u")"_s && !fromSubquery.isEmpty() && fromSubquery.last() == t.depth) {
                fromSubquery.removeLast();
                o += t.text;
                const int nx = next(i);
                // A quoted name, or a word other than a clause keyword, after the ')' is the
                // subquery's own alias. Otherwise a generated name such as __crm_sub1 is appended.
                const bool named = nx >= 0 && (toks[nx].kind == Tok::Quoted
                                               || (toks[nx].kind == Tok::Word
                                                   && !QStringList{u"where"_s, u"group"_s, u"order"_s, u"having"_s, u"limit"_s,
                                                                   u"on"_s, u"join"_s, u"inner"_s, u"left"_s, u"union"_s,
                                                                   u"cross"_s, u"offset"_s}
                                                           .contains(toks[nx].text.toLower())));
                if (!named)
                    o += u" AS __crm_sub%1"_s.arg(++subqueries);
                break;
            }
            o += t.text;
            break;
        }
    }
    // A pattern that was the last token still gets its ESCAPE. An ORDER BY running to the end of
    // the text has its last item closed, with prev(n) finding the final non-space token.
    if (noEscapeAfter >= 0)
        o += u" ESCAPE ''"_s;
    if (!orderDepth.isEmpty())
        endOrderItem(n);
    out.sql = o;
    // params is the highest SQLite parameter number seen, while sources has one entry per $k
    // written, so the two differ when a parameter is used more than once.
    out.params = highest;
    return out;
}

} // namespace db::postgres
