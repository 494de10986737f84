/*
 * Reads the generated reading table. codes is a sorted array of characters; readingStart[i] to
 * readingStart[i+1] bounds character i's syllable ids in readings; and each id indexes
 * syllableStart into syllableText, where every syllable ends in a NUL. A lookup is a binary search
 * for the entry followed by a slice of ids.
 */
#include "platform/system/names/ReadingTable.h"

#include <algorithm>
#include <cstring>

namespace names {

QLatin1StringView Readings::operator[](qsizetype i) const
{
    // Syllables end in a NUL, so strlen gives the reading's length.
    const char *s = table::syllableText + table::syllableStart[ids_[size_t(i)]];
    return QLatin1StringView(s, qsizetype(std::strlen(s)));
}

int readingEntry(char32_t ch)
{
    const char32_t *end = table::codes + table::codeCount;
    // lower_bound needs codes sorted in ascending order.
    const char32_t *it = std::lower_bound(table::codes, end, ch);
    return it == end || *it != ch ? -1 : int(it - table::codes);
}

Readings readingsAt(int entry)
{
    if (entry < 0)
        return {};
    // readingStart has codeCount + 1 offsets, so entry + 1 stays in range for the last character.
    return Readings(table::readings + table::readingStart[entry], table::readings + table::readingStart[entry + 1]);
}

Readings readingsOf(char32_t ch) { return readingsAt(readingEntry(ch)); }

qsizetype readingTableBytes()
{
    const qsizetype last = table::syllableCount - 1;
    // The text ends after the last syllable and its terminating NUL.
    const qsizetype text = table::syllableStart[last] + qsizetype(std::strlen(table::syllableText + table::syllableStart[last])) + 1;
    return text + table::syllableCount * qsizetype(sizeof(unsigned short))
        + table::codeCount * qsizetype(sizeof(char32_t) + sizeof(unsigned int)) + qsizetype(sizeof(unsigned int))
        + qsizetype(table::readingStart[table::codeCount]) * qsizetype(sizeof(unsigned short));
}

qsizetype readingTableCharacters() { return table::codeCount; }

} // namespace names
