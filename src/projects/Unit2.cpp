/*
 * Fills the list through ProjectList at each show and resolves the selection only when OK is
 * pressed, then hands the result to the main frame. No project data is kept between the two steps.
 */
#include "Unit2.h"

#include "ProjectList.h"
#include "editor/TFrame.h"

#include <QFrame>
#include <QListWidget>
#include <QVBoxLayout>

QPointer<TdlgAvaaProj> dlgAvaaProj;

TdlgAvaaProj::TdlgAvaaProj(QWidget *parent)
    : TOKBottomDlg(parent)
{
    setObjectName(QStringLiteral("dlgAvaaProj"));
    setWindowTitle(QStringLiteral("Avaa Projekti"));
    makeTagDialog(362, false);

    ListBox1 = new QListWidget(Bevel1);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setMinimumSize(260, 200);
    ListBox1->setAccessibleName(QStringLiteral("Projektit"));
    auto *layout = new QVBoxLayout(Bevel1);
    layout->addWidget(ListBox1);
}

void TdlgAvaaProj::FormShow()
{
    TOKBottomDlg::FormShow();
    ProjectList::showProjects(ListBox1, this);
}

void TdlgAvaaProj::OKBtnClick()
{
    const std::optional<ProjectStore::ProjectRecord> project = ProjectList::selectedProject(ListBox1);
    // Without a usable selection the tree, the file list and the commands stay as they were.
    if (!project)
        return;
    TFrame *frame = mainFrame();
    // The tree node is named by the list entry, while the folder comes from the stored record.
    frame->AddProjectNode(ProjectList::selectedName(ListBox1));
    frame->SetPanelFolder(project->hakemisto);
    frame->EnableCommands(
        {QStringLiteral("mnuPoistProjekti"), QStringLiteral("mnuSuljeProjekti"), QStringLiteral("btnSuljeP")});
}

#include "moc_Unit2.cpp"
