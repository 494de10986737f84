/*
 * Pure geometry for the main window: its first position and size, and reading and writing its
 * remembered placement as text. placementText and usablePlacement are inverses for valid input.
 * The reader rejects malformed, tiny, or off-screen placements, so the caller falls back to the
 * default size and position.
 */
#include "shell/WindowPlacement.h"

#include <QStringList>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace shell {

QPoint mainWindowPosition(const QRect &screen, const QSize &windowSize)
{
    // Only an exact 800 x 600 screen takes this branch; an 800 x 601 screen is centred.
    if (screen.size() == QSize(800, 600))
        return screen.topLeft();
    // Centred; a screen smaller than the window keeps the title bar reachable.
    const int x = std::max(0, (screen.width() - windowSize.width()) / 2);
    const int y = std::max(0, (screen.height() - windowSize.height()) / 2);
    return screen.topLeft() + QPoint(x, y);
}

QSize mainWindowSize(const QRect &available)
{
    const QSize designed(886, 655);
    // Nine tenths of the area, clamped between the designed size and the cap. For example, 1920 x
    // 1040 gives 1728 and 936, clamped to 1280 x 860. A 1024 x 738 area gives 921 x 664.
    const int width = std::clamp(available.width() * 9 / 10, designed.width(), std::max(designed.width(), 1280));
    const int height = std::clamp(available.height() * 9 / 10, designed.height(), std::max(designed.height(), 860));
    return {width, height};
}

QString placementText(const Placement &placement)
{
    const QRect &g = placement.geometry;
    QString text = u"%1,%2,%3,%4"_s.arg(g.x()).arg(g.y()).arg(g.width()).arg(g.height());
    if (placement.maximized)
        text += u",max"_s;
    return text;
}

std::optional<Placement> usablePlacement(const QString &text, const QList<QRect> &screens)
{
    const QStringList parts = text.split(u',');
    // The text must have four or five parts, and a fifth part must be exactly "max". The numbers
    // are trimmed, but " max" with a space is rejected.
    if (parts.size() < 4 || parts.size() > 5 || (parts.size() == 5 && parts[4] != u"max"))
        return std::nullopt;
    int v[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        v[i] = parts[i].trimmed().toInt(&ok);
        if (!ok)
            return std::nullopt;
    }
    const Placement placement{QRect(v[0], v[1], v[2], v[3]), parts.size() == 5};
    // A remembered window under 200 x 150 is rejected, so a collapsed window never comes back.
    if (placement.geometry.width() < 200 || placement.geometry.height() < 150)
        return std::nullopt;
    // The title bar must be reachable: a strip along the top lies on a screen.
    const QRect top(placement.geometry.x() + 40, placement.geometry.y(), std::max(1, placement.geometry.width() - 80), 20);
    for (const QRect &screen : screens)
        if (screen.intersects(top))
            return placement;
    return std::nullopt;
}

} // namespace shell
