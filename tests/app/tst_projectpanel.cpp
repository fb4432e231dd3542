/*
 * Exercises the main window's project panel: a tree with a root node and project nodes, and a file
 * list that follows the chosen node. A test first writes settings, project records and files under
 * the fixture's root folder, then calls start(), and after that clicks nodes or triggers commands.
 * Answers to messages and dialogs are queued with script() before the step that raises them.
 * Results are read from the panel folder, the listed names, the node captions, the project store
 * and the disk.
 */
#include "support/TestSupport.h"

#include "projects/ProjectFixtures.h"

#include "app/FileListBox.h"
#include "app/Main.h"
#include "components/DirectoryList.h"
#include "editor/TDocumentWindow.h"
#include "platform/Exceptions.h"
#include "platform/TRegistry.h"
#include "projects/ProjectStore.h"
#include "settings/SettingsKey.h"
#include "settings/kansio.h"

#include <QDir>
#include <QListWidget>
#include <QToolButton>
#include <QTreeWidget>

#include <memory>

using TestSupport::readBytes;
using TestSupport::writeBytes;

namespace {

// Call this before start(), because the root node is made from the stored value when the window
// starts.
void writeRootFolderSetting(const QString &folder)
{
    writeSettings({{SettingsKey::Wwwroot, folder}});
}

} // namespace

class tst_ProjectPanel : public TestSupport::TestCase
{
    Q_OBJECT

    ProjectForms f;

    TMainForm &w() { return f.window(); }
    QString inRoot(const QString &name) const { return f.inRoot(name); }
    void start() { f.start(); }

    // The index counts top-level nodes from 0, with the root node first when there is one. The
    // click goes to the viewport, which receives an item view's mouse events and whose coordinates
    // visualItemRect() uses.
    void clickNode(int index)
    {
        QTreeWidget *tree = w().TreeView1;
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                          tree->visualItemRect(tree->topLevelItem(index)).center());
        // Fails here if the click missed the node. A failed check leaves only this helper, not the
        // test that called it.
        QCOMPARE(tree->currentItem(), tree->topLevelItem(index));
    }

    void selectFile(const QString &name)
    {
        const QList<QListWidgetItem *> items = w().FileListBox1->findItems(name, Qt::MatchExactly);
        // Guards items.first(), which must not be called on an empty list.
        QCOMPARE(items.size(), 1);
        w().FileListBox1->setCurrentItem(items.first());
    }

    // True only when both commands are enabled. False may mean that just one is disabled, so it
    // does not prove that both are.
    bool projectCommandsEnabled()
    {
        return w().Action("mnuSuljeProjekti")->isEnabled() && w().Action("mnuPoistProjekti")->isEnabled();
    }

    // The root node and an opened project, as the open-project dialog leaves them.
    void startWithRootAndProject(const QString &project)
    {
        // The setting and the record must exist before start(). Afterwards node 0 is the root and
        // node 1 the project.
        writeRootFolderSetting(f.root->path());
        recordProject(project, inRoot(project), {"etusivu.htm"});
        start();
        w().AddProjectNode(project);
        w().EnableCommands({"mnuSuljeProjekti", "mnuPoistProjekti"});
    }

