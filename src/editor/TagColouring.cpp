#include "TagColouring.h"

#include "ChildWin.h"
#include "TDocumentWindow.h"

#include "core/Exceptions.h"

#include <QBrush>
#include <QFont>
#include <QTextBlock>
#include <QTextCursor>

QTextCharFormat charFormatOf(TagFormat format)
{
    QTextCharFormat result;
    switch (format) {
    case TagFormat::Text:
        result.setFontWeight(QFont::Normal);
        // An empty brush paints with the palette's text colour, whatever the
        // theme, and overrides a colour given earlier.
        result.setForeground(QBrush());
        break;
    case TagFormat::Tag:
        result.setFontWeight(QFont::Bold);
        result.setForeground(QColor(0, 100, 0));
        break;
    case TagFormat::OpenTag:
        result.setFontWeight(QFont::Bold);
        result.setForeground(QColor(105, 0, 0));
        break;
    }
    return result;
}

void insertIntoDocument(TDocumentWindow *window, const QString &text)
{
    if (!window)
        return;
    QPlainTextEdit *editor = window->RichEdit1;
    if (!editor->isVisibleTo(window)) {
        throw Exception(QObject::tr("Tekstiä ei voi lisätä, koska asiakirjan muokkausalue ei ole näkyvissä. "
                                    "Valitse välilehti \"Kooditila\" ja yritä uudelleen."));
    }
    editor->setFocus();

    QTextCursor cursor = editor->textCursor();
    // One edit block: one undo step takes back the text and its colours.
    cursor.beginEditBlock();
    cursor.insertText(text);
    editor->document()->setModified(true);
    if (auto *colouring = qobject_cast<TmdiTxtIkkuna *>(window))
        colouring->ColorLine(cursor.block().position());
    cursor.endEditBlock();
    editor->setTextCursor(cursor);
}
