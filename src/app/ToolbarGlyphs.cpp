#include "ToolbarGlyphs.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

// Every picture is drawn here: the style's standard icons would go through
// the desktop's icon theme, a search that took a third of the start-up.
namespace {

constexpr int GlyphSize = 20;

// What a picture shows: a shape, and a mark drawn over it or a symbol alone.
enum class Shape { Symbol, Sheet, Folder, OpenFolder, Floppy, Bin, Sheets, Board, Magnifier, Globe };

struct Glyph
{
    const char *button;
    Shape shape;
    const char *mark; // the symbol, or a small mark over the shape
};

const Glyph kGlyphs[] = {
    {"btnClose", Shape::Symbol, "×"},
    {"btnAvaa", Shape::OpenFolder, ""},
    {"btnSulje", Shape::Sheet, "×"},
    {"btnAvProj", Shape::OpenFolder, "P"},
    {"btnUusP", Shape::Folder, "+"},
    {"btnUusi", Shape::Sheet, ""},
    {"btnSave", Shape::Floppy, ""},
    {"btnTulosta", Shape::Symbol, "P"},
    {"btnSuljeP", Shape::Folder, "×"},
    {"btnPoisP", Shape::Bin, ""},
    {"btnCopy", Shape::Sheets, ""},
    {"btnPaste", Shape::Board, ""},
    {"btnCut", Shape::Symbol, "✂"},
    {"btnUndo", Shape::Symbol, "↶"},
    {"btnFind", Shape::Magnifier, ""},
    {"btnAsetukset", Shape::Symbol, "⚙"},
    {"btnJulkaise", Shape::Symbol, "⇪"},
    {"btnHelp", Shape::Symbol, "?"},
    {"btnSelaimessa", Shape::Globe, ""},
    {"btnVari", Shape::Symbol, "#"},
    {"btnOtsikko", Shape::Symbol, "H"},
    {"btnAani", Shape::Symbol, "♪"},
    {"btnLomake", Shape::Symbol, "☐"},
    {"btnTaulukko", Shape::Symbol, "▦"},
    {"btnMarquee", Shape::Symbol, "»"},
    {"btnPvm", Shape::Symbol, "31"},
    {"btnKommentti", Shape::Symbol, "!"},
    {"btnAlku", Shape::Symbol, "<>"},
    {"btnLinkki", Shape::Symbol, "a"},
    {"btnKuva", Shape::Symbol, "▲"},
};

const QColor Paper(Qt::white);
const QColor Manila(240, 200, 90);
const QColor Cardboard(222, 184, 135);

void drawText(QPainter &painter, const QString &text, const QColor &colour, int pixelSize, const QRect &box)
{
    painter.setRenderHint(QPainter::TextAntialiasing);
    QFont font = painter.font();
    font.setBold(true);
    font.setPixelSize(pixelSize);
    painter.setFont(font);
    painter.setPen(colour);
    painter.drawText(box, Qt::AlignCenter, text);
}

void drawSymbol(QPainter &painter, const QString &symbol, const QColor &colour)
{
    drawText(painter, symbol, colour, symbol.size() > 1 ? 11 : 15, QRect(0, 0, GlyphSize, GlyphSize));
}

// A sheet of paper with its corner turned down.
void drawSheet(QPainter &painter, int left, int top)
{
    const QPolygon outline({{left, top}, {left + 8, top}, {left + 12, top + 4}, {left + 12, top + 16}, {left, top + 16}});
    painter.setBrush(Paper);
    painter.drawPolygon(outline);
    painter.drawPolyline(QPolygon({{left + 8, top}, {left + 8, top + 4}, {left + 12, top + 4}}));
}

void drawFolder(QPainter &painter, bool open)
{
    painter.setBrush(Manila);
    painter.drawPolygon(QPolygon({{1, 4}, {7, 4}, {9, 6}, {18, 6}, {18, 17}, {1, 17}}));
    if (open)
        painter.drawPolygon(QPolygon({{4, 9}, {19, 9}, {16, 17}, {1, 17}}));
}

void drawFloppy(QPainter &painter, const QColor &colour)
{
    painter.setBrush(colour);
    painter.drawRect(2, 2, 16, 16);
    painter.setBrush(Paper);
    painter.drawRect(5, 2, 10, 6);
    painter.drawRect(5, 11, 10, 7);
}

void drawBin(QPainter &painter)
{
    painter.setBrush(Paper);
    painter.drawRect(3, 4, 14, 2);
    painter.drawPolygon(QPolygon({{4, 6}, {16, 6}, {15, 18}, {5, 18}}));
    painter.drawLine(8, 8, 8, 16);
    painter.drawLine(12, 8, 12, 16);
}

void drawBoard(QPainter &painter)
{
    painter.setBrush(Cardboard);
    painter.drawRect(4, 3, 12, 15);
    painter.setBrush(Paper);
    painter.drawRect(7, 1, 6, 4);
    painter.drawRect(6, 7, 8, 9);
}

void drawMagnifier(QPainter &painter, const QColor &colour)
{
    painter.setBrush(Paper);
    painter.drawEllipse(2, 2, 11, 11);
    painter.setPen(QPen(colour, 3, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(12, 12, 17, 17);
}

void drawGlobe(QPainter &painter)
{
    painter.setBrush(QColor(180, 215, 255));
    painter.drawEllipse(2, 2, 16, 16);
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(6, 2, 8, 16);
    painter.drawLine(2, 10, 18, 10);
}

// A small mark in the lower right corner, over a shape.
void drawMark(QPainter &painter, const QString &mark, const QColor &colour)
{
    if (!mark.isEmpty())
        drawText(painter, mark, colour, 11, QRect(8, 8, 12, 12));
}

QPixmap drawGlyph(const Glyph &glyph, const QColor &colour)
{
    QPixmap pixmap(GlyphSize, GlyphSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(colour);
    const QString mark = QString::fromUtf8(glyph.mark);
    switch (glyph.shape) {
    case Shape::Symbol:
        drawSymbol(painter, mark, colour);
        return pixmap;
    case Shape::Sheet:
        drawSheet(painter, 4, 2);
        break;
    case Shape::Folder:
    case Shape::OpenFolder:
        drawFolder(painter, glyph.shape == Shape::OpenFolder);
        break;
    case Shape::Floppy:
        drawFloppy(painter, colour);
        break;
    case Shape::Bin:
        drawBin(painter);
        break;
    case Shape::Sheets:
        drawSheet(painter, 2, 1);
        drawSheet(painter, 7, 3);
        break;
    case Shape::Board:
        drawBoard(painter);
        break;
    case Shape::Magnifier:
        drawMagnifier(painter, colour);
        break;
    case Shape::Globe:
        drawGlobe(painter);
        break;
    }
    drawMark(painter, mark, colour);
    return pixmap;
}

} // namespace

QIcon fileGlyph()
{
    return QIcon(drawGlyph({"", Shape::Sheet, ""}, QColor(0, 0, 128)));
}

QIcon projectNodeGlyph()
{
    QIcon icon(drawGlyph({"", Shape::Folder, ""}, QColor(0, 0, 128)));
    icon.addPixmap(drawGlyph({"", Shape::OpenFolder, ""}, QColor(0, 0, 128)), QIcon::Selected);
    return icon;
}

QIcon toolbarGlyph(const QString &buttonName)
{
    for (const Glyph &glyph : kGlyphs) {
        if (buttonName != QLatin1String(glyph.button))
            continue;
        QIcon icon(drawGlyph(glyph, QColor(0, 0, 128)));
        icon.addPixmap(drawGlyph(glyph, Qt::gray), QIcon::Disabled);
        return icon;
    }
    return {};
}
