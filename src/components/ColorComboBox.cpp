/*
 * Fills a drop-down list with named colours and keeps their swatches in step with the palette.
 * Each entry carries two values: the TColor, by which entries are found and read back, and the RGB
 * its swatch was last drawn with. Painting the box and opening the list both compare that RGB with
 * the present one first.
 */
#include "ColorComboBox.h"

#include "platform/PaletteColor.h"

#include <QPainter>
#include <QPixmap>

namespace {

constexpr int ColorRole = Qt::UserRole;
constexpr int SwatchRole = Qt::UserRole + 1; // the RGB value the swatch shows

QIcon swatch(TColor color, const QSize &size)
{
    QPixmap pixmap(size);
    pixmap.fill(toQColor(color));
    QPainter painter(&pixmap);
    painter.setPen(Qt::black);
    // drawRect draws its outline one pixel beyond the given width and height, so a 24 by 12 swatch
    // needs a 23 by 11 rectangle.
    painter.drawRect(pixmap.rect().adjusted(0, 0, -1, -1));
    return QIcon(pixmap);
}

} // namespace

TColorComboBox::TColorComboBox(QWidget *parent)
    : QComboBox(parent)
{
    setEditable(false);
    // Must come before the entries are added, as addColor draws each swatch at this size.
    setIconSize(QSize(24, 12));
    for (const NamedColor &entry : standardColors())
        addColor(entry.color, QString::fromUtf8(entry.name));
    for (const NamedColor &entry : systemColors())
        addColor(entry.color, QString::fromUtf8(entry.name));
    // Adding to an empty box selects the first entry; this takes the selection away again.
    setCurrentIndex(-1);
}

TColor TColorComboBox::SelectedColor() const
{
    if (currentIndex() < 0)
        return DefaultColor;
    return TColor(currentData(ColorRole).value<quint32>());
}

void TColorComboBox::setSelectedColor(TColor color)
{
    // The search goes by the TColor value, not by RGB, so a system colour is not mistaken for a
    // standard one that looks the same.
    int index = findData(QVariant::fromValue(color.value()), ColorRole);
    if (index < 0) {
        const QColor rgb = toQColor(color);
        // Pure red, for example, would be named "#FF0000".
        addColor(color, rgb.name(QColor::HexRgb).toUpper());
        index = count() - 1;
    }
    setCurrentIndex(index);
}

void TColorComboBox::addColor(TColor color, const QString &name)
{
    addItem(swatch(color, iconSize()), name, QVariant::fromValue(color.value()));
    setItemData(count() - 1, toQColor(color).rgb(), SwatchRole);
}

void TColorComboBox::refreshSwatches()
{
    for (int i = 0; i < count(); ++i) {
        const TColor color(itemData(i, ColorRole).value<quint32>());
        const QRgb rgb = toQColor(color).rgb();
        // Unchanged entries must be skipped: setting an icon can ask for another repaint, and
        // paintEvent calls this method, so painting settles only because the next pass finds
        // nothing to change.
        if (itemData(i, SwatchRole).value<QRgb>() == rgb)
            continue;
        setItemIcon(i, swatch(color, iconSize()));
        setItemData(i, rgb, SwatchRole);
    }
}

void TColorComboBox::showPopup()
{
    refreshSwatches();
    QComboBox::showPopup();
}

void TColorComboBox::paintEvent(QPaintEvent *event)
{
    refreshSwatches();
    QComboBox::paintEvent(event);
}

#include "moc_ColorComboBox.cpp"
