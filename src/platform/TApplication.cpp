/*
 * Sets up the application's names and puts a net under event delivery. Qt passes events through
 * notify, which hands what a handler throws to ShowException, so one failed handler does not end
 * the event loop.
 */
#include "TApplication.h"

#include "Dialogs.h"
#include "core/Exceptions.h"
#include "core/TRegistry.h"

TApplication::TApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("Kelmiko"));
    setOrganizationName(QStringLiteral("halmetu"));
    // Names the installed desktop entry, whose icon the desktop shows for the windows.
    setDesktopFileName(QStringLiteral("fi.halmetu.Kelmiko"));
    TRegistry::setNoticeHandler([](const QString &text) {
        Dialogs::messageBox(text, QStringLiteral("Huom!"), QMessageBox::Warning, QMessageBox::Ok);
    });
}

void TApplication::ShowException(const std::exception &error)
{
    if (dynamic_cast<const EAbort *>(&error))
        return;
    const auto *own = dynamic_cast<const Exception *>(&error);
    // Exception carries its text as a QString; what() of other exceptions is bytes, read in the
    // local encoding.
    const QString message = own ? own->message() : QString::fromLocal8Bit(error.what());
    Dialogs::messageBox(message, Title(), QMessageBox::Critical, QMessageBox::Ok);
}

bool TApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &error) {
        ShowException(error);
    }
    // Reached after an exception: the event counts as not handled.
    return false;
}
