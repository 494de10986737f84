#include "platform/system/names/NameOrder.h"

#include "platform/system/names/Pinyin.h"

#include <QCollator>
#include <QLocale>

namespace names {

namespace {

QCollator &chineseCollator()
{
    thread_local QCollator collator(QLocale(QLocale::Chinese, QLocale::China));
    return collator;
}

// A name spelled for sorting: a Chinese character becomes its most common reading followed by
// a mark carrying the character, which sorts before any letter ("zhang" < "zhang|张" < "zhangs").
struct Symbol
{
    char32_t code;
    bool mark;
};

std::vector<Symbol> spelled(const QString &name)
{
    std::vector<Symbol> out;
    for (const PinyinName::Unit &unit : PinyinName(name).units()) {
        const Readings readings = unit.readings();
        if (readings.isEmpty()) {
            out.push_back({unit.ch, false});
            continue;
        }
        for (char c : readings[0])
            out.push_back({char32_t(uchar(c)), false});
        out.push_back({unit.ch, true});
    }
    return out;
}

int compareCharacters(char32_t a, char32_t b)
{
    if (a == b)
        return 0;
    return chineseCollator().compare(QString::fromUcs4(&a, 1), QString::fromUcs4(&b, 1));
}

} // namespace

int compareNames(const QString &a, const QString &b)
{
    const std::vector<Symbol> x = spelled(a), y = spelled(b);
    for (size_t i = 0; i < x.size() && i < y.size(); ++i) {
        if (x[i].mark != y[i].mark)
            return x[i].mark ? -1 : 1;
        const int c = x[i].mark ? compareCharacters(x[i].code, y[i].code)
                                : (x[i].code < y[i].code ? -1 : x[i].code > y[i].code ? 1 : 0);
        if (c != 0)
            return c;
    }
    if (x.size() != y.size())
        return x.size() < y.size() ? -1 : 1;
    return chineseCollator().compare(a, b);
}

} // namespace names
