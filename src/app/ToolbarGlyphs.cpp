#include "ToolbarGlyphs.h"

#include <QFileInfo>

// The pictures are drawn as SVG in app/art/ and rendered to PNG at 1x and 2x
// when the program is built, then compiled in (art_rc.cpp): no icon theme is
// searched and nothing is drawn at start-up, and a dense screen gets the 2x
// picture. The disabled state is the style's own greyed form of the picture.
// Q_INIT_RESOURCE declares the resource's function where it is used: at
// global scope, not in a namespace.
static void registerArt()
{
    static const bool registered = [] {
        Q_INIT_RESOURCE(art);
        return true;
    }();
    (void)registered;
}

namespace {

QIcon artIcon(const QString &name)
{
    registerArt();
    const QString base = QStringLiteral(":/art/") + name;
    QIcon icon;
    if (!QFileInfo::exists(base + QStringLiteral(".png")))
        return icon;
    icon.addFile(base + QStringLiteral(".png"));
    icon.addFile(base + QStringLiteral("@2x.png"));
    return icon;
}

} // namespace

QIcon toolbarGlyph(const QString &buttonName)
{
    return artIcon(buttonName);
}

QIcon fileGlyph()
{
    return artIcon(QStringLiteral("panelFile"));
}

QIcon projectNodeGlyph()
{
    QIcon icon = artIcon(QStringLiteral("panelFolder"));
    const QString open = QStringLiteral(":/art/panelFolderOpen");
    icon.addFile(open + QStringLiteral(".png"), {}, QIcon::Selected);
    icon.addFile(open + QStringLiteral("@2x.png"), {}, QIcon::Selected);
    return icon;
}

// Decoded once: the application and the main window both take it at start.
QIcon applicationIcon()
{
    static const QIcon icon = [] {
        registerArt();
        QIcon sizes;
        for (const int size : {16, 22, 24, 32, 48, 64, 128, 256})
            sizes.addFile(QStringLiteral(":/art/kelmiko-%1.png").arg(size), QSize(size, size));
        return sizes;
    }();
    return icon;
}
