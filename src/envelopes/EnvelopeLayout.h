#pragma once
#include <QPoint>
#include <QSize>
#include <QString>
#include <QVector>
#include <array>
#include <stdexcept>

namespace sys { class IniFile; }

namespace envelopes {

// The twelve texts of an envelope, in the order they are printed.
enum class Item { RePostCode, ReAddress, ReCustName, ReName, ReShou,
                  SeName, SeAddress, SePhone, SeFax, SeHomePage, SeEmail, SePostCode };
constexpr int ItemCount = 12;
constexpr std::array<Item, ItemCount> printOrder{
    Item::RePostCode, Item::ReAddress, Item::ReCustName, Item::ReName, Item::ReShou, Item::SeName,
    Item::SeAddress, Item::SePhone, Item::SeFax, Item::SeHomePage, Item::SeEmail, Item::SePostCode};

// The stem of an item's key pair in the settings files ("reAddress" -> "reAddress Left/Top").
QString keyStem(Item item);
// The point size a batch prints the item in.
int batchPointSize(Item item);

// One key of a settings-file section, with the value a new section starts with and the range
// the position windows allow.
struct SettingKey
{
    QString name;
    int defaultValue;
    int minimum;
    int maximum;
};
// The 26 keys in the order of the position windows' boxes: Width, Height, then Left and Top of
// the recipient rows and of the sender rows.
const QVector<SettingKey> &settingKeys();

// The first six characters of a postcode joined by `spacing` spaces.
QString spreadPostCode(const QString &postCode, int spacing);
// Millimetres on the screen model: 2.83 pixels each, rounded.
int screenPixels(int mm);
// Millimetres on a device of `dpi` dots per inch, rounded.
int devicePixels(int mm, int dpi);

// A section that cannot be used; the message names the section and the key. what() is UTF-8.
class LayoutError : public std::runtime_error
{
public:
    explicit LayoutError(const QString &message);
};

// One envelope type of a settings file: its size and the item positions, in millimetres.
struct EnvelopeLayout
{
    QSize size;
    std::array<QPoint, ItemCount> positions{};
    QPoint position(Item item) const { return positions[size_t(item)]; }

    // Throws LayoutError for a missing section or key, or a value that is not a whole number.
    static EnvelopeLayout read(const sys::IniFile &file, const QString &section);
};

// The screen model of a standard type (index 0 to 9): canvas size, scale text and the item
// positions in pixels.
struct ScreenLayout
{
    QSize canvas;
    QString scale;
    std::array<QPoint, ItemCount> positions{};
};
const ScreenLayout *standardScreenLayout(int index); // nullptr outside 0..9

} // namespace envelopes
