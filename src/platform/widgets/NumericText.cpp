/*
 * Turns typed number text into a double: asciiNumberText maps full-width characters to ASCII one
 * for one, and evaluateNumber strips spaces, commas and yen signs, then runs a recursive-descent
 * Parser. The Parser's expr, term and factor share one cursor, m_i, and a failure anywhere returns
 * nothing up to run. numberLimit gives each field type's largest magnitude.
 */
#include "platform/widgets/NumericText.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace widgets {

namespace {

// expr := term (('+'|'-') term)*; term := factor (('*'|'/') factor)*;
// factor := ('+'|'-') factor | number | '(' expr ')'
class Parser
{
public:
    explicit Parser(const QString &text) : m_s(text) {}

    std::optional<double> run()
    {
        auto v = expr();
        // Text left over after a full expression, as the ')' in "1+2)", makes the whole input no
        // number.
        if (!v || m_i != m_s.size())
            return std::nullopt;
        return v;
    }

private:
    QChar peek() const { return m_i < m_s.size() ? m_s.at(m_i) : QChar(); }

    std::optional<double> expr()
    {
        auto v = term();
        while (v && (peek() == u'+' || peek() == u'-')) {
            const QChar op = m_s.at(m_i++);
            const auto r = term();
            if (!r)
                return std::nullopt;
            *v = op == u'+' ? *v + *r : *v - *r;
        }
        return v;
    }

    std::optional<double> term()
    {
        auto v = factor();
        while (v && (peek() == u'*' || peek() == u'/')) {
            const QChar op = m_s.at(m_i++);
            const auto r = factor();
            // Division by zero yields nothing rather than an infinity.
            if (!r || (op == u'/' && *r == 0))
                return std::nullopt;
            *v = op == u'*' ? *v * *r : *v / *r;
        }
        return v;
    }

    // A sign binds tighter than * and /, so "2*-3" reads as 2*(-3) = -6; in "(10+5)/2" the
    // parenthesis branch gives 15, then term divides it to 7.5.
    std::optional<double> factor()
    {
        if (peek() == u'+' || peek() == u'-') {
            const bool negative = m_s.at(m_i++) == u'-';
            auto v = factor();
            if (v && negative)
                *v = -*v;
            return v;
        }
        if (peek() == u'(') {
            ++m_i;
            auto v = expr();
            if (!v || peek() != u')')
                return std::nullopt;
            ++m_i;
            return v;
        }
        const qsizetype start = m_i;
        while (peek().isDigit() || peek() == u'.')
            ++m_i;
        bool ok = false;
        const double d = m_s.mid(start, m_i - start).toDouble(&ok);
        if (!ok)
            return std::nullopt;
        return d;
    }

    QString m_s;
    qsizetype m_i = 0;
};

} // namespace

QString asciiNumberText(const QString &text)
{
    QString out = text;
    for (QChar &c : out) {
        const char16_t u = c.unicode();
        if (u >= 0xFF01 && u <= 0xFF5E) // the full-width block mirrors ASCII 0x21-0x7E
            c = QChar(char16_t(u - 0xFEE0));
        else if (u == 0x3000)
            c = u' ';
        else if (u == u'。')
            c = u'.';
        else if (u == u'×')
            c = u'*';
        else if (u == u'÷')
            c = u'/';
    }
    return out;
}

NumberLimit numberLimit(db::FieldType type)
{
    switch (type) {
    case db::FieldType::Currency: return {922337203685477.5807, u"922337203685477.5807"_s};
    case db::FieldType::Integer:
    case db::FieldType::AutoInc: return {2147483647.0, u"2147483647"_s};
    default: return {999999999999999.0, u"999999999999999"_s};
    }
}

std::optional<double> evaluateNumber(const QString &text)
{
    QString s;
    // Full-width input is mapped first so its comma and spaces are stripped too: "１，２００" becomes
    // "1,200", then "1200".
    for (const QChar c : asciiNumberText(text))
        if (!c.isSpace() && c != u',' && c != u'￥' && c != u'¥')
            s += c;
    if (s.isEmpty())
        return std::nullopt;
    const auto v = Parser(s).run();
    // Products of huge numbers can overflow to infinity; such a result is refused like a parse
    // failure.
    if (!v || !std::isfinite(*v))
        return std::nullopt;
    return v;
}

} // namespace widgets
