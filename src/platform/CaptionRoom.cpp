/*
 * Works out how wide a window must be to show its caption, and makes it so. makeRoom measures the
 * title with widthFor, then stretches a spacer in the window's layout, or raises the minimum width
 * when no spacer can be placed. The spacer is remembered in a property of the window, so repeated
 * calls resize the same one.
 */
#include "CaptionRoom.h"

#include <QApplication>
#include <QBoxLayout>
#include <QFontMetrics>
#include <QGridLayout>
#include <QSpacerItem>
#include <QWidget>

namespace CaptionRoom {

namespace {

constexpr char SpacerProperty[] = "kelmikoCaptionSpacer";
constexpr int TitleBarSquares = 4;
constexpr int SquarePadding = 10;
constexpr int BarEnds = 24;

// An empty item in the layout, as wide as the caption needs: it adds no
// height and no spacing, and the layout's own size rules do the rest.
QSpacerItem *spacerOf(QWidget *window, QLayout *layout)
{
    // The layout owns the spacer and the property holds a bare pointer to it, so the layout must
    // stay with the window.
    if (auto *spacer = static_cast<QSpacerItem *>(window->property(SpacerProperty).value<void *>()))
        return spacer;
    auto *spacer = new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Fixed);
    // A grid gets a new last row across its columns; a vertical box gets a new last item. In a
    // horizontal box the spacer would add its width to that of its neighbours, so other layouts
    // are refused.
    if (auto *grid = qobject_cast<QGridLayout *>(layout))
        grid->addItem(spacer, grid->rowCount(), 0, 1, qMax(1, grid->columnCount()));
    else if (auto *box = qobject_cast<QBoxLayout *>(layout); box && box->direction() >= QBoxLayout::TopToBottom)
        box->addItem(spacer);
    else {
        delete spacer;
        return nullptr;
    }
    window->setProperty(SpacerProperty, QVariant::fromValue<void *>(spacer));
    return spacer;
}

} // namespace

int widthFor(const QString &caption)
{
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    font.setBold(true);
    const QFontMetrics metrics(font);
    // With a caption 200 wide and a line height of 16, this gives 200 + 4 * (16 + 10) + 24 = 328.
    return metrics.horizontalAdvance(caption) + TitleBarSquares * (metrics.height() + SquarePadding) + BarEnds;
}

void makeRoom(QWidget *window)
{
    const int needed = widthFor(window->windowTitle());
    QLayout *layout = window->layout();
    QSpacerItem *spacer = layout ? spacerOf(window, layout) : nullptr;
    if (!spacer) {
        window->setMinimumWidth(qMax(window->minimumWidth(), needed));
        return;
    }
    const QMargins outer = window->contentsMargins() + layout->contentsMargins();
    // The margins already give part of the width: 328 needed with 11 on each side leaves 306 for
    // the spacer.
    spacer->changeSize(qMax(0, needed - outer.left() - outer.right()), 0, QSizePolicy::Minimum, QSizePolicy::Fixed);
    // A layout does not notice a changed spacer by itself.
    layout->invalidate();
}

} // namespace CaptionRoom
