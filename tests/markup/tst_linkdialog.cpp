/*
 * Checks the tag text the link form yields, and the boxes and buttons that feed it. The data rows
 * pair the form table with settings keyed by control name and the exact text expected for them.
 * The other tests build a real dialog, work its controls and pass dialog.values() to text() of the
 * same table, so they also cover the step from what a control shows to what the tag holds.
 */
#include "support/TagCases.h"
#include "support/TestSupport.h"

#include "markup/akklink.h"

#include <QComboBox>
#include <QToolButton>

using TestSupport::TagSettings;

// The link dialog: A or LINK with up to nine attributes.
class tst_LinkDialog : public TestSupport::TestCase
{
    Q_OBJECT

private slots:
    // Qt Test pairs this with text() by name and runs that slot once per row, so the two must be
    // renamed together. A control that a row does not name adds nothing to its tag.
    void text_data()
    {
        TestSupport::addTagTextColumns();
        // The rows store this address and are read after this function has returned, so Table()
        // must refer to an object that outlives the call.
        const Tag::Form *link = &TdlgAnkklink::Table();

        QTest::newRow("empty anchor") << link << TagSettings{} << "<A></A>";
        // The radio button changes the element name in both the opening and the closing tag.
        QTest::newRow("empty LINK") << link << TagSettings{{"rbLinkki", true}} << "<LINK></LINK>";
        QTest::newRow("style sheet link")
            << link << TagSettings{{"rbLinkki", true}, {"txtTiedosto", "index.htm"}, {"cmbRel", "stylesheet"}}
            << "<LINK HREF=\"index.htm\" REL=\"stylesheet\"></LINK>";
        // REV stands right of REL on the form, URN and SHAPE below them.
        QTest::newRow("all nine in their order")
            << link << TagSettings{{"cmbMuoto", "default"}, {"cmbUrn", "urn"},    {"cmbRev", "made"},
                                   {"cmbRel", "next"},      {"txtViesti", "m"},   {"txtOtsikko", "Etusivu"},
                                   {"txtNimi", "alku"},     {"txtKohde", "_top"}, {"txtTiedosto", "a.htm"}}
            << "<A HREF=\"a.htm\" TARGET=\"_top\" NAME=\"alku\" TITLE=\"Etusivu\" MD=\"m\" REL=\"next\" "
               "REV=\"made\" URN=\"urn\" SHAPE=\"default\"></A>";
        // REV does not depend on REL being filled. The shape is written as edited, coordinates
        // included, not matched back to a list item.
        QTest::newRow("REV without REL, SHAPE edited from its item")
            << link << TagSettings{{"cmbRev", "made"}, {"cmbMuoto", "circle 10,10,5"}}
            << "<A REV=\"made\" SHAPE=\"circle 10,10,5\"></A>";
        // The value is neither trimmed nor escaped: blank, quote, x, quote, blank goes between the
        // attribute's own quotes as it is.
        QTest::newRow("quote and blank kept")
            << link << TagSettings{{"txtOtsikko", " \"x\" "}} << "<A TITLE=\" \"x\" \"></A>";
    }

    void text() { TestSupport::compareTagText(); }

    void dropDownsOfferTheirItemsAndTheEmptyFirstOneLeavesTheAttributeOut()
    {
        TdlgAnkklink dialog;
        auto *rel = dialog.control<QComboBox>("cmbRel");
        auto *rev = dialog.control<QComboBox>("cmbRev");
        // The count includes the empty first item, so the last index is 33, which is checked
        // below.
        QCOMPARE(rel->count(), 34);
        QCOMPARE(rev->count(), 34);
        QCOMPARE(rel->itemText(33), QString("useindex"));
        QCOMPARE(dialog.control<QComboBox>("cmbMuoto")->itemText(3), QString("polygon x1, y1, x2"));

        rel->setCurrentIndex(rel->findText("stylesheet"));
        QCOMPARE(TdlgAnkklink::Table().text(dialog.values()), QString("<A REL=\"stylesheet\"></A>"));
        // Going back to item 0 must remove REL again, not leave an empty REL=\"\" behind.
        rel->setCurrentIndex(0);
        QCOMPARE(TdlgAnkklink::Table().text(dialog.values()), QString("<A></A>"));
    }

    // The two buttons get different paths and are pressed in the reverse of the tag's order, so
    // swapped targets or click-order output would show in the text.
    void secondBrowseButtonFillsTheTarget()
    {
        TdlgAnkklink dialog;
        // The answer has to be queued before the click, because the file dialog is asked for while
        // click() is still running.
        script().expectOpenFile("/sivut/kehys.htm");
        dialog.control<QToolButton>("SpeedButton1")->click();
        script().expectOpenFile("/sivut/index.htm");
        dialog.control<QToolButton>("btnSelaa")->click();
        QCOMPARE(TdlgAnkklink::Table().text(dialog.values()),
                 QString("<A HREF=\"/sivut/index.htm\" TARGET=\"/sivut/kehys.htm\"></A>"));
    }
};

KELMIKO_TEST_MAIN(tst_LinkDialog)
#include "tst_linkdialog.moc"
