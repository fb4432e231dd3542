/*
 * Keeps the fixed page pieces in a compile-time table and finds them by number with a linear scan.
 * Pieces 1 and 5 open and close one HTML comment, and 13 and 14 one script element, so each pair
 * has to be written in order.
 */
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

// The numbers have gaps, so an id is not an index. The array size must match the entries: a spare
// slot would answer to id 0.
constexpr std::array<Resource, 11> resources{{
    {1, u"<!DOCTYPE HTML PUBLIC \"-//IETF//DTD HTML//FI\">\n\n<HTML>\n\n<HEAD>\n"
        u"<META HTTP-EQUIV=\"Content-type\" CONTENT=\"text/html; charset=iso-8859-1\">\n"
        u"<META NAME=\"FORMATTER\" CONTENT=\"Kelmiko 2.0\">\n"
        u"<!--Luotu: "},
    {5, u" -->\n"},
    {6, u"<TITLE>Sivun otsikko joka näkyy selaimen yläpalkissa</TITLE>\n"},
    {7, u"</HEAD>\n"},
    {8, u"<BODY>\n"},
    {9, u"<H1>Tämä on ensimmäisen otsikon paikka</H1>\n<HR>\n"},
    {11, u"Kirjoita tekstisi tähän\n"},
    {12, u"Viimeksi päivitetty: "},
    {13, u"<SCRIPT LANGUAGE=\"JavaScript\">\n"},
    {14, u"document.write(document.lastModified)</SCRIPT>\n"},
    {15, u"</BODY>\n</HTML>"},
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
