/*
 * Answers from two constant tables whether a name belongs to HTML 4.01, and sorts a DOCTYPE into
 * one of three document types by the words found in it. Both lookups are binary searches, so the
 * tables must stay in strict ascending order, which is verified at compile time. An element must
 * also carry the bit of the document type asked about, while an attribute is looked up without
 * regard to its element. Comparisons respect letter case, so callers pass names in upper case.
 */
#include "Html401.h"

#include <QLatin1StringView>

#include <algorithm>
#include <iterator>
#include <string_view>

namespace Html401 {

namespace {

// One bit for each document type, so a row can belong to several. Loose is 2 | 4 = 6; the Strict
// bit, 1, is not in it, so FONT is refused in a Strict page and accepted in the other two.
enum Types : unsigned {
    InStrict = 1u << 0,
    InTransitional = 1u << 1,
    InFrameset = 1u << 2,
    All = InStrict | InTransitional | InFrameset,
    Loose = InTransitional | InFrameset, // deprecated: not in Strict
};

struct ElementRow
{
    const char *name;
    unsigned types;
};

// clang-format off
// In alphabetical order, for the binary search.
constexpr ElementRow kElements[] = {
    {"A", All},          {"ABBR", All},       {"ACRONYM", All},   {"ADDRESS", All},   {"APPLET", Loose},
    {"AREA", All},       {"B", All},          {"BASE", All},      {"BASEFONT", Loose}, {"BDO", All},
    {"BIG", All},        {"BLOCKQUOTE", All}, {"BODY", All},      {"BR", All},        {"BUTTON", All},
    {"CAPTION", All},    {"CENTER", Loose},   {"CITE", All},      {"CODE", All},      {"COL", All},
    {"COLGROUP", All},   {"DD", All},         {"DEL", All},       {"DFN", All},       {"DIR", Loose},
    {"DIV", All},        {"DL", All},         {"DT", All},        {"EM", All},        {"FIELDSET", All},
    {"FONT", Loose},     {"FORM", All},       {"FRAME", InFrameset}, {"FRAMESET", InFrameset},
    {"H1", All},         {"H2", All},         {"H3", All},        {"H4", All},        {"H5", All},
    {"H6", All},         {"HEAD", All},       {"HR", All},        {"HTML", All},      {"I", All},
    {"IFRAME", Loose},   {"IMG", All},        {"INPUT", All},     {"INS", All},       {"ISINDEX", Loose},
    {"KBD", All},        {"LABEL", All},      {"LEGEND", All},    {"LI", All},        {"LINK", All},
    {"MAP", All},        {"MENU", Loose},     {"META", All},      {"NOFRAMES", Loose}, {"NOSCRIPT", All},
    {"OBJECT", All},     {"OL", All},         {"OPTGROUP", All},  {"OPTION", All},    {"P", All},
    {"PARAM", All},      {"PRE", All},        {"Q", All},         {"S", Loose},       {"SAMP", All},
    {"SCRIPT", All},     {"SELECT", All},     {"SMALL", All},     {"SPAN", All},      {"STRIKE", Loose},
    {"STRONG", All},     {"STYLE", All},      {"SUB", All},       {"SUP", All},       {"TABLE", All},
    {"TBODY", All},      {"TD", All},         {"TEXTAREA", All},  {"TFOOT", All},     {"TH", All},
    {"THEAD", All},      {"TITLE", All},      {"TR", All},        {"TT", All},        {"U", Loose},
    {"UL", All},         {"VAR", All},
};
// clang-format on

// clang-format off
// The index of attributes of HTML 4.01, in alphabetical order.
constexpr const char *kAttributes[] = {
    "ABBR", "ACCEPT", "ACCEPT-CHARSET", "ACCESSKEY", "ACTION", "ALIGN", "ALINK", "ALT", "ARCHIVE", "AXIS",
    "BACKGROUND", "BGCOLOR", "BORDER", "CELLPADDING", "CELLSPACING", "CHAR", "CHAROFF", "CHARSET", "CHECKED",
    "CITE", "CLASS", "CLASSID", "CLEAR", "CODE", "CODEBASE", "CODETYPE", "COLOR", "COLS", "COLSPAN", "COMPACT",
    "CONTENT", "COORDS", "DATA", "DATETIME", "DECLARE", "DEFER", "DIR", "DISABLED", "ENCTYPE", "FACE", "FOR",
    "FRAME", "FRAMEBORDER", "HEADERS", "HEIGHT", "HREF", "HREFLANG", "HSPACE", "HTTP-EQUIV", "ID", "ISMAP",
    "LABEL", "LANG", "LANGUAGE", "LINK", "LONGDESC", "MARGINHEIGHT", "MARGINWIDTH", "MAXLENGTH", "MEDIA",
    "METHOD", "MULTIPLE", "NAME", "NOHREF", "NORESIZE", "NOSHADE", "NOWRAP", "OBJECT", "ONBLUR", "ONCHANGE",
    "ONCLICK", "ONDBLCLICK", "ONFOCUS", "ONKEYDOWN", "ONKEYPRESS", "ONKEYUP", "ONLOAD", "ONMOUSEDOWN",
    "ONMOUSEMOVE", "ONMOUSEOUT", "ONMOUSEOVER", "ONMOUSEUP", "ONRESET", "ONSELECT", "ONSUBMIT", "ONUNLOAD",
    "PROFILE", "PROMPT", "READONLY", "REL", "REV", "ROWS", "ROWSPAN", "RULES", "SCHEME", "SCOPE", "SCROLLING",
    "SELECTED", "SHAPE", "SIZE", "SPAN", "SRC", "STANDBY", "START", "STYLE", "SUMMARY", "TABINDEX", "TARGET",
    "TEXT", "TITLE", "TYPE", "USEMAP", "VALIGN", "VALUE", "VALUETYPE", "VERSION", "VLINK", "VSPACE", "WIDTH",
};
// clang-format on

bool before(QLatin1StringView a, QStringView b)
{
    // Compares by character code with letter case counting. For the ASCII names of the tables this
    // is the same order that sortedByName checks, and the binary searches rely on that.
    return a.compare(b) < 0;
}

// Demands that each name be strictly less than the next, so a duplicate fails as well as a
// misplaced row. Digits sort before letters, which is why H1 to H6 stand before HEAD.
constexpr bool sortedByName()
{
    for (std::size_t i = 1; i < std::size(kElements); ++i) {
        if (!(std::string_view(kElements[i - 1].name) < std::string_view(kElements[i].name)))
            return false;
    }
    for (std::size_t i = 1; i < std::size(kAttributes); ++i) {
        if (!(std::string_view(kAttributes[i - 1]) < std::string_view(kAttributes[i])))
            return false;
    }
    return true;
}
static_assert(sortedByName(), "the tables are searched by halves");

unsigned typeBit(DocumentType type)
{
    switch (type) {
    case DocumentType::Strict: return InStrict;
    case DocumentType::Frameset: return InFrameset;
    case DocumentType::Transitional: break;
    }
    // Transitional leaves the switch and ends here, so the function returns a bit on every path.
    return InTransitional;
}

} // namespace

// Looks for the word anywhere in the declaration, so an XHTML Strict DOCTYPE also gives Strict. An
// empty declaration matches neither word and gives Transitional.
DocumentType documentTypeOf(QStringView doctype)
{
    if (doctype.contains(u"strict", Qt::CaseInsensitive))
        return DocumentType::Strict;
    if (doctype.contains(u"frameset", Qt::CaseInsensitive))
        return DocumentType::Frameset;
    return DocumentType::Transitional;
}

bool isLaterHtml(QStringView doctype)
{
    // Runs of white space are reduced to one space first, so "DOCTYPE   html" still matches. A
    // public identifier after "html" makes the texts differ, and the page is then judged as HTML
    // 4.01.
    return doctype.toString().simplified().compare(u"doctype html", Qt::CaseInsensitive) == 0;
}

bool isXhtml(QStringView doctype)
{
    return doctype.contains(u"xhtml", Qt::CaseInsensitive);
}

QStringView typeName(DocumentType type)
{
    switch (type) {
    case DocumentType::Strict: return u"HTML 4.01 Strict";
    case DocumentType::Frameset: return u"HTML 4.01 Frameset";
    case DocumentType::Transitional: break;
    }
    return u"HTML 4.01 Transitional";
}

bool knowsElement(QStringView element, DocumentType type)
{
    // The search yields the first row not less than the name, which may be a neighbour or the end.
    // "BLINK" lands on BLOCKQUOTE, so the equality test is what refuses it.
    const auto row = std::lower_bound(
        std::begin(kElements), std::end(kElements), element,
        [](const ElementRow &r, QStringView name) { return before(QLatin1StringView(r.name), name); });
    return row != std::end(kElements) && element == QLatin1StringView(row->name) && (row->types & typeBit(type));
}

bool knowsAttribute(QStringView attribute)
{
    // As with elements, the position found proves nothing until the names are compared: "DATA-ID"
    // lands on DATETIME and is refused.
    const auto at = std::lower_bound(
        std::begin(kAttributes), std::end(kAttributes), attribute,
        [](const char *name, QStringView sought) { return before(QLatin1StringView(name), sought); });
    return at != std::end(kAttributes) && attribute == QLatin1StringView(*at);
}

} // namespace Html401
