#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <vector>

// Searching a text as the find and replace dialogs do it. Positions count
// characters of the document, a line break as one.
// The document's characters are compared exactly as they are: a no-break
// space is not a space.
namespace TextSearch {

struct Options
{
    bool wholeWord = false;
    bool matchCase = false;
};

enum class Direction { Down, Up };

// Down: the first match that starts at or after `from`. Up: the last match
// that ends at or before `from`. -1 when there is none; an empty `what`
// never matches. A whole-word match has a word boundary at both ends: it
// does not run on into letters, digits or underscores next to it.
qsizetype find(QStringView text, QStringView what, qsizetype from, Options options,
               Direction direction = Direction::Down);

// Where Replace All of `what` by `with` replaces, from `from` to the end of
// `text`: each search goes on after the text just inserted, so a match may
// not overlap the one before it, and a whole-word match is judged against
// the text as it will stand after the replacements before it.
std::vector<qsizetype> replacementMatches(QStringView text, QStringView what, QStringView with, qsizetype from,
                                          Options options);

struct ByteMatch
{
    qsizetype position = 0;
    qsizetype length = 0;

    friend bool operator==(const ByteMatch &, const ByteMatch &) = default;
};

// The same in UTF-8 text, positions and lengths in bytes, `from` too. The
// bytes are searched directly where that finds what the search of a QString
// finds: with case; without case for ASCII that no other character folds
// to. Otherwise the search goes through a decoded copy.
std::vector<ByteMatch> replacementMatches(QByteArrayView utf8, QStringView what, QStringView with, qsizetype from,
                                          Options options);

} // namespace TextSearch
