/*
 * Formats numbers by display patterns, and dates and times by the system locale. formatFloat
 * splits the pattern into sections and parses the chosen one into tokens and placeholder counts.
 * formatSection then turns the magnitude into a Decimal digit string, rounds it at the section's
 * precision and lays the digits into the tokens. Rounding works on decimal digit strings rather
 * than on doubles, so half away from zero is exact for the 15 significant digits kept. The named
 * helpers at the end fix the patterns for grouped numbers, 万元 and percentages.
 */
#include "platform/system/TextFormat.h"

#include <QLocale>
#include <QStringList>
#include <cmath>
#include <vector>

using namespace Qt::StringLiterals;

namespace sys {

namespace {

// A non-negative decimal number: digits (no leading or trailing zeros, empty for zero)
// with the decimal point after `point` digits (may be negative or past the end).
struct Decimal
{
    QString digits;
    int point = 0;

    bool isZero() const { return digits.isEmpty(); }

    static Decimal from(double v)
    {
        Decimal d;
        if (v == 0)
            return d;
        // 15 significant digits, as the number was typed, so 1.005 rounds up to 1.01.
        const QString s = QString::number(v, 'e', 14);
        const qsizetype e = s.indexOf(u'e');
        // For 1234.5 the text is "1.23450000000000e+03": digits become "123450000000000", the
        // point goes after 3 + 1 = 4 digits, and trim leaves "12345".
        d.digits = s.left(1) + s.mid(2, e - 2);
        d.point = s.mid(e + 1).toInt() + 1;
        d.trim();
        return d;
    }

    void trim()
    {
        while (digits.endsWith(u'0'))
            digits.chop(1);
        // Each leading zero removed moves the point one place left, so the value is unchanged; an
        // empty result is zero, whose point is reset to 0.
        while (digits.startsWith(u'0')) {
            digits.remove(0, 1);
            --point;
        }
        if (digits.isEmpty())
            point = 0;
    }

    // Half away from zero (the magnitude rounds half up).
    void round(int decimals)
    {
        // keep is how many digits survive. For 2.675 to two decimals, digits "2675" with point 1
        // give keep 3; the dropped '5' rounds up, leaving "268", that is 2.68.
        const int keep = point + decimals;
        if (keep >= digits.size())
            return;
        // The first digit lies beyond the rounding place, so the value is under half a unit there:
        // 0.004 to one decimal has point -2 and becomes zero.
        if (keep < 0) {
            *this = {};
            return;
        }
        const bool up = digits.at(keep) >= u'5';
        digits.truncate(keep);
        if (up) {
            qsizetype i = digits.size() - 1;
            // A run of nines turns to zeros. When the carry runs off the front, a 1 is prepended
            // and the point grows, so 9.996 to two decimals becomes "1" with point 2, that is 10.
            while (i >= 0 && digits.at(i) == u'9') {
                digits[i] = u'0';
                --i;
            }
            if (i >= 0) {
                digits[i] = QChar(digits.at(i).unicode() + 1);
            } else {
                digits.prepend(u'1');
                ++point;
            }
        }
        trim();
    }

    QString integerPart() const
    {
        if (point <= 0)
            return {};
        // A point past the digits pads with zeros: "12" with point 4 gives "1200". A value below 1
        // has an empty integer part.
        return digits.left(point).leftJustified(point, u'0');
    }

