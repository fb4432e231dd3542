#include "TextSearch.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <vector>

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

void select(QPlainTextEdit *editor, qsizetype start, qsizetype length)
{
    QTextCursor cursor = editor->textCursor();
    cursor.setPosition(int(start));
    cursor.setPosition(int(start + length), QTextCursor::KeepAnchor);
    editor->setTextCursor(cursor);
}

} // namespace

qsizetype find(QStringView text, QStringView what, qsizetype from, Options options, Direction direction)
{
    if (direction == Direction::Up)
        return findBackward(text, what, from, options);
    return findForward(text, what, from, options, charAt(text, from - 1));
}

bool findNext(QPlainTextEdit *editor, const QString &what, Options options, Direction direction)
{
    const QTextCursor selection = editor->textCursor();
    const int from = direction == Direction::Down ? selection.selectionEnd() : selection.selectionStart();
    select(editor, from, 0);
    // The raw text keeps every character (no-break spaces included) at its
    // document position, with one separator character per line break.
    const QString text = editor->document()->toRawText();
    const qsizetype at = find(text, what, from, options, direction);
    if (at < 0)
        return false;
    select(editor, at, what.size());
    return true;
}

bool replaceSelection(QPlainTextEdit *editor, const QString &with)
{
    QTextCursor cursor = editor->textCursor();
    if (!cursor.hasSelection())
        return false;
    cursor.insertText(with);
    editor->setTextCursor(cursor);
    return true;
}

int replaceAll(QPlainTextEdit *editor, const QString &what, const QString &with, Options options)
{
    // The matches are found in one pass over the text as it stands. Every
    // later search starts right after an inserted replacement, so only the
    // character before that start can differ from the original text; it is
    // carried along for the whole-word test.
    const QString text = editor->document()->toRawText();
    qsizetype from = editor->textCursor().selectionStart();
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
    if (matches.empty())
        return 0;

    // One edit block: one undo step, and one layout update at its end.
    QTextCursor cursor(editor->document());
    cursor.beginEditBlock();
    qsizetype shift = 0;
    for (const qsizetype at : matches) {
        cursor.setPosition(int(at + shift));
        cursor.setPosition(int(at + shift + what.size()), QTextCursor::KeepAnchor);
        // Every edit invalidates its line's layout at a cost that grows with
        // the line's wrapped rows; dropped once, it stays empty until the
        // edit block ends and the line is laid out again.
        cursor.block().clearLayout();
        cursor.insertText(with);
        shift += with.size() - what.size();
    }
    cursor.endEditBlock();
    editor->setTextCursor(cursor);
    return int(matches.size());
}

} // namespace TextSearch
