#include "UnsavedWork.h"

#include "Main.h"
#include "editor/DocumentRecovery.h"
#include "editor/TDocumentWindow.h"
#include "platform/Dialogs.h"
#include "platform/FileStamp.h"
#include "platform/RecoveryStore.h"
#include "platform/SignalExit.h"
#include "platform/TApplication.h"

#include <QAbstractNativeEventFilter>
#include <QLocale>

#include <csignal>
#include <cstdio>
#include <xcb/xcb.h>

namespace UnsavedWork {

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("UnsavedWork", text);
}

// Nobody is there to answer: what would have been asked goes to standard error.
void answerNothingFromNowOn()
{
    Dialogs::Handlers quiet = Dialogs::handlers();
    quiet.messageBox = [](const QString &text, const QString &caption, QMessageBox::Icon,
                          QMessageBox::StandardButtons) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(caption), qPrintable(text));
        return QMessageBox::NoButton;
    };
    Dialogs::setHandlers(quiet);
}

// The store is written as the main window goes, after the event loop.
void endOnSignal(int)
{
    DocumentRecovery::writeAllNow(true);
    answerNothingFromNowOn();
    QCoreApplication::exit(0);
}

// The X server destroyed the main window under the program (another client
// asked it to): with no window left to ask in, the run ends as on a signal.
class MainWindowDestroyed final : public QAbstractNativeEventFilter
{
public:
    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override
    {
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        if ((event->response_type & 0x7F) != XCB_DESTROY_NOTIFY)
            return false;
        const auto *destroyed = static_cast<const xcb_destroy_notify_event_t *>(message);
        if (MainForm && MainForm->internalWinId() != 0 && destroyed->window == MainForm->internalWinId())
            endOnSignal(SIGTERM);
        return false;
    }
};

QString documentName(const Recovery::Copy &copy)
{
    return copy.documentPath.isEmpty() ? TDocumentWindow::untitledName() : copy.documentPath;
}

QString shortTime(const QDateTime &time)
{
    return QLocale().toString(time.toLocalTime(), QLocale::ShortFormat);
}

// Restoring and saving such a copy would overwrite what the other program
// wrote: the user should know before choosing.
QString changedAfterTheCopy(const Recovery::Copy &copy)
{
    if (copy.documentPath.isEmpty() || !changedSince(copy.stamp, copy.documentPath))
        return QString();
    return tr("Tiedostoa on muutettu toisessa ohjelmassa varakopion tekemisen jälkeen (%1).\r\n")
        .arg(shortTime(FileStamp::of(copy.documentPath).modified));
}

QMessageBox::StandardButton askAbout(TMainForm *window, const Recovery::Copy &copy)
{
    const QString text = tr("Kelmikon edellinen käyttökerta päättyi ennen kuin tiedoston\r\n%1\r\nmuutokset "
                            "tallennettiin. Niistä on varakopio (%2).\r\n%3Palautetaanko tallentamattomat muutokset?")
                             .arg(documentName(copy), shortTime(copy.written), changedAfterTheCopy(copy));
    return Dialogs::messageBox(text, QStringLiteral("Vahvista"), QMessageBox::Question,
                               QMessageBox::Yes | QMessageBox::No, window);
}

// The document comes back modified, under its own name: nothing is written
// to its file until the user saves.
void restore(TMainForm *window, const Recovery::Copy &copy)
{
    TDocumentWindow *document = window->CreateMDIChild(documentName(copy));
    document->lineBreak = copy.lineBreak;
    document->encoding = copy.encoding;
    document->setDocumentText(copy.text);
    // The file as the copy knew it: a save asks first if another program has written it since.
    document->diskStamp = copy.stamp;
    document->RichEdit1->setModified(true);
    document->RichEdit1Change();
    if (!copy.documentPath.isEmpty())
        window->SetCurrentFile(copy.documentPath);
    window->UpdateMenuItems(true);
}

void tellAboutDamaged(TMainForm *window, const QStringList &files)
{
    if (files.isEmpty())
        return;
    Dialogs::messageBox(tr("Näitä palautustiedostoja ei voitu lukea. Ne on jätetty paikalleen:\r\n%1")
                            .arg(files.join(QStringLiteral("\r\n"))),
                        QStringLiteral("Huom!"), QMessageBox::Warning, QMessageBox::Ok, window);
}

} // namespace

void endRunOnSignals(QApplication *app)
{
    SignalExit::install(app, endOnSignal);
    static MainWindowDestroyed destroyed;
    app->installNativeEventFilter(&destroyed);
}

void offerLeftoversWhenShown(TMainForm *window)
{
    QMetaObject::invokeMethod(
        window, [window] { runGuarded([window] { offerLeftovers(window); }); }, Qt::QueuedConnection);
}

void offerLeftovers(TMainForm *window)
{
    Recovery::Leftovers leftovers;
    tellAboutDamaged(window, leftovers.damaged);
    QList<Recovery::Copy> restored;
    for (const Recovery::Copy &copy : std::as_const(leftovers.copies)) {
        // A question the run ended under (a signal) was not answered: the
        // copy stays for the next start.
        switch (askAbout(window, copy)) {
        case QMessageBox::Yes:
            restore(window, copy);
            restored.append(copy);
            break;
        case QMessageBox::No: leftovers.discard(copy); break;
        default: break;
        }
    }
    // The old copies go once the restored documents have copies of this run.
    if (!restored.isEmpty() && DocumentRecovery::writeAllNow(false)) {
        for (const Recovery::Copy &copy : std::as_const(restored))
            leftovers.discard(copy);
    }
}

void endRun()
{
    Recovery::Session::end();
}

} // namespace UnsavedWork
