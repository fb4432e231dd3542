/*
 * Tests the chooser for new documents, the second chooser that lists recorded templates, and the
 * calls into the wizard module. Each test gets fresh forms from TemplateForms, queues the answers
 * it expects, then triggers a command or shows a dialog and checks documents, texts and messages
 * afterwards. Answers are queued first because the dialogs run inside the triggering call. The
 * wizard tests redirect the module folder to a fake wizard, an empty folder or a module that lacks
 * the entry point.
 */
#include "support/TestSupport.h"

#include "TemplateForms.h"

#include "platform/Modules.h"
#include "templates/ChoiceListBox.h"
#include "templates/TemplateStore.h"

#include <QLabel>
#include <QToolButton>

namespace {

// visualItemRect() gives viewport coordinates, so the click goes to the viewport and not to the
// list. The row must exist and be in view.
void clickItem(TChoiceListBox *list, int row)
{
    const QRect rect = list->visualItemRect(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
}

// Answers a chooser: picks the row (none for -1) and presses OK.
TestSupport::DialogScript chooseAndPressOk(int row)
{
    // The cast is unchecked, so this script suits just the two choosers. Its OK click normally
    // closes the dialog, and accept() then presses nothing more.
    return TestSupport::accept([row](QDialog *dialog) {
        auto *chooser = static_cast<TdlgUusidok *>(dialog);
        if (row >= 0)
            clickItem(chooser->lbDokumentit, row);
        QTest::mouseClick(chooser->OKBtn, Qt::LeftButton);
    });
}

QStringList itemTexts(const QListWidget *list)
{
    QStringList texts;
    for (int row = 0; row < list->count(); ++row)
        texts << list->item(row)->text();
    return texts;
}

const QString NoTemplatesText =
    QString::fromUtf8("Rekisterissä ei ole yhtään pohjaa,\nLisää pohja valitsemalla Tiedosto/Tallenna Nimellä...");

} // namespace

// QtTest pairs a slot with the one of the same name ending in _data and runs it once for each row
// added there.
class tst_NewPage : public TestSupport::TestCase
{
    Q_OBJECT

    TemplateForms f;
    // Valid between f.create() and f.destroy(), that is, inside a test function.
    TMainForm &w() { return *f.window; }

    // A template page on disk, recorded under its title.
    QString recordedTemplate(const QString &title, const QString &name)
    {
        const QString path = f.path(name);
        // The page is written as Latin-1, so an "ä" in a title takes one byte. The title
        // "Kotisivu" gives the line <TITLE>Kotisivu</TITLE>, which a later test expects back as
        // the document text.
        writeBytes(path, QStringLiteral("<TITLE>%1</TITLE>\n").arg(title).toLatin1());
        TemplateStore::record(title, path);
        return path;
    }

private slots:
    void init()
    {
        // The base goes first, so that the private home and the scripted handlers are in place
        // before the forms are created.
        TestCase::init();
        f.create();
    }

    void cleanup()
    {
        // The forms go before the base checks the script, so a question asked while they close is
        // still answered from it, and fails the test if unexpected.
        f.destroy();
        // Wizard tests leave the module folder pointing at one of their own, which may be a
        // temporary folder already deleted.
        Modules::setDirectory(QStringLiteral(KELMIKO_TEST_MODULE_DIR));
        TestCase::cleanup();
    }

