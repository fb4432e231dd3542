#include "TextSearch.h"

#include <array>

namespace TextSearch {

namespace {

bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}

// The edges of the text count as boundaries: a null character stands for
// "nothing there", and NUL is no word character either.
QChar charAt(QStringView text, qsizetype at)
{
    return at >= 0 && at < text.size() ? text[at] : QChar();
}

bool boundaryBetween(QChar left, QChar right)
{
    return !(isWordChar(left) && isWordChar(right));
}

Qt::CaseSensitivity caseOf(Options options)
{
    return options.matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
}

bool acceptable(QStringView text, QStringView what, qsizetype at, QChar before, Options options)
{
    return !options.wholeWord
        || (boundaryBetween(before, what.front()) && boundaryBetween(what.back(), charAt(text, at + what.size())));
}

// `beforeFrom` is the character that precedes `from` in the text being
// searched; replace all passes what will stand there after its replacements.
qsizetype findForward(QStringView text, QStringView what, qsizetype from, Options options, QChar beforeFrom)
{
    if (what.isEmpty() || from < 0)
        return -1;
    const auto cs = caseOf(options);
    for (qsizetype at = text.indexOf(what, from, cs); at >= 0; at = text.indexOf(what, at + 1, cs)) {
        if (acceptable(text, what, at, at == from ? beforeFrom : text[at - 1], options))
            return at;
    }
    return -1;
}

qsizetype findBackward(QStringView text, QStringView what, qsizetype from, Options options)
{
    // lastIndexOf reads a negative start as counted from the end.
    const qsizetype lastStart = qMin(from, text.size()) - what.size();
    if (what.isEmpty() || lastStart < 0)
        return -1;
    const auto cs = caseOf(options);
    for (qsizetype at = text.lastIndexOf(what, lastStart, cs); at >= 0;
         at = at > 0 ? text.lastIndexOf(what, at - 1, cs) : -1) {
        if (acceptable(text, what, at, charAt(text, at - 1), options))
            return at;
    }
    return -1;
}

// --- UTF-8 ---------------------------------------------------------------------

bool isContinuation(char byte)
{
    return (uchar(byte) & 0xC0) == 0x80;
}

// The UTF-16 unit next to a byte position, as a QString of the text has
// it: the last unit of the character before it, or the first of the one
// at it. A null character at the edges.
QChar unitBefore(QByteArrayView text, qsizetype at)
{
    if (at <= 0)
        return QChar();
    qsizetype start = at - 1;
    while (start > 0 && at - start < 4 && isContinuation(text[start]))
        --start;
    const QString character = QString::fromUtf8(text.sliced(start, at - start));
    return character.isEmpty() ? QChar() : character.back();
}

QChar unitAt(QByteArrayView text, qsizetype at)
{
    if (at >= text.size())
        return QChar();
    qsizetype end = at + 1;
    while (end < text.size() && end - at < 4 && isContinuation(text[end]))
        ++end;
    const QString character = QString::fromUtf8(text.sliced(at, end - at));
    return character.isEmpty() ? QChar() : character.front();
}

char lowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

// Whether QString's comparison finds exactly what a comparison of the
// UTF-8 bytes finds: with case always; without case for ASCII, except "k"
// and "s", which U+212A and U+017F fold to.
bool searchableInBytes(QStringView what, Options options)
{
    for (const QChar c : what) {
        if (c.isSurrogate())
            return false;
        if (options.matchCase)
            continue;
        if (c.unicode() >= 0x80)
            return false;
        const char lower = lowerAscii(char(c.unicode()));
        if (lower == 'k' || lower == 's')
            return false;
    }
    return true;
}

// Horspool's search on the bytes, with or without ASCII case.
class ByteFinder
{
public:
    ByteFinder(QStringView what, bool matchCase)
        : m_needle(what.toUtf8())
        , m_matchCase(matchCase)
    {
        if (!m_matchCase)
            m_needle = m_needle.toLower();
        m_skip.fill(m_needle.size());
        for (qsizetype i = 0; i + 1 < m_needle.size(); ++i)
            m_skip[uchar(m_needle[i])] = m_needle.size() - 1 - i;
    }

