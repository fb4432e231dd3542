#include "Startup.h"

#include "platform/Dialogs.h"
#include "platform/TApplication.h"

#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QMainWindow>
#include <QTranslator>

#include <cstdio>
#include <unistd.h>

namespace {

// Qt's own texts (standard dialogs, edit menus) in Finnish like the rest.
void installFinnishQtTexts(QApplication &app)
{
    auto *translator = new QTranslator(&app);
    if (translator->load(QStringLiteral("qtbase_fi"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(translator);
}

QString findHelpFolder()
{
    const QString appDir = QCoreApplication::applicationDirPath();
    for (const QString &candidate : {appDir + QStringLiteral("/help"), appDir + QStringLiteral("/../help"),
                                     appDir + QStringLiteral("/../lib/kelmiko/help")}) {
        if (QFileInfo(candidate + QStringLiteral("/index.html")).exists())
            return QDir::cleanPath(candidate);
    }
    return QDir::cleanPath(appDir + QStringLiteral("/help"));
}

} // namespace

namespace Startup {

bool hasDisplay()
{
    return !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || !qEnvironmentVariableIsEmpty("DISPLAY")
        || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

int run(int argc, char *argv[])
{
    if (!hasDisplay()) {
        std::fputs("Kelmiko tarvitsee graafisen näytön, mutta DISPLAY- tai WAYLAND_DISPLAY-muuttujaa ei ole "
                   "asetettu.\nKelmiko needs a graphical display: neither DISPLAY nor WAYLAND_DISPLAY is set.\n",
                   stderr);
        return 1;
    }
    // The preview's web engine refuses to start as root without this.
    if (geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");

    // The preview's web engine, loaded later from its module, needs OpenGL
    // contexts shared from the start; without them it crashes.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);

    TApplication app(argc, argv);
    installFinnishQtTexts(app);
    Dialogs::setHelpFolder(findHelpFolder());
    QApplication::setApplicationDisplayName(TApplication::Title());

    QMainWindow window;
    window.setWindowTitle(TApplication::Title());
    window.show();
    return app.exec();
}

} // namespace Startup
