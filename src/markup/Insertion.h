#pragma once

#include <QString>

namespace Markup {

// Hands generated markup to the main window's insertion routine, which puts
// it into the active document at the caret. Every markup command and tag
// dialog inserts through here and nowhere else.
void insertText(const QString &text);

} // namespace Markup
