#pragma once
#include <QString>

// The words an item's InOrOut column holds: the item window offers them, the analyses and the
// business record's received money sum by them.
namespace store {

inline const QString Income = QStringLiteral("收入");
inline const QString Expense = QStringLiteral("支出");
inline const QString NoMoney = QStringLiteral("无收支");

} // namespace store
