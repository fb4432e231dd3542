/*
 * Checks the tag text of four forms: headings, rules, ordered lists and unordered lists. One table
 * of rows serves them, each row naming its form, the control values and the exact text expected,
 * down to spaces and quotes. The rows mostly pin down which settings suppress others and the order
 * in which attributes are written. A last test builds the heading dialog itself to see what it
 * yields before anything is chosen.
 */
#include "support/TagCases.h"
#include "support/TestSupport.h"

#include "markup/Otsikot.h"
#include "markup/jtetonlista.h"
#include "markup/jtettylista.h"
#include "markup/valiviiva.h"

#include <QComboBox>

using TestSupport::TagSettings;

// The heading, rule and list dialogs.
class tst_ListDialogs : public TestSupport::TestCase
{
    Q_OBJECT

private slots:
    void text_data()
    {
        TestSupport::addTagTextColumns();

        // Each row carries a pointer to one of these tables, which lets a single text() slot serve
        // four different forms.
        const Tag::Form *heading = &TdlgOtsikot::Table();
        const Tag::Form *rule = &TdlgValiviiva::Table();
        const Tag::Form *ordered = &TdlgJarjestetty::Table();
        const Tag::Form *unordered = &TdlgJarjestamaton::Table();

        QTest::newRow("heading aligned") << heading
                                         << TagSettings{{"cbKoko", "H2"},
                                                        {"cbOjennus", "center"},
                                                        {"txtOtsikko", "Tervetuloa"}}
                                         << "<H2 ALIGN=\"center\">Tervetuloa</H2>";
        // NOWRAP is a bare word without a value, and ALIGN is left out because its box is not set.
        QTest::newRow("heading no wrap") << heading
                                         << TagSettings{{"cbKoko", "H1"},
                                                        {"cbEipiilossa", true},
                                                        {"txtOtsikko", "Otsikko"}}
                                         << "<H1 NOWRAP>Otsikko</H1>";
        // The size is the element name itself, so with none chosen both tags lose their name,
        // while the attribute and the heading text are still written.
        QTest::newRow("heading size left empty")
            << heading << TagSettings{{"cbTyhja", "all"}, {"txtOtsikko", "x"}} << "< CLEAR=\"all\">x</>";
        QTest::newRow("heading attributes in order, text unescaped")
            << heading << TagSettings{{"cbEipiilossa", true},      {"txtSeqnum", "4"},       {"txtOhita", "1"},
                                      {"cbTyhja", "left"},         {"cbOjennus", "justify"}, {"cbKoko", "H6"},
                                      {"txtOtsikko", "<B>\"&</B>"}}
            << "<H6 ALIGN=\"justify\" CLEAR=\"left\" SKIP=\"1\" SEQNUM=\"4\" NOWRAP><B>\"&</B></H6>";

        // Without rbLaaja the size, width and shade settings are dropped even though they are
        // filled in.
        QTest::newRow("plain rule ignores the rest")
            << rule << TagSettings{{"txtKoko", "3"}, {"txtLeveys", "50"}, {"cbVarjo", true}} << "<HR>";
        // Choosing the extended kind adds nothing by itself; each attribute still needs its own
        // value.
        QTest::newRow("extended rule empty") << rule << TagSettings{{"rbLaaja", true}} << "<HR>";
        // The sign joins the number before the closing quote: 50 with the box ticked gives
        // \"50%\".
        QTest::newRow("percent inside the quotes")
            << rule << TagSettings{{"rbLaaja", true}, {"txtLeveys", "50"}, {"cbProsentti", true}}
            << "<HR WIDTH=\"50%\">";
        // The percent box is only a suffix to a width, so alone it must not produce WIDTH=\"%\".
        QTest::newRow("percent without a width writes nothing")
            << rule << TagSettings{{"rbLaaja", true}, {"cbProsentti", true}} << "<HR>";
        // On the form size and width stand above the alignment.
        QTest::newRow("rule attributes in order against the form")
            << rule
            << TagSettings{{"rbLaaja", true},
                           {"txtKoko", "2"},
                           {"txtLeveys", "300"},
                           {"cmbKohdistus", "left"},
                           {"cbVarjo", true}}
            << "<HR ALIGN=\"left\" SIZE=\"2\" WIDTH=\"300\" NOSHADE>";

        QTest::newRow("ordered default") << ordered << TagSettings{} << "<OL></OL>";
        // COMPACT takes precedence: the chosen roman type and the start of 5 both vanish from the
        // tag.
        QTest::newRow("compact skips type and start")
            << ordered << TagSettings{{"cbKompakti", true}, {"rbIsotRoom", true}, {"txtAloitus", "5"}}
            << "<OL COMPACT></OL>";
        // TYPE is written without quotes and START with them; the expected text holds to that
        // difference.
        QTest::newRow("small letters from 3")
            << ordered << TagSettings{{"rbPienet", true}, {"txtAloitus", "3"}} << "<OL TYPE=a START=\"3\"></OL>";
        QTest::newRow("capital roman") << ordered << TagSettings{{"rbIsotRoom", true}} << "<OL TYPE=I></OL>";
        QTest::newRow("capital letters") << ordered << TagSettings{{"rbIsot", true}} << "<OL TYPE=A></OL>";
        QTest::newRow("small roman") << ordered << TagSettings{{"rbPienetRoom", true}} << "<OL TYPE=i></OL>";
        // A start of 1 is written out although lists count from 1 anyway; a filled field is not
        // compared with the default.
        QTest::newRow("default from 1") << ordered << TagSettings{{"txtAloitus", "1"}} << "<OL START=\"1\"></OL>";

        QTest::newRow("unordered default") << unordered << TagSettings{} << "<UL></UL>";
        // Two spaces stand before TYPE for circle and disc but one for square, so the text cannot
        // be built by one joining rule for the three types.
        QTest::newRow("circle keeps both spaces")
            << unordered << TagSettings{{"rbYmpyra", true}} << "<UL  TYPE=circle></UL>";
        QTest::newRow("disc keeps both spaces")
            << unordered << TagSettings{{"rbSoikio", true}} << "<UL  TYPE=disc></UL>";
        QTest::newRow("square has one") << unordered << TagSettings{{"rbNelio", true}} << "<UL TYPE=square></UL>";
        // As with ordered lists, COMPACT suppresses the type, here the square.
        QTest::newRow("compact has no type")
            << unordered << TagSettings{{"cbKompakti", true}, {"rbNelio", true}} << "<UL COMPACT></UL>";
    }

    void text() { TestSupport::compareTagText(); }

    // The box shows no text although item 0 is H1, so a size has to be picked or typed. The link
    // dialog differs: there the empty choice is an item of its own.
    void headingSizeBoxStartsEmptyWithoutAnEmptyItem()
    {
        TdlgOtsikot dialog;
        auto *size = dialog.control<QComboBox>("cbKoko");
        QCOMPARE(size->count(), 6);
        QCOMPARE(size->itemText(0), QString("H1"));
        QCOMPARE(size->currentText(), QString());
        // With neither size nor text the form still writes both tags, each without a name.
        QCOMPARE(TdlgOtsikot::Table().text(dialog.values()), QString("<></>"));
    }
};

KELMIKO_TEST_MAIN(tst_ListDialogs)
#include "tst_listdialogs.moc"
