/*
 * Builds complete HTML pages as strings from plain value structs. A page function joins a head, a
 * body opening, its own content and a closing piece, in that order; the frameset differs, as it
 * writes its own closing tags. Fixed text is fetched by number through style.resource, while the
 * user's text passes through the escaping functions before it is joined in. No page state is kept
 * between calls, so a page depends only on the values and the style handed in.
 */
#include "PageMarkup.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace PageMarkup {

namespace {

// String resources of the program.
enum Resource {
    HeadOpening = 1, // doctype, HTML, HEAD, the two program META lines, "<!--Luotu: "
    GeneratorLine = 2,
    AuthorOpening = 3,
    PlaceholderTitle = 4,
    CommentClosing = 5,
    HeadClosing = 7,
    BodyOpening = 8,
    FrameHeading = 10,
    PlaceholderText = 11,
    BodyClosing = 15,
    ScrollFirst = 16,
    ScrollBeforeText = 21, // the pieces up to and including 21 come before the text
    ScrollBeforeDelay = 23,
    ScrollLast = 29,
};

const QString TransitionalDoctype = QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\" "
                                                   "\"http://www.w3.org/TR/html4/loose.dtd\">");
const QString FramesetDoctype = QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Frameset//EN\" "
                                               "\"http://www.w3.org/TR/html4/frameset.dtd\">");

// " NAME=\"value\"" when the value is not empty.
QString attribute(const QString &name, const QString &value)
{
    // An empty value drops the whole attribute, so the browser's default applies. The test is for
    // emptiness, not for zero: a BORDER of "0" is still written as BORDER="0".
    if (value.isEmpty())
        return QString();
    return u' ' + name + u"=\""_s + escapeAttribute(value) + u'"';
}

QString metaLine(const QString &name, const QString &content)
{
    if (content.isEmpty())
        return QString();
    return u"<META NAME=\""_s + name + u"\" CONTENT=\""_s + escapeAttribute(content) + u"\">\n"_s;
}

// "<TAG>text</TAG>\n" when the text is not empty.
QString element(const QString &tag, const QString &text)
{
    if (text.isEmpty())
        return QString();
    return u'<' + tag + u'>' + escapeText(text) + u"</"_s + tag + u">\n"_s;
}

// The program's skeleton head, with the doctype the page is written for in
// place of the skeleton's own, then the page's META lines and title.
QString head(const PageInfo &info, const QString &doctype, const PageStyle &style)
{
    const QString opening = style.resource(HeadOpening);
    // The first line of the opening piece is the skeleton's own doctype, so the text is taken from
    // the first line feed on. That line feed is kept and ends the line of the new doctype. The
    // date goes inside the comment that the opening piece leaves open, so CommentClosing has to
    // follow it before any other line.
    QString text = doctype + opening.mid(opening.indexOf(u'\n')) + style.dateText + style.resource(CommentClosing)
        + style.resource(GeneratorLine);
    // Written here and not by metaLine, which can only produce NAME lines; this one needs
    // HTTP-EQUIV.
    if (!info.language.isEmpty())
        text += u"<META HTTP-EQUIV=\"Content-Language\" CONTENT=\""_s + escapeAttribute(info.language) + u"\">\n"_s;
    // The resource stops inside the CONTENT value, so the closing quote and bracket are added
    // after the escaped author.
    if (!info.author.isEmpty())
        text += style.resource(AuthorOpening) + escapeAttribute(info.author) + u"\">\n"_s;
    text += metaLine(u"DESCRIPTION"_s, info.description) + metaLine(u"KEYWORDS"_s, info.keywords);
    // Unlike the optional META lines, a title is needed in every HTML 4.01 head, so an empty one
    // is replaced by the placeholder and not left out.
    text += info.title.isEmpty() ? style.resource(PlaceholderTitle) : element(u"TITLE"_s, info.title);
    return text + style.resource(HeadClosing);
}

QString transitionalHead(const PageInfo &info, const PageStyle &style)
{
    return head(info, TransitionalDoctype, style);
}

