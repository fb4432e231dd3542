#pragma once

#include <QString>
#include <QTextCharFormat>

class QPlainTextEdit;

namespace TestSupport {

// What the user's typing format looks like in the colouring tests: bold blue,
// so that a character the colouring missed shows up as 'B' and the text
// format must clear both.
QTextCharFormat userFormat();

// One letter per character of a line: '.' plain in the palette's colour,
// 'G' bold dark green, 'R' bold dark red, 'B' the user's format, '?' else.
QString formatMask(QPlainTextEdit *editor, int blockNumber);

} // namespace TestSupport
