/*
 * Formats a colour as hex, padding each channel to two digits: 255, 0, 10 gives #FF000A.
 */
#include "TKelmikoHelp.h"

#include "platform/PaletteColor.h"

QString TKelmikoHelp::ColorNumber(TColor color)
{
    const QColor rgb = toQColor(color);
    return QStringLiteral("#%1%2%3")
        .arg(rgb.red(), 2, 16, QLatin1Char('0'))
        .arg(rgb.green(), 2, 16, QLatin1Char('0'))
        .arg(rgb.blue(), 2, 16, QLatin1Char('0'))
        .toUpper();
}
