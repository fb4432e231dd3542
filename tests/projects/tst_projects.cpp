/*
 * Drives the project commands through the real dialogs and checks what they leave in the store, on
 * the disk and in the main window. A test writes its settings, starts the windows, queues with
 * script() the dialogs and message boxes it expects, and then triggers the command. The queueing
 * has to come first, because the trigger returns only after the modal dialog has closed. The steps
 * inside a dialog run as handlers in the meantime, and their results reach the test through
 * captured variables.
 */
#include "support/TestSupport.h"

#include "ProjectFixtures.h"

#include "app/FileListBox.h"
#include "app/Main.h"
#include "components/DirectoryList.h"
#include "editor/TDocumentWindow.h"
#include "platform/TRegistry.h"
#include "platform/Windows1252.h"
#include "projects/ProjectList.h"
#include "projects/ProjectStore.h"
#include "projects/Unit2.h"
#include "projects/ptiedot.h"
#include "projects/uusip.h"
#include "settings/SettingsKey.h"
#include "settings/kansio.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>

#include <memory>

using TestSupport::readBytes;
using TestSupport::writeBytes;

namespace {

bool keyExists(const QString &path)
{
    TRegistry registry;
    return registry.KeyExists(path);
}

// A project without a key gives the same empty list as one without values. The callers compare
// whole lists, so the order of the names counts as well.
QStringList valueNamesOf(const QString &project)
{
    TRegistry registry;
    if (!registry.OpenKey(ProjectStore::keyPath(project), false))
        return {};
    return registry.GetValueNames();
}

// A new project's first page with the given "Luotu" text, as bytes on disk.
QByteArray expectedFirstPage(const QByteArray &created)
{
    // Thirteen line feeds part fourteen lines, three of them empty, and none follows the closing
    // HTML tag. The created text is the one part that varies between pages.
    return "<!DOCTYPE HTML PUBLIC \"-//IETF//DTD HTML//FI\">\n"
           "\n"
           "<HTML>\n"
           "\n"
           "<HEAD>\n"
           "<META HTTP-EQUIV=\"Content-type\" CONTENT=\"text/html; charset=iso-8859-1\">\n"
           "<META NAME=\"FORMATTER\" CONTENT=\"Kelmiko 2.0\">\n"
           "<!--Luotu: " + created + " -->\n"
           "<TITLE></TITLE>\n"
           "</HEAD>\n"
           "\n"
           "<BODY>\n"
           "</BODY>\n"
           "</HTML>";
}

QString today()
{
    return QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat);
}

// Sets the texts without moving the focus, so the folder field's enter handler, which adds the
// project's name, is not run by it and values.folder has to be the complete path. setEditText
// writes the edit line and does not pick an item of the list.
void fill(const NewProjectValues &values)
{
    dlgUusProjekti->txtNimi->setText(values.name);
    dlgUusProjekti->txtPKansio->setText(values.folder);
    dlgUusProjekti->cmbOletus->setEditText(values.pageName);
}

// visualItemRect gives viewport coordinates, so the viewport is what gets the click. The row has
// to exist, as item(row) is null beyond the end.
void clickRow(QListWidget *list, int row)
{
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
}

} // namespace

// QtTest runs a test once for each row of the _data slot that shares its name, with init() and
// cleanup() around each row, so no row sees the folder or the windows of another. The _data slot
// itself runs before init(), when f.root is not there yet; rows therefore hold names and flags,
// and the test builds the paths.
class tst_Projects : public TestSupport::TestCase
{
    Q_OBJECT

    ProjectForms f;

    TMainForm &w() { return f.window(); }
    QString inRoot(const QString &name) const { return f.inRoot(name); }
    void start() { f.start(); }

    // The three settings are written before the windows start. Tests that call start() alone run
    // without a root folder, an images name and a default page.
    void startWithRoot(const QString &images = QStringLiteral("kuvat"))
    {
        writeSettings({{SettingsKey::Wwwroot, f.root->path()},
                       {SettingsKey::Images, images},
                       {SettingsKey::Default, QStringLiteral("index.htm")}});
        start();
    }