    qsizetype length() const { return m_needle.size(); }

    qsizetype find(QByteArrayView text, qsizetype from) const
    {
        if (m_matchCase)
            return text.indexOf(m_needle, from);
        const qsizetype n = m_needle.size();
        const char last = m_needle[n - 1];
        for (qsizetype at = from; at + n <= text.size();) {
            const char c = lowerAscii(text[at + n - 1]);
            if (c == last && equalAnyCase(text.data() + at))
                return at;
            at += m_skip[uchar(c)];
        }
        return -1;
    }

private:
    bool equalAnyCase(const char *at) const
    {
        for (qsizetype i = 0; i + 1 < m_needle.size(); ++i) {
            if (lowerAscii(at[i]) != m_needle[i])
                return false;
        }
        return true;
    }

    QByteArray m_needle;
    bool m_matchCase;
    std::array<qsizetype, 256> m_skip;
};

qsizetype utf8Length(QStringView text)
{
    qsizetype bytes = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < 0x80)
            bytes += 1;
        else if (c < 0x800)
            bytes += 2;
        else if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            bytes += 4;
            ++i;
        } else
            bytes += 3;
    }
    return bytes;
}

std::vector<ByteMatch> matchesInBytes(QByteArrayView text, QStringView what, qsizetype from, QStringView with,
                                      Options options)
{
    std::vector<ByteMatch> matches;
    const ByteFinder finder(what, options.matchCase);
    QChar before = unitBefore(text, from);
    for (qsizetype at = finder.find(text, from); at >= 0; at = finder.find(text, at + 1)) {
        const qsizetype end = at + finder.length();
        if (options.wholeWord
            && !(boundaryBetween(at == from ? before : unitBefore(text, at), what.front())
                 && boundaryBetween(what.back(), unitAt(text, end))))
            continue;
        matches.push_back({at, finder.length()});
        if (!with.isEmpty())
            before = with.back();
        else if (at != from)
            before = unitBefore(text, at);
        from = end;
        at = end - 1;
    }
    return matches;
}

} // namespace

qsizetype find(QStringView text, QStringView what, qsizetype from, Options options, Direction direction)
{
    if (direction == Direction::Up)
        return findBackward(text, what, from, options);
    return findForward(text, what, from, options, charAt(text, from - 1));
}

std::vector<qsizetype> replacementMatches(QStringView text, QStringView what, QStringView with, qsizetype from,
                                          Options options)
{
    // The matches are found in one pass over the text as it stands. Every
    // later search starts right after an inserted replacement, so only the
    // character before that start can differ from the original text; it is
    // carried along for the whole-word test.
    QChar before = charAt(text, from - 1);
    std::vector<qsizetype> matches;
    for (qsizetype at = findForward(text, what, from, options, before); at >= 0;
         at = findForward(text, what, from, options, before)) {
        matches.push_back(at);
        if (!with.isEmpty())
            before = with.back();
        else if (at != from)
            before = text[at - 1];
        from = at + what.size();
    }
    return matches;
}

std::vector<ByteMatch> replacementMatches(QByteArrayView utf8, QStringView what, QStringView with, qsizetype from,
                                          Options options)
{
    if (what.isEmpty() || from < 0 || from > utf8.size())
        return {};
    if (searchableInBytes(what, options))
        return matchesInBytes(utf8, what, from, with, options);
    // Through a decoded copy, its positions turned into bytes on the way.
    const QString text = QString::fromUtf8(utf8);
    const qsizetype fromUnit = QString::fromUtf8(utf8.first(from)).size();
    std::vector<ByteMatch> matches;
    qsizetype unit = 0;
    qsizetype byte = 0;
    for (const qsizetype at : replacementMatches(text, what, with, fromUnit, options)) {
        byte += utf8Length(QStringView(text).sliced(unit, at - unit));
        const qsizetype length = utf8Length(QStringView(text).sliced(at, what.size()));
        matches.push_back({byte, length});
        byte += length;
        unit = at + what.size();
    }
    return matches;
}

} // namespace TextSearch
