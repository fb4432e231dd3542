#pragma once

#include "core/TColor.h"

#include <QString>

// Small stateless helpers shared by the markup commands and the templates.
class TKelmikoHelp final
{
public:
    // "#RRGGBB" in upper-case hex, a system colour resolved through the
    // current palette first.
    static QString ColorNumber(TColor color);

    // The title of the page in the given file, or an empty text.
    static QString PageTitle(const QString &fileName);
};
