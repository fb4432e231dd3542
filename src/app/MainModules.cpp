// What the main window offers outside modules, by name through the
// meta-object system, so that no module links against the program.

#include "Main.h"

#include "editor/TDocumentWindow.h"
#include "markup/MenuMarkup.h"
#include "markup/StringResources.h"
#include "platform/Dialogs.h"

#include <QDialog>

void TMainForm::OpenNewPage(const QString &text)
{
    TDocumentWindow *window = CreateMDIChild(TDocumentWindow::untitledName());
    UpdateMenuItems(true);
    // One line at a time, each insertion ending on the line it brings, so
    // that a colouring window colours every line of the page; all of it one
    // undo step.
    window->RichEdit1->beginUndoStep();
    const QStringList lines = text.split(u'\n');
    for (qsizetype i = 0; i < lines.size(); ++i)
        InsertText(i == 0 ? lines.at(i) : u'\n' + lines.at(i));
    window->RichEdit1->endUndoStep();
}

QString TMainForm::StringResource(int id) const
{
    return StringResources::load(id);
}

QString TMainForm::DateTimeText() const
{
    return MenuMarkup::currentDateTimeText();
}

int TMainForm::ShowModalDialog(QObject *dialog)
{
    auto *shown = qobject_cast<QDialog *>(dialog);
    return shown ? Dialogs::ShowModal(shown) : QDialog::Rejected;
}

void TMainForm::ShowHelpTopic(int context)
{
    Dialogs::showHelp(Dialogs::HelpCommand::Context, context);
}
