#pragma once

#include "editor/DocumentLoader.h"

#include <QByteArray>
#include <QString>

class TMainForm;

namespace TestSupport {

// A file's bytes; empty when it cannot be read.
QByteArray readBytes(const QString &path);
void writeBytes(const QString &path, const QByteArray &bytes);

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
