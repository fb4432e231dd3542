#pragma once

#include "platform/TextFile.h"

#include <QObject>
#include <QTimer>

#include <functional>

class TRichEdit;

// Feeds a page into its editor piece by piece from the event loop, so that
// the first screen shows at once and the window answers keys and scrolling
// while a big page goes in. Pieces end after a line break, so a line goes in
// whole; each piece is decoded as it is fed, with no decoded copy of the
// whole page.
//
// The load is no edit: the document stays unmodified unless the user edits
// it meanwhile, and none of it can be undone. Edits made during the load are
// kept but cannot be undone either.
class DocumentLoader final : public QObject
{
public:
    // The first piece is in the editor when the constructor returns; the
    // rest follows from the event loop. `loaded` runs once it is all in.
    DocumentLoader(TRichEdit *editor, TextFileBytes page, std::function<void()> loaded);
    ~DocumentLoader() override;

    bool isLoading() const;
    // Feeds the rest now, for the commands that need the whole page.
    void finish();

    // The size of the first piece, and of the pieces at the start of the
    // feed; later pieces grow or shrink to keep each one short. Tests feed
    // small pieces to cut the page in many places.
    static constexpr qsizetype DefaultFirstPieceBytes = 64 * 1024;
    static void setFirstPieceBytes(qsizetype bytes);

private:
    void feedNextPiece();
    void feed(qsizetype pieceBytes);
    void fitPieceToTimeTaken(qint64 milliseconds);
    void end();

    TRichEdit *m_editor;
    QByteArray m_bytes;
    qsizetype m_fed = 0;
    qsizetype m_pieceBytes;
    TextFileDecoder m_decoder;
    QTimer m_nextPiece;
    std::function<void()> m_loaded;
};
