#include "DocumentReplace.h"

#include <QTextBlock>
#include <QTextDocument>

QTextCursor replaceMatches(QTextDocument *document, const std::vector<qsizetype> &matches, qsizetype length,
                           const QString &with)
{
    // One edit block: one undo step, and one layout update at its end.
    QTextCursor cursor(document);
    cursor.beginEditBlock();
    qsizetype shift = 0;
    for (const qsizetype at : matches) {
        cursor.setPosition(int(at + shift));
        cursor.setPosition(int(at + shift + length), QTextCursor::KeepAnchor);
        // Every edit invalidates its line's layout at a cost that grows with
        // the line's wrapped rows; dropped once, it stays empty until the
        // edit block ends and the line is laid out again.
        cursor.block().clearLayout();
        cursor.insertText(with);
        shift += with.size() - length;
    }
    cursor.endEditBlock();
    return cursor;
}
