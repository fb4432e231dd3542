/*
 * Registers one resource file with QResource and loads pictures from under Root by name. An empty
 * g_loadedPath means that nothing is registered; Bitmap() does not load the module itself, so
 * Load() has to come first.
 */
#include "ResourceModule.h"

#include "Modules.h"

#include <QFileInfo>
#include <QResource>

namespace ResourceModule {

namespace {

const QString Root = QStringLiteral(":/KelmikoRes/");

QString g_loadedPath;
QString g_error;

QString modulePath()
{
    return QFileInfo(Modules::directory() + QLatin1Char('/') + FileName).absoluteFilePath();
}

} // namespace

bool Load()
{
    if (!g_loadedPath.isEmpty())
        return true;
    const QString path = modulePath();
    if (!QFileInfo(path).isFile()) {
        g_error = QStringLiteral("%1: no such file").arg(path);
        return false;
    }
    if (!QResource::registerResource(path)) {
        g_error = QStringLiteral("%1: not a Qt binary resource file, or unreadable").arg(path);
        return false;
    }
    // Kept as registered, because Unload() must name the same path even if the module folder has
    // been set anew since.
    g_loadedPath = path;
    g_error.clear();
    return true;
}

QString errorString()
{
    return g_error;
}

QPixmap Bitmap(const QString &name, qreal devicePixelRatio)
{
    const QString base = Root + name;
    const bool dense = devicePixelRatio > 1.0;
    QPixmap picture;
    // Without a 2x picture the 1x one below serves. The ratio of 2 makes a picture 64 pixels wide
    // take up 32 units.
    if (dense && picture.load(base + QStringLiteral("@2x.png"), "PNG")) {
        picture.setDevicePixelRatio(2.0);
        return picture;
    }
    if (picture.load(base + QStringLiteral(".png"), "PNG"))
        return picture;
    throw EResNotFound(QStringLiteral("Kuvaa %1 ei löydy resurssitiedostosta %2.")
                           .arg(name, g_loadedPath.isEmpty() ? FileName : g_loadedPath));
}

void Unload()
{
    if (!g_loadedPath.isEmpty())
        QResource::unregisterResource(g_loadedPath);
    g_loadedPath.clear();
    g_error.clear();
}

} // namespace ResourceModule
