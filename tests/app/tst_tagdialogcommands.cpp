/*
 * Runs the tag dialogs inside a real main window and checks the text they write into a document.
 * Before each test a new set of forms is built, and the window pointer is taken from it. A test
 * makes a document, tells the script what to do in the dialog it expects, then triggers a menu
 * item or clicks a button; the dialog runs and closes within that call, so the script has to be
 * set up first. Expected text is either literal or worked out from the dialog's own form and
 * values while it is open. The last tests walk over the window's dialogs directly, to cover
 * drop-downs, browse buttons and help pages.
 */
#include "support/EditorFormats.h"
#include "support/TagCases.h"
#include "support/RunForms.h"
#include "support/TestSupport.h"

#include "app/FileListBox.h"
#include "app/Main.h"
#include "components/ColorComboBox.h"
#include "editor/TDocumentWindow.h"
#include "markup/TagDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QToolButton>

#include <algorithm>
#include <memory>

namespace {

// Each tag dialog command and the dialog it shows.
const QList<std::pair<QString, QString>> kCommands{
    {"mnuBODY", "dlgBody"},           {"mnuBASE", "dlgBase"},
    {"mnuMETA", "dlgMeta"},           {"mnuKehykset", "dlgKehykset"},
    {"mnuRANGE", "dlgRange"},         {"mnuTAB", "dlgTab"},
    {"mnuAnkkuriLinkki", "dlgAnkklink"}, {"mnuOtsikot", "dlgOtsikot"},
    {"mnuVliviiva", "dlgValiviiva"},  {"mnuJrjestettylista", "dlgJarjestetty"},
    {"mnuJrjestmtnlista", "dlgJarjestamaton"},
    {"mnuTaulukko", "dlgTaulukko"},   {"mnuOtsikko", "dlgOtsikko"},
    {"mnuTaulukonotsikko", "dlgTauotsi"}, {"mnuTaulukontiedot", "dlgTauti"},
    {"mnuTaulukonrivit", "dlgTausol"},
    {"mnuLomake", "dlgLomake"},       {"mnuTyttruutu", "dlgTayttoruutu"},
    {"mnuValinta", "dlgValinta"},     {"mnuTekstialue", "dlgTekstialue"},
    {"mnuMarquee", "dlgMarquee"},     {"mnuTaustani", "dlgTaani"},
};

// Gives null for a dialog that is not a TTagDialog. The callers use the result unchecked, so pass
// only dialogs known to be of that type.
TTagDialog *tagDialog(QDialog *dialog)
{
    return qobject_cast<TTagDialog *>(dialog);
}

// Sets the dialog's controls as a user would: a check box is clicked, so
// what its clicks switch follows.
void setControls(TTagDialog *dialog, const TestSupport::TagSettings &settings)
{
    // A control that matches none of the casts, a null one included, ends in QFAIL. That marks the
    // test as failed but returns only from this function, so the calling script goes on.
    for (const auto &[name, value] : settings) {
        QWidget *control = dialog->control(name);
        // The colour box has to be tried before QComboBox, which it derives from: taken as a plain
        // combo box, its TColor value would be asked for as a QString and std::get would throw.
        if (auto *colours = qobject_cast<TColorComboBox *>(control))
            colours->setSelectedColor(std::get<TColor>(value));
        else if (auto *box = qobject_cast<QComboBox *>(control))
            box->setEditText(std::get<QString>(value));
        else if (auto *edit = qobject_cast<QLineEdit *>(control))
            edit->setText(std::get<QString>(value));
        else if (auto *check = qobject_cast<QCheckBox *>(control)) {
            // A click toggles the box, so one that already has the wanted state is left alone.
            if (check->isChecked() != std::get<bool>(value))
                check->click();
        } else if (auto *spin = qobject_cast<QSpinBox *>(control))
            spin->setValue(std::get<int>(value));
        else
            QFAIL(qPrintable("no way to set " + name));
    }
}

// What a user might type into a drop-down with these items that Qt's
// completion would turn into an item: an item less its last letter ("10"
// of "10%"), and an item in other letters ("get" for "GET").
QStringList typedNearItems(const QStringList &items)
{
    // Gives at most two texts. For the items "GET" and "POST" the first loop adds "GE" and the
    // second "get".
    QStringList typed;
    // Stops at one prefix. A prefix that is an item itself is passed over, since typing it would
    // prove nothing about completion; the std::min keeps chopped() within range for an empty item.
    for (const QString &item : items) {
        const QString prefix = item.chopped(std::min<qsizetype>(1, item.size()));
        if (typed.isEmpty() && !prefix.isEmpty() && !items.contains(prefix))
            typed << prefix;
    }
    // Fills up to two, so a list that gave no prefix may add two items in other letters. An item
    // without letters, such as "10%", is the same in both cases and is skipped.
    for (const QString &item : items) {
        const QString otherCase = item == item.toLower() ? item.toUpper() : item.toLower();
        if (typed.size() < 2 && otherCase != item && !items.contains(otherCase))
            typed << otherCase;
    }
    return typed;
}

} // namespace

