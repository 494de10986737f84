/*
 * Defines the envelope settings vocabulary: the key stems per item, the 26 keys with their
 * defaults and ranges, and conversion from millimetres to screen or device pixels.
 * EnvelopeLayout::read takes Width, Height and each item's Left/Top from one section and throws
 * LayoutError, naming the section and key, on the first missing or non-numeric value.
 * standardScreenLayout builds the ten standard types' pixel positions once from a table and
 * returns a pointer into that static array. The key list and the screen layouts are built in
 * function-local statics on first call and stay unchanged afterwards.
 */
#include "envelopes/EnvelopeLayout.h"

#include "platform/system/IniFile.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace envelopes {

QString keyStem(Item item)
{
    switch (item) {
    case Item::RePostCode: return u"rePostCode"_s;
    case Item::ReAddress: return u"reAddress"_s;
    case Item::ReCustName: return u"reCustName"_s;
    case Item::ReName: return u"reName"_s;
    case Item::ReShou: return u"reShou"_s;
    case Item::SeName: return u"seName"_s;
    case Item::SeAddress: return u"seAddress"_s;
    case Item::SePhone: return u"sePhone"_s;
    case Item::SeFax: return u"seFax"_s;
    case Item::SeHomePage: return u"seHomePage"_s;
    case Item::SeEmail: return u"seEmail"_s;
    case Item::SePostCode: return u"sePostCode"_s;
    }
    // Reached only for a value outside the enumeration, which gives an empty stem.
    return {};
}

int batchPointSize(Item item)
{
    switch (item) {
    case Item::SeAddress:
    case Item::SePhone:
    case Item::SeFax:
    case Item::SeHomePage:
    case Item::SeEmail:
        // The sender's contact lines print smaller than the default size, which the recipient
        // lines and the sender name use.
        return 11;
    case Item::SePostCode:
        return 12;
    default:
        return 14;
    }
}

const QVector<SettingKey> &settingKeys()
{
    // Built once by an immediately invoked lambda; each row adds its Left key before its Top key.
    static const QVector<SettingKey> keys = [] {
        QVector<SettingKey> k{{u"Width"_s, 220, 0, 5000}, {u"Height"_s, 110, 0, 5000}};
        // This row order puts e-mail before the web address, unlike printOrder; it fixes the key
        // order and with it the order of the lists that sectionValues returns and writeSection
        // expects.
        const struct { Item item; int left, top; } rows[] = {
            {Item::RePostCode, 10, 10}, {Item::ReAddress, 20, 22},   {Item::ReCustName, 30, 30},
            {Item::ReName, 90, 45},     {Item::ReShou, 120, 45},     {Item::SeName, 125, 65},
            {Item::SeAddress, 125, 72}, {Item::SePhone, 125, 76},    {Item::SeFax, 125, 80},
            {Item::SeEmail, 125, 84},   {Item::SeHomePage, 125, 88}, {Item::SePostCode, 180, 93}};
        for (const auto &r : rows) {
            // Example: RePostCode gives "rePostCode Left" with default 10 and "rePostCode Top"
            // with default 10, each allowed from -100 to 2000.
            k.append({keyStem(r.item) + u" Left"_s, r.left, -100, 2000});
            k.append({keyStem(r.item) + u" Top"_s, r.top, -100, 2000});
        }
        return k;
    }();
    return keys;
}

QString spreadPostCode(const QString &postCode, int spacing)
{
    // A negative spacing counts as zero.
    const QString gap(qMax(0, spacing), u' ');
    QStringList digits;
    for (int i = 0; i < 6; ++i)
        digits << (i < postCode.size() ? QString(postCode.at(i)) : QString());
    return digits.join(gap);
}

// Example: 10 mm gives 28.3, rounded to 28.
int screenPixels(int mm) { return int(std::lround(mm * 2.83)); }

// Example: 10 mm at 300 dpi gives 3000 / 25.4 = 118.1, rounded to 118.
int devicePixels(int mm, int dpi) { return int(std::lround(dpi * mm / 25.4)); }

LayoutError::LayoutError(const QString &message) : std::runtime_error(message.toStdString()) {}

namespace {

int readNumber(const sys::IniFile &file, const QString &section, const QString &key)
{
    // A key that is present but empty passes this check and fails the integer test below.
    if (!file.contains(section, key))
        throw LayoutError(u"信封格式“%1”缺少设置项“%2”。"_s.arg(section, key));
    const QString text = file.value(section, key).trimmed();
    bool ok = false;
    // The text is trimmed first, so " 12 " is accepted, but "12.5" is not.
    const int value = text.toInt(&ok);
    if (!ok)
        throw LayoutError(u"信封格式“%1”的设置项“%2”不是整数：“%3”。"_s.arg(section, key, text));
    return value;
}

} // namespace

