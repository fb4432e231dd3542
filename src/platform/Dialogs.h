#pragma once

#include <QColor>
#include <QMessageBox>
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

class QDialog;
class QPrinter;
class QWidget;

// The one way the program asks the user anything. Every modal dialog, message
// box, standard dialog, shell open and help request goes through here, so
// tests can answer them without a window ever blocking.
namespace Dialogs {

QMessageBox::StandardButton messageBox(const QString &text, const QString &caption, QMessageBox::Icon icon,
                                       QMessageBox::StandardButtons buttons, QWidget *parent = nullptr);

// Shows one of the program's own dialogs modally; returns QDialog::Accepted or Rejected.
int ShowModal(QDialog *dialog);

struct FileDialogRequest
{
    QString caption;
    QString directory;
    QStringList filters; // "HTML Tiedostot (*.htm *.html)" style, first selected
    QString defaultSuffix;
    bool confirmOverwrite = true;
};

// A name filter ("HTML Tiedostot (*.htm *.html)") whose patterns match
// names in any letter case, as file names on Windows do: "*.[hH][tT][mM]".
// Linux file systems and the desktop's file dialogs tell the cases apart.
QString anyLetterCase(const QString &nameFilter);

// Empty when the user cancelled.
QString getOpenFileName(QWidget *parent, const FileDialogRequest &request);
QString getSaveFileName(QWidget *parent, const FileDialogRequest &request);
QString getExistingDirectory(QWidget *parent, const QString &caption, const QString &directory);
std::optional<QColor> getColor(QWidget *parent, const QColor &initial);
bool printDialog(QWidget *parent, QPrinter *printer);
bool printerSetupDialog(QWidget *parent, QPrinter *printer);

// Opens a document or address in the desktop's own program. Returns false on failure.
bool shellOpen(const QUrl &url);

// Help requests: the table of contents, help on using help, or one topic.
enum class HelpCommand { Contents = 3, HelpOnHelp = 4, Context = 1 };
void showHelp(HelpCommand command, int context = 0);
// The folder of help topics: one page per help context, "index.html" for the contents.
void setHelpFolder(const QString &folder);
QString helpFolder();

// Handlers that replace the real dialogs, for tests. An unset handler shows the real thing.
struct Handlers
{
    std::function<QMessageBox::StandardButton(const QString &text, const QString &caption, QMessageBox::Icon,
                                              QMessageBox::StandardButtons)>
        messageBox;
    std::function<int(QDialog *)> showModal;
    std::function<QString(const FileDialogRequest &)> openFile;
    std::function<QString(const FileDialogRequest &)> saveFile;
    std::function<QString(const QString &caption, const QString &directory)> existingDirectory;
    std::function<std::optional<QColor>(const QColor &)> color;
    std::function<bool(QPrinter *)> print;
    std::function<bool(QPrinter *)> printerSetup;
    std::function<bool(const QUrl &)> shellOpen;
    std::function<void(HelpCommand, int context, const QString &topicPath)> help;
};

void setHandlers(Handlers handlers);
Handlers &handlers();

} // namespace Dialogs
