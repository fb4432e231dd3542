/*
 * Loads the wizard module, looks up its exported function by name and passes it the dialog and the
 * kind key. Either failure shows the same error box, with the problem and the module's own reason,
 * and returns before the call.
 */
#include "WizardModule.h"

#include "platform/Dialogs.h"
#include "platform/Modules.h"

namespace WizardModule {

namespace {

void showLoadError(const QString &problem, const QString &reason)
{
    // One arg call fills both places, so a "%1" inside the reason is not expanded again.
    Dialogs::messageBox(QStringLiteral("Ohjattua toimintoa ei voi käynnistää: %1\n\n%2").arg(problem, reason),
                        QStringLiteral("Virhe!"), QMessageBox::Critical, QMessageBox::Ok);
}

} // namespace

void run(QWidget *dialog, const QString &kindKey)
{
    Modules::Module module(ModuleName);
    if (!module.isLoaded()) {
        showLoadError(QStringLiteral("moduulia \"%1\" ei voi ladata.").arg(ModuleName), module.errorString());
        return;
    }
    // A lookup by name cannot check the signature, so CreateWizardFunction has to match the export
    // exactly.
    const auto createWizard = module.resolve<CreateWizardFunction>(ExportName);
    if (!createWizard) {
        showLoadError(
            QStringLiteral("moduulista \"%1\" puuttuu funktio %2.").arg(ModuleName, QLatin1String(ExportName)),
            module.errorString());
        return;
    }
    // The kind keys are plain ASCII, so Latin-1 is the program's 8-bit text.
    createWizard(dialog, kindKey.toLatin1().constData());
}

} // namespace WizardModule
