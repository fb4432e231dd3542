// The publishing module's export. It finds the program's main window by the
// meta-calls it answers (moduleapi/WebpostApi.h), so it links nothing of the
// program but the layers the two share.
#include "PublishWizard.h"
#include "moduleapi/MainWindowLookup.h"
#include "moduleapi/WebpostApi.h"

#include <QWidget>

// Files given by the caller are offered one by one; the buffers for the
// site's name and address are not filled in.
extern "C" __attribute__((visibility("default"))) qint32 WpPostA(QWidget *owner, quint32 localPathCount,
                                                                 char **localPaths, quint32 *, char *, quint32 *,
                                                                 char *, quint32)
{
    static_assert(std::is_same_v<decltype(&WpPostA), WpPostFunction>);
    QObject *program = ModuleApi::findMainWindow(owner, WebpostModule::HostMethods);
    QWidget *parent = owner ? owner : qobject_cast<QWidget *>(program);
    PublishWizard wizard(parent, program);
    QStringList files;
    for (quint32 i = 0; localPaths && i < localPathCount; ++i) {
        if (localPaths[i])
            files << QString::fromLocal8Bit(localPaths[i]);
    }
    if (!files.isEmpty())
        wizard.setFiles(files);
    int result = 0;
    if (!program
        || !QMetaObject::invokeMethod(program, "ShowModalDialog", Qt::DirectConnection, Q_RETURN_ARG(int, result),
                                      Q_ARG(QObject *, &wizard)))
        result = wizard.exec();
    return result == QDialog::Accepted ? 0 : 1;
}
