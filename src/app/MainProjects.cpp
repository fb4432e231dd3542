#include "Main.h"

#include "FileListBox.h"
#include "ToolbarGlyphs.h"
#include "components/DirectoryList.h"
#include "core/Exceptions.h"
#include "core/TRegistry.h"
#include "platform/Dialogs.h"
#include "platform/TApplication.h"
#include "projects/ProjectStore.h"
#include "settings/SettingsKey.h"
#include "settings/kansio.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QToolButton>
#include <QTreeWidget>

#include <stdexcept>

namespace {

// The node of the projects' root folder. A project of this name, in exactly
// this letter case, is taken for it.
const QString RootNodeCaption = QStringLiteral("WWWRoot");

bool isRootNode(const QTreeWidgetItem *node)
{
    return node->text(0) == RootNodeCaption;
}

} // namespace

void TMainForm::connectProjectPanel()
{
    connect(TreeView1, &QTreeWidget::itemClicked, this, [this] { runGuarded([this] { TreeView1Click(); }); });
    connect(FileListBox1, &QListWidget::itemDoubleClicked, this,
            [this] { runGuarded([this] { FileListBox1DblClick(); }); });
}

void TMainForm::restoreProjectPanel(const TRegistry &settings)
{
    if (!settings.ValueExists(SettingsKey::Wwwroot))
        return;
    // A root folder that is gone is told once; the run starts without its node.
    try {
        SetPanelFolder(settings.ReadString(SettingsKey::Wwwroot));
    } catch (const EFileError &error) {
        TApplication::ShowException(error);
        return;
    }
    AddProjectNode(RootNodeCaption);
}

// --- The panel as the projects see it -----------------------------------------

void TMainForm::SetPanelFolder(const QString &folder)
{
    FileListBox1->SetDirectory(folder);
}

void TMainForm::AddProjectNode(const QString &name)
{
    // Every node sits at the top level, so the end of the top level is the
    // place after the selected node's last sibling.
    auto *node = new QTreeWidgetItem(QStringList{name});
    node->setIcon(0, projectNodeGlyph());
    TreeView1->addTopLevelItem(node);
    TreeView1->setCurrentItem(node);
}

void TMainForm::EnableCommands(const QStringList &names)
{
    for (const QString &name : names) {
        if (QAction *item = Action(name))
            item->setEnabled(true);
        else if (QToolButton *button = Button(name))
            button->setEnabled(true);
        else
            throw std::logic_error("no menu item or button named " + name.toStdString());
    }
}

// --- The project tree -------------------------------------------------------------

// Never the panel's folder as such: with no project it is the home folder,
// and publishing that would send whatever the user keeps there.
QString TMainForm::ProjectFolder() const
{
    const QTreeWidgetItem *node = TreeView1->currentItem();
    if (!node)
        return {};
    if (isRootNode(node))
        return SettingsKey::readString(SettingsKey::Wwwroot).value_or(QString());
    const std::optional<ProjectStore::ProjectRecord> project = ProjectStore::read(node->text(0));
    return project ? project->hakemisto : QString();
}

void TMainForm::ListWebRoot()
{
    if (const std::optional<QString> root = SettingsKey::readString(SettingsKey::Wwwroot))
        SetPanelFolder(*root);
    if (TreeView1->topLevelItemCount() == 1) {
        Action(QStringLiteral("mnuSuljeProjekti"))->setEnabled(false);
        Action(QStringLiteral("mnuPoistProjekti"))->setEnabled(false);
    }
}

void TMainForm::TreeView1Click()
{
    const QTreeWidgetItem *node = TreeView1->currentItem();
    if (!node)
        return;
    if (isRootNode(node)) {
        ListWebRoot();
        return;
    }
    if (const std::optional<ProjectStore::ProjectRecord> project = ProjectStore::read(node->text(0)))
        SetPanelFolder(project->hakemisto);
}

void TMainForm::mnuSuljeProjektiClick()
{
    QTreeWidgetItem *node = TreeView1->currentItem();
    if (TreeView1->topLevelItemCount() <= 1 || !node || isRootNode(node))
        return;
    delete node;
    ListWebRoot();
}

// The project's record goes; its folder and files stay on the disk.
void TMainForm::mnuPoistProjektiClick()
{
    QTreeWidgetItem *node = TreeView1->currentItem();
    if (TreeView1->topLevelItemCount() <= 1 || !node || isRootNode(node) || !ProjectStore::exists(node->text(0)))
        return;
    if (Dialogs::messageBox(
            QStringLiteral("Haluatko varmasti poistaa projektin?\r\nToiminto ei poista tiedostoja levyltä."),
            QStringLiteral("Vahvista"), QMessageBox::Question, QMessageBox::Ok | QMessageBox::Cancel, this)
        != QMessageBox::Ok)
        return;
    ProjectStore::remove(node->text(0));
    delete node;
    ListWebRoot();
}

void TMainForm::mnuAvaaAlikansioClick()
{
    dlgKansio->lbKansio->setDirectory(PanelFolder());
    if (Dialogs::ShowModal(dlgKansio) == QDialog::Accepted)
        SetPanelFolder(dlgKansio->lbKansio->Directory());
}

// --- The file list ------------------------------------------------------------------

void TMainForm::mnuAvaaTiedostoClick()
{
    OpenFile(FileListBox1->FileName(), false);
}

// Deleted for good, not into the trash; a file that cannot be deleted is
// reported, never passed over.
void TMainForm::mnuPoistaTiedostoClick()
{
    const QString path = FileListBox1->FileName();
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return;
    if (Dialogs::messageBox(QStringLiteral("Haluatko varmasti poistaa tiedoston?"), QStringLiteral("Vahvista"),
                            QMessageBox::Question, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, this)
        != QMessageBox::Yes)
        return;
    QFile file(path);
    if (!file.remove())
        throw EFileError(tr("Tiedostoa %1 ei voi poistaa:\n%2").arg(path, file.errorString()));
    UpdateFileList();
}

// The list shows files by their own names, brackets and all, so the entry
// itself is what opens.
void TMainForm::FileListBox1DblClick()
{
    const QString path = FileListBox1->FileName();
    const QFileInfo entry(path);
    if (path.isEmpty() || !entry.exists())
        return;
    if (entry.isDir())
        SetPanelFolder(path);
    else
        OpenFile(path, false);
}
