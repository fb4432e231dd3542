#pragma once

#include <Qsci/qsciscintillabase.h>

class TRichEdit;

// The Scintilla widget inside TRichEdit. It takes the keys, the mouse, the
// drops and the input method, and after each event lets its owner bring the
// styles, the signals and the modified flag up to date.
class RichEditView final : public QsciScintillaBase
{
    Q_OBJECT

public:
    // What the view asks of the editor that owns it.
    class Owner
    {
    public:
        virtual ~Owner() = default;
        // After each event: styles of new text, signals, the modified flag.
        virtual void settle() = 0;
        // The keys the editor carries out itself.
        virtual void runKey(int key) = 0;
        // Before and after an event that may edit the text.
        virtual void aboutToType() = 0;
        virtual void typed() = 0;
        // The font or the palette changed.
        virtual void appearanceChanged() = 0;
        virtual void viewResized() = 0;
        // Positions: UTF-16 units of the text and bytes of the widget.
        virtual long byteOf(qsizetype position) = 0;
        virtual qsizetype positionOf(long byte) = 0;
    };

    RichEditView(Owner &owner, TRichEdit *editor);

    TRichEdit *editor() const { return m_editor; }
    Owner &owner() const { return m_owner; }

    long send(unsigned int message, unsigned long wParam = 0, long lParam = 0) const
    {
        return SendScintilla(message, wParam, lParam);
    }
    long sendPointer(unsigned int message, unsigned long wParam, const void *lParam) const
    {
        return SendScintilla(message, wParam, const_cast<void *>(lParam));
    }

    // The scroll bars as the text needs them now: the scroll area would show
    // or hide them only once the event loop runs.
    void showScrollBarsNow();

    // The key combinations Scintilla carries out for the view.
    static bool isBoundKey(const QKeyCombination &key);
    // The keys the editor carries out itself, and which of them a key
    // event is; None for any other.
    enum EditorKey { None, Undo, Redo, Cut, Copy, Paste, Tab };
    static EditorKey editorKeyOf(const QKeyEvent *event);

    // Line breaks as the editor keeps them: "\r\n" and a lone "\r" each
    // become "\n", as a text editor takes them in.
    static QString withLineBreaks(QString text);
    // The widget's bytes as text: read by length (the text may hold NUL),
    // a byte order mark at the start kept as the character it is.
    static QString textOf(QByteArrayView bytes);

protected:
    bool event(QEvent *event) override;
    bool viewportEvent(QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    QMimeData *toMimeData(const QByteArray &text, bool rectangular) const override;
    QByteArray fromMimeData(const QMimeData *source, bool &rectangular) const override;

private:
    // Around an event that may edit: the owner hears of it before and after,
    // and with `ownStep` the edits, with the owner's style markers, are one
    // undo step. The widget's own steps end before the owner could add a
    // marker to them.
    class EditEvent
    {
    public:
        EditEvent(RichEditView &view, bool ownStep);
        ~EditEvent();

    private:
        RichEditView &m_view;
        bool m_ownStep;
    };

    Owner &m_owner;
    TRichEdit *m_editor;
};
