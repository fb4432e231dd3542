/*
 * Asks the user through message boxes, file, colour and print dialogs, and shows help. The public
 * functions for these first look in the shared handler set and, if their handler is set, return
 * its answer without opening a window; otherwise they run the Qt dialog. Help requests are first
 * turned into a page path under the shared help folder, which must therefore be set before help is
 * shown.
 */
#include "Dialogs.h"

#include "CaptionRoom.h"

#include <QApplication>
#include <QColorDialog>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QPageSetupDialog>
#include <QPointer>
#include <QPrintDialog>
#include <QTextBrowser>

namespace Dialogs {

namespace {

// An empty std::function tests as false, so a default-built set means real dialogs throughout.
Handlers g_handlers;
QString g_helpFolder;

QFileDialog::Options fileDialogOptions(const FileDialogRequest &request)
{
    QFileDialog::Options options;
    if (!request.confirmOverwrite)
        options |= QFileDialog::DontConfirmOverwrite;
    return options;
}

QString runFileDialog(QWidget *parent, const FileDialogRequest &request, QFileDialog::AcceptMode mode)
{
    QFileDialog dialog(parent, request.caption, request.directory);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    // setOptions replaces the whole option set, so it must come before the setOption call below,
    // or the hidden filter details would be lost.
    dialog.setOptions(fileDialogOptions(request));
    if (!request.filters.isEmpty()) {
        QStringList filters;
        for (const QString &filter : request.filters)
            filters.append(anyLetterCase(filter));
        dialog.setNameFilters(filters);
        // The patterns are for matching; the descriptions say it to the user.
        dialog.setOption(QFileDialog::HideNameFilterDetails);
    }
    dialog.setDefaultSuffix(request.defaultSuffix);
    // Cancelling and choosing nothing both give the empty string that callers take as no choice.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

// Context 351 gives "/351.html" under the help folder. Context 0 calls back once with Contents,
// which returns from the switch, so the recursion ends there.
QString helpTopicPath(HelpCommand command, int context)
{
    switch (command) {
    case HelpCommand::Contents: return g_helpFolder + QStringLiteral("/index.html");
    case HelpCommand::HelpOnHelp: return g_helpFolder + QStringLiteral("/ohjeen-kaytto.html");
    case HelpCommand::Context: break;
    }
    // A control or dialog without a topic of its own shows the contents.
    if (context == 0)
        return helpTopicPath(HelpCommand::Contents, 0);
    return g_helpFolder + QStringLiteral("/%1.html").arg(context);
}

// One help window for the run, reused for every topic. While a modal dialog
// is open the window belongs to that dialog: a modal dialog blocks every
// window but its own, and help is asked for exactly while one is open.
void showHelpWindow(const QString &topicPath)
{
    // Closing the window deletes it, as does the end of a dialog that owns it; the QPointer then
    // reads null and the next request makes a new one.
    static QPointer<QTextBrowser> window;
    QWidget *owner = QApplication::activeModalWidget();
    if (!window) {
        window = new QTextBrowser(owner);
        // A widget with a parent would otherwise be drawn inside it; the flag makes it a window of
        // its own.
        window->setWindowFlag(Qt::Window);
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->setObjectName(QStringLiteral("HelpWindow"));
        window->setWindowTitle(QCoreApplication::translate("Dialogs", "Kelmiko Ohje"));
        window->setOpenExternalLinks(true);
        window->resize(640, 480);
    } else if (window->parentWidget() != owner) {
        // Changing the parent hides the window and can lose its place, so the geometry is kept and
        // put back, and the show() below is needed for a reused window too.
        const QRect place = window->geometry();
        window->setParent(owner, Qt::Window);
        window->setGeometry(place);
    }
    window->setSource(QUrl::fromLocalFile(topicPath));
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace

QString anyLetterCase(const QString &nameFilter)
{
    // The last opening bracket starts the patterns, so brackets in the description do no harm. A
    // filter that does not end in a closing bracket has no pattern list and comes back unchanged.
    const qsizetype open = nameFilter.lastIndexOf(QLatin1Char('('));
    if (open < 0 || !nameFilter.endsWith(QLatin1Char(')')))
        return nameFilter;
    QString filter = nameFilter.left(open + 1);
    for (const QChar c : QStringView(nameFilter).mid(open + 1)) {
        const QChar lower = c.toLower();
        const QChar upper = c.toUpper();
        // Stars, dots, digits and the closing bracket pass as they are: "Kuvat (*.gif)" becomes
        // "Kuvat (*.[gG][iI][fF])".
        if (lower == upper || !lower.isLetter())
            filter += c;
        else
            filter += QLatin1Char('[') + lower + upper + QLatin1Char(']');
    }
    return filter;
}

void setHandlers(Handlers handlers)
{
    // Replaces the whole set: handlers left unset in the new one go back to the real dialogs.
    g_handlers = std::move(handlers);
}

Handlers &handlers()
{
    // A reference to the live set, so a caller can change one handler and leave the others.
    return g_handlers;
}

QMessageBox::StandardButton messageBox(const QString &text, const QString &caption, QMessageBox::Icon icon,
                                       QMessageBox::StandardButtons buttons, QWidget *parent)
{
    // The handler is not told the parent.
    if (g_handlers.messageBox)
        return g_handlers.messageBox(text, caption, icon, buttons);
    QMessageBox box(icon, caption, text, buttons, parent);
    // Must come before exec(), which shows the box and returns only when it is closed.
    CaptionRoom::makeRoom(&box);
    return QMessageBox::StandardButton(box.exec());
}

int ShowModal(QDialog *dialog)
{
    if (g_handlers.showModal)
        return g_handlers.showModal(dialog);
    return dialog->exec();
}

QString getOpenFileName(QWidget *parent, const FileDialogRequest &request)
{
    if (g_handlers.openFile)
        return g_handlers.openFile(request);
    return runFileDialog(parent, request, QFileDialog::AcceptOpen);
}

QString getSaveFileName(QWidget *parent, const FileDialogRequest &request)
{
    if (g_handlers.saveFile)
        return g_handlers.saveFile(request);
    return runFileDialog(parent, request, QFileDialog::AcceptSave);
}

QString getExistingDirectory(QWidget *parent, const QString &caption, const QString &directory)
{
    if (g_handlers.existingDirectory)
        return g_handlers.existingDirectory(caption, directory);
    return QFileDialog::getExistingDirectory(parent, caption, directory);
}

std::optional<QColor> getColor(QWidget *parent, const QColor &initial)
{
    if (g_handlers.color)
        return g_handlers.color(initial);
    const QColor chosen = QColorDialog::getColor(initial, parent);
    // QColorDialog reports a cancel as an invalid colour; callers get nullopt instead, so a
    // returned colour is a valid one when the real dialog was used.
    if (!chosen.isValid())
        return std::nullopt;
    return chosen;
}

bool printDialog(QWidget *parent, QPrinter *printer)
{
    if (g_handlers.print)
        return g_handlers.print(printer);
    QPrintDialog dialog(printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

bool printerSetupDialog(QWidget *parent, QPrinter *printer)
{
    if (g_handlers.printerSetup)
        return g_handlers.printerSetup(printer);
    QPageSetupDialog dialog(printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

bool shellOpen(const QUrl &url)
{
    if (g_handlers.shellOpen)
        return g_handlers.shellOpen(url);
    return QDesktopServices::openUrl(url);
}

void setHelpFolder(const QString &folder)
{
    g_helpFolder = folder;
}

QString helpFolder()
{
    return g_helpFolder;
}

void showHelp(HelpCommand command, int context)
{
    const QString topic = helpTopicPath(command, context);
    // The handler gets the path before the check that the page exists, so it can answer without
    // help pages on disk.
    if (g_handlers.help) {
        g_handlers.help(command, context, topic);
        return;
    }
    if (!QFileInfo::exists(topic)) {
        // Goes through messageBox above, so a message box handler also catches the report of a
        // missing page.
        messageBox(QCoreApplication::translate("Dialogs", "Ohjeen aihetta ei löydy:\n%1").arg(topic),
                   QStringLiteral("Virhe!"), QMessageBox::Critical, QMessageBox::Ok);
        return;
    }
    showHelpWindow(topic);
}

} // namespace Dialogs
