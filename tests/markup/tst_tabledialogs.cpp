/*
 * Checks the tags written by the five table dialogs and the starting colour of the cell dialog.
 * Rows give a form, the settings changed from its start values and the expected text, and text()
 * hands them to the shared comparison. The expected strings fix the order of the attributes, the
 * place of the end tag and that typed text goes in unescaped. Attributes with empty text are left
 * out, but a cell's colour is written even when untouched.
 */
#include "support/TagCases.h"
#include "support/TestSupport.h"

#include "components/ColorComboBox.h"
#include "markup/taulukko.h"
#include "markup/tauotsikko.h"
#include "markup/tausol.h"
#include "markup/tauti.h"
#include "markup/totsikko.h"

#include <QComboBox>

using TestSupport::TagSettings;

// The table dialogs: TABLE, CAPTION, TH, TR and TD.
class tst_TableDialogs : public TestSupport::TestCase
{
    Q_OBJECT

private slots:
    void text_data()
    {
        TestSupport::addTagTextColumns();

        // The locals are named after the element written, because the class names are easily
        // confused: TdlgOtsikko gives CAPTION, TdlgTauotsi TH, TdlgTausol TR and TdlgTauti TD.
        const Tag::Form *table = &TdlgTaulukko::Table();
        const Tag::Form *caption = &TdlgOtsikko::Table();
        const Tag::Form *header = &TdlgTauotsi::Table();
        const Tag::Form *row = &TdlgTausol::Table();
        const Tag::Form *cell = &TdlgTauti::Table();

        QTest::newRow("TABLE empty") << table << TagSettings{} << "<TABLE></TABLE>";
        // The control names are a poor guide here: txtTeksti feeds BORDER and txtReunukset feeds
        // CELLPADDING. The different values 1, 4 and 2 make a mix-up between them and CELLSPACING
        // visible.
        QTest::newRow("TABLE in the table's order, border from Teksti")
            << table << TagSettings{{"txtKorkeus", "200"}, {"txtLeveys", "100%"},   {"txtTila", "2"},
                                    {"txtReunukset", "4"}, {"txtMaari", "L20,C30"}, {"cmbOjennus", "bleed left"},
                                    {"txtTeksti", "1"}}
            << "<TABLE BORDER=\"1\" ALIGN=\"bleed left\" COLSPEC=\"L20,C30\" CELLPADDING=\"4\" CELLSPACING=\"2\" "
               "WIDTH=\"100%\" HEIGHT=\"200\"></TABLE>";
        QTest::newRow("TABLE alignment typed, not listed")
            << table << TagSettings{{"cmbOjennus", "justify"}} << "<TABLE ALIGN=\"justify\"></TABLE>";
        QTest::newRow("TABLE double quote unescaped")
            << table << TagSettings{{"txtLeveys", "50\"%"}} << "<TABLE WIDTH=\"50\"%\"></TABLE>";
        QTest::newRow("CAPTION empty") << caption << TagSettings{} << "<CAPTION></CAPTION>";
        QTest::newRow("CAPTION text between the tags as typed")
            << caption << TagSettings{{"txtOtsikko", " Hinnat <b>2024</b> "}, {"cmbKohdistus", "bottom"}}
            << "<CAPTION ALIGN=\"bottom\"> Hinnat <b>2024</b> </CAPTION>";
        QTest::newRow("TH empty") << header << TagSettings{} << "<TH></TH>";
        QTest::newRow("TH no wrap only") << header << TagSettings{{"cbKatko", true}} << "<TH NOWRAP></TH>";
        // cbKatko is set first but written last, as a bare word without a value.
        QTest::newRow("TH everything, flag last")
            << header
            << TagSettings{{"cbKatko", true},
                           {"txtRivit", "3"},
                           {"txtSolut", "2"},
                           {"cmbPysty", "top"},
                           {"cmbVaaka", "center"}}
            << "<TH ALIGN=\"center\" VALIGN=\"top\" COLSPAN=\"2\" ROWSPAN=\"3\" NOWRAP></TH>";
        QTest::newRow("TR empty") << row << TagSettings{} << "<TR></TR>";
        QTest::newRow("TR both") << row << TagSettings{{"cmbPysty", "baseline"}, {"cmbVaaka", "right"}}
                                 << "<TR ALIGN=\"right\" VALIGN=\"baseline\"></TR>";
        QTest::newRow("TD untouched carries black") << cell << TagSettings{} << "<TD BGCOLOR=\"#000000\"></TD>";
        // The colour keeps its fixed place among the attributes instead of being appended, and the
        // flag still comes after it.
        QTest::newRow("TD colour after WIDTH, before NOWRAP")
            << cell << TagSettings{{"cbKatko", true}, {"cmbVari", clNavy},    {"txtLeveys", "40"}, {"txtRivit", "1"},
                                   {"txtSolut", "2"}, {"cmbPysty", "middle"}, {"cmbVaaka", "left"}}
            << "<TD ALIGN=\"left\" VALIGN=\"middle\" COLSPAN=\"2\" ROWSPAN=\"1\" WIDTH=\"40\" BGCOLOR=\"#000080\" "
               "NOWRAP></TD>";
        // Navy above and Maroon here have 80 at opposite ends, so swapped red and blue would fail
        // both rows.
        QTest::newRow("TD Maroon red first")
            << cell << TagSettings{{"cmbVari", clMaroon}} << "<TD BGCOLOR=\"#800000\"></TD>";
    }

    void text() { TestSupport::compareTagText(); }

    // Ties the untouched TD row to the live dialog: the black written there must also be what the
    // box shows, both as a colour and as the list name Musta.
    void cellColourBoxStartsAtBlack()
    {
        TdlgTauti cell;
        QCOMPARE(cell.control<TColorComboBox>("cmbVari")->SelectedColor(), clBlack);
        QCOMPARE(cell.control<QComboBox>("cmbVari")->currentText(), QString("Musta"));
    }
};

KELMIKO_TEST_MAIN(tst_TableDialogs)
#include "tst_tabledialogs.moc"
