#pragma once

#include <QString>
#include <QtGlobal>

class QWidget;

// The page wizard is an outside module, "KelmikoWizard", loaded for each use
// and released when its call returns. Its one export makes a page of the
// given kind ("HTML", "kehys", "java", "lomake", "taulukko") by itself; the
// dialog is the new-page chooser, which stays open during the call. The
// returned number means nothing to the caller.
using CreateWizardFunction = qint32 (*)(QWidget *dialog, const char *kindKey);

namespace WizardModule {

inline const QString ModuleName = QStringLiteral("KelmikoWizard");
inline constexpr char ExportName[] = "_CreateWizard";

// Calls the wizard for one kind. When the module cannot be loaded or lacks
// its export, the user is told why and nothing is called.
void run(QWidget *dialog, const QString &kindKey);

} // namespace WizardModule
