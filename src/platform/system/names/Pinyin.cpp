/*
 * Prepares names and queries for pinyin matching. A name becomes one unit per kept character,
 * holding the folded (and, when asked, simplified) character, its reading-table entry and its
 * UTF-16 span in the original text; a query becomes folded code points with spaces and apostrophes
 * dropped. matchPinyin tries each unit as a start, and Matcher decides by memoised backtracking
 * whether consecutive units can consume the whole query, each unit typed as itself or as a prefix
 * of one of its readings. pinyinSpellings expands reading combinations breadth-first into full and
 * initial spellings.
 */
#include "platform/system/names/Pinyin.h"

#include "platform/system/names/Simplified.h"

namespace names {

namespace {

// Full-width ASCII forms and the ideographic space to their half-width forms, letters lowered.
char32_t fold(char32_t c)
{
    // U+FF21 (Ａ) minus 0xFEE0 is U+0041 (A), which is then lowered to a.
    if (c >= 0xFF01 && c <= 0xFF5E)
        c -= 0xFEE0;
    else if (c == 0x3000)
        c = U' ';
    return QChar::toLower(c);
}

bool skipped(char32_t c) { return c == U' ' || c == U'\'' || c == U'\t' || c == U'’'; }

// Reading letter "v" (ü) is typed either "v" or "u".
bool letterMatches(char16_t typed, char16_t reading)
{
    return typed == reading || (reading == u'v' && typed == u'u');
}

class Matcher
{
public:
    // failed_ has one slot per (unit, query position) pair, end positions included, so a key never
    // runs past it.
    Matcher(const std::u32string &q, const std::vector<PinyinName::Unit> &u)
        : q_(q), u_(u), failed_((u.size() + 1) * (q.size() + 1), false)
    {
    }

    // Whether units from i on match the query from j on; `end` gets the unit after the run.
    bool run(size_t i, size_t j, size_t &end)
    {
        if (j == q_.size()) {
            end = i;
            return true;
        }
        if (i == u_.size())
            return false;
        const size_t key = i * (q_.size() + 1) + j;
        // A pair already known to fail is not searched again, so each pair is expanded at most
        // once.
        if (failed_[key])
            return false;
        const PinyinName::Unit &unit = u_[i];
        // Typing the character itself consumes one query code.
        if (unit.ch == q_[j] && run(i + 1, j + 1, end))
            return true;
        const Readings readings = unit.readings();
        for (qsizetype r = 0; r < readings.size(); ++r) {
            const QLatin1StringView reading = readings[r];
            // Each prefix of a reading that the query spells is tried in turn: for reading "hua"
            // and query "hxkj", "h" is tried first, and the loop stops at x.
            for (qsizetype k = 0; k < reading.size() && j + size_t(k) < q_.size(); ++k) {
                const char32_t t = q_[j + size_t(k)];
                // A non-ASCII query code cannot spell a reading, so the narrowing to char16_t is
                // reached only for ASCII.
                if (t > 0x7F || !letterMatches(char16_t(t), char16_t(reading[k].unicode())))
                    break;
                if (run(i + 1, j + size_t(k) + 1, end))
                    return true;
            }
        }
        // Only failures are memoised; a success returns at once with end already set.
        failed_[key] = true;
        return false;
    }

private:
    const std::u32string &q_;
    const std::vector<PinyinName::Unit> &u_;
    std::vector<bool> failed_;
};

std::u32string foldedCodes(const QString &query)
{
    std::u32string out;
    for (char32_t c : QStringView(query).toUcs4()) {
        c = fold(c);
        if (!skipped(c))
            out += c;
    }
    return out;
}

} // namespace

PinyinName::PinyinName(const QString &name, bool simplify)
{
    // OpenCC converts phrase by phrase; a name it leaves at the same length is compared
    // character by character in its simplified form.
    QString simplified = simplify ? toSimplified(name) : name;
    // A conversion that changes the length would break the index-by-index pairing of name and
    // simplified text, so the original is used instead.
    if (simplified.size() != name.size())
        simplified = name;
    // from and to are quint16, so only the first 0xFFFF UTF-16 units are read.
    const qsizetype size = std::min<qsizetype>(name.size(), 0xFFFF);
    for (qsizetype i = 0; i < size;) {
        const qsizetype from = i;
        char32_t c = name.at(i).unicode(), s = simplified.at(i).unicode();
        // A surrogate pair is one character; the simplified side is combined only when it also
        // holds a pair at that place.
        if (QChar::isHighSurrogate(c) && i + 1 < size && name.at(i + 1).isLowSurrogate()) {
            c = QChar::surrogateToUcs4(name.at(i), name.at(i + 1));
            if (simplified.at(i + 1).isLowSurrogate())
                s = QChar::surrogateToUcs4(simplified.at(i), simplified.at(i + 1));
            ++i;
        }
        ++i;
        c = fold(c);
        if (skipped(c))
            continue;
        // The reading comes from the character as written, else from its simplified form.
        const int entry = readingEntry(c);
        s = fold(s);
        // i already points past the character, so the span is [from, i).
        units_.push_back({s, entry >= 0 ? entry : readingEntry(s), quint16(from), quint16(i)});
    }
    units_.shrink_to_fit();
}

// The query is simplified too, so traditional characters typed by the user match simplified units.
PinyinQuery::PinyinQuery(const QString &query) : codes_(foldedCodes(toSimplified(query))) {}

PinyinMatch matchPinyin(const PinyinQuery &query, const PinyinName &name)
{
    const std::u32string &q = query.codes();
    const auto &units = name.units();
    if (q.empty())
        return {};
    Matcher matcher(q, units);
    for (size_t i = 0; i < units.size(); ++i) {
        size_t end = 0;
        // end is the unit after the run, so the match spans from the start of unit i to the end of
        // unit end - 1; the query is not empty, so end > i.
        if (matcher.run(i, 0, end))
            return {units[i].from, units[end - 1].to - units[i].from};
    }
    return {};
}

PinyinSpellings pinyinSpellings(const QString &name, qsizetype limit)
{
    // Breadth-first over the characters, so the most common readings come first.
    QList<QPair<QString, QString>> partial{{QString(), QString()}};
    // Prepared with simplification, so a traditional name gives the same spellings as its
    // simplified form.
    const PinyinName prepared(name);
    for (const PinyinName::Unit &unit : prepared.units()) {
        QList<QPair<QString, QString>> next;
        for (const auto &[full, initials] : partial) {
            const Readings readings = unit.readings();
            // A character without readings stays as itself in both spellings.
            if (readings.isEmpty()) {
                const QString s = QString::fromUcs4(&unit.ch, 1);
                next.append({full + s, initials + s});
                continue;
            }
            // Once next holds limit entries, later prefixes add no more readings, so the earlier,
            // more common combinations are the ones kept.
            for (qsizetype r = 0; r < readings.size() && next.size() < limit; ++r)
                next.append({full + readings[r], initials + QChar(readings[r].front())});
        }
        partial = std::move(next);
    }
    PinyinSpellings out;
    for (const auto &[full, initials] : partial) {
        // Different readings can share an initial, or combinations can repeat, so duplicates are
        // dropped and first order is kept.
        if (!out.full.contains(full))
            out.full << full;
        if (!out.initials.contains(initials))
            out.initials << initials;
    }
    return out;
}

} // namespace names
