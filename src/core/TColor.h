#pragma once

#include <QString>
#include <QtGlobal>

#include <span>

// A colour as the markup dialogs keep it: a 32-bit value that is either an
// RGB colour (0x00BBGGRR, red in the low byte) or, with the top bit set, a
// system colour named by its index and resolved through the current palette
// only when it is used. That way a dialog that starts at "button face" follows
// the user's colour scheme instead of freezing the scheme of start-up.
// Resolving and painting one is platform/PaletteColor.h's: this type needs
// no more than Qt Core.
class TColor final
{
public:
    constexpr TColor() = default;
    constexpr explicit TColor(quint32 value)
        : m_value(value)
    {
    }

    static constexpr TColor fromRgb(int red, int green, int blue)
    {
        return TColor(quint32(red & 0xFF) | quint32(green & 0xFF) << 8 | quint32(blue & 0xFF) << 16);
    }
    static constexpr TColor system(int index) { return TColor(SystemFlag | quint32(index)); }

    constexpr quint32 value() const { return m_value; }
    constexpr bool isSystem() const { return (m_value & SystemFlag) != 0; }
    constexpr int systemIndex() const { return int(m_value & 0xFF); }
    // The channels of an RGB colour.
    constexpr int red() const { return int(m_value & 0xFF); }
    constexpr int green() const { return int(m_value >> 8 & 0xFF); }
    constexpr int blue() const { return int(m_value >> 16 & 0xFF); }

    friend constexpr bool operator==(TColor, TColor) = default;

    static constexpr quint32 SystemFlag = 0x80000000u;

private:
    quint32 m_value = 0;
};

// The sixteen named standard colours.
inline constexpr TColor clBlack = TColor::fromRgb(0x00, 0x00, 0x00);
inline constexpr TColor clMaroon = TColor::fromRgb(0x80, 0x00, 0x00);
inline constexpr TColor clGreen = TColor::fromRgb(0x00, 0x80, 0x00);
inline constexpr TColor clOlive = TColor::fromRgb(0x80, 0x80, 0x00);
inline constexpr TColor clNavy = TColor::fromRgb(0x00, 0x00, 0x80);
inline constexpr TColor clPurple = TColor::fromRgb(0x80, 0x00, 0x80);
inline constexpr TColor clTeal = TColor::fromRgb(0x00, 0x80, 0x80);
inline constexpr TColor clGray = TColor::fromRgb(0x80, 0x80, 0x80);
inline constexpr TColor clSilver = TColor::fromRgb(0xC0, 0xC0, 0xC0);
inline constexpr TColor clRed = TColor::fromRgb(0xFF, 0x00, 0x00);
inline constexpr TColor clLime = TColor::fromRgb(0x00, 0xFF, 0x00);
inline constexpr TColor clYellow = TColor::fromRgb(0xFF, 0xFF, 0x00);
inline constexpr TColor clBlue = TColor::fromRgb(0x00, 0x00, 0xFF);
inline constexpr TColor clFuchsia = TColor::fromRgb(0xFF, 0x00, 0xFF);
inline constexpr TColor clAqua = TColor::fromRgb(0x00, 0xFF, 0xFF);
inline constexpr TColor clWhite = TColor::fromRgb(0xFF, 0xFF, 0xFF);

// The system colours, numbered like the Windows colour indices they stand for.
inline constexpr TColor clScrollBar = TColor::system(0);
inline constexpr TColor clBackground = TColor::system(1); // the desktop
inline constexpr TColor clActiveCaption = TColor::system(2);
inline constexpr TColor clInactiveCaption = TColor::system(3);
inline constexpr TColor clMenu = TColor::system(4);
inline constexpr TColor clWindow = TColor::system(5);
inline constexpr TColor clWindowFrame = TColor::system(6);
inline constexpr TColor clMenuText = TColor::system(7);
inline constexpr TColor clWindowText = TColor::system(8);
inline constexpr TColor clCaptionText = TColor::system(9);
inline constexpr TColor clActiveBorder = TColor::system(10);
inline constexpr TColor clInactiveBorder = TColor::system(11);
inline constexpr TColor clAppWorkSpace = TColor::system(12);
inline constexpr TColor clHighlight = TColor::system(13);
inline constexpr TColor clHighlightText = TColor::system(14);
inline constexpr TColor clBtnFace = TColor::system(15);
inline constexpr TColor clBtnShadow = TColor::system(16);
inline constexpr TColor clGrayText = TColor::system(17);
inline constexpr TColor clBtnText = TColor::system(18);
inline constexpr TColor clInactiveCaptionText = TColor::system(19);
inline constexpr TColor clBtnHighlight = TColor::system(20);
inline constexpr TColor cl3DDkShadow = TColor::system(21);
inline constexpr TColor cl3DLight = TColor::system(22);
inline constexpr TColor clInfoText = TColor::system(23);
inline constexpr TColor clInfoBk = TColor::system(24);
inline constexpr TColor clDesktop = clBackground;

// The named colours in the order a colour list shows them, with the names it
// shows: first the standard colours, then the system colours.
struct NamedColor
{
    TColor color;
    const char *name;
};
std::span<const NamedColor> standardColors();
std::span<const NamedColor> systemColors();
