/*
 * Walks a page's text once from left to right, jumping from one "<" to the next, and gathers
 * links, anchors, the base, the DOCTYPE and, on request, the tags. The scanning steps take the
 * offset of a construct and return the offset where scanning resumes, so whatever lies between is
 * passed over. A construct that is never closed runs to the end of the text. Attribute values go
 * through takeValue, which decodes their character references and decides where they are kept.
 */
#include "PageScan.h"

namespace SiteCheck {

namespace {

// Line numbers for offsets met in increasing order, counted once.
class LineCounter
{
public:
    explicit LineCounter(QStringView text)
        : m_text(text)
    {
    }

    int lineAt(qsizetype offset)
    {
        // Counts just the stretch since the last call, so the whole page is counted at most once.
        // An offset below m_at would ask for a slice of negative length; Scanner therefore asks
        // for a tag's line before those of its values.
        m_line += int(m_text.sliced(m_at, offset - m_at).count(u'\n'));
        m_at = offset;
        return m_line;
    }

private:
    QStringView m_text;
    qsizetype m_at = 0;
    int m_line = 1;
};

bool isSpace(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f';
}

bool isLinkAttribute(QStringView name)
{
    for (const char *linking : {"HREF", "SRC", "BACKGROUND", "ACTION", "LOWSRC"}) {
        if (name == QLatin1StringView(linking))
            return true;
    }
    return false;
}

// The offset just after `end` from `from` on, or the end of the text.
qsizetype after(QStringView text, QLatin1StringView end, qsizetype from)
{
    const qsizetype at = text.indexOf(end, from, Qt::CaseInsensitive);
    return at < 0 ? text.size() : at + end.size();
}

// Serves a single page and a single run, because run moves the result out.
class Scanner
{
public:
    Scanner(QStringView text, bool collectTags)
        : m_text(text)
        , m_lines(text)
        , m_collectTags(collectTags)
    {
    }

    PageScan run()
    {
        qsizetype at = 0;
        while ((at = m_text.indexOf(u'<', at)) >= 0)
            at = afterMarkup(at);
        return std::move(m_scan);
    }

private:
    // The order of the tests matters: "<!--" must come before "<!", or a comment would end at its
    // first ">" and the markup inside it would be scanned.
    qsizetype afterMarkup(qsizetype at)
    {
        const QStringView rest = m_text.sliced(at);
        if (rest.startsWith(u"<!--"))
            return after(m_text, QLatin1StringView("-->"), at + 4);
        if (rest.startsWith(u"<%"))
            return after(m_text, QLatin1StringView("%>"), at + 2);
        if (rest.startsWith(u"<!")) {
            const qsizetype close = m_text.indexOf(u'>', at);
            const qsizetype end = close < 0 ? m_text.size() : close;
            // Holds the text without "<!" and ">", for instance "DOCTYPE html". If a page has
            // several such declarations, the last one stays.
            const QStringView declaration = m_text.sliced(at + 2, end - at - 2);
            if (declaration.startsWith(u"doctype", Qt::CaseInsensitive))
                m_scan.doctype = declaration.toString();
            return close < 0 ? end : end + 1;
        }
        if (rest.startsWith(u"</") || rest.startsWith(u"<?"))
            return after(m_text, QLatin1StringView(">"), at);
        if (rest.size() > 1 && rest[1].isLetter())
            return afterElement(at);
        // A "<" before a space or digit, as in "a < b", is plain text; one step forward is enough
        // to keep the search moving.
        return at + 1;
    }

    qsizetype afterElement(qsizetype at)
    {
        qsizetype i = at + 1;
        while (i < m_text.size() && !isSpace(m_text[i]) && m_text[i] != u'>' && m_text[i] != u'/')
            ++i;
        // The line is taken here, before the attributes are read, because LineCounter cannot go
        // back.
        TagSeen tag{m_text.sliced(at + 1, i - at - 1).toString().toUpper(), {}, m_lines.lineAt(at)};
        while (i < m_text.size()) {
            while (i < m_text.size() && (isSpace(m_text[i]) || m_text[i] == u'/'))
                ++i;
            if (i >= m_text.size() || m_text[i] == u'>')
                break;
            // Server code among the attributes is skipped whole, so a ">" inside it does not end
            // the tag.
            if (m_text.sliced(i).startsWith(u"<%")) {
                i = after(m_text, QLatin1StringView("%>"), i + 2);
                continue;
            }
            i = afterAttribute(i, tag);
        }
        // The name is copied because the tag may be moved away before the tests below.
        const QString element = tag.element;
        if (m_collectTags)
            m_scan.tags.append(std::move(tag));
        const qsizetype end = std::min(i + 1, m_text.size());
        // Their content is script or style, never elements.
        if (element == u"SCRIPT")
            return after(m_text, QLatin1StringView("</script"), end);
        if (element == u"STYLE")
            return after(m_text, QLatin1StringView("</style"), end);
        return end;
    }

