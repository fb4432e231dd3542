#pragma once

#include <QObject>
#include <QTimer>

#include <chrono>
#include <memory>

class EFileError;
class TDocumentWindow;
namespace Recovery::Session {
class CopyWriter;
}

// Keeps a recovery copy of one document window's unsaved text: written a few
// seconds after the last change, removed when the document is saved (its
// modified flag clears) or closed without saving. A window destroyed without
// being closed (the run ended on a signal, or was torn down) leaves its copy
// for the next start to offer.
class DocumentRecovery final : public QObject
{
    Q_OBJECT

public:
    explicit DocumentRecovery(TDocumentWindow *window);
    ~DocumentRecovery() override;

    // Writes the copy now if the document is modified. A failure is told to
    // the user once in the run, or only written to standard error when
    // `quiet` (the run is ending and no one may be asked anything).
    // False when the copy could not be written.
    bool writeNow(bool quiet = false);
    // The user closed the window and let its changes go.
    void closedWithoutSaving();

    // Every open document's copy, now; false when one could not be written.
    static bool writeAllNow(bool quiet);
    // The pause after the last change; three seconds unless a test says otherwise.
    static void setDelay(std::chrono::milliseconds delay);

private:
    void documentChanged();
    void modificationChanged(bool modified);
    void removeCopy();

    // After the pause the copy is written a piece per turn of the event
    // loop, so a big page neither holds the loop nor is copied whole; an
    // edit meanwhile starts it over after the next pause.
    void startWriting();
    void writeNextPiece();
    void beginCopy();
    // Writes the next piece; true once the copy is whole and in place.
    bool writePiece();
    void dropWriting();
    void failed(const EFileError &error, bool quiet);

    TDocumentWindow *m_window;
    QTimer m_timer;
    QTimer m_nextPiece;
    std::unique_ptr<Recovery::Session::CopyWriter> m_writer;
    qsizetype m_written = 0;
    const int m_id;
    bool m_hasCopy = false;
};
