/*
 * Pairs the colour constants with the Finnish names shown for them, in two constant tables handed
 * out as spans. Nothing is copied, and the tables last as long as the program, so a caller may
 * keep a span.
 */
#include "TColor.h"

#include <array>

namespace {

// The size must match the rows: a row too many does not compile, while one too few leaves a black
// entry with a null name.
constexpr std::array<NamedColor, 16> standardColorTable{{
    {clBlack, "Musta"},
    {clMaroon, "Viininpunainen"},
    {clGreen, "Vihreä"},
    {clOlive, "Oliivinvihreä"},
    {clNavy, "Laivastonsininen"},
    {clPurple, "Purppura"},
    {clTeal, "Sinivihreä"},
    {clGray, "Harmaa"},
    {clSilver, "Hopea"},
    {clRed, "Punainen"},
    {clLime, "Limetinvihreä"},
    {clYellow, "Keltainen"},
    {clBlue, "Sininen"},
    {clFuchsia, "Fuksia"},
    {clAqua, "Syaani"},
    {clWhite, "Valkoinen"},
}};

// Row n holds system colour n: "Painikkeen pinta" is row 15, with the value 0x8000000F. clDesktop
// equals clBackground and has no row.
constexpr std::array<NamedColor, 25> systemColorTable{{
    {clScrollBar, "Vierityspalkki"},
    {clBackground, "Työpöytä"},
    {clActiveCaption, "Aktiivinen otsikkopalkki"},
    {clInactiveCaption, "Passiivinen otsikkopalkki"},
    {clMenu, "Valikko"},
    {clWindow, "Ikkuna"},
    {clWindowFrame, "Ikkunan kehys"},
    {clMenuText, "Valikon teksti"},
    {clWindowText, "Ikkunan teksti"},
    {clCaptionText, "Otsikkopalkin teksti"},
    {clActiveBorder, "Aktiivinen reunus"},
    {clInactiveBorder, "Passiivinen reunus"},
    {clAppWorkSpace, "Sovelluksen työtila"},
    {clHighlight, "Valinta"},
    {clHighlightText, "Valittu teksti"},
    {clBtnFace, "Painikkeen pinta"},
    {clBtnShadow, "Painikkeen varjo"},
    {clGrayText, "Himmennetty teksti"},
    {clBtnText, "Painikkeen teksti"},
    {clInactiveCaptionText, "Passiivisen otsikkopalkin teksti"},
    {clBtnHighlight, "Painikkeen korostus"},
    {cl3DDkShadow, "Tumma 3D-varjo"},
    {cl3DLight, "Vaalea 3D-reuna"},
    {clInfoText, "Vihjeen teksti"},
    {clInfoBk, "Vihjeen tausta"},
}};

} // namespace

std::span<const NamedColor> standardColors()
{
    return standardColorTable;
}

std::span<const NamedColor> systemColors()
{
    return systemColorTable;
}
