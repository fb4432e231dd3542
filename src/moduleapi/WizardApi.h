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

// What the module may ask of the program. It never links against the
// program: it finds the main window as the nearest of the dialog and its
// parents that has the first of these methods, and calls them by name with
// QMetaObject::invokeMethod (types that Qt knows without registering them):
//
//   void OpenNewPage(QString text)      a new untitled document window of the
//                                       run's kind holding the text, marked
//                                       modified, every line coloured in a
//                                       colouring window
//   QString StringResource(int id)      the program's numbered string resource
//   QString DateTimeText()              the date and time as the date command
//                                       writes them
//   int ShowModalDialog(QObject *dialog) shows the module's dialog modally the
//                                       way the program shows its own, and
//                                       returns its result
//   void ShowHelpTopic(int context)     the help topic of a help context

namespace WizardModule {

inline const QString ModuleName = QStringLiteral("KelmikoWizard");
inline constexpr char ExportName[] = "_CreateWizard";

// The main window's methods above, as the meta-object system names them.
inline constexpr const char *HostMethods[] = {"OpenNewPage(QString)", "StringResource(int)", "DateTimeText()",
                                              "ShowModalDialog(QObject*)", "ShowHelpTopic(int)"};

} // namespace WizardModule
