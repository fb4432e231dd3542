#pragma once

#include <QList>
#include <QString>
#include <QStringView>

#include <functional>

// The pages the wizard makes, built from its values by pure functions. The
// fixed pieces come from the program's numbered string resources, so a page
// reads like the program's own skeleton: upper-case names, the same head
// lines, the date comment. Every page is written for the doctype it declares:
// text in content escaped, attribute values quoted and escaped, line breaks
// single line feeds, no line break after the closing </HTML>.
namespace PageMarkup {

// What a page takes from the program: its string resources by number, and
// the date and time text of the comment that says when the page was made.
struct PageStyle
{
    std::function<QString(int id)> resource;
    QString dateText;
};

// The head of every page.
struct PageInfo
{
    QString title; // the placeholder title when empty
    QString author;
    QString description;
    QString keywords;
    QString language; // the page's language code, "fi"
};

// Colour numbers ("#RRGGBB") of the BODY element; an empty one is left out.
struct PageColours
{
    QString background;
    QString text;
    QString link;
    QString visitedLink;
    QString activeLink;
};

struct HtmlPage
{
    PageInfo info;
    PageColours colours;
    QString heading;
    QString paragraph;
};

enum class FrameLayout { Columns, Rows };

struct Frame
{
    QString name;
    QString source;
    QString size;      // a width or height as COLS and ROWS take it; "*" when empty
    QString scrolling; // "auto", "yes" or "no"
};

struct FramesetPage
{
    PageInfo info;
    FrameLayout layout = FrameLayout::Columns;
    QList<Frame> frames;
    QString noFramesText;
};

struct ScrollingTextPage
{
    PageInfo info;
    QString text;
    int delay = 150; // milliseconds between two steps of the text
};

enum class FieldKind { Text, Password, Checkbox, Radio, Select, Textarea, Submit, Reset };

struct FormField
{
    QString label;
    QString name;
    FieldKind kind = FieldKind::Text;
};

struct FormPage
{
    PageInfo info;
    QString action;
    QString method; // "get" or "post"
    QList<FormField> fields;
};

struct TablePage
{
    PageInfo info;
    int rows = 1;
    int columns = 1;
    bool headerRow = false; // the first row's cells are header cells
    QString caption;
    QString border;
    QString cellPadding;
    QString cellSpacing;
    QString width;
};

QString htmlPage(const HtmlPage &page, const PageStyle &style);
QString framesetPage(const FramesetPage &page, const PageStyle &style);
// The page inside one frame: a page to start from, titled by the frame's name.
QString framePage(const Frame &frame, const PageInfo &framesetInfo, const PageStyle &style);
QString scrollingTextPage(const ScrollingTextPage &page, const PageStyle &style);
QString formPage(const FormPage &page, const PageStyle &style);
QString tablePage(const TablePage &page, const PageStyle &style);

// Text for element content: "&", "<" and ">" as references, except an "&"
// that already starts a character reference ("&auml;", "&#228;"), which a
// hand-coder has typed on purpose.
QString escapeText(QStringView text);
// The same for a value between double quotes, and the double quote too.
QString escapeAttribute(QStringView value);
// A JavaScript string literal's content inside a SCRIPT element: backslash,
// quotes and line breaks escaped, and "<" written so that no "</SCRIPT" or
// "<!--" can end or confuse the element.
QString escapeScriptString(QStringView text);

} // namespace PageMarkup
