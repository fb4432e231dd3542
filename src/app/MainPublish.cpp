// Browser preview and publishing.

#include "Main.h"
#include "WebpostModule.h"

#include "editor/TDocumentWindow.h"
#include "platform/Dialogs.h"

#include <QUrl>

// Opens the active document's file through the shell once unsaved edits and a missing name are
// dealt with; with no document open it does nothing.
void TMainForm::mnuSelaimessaClick()
{
    TDocumentWindow *window = ActiveDocument();
    if (!window)
        return;
    const auto ask = [this](const char *text, const char *caption) {
        return Dialogs::messageBox(QString::fromUtf8(text), QString::fromUtf8(caption), QMessageBox::Question,
                                   QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, this);
    };
    if (window->RichEdit1->isModified()) {
        const auto answer = ask("Tiedosto on muuttunut,\r\n Tallennetaanko muutokset?", "Vahvista");
        if (answer == QMessageBox::Cancel)
            return;
        // Yes ends the command after the save, so the preview has to be asked for again. No falls
        // through, and the shell then opens the file as last saved.
        if (answer == QMessageBox::Yes) {
            FileSaveItemClick();
            return;
        }
    }
    // The caption doubles as the file's path, so one still equal to untitledName() means the
    // document was never saved.
    if (window->Caption() == TDocumentWindow::untitledName()) {
        const auto answer = ask("Tiedostolla ei ei ole nimeä,\r\n Tallennetaanko tiedosto?", "Nimetön Tiedosto");
        if (answer == QMessageBox::Cancel)
            return;
        if (answer == QMessageBox::Yes) {
            FileSaveAsItemClick();
            return;
        }
    }
    // The shell's answer is not examined: a file it cannot open is its own business.
    Dialogs::shellOpen(QUrl::fromLocalFile(window->Caption()));
}

void TMainForm::mmnuJulkaiseClick()
{
    WebpostModule::run();
}