// The tag dialogs as the user reaches them: from their menu items and toolbar
// buttons, into a document of either kind, keeping what was left in them.
class tst_TagDialogCommands : public TestSupport::TestCase
{
    Q_OBJECT

    std::unique_ptr<TestSupport::RunForms> forms;
    // Belongs to forms and is valid only from init() to cleanup().
    TMainForm *window = nullptr;

    TDocumentWindow *newDocument(bool colouring)
    {
        // Set before the window is created, because it decides which kind of document comes out.
        // It keeps its value afterwards, so each test states the kind it wants.
        DocumentKindFlag = colouring;
        TDocumentWindow *document = window->CreateMDIChild(QStringLiteral("Nimetön tiedosto"));
        window->UpdateMenuItems(true);
        return document;
    }

private slots:
    // Qt Test calls this before each test function and each data row, so values left in a dialog
    // by one row are not there for the next.
    void init()
    {
        TestCase::init();
        forms = std::make_unique<TestSupport::RunForms>(false);
        window = &forms->window();
    }

    void cleanup()
    {
        // The reverse of init(): the forms go first, while what the base class set up is still in
        // place.
        forms.reset();
        TestCase::cleanup();
    }

    void menuItemsInsertTheirDialogsTextIntoEitherKindOfDocument()
    {
        for (const bool colouring : {false, true}) {
            TDocumentWindow *document = newDocument(colouring);
            for (const auto &[item, dialogName] : kCommands) {
                // Emptied for each command, so that the whole text can be compared with what this
                // one dialog wrote.
                document->RichEdit1->setText(QString());
                QString expected;
                // The expected text is taken from the open dialog's current values, before OK
                // closes it. The capture by reference is sound because the script runs inside
                // trigger() below, while the variable is in scope.
                script().expectDialog(dialogName, TestSupport::accept([&expected](QDialog *d) {
                    expected = tagDialog(d)->form().text(tagDialog(d)->values());
                }));
                window->Action(item)->trigger();
                // Without this check a dialog that did not open would leave both the expected text
                // and the document empty, and the comparison below would pass.
                QVERIFY2(expected.startsWith('<'), qPrintable(item));
                QCOMPARE(document->RichEdit1->text(), expected);
            }
            // The tag is coloured where the window colours.
            document->RichEdit1->setText(QString());
            script().expectDialog("dlgBase", TestSupport::accept([](QDialog *d) {
                d->findChild<QLineEdit *>("txtOsoite")->setText("index.htm");
            }));
            window->Action("mnuBASE")->trigger();
            const QString base("<BASE HREF=\"index.htm\">");
            QCOMPARE(document->RichEdit1->text(), base);
            // The mask has one letter for each character: 23 times 'G' for this tag in a colouring
            // document, 23 dots in the other kind.
            QCOMPARE(TestSupport::formatMask(document->RichEdit1, 0), QString(base.size(), colouring ? 'G' : '.'));
        }
    }

    void toolbarButtonsShowTheLinkAndHeadingDialogsAndEnterPressesOk()
    {
        TDocumentWindow *document = newDocument(true);
        // The script only types, and does not accept the dialog itself: the Return key has to
        // close it with OK, which the text inserted in the document then proves.
        script().expectDialog("dlgAnkklink", [](QDialog *d) {
            return TestSupport::runShown(d, [](QDialog *shown) {
                auto *address = shown->findChild<QLineEdit *>("txtTiedosto");
                // The address field must have the focus as soon as the dialog is shown, so that a
                // user can type at once.
                QCOMPARE(shown->focusWidget(), address);
                address->setText("index.htm");
                QTest::keyClick(address, Qt::Key_Return);
            });
        });
        QTest::mouseClick(window->Button("btnLinkki"), Qt::LeftButton);
        QCOMPARE(document->RichEdit1->text(), QString("<A HREF=\"index.htm\"></A>"));

        document->RichEdit1->selectAll(); // replaced, not wrapped
        script().expectDialog("dlgOtsikot", TestSupport::accept([](QDialog *d) {
            // The index counts from zero, so 1 is the second size and gives H2.
            d->findChild<QComboBox *>("cbKoko")->setCurrentIndex(1);
            d->findChild<QLineEdit *>("txtOtsikko")->setText("Tervetuloa");
        }));
        QTest::mouseClick(window->Button("btnOtsikko"), Qt::LeftButton);
        QCOMPARE(document->RichEdit1->text(), QString("<H2>Tervetuloa</H2>"));
    }

