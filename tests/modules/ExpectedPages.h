#pragma once

#include <QString>
#include <QStringList>
#include <QTest>

// The wizard's pages as the tests expect them, line by line.
namespace ExpectedPages {

inline const QString Transitional = QStringLiteral(
    "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\" \"http://www.w3.org/TR/html4/loose.dtd\">");
inline const QString Frameset = QStringLiteral(
    "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Frameset//EN\" \"http://www.w3.org/TR/html4/frameset.dtd\">");

// A page's first lines up to its own META lines: the doctype, then the
// program's skeleton head with the date comment, then the generator.
inline QStringList headOpening(const QString &date, const QString &doctype = Transitional)
{
    return {doctype,
            "",
            "<HTML>",
            "",
            "<HEAD>",
            "<META HTTP-EQUIV=\"Content-type\" CONTENT=\"text/html; charset=iso-8859-1\">",
            "<META NAME=\"FORMATTER\" CONTENT=\"Kelmiko 2.0\">",
            "<!--Luotu: " + date + " -->",
            "<META NAME=\"GENERATOR\" CONTENT=\"Kelmiko 2.0 ohjattu toiminto\">"};
}

// The scrolling text's field and script, from BODY to the end; `text` as
// the script's string literal holds it.
inline QStringList scrollingTextBody(const QString &text, int delay)
{
    return {"<BODY>",
            "<FORM NAME=\"vieritys\" ACTION=\"#\">",
            "<P><INPUT TYPE=\"text\" NAME=\"teksti\" SIZE=\"60\" READONLY></P>",
            "</FORM>",
            "<SCRIPT TYPE=\"text/javascript\">",
            "<!--",
            "var teksti = \"" + text + "\";",
            "var viive = " + QString::number(delay) + ";",
            "var kohta = 0;",
            "function vieritaTekstia() {",
            "  var kentta = document.forms[\"vieritys\"].elements[\"teksti\"];",
            "  kentta.value = teksti.substring(kohta) + \"   \" + teksti.substring(0, kohta);",
            "  kohta = kohta + 1 < teksti.length ? kohta + 1 : 0;",
            "  window.setTimeout(vieritaTekstia, viive);",
            "}",
            "vieritaTekstia();",
            "//-->",
            "</SCRIPT>",
            "</BODY>",
            "</HTML>"};
}

// The line of the date comment.
inline constexpr int DateLine = 7;

// Line by line, so that a failure names the first line that differs.
inline void compareLines(const QString &actual, const QStringList &expected)
{
    const QStringList lines = actual.split(u'\n');
    for (qsizetype i = 0; i < qMin(lines.size(), expected.size()); ++i) {
        QVERIFY2(
            lines.at(i) == expected.at(i),
            qPrintable(
                QStringLiteral("line %1:\n  actual   %2\n  expected %3").arg(i + 1).arg(lines.at(i), expected.at(i))));
    }
    QCOMPARE(lines.size(), expected.size());
}

} // namespace ExpectedPages
