#pragma once

#include <QAccessibleWidget>

class TRichEdit;

// What a screen reader sees of the editor: the widget that takes the keys
// offers the text, the caret and the selection through Qt's accessibility,
// in the editor's own positions (UTF-16 code units, as QString counts).
// The widget underneath has an implementation of its own that counts
// characters from the start of the text on every change; this one replaces
// it and reads only what it is asked for.
class RichEditAccessible final : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
    RichEditAccessible(QWidget *keyWidget, TRichEdit *editor);

    // Installed once; answers for every editor's key widget, whose class
    // name is `className`.
    static void install(const char *className);

    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    void *interface_cast(QAccessible::InterfaceType type) override;

    // QAccessibleTextInterface
    void selection(int selectionIndex, int *startOffset, int *endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                             int *endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                            int *endOffset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                         int *endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint &point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int *startOffset, int *endOffset) const override;

private:
    // The unit of `type` around `offset`, looked for within its line (a
    // paragraph is a line); false when there is none.
    bool unitAt(int offset, QAccessible::TextBoundaryType type, int *start, int *end) const;

    TRichEdit *m_editor;
};
