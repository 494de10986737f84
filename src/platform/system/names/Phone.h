#pragma once
#include <QString>

// Phone numbers as typed (+86 138 1234 5678, 0755-8866 1234转 8001, 86-755-88661234) in one form
// to compare and search, read by libphonenumber with China as the home country.
namespace names {

struct PhoneNumber
{
    bool valid = false;  // a number libphonenumber recognises
    QString e164;        // "+8675588661234"
    QString national;    // the digits as dialled in China: "075588661234", "13812345678"; for a
                         // number abroad its country code and number: "85221234567"
    QString extension;   // "8001"
};

// Extensions may be written 转, 分机, ext or x. For text that is no number, `national` keeps its
// digits, so a search by digits still finds it.
PhoneNumber parsePhone(const QString &text);

// Whether two texts are the same number (extension included).
bool samePhone(const QString &a, const QString &b);

} // namespace names
