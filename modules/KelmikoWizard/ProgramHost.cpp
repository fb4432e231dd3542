/*
 * Wraps the main window's methods, called by name through Qt's meta-object system, as ordinary
 * typed functions. Each call runs directly and returns when the window is done, and a call that
 * cannot be made becomes an exception.
 */
#include "ProgramHost.h"

#include "moduleapi/MainWindowLookup.h"
#include "moduleapi/WizardApi.h"

#include <QDialog>
#include <QMetaObject>
#include <QWidget>

#include <stdexcept>

namespace {

// A call the host was found to answer can fail only if the program broke
// its side of the contract.
void check(bool invoked, const char *method)
{
    // invokeMethod returns false when no method matches the name and argument types, so both must
    // agree exactly with the window's declarations.
    if (!invoked)
        throw std::runtime_error(std::string("the main window did not answer ") + method);
}

} // namespace

QObject *ProgramHost::find(QWidget *dialog)
{
    return ModuleApi::findMainWindow(dialog, WizardModule::HostMethods);
}

ProgramHost::ProgramHost(QObject *mainWindow)
    : m_window(mainWindow)
{
}

void ProgramHost::openNewPage(const QString &text) const
{
    check(QMetaObject::invokeMethod(m_window, "OpenNewPage", Qt::DirectConnection, Q_ARG(QString, text)),
          "OpenNewPage");
}

QString ProgramHost::stringResource(int id) const
{
    QString text;
    check(QMetaObject::invokeMethod(m_window, "StringResource", Qt::DirectConnection, Q_RETURN_ARG(QString, text),
                                    Q_ARG(int, id)),
          "StringResource");
    return text;
}

QString ProgramHost::dateTimeText() const
{
    QString text;
    check(QMetaObject::invokeMethod(m_window, "DateTimeText", Qt::DirectConnection, Q_RETURN_ARG(QString, text)),
          "DateTimeText");
    return text;
}

int ProgramHost::showModal(QDialog *dialog) const
{
    int result = QDialog::Rejected;
    // The argument is passed as a QObject pointer because the type named in Q_ARG must match the
    // parameter type the window declares.
    check(QMetaObject::invokeMethod(m_window, "ShowModalDialog", Qt::DirectConnection, Q_RETURN_ARG(int, result),
                                    Q_ARG(QObject *, dialog)),
          "ShowModalDialog");
    return result;
}

void ProgramHost::showHelp(int context) const
{
    check(QMetaObject::invokeMethod(m_window, "ShowHelpTopic", Qt::DirectConnection, Q_ARG(int, context)),
          "ShowHelpTopic");
}

PageMarkup::PageStyle ProgramHost::pageStyle() const
{
    // The lambda holds this host, so the style must not outlive it. The date is read once here, so
    // pages made with one style carry the same time.
    return {[this](int id) { return stringResource(id); }, dateTimeText()};
}
