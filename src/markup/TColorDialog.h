#pragma once

#include "core/TColor.h"

class QWidget;

// The main window's colour dialog: the standard colour dialog, starting at
// the colour chosen last.
class TColorDialog final
{
public:
    TColor Color = clBlack;

    // Shows the dialog; true and the new Color when the user chose a colour.
    bool Execute(QWidget *parent);
};
