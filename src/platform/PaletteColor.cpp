#include "PaletteColor.h"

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
    {QPalette::Active, QPalette::Button},            // scroll bar
    {QPalette::Active, QPalette::Dark},              // desktop
    {QPalette::Active, QPalette::Highlight},         // active caption
    {QPalette::Inactive, QPalette::Highlight},       // inactive caption
    {QPalette::Active, QPalette::Window},            // menu
    {QPalette::Active, QPalette::Base},              // window
    {QPalette::Active, QPalette::Shadow},            // window frame
    {QPalette::Active, QPalette::WindowText},        // menu text
    {QPalette::Active, QPalette::Text},              // window text
    {QPalette::Active, QPalette::HighlightedText},   // caption text
    {QPalette::Active, QPalette::Window},            // active border
    {QPalette::Inactive, QPalette::Window},          // inactive border
    {QPalette::Active, QPalette::Dark},              // application workspace
    {QPalette::Active, QPalette::Highlight},         // highlight
    {QPalette::Active, QPalette::HighlightedText},   // highlighted text
    {QPalette::Active, QPalette::Button},            // button face
    {QPalette::Active, QPalette::Dark},              // button shadow
    {QPalette::Disabled, QPalette::Text},            // grey text
    {QPalette::Active, QPalette::ButtonText},        // button text
    {QPalette::Inactive, QPalette::HighlightedText}, // inactive caption text
    {QPalette::Active, QPalette::Light},             // button highlight
    {QPalette::Active, QPalette::Shadow},            // 3-D dark shadow
    {QPalette::Active, QPalette::Midlight},          // 3-D light
    {QPalette::Active, QPalette::ToolTipText},       // info text
    {QPalette::Active, QPalette::ToolTipBase},       // info background
}};

} // namespace

QColor toQColor(TColor color)
{
    if (!color.isSystem())
        return QColor(color.red(), color.green(), color.blue());
    const auto index = std::size_t(color.systemIndex());
    if (index >= systemPaletteEntries.size())
        return QColor(Qt::black);
    const PaletteEntry entry = systemPaletteEntries[index];
    return QGuiApplication::palette().color(entry.group, entry.role);
}

TColor fromQColor(const QColor &color)
{
    return TColor::fromRgb(color.red(), color.green(), color.blue());
}
