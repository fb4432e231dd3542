/*
 * Checks the tags written by the marquee and background-sound dialogs, and how their endless box
 * and browse button behave. A text row names a form, the settings that differ from its start
 * values and the expected text, which text() passes to the shared comparison. The other tests
 * build a real dialog, work its controls by name and read the state back through values(). File
 * choices are answered by a script, so an answer must be queued before the click that asks for it.
 */
#include "support/TagCases.h"
#include "support/TestSupport.h"

#include "components/ColorComboBox.h"
#include "markup/marquee.h"
#include "markup/taani.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QToolButton>

#include <climits>

using TestSupport::TagSettings;

// The marquee and background-sound dialogs.
class tst_MultimediaDialogs : public TestSupport::TestCase
{
    Q_OBJECT

private slots:
    // A control that a row does not set keeps its start value, which is why empty settings still
    // give white and a count of 0.
    void text_data()
    {
        TestSupport::addTagTextColumns();

        // The rows carry pointers, not copies, so Table() has to return a form that still exists
        // when text() runs after this function has returned.
        const Tag::Form *marquee = &TdlgMarquee::Table();
        const Tag::Form *sound = &TdlgTaani::Table();

        QTest::newRow("MARQUEE empty: white, LOOP 0")
            << marquee << TagSettings{} << "<MARQUEE BGCOLOR=\"#FFFFFF\" LOOP=\"0\"></MARQUEE>";
        // The box wins over the count of 5, and INFINITE stands without the quotes that a number
        // gets.
        QTest::newRow("MARQUEE endless whatever the count")
            << marquee << TagSettings{{"cbJatkuva", true}, {"SpinEdit1", 5}}
            << "<MARQUEE BGCOLOR=\"#FFFFFF\" LOOP=INFINITE></MARQUEE>";
        QTest::newRow("MARQUEE negative count")
            << marquee << TagSettings{{"SpinEdit1", -3}} << "<MARQUEE BGCOLOR=\"#FFFFFF\" LOOP=\"-3\"></MARQUEE>";
        // Navy has 80 in the last channel and Maroon, in the next row, in the first. With red and
        // blue swapped, the two rows would give each other's colour.
        QTest::newRow("MARQUEE Navy ends in 80")
            << marquee << TagSettings{{"cmbVari", clNavy}} << "<MARQUEE BGCOLOR=\"#000080\" LOOP=\"0\"></MARQUEE>";
        QTest::newRow("MARQUEE Maroon starts with 80")
            << marquee << TagSettings{{"cmbVari", clMaroon}} << "<MARQUEE BGCOLOR=\"#800000\" LOOP=\"0\"></MARQUEE>";
        // The settings are listed in exactly the reverse of the written order, to show that the
        // form decides it. The text keeps its outer spaces and its quotes.
        QTest::newRow("MARQUEE everything in the table's order, text as typed")
            << marquee
            << TagSettings{{"txtTeksti", " Tervetuloa \"sivuille\" "},
                           {"SpinEdit1", 2},
                           {"txtPysty", "4"},
                           {"txtVaaka", "3"},
                           {"cmbSuunta", "left"},
                           {"txtViive", "90"},
                           {"cmbKaytos", "slide"},
                           {"cmbVari", clYellow},
                           {"txtMaara", "6"},
                           {"cmbLeveys", "50%"},
                           {"cmbKorkeus", "10%"},
                           {"cmbOjennus", "middle"}}
            << "<MARQUEE ALIGN=\"middle\" HEIGHT=\"10%\" WIDTH=\"50%\" SCROLLAMOUNT=\"6\" BGCOLOR=\"#FFFF00\" "
               "BEHAVIOR=\"slide\" SCROLLDELAY=\"90\" DIRECTION=\"left\" HSPACE=\"3\" VSPACE=\"4\" LOOP=\"2\">"
               " Tervetuloa \"sivuille\" </MARQUEE>";
        QTest::newRow("MARQUEE behaviour typed, not listed")
            << marquee << TagSettings{{"cmbKaytos", "bounce"}}
            << "<MARQUEE BGCOLOR=\"#FFFFFF\" BEHAVIOR=\"bounce\" LOOP=\"0\"></MARQUEE>";
        QTest::newRow("BGSOUND empty") << sound << TagSettings{} << "<BGSOUND LOOP=\"0\">";
        QTest::newRow("BGSOUND endless right before the end")
            << sound << TagSettings{{"cbJatkuva", true}, {"txtTiedosto", "a\"b.wav"}}
            << "<BGSOUND SRC=\"a\"b.wav\" LOOP=INFINITE>";
        // Formatting the smallest int by negating it first would overflow, so this row guards the
        // sign as well as the digits.
        QTest::newRow("BGSOUND count at the ends of the range")
            << sound << TagSettings{{"SpinEdit1", INT_MIN}} << "<BGSOUND LOOP=\"-2147483648\">";
    }

    void text() { TestSupport::compareTagText(); }

    // Ticking the endless box disables the count but leaves its value alone, so unticking brings
    // back -7 and not a default.
    void endlessBoxFlipsTheCountWhichKeepsItsValue()
    {
        TdlgMarquee dialog;
        auto *count = dialog.control<QSpinBox>("SpinEdit1");
        auto *endless = dialog.control<QCheckBox>("cbJatkuva");
        QCOMPARE(dialog.control<TColorComboBox>("cmbVari")->SelectedColor(), clWhite);
        QCOMPARE(count->value(), 0);
        QVERIFY(count->isEnabled());
        // A QSpinBox stops at 99 and at 0 unless its range is widened, and it clamps silently. The
        // largest int and a negative number are therefore both tried.
        count->setValue(INT_MAX);
        QCOMPARE(count->value(), INT_MAX);
        count->setValue(-7);

        endless->click();
        QVERIFY(!count->isEnabled());
        QCOMPARE(dialog.values().number("SpinEdit1"), -7); // read while disabled
        endless->click();
        QVERIFY(!endless->isChecked());
        QVERIFY(count->isEnabled());
        QCOMPARE(TdlgMarquee::Table().text(dialog.values()),
                 QString("<MARQUEE BGCOLOR=\"#FFFFFF\" LOOP=\"-7\"></MARQUEE>"));
        // One step up from -7 gives -6, so the arrows go on from the kept value.
        count->stepBy(1);
        QCOMPARE(count->value(), -6);
    }

    // A null path stands for a cancelled file dialog and must leave the edit as it was. A chosen
    // path replaces the old text, with folder and letter case kept.
    void soundBrowseOffersWavThenAuThenAllAndKeepsTheFileOnCancel()
    {
        TdlgTaani dialog;
        dialog.control<QLineEdit>("txtTiedosto")->setText("vanha.wav");
        script().expectOpenFile(QString());
        dialog.control<QToolButton>("SpeedButton1")->click();
        QCOMPARE(dialog.values().text("txtTiedosto"), QString("vanha.wav"));

        script().expectOpenFile("/aanet/KELLO.WAV");
        dialog.control<QToolButton>("SpeedButton1")->click();
        QCOMPARE(dialog.values().text("txtTiedosto"), QString("/aanet/KELLO.WAV"));
        // The cancelled request counts too, so both clicks did reach the file dialog.
        QCOMPARE(script().fileRequests.size(), 2);
        QCOMPARE(script().fileRequests[0].filters,
                 QStringList({"WAV Äänitiedostot (*.wav)", "AU Äänitiedostot (*.au)", "Kaikki Tiedostot (*)"}));
    }
};

KELMIKO_TEST_MAIN(tst_MultimediaDialogs)
#include "tst_multimediadialogs.moc"
