#pragma once

#include "TextSearch.h"

#include "core/TagFormat.h"

#include <QFont>
#include <QString>
#include <QWidget>

#include <memory>

class QPrinter;

// The document editor: the one class that owns the text widget. Everything
// outside this folder reaches the text, its selection, its formats and its
// undo history through here, so the widget underneath can change without
// touching any caller.
//
// Positions and lengths count UTF-16 code units of the document text, as
// QString does, with a line break ("\n") as one unit. Lines are counted from 0.
class TRichEdit : public QWidget
{
    Q_OBJECT

public:
    // The plain window wraps at its edge and has no scroll bars; the
    // colouring window does not wrap and has both as needed.
    enum class Kind { Plain, Colouring };

    // As the find and replace dialogs search.
    using FindOptions = TextSearch::Options;
    using Direction = TextSearch::Direction;

    explicit TRichEdit(Kind kind, QWidget *parent = nullptr);
    ~TRichEdit() override;

    Kind kind() const;

    // --- The text ---------------------------------------------------------

    // The whole text, every character kept (NUL and no-break space
    // included), lines ending in "\n".
    QString text() const;
    qsizetype length() const;
    // `count` units from `from`: for reading a big text in pieces without a
    // whole copy of it.
    QString textRange(qsizetype from, qsizetype count) const;

    // Replaces the whole text as loading a file does: afterwards nothing is
    // modified, nothing can be undone, and no change signal was sent.
    void setText(const QString &text);
    // Adds a loaded piece at the end: no undo step, no change signal, the
    // modified flag as it was. Undo stays off while a load runs.
    void appendLoadedText(const QString &text);
    void setUndoEnabled(bool enabled);

    // --- Lines --------------------------------------------------------------

    int lineCount() const;
    int lineAt(qsizetype position) const;
    qsizetype lineStart(int line) const;
    qsizetype lineLength(int line) const;
    QString lineText(int line) const;

    // --- Selection and caret --------------------------------------------------

    qsizetype caretPosition() const;
    qsizetype selectionStart() const;
    qsizetype selectionEnd() const;
    bool hasSelection() const;
    QString selectedText() const;
    // Selects from `anchor` to `caret`; equal, the caret alone.
    void select(qsizetype anchor, qsizetype caret);
    void setCaretPosition(qsizetype position);
    void selectAll();
    int caretLine() const;
    // Puts the caret at the start of `line` (clamped to the text) and
    // centres it on the screen.
    void goToLine(int line);

    // --- Edits --------------------------------------------------------------

    // Replaces the selection (or inserts at the caret) with `text`, the
    // caret after it. One undo step unless inside begin/endUndoStep.
    void replaceSelection(const QString &text);
    // Everything between the two is one undo step.
    void beginUndoStep();
    void endUndoStep();

    // The three character formats of the colouring window (the plain window
    // keeps none: its text is all Text). Text inserted takes the format in
    // force at the insertion point; undo and redo bring back the formats the
    // text had.
    void setFormat(qsizetype from, qsizetype to, TagFormat format);
    TagFormat formatAt(qsizetype position) const;

    // --- Find and replace -----------------------------------------------------

    // Collapses the selection to its end (down) or start (up), searches from
    // there and selects the match, caret after it. False when none; the
    // caret then stays where the collapse put it.
    bool findNext(const QString &what, FindOptions options, Direction direction);
    // Replaces every match from the selection start to the end, each search
    // going on after the text just inserted, as one undo step; returns how
    // many. The caret ends after the last one; with none the selection stays.
    int replaceAll(const QString &what, const QString &with, FindOptions options);

    // --- State and commands -----------------------------------------------------

    bool isModified() const;
    void setModified(bool modified);
    bool isReadOnly() const;
    void setReadOnly(bool readOnly);
    bool isUndoAvailable() const;

    void undo();
    void redo();
    void cut();
    void copy();
    void paste();

    QFont editorFont() const;
    void setEditorFont(const QFont &font);

    // Prints the whole text with its formats at the size it has on the
    // screen, as one job.
    void print(QPrinter *printer) const;

    // The widget that takes the keys: for filters that must see them before
    // the editor does (the main window's shortcuts).
    QWidget *keyWidget() const;

signals:
    // The text changed by an edit (not by setText or a loaded piece).
    void textChanged();
    void modificationChanged(bool modified);
    // The caret went elsewhere, by an edit, a key or the mouse.
    void caretMoved();

private:
    class Private;
    std::unique_ptr<Private> d;
};
