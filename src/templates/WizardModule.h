#pragma once

#include "moduleapi/WizardApi.h"

class QWidget;

namespace WizardModule {

// Calls the wizard for one kind. When the module cannot be loaded or lacks
// its export, the user is told why and nothing is called.
void run(QWidget *dialog, const QString &kindKey);

} // namespace WizardModule