private slots:
    void init()
    {
        TestCase::init();
        f.create();
    }

    void cleanup()
    {
        f.destroy();
        TestCase::cleanup();
    }

    // The root node comes from "wwwroot" at start; a folder that is gone is
    // told once and the run starts without the node.
    void startRestoresTheRootNode_data()
    {
        // "root" and "gone" are marks that the test turns into paths. The data function runs
        // before init(), so the fixture's folder is not there yet to be named here.
        QTest::addColumn<QString>("setting");
        QTest::addColumn<bool>("rootNode");
        QTest::newRow("root folder") << "root" << true;
        QTest::newRow("no setting") << "" << false;
        QTest::newRow("folder gone") << "gone" << false;
    }

    void startRestoresTheRootNode()
    {
        QFETCH(QString, setting);
        QFETCH(bool, rootNode);
        // Web files only, by name with letter case aside; no folders and no
        // hidden files.
        for (const char *name : {"sivu.htm", "Beta.HTML", "alku.css", "kuva.gif", ".x.htm"})
            writeBytes(inRoot(name), "<P>");
        // A folder with a web file's extension shows that the list goes by the kind of entry and
        // not by the name alone.
        QVERIFY(QDir().mkdir(inRoot("kansio.htm")));
        const QString gone = inRoot("poistettu");
        if (!setting.isEmpty())
            writeRootFolderSetting(setting == "root" ? f.root->path() : gone);
        // Queued ahead because the message appears during start().
        if (setting == "gone")
            script().expectMessage("Kelmiko 2.0");
        start();

        QVERIFY(w().isVisible());
        QCOMPARE(nodeCaptions(w().TreeView1), rootNode ? QStringList({"WWWRoot"}) : QStringList());
        if (setting == "gone") {
            QVERIFY(script().messages.first().text.contains(gone));
            // With the stored folder gone, the panel falls back to the current directory of the
            // process.
            QCOMPARE(w().PanelFolder(), QDir::currentPath());
        }
        if (!rootNode)
            return;
        const QTreeWidgetItem *node = w().TreeView1->currentItem();
        QCOMPARE(node->text(0), QString("WWWRoot"));
        // The two pictures are compared as images: the node must look different when it is
        // selected.
        QVERIFY(node->icon(0).pixmap(16, QIcon::Selected).toImage() != node->icon(0).pixmap(16).toImage());
        QCOMPARE(w().PanelFolder(), f.root->path());
        // Sorting by character code would put "Beta.HTML" first, since 'B' (66) comes before 'a'
        // (97). The picture, the hidden file and the folder are left out.
        QCOMPARE(listed(w().FileListBox1), QStringList({"alku.css", "Beta.HTML", "sivu.htm"}));
    }

    void treeClicksListTheNodesFolder()
    {
        // The tree becomes 0 WWWRoot, 1 Sivut, 2 Kadonnut, recorded but with its folder removed,
        // and 3 Tuntematon, which has no record.
        startWithRootAndProject("Sivut");
        recordProject("Kadonnut", inRoot("kadonnut"));
        QVERIFY(QDir(inRoot("kadonnut")).removeRecursively());
        w().AddProjectNode("Kadonnut");
        w().AddProjectNode("Tuntematon");

        clickNode(1);
        QCOMPARE(w().PanelFolder(), inRoot("Sivut"));
        QCOMPARE(listed(w().FileListBox1), QStringList({"etusivu.htm"}));
        // A node whose project is not recorded lists nothing new.
        clickNode(3);
        QCOMPARE(w().PanelFolder(), inRoot("Sivut"));
        // Moves the panel back to the root folder, so the later check can tell that the failed
        // click on node 2 left it there.
        clickNode(0);
        QCOMPARE(w().PanelFolder(), f.root->path());
        // A project folder that is gone is reported; the list keeps its folder.
        script().expectMessage("Kelmiko 2.0");
        clickNode(2);
        QVERIFY(script().messages.first().text.contains(inRoot("kadonnut")));
        QCOMPARE(w().PanelFolder(), f.root->path());
    }

    // Opened twice, a project has two nodes; closing one leaves the other.
    // The last project node closed disables the project commands.
    void closeProject()
    {
        startWithRootAndProject("Sivut");
        w().AddProjectNode("Sivut");
        w().Action("mnuSuljeProjekti")->trigger();
        QCOMPARE(nodeCaptions(w().TreeView1), QStringList({"WWWRoot", "Sivut"}));
        // One project node is left, so the commands must stay enabled.
        QVERIFY(projectCommandsEnabled());

        clickNode(1);
        w().Action("SuljeProjekti1")->trigger();
        QCOMPARE(nodeCaptions(w().TreeView1), QStringList({"WWWRoot"}));
        QCOMPARE(w().PanelFolder(), f.root->path());
        // Each command is checked by itself, because projectCommandsEnabled() is already false
        // when one of them is disabled.
        QVERIFY(!w().Action("mnuSuljeProjekti")->isEnabled());
        QVERIFY(!w().Action("mnuPoistProjekti")->isEnabled());
        // Closing removes the node only; the project's record stays in the store.
        QVERIFY(ProjectStore::exists("Sivut"));

        clickNode(0);
        // Called directly, since trigger() does nothing on a disabled action. This way the handler
        // itself has to refuse the root node.
        w().mnuSuljeProjektiClick();
        QCOMPARE(nodeCaptions(w().TreeView1), QStringList({"WWWRoot"}));
    }

    void deleteProject_data()
    {
        QTest::addColumn<bool>("confirmed");
        QTest::newRow("OK") << true;
        QTest::newRow("Cancel") << false;
    }

    void deleteProject()
    {
        QFETCH(bool, confirmed);
        startWithRootAndProject("Sivut");
        clickNode(1);
        script().expectMessage("Vahvista", confirmed ? QMessageBox::Ok : QMessageBox::Cancel);
        w().Action("PoistaProjekti1")->trigger();

        QCOMPARE(script().messages.first().text,
                 QString("Haluatko varmasti poistaa projektin?\r\nToiminto ei poista tiedostoja levyltä."));
        QCOMPARE(script().messages.first().buttons, QMessageBox::Ok | QMessageBox::Cancel);
        // After OK the record is gone and after Cancel it remains, so existence is the opposite of
        // confirmed. The node and the commands follow the same rule below.
        QCOMPARE(ProjectStore::exists("Sivut"), !confirmed);
        QCOMPARE(nodeCaptions(w().TreeView1), confirmed ? QStringList({"WWWRoot"}) : QStringList({"WWWRoot", "Sivut"}));
        QCOMPARE(projectCommandsEnabled(), !confirmed);
        // Holds for both answers: deleting a project removes its record, not its files.
        QVERIFY(QFileInfo::exists(inRoot("Sivut/etusivu.htm")));
        if (confirmed)
            QCOMPARE(w().PanelFolder(), f.root->path());

        // A node whose record is already gone is not deleted or asked about.
        if (!confirmed) {
            // Removes the record behind the tree's back. No answer is queued for the call that
            // follows, and both the root node and the project node must remain.
            ProjectStore::remove("Sivut");
            w().mnuPoistProjektiClick();
            QCOMPARE(w().TreeView1->topLevelItemCount(), 2);
        }
    }

    // A project called "WWWRoot" is taken for the root node: clicked, it
    // lists the root folder, and it is neither closed nor deleted.
    void projectNamedLikeTheRootNode()
    {
        startWithRootAndProject("Sivut");
        recordProject("WWWRoot", inRoot("oma"), {"oma.htm"});
        w().AddProjectNode("WWWRoot");
        // Moves the panel to the folder of "Sivut" first. Otherwise it would already show the root
        // folder, and the check after the next click would prove nothing.
        clickNode(1);
        clickNode(2);
        QCOMPARE(w().PanelFolder(), f.root->path());
        // Node 2 is current here. No confirmation is queued for the delete, as none is expected
        // for a node with the root's caption.
        w().Action("mnuSuljeProjekti")->trigger();
        w().Action("mnuPoistProjekti")->trigger();
        QCOMPARE(nodeCaptions(w().TreeView1), QStringList({"WWWRoot", "Sivut", "WWWRoot"}));
        QVERIFY(ProjectStore::exists("WWWRoot"));
    }

    // Without a root folder a lone project node stays: close and delete do nothing.
    void aLoneProjectNodeStays()
    {
        recordProject("Sivut", inRoot("Sivut"));
        start();
        QCOMPARE(w().TreeView1->topLevelItemCount(), 0);
        w().AddProjectNode("Sivut");
        // The handlers are called directly, so the result does not depend on whether the menu
        // items are enabled.
        w().mnuSuljeProjektiClick();
        w().mnuPoistProjektiClick();
        QCOMPARE(nodeCaptions(w().TreeView1), QStringList({"Sivut"}));
        QVERIFY(ProjectStore::exists("Sivut"));
    }

    void openSubFolder()
    {
        writeRootFolderSetting(f.root->path());
        QVERIFY(QDir().mkdir(inRoot("kuvat")));
        writeBytes(inRoot("kuvat/galleria.htm"), "<P>");
        start();
        // The dialog must open at the panel's folder. It is then moved to "kuvat" before the
        // cancel, so the panel would show it if a rejected choice were taken.
        script().expectDialog("dlgKansio", TestSupport::reject([this](QDialog *) {
            QCOMPARE(dlgKansio->lbKansio->Directory(), f.root->path());
            dlgKansio->lbKansio->setDirectory(inRoot("kuvat"));
        }));
        w().Action("AvaaAlikansio1")->trigger();
        QCOMPARE(w().PanelFolder(), f.root->path());

        script().expectDialog("dlgKansio", TestSupport::accept([this](QDialog *) {
            dlgKansio->lbKansio->setDirectory(inRoot("kuvat"));
        }));
        w().Action("mnuAvaaAlikansio")->trigger();
        QCOMPARE(w().PanelFolder(), inRoot("kuvat"));
        QCOMPARE(listed(w().FileListBox1), QStringList({"galleria.htm"}));
        // Opening a subfolder changes the file list alone and adds no node to the tree.
        QCOMPARE(nodeCaptions(w().TreeView1), QStringList({"WWWRoot"}));
    }

    void openAndDeleteFiles()
    {
        writeRootFolderSetting(f.root->path());
        writeBytes(inRoot("a.htm"), "<P>a</P>");
        writeBytes(inRoot("b.txt"), "b");
        start();

        selectFile("a.htm");
        w().Action("mnuAvaaTiedosto")->trigger();
        QCOMPARE(w().ActiveDocument()->Caption(), inRoot("a.htm"));

        selectFile("b.txt");
        // Two answers are queued and used in order, No by the first trigger and Cancel by the
        // second. Both must leave the file on disk.
        for (const QMessageBox::StandardButton answer : {QMessageBox::No, QMessageBox::Cancel})
            script().expectMessage("Vahvista", answer);
        w().Action("mnuPoistaTiedosto")->trigger();
        w().Action("mnuPoistaTiedosto")->trigger();
        QCOMPARE(script().messages.first().text, QString("Haluatko varmasti poistaa tiedoston?"));
        QCOMPARE(script().messages.first().buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        QVERIFY(QFileInfo::exists(inRoot("b.txt")));

        script().expectMessage("Vahvista", QMessageBox::Yes);
        w().Action("mnuPoistaTiedosto")->trigger();
        QVERIFY(!QFileInfo::exists(inRoot("b.txt")));
        // The list has to be refreshed after the deletion, without another click on the tree.
        QCOMPARE(listed(w().FileListBox1), QStringList({"a.htm"}));

        // Nothing selected, or a file gone since it was listed: no question.
        w().FileListBox1->setCurrentItem(nullptr);
        w().mnuPoistaTiedostoClick();
        selectFile("a.htm");
        // The row is still listed and selected, so the handler has to look at the disk before it
        // asks.
        QVERIFY(QFile::remove(inRoot("a.htm")));
        w().mnuPoistaTiedostoClick();
    }

    // A double-click opens the listed file itself, brackets in its name and all.
    void doubleClickOpensTheListedFile_data()
    {
        // Read as a wildcard, "sivu[1].htm" matches "sivu1.htm" and not itself, so the wrong file
        // would open. "osa[2].htm" would match none of the files, as there is no "osa2.htm".
        QTest::addColumn<QString>("name");
        QTest::newRow("plain") << "sivu.htm";
        QTest::newRow("brackets") << "sivu[1].htm";
        QTest::newRow("brackets, no twin") << "osa[2].htm";
    }

    void doubleClickOpensTheListedFile()
    {
        QFETCH(QString, name);
        writeRootFolderSetting(f.root->path());
        // Each file holds its own name, so the text of the opened document tells which one was
        // read.
        for (const char *file : {"sivu.htm", "sivu[1].htm", "sivu1.htm", "osa[2].htm"})
            writeBytes(inRoot(file), QByteArray("<P>") + file + "</P>");
        start();
        selectFile(name);
        QListWidget *list = w().FileListBox1;
        // As the window system delivers it: a click, then the double-click
        // (QTest's double-click alone brings no press with it).
        const QPoint at = list->visualItemRect(list->currentItem()).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
        // The click before the double-click must not open a document of its own.
        QCOMPARE(w().DocumentWindows().size(), 1);
        QCOMPARE(w().ActiveDocument()->Caption(), inRoot(name));
        QCOMPARE(w().ActiveDocument()->RichEdit1->text(), "<P>" + name + "</P>");

        // A file gone since it was listed opens nothing.
        QVERIFY(QFile::remove(inRoot(name)));
        w().FileListBox1DblClick();
        QCOMPARE(w().DocumentWindows().size(), 1);
    }

    void missingFolderKeepsTheList()
    {
        writeRootFolderSetting(f.root->path());
        start();
        const QString gone = inRoot("ei-ole");
        // SetPanelFolder() is called directly, so its exception reaches this catch. If nothing is
        // thrown, QFAIL ends the test.
        try {
            w().SetPanelFolder(gone);
            QFAIL("a folder that does not exist was taken");
        } catch (const EFileError &error) {
            QVERIFY(error.message().contains(gone));
        }
        QCOMPARE(w().PanelFolder(), f.root->path());
        // A null folder name is passed over: no exception, and the panel stays where it was.
        w().SetPanelFolder(QString());
        QCOMPARE(w().PanelFolder(), f.root->path());
    }

    void projectCommandsShowTheirDialogs_data()
    {
        // A command may name a toolbar button or an action; the test finds out which when it looks
        // it up.
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("dialog");
        QTest::newRow("new, menu") << "mnuUusiProjekti" << "dlgUusProjekti";
        QTest::newRow("new, button") << "btnUusP" << "dlgUusProjekti";
        QTest::newRow("new, tree") << "UusiProjekti1" << "dlgUusProjekti";
        QTest::newRow("open, menu") << "mnuAvaaProjekti" << "dlgAvaaProj";
        QTest::newRow("open, button") << "btnAvProj" << "dlgAvaaProj";
        QTest::newRow("open, tree") << "AvaaProjekti1" << "dlgAvaaProj";
        QTest::newRow("information") << "mnuProjektinTiedot" << "frmPtiedot";
    }

    void projectCommandsShowTheirDialogs()
    {
        QFETCH(QString, command);
        QFETCH(QString, dialog);
        recordProject("Sivut", inRoot("Sivut"));
        start();
        script().expectDialog(dialog, TestSupport::reject());
        // Buttons are tried first, and a null result means the name belongs to an action.
        if (QToolButton *button = w().Button(command))
            QTest::mouseClick(button, Qt::LeftButton);
        else
            w().Action(command)->trigger();
        // This is the row's real check: it fails if the command did not bring up the queued
        // dialog.
        script().verifyAllUsed();
    }
};

KELMIKO_TEST_MAIN(tst_ProjectPanel)

#include "tst_projectpanel.moc"
