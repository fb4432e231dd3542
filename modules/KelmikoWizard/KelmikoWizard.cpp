// The page wizard module: one export, called by the new-page chooser with
// itself and the kind of page to make. The finished pages open in the
// program through its main window; Cancel opens nothing.

#include "PageWizard.h"
#include "ProgramHost.h"

#include "moduleapi/WizardApi.h"

#include <QMessageBox>

#include <exception>
#include <type_traits>

namespace {

enum Result : qint32 { Failed = -1, Cancelled = 0, Opened = 1 };

// Through the program, like its own messages.
void showError(const ProgramHost &host, QWidget *parent, const QString &text)
{
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Virhe!"), text, QMessageBox::Ok, parent);
    box.setObjectName(QStringLiteral("WizardError"));
    host.showModal(&box);
}

qint32 createWizard(QWidget *dialog, const char *kindKey)
{
    QObject *mainWindow = ProgramHost::find(dialog);
    if (!mainWindow) {
        // Nothing to open the page in, nor a way to ask through the program.
        QMessageBox::critical(dialog, QStringLiteral("Virhe!"),
                              QStringLiteral("Ohjattu toiminto ei löydä ohjelman pääikkunaa, johon sivu avataan."));
        return Failed;
    }
    const ProgramHost host(mainWindow);
    const QByteArray key(kindKey ? kindKey : "");
    // Nothing leaves the module as an exception: the export is a C function.
    try {
        const std::unique_ptr<PageWizard> wizard = makeWizard(key, dialog, host);
        if (!wizard) {
            showError(host, dialog,
                      QStringLiteral("Ohjattu toiminto ei tunne sivun lajia \"%1\".").arg(QString::fromLatin1(key)));
            return Failed;
        }
        if (host.showModal(wizard.get()) != QDialog::Accepted)
            return Cancelled;
        for (const QString &page : wizard->pages(host.pageStyle()))
            host.openNewPage(page);
    } catch (const std::exception &error) {
        showError(host, dialog, QStringLiteral("Ohjattu toiminto keskeytyi: %1").arg(QString::fromUtf8(error.what())));
        return Failed;
    }
    return Opened;
}

} // namespace

extern "C" __attribute__((visibility("default"))) qint32 _CreateWizard(QWidget *dialog, const char *kindKey)
{
    return createWizard(dialog, kindKey);
}

// The program resolves the export by name and casts: keep the signatures in step.
static_assert(std::is_same_v<decltype(&_CreateWizard), CreateWizardFunction>);
