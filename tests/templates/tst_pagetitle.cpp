/*
 * Checks which title TKelmikoHelp::PageTitle reads from a page on disk. Each data row pairs the
 * raw bytes of a page with the title expected from them. The test writes those bytes to a file,
 * passes its path to PageTitle and compares the result, so character decoding and line splitting
 * are tested along with the search for the tag.
 */
#include "support/TestSupport.h"

#include "markup/TKelmikoHelp.h"

#include <QFile>

class tst_PageTitle : public TestSupport::TestCase
{
    Q_OBJECT

private slots:
    // Qt Test pairs this function with titleOfPage by the _data suffix and runs the test once per
    // row.
    void titleOfPage_data()
    {
        // Columns must be declared before the first row, and QFETCH finds them at run time by
        // exactly these names and types.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("title");

        QTest::newRow("page with a title line")
            << QByteArray("<HTML>\n<HEAD>\n<TITLE>Kotisivu</TITLE>\n</HEAD>\n<BODY>\nTeksti\n</BODY>\n</HTML>\n")
            << "Kotisivu";
        // A lone C4 followed by "i" is not valid UTF-8, yet it must come out as "Ä". The escape
        // ends at "i" because that is not a hex digit; a letter from a to f there would be read as
        // part of it.
        QTest::newRow("CRLF lines, Windows-1252 letters")
            << QByteArray("<HEAD>\r\n<TITLE>\xc4idin sivu</TITLE>\r\n</HEAD>\r\n") << QString::fromUtf8("Äidin sivu");
        QTest::newRow("UTF-8 letters") << QByteArray(
            "<HEAD>\n<TITLE>\xc3\x84idin s\xc3\xa4\xc3\xa4sivu</TITLE>\n</HEAD>\n")
                                       << QString::fromUtf8("Äidin sääsivu");
        // The mark's three bytes stand before the tag, but the line must still count as beginning
        // with "<TITLE>".
        QTest::newRow("UTF-8 with the byte-order mark")
            << QByteArray("\xef\xbb\xbf<TITLE>\xc3\x84iti</TITLE>\n") << QString::fromUtf8("Äiti");
        QTest::newRow("not trimmed, text after the element")
            << QByteArray("<TITLE>  Koti </TITLE><!-- x -->\n") << "  Koti ";
        QTest::newRow("empty element") << QByteArray("<TITLE></TITLE>\n<BODY>\n") << "";
        QTest::newRow("small letters") << QByteArray("<html>\n<title>Koti</title>\n</html>\n") << "";
        // The opening tag, the text and the closing tag are on three separate lines, so no single
        // line holds the whole element.
        QTest::newRow("split over lines") << QByteArray("<HEAD>\n<TITLE>\nKoti\n</TITLE>\n</HEAD>\n") << "";
        QTest::newRow("empty file") << QByteArray() << "";
        QTest::newRow("no title at all") << QByteArray("<HTML>\n<BODY>\nTervetuloa\n</BODY>\n") << "";
        // Sorted case-insensitively "alfa" comes before "Beta"; a plain
        // character-code sort would pick "Beta".
        QTest::newRow("several title lines, first in sorted order")
            << QByteArray("<TITLE>Beta</TITLE>\n<TITLE>alfa</TITLE>\n<TITLE>gamma</TITLE>\n") << "alfa";
        // The line must begin with the element: indentation and a head on one
        // line both sort before "<TITLE>".
        QTest::newRow("indented title line") << QByteArray("<HEAD>\n  <TITLE>Koti</TITLE>\n</HEAD>\n") << "";
        QTest::newRow("head on one line") << QByteArray("<HEAD><TITLE>Koti</TITLE></HEAD>\n") << "";
        // Selected because it sorts like "<TITLE>", but its opening tag is not
        // in capitals: "</TITLE>" alone does not make a title.
        QTest::newRow("selected line with only the closing tag in capitals")
            << QByteArray("<Title>Koti</TITLE>\n<TITLE>Toinen</TITLE>\n") << "";
        QTest::newRow("closing tag missing") << QByteArray("<TITLE>Koti\n</HEAD>\n") << "";
    }

    void titleOfPage()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, title);
        const QString path = TestSupport::homeFolder() + "/sivu.htm";
        TestSupport::writeBytes(path, bytes);

        QCOMPARE(TKelmikoHelp::PageTitle(path), title);
    }
};

KELMIKO_TEST_MAIN(tst_PageTitle)
#include "tst_pagetitle.moc"
