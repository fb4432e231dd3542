/*
 * Checks the tags of the BASE, META, BODY, FRAME, RANGE and TAB dialogs, then the start colours of
 * a live BODY dialog and the browse button of FRAME. Rows pair a form with settings and the
 * expected text; attributes with empty text are left out, while colours are written even when
 * untouched. BODY starts at the palette's button face, so its expected text is worked out at run
 * time, and the test that swaps the palette has to put it back.
 */
#include "support/TagCases.h"
#include "support/TestSupport.h"

#include "components/ColorComboBox.h"
#include "markup/base.h"
#include "markup/body.h"
#include "markup/kehykset.h"
#include "markup/meta.h"
#include "markup/range.h"
#include "markup/tab.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QToolButton>

using TestSupport::TagSettings;

namespace {

// The colour number of the palette's button face, read apart from the code under test.
QString buttonFaceNumber()
{
    // QColor::name() gives lower-case digits, while the tags use upper case. The Active group is
    // named outright, so the answer does not depend on the palette's current group.
    return QApplication::palette().color(QPalette::Active, QPalette::Button).name().toUpper();
}

} // namespace

// The page-head dialogs: BASE, META, BODY, FRAME, RANGE and TAB.
class tst_PageHeadDialogs : public TestSupport::TestCase
{
    Q_OBJECT

private slots:
    // Settings are keyed by control name and must carry the kind of value the control has:
    // cbEikoko takes a bool, but cbDesim, in spite of the same prefix, takes text.
    void text_data()
    {
        TestSupport::addTagTextColumns();

        const Tag::Form *base = &TdlgBase::Table();
        const Tag::Form *meta = &TdlgMeta::Table();
        const Tag::Form *body = &TdlgBody::Table();
        const Tag::Form *frame = &TdlgKehykset::Table();
        const Tag::Form *range = &TdlgRange::Table();
        const Tag::Form *tab = &TdlgTab::Table();
        // The tail of an untouched BODY from the second colour on, end tag included. It begins
        // with a space because it is joined straight to the closing quote of BGCOLOR.
        const QString colours = " TEXT=\"#000000\" LINK=\"#0000FF\" VLINK=\"#FF0000\" ALINK=\"#800080\"></BODY>";

        QTest::newRow("BASE empty") << base << TagSettings{} << "<BASE>";
        QTest::newRow("BASE address only")
            << base << TagSettings{{"txtOsoite", "index.htm"}} << "<BASE HREF=\"index.htm\">";
        QTest::newRow("BASE target only") << base << TagSettings{{"txtKohde", "_top"}} << "<BASE TARGET=\"_top\">";
        QTest::newRow("META content only")
            << meta << TagSettings{{"txtSisalto", "Kelmiko"}} << "<META CONTENT=\"Kelmiko\">";
        // Given as HTTP-EQUIV, CONTENT, NAME and written the other way round: the form's order
        // counts, not that of the settings.
        QTest::newRow("META in the table's order")
            << meta << TagSettings{{"txthttpe", "refresh"}, {"txtSisalto", "5"}, {"txtNimi", "n"}}
            << "<META NAME=\"n\" CONTENT=\"5\" HTTP-EQUIV=\"refresh\">";
        QTest::newRow("META double quote unescaped")
            << meta << TagSettings{{"txtNimi", "a\"b"}} << "<META NAME=\"a\"b\">";
        // The button face is read while the rows are being built, so the palette must stay the
        // same until text() runs this row.
        QTest::newRow("BODY at start") << body << TagSettings{}
                                       << "<BODY BGCOLOR=\"" + buttonFaceNumber() + "\"" + colours;
        // TEXT, LINK and VLINK are not set here, yet they are written with their start colours.
        QTest::newRow("BODY picture first, colours always")
            << body << TagSettings{{"txtKuva", "/kuvat/tausta.gif"}, {"cmbTausta", clWhite}, {"cmbAlinkki", clMaroon}}
            << "<BODY BACKGROUND=\"/kuvat/tausta.gif\" BGCOLOR=\"#FFFFFF\" TEXT=\"#000000\" LINK=\"#0000FF\" "
               "VLINK=\"#FF0000\" ALINK=\"#800000\"></BODY>";
        QTest::newRow("FRAME no resize only") << frame << TagSettings{{"cbEikoko", true}} << "<FRAME NORESIZE>";
        QTest::newRow("FRAME everything, flag last")
            << frame << TagSettings{{"cbEikoko", true}, {"cmbRullaus", "auto"}, {"txtMkork", "4"},
                                    {"txtMlev", "8"},   {"txtNimi", "sisalto"}, {"txtLahde", "/sivut/a.htm"}}
            << "<FRAME SRC=\"/sivut/a.htm\" NAME=\"sisalto\" MARGINWIDTH=\"8\" MARGINHEIGHT=\"4\" SCROLLING=\"auto\" "
               "NORESIZE>";
        QTest::newRow("FRAME scrolling typed, not listed")
            << frame << TagSettings{{"cmbRullaus", "joskus"}} << "<FRAME SCROLLING=\"joskus\">";
        QTest::newRow("RANGE empty") << range << TagSettings{} << "<RANGE>";
        // Only empty text drops an attribute; a lone space is neither trimmed nor taken for empty.
        QTest::newRow("RANGE a space is a value") << range << TagSettings{{"txtMihin", " "}} << "<RANGE UNTIL=\" \">";
        QTest::newRow("TAB decimal comma") << tab << TagSettings{{"cbDesim", ","}} << "<TAB DP=\",\">";
        QTest::newRow("TAB in the table's order")
            << tab << TagSettings{{"cbDesim", "."}, {"txtSisennys", "2"}, {"cbOjennus", "desimal"}, {"txtTunnus", "t1"}}
            << "<TAB ID=\"t1\" ALIGN=\"desimal\" INDENT=\"2\" DP=\".\">";
    }

