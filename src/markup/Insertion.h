#pragma once

#include <QString>

namespace Markup {

// Hands generated markup to the frame's insertion routine, which puts it
// into the active document at the caret. Every markup command and tag
// dialog inserts through here and nowhere else.
void insertText(const QString &text);

// The page skeleton with today's date, piece by piece, so that each piece's
// last line is coloured.
void insertSkeleton();

} // namespace Markup
