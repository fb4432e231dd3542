#pragma once

#include <QString>
#include <QTextCursor>

#include <vector>

class QTextDocument;

// Replaces the `length` characters at each of `matches` (positions in the
// text before any of the replacements, in order) with `with`, as one undo
// step; returns a cursor after the last replacement.
QTextCursor replaceMatches(QTextDocument *document, const std::vector<qsizetype> &matches, qsizetype length,
                           const QString &with);
