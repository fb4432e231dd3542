#pragma once

#include <QString>
#include <QStringView>

class QPlainTextEdit;

// Searching and replacing in an editor's text as the find and replace dialogs
// do it. Positions count characters of the document, a line break as one.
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

// Collapses the selection to its end (down) or its start (up), searches from
// there, and selects the match with the caret after it. Returns false when
// there is none; the caret then stays where the collapse put it.
bool findNext(QPlainTextEdit *editor, const QString &what, Options options, Direction direction);

// Replaces the selection, whatever it holds, and leaves the caret after the
// replacement. Returns false and changes nothing when nothing is selected.
bool replaceSelection(QPlainTextEdit *editor, const QString &with);

// Replaces every match from the selection start to the end of the text, each
// search going on after the text just inserted, as one undoable edit, and
// returns how many. The caret ends after the last replacement; with no match
// the selection is left alone.
int replaceAll(QPlainTextEdit *editor, const QString &what, const QString &with, Options options);

} // namespace TextSearch
