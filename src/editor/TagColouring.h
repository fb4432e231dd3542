#pragma once

#include <QList>
#include <QString>
#include <QStringView>
#include <QTextCharFormat>

class TDocumentWindow;

// The three character formats of inserted markup. Each one sets exactly
// boldness and text colour and leaves every other property as it is.
enum class TagFormat { Text, Tag, OpenTag };

QTextCharFormat charFormatOf(TagFormat format);

// One format call of the line scan: characters from `from` up to, not
// including, `to`, counted from the line's first character.
struct FormatCall
{
    TagFormat format = TagFormat::Text;
    int from = 0;
    int to = 0;

    friend bool operator==(const FormatCall &, const FormatCall &) = default;
};

// The format calls for one line, in the order they are applied; a later call
// overrides an earlier one where they overlap. "<" and ">" alike open a tag
// run and the next of either closes it; text between tags is plain; a tag run
// left open at the end is a tag when it began at the line's first character
// (a tag continued across lines), otherwise an open tag.
QList<FormatCall> scanLine(QStringView line);

// Replaces the window's selection with `text` ("\r\n" is one line break),
// sets the modified flag and, in a colouring window, recolours the line on
// which the caret ends. Nothing happens without a window. Insertion and
// colouring are one undo step. Throws when the editor is hidden behind the
// preview tab, so nothing lands where the user cannot see it.
void insertIntoDocument(TDocumentWindow *window, const QString &text);
