/*
 * Answers a screen reader's questions by asking TRichEdit for the text, caret and selection, and
 * the Scintilla view for geometry. install() registers a factory with Qt, which then builds one of
 * these objects for a widget whose class name matches. Queries by character, word, sentence or
 * line go through unitAt(), which finds the unit around an offset; the before and after queries
 * step from its edges to the neighbour. Offsets are UTF-16 units and become Scintilla's byte
 * positions, through the view's owner, only for messages sent to the view.
 */
#include "RichEditAccessible.h"

#include "RichEditView.h"
#include "TRichEdit.h"

#include <QTextBoundaryFinder>

#include <algorithm>

namespace {

using Sci = QsciScintillaBase;

// The pointer is kept, not a copy, so the string must outlive the factory. Null means that no
// factory is installed yet.
const char *g_className = nullptr;

QAccessibleInterface *richEditFactory(const QString &className, QObject *object)
{
    // Qt tries an object's class name and then those of its base classes; null passes on the ones
    // that are not ours.
    if (!g_className || className != QLatin1String(g_className) || !object->isWidgetType())
        return nullptr;
    // Unchecked: it holds only while install() is given the class name of RichEditView.
    auto *view = static_cast<RichEditView *>(object);
    return new RichEditAccessible(view, view->editor());
}

RichEditView *viewOf(QWidget *widget)
{
    // Relies on the factory, which passes a RichEditView as the key widget.
    return static_cast<RichEditView *>(widget);
}

QTextBoundaryFinder::BoundaryType finderType(QAccessible::TextBoundaryType type)
{
    // unitAt() settles lines, paragraphs and the whole text itself, so the default serves
    // characters: a surrogate pair or a letter with its combining marks stays one unit.
    switch (type) {
    case QAccessible::WordBoundary: return QTextBoundaryFinder::Word;
    case QAccessible::SentenceBoundary: return QTextBoundaryFinder::Sentence;
    default: return QTextBoundaryFinder::Grapheme;
    }
}

} // namespace

RichEditAccessible::RichEditAccessible(QWidget *keyWidget, TRichEdit *editor)
    : QAccessibleWidget(keyWidget, QAccessible::EditableText)
    , m_editor(editor)
{
}

void RichEditAccessible::install(const char *className)
{
    // Asked for the view's own class, which the widget's factory never answers.
    if (g_className)
        return;
    g_className = className;
    QAccessible::installFactory(richEditFactory);
}

QString RichEditAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Name) {
        // The name is given to the editor, whose key widget this is.
        const QString own = widget()->accessibleName();
        return own.isEmpty() && m_editor ? m_editor->accessibleName() : own;
    }
    if (t == QAccessible::Description && widget()->accessibleDescription().isEmpty() && m_editor)
        return m_editor->accessibleDescription();
    if (t == QAccessible::Value && m_editor)
        return m_editor->text();
    return QAccessibleWidget::text(t);
}

QAccessible::State RichEditAccessible::state() const
{
    QAccessible::State result = QAccessibleWidget::state();
    result.multiLine = true;
    result.selectableText = true;
    result.focusable = true;
    // Without an editor there is nothing to edit, so the state falls back to read-only.
    const bool readOnly = !m_editor || m_editor->isReadOnly();
    result.readOnly = readOnly;
    result.editable = !readOnly;
    return result;
}

void *RichEditAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // The text interface is a second base class at its own address, so the cast must come before
    // the pointer turns into void.
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

void RichEditAccessible::selection(int selectionIndex, int *startOffset, int *endOffset) const
{
    *startOffset = *endOffset = 0;
    // Index 0 is the only selection there is; any other index, or no selection, reports 0 to 0.
    if (selectionIndex != 0 || !m_editor || !m_editor->hasSelection())
        return;
    *startOffset = int(m_editor->selectionStart());
    *endOffset = int(m_editor->selectionEnd());
}

int RichEditAccessible::selectionCount() const
{
    return m_editor && m_editor->hasSelection() ? 1 : 0;
}

void RichEditAccessible::addSelection(int startOffset, int endOffset)
{
    setSelection(0, startOffset, endOffset);
}

void RichEditAccessible::removeSelection(int selectionIndex)
{
    // Sets the caret to where it already is, which drops the selection without moving the caret.
    if (selectionIndex == 0 && m_editor)
        m_editor->setCaretPosition(m_editor->caretPosition());
}

void RichEditAccessible::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    if (selectionIndex == 0 && m_editor)
        m_editor->select(startOffset, endOffset);
}

int RichEditAccessible::cursorPosition() const
{
    return m_editor ? int(m_editor->caretPosition()) : 0;
}

void RichEditAccessible::setCursorPosition(int position)
{
    if (m_editor)
        m_editor->setCaretPosition(position);
}

QString RichEditAccessible::text(int startOffset, int endOffset) const
{
    if (!m_editor || endOffset <= startOffset)
        return QString();
    // The editor takes a start and a length: 3 to 7 asks for 4 units from 3.
    return m_editor->textRange(startOffset, endOffset - startOffset);
}

int RichEditAccessible::characterCount() const
{
    return m_editor ? int(m_editor->length()) : 0;
}

