#pragma once

#include "platform/FileStamp.h"
#include "platform/TextFile.h"

#include "TRichEdit.h"

#include <QWidget>

#include <memory>

class DocumentLoader;
class DocumentRecovery;
class QMdiSubWindow;
class QPrinter;

// What both kinds of document window share: one document, its text in
// RichEdit1, its full path as the window caption ("Nimetön tiedosto" for an
// untitled one), and the editor's modified flag. The window is the widget of
// a QMdiSubWindow of the main window's MDI area.
//
// The window talks to the frame only through documentHost() (status panels,
// save, the last-window reset), so it works without the main window.
class TDocumentWindow : public QWidget
{
    Q_OBJECT

public:
    TDocumentWindow(TRichEdit::Kind kind, QWidget *parent);
    ~TDocumentWindow() override;

    TRichEdit *RichEdit1 = nullptr;

    // True for the colouring window with the preview tab.
    virtual bool isColouring() const = 0;

    // The window caption, which is the document's path.
    QString Caption() const;
    void SetCaption(const QString &path);
    bool isUntitled() const;

    // The document text exactly as it is saved ("\n" line breaks, every
    // character kept, NUL and no-break space included).
    QString documentText() const;
    // Replaces the whole text, as loading a file does: afterwards the
    // document is not modified, the undo history is empty and status panel 3
    // says "Ei Muokattu".
    void setDocumentText(const QString &text);

    // Loads a page read from its file: the first screen at once, the rest
    // from the event loop (DocumentLoader). Afterwards, as with
    // setDocumentText, the document is not modified and nothing can be undone.
    void loadPage(TextFileBytes page);
    bool isLoading() const;
    // Feeds the rest of a page still loading now: for the commands that
    // need the whole text. documentText() does it first.
    void finishLoading() const;
    // Puts the caret at the start of the line (counted from 1; past the end,
    // the last line) and brings it into view.
    void GoToLine(int line);

    // Writes the text to `path` atomically with the window's line breaks in
    // its encoding. Characters Windows-1252 cannot hold are written as
    // character references and the user is told once. Throws EFileError.
    void writeDocumentFile(const QString &path) const;

    // Prints the whole text with its colours, at the size it has on the
    // screen, as one job on `printer`.
    void print(QPrinter *printer) const;

    // The line-break style and the encoding of the file, kept for its save.
    LineBreak lineBreak = LineBreak::LF;
    TextEncoding encoding = TextEncoding::Windows1252;
    // How the document's file stood when it was last read or written here.
    FileStamp diskStamp;

    QMdiSubWindow *subWindow() const;

    static QString untitledName() { return QStringLiteral("Nimetön tiedosto"); }

    // Handlers.
    void ShowLineNumber();
    void RichEdit1Change();

protected:
    // The kind's designed font (which the editor uses) and size. The system
    // substitutes a face it has for the designed one.
    void setDesign(const QString &fontFamily, int pixelSize, QSize size);

    // Called by the constructors of the two kinds once RichEdit1 exists.
    void FormCreate();
    void FormShow();
    void FormResize();

    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    // The close prompt (FormClose); an ignored event keeps the window open.
    void closeEvent(QCloseEvent *event) override;

private:
    bool isActiveDocument() const;

    // The unsaved text's recovery copy; goes before the editor it watches.
    std::unique_ptr<DocumentRecovery> m_recovery;
    std::unique_ptr<DocumentLoader> m_loader;
};

// The status texts of panel 3.
namespace DocumentStatus {
inline QString modified() { return QStringLiteral("Muokattu"); }
inline QString notModified() { return QStringLiteral("Ei Muokattu"); }
} // namespace DocumentStatus
