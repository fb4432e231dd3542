/*
 * Places windows within a screen's available area, either centred or from stored bounds. For
 * stored bounds each axis goes separately through the same fitting step, which settles the length
 * first and then the start, since the room left for the start depends on that length. The window's
 * own screen is preferred and the primary one is the fallback; with neither, the window is left
 * untouched.
 */
#include "ScreenPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace {

const QScreen *screenOf(const QWidget *window)
{
    return window->screen() ? window->screen() : QGuiApplication::primaryScreen();
}

// One side of the bounds: a length within [minimum, room], a start that keeps
// it within [areaStart, areaStart + room).
std::pair<int, int> fitSide(qint64 start, qint64 length, qint64 areaStart, qint64 room, qint64 current, qint64 minimum)
{
    if (length <= 0)
        length = current;
    // The lower limit is itself capped by room, so a minimum larger than the screen gives way and
    // clamp() does not get its limits reversed.
    length = std::clamp(length, std::min(std::max<qint64>(minimum, 1), room), std::max<qint64>(room, 1));
    // In an area from 0 to 1920, a length of 800 leaves 1120 as the latest start, so a stored
    // start of 1800 becomes 1120.
    start = std::clamp(start, areaStart, areaStart + std::max<qint64>(room - length, 0));
    return {int(start), int(length)};
}

} // namespace

void centreOnScreen(QWidget *window)
{
    const QScreen *screen = screenOf(window);
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    // The frame counts the title bar and borders, and move() places the frame's corner, so
    // centring has to use this outer size.
    const QRect frame = window->frameGeometry();
    // A window larger than the screen keeps its title bar reachable.
    const int left = std::max(0, available.x() + (available.width() - frame.width()) / 2);
    const int top = std::max(0, available.y() + (available.height() - frame.height()) / 2);
    window->move(left, top);
}

QRect boundsOnScreen(qint64 left, qint64 top, qint64 width, qint64 height, const QRect &available, QSize current,
                     QSize minimum)
{
    const auto [x, w] = fitSide(left, width, available.x(), available.width(), current.width(), minimum.width());
    const auto [y, h] = fitSide(top, height, available.y(), available.height(), current.height(), minimum.height());
    return QRect(x, y, w, h);
}

void placeAtStoredBounds(QWidget *window, int left, int top, int width, int height)
{
    const QScreen *screen = screenOf(window);
    if (!screen)
        return;
    const QRect bounds = boundsOnScreen(left, top, width, height, screen->availableGeometry(), window->size(),
                                        window->minimumSize());
    window->move(bounds.topLeft());
    window->resize(bounds.size());
}
