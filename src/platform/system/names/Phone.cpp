/*
 * Puts typed phone numbers into one form through libphonenumber, with China as the default region;
 * 分机 and 转 are first rewritten as an "ext" marker it reads. A recognised number yields its E.164
 * form, its extension and its national dialling digits; any other text keeps only its digits.
 * samePhone parses both texts and compares E.164 and extension, or the bare digits when neither
 * parses.
 */
#include "platform/system/names/Phone.h"

#include <phonenumbers/phonenumberutil.h>

using namespace Qt::StringLiterals;
using i18n::phonenumbers::PhoneNumberUtil;

namespace names {

namespace {

QString digitsOf(const QString &s)
{
    QString out;
    for (QChar c : s)
        if (c.isDigit())
            out += QChar(u'0' + c.digitValue());
    return out;
}

} // namespace

PhoneNumber parsePhone(const QString &text)
{
    PhoneNumber out;
    // NFKC turns full-width digits and signs into ASCII ones before parsing.
    QString s = text.normalized(QString::NormalizationForm_KC);
    for (const QString &word : {u"分机"_s, u"转"_s})
        s.replace(word, u" ext "_s);
    const PhoneNumberUtil *util = PhoneNumberUtil::GetInstance();
    i18n::phonenumbers::PhoneNumber number;
    if (util->Parse(s.toStdString(), "CN", &number) != PhoneNumberUtil::NO_PARSING_ERROR
        || !util->IsValidNumber(number)) {
        out.national = digitsOf(s);
        return out;
    }
    std::string formatted;
    util->Format(number, PhoneNumberUtil::E164, &formatted);
    out.e164 = QString::fromStdString(formatted);
    out.extension = QString::fromStdString(number.extension());
    // The extension is cleared so that it stays out of the national digits.
    number.clear_extension();
    util->FormatNumberForMobileDialing(number, "CN", false, &formatted);
    if (formatted.empty())
        util->Format(number, PhoneNumberUtil::NATIONAL, &formatted);
    out.national = digitsOf(QString::fromStdString(formatted));
    out.valid = true;
    return out;
}

bool samePhone(const QString &a, const QString &b)
{
    const PhoneNumber x = parsePhone(a), y = parsePhone(b);
    // A recognised number never equals unparsed text, even when the digits agree.
    if (x.valid != y.valid)
        return false;
    if (!x.valid)
        return !x.national.isEmpty() && x.national == y.national;
    return x.e164 == y.e164 && x.extension == y.extension;
}

} // namespace names
