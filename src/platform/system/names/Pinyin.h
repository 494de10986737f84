#pragma once
#include <QString>
#include <QStringList>
#include <vector>

#include "platform/system/names/ReadingTable.h"

// Pinyin of names and matching what a user types against them: initials ("hxkj"), full pinyin
// ("huaxin"), any mix with the characters themselves ("华xkj"), every reading of a polyphone.
namespace names {

// A name prepared for matching: one unit per character that counts (spaces and apostrophes
// are skipped, full-width forms folded, letters lower-cased, traditional characters
// compared as simplified ones).
class PinyinName
{
public:
    // Only the first 65,535 UTF-16 units of a name count. Without `simplify` the characters stay
    // as written (for sorting, which needs no OpenCC).
    explicit PinyinName(const QString &name, bool simplify = true);

    // Twelve bytes a character: many thousands of names are kept prepared.
    struct Unit
    {
        char32_t ch;
        int entry; // in the reading table
        quint16 from, to; // where the character stands in the original text
        Readings readings() const { return readingsAt(entry); }
    };
    const std::vector<Unit> &units() const & { return units_; }
    std::vector<Unit> units() && { return std::move(units_); } // safe in a range-for over a temporary

private:
    std::vector<Unit> units_;
};

// What the user typed, prepared once for matching many names.
class PinyinQuery
{
public:
    explicit PinyinQuery(const QString &query);
    const std::u32string &codes() const { return codes_; }

private:
    std::u32string codes_;
};

// Where a query matched in the original name: [start, start + length).
struct PinyinMatch
{
    qsizetype start = -1;
    qsizetype length = 0;
    bool found() const { return start >= 0; }
};

// The query matches a run of consecutive characters of the name: each character is typed as
// itself (traditional or simplified) or as the start of one of its readings ("h", "hua");
// the first such run is given.
// An empty query (after folding) matches nothing.
PinyinMatch matchPinyin(const PinyinQuery &query, const PinyinName &name);
inline PinyinMatch matchPinyin(const QString &query, const QString &name)
{
    return matchPinyin(PinyinQuery(query), PinyinName(name));
}

// The full-pinyin and initials spellings of a name, one per combination of readings, the most
// common first ("重庆" → full "zhongqing", "chongqing", "tongqing"; initials "zq", "cq", "tq").
// A name with many polyphones has many combinations: at most `limit` are given.
struct PinyinSpellings
{
    QStringList full;
    QStringList initials;
};
PinyinSpellings pinyinSpellings(const QString &name, qsizetype limit = 16);

} // namespace names
