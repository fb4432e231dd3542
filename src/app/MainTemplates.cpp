#include "Main.h"

void TMainForm::connectTemplateCommands()
{
    onCommand("FileNewItem", &TMainForm::FileNewItemClick);
    onCommand("FileSaveAsItem", &TMainForm::FileSaveAsItemClick);
}

void TMainForm::FileNewItemClick()
{
}

void TMainForm::FileSaveAsItemClick()
{
}
