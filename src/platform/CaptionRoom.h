#pragma once

#include <QString>

class QWidget;

// A window manager cuts a caption that does not fit its title bar
// ("Talle… Muoto"); a narrow dialog is therefore made wide enough for its
// caption in full beside the window's icon and its title-bar buttons.
namespace CaptionRoom {

// The width a window needs for `caption` in a usual title bar: the caption
// in the bold face title bars use, and four squares about a line high (the
// icon and three buttons) with the bar's ends.
int widthFor(const QString &caption);

// Widens the window's layout to widthFor(its caption), or sets its minimum
// width where it has no layout. Call before the window is shown, and again
// when its caption changes; a wider window is left as it is.
void makeRoom(QWidget *window);

} // namespace CaptionRoom