    void eachItemIsDescribedWhenChosen_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("description");
        const char *const kinds[][2] = {
            {"Tyhjä dokumentti", "Tyhjä ikkuna ilman tekstiä"},
            {"Tyhjä HTML sivu", "Tyhjä HTML sivu jossa on alkurunko"},
            {"Sivun valmiista mallista", "Sivu tallennetun pohjan mukaan"},
            {"Ohjattu HTML sivu", "HTML sivu ohjatulla toiminnolla"},
            {"Ohjattu kehys sivu", "HTML kehys sivu ohjatulla toiminnolla"},
            {"Ohjattu JavaScript sivu", "JavaScript sivu ohjatulla toiminnolla"},
            {"Ohjattu lomake sivu", "Lomake sivu ohjatulla toiminnolla"},
            {"Ohjattu taulukko sivu", "Taulukko sivu ohjatulla toiminnolla"},
        };
        for (int row = 0; row < int(std::size(kinds)); ++row)
            QTest::addRow("%d", row) << row << QString::fromUtf8(kinds[row][0]) << QString::fromUtf8(kinds[row][1]);
    }

    // By mouse on the item, and by the arrow keys onto it from its neighbour.
    void eachItemIsDescribedWhenChosen()
    {
        QFETCH(int, row);
        QFETCH(QString, item);
        QFETCH(QString, description);
        TChoiceListBox *list = dlgUusidok->lbDokumentit;
        dlgUusidok->show();
        // Checked before item(row) is used, since that would be null for a row the list lacks.
        QCOMPARE(list->count(), 8);
        QCOMPARE(list->item(row)->text(), item);

        clickItem(list, row);
        QCOMPARE(dlgUusidok->stxSelitys->text(), description);

        // A selection the program makes is no choice of the user's.
        list->setCurrentRow(row == 0 ? 1 : row - 1);
        // The neighbour is now current, yet the text still belongs to the row clicked before.
        QCOMPARE(dlgUusidok->stxSelitys->text(), description);
        // Cleared so that the text checked below can come from the key press alone.
        dlgUusidok->stxSelitys->clear();
        // Row 0 is reached from row 1 with Up, and the others from the row above with Down: for
        // row 3 the current row was set to 2.
        QTest::keyClick(list, row == 0 ? Qt::Key_Up : Qt::Key_Down);
        QCOMPARE(list->ItemIndex(), row);
        QCOMPARE(dlgUusidok->stxSelitys->text(), description);
        dlgUusidok->hide();
    }

    // The list takes the focus with its first row current but not selected:
    // moving onto that row with the keyboard chooses it all the same.
    void keyboardChoosesTheFirstRow()
    {
        const QString path = recordedTemplate("Kotisivu", "koti.htm");
        script().expectDialog("dlgUusidok1", TestSupport::reject([&](QDialog *) {
            TChoiceListBox *list = dlgUusidok1->lbDokumentit;
            // A widget gets the keyboard focus only in an active window, and activation may arrive
            // late, so the next line waits for it while events are processed.
            dlgUusidok1->activateWindow();
            QTRY_VERIFY(list->hasFocus());
            // ItemIndex() follows the selection and not the current row, so it is -1 here although
            // the first row is current.
            QCOMPARE(list->ItemIndex(), -1);
            // Home leads to the row that is already current, so a list that reacted to row changes
            // alone would miss this choice.
            QTest::keyClick(list, Qt::Key_Home);
            QCOMPARE(list->ItemIndex(), 0);
            QCOMPARE(dlgUusidok1->stxSelitys->text(), path);
        }));
        Dialogs::ShowModal(dlgUusidok1);
    }

    void dialogDesign()
    {
        QCOMPARE(dlgUusidok->windowTitle(), QString("Uusi Dokumentti"));
        QCOMPARE(dlgUusidok->Label1->text(), QString("Valitse haluamasi toiminto:"));
        QCOMPARE(dlgUusidok->CancelBtn->text(), QString("Peruuta"));
        QCOMPARE(dlgUusidok->HelpBtn->text(), QString("&Apua"));
        QCOMPARE(dlgUusidok1->windowTitle(), QString("Uusi Tiedosto"));
        QCOMPARE(dlgUusidok1->Label1->text(), QString("Valitse haluamasi valmis pohja:"));
        // The template chooser has not been shown yet, and its titles are loaded on showing.
        QCOMPARE(dlgUusidok1->lbDokumentit->count(), 0);

        QTest::mouseClick(dlgUusidok->HelpBtn, Qt::LeftButton);
        QTest::mouseClick(dlgUusidok1->HelpBtn, Qt::LeftButton);
        // The help handler just records requests, so both clicks can be counted without a help
        // window opening.
        QCOMPARE(script().helpRequests.size(), 2);
        for (const TestSupport::HelpRequest &request : script().helpRequests) {
            QCOMPARE(request.command, Dialogs::HelpCommand::Context);
            QCOMPARE(request.context, 361);
        }
    }

