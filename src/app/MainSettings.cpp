/*
 * Creates the main window's TJResFix, registers it with that class, and ties the settings command
 * to its modal dialog.
 */
#include "Main.h"

#include "components/Jresfix.h"
#include "platform/Dialogs.h"
#include "settings/asetukset.h"

void TMainForm::connectSettingsCommands()
{
    JResFix1 = new TJResFix(this);
    JResFix1->setObjectName(QStringLiteral("JResFix1"));
    TJResFix::setMainWindowFixer(JResFix1);
    onCommand("mnuAsetukset", &TMainForm::mnuAsetuksetClick);
}

void TMainForm::mnuAsetuksetClick()
{
    Dialogs::ShowModal(dlgAsetukset);
}
