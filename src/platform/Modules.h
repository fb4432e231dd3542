#pragma once

#include <QLibrary>
#include <QString>

#include <memory>

// Outside modules live in the program's own module folder and are loaded by
// full path only, never through a search path that others control.
namespace Modules {

// The program's module folder: "modules" beside the executable, or the
// installed lib/kelmiko/modules.
QString directory();
void setDirectory(const QString &folder); // for tests

// Full path of a module by its base name ("KelmikoWizard" -> ".../KelmikoWizard.so").
QString pathOf(const QString &moduleName);

// A loaded module; unloaded when it goes out of scope unless kept.
class Module final
{
public:
    explicit Module(const QString &moduleName);
    ~Module();
    Module(const Module &) = delete;
    Module &operator=(const Module &) = delete;

    bool isLoaded() const { return m_loaded; }
    QString name() const { return m_name; }
    // Why the module or a symbol could not be loaded, as the loader tells it.
    QString errorString() const { return m_error.isEmpty() ? m_library.errorString() : m_error; }

    template<typename Function>
    Function resolve(const char *symbol)
    {
        return reinterpret_cast<Function>(resolveSymbol(symbol));
    }

    // Keeps the module loaded for the rest of the run.
    void keepLoaded() { m_keep = true; }

private:
    QFunctionPointer resolveSymbol(const char *symbol);

    QString m_name;
    QString m_error;
    QLibrary m_library;
    bool m_loaded = false;
    bool m_keep = false;
};

} // namespace Modules