    // The new-project command, with the dialog filled after its show handler
    // ran and OK pressed; the dialog's modal result.
    // `messages` are the captions of the message boxes expected on the way,
    // each answered with OK unless `answers` says otherwise.
    int newProject(const NewProjectValues &values, const QStringList &messages = {},
                   const QList<QMessageBox::StandardButton> &answers = {})
    {
        // Neither Accepted (1) nor Rejected (0), so a returned -1 tells that the dialog's handler
        // never ran.
        int result = -1;
        // accept() makes a handler that is called on the spot; the assignment keeps its result for
        // the test and also returns it to the script. The lambda holds references to locals, which
        // is sound because the dialog runs inside the trigger below, before this method returns.
        script().expectDialog("dlgUusProjekti", [&](QDialog *dialog) {
            return result = TestSupport::accept([&](QDialog *) { fill(values); })(dialog);
        });
        // Answers are matched by position and surplus ones are ignored: one message with the
        // answers {Ok, No} uses only Ok, and two messages with {Ok} answer the second with Ok too.
        for (qsizetype i = 0; i < messages.size(); ++i)
            script().expectMessage(messages[i], answers.value(i, QMessageBox::Ok));
        w().Action("mnuUusiProjekti")->trigger();
        return result;
    }

private slots:
    void init()
    {
        // The base class is set up first and cleaned up last, so the folder and the windows live
        // wholly inside its set-up.
        TestCase::init();
        f.create();
    }

    void cleanup()
    {
        f.destroy();
        TestCase::cleanup();
    }

    // --- The store ------------------------------------------------------------

    void firstPageIsFourteenLinesWithoutAFinalLineFeed()
    {
        const QString text = ProjectStore::firstPageText(QStringLiteral("2.1.2024 klo 9.05.00"));
        QCOMPARE(Windows1252::encode(text), expectedFirstPage("2.1.2024 klo 9.05.00"));
        // A line feed after the last line would make a fifteenth, empty piece here.
        QCOMPARE(text.split(QLatin1Char('\n')).size(), 14);
    }

    void storeRoundTripAndCaseInsensitiveNames()
    {
        // Written as beta, Alfa, gamma and listed as Alfa, beta, gamma: names() sorts and does not
        // follow the order of writing.
        ProjectStore::write(projectRecord("beta", "/b"));
        ProjectStore::write(projectRecord("Alfa", "/a"));
        ProjectStore::write(projectRecord("gamma", "/g"));
        QCOMPARE(*ProjectStore::names(), QStringList({"Alfa", "beta", "gamma"}));
        QCOMPARE(valueNamesOf("Alfa"), QStringList({"images", "cgi-bin", "Oletus", "Hakemisto", "luotu", "nimi"}));
        // Looked up in other letters than it was written in, the record still comes back with its
        // own spelling in nimi.
        const auto read = ProjectStore::read("ALFA");
        QVERIFY(read);
        QCOMPARE(read->hakemisto, QString("/a"));
        QCOMPARE(read->nimi, QString("Alfa"));
        QVERIFY(ProjectStore::exists("BETA"));
        // The result tells whether there was a project to remove, so the second call, in yet other
        // letters, returns false.
        QVERIFY(ProjectStore::remove("Beta"));
        QVERIFY(!ProjectStore::remove("beta"));
        QCOMPARE(*ProjectStore::names(), QStringList({"Alfa", "gamma"}));
        QVERIFY(!ProjectStore::read("beta"));
    }

    // --- New project ------------------------------------------------------------

