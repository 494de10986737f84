#pragma once
#include <QString>
#include <QStringList>
#include <vector>

// One order for names: by pinyin, with Latin names in their alphabetical place
// (阿里, 安徽, 北京, Zhang, 张三, 长城). ICU's Chinese collation alone puts every Latin name after
// all Chinese ones; it still decides between characters of the same reading (张 before 长) and
// the final tie (case).
namespace names {

// A name spelled for sorting, made once when many comparisons follow (sorting a list).
class NameSortKey
{
public:
    explicit NameSortKey(const QString &name);
    int compare(const NameSortKey &other) const; // <0, 0 or >0
    const QString &name() const { return name_; }

private:
    // A Chinese character is its most common reading followed by a mark carrying the
    // character, which sorts before any letter: "zhang" < "zhang|张" < "zhangs".
    struct Symbol
    {
        char32_t code;
        bool mark;
    };
    QString name_;
    std::vector<Symbol> symbols_;
};

// <0, 0 or >0 as a sorts before, with or after b.
int compareNames(const QString &a, const QString &b);

struct NameLess
{
    bool operator()(const QString &a, const QString &b) const { return compareNames(a, b) < 0; }
};

// Sorts a list of names, spelling each once.
void sortNames(QStringList &names);

} // namespace names
