/*
 * Turns an item's amount into yuan: rateOf finds the rate by locating the currency's row, toYuan
 * multiplies with exact integer rounding, and convertItem joins them, warning with
 * unknownCurrencyMessage and leaving RMB untouched when no rate is found.
 */
#include "business/ExchangeRules.h"

#include "platform/db/Dataset.h"
#include "platform/services/Services.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace business {

namespace {

// A currency value as a count of ten-thousandths, the way the store keeps it.
__int128 tenThousandths(double value) { return static_cast<__int128>(std::llround(value * 10000.0)); }

} // namespace

double toYuan(double amount, double rate)
{
    // Integer arithmetic: a double product of 1.5 and 0.0001 is not exactly a half.
    const __int128 product = tenThousandths(amount) * tenThousandths(rate); // scale 10^8
    constexpr __int128 scale = 10000;
    __int128 quotient = product / scale;
    const __int128 remainder = product % scale;
    const __int128 twice = (remainder < 0 ? -remainder : remainder) * 2;
    const int sign = product < 0 ? -1 : 1;
    // Example: 1.5 × 0.0001 gives product 15000, quotient 1 and remainder 5000; twice the
    // remainder equals the scale and 1 is odd, so the quotient becomes 2, that is 0.0002. For -1.5
    // the quotient truncates to -1 and steps to -2.
    if (twice > scale || (twice == scale && quotient % 2 != 0))
        quotient += sign;
    return static_cast<double>(static_cast<long long>(quotient)) / 10000.0;
}

std::optional<double> rateOf(db::Dataset &rates, const QString &currId)
{
    if (!rates.isActive())
        rates.open();
    // The code is trimmed before it is located, and a blank code is refused without a lookup.
    if (currId.trimmed().isEmpty() || !rates.locate(u"CurrID"_s, currId.trimmed()))
        return std::nullopt;
    return rates.field(u"Rate"_s).asFloat();
}

QString unknownCurrencyMessage(const QString &currId)
{
    if (currId.trimmed().isEmpty())
        return u"请先选择币别，才能折算人民币。"_s;
    return u"汇率表中没有币别“%1”，不能折算人民币。请先在汇率设置中添加该币别。"_s.arg(currId.trimmed());
}

bool convertItem(db::Dataset &items, db::Dataset &rates)
{
    const QString currId = items.field(u"CurrID"_s).asString();
    const std::optional<double> rate = rateOf(rates, currId);
    if (!rate) {
        sys::warn(unknownCurrencyMessage(currId));
        return false;
    }
    items.field(u"RMB"_s).setValue(toYuan(items.field(u"ItemSun"_s).asFloat(), *rate));
    return true;
}

} // namespace business
