/*
 * Checks the three custom-field captions against GBK storage limits, and reads and writes them in
 * the settings table's single row.
 */
#include "customers/CustomCaptions.h"

#include "platform/db/Table.h"
#include "platform/system/Gbk.h"

using namespace Qt::StringLiterals;

namespace customers {

namespace {
const QStringList Fields{u"CustomName1"_s, u"CustomName2"_s, u"CustomName3"_s};
} // namespace

std::optional<QString> customCaptionsRefusal(const QStringList &captions)
{
    // The first caption that fails refuses all; with 8 bytes, four Chinese characters (8 bytes)
    // pass and five (10) fail.
    for (const QString &caption : captions) {
        // A character GBK cannot hold cannot be counted, let alone stored.
        const QString foreign = sys::firstNonGbkCharacter(caption);
        if (!foreign.isEmpty())
            return u"自定义字段不能包含字符“%1”，请重新设置！"_s.arg(foreign);
        if (sys::gbkByteCount(caption).value_or(0) > CustomCaptionBytes)
            return u"自定义字段字符数不能够超过4个，请重新设置！"_s;
    }
    return std::nullopt;
}

QStringList storedCustomCaptions(db::Table &customSet)
{
    // Closing before opening rereads the row.
    customSet.close();
    customSet.open();
    QStringList captions;
    for (const QString &field : Fields)
        captions << (customSet.isEmpty() ? QString() : customSet.field(field).asString());
    return captions;
}

void saveCustomCaptions(db::Table &customSet, const QStringList &captions)
{
    if (!customSet.isActive())
        customSet.open();
    // A record already being edited or inserted is written as it is; a missing caption writes an
    // empty string.
    if (customSet.isEmpty())
        customSet.append();
    else if (customSet.state() == db::State::Browse)
        customSet.edit();
    for (int i = 0; i < Fields.size(); ++i)
        customSet.field(Fields.at(i)).setValue(captions.value(i));
    customSet.post();
}

} // namespace customers
