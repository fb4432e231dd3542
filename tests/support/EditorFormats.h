#pragma once

#include "editor/TRichEdit.h"

#include <QString>

namespace TestSupport {

// One letter per character of a line: '.' plain text, 'G' a tag (bold dark
// green), 'R' an open tag (bold dark red).
QString formatMask(const TRichEdit *editor, int line);

// Gives the whole text `format`, and what goes in at the caret next with it:
// the colouring tests start from a format the colouring must override, so a
// character it missed shows in the mask. An empty text gets one character
// of the format, selected, for the insertion to replace.
void giveTypingFormat(TRichEdit *editor, TagFormat format);

} // namespace TestSupport
