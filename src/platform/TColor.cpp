#include "TColor.h"

#include <QGuiApplication>
#include <QPalette>

#include <array>

namespace {

struct PaletteEntry
{
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
};

// Where each system colour comes from in a Qt palette, by system colour index.
// The desktop and the MDI workspace have no role of their own; Qt paints the
// MDI workspace with Dark, so both take that.
constexpr std::array<PaletteEntry, 25> systemPaletteEntries{{
    {QPalette::Active, QPalette::Button},              // scroll bar
    {QPalette::Active, QPalette::Dark},                // desktop
    {QPalette::Active, QPalette::Highlight},           // active caption
    {QPalette::Inactive, QPalette::Highlight},         // inactive caption
    {QPalette::Active, QPalette::Window},              // menu
    {QPalette::Active, QPalette::Base},                // window
    {QPalette::Active, QPalette::Shadow},              // window frame
    {QPalette::Active, QPalette::WindowText},          // menu text
    {QPalette::Active, QPalette::Text},                // window text
    {QPalette::Active, QPalette::HighlightedText},     // caption text
    {QPalette::Active, QPalette::Window},              // active border
    {QPalette::Inactive, QPalette::Window},            // inactive border
    {QPalette::Active, QPalette::Dark},                // application workspace
    {QPalette::Active, QPalette::Highlight},           // highlight
    {QPalette::Active, QPalette::HighlightedText},     // highlighted text
    {QPalette::Active, QPalette::Button},              // button face
    {QPalette::Active, QPalette::Dark},                // button shadow
    {QPalette::Disabled, QPalette::Text},              // grey text
    {QPalette::Active, QPalette::ButtonText},          // button text
    {QPalette::Inactive, QPalette::HighlightedText},   // inactive caption text
    {QPalette::Active, QPalette::Light},               // button highlight
    {QPalette::Active, QPalette::Shadow},              // 3-D dark shadow
    {QPalette::Active, QPalette::Midlight},            // 3-D light
    {QPalette::Active, QPalette::ToolTipText},         // info text
    {QPalette::Active, QPalette::ToolTipBase},         // info background
}};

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

QColor TColor::toQColor() const
{
    if (!isSystem())
        return QColor(int(m_value & 0xFF), int(m_value >> 8 & 0xFF), int(m_value >> 16 & 0xFF));
    const auto index = std::size_t(systemIndex());
    if (index >= systemPaletteEntries.size())
        return QColor(Qt::black);
    const PaletteEntry entry = systemPaletteEntries[index];
    return QGuiApplication::palette().color(entry.group, entry.role);
}

std::span<const NamedColor> standardColors()
{
    return standardColorTable;
}

std::span<const NamedColor> systemColors()
{
    return systemColorTable;
}