// Callers check m_editor first, as it is used here unguarded. On false, start and end are left
// untouched.
bool RichEditAccessible::unitAt(int offset, QAccessible::TextBoundaryType type, int *start, int *end) const
{
    const int count = characterCount();
    // The offset just past the last character is valid, since the caret can stand there.
    if (offset < 0 || offset > count)
        return false;
    if (type == QAccessible::NoBoundary) {
        *start = 0;
        *end = count;
        return true;
    }
    const int line = m_editor->lineAt(offset);
    const int lineStart = int(m_editor->lineStart(line));
    const int lineLength = int(m_editor->lineLength(line));
    // In "ab\ncd" the first line is 0 to 3; the last would be 3 to 6, but has no break and is
    // capped at 5.
    if (type == QAccessible::LineBoundary || type == QAccessible::ParagraphBoundary) {
        *start = lineStart;
        // With its line break, as a text editor reports a line.
        *end = std::min(count, lineStart + lineLength + 1);
        return true;
    }
    const QString text = m_editor->lineText(line);
    const int inLine = offset - lineStart;
    if (inLine >= text.size()) {
        // The line break is a unit of its own.
        if (offset >= count)
            return false;
        *start = offset;
        *end = offset + 1;
        return true;
    }
    // With "foo bar" on a line starting at 20, offset 25 is 5 in the line; the word boundaries
    // around it are 4 and 7, so the unit is 24 to 27. The space, offset 23, is a unit too.
    QTextBoundaryFinder finder(finderType(type), text);
    finder.setPosition(inLine);
    if (!finder.isAtBoundary())
        finder.toPreviousBoundary();
    // The finder's position is -1 when it has run out of boundaries.
    const int unitStart = std::max(0, int(finder.position()));
    finder.setPosition(inLine);
    const int unitEnd = int(finder.toNextBoundary());
    *start = lineStart + unitStart;
    *end = lineStart + (unitEnd < 0 ? int(text.size()) : unitEnd);
    return true;
}

QString RichEditAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                                         int *endOffset) const
{
    *startOffset = *endOffset = -1;
    // A failed lookup leaves both offsets at -1, which tells the caller there is no such unit.
    if (!m_editor || !unitAt(offset, boundaryType, startOffset, endOffset))
        return QString();
    return text(*startOffset, *endOffset);
}

QString RichEditAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                                             int *endOffset) const
{
    *startOffset = *endOffset = -1;
    int start = 0;
    int end = 0;
    if (!m_editor || !unitAt(offset, boundaryType, &start, &end) || start == 0)
        return QString();
    // The character before this unit's start lies in the previous one: for words in "foo bar",
    // offset 5 has the unit 4 to 7, so offset 3 is looked up and gives the space.
    return textAtOffset(start - 1, boundaryType, startOffset, endOffset);
}

QString RichEditAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                                            int *endOffset) const
{
    *startOffset = *endOffset = -1;
    int start = 0;
    int end = 0;
    if (!m_editor || !unitAt(offset, boundaryType, &start, &end) || end >= characterCount())
        return QString();
    // The end is exclusive, so it is already the first offset of the next unit.
    return textAtOffset(end, boundaryType, startOffset, endOffset);
}

QRect RichEditAccessible::characterRect(int offset) const
{
    RichEditView *view = viewOf(widget());
    const long byte = view->owner().byteOf(offset);
    const int x = int(view->send(Sci::SCI_POINTXFROMPOSITION, 0, byte));
    const int y = int(view->send(Sci::SCI_POINTYFROMPOSITION, 0, byte));
    // The width is the distance to the next character. At a line's end that one may lie further
    // left, and at the end of the text it is the same position, hence the minimum of 1 below.
    const int nextX = int(view->send(Sci::SCI_POINTXFROMPOSITION, 0, view->send(Sci::SCI_POSITIONAFTER, byte)));
    const int height = int(view->send(Sci::SCI_TEXTHEIGHT, view->send(Sci::SCI_LINEFROMPOSITION, byte)));
    QRect rect(x, y, std::max(1, nextX - x), height);
    // Scintilla measures from the viewport's corner, accessibility from the screen's.
    rect.moveTo(view->viewport()->mapToGlobal(rect.topLeft()));
    return rect;
}

int RichEditAccessible::offsetAtPoint(const QPoint &point) const
{
    RichEditView *view = viewOf(widget());
    const QPoint local = view->viewport()->mapFromGlobal(point);
    const long byte = view->send(Sci::SCI_POSITIONFROMPOINTCLOSE, local.x(), local.y());
    // Scintilla gives a negative position when no character is close to the point; that must not
    // reach the conversion.
    return byte < 0 ? -1 : int(view->owner().positionOf(byte));
}

void RichEditAccessible::scrollToSubstring(int startIndex, int endIndex)
{
    RichEditView *view = viewOf(widget());
    // Scintilla favours the second position when the range does not fit, so the start goes last
    // and stays visible.
    view->send(Sci::SCI_SCROLLRANGE, view->owner().byteOf(endIndex), view->owner().byteOf(startIndex));
}

QString RichEditAccessible::attributes(int offset, int *startOffset, int *endOffset) const
{
    // The formats show the markup; a reader gets the text as it is.
    *startOffset = offset;
    *endOffset = offset;
    return QString();
}