    // The picture comes from the image browser, which opens in the project
    // panel's folder.
    void imageButtonInsertsAPictureChosenInTheBrowser()
    {
        TDocumentWindow *document = newDocument(true);
        QTemporaryDir panel;
        // An empty file is enough, as only its name is used here. The capital extension checks
        // that the browser lists such files too.
        QFile picture(panel.filePath("Logo.GIF"));
        QVERIFY(picture.open(QIODevice::WriteOnly));
        picture.close();
        // Has to come before the button is clicked, since the browser takes its folder from this
        // panel.
        window->FileListBox1->SetDirectory(panel.path());
        // The click on btnSelaa opens the browser while this dialog is still open, so both scripts
        // must be in place before the toolbar button is pressed. The outer dialog is expected
        // first, then the browser.
        script().expectDialog("dlgKuva", TestSupport::accept([](QDialog *d) {
            d->findChild<QToolButton *>("btnSelaa")->click();
            d->findChild<QLineEdit *>("txtAlt")->setText("Logo");
        }));
        script().expectDialog("KuvanKatseDlg", TestSupport::accept([](QDialog *d) {
            auto *files = d->findChild<QListWidget *>("FileListBox1");
            // The temporary folder holds one file, so a count of one shows that the browser opened
            // there.
            QCOMPARE(files->count(), 1);
            files->setCurrentRow(0);
        }));
        QTest::mouseClick(window->Button("btnKuva"), Qt::LeftButton);
        QCOMPARE(document->RichEdit1->text(), "<IMG SRC=\"" + panel.filePath("Logo.GIF") + "\" ALT=\"Logo\">");
    }

    void valuesSurviveCancelAndReopening()
    {
        TDocumentWindow *document = newDocument(false);
        script().expectDialog("dlgAnkklink", [](QDialog *d) {
            return TestSupport::runShown(d, [](QDialog *shown) {
                shown->findChild<QLineEdit *>("txtTiedosto")->setText("a.htm");
                // This choice also changes the tag: the text inserted later is a LINK element,
                // where the other test of this dialog gets an A.
                shown->findChild<QRadioButton *>("rbLinkki")->setChecked(true);
                auto *rel = shown->findChild<QComboBox *>("cmbRel");
                rel->setCurrentIndex(rel->findText("next"));
                QTest::keyClick(shown, Qt::Key_Escape);
            });
        });
        QTest::mouseClick(window->Button("btnLinkki"), Qt::LeftButton);
        QCOMPARE(document->RichEdit1->text(), QString());

        // Opened from the toolbar before and from the menu now: both ways must reach the same kept
        // values.
        script().expectDialog("dlgAnkklink", TestSupport::accept([](QDialog *d) {
            QCOMPARE(d->findChild<QLineEdit *>("txtTiedosto")->text(), QString("a.htm"));
            QVERIFY(d->findChild<QRadioButton *>("rbLinkki")->isChecked());
            QVERIFY(!d->findChild<QRadioButton *>("rbAnkkuri")->isChecked());
            QCOMPARE(d->findChild<QComboBox *>("cmbRel")->currentText(), QString("next"));
        }));
        window->Action("mnuAnkkuriLinkki")->trigger();
        QCOMPARE(document->RichEdit1->text(), QString("<LINK HREF=\"a.htm\" REL=\"next\"></LINK>"));

        document->RichEdit1->setText(QString());
        script().expectDialog("dlgBody", TestSupport::reject([](QDialog *d) {
            auto *background = d->findChild<QComboBox *>("cmbTausta");
            // Chosen by the name shown in the list; the reopened dialog must give the matching
            // colours, clWhite and clNavy, which are written as #FFFFFF and #000080.
            background->setCurrentIndex(background->findText("Valkoinen"));
            auto *links = d->findChild<QComboBox *>("cmbLinkki");
            links->setCurrentIndex(links->findText("Laivastonsininen"));
        }));
        window->Action("mnuBODY")->trigger();
        script().expectDialog("dlgBody", TestSupport::accept([](QDialog *d) {
            QCOMPARE(d->findChild<TColorComboBox *>("cmbTausta")->SelectedColor(), clWhite);
            QCOMPARE(d->findChild<TColorComboBox *>("cmbLinkki")->SelectedColor(), clNavy);
        }));
        window->Action("mnuBODY")->trigger();
        // TEXT, VLINK and ALINK were not touched above: they come from the values the dialog
        // already had, and are written as well.
        QCOMPARE(document->RichEdit1->text(),
                 QString("<BODY BGCOLOR=\"#FFFFFF\" TEXT=\"#000000\" LINK=\"#000080\" VLINK=\"#FF0000\" "
                         "ALINK=\"#800080\"></BODY>"));
    }

