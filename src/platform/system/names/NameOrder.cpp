/*
 * Builds a sort key for each name from the reading table. Each Chinese character becomes the
 * letters of its first reading, followed by a marked symbol that carries the character; any other
 * character stands as its own code. compare walks two keys symbol by symbol, ordering plain codes
 * by number and marked characters with a per-thread Chinese collator. compareNames builds both
 * keys for one comparison, while sortNames builds each key once, stable-sorts the keys and writes
 * the names back in their new order.
 */
#include "platform/system/names/NameOrder.h"

#include "platform/system/names/Pinyin.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>

namespace names {

namespace {

QCollator &chineseCollator()
{
    // One collator per thread, made on first use in that thread and kept for later calls.
    thread_local QCollator collator(QLocale(QLocale::Chinese, QLocale::China));
    return collator;
}

int compareCharacters(char32_t a, char32_t b)
{
    if (a == b)
        return 0;
    return chineseCollator().compare(QString::fromUcs4(&a, 1), QString::fromUcs4(&b, 1));
}

} // namespace

NameSortKey::NameSortKey(const QString &name) : name_(name)
{
    for (const PinyinName::Unit &unit : PinyinName(name, false).units()) {
        const Readings readings = unit.readings();
        if (readings.isEmpty()) {
            symbols_.push_back({unit.ch, false});
            continue;
        }
        // Reading letters are ASCII, so each byte is its own code: 张 with reading "zhang" gives z,
        // h, a, n, g and then the marked 张.
        for (char c : readings[0])
            symbols_.push_back({char32_t(uchar(c)), false});
        symbols_.push_back({unit.ch, true});
    }
}

int NameSortKey::compare(const NameSortKey &other) const
{
    const std::vector<Symbol> &x = symbols_, &y = other.symbols_;
    for (size_t i = 0; i < x.size() && i < y.size(); ++i) {
        // A mark sorts before a plain code at the same place, so "zhang|张" comes before "zhangs".
        if (x[i].mark != y[i].mark)
            return x[i].mark ? -1 : 1;
        const int c = x[i].mark ? compareCharacters(x[i].code, y[i].code)
                                : (x[i].code < y[i].code ? -1 : x[i].code > y[i].code ? 1 : 0);
        if (c != 0)
            return c;
    }
    // Keys equal up to the shorter one: the shorter key comes first, and only fully equal keys
    // fall to the collator on the whole names.
    if (x.size() != y.size())
        return x.size() < y.size() ? -1 : 1;
    return name_ == other.name_ ? 0 : chineseCollator().compare(name_, other.name_);
}

int compareNames(const QString &a, const QString &b)
{
    return NameSortKey(a).compare(NameSortKey(b));
}

void sortNames(QStringList &names)
{
    std::vector<NameSortKey> keys;
    keys.reserve(size_t(names.size()));
    for (const QString &name : std::as_const(names))
        keys.emplace_back(name);
    std::stable_sort(keys.begin(), keys.end(),
                     [](const NameSortKey &a, const NameSortKey &b) { return a.compare(b) < 0; });
    for (qsizetype i = 0; i < names.size(); ++i)
        names[i] = keys[size_t(i)].name();
}

} // namespace names
