#pragma once
#include <QString>

namespace db { class Dataset; }

namespace datamodule {

// Where the records keep a value of one lookup list (they hold the value itself, not a row
// number), so that a value still in use is not deleted from under them.
struct LookupUse
{
    QString valueField;   // the list's field whose value the records hold
    QString nameField;    // the list's field that names the entry to the user
    QString usingTable;   // the table of the records
    QString usingField;   // their field holding the value
    QString recordsNoun;  // "条业务", "个客户"
};

// The business lists (type, origin, progress stage) and the customer lists (level, district,
// type, trade).
const LookupUse &typeUse();
const LookupUse &originUse();
const LookupUse &evolveUse();
const LookupUse &custLevelUse();
const LookupUse &custDistUse();
const LookupUse &custTypeUse();
const LookupUse &vocationUse();

// How many records hold the current entry's value ("有 3 条业务使用“巴士地铁”，不能删除。"), or
// empty when none does. Counted in SQL on the list's own database.
QString lookupDeleteRefusal(const db::Dataset &list, const LookupUse &use);

// What a list shows for a record whose lookup value is empty or no longer in its list, and the
// expression that shows it for a column of an outer-joined lookup table; the text is bound as
// the parameter unclassifiedParam() (so it can be searched for like any typed text).
QString unclassifiedText(); // "（未分类）"
QString unclassifiedParam(); // "Unclassified"
QString orUnclassified(const QString &column);

} // namespace datamodule
