// The site check: its window, and its findings for the publishing wizard.

#include "Main.h"
#include "tarkistus.h"

#include "core/Exceptions.h"
#include "editor/TDocumentWindow.h"
#include "sitecheck/SiteCheck.h"

#include <QFileInfo>

void TMainForm::mnuTarkistaSivustoClick()
{
    const QString project = ProjectFolder();
    const QString folder = project.isEmpty() ? PanelFolder() : project;
    frmTarkistus->OpenPageAt = [this](const QString &path, int line) { OpenFileAtLine(path, line); };
    frmTarkistus->show();
    frmTarkistus->raise();
    frmTarkistus->activateWindow();
    frmTarkistus->Tarkista(folder);
}

void TMainForm::OpenFileAtLine(const QString &path, int line)
{
    // The page is where the user goes next, away from the list.
    activateWindow();
    raise();
    OpenFile(path, false);
    if (TDocumentWindow *window = documentWindowOf(path))
        window->GoToLine(line);
}

// Never throws into the module that asked: a folder that cannot be read is
// one line of its own.
QStringList TMainForm::CheckSite(const QString &folder) const
{
    try {
        return SiteCheck::problemLines(SiteCheck::checkSite(folder));
    } catch (const EFileError &error) {
        return {QStringLiteral("%1:0: %2").arg(folder, error.message())};
    }
}
