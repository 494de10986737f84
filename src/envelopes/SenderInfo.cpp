/*
 * Maps each sender value to its key in the shared settings store, and reads or writes all seven
 * values in enum order through sys::Settings.
 */
#include "envelopes/SenderInfo.h"

#include "platform/system/Settings.h"

using namespace Qt::StringLiterals;

namespace envelopes {

QString SenderInfo::storeName(Value v)
{
    // The order must match the Value enum, since index v picks the key.
    static const QString names[Count] = {u"Company"_s, u"Address"_s,  u"Phone"_s, u"Fax"_s,
                                         u"PostCode"_s, u"Homepage"_s, u"E-mail"_s};
    return names[v];
}

SenderInfo SenderInfo::read()
{
    SenderInfo info;
    for (int i = 0; i < Count; ++i)
        info.values[size_t(i)] = sys::Settings::read(storeName(Value(i)));
    return info;
}

void SenderInfo::write() const
{
    for (int i = 0; i < Count; ++i)
        sys::Settings::write(storeName(Value(i)), values[size_t(i)]);
}

} // namespace envelopes
