/*
 * Passes generated markup on to the main frame for insertion.
 */
#include "Insertion.h"

#include "core/MenuMarkup.h"
#include "editor/TFrame.h"

namespace Markup {

void insertText(const QString &text)
{
    // Without a main frame the text is dropped silently.
    if (TFrame *frame = mainFrame())
        frame->InsertText(text);
}

void insertSkeleton()
{
    for (const QString &piece : MenuMarkup::skeletonTexts(MenuMarkup::currentDateTimeText()))
        insertText(piece);
}

} // namespace Markup
