/*
 * Checks the opening tags TagText puts together. Each table row holds a small builder and the
 * exact text it must give, and builds() runs the builder once per row. A separate test reads one
 * builder several times to show that finishing a tag leaves it usable.
 */
#include "core/TagText.h"

#include <QTest>

#include <functional>

Q_DECLARE_METATYPE(std::function<QString()>)

// The tag text every dialog builds its markup with.
class tst_TagText : public QObject
{
    Q_OBJECT

private slots:
    void builds_data()
    {
        QTest::addColumn<std::function<QString()>>("build");
        QTest::addColumn<QString>("expected");
        // The column type is std::function<QString()>, and Qt Test refuses a value of another
        // type. The lambda is therefore wrapped here, and its return value must be a QString.
        QTest::newRow("nothing set") << std::function([] {
            return TagText(u"<TABLE").attribute(u"BORDER", {}).flag(u"NOWRAP", false).close(u"></TABLE>");
        }) << "<TABLE></TABLE>";
        QTest::newRow("attributes in the order given") << std::function([] {
            return TagText(u"<TD").attribute(u"ALIGN", "left").attribute(u"COLSPAN", "2").close(u"></TD>");
        }) << "<TD ALIGN=\"left\" COLSPAN=\"2\"></TD>";
        QTest::newRow("empty attribute skipped between others") << std::function([] {
            return TagText(u"<A")
                .attribute(u"HREF", "a.htm")
                .attribute(u"NAME", "")
                .attribute(u"TARGET", "_top")
                .close(u"></A>");
        }) << "<A HREF=\"a.htm\" TARGET=\"_top\"></A>";
        QTest::newRow("value kept as typed: blanks, quotes, markup")
            << std::function([] { return TagText(u"<IMG").attribute(u"ALT", " \"<b>&amp;\" ").close(u">"); })
            << "<IMG ALT=\" \"<b>&amp;\" \">";
        // The skip rule is about length, not content: one blank still gives WIDTH=" ".
        QTest::newRow("a blank is not empty")
            << std::function([] { return TagText(u"<HR").attribute(u"WIDTH", " ").close(u">"); }) << "<HR WIDTH=\" \">";
        QTest::newRow("flags only when set") << std::function([] {
            return TagText(u"<TD").flag(u"NOWRAP", true).flag(u"HIDDEN", false).flag(u"COMPACT", true).close(u">");
        }) << "<TD NOWRAP COMPACT>";
        QTest::newRow("always written when empty")
            << std::function([] { return TagText(u"<OPTION").alwaysAttribute(u"VALUE", {}).close(u">"); })
            << "<OPTION VALUE=\"\">";
        // raw() adds no blank of its own, while flag() puts one in front. That is why CLEAR= is
        // followed by a blank and NOWRAP.
        QTest::newRow("raw pieces between") << std::function([] {
            return TagText(u"<P ALIGN=").raw(u"center").raw(u" CLEAR=").flag(u"NOWRAP", true).close(u">");
        }) << "<P ALIGN=center CLEAR= NOWRAP>";
        QTest::newRow("finnish letters and line breaks in the closing piece") << std::function([] {
            return TagText(u"<OL").attribute(u"TYPE", QString::fromUtf8("ä")).close(u">\r\n<LI>\r\n</OL>");
        }) << QString::fromUtf8("<OL TYPE=\"ä\">\r\n<LI>\r\n</OL>");
    }

    void builds()
    {
        QFETCH(std::function<QString()>, build);
        QFETCH(QString, expected);
        QCOMPARE(build(), expected);
    }

    void closeLeavesTheBuilderAsItWas()
    {
        // close() returns the text plus its ending and stores nothing, so the second call gives
        // "/>" and not ">/>".
        TagText tag(u"<BASE");
        tag.attribute(u"HREF", "x");
        QCOMPARE(tag.close(u">"), QString("<BASE HREF=\"x\">"));
        QCOMPARE(tag.close(u"/>"), QString("<BASE HREF=\"x\"/>"));
        QCOMPARE(tag.text(), QString("<BASE HREF=\"x\""));
    }
};

QTEST_GUILESS_MAIN(tst_TagText)
#include "tst_tagtext.moc"