    void emptyWindowItems_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("skeleton");
        QTest::newRow("empty document, toolbar") << 0 << "btnUusi" << false;
        QTest::newRow("page skeleton, menu") << 1 << "FileNewItem" << true;
    }

    void emptyWindowItems()
    {
        QFETCH(int, row);
        QFETCH(QString, command);
        QFETCH(bool, skeleton);
        // With no document open there is nothing to save; the same action must be enabled once the
        // chooser has made one.
        QVERIFY(!w().Action("FileSaveItem")->isEnabled());
        script().expectDialog("dlgUusidok", chooseAndPressOk(row));
        // The prefix tells a toolbar button from a menu action, so the data rows cover both ways
        // into the same chooser.
        if (command.startsWith("btn"))
            QTest::mouseClick(w().Button(command), Qt::LeftButton);
        else
            w().Action(command)->trigger();

        QCOMPARE(w().DocumentWindows().size(), 1);
        TDocumentWindow *document = w().ActiveDocument();
        QVERIFY(document->isUntitled());
        QVERIFY(w().Action("FileSaveItem")->isEnabled());
        QCOMPARE(w().windowTitle(), QString("Kelmiko 2.0"));
        const QString text = document->documentText();
        if (skeleton) {
            QVERIFY2(text.startsWith("<!DOCTYPE HTML") && text.endsWith("</BODY>\n</HTML>"), qPrintable(text));
            // The skeleton counts as an unsaved edit, whereas the empty document starts
            // unmodified.
            QVERIFY(document->RichEdit1->isModified());
            QCOMPARE(w().StatusText(3), QString("Muokattu"));
        } else {
            QCOMPARE(text, QString());
            QVERIFY(!document->RichEdit1->isModified());
        }
    }

    // Shown again, the chooser has no description but keeps its selection,
    // and OK acts on it.
    void showClearsTheDescriptionOnly()
    {
        // Shown directly and not through Dialogs::ShowModal, so this first showing uses no
        // scripted step.
        dlgUusidok->show();
        clickItem(dlgUusidok->lbDokumentit, 0);
        QVERIFY(!dlgUusidok->stxSelitys->text().isEmpty());
        dlgUusidok->hide();

        script().expectDialog("dlgUusidok", TestSupport::accept([](QDialog *) {
            QCOMPARE(dlgUusidok->stxSelitys->text(), QString());
            // The selection comes from the click before the dialog was hidden; nothing is clicked
            // in the list this time.
            QCOMPARE(dlgUusidok->lbDokumentit->ItemIndex(), 0);
            QTest::mouseClick(dlgUusidok->OKBtn, Qt::LeftButton);
        }));
        w().Action("FileNewItem")->trigger();
        QCOMPARE(w().DocumentWindows().size(), 1);
    }

    void okWithoutSelectionDoesNothing()
    {
        script().expectDialog("dlgUusidok", chooseAndPressOk(-1));
        w().Action("FileNewItem")->trigger();
        QVERIFY(w().DocumentWindows().isEmpty());
        QVERIFY(!dlgUusidok->isVisible());
        QVERIFY(!w().Action("FileSaveItem")->isEnabled());
    }

    // From the chooser's third item to the template chooser: titles in the
    // store's order, the recorded path as the description, and OK opening
    // the template file itself.
    void templateChooserOpensTheRecordedFile()
    {
        const QString home = recordedTemplate("Kotisivu", "koti.htm");
        const QString contact = recordedTemplate(QString::fromUtf8("Yhteystiedot ja käyntiosoite"), "yhteys.htm");
        // A leftover row that showing the chooser must remove: with two templates recorded the
        // count below has to be 2, not 3.
        dlgUusidok1->lbDokumentit->addItem("vanha rivi");

        // Steps are queued in the order the program asks: item 2 of the first chooser leads to the
        // second one.
        script().expectDialog("dlgUusidok", chooseAndPressOk(2));
        script().expectDialog("dlgUusidok1", TestSupport::accept([&](QDialog *) {
            TChoiceListBox *list = dlgUusidok1->lbDokumentit;
            QCOMPARE(itemTexts(list), TemplateStore::titles());
            QCOMPARE(list->count(), 2);
            QCOMPARE(dlgUusidok1->stxSelitys->text(), QString());
            clickItem(list, 1);
            QCOMPARE(dlgUusidok1->stxSelitys->text(), contact);
            // Moves from row 1 to row 0, so OK must open the page described last and not the one
            // clicked first.
            QTest::keyClick(list, Qt::Key_Up);
            QCOMPARE(dlgUusidok1->stxSelitys->text(), home);
            QTest::mouseClick(dlgUusidok1->OKBtn, Qt::LeftButton);
        }));
        w().Action("FileNewItem")->trigger();

        QVERIFY(!dlgUusidok->isVisible());
        QCOMPARE(w().DocumentWindows().size(), 1);
        TDocumentWindow *document = w().ActiveDocument();
        QCOMPARE(document->Caption(), home);
        // The template's text arrives unchanged, and the caption above is its path: the file
        // itself is open, not an untitled copy.
        QCOMPARE(document->documentText(), QString("<TITLE>Kotisivu</TITLE>\n"));
        QVERIFY(!document->RichEdit1->isReadOnly());
        QCOMPARE(w().CurrentFile, home);
    }

    // Without the template key: the notice on showing and on every click,
    // and the list keeps what it held.
    void templateChooserWithoutTemplates()
    {
        TChoiceListBox *list = dlgUusidok1->lbDokumentit;
        // Gives the test something to click, and shows that the list is not cleared when there are
        // no templates.
        list->addItem("jäänyt rivi");
        // The dialog's step comes before the two messages because it is taken first; the messages
        // are then raised while its script runs.
        script().expectDialog("dlgUusidok1", TestSupport::reject([&](QDialog *) { clickItem(list, 0); }));
        script().expectMessage("Ei pohjia"); // showing
        script().expectMessage("Ei pohjia"); // the click
        Dialogs::ShowModal(dlgUusidok1);

        QCOMPARE(script().messages.size(), 2);
        for (const TestSupport::ShownMessage &message : script().messages) {
            QCOMPARE(message.text, NoTemplatesText);
            QCOMPARE(message.icon, QMessageBox::NoIcon);
            QCOMPARE(message.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        }
        QCOMPARE(itemTexts(list), QStringList({QString::fromUtf8("jäänyt rivi")}));
        QCOMPARE(dlgUusidok1->stxSelitys->text(), QString());
        QVERIFY(w().DocumentWindows().isEmpty());
    }

    // OK before any title is clicked opens the empty description, which the
    // open routine refuses as a file type it does not know.
    void templateChooserOkWithoutClick()
    {
        // One template has to exist, or the chooser would raise its "Ei pohjia" notice, for which
        // no answer is queued.
        recordedTemplate("Kotisivu", "koti.htm");
        script().expectDialog("dlgUusidok1", chooseAndPressOk(-1));
        script().expectMessage("Virhe!");
        Dialogs::ShowModal(dlgUusidok1);
        QCOMPARE(script().messages.first().text, QString::fromUtf8("Ohjelma ei tue tätä tiedostomuotoa!"));
        QVERIFY(w().DocumentWindows().isEmpty());
    }

    void wizardItemsCallTheWizardWithTheirKind_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QByteArray>("kind");
        QTest::newRow("HTML") << 3 << QByteArray("HTML");
        QTest::newRow("frames") << 4 << QByteArray("kehys");
        QTest::newRow("JavaScript") << 5 << QByteArray("java");
        QTest::newRow("form") << 6 << QByteArray("lomake");
        QTest::newRow("table") << 7 << QByteArray("taulukko");
    }

    void wizardItemsCallTheWizardWithTheirKind()
    {
        QFETCH(int, row);
        QFETCH(QByteArray, kind);
        // The module in this folder notes its arguments as properties on the dialog, which the
        // checks below read back.
        Modules::setDirectory(QStringLiteral(KELMIKO_TEST_FAKE_WIZARD_DIR));
        script().expectDialog("dlgUusidok", chooseAndPressOk(row));
        w().Action("FileNewItem")->trigger();
        QCOMPARE(dlgUusidok->property("wizardKind").toByteArray(), kind);
        // The wizard has to be called while the chooser is still open; the chooser closes only
        // after the call returns.
        QVERIFY(dlgUusidok->property("wizardSawDialogOpen").toBool());
        QVERIFY(!dlgUusidok->isVisible());
        QVERIFY(w().DocumentWindows().isEmpty());
    }

    void wizardModuleMissing_data()
    {
        QTest::addColumn<int>("row");
        // Rows 3 to 7 are the five wizard items; rows 0 to 2 work without the module.
        for (int row = 3; row <= 7; ++row)
            QTest::addRow("item %d", row) << row;
    }

    // The user is told which module is missing; nothing else happens.
    void wizardModuleMissing()
    {
        QFETCH(int, row);
        // Must outlive the trigger below, as the folder is deleted when this object goes out of
        // scope.
        QTemporaryDir emptyFolder;
        Modules::setDirectory(emptyFolder.path());
        script().expectDialog("dlgUusidok", chooseAndPressOk(row));
        script().expectMessage("Virhe!");
        w().Action("FileNewItem")->trigger();
        const TestSupport::ShownMessage message = script().messages.first();
        QVERIFY2(message.text.contains("KelmikoWizard"), qPrintable(message.text));
        QCOMPARE(message.icon, QMessageBox::Critical);
        // An invalid property means no wizard ran. The dialogs are made anew for each test, so a
        // value from an earlier test cannot linger here.
        QVERIFY(!dlgUusidok->property("wizardKind").isValid());
        QVERIFY(!dlgUusidok->isVisible());
        QVERIFY(w().DocumentWindows().isEmpty());
    }

    void wizardModuleWithoutItsExport()
    {
        QTemporaryDir folder;
        // The probe module is copied under the wizard's file name, so the file is found but lacks
        // the function the program looks up.
        QVERIFY(QFile::copy(QStringLiteral(KELMIKO_TEST_PROBE_MODULE_DIR "/KelmikoProbe.so"),
                            folder.filePath("KelmikoWizard.so")));
        Modules::setDirectory(folder.path());
        script().expectDialog("dlgUusidok", chooseAndPressOk(3));
        script().expectMessage("Virhe!");
        w().Action("FileNewItem")->trigger();
        const QString text = script().messages.first().text;
        // Here the message must name the missing function as well as the module, which tells this
        // case from a missing file.
        QVERIFY2(text.contains("KelmikoWizard") && text.contains("_CreateWizard"), qPrintable(text));
        QVERIFY(w().DocumentWindows().isEmpty());
    }
};

// The generated moc file is included after the class because a class with Q_OBJECT defined in a
// .cpp file needs its meta-object code in the same translation unit.
KELMIKO_TEST_MAIN(tst_NewPage)
#include "tst_newpage.moc"