    QString fraction() const
    {
        if (point >= 0)
            return digits.mid(point);
        // A point before the digits adds leading zeros: "5" with point -2 gives "005", the
        // fraction of 0.005.
        return QString(-point, u'0') + digits;
    }
};

// text is read for Literal and Exponent tokens; sign and width are read only for Exponent tokens.
struct Token
{
    enum Kind { Literal, IntDigit, FracDigit, Point, Exponent };
    Kind kind;
    QString text;   // literal text; exponent letter
    QChar sign;     // exponent: '+' or '-'
    int width = 0;  // exponent: minimum digits
    bool zero = false; // digit placeholder is "0" (required)
};

struct Section
{
    std::vector<Token> tokens;
    bool thousands = false;
    bool scientific = false;
    int intCount = 0;     // integer placeholders
    // Once a "0" is seen, every later integer placeholder, "#" included, is required: "0#"
    // requires two digits, "#0" one.
    int intRequired = 0;  // from the first "0" to the point
    int fracCount = 0;
    int fracRequired = 0; // up to the last "0" after the point
    // A section of only literal text shows no number, so formatFloat never treats it as rounded to
    // zero.
    bool hasDigits() const { return intCount + fracCount > 0 || scientific; }
};

Section parseSection(const QString &s)
{
    Section sec;
    bool seenPoint = false;
    bool seenFirstZero = false;
    auto literal = [&sec](const QString &text) {
        if (!sec.tokens.empty() && sec.tokens.back().kind == Token::Literal)
            sec.tokens.back().text += text;
        else
            sec.tokens.push_back({Token::Literal, text, {}, 0, false});
    };
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s.at(i);
        if (c == u'"' || c == u'\'') {
            // An unclosed quote makes the rest of the section literal; the quote marks themselves
            // are never printed.
            const qsizetype end = s.indexOf(c, i + 1);
            const qsizetype stop = end < 0 ? s.size() : end;
            literal(s.mid(i + 1, stop - i - 1));
            i = stop;
        } else if ((c == u'0' || c == u'#') && !sec.scientific) {
            const bool zero = c == u'0';
            if (seenPoint) {
                sec.tokens.push_back({Token::FracDigit, {}, {}, 0, zero});
                ++sec.fracCount;
                if (zero)
                    sec.fracRequired = sec.fracCount;
            } else {
                sec.tokens.push_back({Token::IntDigit, {}, {}, 0, zero});
                ++sec.intCount;
                seenFirstZero = seenFirstZero || zero;
                if (seenFirstZero)
                    ++sec.intRequired;
            }
        } else if (c == u'.' && !seenPoint && !sec.scientific) {
            seenPoint = true;
            sec.tokens.push_back({Token::Point, {}, {}, 0, false});
        } else if (c == u',' && !sec.scientific) {
            // A comma only switches grouping on. Its place in the pattern does not matter, and it
            // prints nothing itself.
            sec.thousands = true;
        } else if ((c == u'E' || c == u'e') && !sec.scientific && i + 1 < s.size()
                   && (s.at(i + 1) == u'+' || s.at(i + 1) == u'-')) {
            Token t{Token::Exponent, QString(c), s.at(i + 1), 0, false};
            i += 2;
            while (i < s.size() && s.at(i) == u'0') {
                ++t.width;
                ++i;
            }
            // Steps back onto the last character read, so the loop's ++i lands on the character
            // after the exponent zeros.
            --i;
            t.width = qMax(t.width, 1);
            sec.scientific = true;
            sec.tokens.push_back(t);
        } else {
            // Also reached by placeholders, points and commas after an exponent, by a second
            // point, and by an E with no sign after it.
            literal(QString(c));
        }
    }
    return sec;
}

// Formats a magnitude; `rounded` tells whether it became zero at the section's precision.
QString formatSection(const Section &sec, double magnitude, bool *roundedToZero)
{
    Decimal d = Decimal::from(magnitude);
    int exponent = 0;
    if (sec.scientific && !d.isZero()) {
        // The integer placeholders get exactly intCount digits and the rest goes to the exponent.
        // 1234.5 under "0.00E+00" has point 4, so exponent 3 and point 1, and rounding gives
        // 1.23E+03.
        exponent = d.point - sec.intCount;
        d.point = sec.intCount;
        d.round(sec.fracCount);
        // Moving the point back after a carry raises the exponent instead, so "0.00E+00" shows
        // 9.996 as 1.00E+01.
        if (d.point > sec.intCount) { // 9.99 became 10.0
            exponent += d.point - sec.intCount;
            d.point = sec.intCount;
        }
    } else {
        d.round(sec.fracCount);
    }
    // Read after rounding, so 0.004 under "0.00" counts as zero.
    if (roundedToZero)
        *roundedToZero = d.isZero();

    QString intStr = d.integerPart();
    // Required zeros pad on the left: 5 under "000" gives "005". Under "#.##", 0.5 prints no
    // integer digit at all and shows as ".5".
    if (intStr.size() < sec.intRequired)
        intStr = intStr.rightJustified(sec.intRequired, u'0');
    QString frac = d.fraction().left(sec.fracCount);
    // Only trailing zeros beyond the required places drop: 1.5 under "0.0#" keeps "5", and 1 keeps
    // a single "0", giving "1.0".
    while (frac.size() > sec.fracRequired && frac.endsWith(u'0'))
        frac.chop(1);
    frac = frac.leftJustified(sec.fracRequired, u'0');

    QString out;
    const qsizetype len = intStr.size();
    // A separator follows any digit that has a positive multiple of three digits after it:
    // "1234567" prints as "1,234,567".
    auto emitInt = [&](qsizetype i) {
        out += intStr.at(i);
        const qsizetype rest = len - 1 - i;
        if (sec.thousands && rest > 0 && rest % 3 == 0)
            out += u',';
    };
    bool intDone = sec.intCount > 0; // without integer placeholders the digits go before the point
    int intIndex = 0;
    int fracIndex = 0;
    for (const Token &t : sec.tokens) {
        // With no integer placeholders, the integer digits go out just before the first
        // non-literal token, so "$.00" shows 12.5 as "$12.50".
        if (!intDone && t.kind != Token::Literal) {
            for (qsizetype i = 0; i < len; ++i)
                emitInt(i);
            intDone = true;
        }
        switch (t.kind) {
        case Token::Literal:
            out += t.text;
            break;
        case Token::IntDigit: {
            // The first placeholder takes every digit the pattern has no room for.
            if (intIndex == 0) {
                // A lone "0" therefore shows 12345 in full.
                for (qsizetype i = 0; i < len - sec.intCount; ++i)
                    emitInt(i);
            }
            const qsizetype i = len - sec.intCount + intIndex;
            // Placeholders to the left of the first digit print nothing: "##" shows 5 as "5".
            if (i >= 0)
                emitInt(i);
            ++intIndex;
            break;
        }
        case Token::Point:
            // The point appears only when a fractional digit follows: "0.##" shows 3 as "3".
            if (!frac.isEmpty())
                out += u'.';
            break;
        case Token::FracDigit:
            if (fracIndex < frac.size())
                out += frac.at(fracIndex);
            ++fracIndex;
            break;
        case Token::Exponent:
            out += t.text;
            // A negative exponent always gets its minus; "E-" prints no sign for a positive one.
            if (exponent < 0)
                out += u'-';
            else if (t.sign == u'+')
                out += u'+';
            // Zero-padded to the pattern's width: exponent 3 under "E+00" prints "+03".
            out += QString::number(std::abs(exponent)).rightJustified(t.width, u'0');
            break;
        }
    }
    return out;
}

QString generalFormat(double value)
{
    QString s = QString::number(value, 'g', 15);
    const qsizetype e = s.indexOf(u'e');
    if (e < 0)
        return s;
    // The exponent is reread as a number, so a plus sign and leading zeros drop: "1.5e-07" becomes
    // "1.5E-7".
    const int exponent = s.mid(e + 1).toInt();
    return s.left(e) + u'E' + QString::number(exponent);
}

QStringList splitSections(const QString &pattern)
{
    QStringList out;
    QString current;
    QChar quote;
    for (const QChar c : pattern) {
        // A ';' inside quotes does not split; the quotes stay in the section text for parseSection
        // to read.
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (c == u';') {
            out << current;
            current.clear();
            continue;
        }
        current += c;
    }
    // The last section is always added, so an empty pattern gives one empty section.
    out << current;
    return out;
}

} // namespace