    qsizetype afterAttribute(qsizetype i, TagSeen &tag)
    {
        const qsizetype nameStart = i;
        while (i < m_text.size() && !isSpace(m_text[i]) && m_text[i] != u'=' && m_text[i] != u'>')
            ++i;
        const QString name = m_text.sliced(nameStart, i - nameStart).toString().toUpper();
        // The caller has passed spaces and ">", so an empty name means a stray "=". Stepping over
        // it keeps the caller's loop from standing still.
        if (name.isEmpty())
            return i + 1;
        tag.attributes.append(name);
        qsizetype j = i;
        while (j < m_text.size() && isSpace(m_text[j]))
            ++j;
        // An attribute without "=" is recorded by name but has no value to take. Scanning resumes
        // right after the name.
        if (j >= m_text.size() || m_text[j] != u'=')
            return i;
        ++j;
        while (j < m_text.size() && isSpace(m_text[j]))
            ++j;
        qsizetype valueStart = j;
        qsizetype valueEnd;
        qsizetype next;
        // A quoted value ends at the same kind of quote and may hold ">" or spaces. In
        // href="a.htm", counted from 0, the value runs from 6 up to 11 and scanning resumes at 12.
        if (j < m_text.size() && (m_text[j] == u'"' || m_text[j] == u'\'')) {
            valueStart = j + 1;
            valueEnd = m_text.indexOf(m_text[j], valueStart);
            if (valueEnd < 0)
                valueEnd = m_text.size();
            next = std::min(valueEnd + 1, m_text.size());
        } else {
            while (j < m_text.size() && !isSpace(m_text[j]) && m_text[j] != u'>')
                ++j;
            valueEnd = next = j;
        }
        const QStringView value = m_text.sliced(valueStart, valueEnd - valueStart);
        takeValue(tag.element, name, value, valueStart);
        return next;
    }

    void takeValue(const QString &element, const QString &name, QStringView value, qsizetype at)
    {
        // BASE is tested before the general link names, so its HREF becomes the page's base and
        // not a link to check. NAME makes an anchor on A alone.
        if (name == u"ID" || (name == u"NAME" && element == u"A"))
            m_scan.anchors.insert(decodeCharacterReferences(value));
        else if (element == u"BASE" && name == u"HREF")
            m_scan.base = decodeCharacterReferences(value).trimmed();
        else if (isLinkAttribute(name))
            m_scan.links.append({decodeCharacterReferences(value), m_lines.lineAt(at)});
    }

    QStringView m_text;
    LineCounter m_lines;
    bool m_collectTags;
    PageScan m_scan;
};

QString namedReference(QStringView name)
{
    static const struct
    {
        const char16_t *name;
        char16_t character;
    } kNamed[] = {{u"amp", u'&'}, {u"lt", u'<'}, {u"gt", u'>'}, {u"quot", u'"'}, {u"apos", u'\''}};
    for (const auto &named : kNamed) {
        if (name == QStringView(named.name))
            return QString(QChar(named.character));
    }
    return {};
}

// Takes what stands between "&#" and ";": "65" and "x41" both give "A". Zero, numbers beyond
// Unicode and unreadable digits give an empty text, which tells the caller to leave the reference
// as written.
QString numericReference(QStringView digits)
{
    bool ok = false;
    const bool hex = digits.startsWith(u'x', Qt::CaseInsensitive);
    const uint code = hex ? digits.sliced(1).toUInt(&ok, 16) : digits.toUInt(&ok, 10);
    if (!ok || code == 0 || code > 0x10FFFF)
        return {};
    const char32_t character = code;
    return QString::fromUcs4(&character, 1);
}

} // namespace

PageScan scanPage(QStringView text, bool collectTags)
{
    return Scanner(text, collectTags).run();
}

QString decodeCharacterReferences(QStringView value)
{
    if (!value.contains(u'&'))
        return value.toString();
    QString decoded;
    decoded.reserve(value.size());
    qsizetype from = 0;
    for (qsizetype amp = value.indexOf(u'&'); amp >= 0; amp = value.indexOf(u'&', from)) {
        decoded += value.sliced(from, amp - from);
        const qsizetype semicolon = value.indexOf(u';', amp);
        // In "a&amp;b" the "&" is at 1 and the ";" at 5, so the name is "amp" and reading goes on
        // at 6. Without a semicolon the name is empty and matches nothing.
        const QStringView name = semicolon < 0 ? QStringView() : value.sliced(amp + 1, semicolon - amp - 1);
        const QString character = name.startsWith(u'#') ? numericReference(name.sliced(1)) : namedReference(name);
        if (character.isEmpty()) {
            decoded += u'&';
            // Resuming right after the "&" lets a later reference still be found: in "&x&lt;" the
            // first "&" stays and the second becomes "<".
            from = amp + 1;
        } else {
            decoded += character;
            from = semicolon + 1;
        }
    }
    decoded += value.sliced(from);
    return decoded;
}

} // namespace SiteCheck
