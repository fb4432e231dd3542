#pragma once

#include <QtGlobal>

class QWidget;

// The publishing wizard is an outside module, "Webpost", loaded for each
// publish and released when its call returns. Its export takes, in order:
// the owner window, the number of local paths, the array of local paths
// (8-bit texts), the site-name buffer's length and the buffer, the
// destination address buffer's length and the buffer, and flags. The call
// returns when the wizard has finished or been cancelled; its result means
// nothing to the caller.
//
// The module finds the main window among the top-level windows by the
// methods it answers through QMetaObject::invokeMethod:
//   QString ProjectFolder()              the folder of the project chosen in
//                                        the project panel, or empty
//   int ShowModalDialog(QObject *dialog) shows the wizard modally as the
//                                        program shows its own dialogs
//   void ShowHelpTopic(int context)      the help topic of a wizard page
//   QStringList CheckSite(const QString &folder)
//                                        what the site check finds wrong in
//                                        the folder before it is sent, one
//                                        "file:line: message" line each (the
//                                        file relative to the folder, the
//                                        message in Finnish), outside links
//                                        left out; empty when nothing is
//                                        wrong; one line with line 0 when
//                                        the folder cannot be read
using WpPostFunction = qint32 (*)(QWidget *owner, quint32 localPathCount, char **localPaths, quint32 *siteNameLength,
                                  char *siteName, quint32 *urlLength, char *url, quint32 flags);

namespace WebpostModule {

inline constexpr char ModuleName[] = "Webpost";
inline constexpr char ExportName[] = "WpPostA";

// The main window's methods above, as the meta-object system names them.
inline constexpr const char *HostMethods[] = {"ProjectFolder()", "ShowModalDialog(QObject*)", "ShowHelpTopic(int)"};

} // namespace WebpostModule