QString formatFloat(const QString &pattern, double value)
{
    if (std::isnan(value))
        return u"NAN"_s;
    if (std::isinf(value))
        return value < 0 ? u"-INF"_s : u"INF"_s;
    const QStringList sections = splitSections(pattern);
    const QString positive = sections.value(0);
    const QString negative = sections.value(1);
    const QString zero = sections.value(2);
    if (positive.isEmpty() && negative.isEmpty() && zero.isEmpty())
        return generalFormat(value);

    // The negative section is used only if it has text. It prints no minus, so any sign comes from
    // its own literals.
    const bool useNegative = value < 0 && !negative.isEmpty();
    const QString &chosen = useNegative ? negative : positive;
    if (chosen.isEmpty())
        return generalFormat(value);
    const Section sec = parseSection(chosen);
    bool roundedToZero = false;
    QString out = formatSection(sec, std::abs(value), &roundedToZero);
    // -0.004 under "0.00" rounds to zero. With no zero section it is formatted as plain 0 through
    // the positive section, giving "0.00".
    if (roundedToZero && sec.hasDigits()) {
        // A value shown as zero takes the zero section, else the positive one, never "-0".
        if (!zero.isEmpty())
            return formatSection(parseSection(zero), 0, nullptr);
        if (useNegative || value < 0)
            return formatSection(parseSection(positive), 0, nullptr);
        // A positive value rounded to zero keeps the text already built from the positive section.
        return out;
    }
    if (value < 0 && !useNegative)
        out.prepend(u'-');
    return out;
}

