#pragma once

#include "editor/DocumentLoader.h"

#include <QString>

class TMainForm;

namespace TestSupport {

// Marks every document of the window unmodified, so that closing it at the
// end of a test throws the test's edits away without asking.
void discardUnsavedDocuments(const TMainForm &window);

// Pages opened while it stands go into their editors in pieces of this
// size, so that a test can act during the load.
class SmallPieces
{
public:
    explicit SmallPieces(qsizetype bytes) { DocumentLoader::setFirstPieceBytes(bytes); }
    ~SmallPieces() { DocumentLoader::setFirstPieceBytes(DocumentLoader::DefaultFirstPieceBytes); }
    SmallPieces(const SmallPieces &) = delete;
    SmallPieces &operator=(const SmallPieces &) = delete;
};

} // namespace TestSupport
