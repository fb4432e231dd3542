#include "StringResources.h"

#include <QStringView>

#include <array>

namespace StringResources {

namespace {

struct Resource
{
    int id;
    QStringView text;
};

constexpr std::array<Resource, 29> resources{{
    {1,
     u"<!DOCTYPE HTML PUBLIC \"-//IETF//DTD HTML//FI\">\n\n<HTML>\n\n<HEAD>\n"
     u"<META HTTP-EQUIV=\"Content-type\" CONTENT=\"text/html; charset=iso-8859-1\">\n"
     u"<META NAME=\"FORMATTER\" CONTENT=\"Kelmiko 2.0\">\n"
     u"<!--Luotu: "},
    // The page wizard's head lines: the generator, the opening of the author
    // line (the author and "\">" follow), and the title used when a page is
    // given none.
    {2, u"<META NAME=\"GENERATOR\" CONTENT=\"Kelmiko 2.0 ohjattu toiminto\">\n"},
    {3, u"<META NAME=\"AUTHOR\" CONTENT=\""},
    {4, u"<TITLE>Nimetön sivu</TITLE>\n"},
    {5, u" -->\n"},
    {6, u"<TITLE>Sivun otsikko joka näkyy selaimen yläpalkissa</TITLE>\n"},
    {7, u"</HEAD>\n"},
    {8, u"<BODY>\n"},
    {9, u"<H1>Tämä on ensimmäisen otsikon paikka</H1>\n<HR>\n"},
    // The heading of a page the wizard makes for a frame.
    {10, u"<H2>Tämä on kehyksen otsikon paikka</H2>\n"},
    {11, u"Kirjoita tekstisi tähän\n"},
    {12, u"Viimeksi päivitetty: "},
    {13, u"<SCRIPT LANGUAGE=\"JavaScript\">\n"},
    {14, u"document.write(document.lastModified)</SCRIPT>\n"},
    {15, u"</BODY>\n</HTML>"},
    // The scrolling text: a read-only field and the script that moves the
    // text along it. The text follows 21, the delay in milliseconds 23.
    {16, u"<FORM NAME=\"vieritys\" ACTION=\"#\">\n"},
    {17, u"<P><INPUT TYPE=\"text\" NAME=\"teksti\" SIZE=\"60\" READONLY></P>\n"},
    {18, u"</FORM>\n"},
    {19, u"<SCRIPT TYPE=\"text/javascript\">\n"},
    {20, u"<!--\n"},
    {21, u"var teksti = \""},
    {22, u"\";\n"},
    {23, u"var viive = "},
    {24, u";\n"},
    {25, u"var kohta = 0;\nfunction vieritaTekstia() {\n"},
    {26,
     u"  var kentta = document.forms[\"vieritys\"].elements[\"teksti\"];\n"
     u"  kentta.value = teksti.substring(kohta) + \"   \" + teksti.substring(0, kohta);\n"},
    {27,
     u"  kohta = kohta + 1 < teksti.length ? kohta + 1 : 0;\n"
     u"  window.setTimeout(vieritaTekstia, viive);\n}\n"},
    {28, u"vieritaTekstia();\n"},
    {29, u"//-->\n</SCRIPT>\n"},
}};

} // namespace

QString load(int id)
{
    for (const Resource &resource : resources) {
        if (resource.id == id)
            return resource.text.toString();
    }
    return QString();
}

} // namespace StringResources
