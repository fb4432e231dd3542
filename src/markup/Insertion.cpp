#include "Insertion.h"

#include "app/Main.h"

namespace Markup {

void insertText(const QString &text)
{
    if (MainForm)
        MainForm->InsertText(text);
}

} // namespace Markup