    void newProjectRecordsMakesFoldersAndOpensItsFirstPage()
    {
        startWithRoot();
        // Set before the dialog is shown, so that the handler can see the show handler leave the
        // name alone while it fills the other fields.
        dlgUusProjekti->txtNimi->setText("Sivut");
        int result = -1;
        script().expectDialog("dlgUusProjekti", [&](QDialog *dialog) {
            return result = TestSupport::accept([](QDialog *) {
                // The show handler filled the folder and the page name from the settings.
                QCOMPARE(dlgUusProjekti->txtNimi->text(), QString("Sivut"));
                QCOMPARE(dlgUusProjekti->cmbOletus->currentText(), QString("index.htm"));
                // Stands for the user entering the folder field: the name is added to the root
                // folder from the settings, which gives the root followed by "/Sivut", the folder
                // compared below.
                dlgUusProjekti->txtPKansioEnter();
            })(dialog);
        });
        QTest::mouseClick(w().Button("btnUusP"), Qt::LeftButton);
        QCOMPARE(result, int(QDialog::Accepted));

        const QString folder = inRoot("Sivut");
        QCOMPARE(valueNamesOf("Sivut"), QStringList({"images", "cgi-bin", "Oletus", "Hakemisto", "luotu", "nimi"}));
        const auto stored = ProjectStore::read("Sivut");
        QCOMPARE(stored->images, QString("kuvat"));
        QCOMPARE(stored->cgiBin, QString("cgi-bin"));
        QCOMPARE(stored->oletus, QString("index.htm"));
        QCOMPARE(stored->hakemisto, folder);
        // The record holds the date alone, while the page's text goes on after the date with a
        // space and more.
        QCOMPARE(stored->luotu, today());
        QCOMPARE(stored->nimi, QString("Sivut"));
        // entryList sorts by name. "kuvat" is the images setting, and "cgi-bin" is made without
        // any setting.
        QCOMPARE(QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList({"cgi-bin", "kuvat"}));

        const QString page = folder + "/index.htm";
        const QByteArray bytes = readBytes(page);
        // The time in the page cannot be known beforehand, so it is cut out and put into the
        // expected page. Index 7 is the eighth line: mid(11) drops the eleven characters of
        // "<!--Luotu: " and chopped(4) drops " -->". The comparison below then covers the whole
        // page, and the check before it makes sure that the cut-out part begins with today's date.
        const QByteArray created = bytes.split('\n').value(7).mid(11).chopped(4);
        QVERIFY2(created.startsWith(today().toLatin1() + ' '), created.constData());
        QCOMPARE(bytes, expectedFirstPage(created));

        QCOMPARE(w().ActiveDocument()->Caption(), page);
        QVERIFY(!w().ActiveDocument()->RichEdit1->isModified());
        // The root folder setting gives the tree its "WWWRoot" node; a run without the setting
        // shows the project's node alone.
        QCOMPARE(nodeCaptions(w().TreeView1), QStringList({"WWWRoot", "Sivut"}));
        QCOMPARE(w().TreeView1->currentItem()->text(0), QString("Sivut"));
        QCOMPARE(w().PanelFolder(), folder);
        QCOMPARE(listed(w().FileListBox1), QStringList({"index.htm"}));
        QVERIFY(w().Action("mnuSuljeProjekti")->isEnabled());
        QVERIFY(w().Action("mnuPoistProjekti")->isEnabled());
    }