// Writes one form field as its own paragraph. The label plays a different part by kind: text
// before a text box, password box or list, text above a text area, text after a checkbox or radio
// button, and the caption of a submit or reset button.
QString fieldLine(const FormField &field)
{
    const QString label = escapeText(field.label);
    const QString labelBefore = label.isEmpty() ? QString() : label + u' ';
    const QString name = attribute(u"NAME"_s, field.name);
    // With no value the VALUE attribute is left out, which is how text and password boxes start
    // empty.
    const auto input = [&](const QString &type, const QString &value = QString()) {
        return u"<INPUT TYPE=\""_s + type + u'"' + name + attribute(u"VALUE"_s, value) + u'>';
    };
    const auto choice = [&](const QString &type) {
        // The label serves twice, as the VALUE the form sends and as the visible text. The
        // unescaped label is passed on because input escapes it for an attribute, where double
        // quotes matter too.
        return u"<P>"_s + input(type, field.label) + (label.isEmpty() ? QString() : u' ' + label) + u"</P>\n"_s;
    };
    switch (field.kind) {
    case FieldKind::Text: return u"<P>"_s + labelBefore + input(u"text"_s) + u"</P>\n"_s;
    case FieldKind::Password: return u"<P>"_s + labelBefore + input(u"password"_s) + u"</P>\n"_s;
    case FieldKind::Checkbox: return choice(u"checkbox"_s);
    case FieldKind::Radio: return choice(u"radio"_s);
    case FieldKind::Select:
        return u"<P>"_s + labelBefore + u"<SELECT"_s + name + u">\n<OPTION>Vaihtoehto 1</OPTION>\n"_s
            + u"<OPTION>Vaihtoehto 2</OPTION>\n</SELECT></P>\n"_s;
    case FieldKind::Textarea:
        return u"<P>"_s + (label.isEmpty() ? QString() : label + u"<BR>\n"_s) + u"<TEXTAREA"_s + name
            + u" ROWS=\"5\" COLS=\"40\"></TEXTAREA></P>\n"_s;
    // An empty label leaves out VALUE, so the browser puts its own caption on the button.
    case FieldKind::Submit: return u"<P>"_s + input(u"submit"_s, field.label) + u"</P>\n"_s;
    case FieldKind::Reset: return u"<P>"_s + input(u"reset"_s, field.label) + u"</P>\n"_s;
    }
    // Reached only when the kind holds a number that is none of the enumerators; the field then
    // adds nothing to the form.
    return QString();
}

QString escaped(QStringView text, bool inAttribute)
{
    // A character reference the user typed stays one.
    static const QRegularExpression reference(QStringLiteral("^&(#[0-9]+|#[xX][0-9A-Fa-f]+|[A-Za-z][A-Za-z0-9]*);"));
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // The pattern is anchored, so it is tried only at this very ampersand, and the reference
        // must end in a semicolon. "AT&T" becomes "AT&amp;T", while "&auml;" is copied as it
        // stands. This also means that escaping a text twice gives the same result as escaping it
        // once.
        if (c == u'&' && !reference.match(text.mid(i)).hasMatch())
            result += u"&amp;"_s;
        else if (c == u'<')
            result += u"&lt;"_s;
        else if (c == u'>')
            result += u"&gt;"_s;
        else if (c == u'"' && inAttribute)
            result += u"&quot;"_s;
        else
            result += c;
    }
    return result;
}

} // namespace

QString escapeText(QStringView text)
{
    return escaped(text, false);
}

QString escapeAttribute(QStringView value)
{
    return escaped(value, true);
}

QString escapeScriptString(QStringView text)
{
    QString result;
    result.reserve(text.size());
    // One pass over the input, so the backslashes added here are never escaped again. A line break
    // of "\r\n" becomes four characters of script text. The ampersand is left alone, because
    // character references are not read inside a SCRIPT element.
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'\\': result += u"\\\\"_s; break;
        case u'"': result += u"\\\""_s; break;
        case u'\'': result += u"\\'"_s; break;
        case u'\n': result += u"\\n"_s; break;
        case u'\r': result += u"\\r"_s; break;
        case u'<': result += u"\\x3C"_s; break;
        // The Unicode line and paragraph separators ended a line in older JavaScript, which would
        // break a string literal in two.
        case 0x2028: result += u"\\u2028"_s; break;
        case 0x2029: result += u"\\u2029"_s; break;
        default: result += c;
        }
    }
    return result;
}

QString htmlPage(const HtmlPage &page, const PageStyle &style)
{
    const PageColours &colours = page.colours;
    const QString bodyAttributes = attribute(u"BGCOLOR"_s, colours.background) + attribute(u"TEXT"_s, colours.text)
        + attribute(u"LINK"_s, colours.link) + attribute(u"VLINK"_s, colours.visitedLink)
        + attribute(u"ALINK"_s, colours.activeLink);
    // One colour is enough to replace the program's BODY line with one built here, holding just
    // the colours that were chosen. Exactly one of the two is written.
    const QString body = bodyAttributes.isEmpty() ? style.resource(BodyOpening)
                                                  : u"<BODY"_s + bodyAttributes + u">\n"_s;
    return transitionalHead(page.info, style) + body + element(u"H1"_s, page.heading) + element(u"P"_s, page.paragraph)
        + style.resource(BodyClosing);
}

