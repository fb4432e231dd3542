#include "DocumentFiles.h"

#include "app/Main.h"
#include "editor/TDocumentWindow.h"

namespace TestSupport {

void discardUnsavedDocuments(const TMainForm &window)
{
    for (TDocumentWindow *document : window.DocumentWindows())
        document->RichEdit1->setModified(false);
}

} // namespace TestSupport
