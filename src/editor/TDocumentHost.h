#pragma once

#include <QString>

class TDocumentWindow;

// What a document window needs from the frame that holds it. The main window
// implements it; tests of the document windows can give a small stand-in.
class TDocumentHost
{
public:
    virtual ~TDocumentHost() = default;

    // Status panels 1 to 4 from the left: 1 "Rivi %i", 3 "Muokattu"/"Ei Muokattu".
    virtual void SetStatusText(int panel, const QString &text) = 0;
    // Number of document windows still held, closing ones included.
    virtual int DocumentWindowCount() const = 0;
    // The last document window is closing: disable the document commands and
    // reset the caption.
    virtual void LastDocumentClosing() = 0;
    // Make the window active and run Save (an untitled one goes through Save as).
    virtual void SaveDocument(TDocumentWindow *window) = 0;
    // Run Save as on the window (the preview of an untitled document).
    virtual void SaveDocumentAs(TDocumentWindow *window) = 0;
};

// The host of the run's document windows; set by the main window, which sets
// it back to null before it is destroyed: document windows still alive then
// call it from their destructors.
TDocumentHost *documentHost();
void setDocumentHost(TDocumentHost *host);