    // Each family through a menu item or toolbar button: what was set before
    // a cancel is there on reopening, and OK inserts it.
    void valuesSurviveCancelThenOkInsertsThem_data()
    {
        // The prefix of the command tells the test how to open the dialog: "btn" is clicked as a
        // toolbar button, anything else is triggered as a menu action.
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("dialogName");
        QTest::addColumn<TestSupport::TagSettings>("settings");
        QTest::addColumn<QString>("expected");

        QTest::newRow("table button")
            << "btnTaulukko" << "dlgTaulukko"
            << TestSupport::TagSettings{{"txtTeksti", "1"}, {"cmbOjennus", "center"}, {"txtLeveys", "80%"}}
            << "<TABLE BORDER=\"1\" ALIGN=\"center\" WIDTH=\"80%\"></TABLE>";
        QTest::newRow("data cell item")
            << "mnuTaulukontiedot" << "dlgTauti"
            << TestSupport::TagSettings{{"cmbVaaka", "keskelle"}, {"cmbPysty", "top"}, {"txtSolut", "2"},
                                        {"txtRivit", "3"}, {"txtLeveys", "40"}, {"cmbVari", clMaroon},
                                        {"cbKatko", true}}
            << "<TD ALIGN=\"keskelle\" VALIGN=\"top\" COLSPAN=\"2\" ROWSPAN=\"3\" WIDTH=\"40\" "
               "BGCOLOR=\"#800000\" NOWRAP></TD>";
        QTest::newRow("form button")
            << "btnLomake" << "dlgLomake"
            << TestSupport::TagSettings{{"txtToiminto", "/cgi-bin/p"}, {"cmbMetodi", "POST"}}
            << "<FORM ACTION=\"/cgi-bin/p\" METHOD=\"POST\"></FORM>";
        QTest::newRow("input field item")
            << "mnuTyttruutu" << "dlgTayttoruutu"
            << TestSupport::TagSettings{{"txtNimi", "n"}, {"cmbTyyppi", "radio"}, {"cbDisabled", true}}
            << "<INPUT NAME=\"n\" TYPE=\"radio\" DISABLED>";
        // The -4 does not reach the tag: with cbJatkuva ticked, LOOP=INFINITE is written, without
        // quotes, in place of the count.
        QTest::newRow("marquee button, endless")
            << "btnMarquee" << "dlgMarquee"
            << TestSupport::TagSettings{{"cmbSuunta", "left"}, {"cmbVari", clNavy}, {"SpinEdit1", -4},
                                        {"cbJatkuva", true}, {"txtTeksti", "Hei"}}
            << "<MARQUEE BGCOLOR=\"#000080\" DIRECTION=\"left\" LOOP=INFINITE>Hei</MARQUEE>";
        // cbJatkuva stays unticked here, so the count itself is written, as LOOP="3".
        QTest::newRow("sound button, counted")
            << "btnAani" << "dlgTaani"
            << TestSupport::TagSettings{{"txtTiedosto", "a.wav"}, {"SpinEdit1", 3}}
            << "<BGSOUND SRC=\"a.wav\" LOOP=\"3\">";
    }

    void valuesSurviveCancelThenOkInsertsThem()
    {
        QFETCH(QString, command);
        QFETCH(QString, dialogName);
        QFETCH(TestSupport::TagSettings, settings);
        QFETCH(QString, expected);
        TDocumentWindow *document = newDocument(true);
        const auto run = [&] {
            if (command.startsWith("btn"))
                QTest::mouseClick(window->Button(command), Qt::LeftButton);
            else
                window->Action(command)->trigger();
        };

        // Sets the row's values and cancels. The text must stay empty, while the second run below
        // finds the values still in the dialog and changes nothing before OK.
        script().expectDialog(dialogName, TestSupport::reject([&](QDialog *d) { setControls(tagDialog(d), settings); }));
        run();
        QCOMPARE(document->RichEdit1->text(), QString());

        script().expectDialog(dialogName, TestSupport::accept([&](QDialog *d) {
            TTagDialog *dialog = tagDialog(d);
            QCOMPARE(dialog->values(), TestSupport::tagValues(dialog->form(), settings));
            // Only some dialogs have a counter. It must be enabled exactly when cbJatkuva is
            // unticked, also after reopening: disabled in the endless marquee row, enabled in the
            // counted sound row.
            if (dialog->findChild<QSpinBox *>("SpinEdit1"))
                QCOMPARE(dialog->control("SpinEdit1")->isEnabled(), !dialog->values().isChecked("cbJatkuva"));
        }));
        run();
        QCOMPARE(document->RichEdit1->text(), expected);
    }

