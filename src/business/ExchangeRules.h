#pragma once
#include <QString>
#include <optional>

namespace db { class Dataset; }

// How an item's amount becomes yuan, kept free of windows.
namespace business {

// amount × rate, both taken as four-decimal currency values, rounded to four decimals with
// halves to the even last digit (0.5 × 0.0001 = 0, 1.5 × 0.0001 = 0.0002).
double toYuan(double amount, double rate);

// The rate of currency code currId: rates is moved to that row (opened when closed). Nothing
// when the table has no such row; the cursor then stays where it was.
std::optional<double> rateOf(db::Dataset &rates, const QString &currId);

// "汇率表中没有币别"…"，不能折算人民币。请先在汇率设置中添加该币别。"
QString unknownCurrencyMessage(const QString &currId);

// Sets the current item's RMB from its ItemSun and CurrID. A code missing from the rate table
// would convert with whatever row the table stands on: it is refused with a warning and RMB is
// left as it was. The item must be in edit or insert state. True when RMB was set.
bool convertItem(db::Dataset &items, db::Dataset &rates);

} // namespace business
