#include "Main.h"

void TMainForm::connectSettingsCommands()
{
}