    // Every editable drop-down of every tag dialog: what the user typed and
    // left with Enter is what is written, also when it begins an item or is
    // one in other letters. Completion may offer, never replace.
    void editableDropDownsWriteWhatWasTyped()
    {
        TDocumentWindow *document = newDocument(false);
        int cases = 0;
        // Shows each dialog directly rather than through a command, so dialogs missing from
        // kCommands are covered too.
        for (TTagDialog *dialog : window->findChildren<TTagDialog *>()) {
            for (const Tag::Control &control : dialog->form().controls) {
                if (control.kind != Tag::Kind::Combo)
                    continue;
                for (const QString &typed : typedNearItems(control.items)) {
                    const QString which = dialog->objectName() + " " + control.name + " \"" + typed + "\"";
                    document->RichEdit1->setText(QString());
                    // Starts from the dialog's present values, because those typed in earlier
                    // rounds are kept; only the drop-down under test is replaced.
                    Tag::Values values = dialog->values();
                    values.set(control.name, typed);
                    const QString expected = dialog->form().text(values);
                    const int result = TestSupport::runShown(dialog, [&](QDialog *shown) {
                        auto *box = shown->findChild<QComboBox *>(control.name);
                        box->setFocus();
                        // Clears the kept text, to which the typing would otherwise be added. The
                        // keys are then sent one by one, since completion reacts to typing and not
                        // to text set by code.
                        box->lineEdit()->clear();
                        QTest::keyClicks(box->lineEdit(), typed);
                        QTest::keyClick(box->lineEdit(), Qt::Key_Return);
                    });
                    QVERIFY2(result == QDialog::Accepted, qPrintable(which + ": Enter did not press OK"));
                    QVERIFY2(document->RichEdit1->text() == expected,
                             qPrintable(which + " wrote " + document->RichEdit1->text()));
                    ++cases;
                }
            }
        }
        // Guards against passing with nothing tested, should the dialogs or their drop-downs not
        // be found.
        QVERIFY(cases > 40);
    }

    // Flat, so a folder beside the text shows that they are buttons; their
    // text stays their name for screen readers.
    void browseButtonsShowAFolder()
    {
        int buttons = 0;
        // Searches all the window's descendants, so the buttons inside its dialogs are found
        // without opening them. The text "Selaa" picks out the browse buttons from other tool
        // buttons.
        for (const QToolButton *button : window->findChildren<QToolButton *>()) {
            if (button->text() != "Selaa")
                continue;
            const QString which = button->window()->objectName() + " " + button->objectName();
            QVERIFY2(button->autoRaise(), qPrintable(which));
            QVERIFY2(!button->icon().isNull(), qPrintable(which));
            QCOMPARE(button->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
            QCOMPARE(button->accessibleName(), QString("Selaa"));
            ++buttons;
        }
        QVERIFY(buttons >= 9);
    }

    void everyHelpTopicOfTheTagDialogsHasAPage()
    {
        const QList<TTagDialog *> dialogs = window->findChildren<TTagDialog *>();
        // At least one dialog for each of the 22 commands in the table, so that an empty search
        // cannot pass.
        QVERIFY(dialogs.size() >= int(kCommands.size()));
        for (const TTagDialog *dialog : dialogs) {
            // Gathers the topic of the dialog itself and of each control. A context of 0 means no
            // topic and needs no page; 120, say, needs 120.html in the help folder.
            QList<int> contexts{dialog->form().helpContext};
            for (const Tag::Control &control : dialog->form().controls)
                contexts << control.helpContext;
            for (const int context : std::as_const(contexts)) {
                const QString page = Dialogs::helpFolder() + QStringLiteral("/%1.html").arg(context);
                QVERIFY2(context == 0 || QFileInfo::exists(page), qPrintable(dialog->objectName() + ": " + page));
            }
        }
    }
};

// The moc file is included after the class because a Q_OBJECT class declared in a .cpp file needs
// its generated code in the same translation unit.
KELMIKO_TEST_MAIN(tst_TagDialogCommands)
#include "tst_tagdialogcommands.moc"
