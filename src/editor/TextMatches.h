#pragma once

#include <QByteArrayView>
#include <QString>

#include <vector>

// Finding a text in the editor's text as the find and replace dialogs do:
// the characters compared as they are (a no-break space is no space), with
// or without regard to case as QString compares them, and a whole word
// bounded at both ends: not running on into letters, digits or underscores
// next to it.
namespace TextMatches {

struct Options
{
    bool wholeWord = false;
    bool matchCase = false;
};

// Down: the first match that starts at or after `from`. Up: the last match
// that ends at or before `from`. -1 when there is none; an empty `what`
// never matches.
qsizetype findDown(QStringView text, QStringView what, qsizetype from, Options options);
qsizetype findUp(QStringView text, QStringView what, qsizetype from, Options options);

struct Match
{
    qsizetype position = 0;
    qsizetype length = 0;

    friend bool operator==(const Match &, const Match &) = default;
};

// The matches that replacing every one from `from` on with `replacement`
// meets, each search going on after the text just put in: only the
// character before where it goes on can differ from the text as it stands,
// and the whole-word test is made with it.
//
// In UTF-8 text, positions and lengths in bytes. The bytes are searched
// directly where that finds what QString would: with case, or without case
// for ASCII that no other character folds to; otherwise through a decoded
// copy.
std::vector<Match> replacedMatches(QByteArrayView utf8, QStringView what, qsizetype from, QStringView replacement,
                                   Options options);

} // namespace TextMatches
