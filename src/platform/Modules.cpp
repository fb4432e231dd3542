#include "Modules.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace Modules {

namespace {
QString g_directory;
}

QString directory()
{
    if (!g_directory.isEmpty())
        return g_directory;
    const QString appDir = QCoreApplication::applicationDirPath();
    const QString beside = appDir + QStringLiteral("/modules");
    if (QFileInfo(beside).isDir())
        return beside;
    return QDir::cleanPath(appDir + QStringLiteral("/../lib/kelmiko/modules"));
}

void setDirectory(const QString &folder)
{
    g_directory = folder;
}

QString pathOf(const QString &moduleName)
{
    return directory() + QLatin1Char('/') + moduleName + QStringLiteral(".so");
}

Module::Module(const QString &moduleName)
    : m_name(moduleName)
{
    // A full path: QLibrary then neither searches nor adds prefixes.
    m_library.setFileName(QFileInfo(pathOf(moduleName)).absoluteFilePath());
    // Every symbol resolved now: a module built without a piece it needs
    // fails here with the loader's reason, not in the middle of a call.
    m_library.setLoadHints(QLibrary::ResolveAllSymbolsHint);
    m_loaded = m_library.load();
}

QFunctionPointer Module::resolveSymbol(const char *symbol)
{
    const QFunctionPointer function = m_library.resolve(symbol);
    if (!function) {
        m_error = QStringLiteral("Cannot resolve symbol \"%1\" in %2").arg(QLatin1String(symbol), m_library.fileName());
    }
    return function;
}

Module::~Module()
{
    if (m_loaded && !m_keep)
        m_library.unload();
}

} // namespace Modules