    // The first page's name as typed and left with Enter, also where it
    // begins an item ("index.htm" of "index.html") or is one in other letters.
    void typedFirstPageNameIsTheOneMade_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("beginning an item") << "index.htm";
        QTest::newRow("an item in other letters") << "Default.htm";
    }

    void typedFirstPageNameIsTheOneMade()
    {
        QFETCH(QString, typed);
        startWithRoot();
        int result = -1;
        script().expectDialog("dlgUusProjekti", [&](QDialog *dialog) {
            // accept() would press OK itself. Here the Return key at the end of the handler has to
            // close the dialog, so the handler is only run on the shown dialog.
            return result = TestSupport::runShown(dialog, [&](QDialog *) {
                dlgUusProjekti->txtNimi->setText("Sivut");
                dlgUusProjekti->txtPKansioEnter();
                QLineEdit *name = dlgUusProjekti->cmbOletus->lineEdit();
                dlgUusProjekti->cmbOletus->setFocus();
                name->clear();
                // Typed key by key, because the completer of an editable combo box acts on typing
                // and not on a text set from code. Completion could turn "index.htm" into
                // "index.html" or put an item's own letters in place of the typed ones.
                QTest::keyClicks(name, typed);
                QTest::keyClick(name, Qt::Key_Return);
            });
        });
        w().Action("mnuUusiProjekti")->trigger();

        QCOMPARE(result, int(QDialog::Accepted));
        QCOMPARE(ProjectStore::read("Sivut")->oletus, typed);
        // Lists the name as the disk has it, so a longer name, other letters or a second file
        // would all show.
        QCOMPARE(QDir(inRoot("Sivut")).entryList(QDir::Files), QStringList{typed});
    }

    // A folder that was there already gets no sub-folders; an existing page
    // is replaced only after the question.
    void existingFolderAndPage_data()
    {
        QTest::addColumn<bool>("replace");
        QTest::newRow("replaced") << true;
        QTest::newRow("kept") << false;
    }

    void existingFolderAndPage()
    {
        QFETCH(bool, replace);
        startWithRoot();
        const QString folder = inRoot("Vanha");
        // The folder has to exist before the command runs: this is what keeps "cgi-bin" and
        // "kuvat" from being made in it, as checked below.
        QVERIFY(QDir().mkdir(folder));
        writeBytes(folder + "/index.htm", "vanha sivu");
        // Cancel answers only the question about the page. The dialog is accepted in both rows,
        // and the project is recorded and shown in the tree; what differs is the page on disk and
        // whether a document window opens.
        QCOMPARE(newProject({"Vanha", folder, "index.htm"}, {"Vahvista"}, {replace ? QMessageBox::Ok : QMessageBox::Cancel}),
                 int(QDialog::Accepted));

        QCOMPARE(script().messages.first().text,
                 QString("Tiedosto on jo olemassa!\r\nHaluatko korvata olemassa olevan tiedosto?"));
        QCOMPARE(script().messages.first().buttons, QMessageBox::Ok | QMessageBox::Cancel);
        QVERIFY(ProjectStore::exists("Vanha"));
        QVERIFY(QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());
        QCOMPARE(readBytes(folder + "/index.htm").startsWith("<!DOCTYPE"), replace);
        QCOMPARE(w().DocumentWindows().size(), replace ? 1 : 0);
        QCOMPARE(nodeCaptions(w().TreeView1), QStringList({"WWWRoot", "Vanha"}));
    }

    // A first page that is open already: the window shows the new page at
    // once when it holds no unsaved changes; otherwise the user chooses.
    void openFirstPageShowsTheNewPage_data()
    {
        QTest::addColumn<bool>("edited");
        QTest::addColumn<QMessageBox::StandardButton>("answer");
        QTest::addColumn<bool>("newPageShown");
        // The unedited window raises no second question, so NoButton only fills the column and is
        // never given as an answer.
        QTest::newRow("not edited") << false << QMessageBox::NoButton << true;
        QTest::newRow("edited, the new page taken") << true << QMessageBox::Yes << true;
        QTest::newRow("edited, the changes kept") << true << QMessageBox::No << false;
    }

    void openFirstPageShowsTheNewPage()
    {
        QFETCH(bool, edited);
        QFETCH(QMessageBox::StandardButton, answer);
        QFETCH(bool, newPageShown);
        startWithRoot();
        const QString folder = inRoot("Vanha");
        QVERIFY(QDir().mkdir(folder));
        const QString page = folder + "/index.htm";
        writeBytes(page, "vanha sivu");
        w().OpenFile(page, false);
        TDocumentWindow *window = w().ActiveDocument();
        // An edit through the editor sets its modified flag, which is what brings up the second
        // question.
        if (edited)
            window->RichEdit1->replaceSelection("muokattu ");
        // Taken after the edit, as this is the text that has to remain when the user keeps the
        // changes.
        const QString oldText = window->documentText();

        // The first question is about replacing the file on disk, the second about the changes in
        // the open window. Both have the same caption, so they are told apart by order.
        QStringList messages{"Vahvista"};
        if (edited)
            messages << "Vahvista";
        QCOMPARE(newProject({"Vanha", folder, "index.htm"}, messages, {QMessageBox::Ok, answer}), int(QDialog::Accepted));

        QCOMPARE(script().messages.size(), messages.size());
        // The same pointer as before: the page is shown in the window that was open, without a
        // second one for the same file.
        QCOMPARE(w().DocumentWindows(), QList<TDocumentWindow *>{window});
        QCOMPARE(w().ActiveDocument(), window);
        // Line ends are made plain line feeds, so the comparison with the editor's text does not
        // depend on how the file stores them.
        const QString onDisk = Windows1252::decode(readBytes(page)).replace("\r\n", "\n");
        QVERIFY(onDisk.startsWith("<!DOCTYPE"));
        QCOMPARE(window->documentText(), newPageShown ? onDisk : oldText);
        // The file is replaced on disk in all three rows. When the changes are kept, the window
        // differs from the new file and so still counts as modified.
        QCOMPARE(window->RichEdit1->isModified(), !newPageShown);
        QCOMPARE(w().StatusText(3), QString(newPageShown ? "Ei Muokattu" : "Muokattu"));
    }

    void nameThatDiffersOnlyInCaseIsRefused()
    {
        startWithRoot();
        ProjectStore::write(projectRecord("Sivut", inRoot("Sivut")));
        // The refusal comes after the dialog has closed, hence Accepted with nothing made.
        // Unusable texts are handled otherwise: there the dialog stays open.
        QCOMPARE(newProject({"SIVUT", inRoot("SIVUT"), "index.htm"}, {"Projektia ei luoda."}), int(QDialog::Accepted));

        QCOMPARE(script().messages.first().text, QString("Projekti on jo olemassa!\r\n"));
        QCOMPARE(*ProjectStore::names(), QStringList({"Sivut"}));
        QCOMPARE(ProjectStore::read("Sivut")->hakemisto, inRoot("Sivut"));
        QVERIFY(!QFileInfo::exists(inRoot("SIVUT")));
        QCOMPARE(nodeCaptions(w().TreeView1), QStringList({"WWWRoot"}));
        QVERIFY(w().DocumentWindows().isEmpty());
    }

    // Without a root folder setting the user is warned and the project is
    // still made; an empty images name makes no images folder.
    void missingRootFolderSettingWarnsAndCreationGoesOn()
    {
        start();
        const QString folder = inRoot("Ilman");
        // The result is Rejected although the record, the folder and the page checked below are
        // there, so it does not tell on its own whether a project was made.
        QCOMPARE(newProject({"Ilman", folder, "sivu.htm"}, {"Asetukset"}), int(QDialog::Rejected));

        QCOMPARE(script().messages.first().text, QString("Projekti kansiota ei ole määritelty!"));
        // start() alone leaves this key unmade, as unusableTextsAreRefused checks; it is there
        // once a project has been created.
        QVERIFY(keyExists(SettingsKey::Path));
        const auto stored = ProjectStore::read("Ilman");
        QVERIFY(stored);
        QCOMPARE(stored->images, QString());
        // The empty images name is still stored as a value. Comparing the text alone would not
        // show this, since QCOMPARE takes a null and an empty QString as equal.
        QVERIFY(valueNamesOf("Ilman").contains("images"));
        QCOMPARE(QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList({"cgi-bin"}));
        QVERIFY(readBytes(folder + "/sivu.htm").startsWith("<!DOCTYPE"));
        QCOMPARE(nodeCaptions(w().TreeView1), QStringList({"Ilman"}));
    }

    // Texts that cannot make a project are refused before anything is
    // written, and the dialog stays open with them.
    void unusableTextsAreRefused_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("withFolder");
        QTest::addColumn<QString>("page");
        QTest::newRow("empty name") << "" << true << "index.htm";
        QTest::newRow("slash in name") << "a/b" << true << "index.htm";
        QTest::newRow("backslash in name") << "a\\b" << true << "index.htm";
        QTest::newRow("parent as name") << ".." << true << "index.htm";
        QTest::newRow("empty folder") << "Sivut" << false << "index.htm";
        QTest::newRow("empty page") << "Sivut" << true << "";
        QTest::newRow("page outside") << "Sivut" << true << "../index.htm";
    }

    void unusableTextsAreRefused()
    {
        QFETCH(QString, name);
        QFETCH(bool, withFolder);
        QFETCH(QString, page);
        start();
        const QString folder = withFolder ? inRoot("x") : QString();
        // The handler presses OK itself and the dialog is dismissed only afterwards, so the
        // visibility check proves that the refused OK did not close it.
        script().expectDialog("dlgUusProjekti", TestSupport::reject([&](QDialog *dialog) {
            fill({name, folder, page});
            QTest::mouseClick(dlgUusProjekti->OKBtn, Qt::LeftButton);
            QVERIFY(dialog->isVisible());
        }));
        script().expectMessage("Projektia ei luoda.");
        w().Action("mnuUusiProjekti")->trigger();

        QVERIFY(!script().messages.first().text.isEmpty());
        // The fields still hold the refused texts after the dialog has gone, so nothing was
        // trimmed or reset on the way.
        QCOMPARE(dlgUusProjekti->txtNimi->text(), name);
        QCOMPARE(dlgUusProjekti->txtPKansio->text(), folder);
        QCOMPARE(dlgUusProjekti->cmbOletus->currentText(), page);
        // Neither the settings key nor anything in the root folder was made: the texts are checked
        // before the first write.
        QVERIFY(!keyExists(SettingsKey::Path));
        QVERIFY(QDir(f.root->path()).isEmpty());
    }

    // Moving into the folder field adds the name once, however often the
    // user passes through it.
    void folderFieldTakesTheNameOnce()
    {
        start();
        script().expectDialog("dlgUusProjekti", TestSupport::reject([this](QDialog *dialog) {
            QCOMPARE(dialog->focusWidget(), dlgUusProjekti->txtNimi);
            // Focus moves only within the active window.
            QApplication::setActiveWindow(dialog);
            QVERIFY(QTest::qWaitForWindowActive(dialog));
            QCOMPARE(QApplication::focusWidget(), dlgUusProjekti->txtNimi);
            // The folder is given without the name. The first pass makes "web" into "web/Sivut";
            // the second finds the name at the end already and has to leave it, not make
            // "web/Sivut/Sivut".
            fill({"Sivut", inRoot("web"), "index.htm"});
            for (int pass = 0; pass < 2; ++pass) {
                dlgUusProjekti->txtPKansio->setFocus(Qt::TabFocusReason);
                QCOMPARE(dlgUusProjekti->txtPKansio->text(), inRoot("web/Sivut"));
                // The focus has to leave the field, because setFocus on a widget that already has
                // it sends no new focus event and the next pass would test nothing.
                dlgUusProjekti->cmbOletus->setFocus(Qt::TabFocusReason);
            }
            // An empty folder does not become one at the top of the file system.
            dlgUusProjekti->txtPKansio->clear();
            dlgUusProjekti->txtPKansio->setFocus(Qt::TabFocusReason);
            QCOMPARE(dlgUusProjekti->txtPKansio->text(), QString());
        }));
        w().Action("mnuUusiProjekti")->trigger();
    }

    // A page that cannot be written, or that the editor does not open, is
    // reported; the project is still shown and listed.
    void firstPageFailuresAreShown_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("message");
        // A folder called index.htm stands where the page should be written. The system's wording
        // is not compared, only that the message names the page.
        QTest::newRow("folder in the way") << "index.htm" << "index.htm";
        QTest::newRow("type not opened") << "sivu.php" << "Ohjelma ei tue tätä tiedostomuotoa!";
    }

    void firstPageFailuresAreShown()
    {
        QFETCH(QString, page);
        QFETCH(QString, message);
        startWithRoot();
        const QString folder = inRoot("Esteet");
        // Makes the project's folder and the obstacle inside it in one call. In the sivu.php row
        // the obstacle has another name than the page and does not matter.
        QVERIFY(QDir().mkpath(folder + "/index.htm"));
        newProject({"Esteet", folder, page}, {"Virhe!"});

        QVERIFY2(script().messages.first().text.contains(message), qPrintable(script().messages.first().text));
        QCOMPARE(script().messages.first().icon, QMessageBox::Critical);
        QVERIFY(w().DocumentWindows().isEmpty());
        QCOMPARE(nodeCaptions(w().TreeView1), QStringList({"WWWRoot", "Esteet"}));
        QCOMPARE(w().PanelFolder(), folder);
    }

    // A project folder that cannot be made stops the creation before the
    // record: the user is told the folder and the system's reason, and
    // nothing is left that points at nothing.
    void unmakeableFolderWritesNoRecord_data()
    {
        QTest::addColumn<QString>("folderName");
        QTest::addColumn<bool>("readOnlyRoot");
        // Only the last level of the path is made by the command, so a parent that is not there is
        // an error and not a folder to create.
        QTest::newRow("parent missing") << "puuttuu/Sivut" << false;
        // Longer than the 255 characters that common file systems allow for one name, so the
        // system itself refuses it.
        QTest::newRow("300-character name") << QString(300, 'n') << false;
        QTest::newRow("root folder not writable") << "Sivut" << true;
    }

    void unmakeableFolderWritesNoRecord()
    {
        QFETCH(QString, folderName);
        QFETCH(bool, readOnlyRoot);
        startWithRoot();
        const QString folder = inRoot(folderName);
        // Held in a lambda because the read-only row has to run as an unprivileged user:
        // permission bits do not stop a superuser. The checks inside return from the lambda only,
        // which is why nothing follows its call.
        const auto create = [&] {
            // The permission is taken away only now, after the windows have started, and given
            // back right after the attempt, before the checks on the message.
            if (readOnlyRoot)
                QVERIFY(QFile::setPermissions(f.root->path(), QFile::ReadOwner | QFile::ExeOwner));
            QCOMPARE(newProject({"Sivut", folder, "index.htm"}, {"Virhe!"}), int(QDialog::Accepted));
            QFile::setPermissions(f.root->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            const TestSupport::ShownMessage message = script().messages.first();
            QVERIFY2(message.text.startsWith("Kansiota " + folder + " ei voi luoda:\r\n"), qPrintable(message.text));
            // The part after the first line break: "Kansiota X ei voi luoda:\r\nreason" gives
            // "reason". Its words depend on the system, so only its presence is checked.
            QVERIFY2(message.text.section("\r\n", 1, 1).size() > 1, qPrintable(message.text)); // the reason
            QCOMPARE(message.icon, QMessageBox::Critical);
            QVERIFY(!ProjectStore::exists("Sivut"));
            QCOMPARE(w().PanelFolder(), f.root->path());
            QCOMPARE(nodeCaptions(w().TreeView1), QStringList({"WWWRoot"}));
            QVERIFY(w().DocumentWindows().isEmpty());
        };
        if (readOnlyRoot)
            TestSupport::asUnprivilegedUser(create, {f.root->path()});
        else
            create();
    }

    // The images folder's name comes from the store: one that leads out of
    // the project is refused as a page name that does.
    void imagesSettingOutsideTheProjectIsRefused()
    {
        startWithRoot("../ulkona");
        // The name, the folder and the page are all usable, which leaves the images setting as the
        // one thing to refuse. From the project's folder "../ulkona" would lead to "ulkona"
        // directly under the root.
        newProject({"Sivut", inRoot("Sivut"), "index.htm"}, {"Projektia ei luoda."});
        QVERIFY2(script().messages.first().text.contains("../ulkona"), qPrintable(script().messages.first().text));
        QVERIFY(!ProjectStore::exists("Sivut"));
        QVERIFY(QDir(f.root->path()).isEmpty()); // neither the project nor "ulkona" beside it
    }

    void browseTakesTheFolderOnlyOnOk()
    {
        start();
        dlgUusProjekti->txtPKansio->setText("ennen");
        // The handler does choose another folder, so the unchanged "ennen" shows that the choice
        // is dropped on Cancel.
        script().expectDialog("dlgKansio", TestSupport::reject([this](QDialog *) {
            dlgKansio->lbKansio->setDirectory(f.root->path());
        }));
        dlgUusProjekti->btnSelaaClick();
        QCOMPARE(dlgUusProjekti->txtPKansio->text(), QString("ennen"));
        // No folder is chosen this time: the root path that arrives in the field is the one
        // lbKansio still holds from the showing before.
        script().expectDialog("dlgKansio", TestSupport::accept());
        QTest::mouseClick(dlgUusProjekti->btnSelaa, Qt::LeftButton);
        QCOMPARE(dlgUusProjekti->txtPKansio->text(), f.root->path());
    }

    void projectDialogsHaveTheirHelpPages()
    {
        start();
        QTest::mouseClick(dlgUusProjekti->HelpBtn, Qt::LeftButton);
        QTest::mouseClick(dlgAvaaProj->HelpBtn, Qt::LeftButton);
        QCOMPARE(script().helpRequests.size(), 2);
        // Requests are kept in the order of the clicks: 363 goes with the new-project dialog and
        // 362 with the open-project dialog.
        QCOMPARE(script().helpRequests[0].context, 363);
        QCOMPARE(script().helpRequests[1].context, 362);
        for (const TestSupport::HelpRequest &request : script().helpRequests)
            QVERIFY2(QFileInfo::exists(request.topicPath), qPrintable(request.topicPath));
    }

    // --- Open project -------------------------------------------------------------

    void openProjectPutsItIntoTheTree()
    {
        start();
        // Without any project the user is told, and the list keeps what it held.
        script().expectDialog("dlgAvaaProj", TestSupport::reject());
        script().expectMessage("Ei projekteja");
        w().Action("mnuAvaaProjekti")->trigger();
        QCOMPARE(script().messages.first().text,
                 QString("Rekisterissä ei ole yhtään projektia,\nLisää projekti valitsemalla Tiedosto/Uusi Projekti"));
        QCOMPARE(dlgAvaaProj->ListBox1->count(), 0);

        // Recorded while the windows are running, so the next showing has to read the store again.
        // The list is sorted, which puts beta on row 1 though it was written first.
        recordProject("beta", inRoot("b"), {"etusivu.htm"});
        recordProject("Alfa", inRoot("a"));
        // OK with nothing selected does nothing.
        script().expectDialog("dlgAvaaProj", TestSupport::accept([](QDialog *) {
            QCOMPARE(listed(dlgAvaaProj->ListBox1), QStringList({"Alfa", "beta"}));
        }));
        QTest::mouseClick(w().Button("btnAvProj"), Qt::LeftButton);
        QCOMPARE(w().TreeView1->topLevelItemCount(), 0);

        script().expectDialog("dlgAvaaProj", TestSupport::accept([](QDialog *) { clickRow(dlgAvaaProj->ListBox1, 1); }));
        w().Action("mnuAvaaProjekti")->trigger();
        QCOMPARE(nodeCaptions(w().TreeView1), QStringList({"beta"}));
        QCOMPARE(w().PanelFolder(), inRoot("b"));
        QCOMPARE(listed(w().FileListBox1), QStringList({"etusivu.htm"}));
        for (const char *name : {"mnuSuljeProjekti", "mnuPoistProjekti"})
            QVERIFY2(w().Action(name)->isEnabled(), name);
        QVERIFY(w().Button("btnSuljeP")->isEnabled());
        // The button and the menu action for removing a project differ here: mnuPoistProjekti is
        // enabled and btnPoisP is not.
        QVERIFY(!w().Button("btnPoisP")->isEnabled());

        // The selection stays over the next show; a project gone since then
        // opens nothing.
        script().expectDialog("dlgAvaaProj", TestSupport::accept([](QDialog *) {
            QCOMPARE(ProjectList::selectedName(dlgAvaaProj->ListBox1), QString("beta"));
            // Removed between the showing and OK, so the list still offers a name that the store
            // no longer has. The tree keeps the one node from the earlier opening.
            ProjectStore::remove("beta");
        }));
        w().Action("mnuAvaaProjekti")->trigger();
        QCOMPARE(nodeCaptions(w().TreeView1), QStringList({"beta"}));
    }

    // --- Project information ------------------------------------------------------

    void informationWindowShowsTheStoredValues()
    {
        start();
        script().expectDialog("frmPtiedot", TestSupport::accept());
        script().expectMessage("Ei projekteja");
        w().Action("mnuProjektinTiedot")->trigger();

        ProjectStore::ProjectRecord first = projectRecord("Eka", "/srv/eka");
        // An empty value between filled ones shows that its label is left empty and the others do
        // not move up.
        first.images.clear();
        ProjectStore::write(first);
        // A label that guesses its format would take this folder as markup and drop the tags from
        // view. The text format is checked below, since text() returns the same string either way.
        ProjectStore::write(projectRecord("Toka", "/srv/<b>toka</b>"));
        // In the order folder, images folder, cgi-bin folder, first page, creation date; the
        // expected lists below follow it.
        const auto labels = [] {
            return QStringList{frmPtiedot->lblKansio->text(), frmPtiedot->lblKKansio->text(),
                               frmPtiedot->lblOkansio->text(), frmPtiedot->lblDefault->text(),
                               frmPtiedot->lblDate->text()};
        };
        script().expectDialog("frmPtiedot", TestSupport::accept([&](QDialog *) {
            QCOMPARE(listed(frmPtiedot->ListBox1), QStringList({"Eka", "Toka"}));
            // QStringList(5) is five empty strings, not a list holding the number: nothing is
            // filled in before a project is chosen.
            QCOMPARE(labels(), QStringList(5));
            clickRow(frmPtiedot->ListBox1, 0);
            QCOMPARE(labels(), QStringList({"/srv/eka", "", "cgi-bin", "index.htm", "1.2.2003"}));
            // The values have to follow the keyboard as well as the mouse.
            QTest::keyClick(frmPtiedot->ListBox1, Qt::Key_Down);
            QCOMPARE(labels(), QStringList({"/srv/<b>toka</b>", "kuvat", "cgi-bin", "index.htm", "1.2.2003"}));
            QCOMPARE(frmPtiedot->lblKansio->textFormat(), Qt::PlainText);
        }));
        w().Action("mnuProjektinTiedot")->trigger();

        // Shown again: the selection stays, the values are empty until it is clicked.
        script().expectDialog("frmPtiedot", TestSupport::accept([&](QDialog *) {
            QCOMPARE(frmPtiedot->ListBox1->currentItem()->text(), QString("Toka"));
            QCOMPARE(labels(), QStringList(5));
            // Row 1 is current already, so this click changes no selection; the values must come
            // from the click itself.
            clickRow(frmPtiedot->ListBox1, 1);
            QCOMPARE(labels().first(), QString("/srv/<b>toka</b>"));
        }));
        w().Action("mnuProjektinTiedot")->trigger();
        QVERIFY(!frmPtiedot->Button1->isDefault());
    }

    // In the middle of the screen at every showing, also after a project
    // was clicked and its values made the window wider.
    void informationWindowIsCentredAtEveryShowing()
    {
        start();
        // The 120 letters make the folder's label, and with it the window, much wider once the
        // project is clicked.
        ProjectStore::write(projectRecord("Eka", "/srv/" + QString(120, 'k')));
        const auto centred = [](QDialog *shown) {
            const QRect available = shown->screen()->availableGeometry();
            const QPoint offset = shown->frameGeometry().center() - available.center();
            // Centres are whole pixels, so halves get lost in rounding. The limit is on the sum of
            // both offsets: (1, 1) passes and (2, 1) does not.
            QVERIFY2(offset.manhattanLength() <= 2, qPrintable(QString("%1, %2").arg(offset.x()).arg(offset.y())));
        };
        script().expectDialog("frmPtiedot", TestSupport::accept([&](QDialog *shown) {
            centred(shown);
            clickRow(frmPtiedot->ListBox1, 0);
        }));
        w().Action("mnuProjektinTiedot")->trigger();
        // The window enters this showing with the width it got from the click, so a position kept
        // from the first showing would now be off centre.
        script().expectDialog("frmPtiedot", TestSupport::accept(centred));
        w().Action("mnuProjektinTiedot")->trigger();
    }
};

// The test class with Q_OBJECT is declared in a .cpp, so the moc output has to be included after
// it.
KELMIKO_TEST_MAIN(tst_Projects)

#include "tst_projects.moc"
