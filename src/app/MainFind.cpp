#include "Main.h"

void TMainForm::connectFindCommands()
{
}
