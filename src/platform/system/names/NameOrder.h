#pragma once
#include <QString>

// One order for names: by pinyin, with Latin names in their alphabetical place
// (阿里, 安徽, 北京, Zhang, 张三, 长城). ICU's Chinese collation alone puts every Latin name after
// all Chinese ones; it still decides between characters of the same reading (张 before 长) and
// the final tie (case).
namespace names {

// <0, 0 or >0 as a sorts before, with or after b.
int compareNames(const QString &a, const QString &b);

struct NameLess
{
    bool operator()(const QString &a, const QString &b) const { return compareNames(a, b) < 0; }
};

} // namespace names
