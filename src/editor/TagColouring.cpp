/*
 * Replaces a document window's selection with text and has a colouring window recolour the result.
 */
#include "TagColouring.h"

#include "ChildWin.h"
#include "TDocumentWindow.h"

#include "platform/Exceptions.h"

void insertIntoDocument(TDocumentWindow *window, const QString &text)
{
    if (!window)
        return;
    TRichEdit *editor = window->RichEdit1;
    // Asks whether the editor would show if its window did, so a hidden window alone does not
    // refuse the text.
    if (!editor->isVisibleTo(window)) {
        throw Exception(QObject::tr("Tekstiä ei voi lisätä, koska asiakirjan muokkausalue ei ole näkyvissä. "
                                    "Valitse välilehti \"Kooditila\" ja yritä uudelleen."));
    }
    editor->setFocus();

    // One undo step takes back the text and its colours.
    editor->beginUndoStep();
    editor->replaceSelection(text);
    editor->setModified(true);
    // Must follow the replacement, which moves the caret; of several inserted lines only the
    // caret's is recoloured.
    if (auto *colouring = qobject_cast<TmdiTxtIkkuna *>(window))
        colouring->ColorLine(int(editor->lineStart(editor->caretLine())));
    editor->endUndoStep();
}