EnvelopeLayout EnvelopeLayout::read(const sys::IniFile &file, const QString &section)
{
    if (!file.hasSection(section))
        throw LayoutError(u"找不到信封格式“%1”。"_s.arg(section));
    EnvelopeLayout layout;
    layout.size = QSize(readNumber(file, section, u"Width"_s), readNumber(file, section, u"Height"_s));
    // The first bad key throws, so a partly filled layout is never returned.
    for (Item item : printOrder) {
        const QString stem = keyStem(item);
        layout.positions[size_t(item)] =
            QPoint(readNumber(file, section, stem + u" Left"_s), readNumber(file, section, stem + u" Top"_s));
    }
    return layout;
}

const ScreenLayout *standardScreenLayout(int index)
{
    // Each row gives one standard type's canvas, scale text and item points; the sender items
    // share one left edge and take their tops in the order of the sender array below.
    struct Row { int w, h; const char16_t *scale; QPoint address, custName, linkman, shou, sePostCode;
                 int senderLeft; int tops[6]; };
    static const Row rows[10] = {
        {466, 288, u"100%", {63, 62}, {125, 100}, {180, 145}, {253, 145}, {360, 270}, 195, {170, 190, 205, 220, 235, 250}},
        {498, 311, u"100%", {63, 62}, {125, 100}, {180, 145}, {253, 145}, {395, 295}, 210, {200, 220, 235, 250, 265, 280}},
        {498, 353, u"100%", {63, 62}, {125, 100}, {220, 170}, {290, 170}, {410, 325}, 220, {230, 250, 265, 280, 295, 310}},
        {588, 311, u"100%", {60, 70}, {105, 100}, {228, 145}, {296, 145}, {480, 290}, 290, {190, 210, 225, 240, 255, 270}},
        {622, 311, u"100%", {50, 70}, {105, 100}, {305, 145}, {365, 145}, {510, 285}, 345, {190, 210, 225, 240, 255, 270}},
        {650, 339, u"100%", {60, 70}, {105, 100}, {285, 155}, {356, 155}, {525, 300}, 360, {190, 210, 225, 240, 255, 270}},
        {650, 452, u"100%", {60, 70}, {105, 100}, {275, 220}, {360, 220}, {510, 410}, 370, {300, 320, 335, 350, 365, 380}},
        {874, 339, u"100%", {60, 70}, {105, 100}, {385, 145}, {445, 145}, {775, 305}, 590, {200, 220, 235, 250, 265, 280}},
        {458, 324, u"50%", {60, 70}, {105, 100}, {200, 145}, {280, 145}, {365, 300}, 190, {195, 215, 230, 245, 260, 275}},
        {648, 458, u"50%", {70, 75}, {140, 115}, {280, 215}, {375, 215}, {525, 425}, 385, {325, 345, 360, 375, 390, 405}},
    };
    static const std::array<ScreenLayout, 10> layouts = [] {
        std::array<ScreenLayout, 10> out;
        for (size_t i = 0; i < 10; ++i) {
            const Row &r = rows[i];
            ScreenLayout &l = out[i];
            l.canvas = QSize(r.w, r.h);
            l.scale = QString::fromUtf16(r.scale);
            auto at = [&l](Item item, QPoint p) { l.positions[size_t(item)] = p; };
            // The recipient postcode sits at the same point on every type.
            at(Item::RePostCode, {40, 40});
            at(Item::ReAddress, r.address);
            at(Item::ReCustName, r.custName);
            at(Item::ReName, r.linkman);
            at(Item::ReShou, r.shou);
            at(Item::SePostCode, r.sePostCode);
            // Label2..Label7: company, address, phone, fax, web address, e-mail.
            const Item sender[6] = {Item::SeName, Item::SeAddress, Item::SePhone, Item::SeFax, Item::SeHomePage, Item::SeEmail};
            for (int s = 0; s < 6; ++s)
                at(sender[s], {r.senderLeft, r.tops[s]});
        }
        return out;
    }();
    // The pointer refers into the static array and stays valid for the whole process.
    return index >= 0 && index < 10 ? &layouts[size_t(index)] : nullptr;
}

} // namespace envelopes
