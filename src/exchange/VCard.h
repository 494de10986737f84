#pragma once
#include <QByteArray>
#include <QList>
#include <QStringList>

namespace exchange {

// A phone number, e-mail address or postal address with its TYPE values in upper case
// ("CELL", "WORK", "FAX", "PREF", ...), from TYPE=a,b lists, repeated TYPE parameters and
// vCard 2.1's bare parameters alike.
struct VCardTel
{
    QString number;
    QStringList types;
};

struct VCardEmail
{
    QString address;
    QStringList types;
};

struct VCardAddress
{
    QStringList types;
    QString poBox, extended, street, locality, region, postalCode, country;
};

struct VCardContact
{
    QString version;        // "2.1", "3.0", "4.0" as written
    QString formattedName;  // FN
    QString familyName, givenName, additionalNames, prefixes, suffixes; // N
    QStringList organization; // the first ORG's components: the company, then departments
    QString title;
    QList<VCardTel> tels;
    QList<VCardEmail> emails;
    QList<VCardAddress> addresses;
    QStringList urls;
    QString birthday;       // as written (1980-01-01, 19800101, --0415, ...)
    QStringList notes;
};

// The cards of a .vcf file's bytes: vCard 2.1, 3.0 and 4.0; UTF-8, UTF-16 (with or without BOM)
// or, in 2.1, each value in its CHARSET (without one: UTF-8 when valid, else GB18030).
// Folded lines are joined before anything is decoded, so a fold may split a UTF-8 character
// or a quoted-printable escape; quoted-printable soft breaks are joined; embedded photos and
// other base64 data are skipped; group prefixes (item1.TEL) are dropped.
QList<VCardContact> readVCards(const QByteArray &bytes);

} // namespace exchange
