#include "Main.h"

void TMainForm::connectTemplateCommands()
{
}
