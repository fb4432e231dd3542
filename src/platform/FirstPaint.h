#pragma once

#include <functional>

class QWidget;

namespace FirstPaint {
// Runs `work` once, from the event loop, right after the window's first
// picture has gone to the screen. Call it after show(). Several calls for
// one window run in the order they were made.
void then(QWidget *window, std::function<void()> work);
} // namespace FirstPaint
