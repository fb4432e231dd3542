/*
 * Binds the new-document and save-as commands to handlers that each open a modal dialog; the
 * browser preview also calls the save-as handler directly.
 */
#include "Main.h"

#include "platform/Dialogs.h"
#include "templates/ohjattu.h"
#include "templates/tallenna.h"

void TMainForm::connectTemplateCommands()
{
    onCommand("FileNewItem", &TMainForm::FileNewItemClick);
    onCommand("FileSaveAsItem", &TMainForm::FileSaveAsItemClick);
}

// The chooser makes the new document itself.
void TMainForm::FileNewItemClick()
{
    Dialogs::ShowModal(dlgUusidok);
}

void TMainForm::FileSaveAsItemClick()
{
    Dialogs::ShowModal(dlgTallenna);
}
