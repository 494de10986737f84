#pragma once
#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <optional>

namespace shell {

// Where the main window goes when it is shown: the top-left corner of an 800 x 600 screen
// (the window is as large as such a screen allows), centred on any other.
QPoint mainWindowPosition(const QRect &screen, const QSize &windowSize);

// The size the main window first starts in on a screen's available area: the designed
// 886 x 655, grown on a larger screen to most of it (up to 1280 x 860).
QSize mainWindowSize(const QRect &available);

// The main window's place as it is remembered between starts: "x,y,width,height" of the
// normal (not maximised) window, and ",max" when it was maximised.
struct Placement
{
    QRect geometry;
    bool maximized = false;
};
QString placementText(const Placement &placement);
// The remembered place, when it reads and would show the window's top on one of today's
// screens (available areas); a screen taken away since gives nothing, and the default place.
std::optional<Placement> usablePlacement(const QString &text, const QList<QRect> &screens);

} // namespace shell
