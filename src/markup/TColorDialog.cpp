#include "TColorDialog.h"

#include "platform/Dialogs.h"

bool TColorDialog::Execute(QWidget *parent)
{
    const std::optional<QColor> chosen = Dialogs::getColor(parent, Color.toQColor());
    if (!chosen)
        return false;
    Color = TColor::fromQColor(*chosen);
    return true;
}
