#pragma once

#include "TagFormat.h"

#include <QString>

class TDocumentWindow;

// Replaces the window's selection with `text` ("\r\n" is one line break),
// sets the modified flag and, in a colouring window, recolours the line on
// which the caret ends. Nothing happens without a window. Insertion and
// colouring are one undo step. Throws when the editor is hidden behind the
// preview tab, so nothing lands where the user cannot see it.
void insertIntoDocument(TDocumentWindow *window, const QString &text);