    void text() { TestSupport::compareTagText(); }

    // Covers both ends of a system colour: the box holds clBtnFace itself, and its number is
    // worked out when the text is made.
    void bodyStartsAtItsColoursAndFollowsTheColourScheme()
    {
        TdlgBody dialog;
        const Tag::Values start = dialog.values();
        QCOMPARE(start.colour("cmbTausta"), clBtnFace);
        QCOMPARE(start.colour("cmbTeksti"), clBlack);
        QCOMPARE(start.colour("cmbLinkki"), clBlue);
        QCOMPARE(start.colour("cmbKlinkki"), clRed);
        QCOMPARE(start.colour("cmbAlinkki"), clPurple);
        // DefaultColor is what the box yields with nothing selected, so it can differ from the
        // clBtnFace selected at the start.
        QCOMPARE(dialog.control<TColorComboBox>("cmbTausta")->DefaultColor, clDesktop);
        QCOMPARE(dialog.control<QComboBox>("cmbTausta")->currentText(), QString("Painikkeen pinta"));

        // Button face is written as the scheme has it when OK is pressed.
        const QPalette saved = QApplication::palette();
        QPalette scheme = saved;
        scheme.setColor(QPalette::Button, QColor(0xD4, 0xD0, 0xC8));
        QApplication::setPalette(scheme);
        // The text has to be made between the two setPalette calls. The check waits until after
        // the restore, because a failing QVERIFY2 returns and would leave the changed palette to
        // later tests.
        const QString text = TdlgBody::Table().text(dialog.values());
        QApplication::setPalette(saved);
        QVERIFY2(text.startsWith("<BODY BGCOLOR=\"#D4D0C8\" TEXT=\"#000000\""), qPrintable(text));
    }

    // The scripted path is queued before the click and must arrive unchanged in txtLahde, the edit
    // this button fills. The recorded request then shows which filters were offered, HTML files
    // first.
    void browseFillsItsEditWithTheFullPath()
    {
        TdlgKehykset frame;
        script().expectOpenFile("/sivut/KEHYS.HTM");
        frame.control<QToolButton>("btnSelaa")->click();
        QCOMPARE(frame.values().text("txtLahde"), QString("/sivut/KEHYS.HTM"));
        QCOMPARE(script().fileRequests.size(), 1);
        QCOMPARE(script().fileRequests[0].filters,
                 QStringList({"HTML Tiedostot (*.htm *.html)", "Kaikki Tiedostot (*)"}));
    }
};

KELMIKO_TEST_MAIN(tst_PageHeadDialogs)
#include "tst_pageheaddialogs.moc"
