#pragma once

#include "core/TColor.h"

#include <QColor>

// A colour as Qt paints it: an RGB colour as it is, a system colour taken
// from the application's palette now.
QColor toQColor(TColor color);
TColor fromQColor(const QColor &color);
