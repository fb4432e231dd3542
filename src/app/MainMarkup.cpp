#include "Main.h"

void TMainForm::connectMarkupCommands()
{
}