QString shortDate(const QDate &date)
{
    return QLocale().toString(date, QLocale::ShortFormat);
}

QDate parseShortDate(const QString &text)
{
    const QLocale locale;
    const QString t = text.trimmed();
    QDate d = locale.toDate(t, QLocale::ShortFormat);
    // Falls back to ISO year-month-day text when the locale's short form does not parse.
    if (!d.isValid())
        d = QDate::fromString(t, Qt::ISODate);
    return d;
}

QString longTime(const QTime &time)
{
    // The long format of some locales carries a time-zone name ("t"), which a time of day has not.
    const QString format = QLocale().timeFormat(QLocale::LongFormat);
    QString cleaned;
    bool quoted = false;
    for (const QChar c : format) {
        // Quote marks toggle quoting and are kept, so a quoted t survives and only unquoted t
        // letters are dropped.
        if (c == u'\'')
            quoted = !quoted;
        if (quoted || c != u't')
            cleaned += c;
    }
    // simplified() collapses the spaces left around a removed zone letter.
    return QLocale().toString(time, cleaned.simplified());
}

QString groupedNumber(double value, int maxDecimals)
{
    // maxDecimals 2 gives "#,##0.##". A value of 0 or less leaves only the point, which prints
    // nothing because no fraction follows.
    return formatFloat(u"#,##0."_s + QString(qMax(maxDecimals, 0), u'#'), value);
}

QString wanYuan(double yuan)
{
    // Rounding to whole yuan first makes the four decimals exact: 15.5 yuan becomes 16, shown as
    // "0.0016".
    return formatFloat(u"0.####"_s, std::round(yuan) / 10000.0); // a currency value keeps four decimals
}

QString wanYuanFixed(double yuan) { return formatFloat(u"0.00"_s, yuan / 10000.0); }

QString percentText(double percent) { return formatFloat(u"0.00%"_s, percent); }

QString countRatio(int count, int total)
{
    if (total == 0)
        return u"0%"_s;
    const double ratio = double(count) / double(total) * 100.0;
    // Cut, not rounded: 2/3 gives "66.6666666666667", cut to "66.66".
    return QString::number(ratio, 'g', 15).left(5) + u'%';
}

} // namespace sys
