#pragma once
#include <QDate>
#include <QString>
#include <QTime>

namespace sys {

// Formats a number with a display-format pattern of the kind the column layouts carry:
//   sections "positive;negative;zero" (the negative section prints no minus sign of its own;
//   an empty or missing section falls back to the positive one, which then gets a leading "-"),
//   "0" and "#" digit placeholders, "." decimal point, "," thousands separators,
//   "E+00"/"E-00" scientific notation, text in '...' or "..." and any other character kept
//   where it stands ("%" too: the value is not scaled). Rounds half away from zero.
// An empty pattern gives the general format (up to 15 significant digits).
QString formatFloat(const QString &pattern, double value);

// The number texts of the pages and reports, written with formatFloat (so rounded half away
// from zero, decimals beyond the needed ones dropped unless fixed):
// up to maxDecimals decimals, thousands grouped: 1234567.5 -> "1,234,567.5", 1500.0 -> "1,500".
QString groupedNumber(double value, int maxDecimals);
// Yuan as 万元 to four decimals, without grouping: 150000 -> "15", 123456.78 -> "12.3457".
QString wanYuan(double yuan);
// Yuan as 万元 with two fixed decimals, as the reports print it: 12500 -> "1.25", 0 -> "0.00".
QString wanYuanFixed(double yuan);
// A percentage with two fixed decimals: 12.5 -> "12.50%".
QString percentText(double percent);
// count of total as a percentage cut (not rounded) to five characters: 1/3 -> "33.33%",
// 1/2 -> "50%", nothing of nothing -> "0%".
QString countRatio(int count, int total);

// Dates and times in the system's formats (the default QLocale).
QString shortDate(const QDate &date);
QDate parseShortDate(const QString &text); // invalid when the text is no date
QString longTime(const QTime &time);

} // namespace sys
