#pragma once

#include <QList>
#include <QStringView>

// The three character formats of inserted markup: plain text, a tag (bold,
// RGB 0,100,0) and a tag left open at the end of its line (bold, RGB 105,0,0).
enum class TagFormat { Text, Tag, OpenTag };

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
