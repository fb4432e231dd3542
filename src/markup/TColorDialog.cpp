/*
 * Runs the colour dialog from Color and stores the pick there; cancelling leaves Color unchanged.
 */
#include "TColorDialog.h"

#include "platform/Dialogs.h"
#include "platform/PaletteColor.h"

bool TColorDialog::Execute(QWidget *parent)
{
    const std::optional<QColor> chosen = Dialogs::getColor(parent, toQColor(Color));
    if (!chosen)
        return false;
    Color = fromQColor(*chosen);
    return true;
}
