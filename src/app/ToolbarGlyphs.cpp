#include "ToolbarGlyphs.h"

#include <QPainter>
#include <QPixmap>
#include <QStyle>

namespace {

constexpr int GlyphSize = 20;

// Either one of the style's own pictures or a short symbol drawn here.
struct Glyph
{
    const char *button;
    QStyle::StandardPixmap standard;
    const char *symbol;
};

constexpr auto None = QStyle::SP_CustomBase;

const Glyph kGlyphs[] = {
    {"btnClose", QStyle::SP_TitleBarCloseButton, ""},
    {"btnAvaa", QStyle::SP_DialogOpenButton, ""},
    {"btnSulje", QStyle::SP_DialogCloseButton, ""},
    {"btnAvProj", QStyle::SP_DirOpenIcon, ""},
    {"btnUusP", QStyle::SP_FileDialogNewFolder, ""},
    {"btnUusi", QStyle::SP_FileIcon, ""},
    {"btnSave", QStyle::SP_DialogSaveButton, ""},
    {"btnTulosta", None, "P"},
    {"btnSuljeP", QStyle::SP_DirClosedIcon, ""},
    {"btnPoisP", QStyle::SP_TrashIcon, ""},
    {"btnCopy", None, ""},
    {"btnPaste", None, ""},
    {"btnCut", None, "✂"},
    {"btnUndo", QStyle::SP_ArrowBack, ""},
    {"btnFind", None, "?"},
    {"btnAsetukset", None, "⚙"},
    {"btnJulkaise", QStyle::SP_DriveNetIcon, ""},
    {"btnHelp", QStyle::SP_DialogHelpButton, ""},
    {"btnSelaimessa", QStyle::SP_ComputerIcon, ""},
    {"btnVari", None, "#"},
    {"btnOtsikko", None, "H"},
    {"btnAani", None, "♪"},
    {"btnLomake", None, "☐"},
    {"btnTaulukko", None, "▦"},
    {"btnMarquee", None, "»"},
    {"btnPvm", None, "31"},
    {"btnKommentti", None, "!"},
    {"btnAlku", None, "<>"},
    {"btnLinkki", None, "a"},
    {"btnKuva", None, "▲"},
};

template<typename Paint>
QPixmap paintGlyph(Paint paint)
{
    QPixmap pixmap(GlyphSize, GlyphSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    paint(painter);
    return pixmap;
}

QPixmap drawSymbol(const QString &symbol, const QColor &colour)
{
    return paintGlyph([&](QPainter &painter) {
        painter.setRenderHint(QPainter::TextAntialiasing);
        QFont font = painter.font();
        font.setBold(true);
        font.setPixelSize(symbol.size() > 1 ? 11 : 15);
        painter.setFont(font);
        painter.setPen(colour);
        painter.drawText(QRect(0, 0, GlyphSize, GlyphSize), Qt::AlignCenter, symbol);
    });
}

// Two sheets, one over the other.
QPixmap drawCopy(const QColor &colour)
{
    return paintGlyph([&](QPainter &painter) {
        painter.setPen(colour);
        painter.setBrush(Qt::white);
        painter.drawRect(3, 2, 9, 11);
        painter.drawRect(8, 6, 9, 11);
    });
}

// A board with its clip.
QPixmap drawPaste(const QColor &colour)
{
    return paintGlyph([&](QPainter &painter) {
        painter.setPen(colour);
        painter.setBrush(QColor(222, 184, 135));
        painter.drawRect(4, 3, 12, 15);
        painter.setBrush(Qt::white);
        painter.drawRect(7, 1, 6, 4);
        painter.drawRect(6, 7, 8, 9);
    });
}

template<typename Draw>
QIcon twoStateIcon(Draw draw)
{
    QIcon icon(draw(QColor(0, 0, 128)));
    icon.addPixmap(draw(Qt::gray), QIcon::Disabled);
    return icon;
}

} // namespace

QIcon toolbarGlyph(const QString &buttonName, const QStyle *style)
{
    for (const Glyph &glyph : kGlyphs) {
        if (buttonName != QLatin1String(glyph.button))
            continue;
        if (glyph.standard != None)
            return style->standardIcon(glyph.standard);
        if (buttonName == QLatin1String("btnCopy"))
            return twoStateIcon(drawCopy);
        if (buttonName == QLatin1String("btnPaste"))
            return twoStateIcon(drawPaste);
        const QString symbol = QString::fromUtf8(glyph.symbol);
        return twoStateIcon([&symbol](const QColor &colour) { return drawSymbol(symbol, colour); });
    }
    return {};
}
