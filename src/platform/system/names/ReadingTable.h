#pragma once
#include <QLatin1StringView>
#include <span>

// The Mandarin readings of every CJK character, without tones ("lv" for lǜ), generated at build
// time from the Unihan data. A polyphone has all its readings, the most common first.
namespace names {

// The readings of one character; empty for a character without any (Latin, digits, punctuation).
class Readings
{
public:
    Readings() = default;
    Readings(const unsigned short *first, const unsigned short *last) : ids_(first, last) {}
    qsizetype size() const { return qsizetype(ids_.size()); }
    bool isEmpty() const { return ids_.empty(); }
    QLatin1StringView operator[](qsizetype i) const;

private:
    std::span<const unsigned short> ids_;
};

Readings readingsOf(char32_t ch);

// The same in two steps, for callers that keep many characters: the entry (-1 for none) is small.
int readingEntry(char32_t ch);
Readings readingsAt(int entry);

// What the table occupies in memory, in bytes (it is static data, shared by every process).
qsizetype readingTableBytes();
qsizetype readingTableCharacters();

namespace table {
// Defined in the generated source.
extern const char syllableText[];
extern const unsigned short syllableStart[];
extern const int syllableCount;
extern const char32_t codes[];
extern const unsigned int readingStart[];
extern const unsigned short readings[];
extern const int codeCount;
} // namespace table

} // namespace names
