/*
 * Checks the tag text that four form-field dialogs build and the browse button of the FORM dialog.
 * Each row of text_data() pairs a dialog's static table with control settings and the exact tag
 * expected, and the shared compareTagText() judges it. The browse test works on a live dialog
 * instead: it queues the file chooser's answer, clicks, and reads the field back through the same
 * kind of table.
 */
#include "support/TagCases.h"
#include "support/TestSupport.h"

#include "markup/lomake.h"
#include "markup/tayttoruutu.h"
#include "markup/tekstialue.h"
#include "markup/valinta.h"

#include <QLineEdit>
#include <QToolButton>

using TestSupport::TagSettings;

// The form-field dialogs: FORM, INPUT, SELECT and TEXTAREA.
class tst_FormDialogs : public TestSupport::TestCase
{
    Q_OBJECT

private slots:
    void text_data()
    {
        TestSupport::addTagTextColumns();

        // Kept as pointers to const Tag::Form, since Qt Test takes a row's value only in exactly
        // the type its column was declared with.
        const Tag::Form *form = &TdlgLomake::Table();
        const Tag::Form *input = &TdlgTayttoruutu::Table();
        const Tag::Form *select = &TdlgValinta::Table();
        const Tag::Form *area = &TdlgTekstialue::Table();

        QTest::newRow("FORM empty") << form << TagSettings{} << "<FORM></FORM>";
        QTest::newRow("FORM both") << form << TagSettings{{"cmbMetodi", "POST"}, {"txtToiminto", "/cgi-bin/p"}}
                                   << "<FORM ACTION=\"/cgi-bin/p\" METHOD=\"POST\"></FORM>";
        QTest::newRow("INPUT empty") << input << TagSettings{} << "<INPUT>";
        // The settings name DISABLED first and the tag has it last: the table sets the order, not
        // the settings.
        QTest::newRow("INPUT only both flags, CHECKED first")
            << input << TagSettings{{"cbDisabled", true}, {"cbAktivoi", true}} << "<INPUT CHECKED DISABLED>";
        QTest::newRow("INPUT only DISABLED") << input << TagSettings{{"cbDisabled", true}} << "<INPUT DISABLED>";
        QTest::newRow("INPUT everything: Leveys is SIZE, Korkeus MAXLENGTH")
            << input << TagSettings{{"cbAktivoi", true},        {"txtPituus", "7"},
                                    {"txtKorkeus", "30"},       {"txtLeveys", "20"},
                                    {"txtSallittu", "image/*"}, {"cmbArvo", "on"},
                                    {"cmbTyyppi", "checkbox"},  {"txtNimi", "n"}}
            << "<INPUT NAME=\"n\" TYPE=\"checkbox\" VALUE=\"on\" ACCEPT=\"image/*\" SIZE=\"20\" MAXLENGTH=\"30\" "
               "LENGTH=\"7\" CHECKED>";
        // Values go into the tag as typed: a"b becomes NAME="a"b", with no escaping.
        QTest::newRow("INPUT type typed, not listed, double quote unescaped")
            << input << TagSettings{{"cmbTyyppi", "email"}, {"txtNimi", "a\"b"}}
            << "<INPUT NAME=\"a\"b\" TYPE=\"email\">";
        // The control name cbDisabled gives MULTIPLE here, while in INPUT it gives DISABLED.
        QTest::newRow("SELECT only MULTIPLE")
            << select << TagSettings{{"cbDisabled", true}} << "<SELECT MULTIPLE></SELECT>";
        QTest::newRow("SELECT everything")
            << select << TagSettings{{"cbDisabled", true}, {"txtKoko", "x"}, {"txtNimi", "kunta"}}
            << "<SELECT NAME=\"kunta\" SIZE=\"x\" MULTIPLE></SELECT>";
        QTest::newRow("TEXTAREA empty") << area << TagSettings{} << "<TEXTAREA></TEXTAREA>";
        QTest::newRow("TEXTAREA Soluja is ROWS, Rivejä is COLS")
            << area << TagSettings{{"txtRiveja", "40"}, {"txtSoluja", "5"}}
            << "<TEXTAREA ROWS=\"5\" COLS=\"40\"></TEXTAREA>";
        QTest::newRow("TEXTAREA everything")
            << area << TagSettings{{"cmbSuojaus", "VIRTUAL"}, {"txtRiveja", "40"}, {"txtSoluja", "5"}, {"txtNimi", "t"}}
            << "<TEXTAREA NAME=\"t\" ROWS=\"5\" COLS=\"40\" WRAP=\"VIRTUAL\"></TEXTAREA>";
    }

    void text() { TestSupport::compareTagText(); }

    void formBrowseOffersAllFilesAndKeepsTheActionOnCancel()
    {
        TdlgLomake dialog;
        dialog.control<QLineEdit>("txtToiminto")->setText("/cgi-bin/p");
        // An empty name is the chooser's cancel. It must be queued before the click, which asks
        // for the file.
        script().expectOpenFile(QString());
        dialog.control<QToolButton>("SpeedButton1")->click();
        QCOMPARE(dialog.values().text("txtToiminto"), QString("/cgi-bin/p"));

        script().expectOpenFile("/home/k/Lomakkeet/VASTAA.PL");
        dialog.control<QToolButton>("SpeedButton1")->click();
        // No METHOD appears, as the method was left empty, and the chosen path stands in ACTION
        // whole, in its own letter case.
        QCOMPARE(TdlgLomake::Table().text(dialog.values()),
                 QString("<FORM ACTION=\"/home/k/Lomakkeet/VASTAA.PL\"></FORM>"));
        // The cancelled request counts too; an empty filter list means that all files were
        // offered.
        QCOMPARE(script().fileRequests.size(), 2);
        QCOMPARE(script().fileRequests[0].filters, QStringList());
    }
};

KELMIKO_TEST_MAIN(tst_FormDialogs)
#include "tst_formdialogs.moc"
