#include "Main.h"

#include "FindReplace.h"
#include "editor/TDocumentWindow.h"

void TMainForm::createFindDialogs()
{
    FindDialog1 = new TFindDialog(this);
    ReplaceDialog1 = new TReplaceDialog(this);
    connect(FindDialog1, &TFindDialog::findNext, this, [this] { FindDialog1Find(FindDialog1); });
    connect(ReplaceDialog1, &TFindDialog::findNext, this, [this] { FindDialog1Find(ReplaceDialog1); });
    connect(ReplaceDialog1, &TReplaceDialog::replace, this, [this] { ReplaceDialog1Replace(ReplaceDialog1); });
}

void TMainForm::mnuEtsiClick()
{
    FindDialog1->Execute();
}

void TMainForm::mnuKorvaaClick()
{
    ReplaceDialog1->Execute();
}

// Both act on the active document window whatever its kind, and do nothing
// without one.
void TMainForm::FindDialog1Find(TFindDialog *sender)
{
    if (TDocumentWindow *document = ActiveDocument()) {
        document->finishLoading();
        FindReplace::FindNext(*sender, document->RichEdit1);
    }
}

void TMainForm::ReplaceDialog1Replace(TReplaceDialog *sender)
{
    // The change handler ran as the edit ended, before the caret moved to
    // its end: run again, it shows the line the caret stands on now.
    if (TDocumentWindow *document = ActiveDocument()) {
        document->finishLoading();
        FindReplace::Replace(*sender, document->RichEdit1, [document] { document->RichEdit1Change(); });
    }
}