QString framesetPage(const FramesetPage &page, const PageStyle &style)
{
    QStringList sizes;
    QString frames;
    for (const Frame &frame : page.frames) {
        // Every frame adds one size, even an empty one, so the sizes and the FRAME lines stay in
        // step. Two frames with the sizes "200" and "" in columns give COLS="200,*".
        sizes << (frame.size.isEmpty() ? QStringLiteral("*") : frame.size);
        frames += u"<FRAME"_s + attribute(u"NAME"_s, frame.name) + attribute(u"SRC"_s, frame.source)
            + attribute(u"SCROLLING"_s, frame.scrolling) + u">\n"_s;
    }
    const QString division = page.layout == FrameLayout::Columns ? u"COLS"_s : u"ROWS"_s;
    // FRAMESET stands where BODY would, so BODY appears only inside NOFRAMES, for browsers that
    // show no frames. The ends are written out here because NOFRAMES and FRAMESET must close
    // between BODY and HTML.
    return head(page.info, FramesetDoctype, style) + u"<FRAMESET"_s + attribute(division, sizes.join(u',')) + u">\n"_s
        + frames + u"<NOFRAMES>\n"_s + style.resource(BodyOpening) + element(u"P"_s, page.noFramesText)
        + u"</BODY>\n</NOFRAMES>\n</FRAMESET>\n</HTML>"_s;
}

QString framePage(const Frame &frame, const PageInfo &framesetInfo, const PageStyle &style)
{
    PageInfo info;
    // Titled by the file the frameset loads it from, so that each of the
    // new windows tells which file it is to be saved as.
    info.title = frame.source.isEmpty() ? frame.name : frame.source;
    // Only the author and language are shared with the frameset. The description and keywords stay
    // empty, so head leaves their lines out.
    info.author = framesetInfo.author;
    info.language = framesetInfo.language;
    return transitionalHead(info, style) + style.resource(BodyOpening) + style.resource(FrameHeading)
        + style.resource(PlaceholderText) + style.resource(BodyClosing);
}

QString scrollingTextPage(const ScrollingTextPage &page, const PageStyle &style)
{
    QString script;
    // The script is all pieces from ScrollFirst to ScrollLast in number order, with two values put
    // in between: the text right after piece 21 and the delay right after piece 23. Renumbering
    // the resources would move these places.
    for (int piece = ScrollFirst; piece <= ScrollLast; ++piece) {
        script += style.resource(piece);
        if (piece == ScrollBeforeText)
            script += escapeScriptString(page.text);
        else if (piece == ScrollBeforeDelay)
            script += QString::number(page.delay);
    }
    return transitionalHead(page.info, style) + style.resource(BodyOpening) + script + style.resource(BodyClosing);
}

QString formPage(const FormPage &page, const PageStyle &style)
{
    // ACTION and METHOD are written out by hand, not with attribute, so they are present even when
    // empty.
    QString form = u"<FORM ACTION=\""_s + escapeAttribute(page.action) + u"\" METHOD=\""_s
        + escapeAttribute(page.method) + u"\">\n"_s;
    for (const FormField &field : page.fields)
        form += fieldLine(field);
    return transitionalHead(page.info, style) + style.resource(BodyOpening) + form + u"</FORM>\n"_s
        + style.resource(BodyClosing);
}

QString tablePage(const TablePage &page, const PageStyle &style)
{
    QString table = u"<TABLE"_s + attribute(u"BORDER"_s, page.border) + attribute(u"CELLPADDING"_s, page.cellPadding)
        + attribute(u"CELLSPACING"_s, page.cellSpacing) + attribute(u"WIDTH"_s, page.width) + u">\n"_s
        + element(u"CAPTION"_s, page.caption);
    for (int row = 0; row < page.rows; ++row) {
        // The cell is chosen once per row. With 3 rows, 2 columns and a header row, the first TR
        // holds two TH cells and the other two hold two TD cells each. Zero rows give a table
        // without any TR.
        const QString cell = page.headerRow && row == 0 ? QStringLiteral("<TH></TH>\n") : QStringLiteral("<TD></TD>\n");
        table += u"<TR>\n"_s + cell.repeated(page.columns) + u"</TR>\n"_s;
    }
    return transitionalHead(page.info, style) + style.resource(BodyOpening) + table + u"</TABLE>\n"_s
        + style.resource(BodyClosing);
}

} // namespace PageMarkup
