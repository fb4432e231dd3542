#pragma once

#include <QRect>
#include <QSize>

class QWidget;

// Puts a window in the middle of the screen it is on, as dialogs whose
// position is "centred on the screen" expect, whatever window opened them;
// its left and top edges stay at 0 or more.
void centreOnScreen(QWidget *window);

// Bounds read back from the settings store, made to fit the screen's
// available area before any use: a size between `minimum` and the area (a
// size of 0 or less keeps `current`), and a place that keeps the whole window
// on the area. Computed without overflow for any stored numbers.
QRect boundsOnScreen(qint64 left, qint64 top, qint64 width, qint64 height, const QRect &available, QSize current,
                     QSize minimum);

// Moves and sizes the window to stored bounds fitted to its screen.
void placeAtStoredBounds(QWidget *window, int left, int top, int width, int height);
