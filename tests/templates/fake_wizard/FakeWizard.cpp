// A stand-in page wizard: leaves on the dialog it is given the kind it was
// asked for and whether the dialog was still open during the call.
#include <QByteArray>
#include <QVariant>
#include <QWidget>

extern "C" __attribute__((visibility("default"))) qint32 _CreateWizard(QWidget *dialog, const char *kindKey)
{
    dialog->setProperty("wizardKind", QByteArray(kindKey));
    dialog->setProperty("wizardSawDialogOpen", dialog->isVisible());
    return 1;
}
