#include "ScreenPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

void centreOnScreen(QWidget *window)
{
    const QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    const QRect frame = window->frameGeometry();
    // A window larger than the screen keeps its title bar reachable.
    const int left = std::max(0, available.x() + (available.width() - frame.width()) / 2);
    const int top = std::max(0, available.y() + (available.height() - frame.height()) / 2);
    window->move(left, top);
}
