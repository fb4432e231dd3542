#include "TextSearch.h"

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

} // namespace TextSearch
