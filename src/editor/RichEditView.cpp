#include "RichEditView.h"

#include "TRichEdit.h"

#include <QContextMenuEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QStringDecoder>

namespace {

using Sci = QsciScintillaBase;

// The keys of a plain text editor that Scintilla carries out: moving,
// selecting and deleting. Scintilla's other default keys (line cut,
// duplicate, transpose, case change, zoom, rectangular selection...) would
// surprise; undo, redo, the clipboard and Tab are the editor's own.
struct Binding
{
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int sciKey;
    unsigned int command;
};

constexpr Qt::KeyboardModifiers Bare = Qt::NoModifier;
constexpr Qt::KeyboardModifiers Shift = Qt::ShiftModifier;
constexpr Qt::KeyboardModifiers Ctrl = Qt::ControlModifier;
constexpr Qt::KeyboardModifiers CtrlShift = Qt::ControlModifier | Qt::ShiftModifier;

const Binding kBindings[] = {
    {Qt::Key_Down, Bare, Sci::SCK_DOWN, Sci::SCI_LINEDOWN},
    {Qt::Key_Down, Shift, Sci::SCK_DOWN, Sci::SCI_LINEDOWNEXTEND},
    {Qt::Key_Up, Bare, Sci::SCK_UP, Sci::SCI_LINEUP},
    {Qt::Key_Up, Shift, Sci::SCK_UP, Sci::SCI_LINEUPEXTEND},
    {Qt::Key_Left, Bare, Sci::SCK_LEFT, Sci::SCI_CHARLEFT},
    {Qt::Key_Left, Shift, Sci::SCK_LEFT, Sci::SCI_CHARLEFTEXTEND},
    {Qt::Key_Left, Ctrl, Sci::SCK_LEFT, Sci::SCI_WORDLEFT},
    {Qt::Key_Left, CtrlShift, Sci::SCK_LEFT, Sci::SCI_WORDLEFTEXTEND},
    {Qt::Key_Right, Bare, Sci::SCK_RIGHT, Sci::SCI_CHARRIGHT},
    {Qt::Key_Right, Shift, Sci::SCK_RIGHT, Sci::SCI_CHARRIGHTEXTEND},
    {Qt::Key_Right, Ctrl, Sci::SCK_RIGHT, Sci::SCI_WORDRIGHT},
    {Qt::Key_Right, CtrlShift, Sci::SCK_RIGHT, Sci::SCI_WORDRIGHTEXTEND},
    {Qt::Key_Home, Bare, Sci::SCK_HOME, Sci::SCI_HOMEDISPLAY},
    {Qt::Key_Home, Shift, Sci::SCK_HOME, Sci::SCI_HOMEDISPLAYEXTEND},
    {Qt::Key_Home, Ctrl, Sci::SCK_HOME, Sci::SCI_DOCUMENTSTART},
    {Qt::Key_Home, CtrlShift, Sci::SCK_HOME, Sci::SCI_DOCUMENTSTARTEXTEND},
    {Qt::Key_End, Bare, Sci::SCK_END, Sci::SCI_LINEENDDISPLAY},
    {Qt::Key_End, Shift, Sci::SCK_END, Sci::SCI_LINEENDDISPLAYEXTEND},
    {Qt::Key_End, Ctrl, Sci::SCK_END, Sci::SCI_DOCUMENTEND},
    {Qt::Key_End, CtrlShift, Sci::SCK_END, Sci::SCI_DOCUMENTENDEXTEND},
    {Qt::Key_PageUp, Bare, Sci::SCK_PRIOR, Sci::SCI_PAGEUP},
    {Qt::Key_PageUp, Shift, Sci::SCK_PRIOR, Sci::SCI_PAGEUPEXTEND},
    {Qt::Key_PageDown, Bare, Sci::SCK_NEXT, Sci::SCI_PAGEDOWN},
    {Qt::Key_PageDown, Shift, Sci::SCK_NEXT, Sci::SCI_PAGEDOWNEXTEND},
    {Qt::Key_Backspace, Bare, Sci::SCK_BACK, Sci::SCI_DELETEBACK},
    {Qt::Key_Backspace, Shift, Sci::SCK_BACK, Sci::SCI_DELETEBACK},
    {Qt::Key_Backspace, Ctrl, Sci::SCK_BACK, Sci::SCI_DELWORDLEFT},
    {Qt::Key_Delete, Bare, Sci::SCK_DELETE, Sci::SCI_CLEAR},
    {Qt::Key_Delete, Ctrl, Sci::SCK_DELETE, Sci::SCI_DELWORDRIGHTEND},
    {Qt::Key_Return, Bare, Sci::SCK_RETURN, Sci::SCI_NEWLINE},
    // Shift+Enter is an ordinary line break, not a line separator.
    {Qt::Key_Return, Shift, Sci::SCK_RETURN, Sci::SCI_NEWLINE},
    {Qt::Key_A, Ctrl, 'A', Sci::SCI_SELECTALL},
};

int sciModifiers(Qt::KeyboardModifiers modifiers)
{
    int result = 0;
    if (modifiers & Qt::ShiftModifier)
        result |= Sci::SCMOD_SHIFT;
    if (modifiers & Qt::ControlModifier)
        result |= Sci::SCMOD_CTRL;
    return result;
}

Qt::KeyboardModifiers withoutKeypad(Qt::KeyboardModifiers modifiers)
{
    return modifiers & ~Qt::KeypadModifier;
}

Qt::Key withoutKeypad(Qt::Key key)
{
    return key == Qt::Key_Enter ? Qt::Key_Return : key;
}

bool isUrlDrag(const QDropEvent *event)
{
    return event->mimeData() && event->mimeData()->hasUrls();
}

} // namespace

RichEditView::EditEvent::EditEvent(RichEditView &view, bool ownStep)
    : m_view(view)
    , m_ownStep(ownStep)
{
    if (m_ownStep)
        m_view.send(SCI_BEGINUNDOACTION);
    m_view.m_owner.aboutToType();
}

RichEditView::EditEvent::~EditEvent()
{
    m_view.m_owner.typed();
    if (m_ownStep)
        m_view.send(SCI_ENDUNDOACTION);
}

RichEditView::RichEditView(Owner &owner, TRichEdit *editor)
    : QsciScintillaBase(editor)
    , m_owner(owner)
    , m_editor(editor)
{
    send(SCI_CLEARALLCMDKEYS);
    for (const Binding &binding : kBindings)
        send(SCI_ASSIGNCMDKEY, binding.sciKey + (sciModifiers(binding.modifiers) << 16), binding.command);
    // The main window's pop-up menu is shown instead of Scintilla's.
    send(SCI_USEPOPUP, SC_POPUP_NEVER);
    setContextMenuPolicy(Qt::NoContextMenu);
    viewport()->setContextMenuPolicy(Qt::NoContextMenu);
}

bool RichEditView::isBoundKey(const QKeyCombination &key)
{
    const Qt::Key qtKey = withoutKeypad(key.key());
    const Qt::KeyboardModifiers modifiers = withoutKeypad(key.keyboardModifiers());
    for (const Binding &binding : kBindings) {
        if (binding.key == qtKey && binding.modifiers == modifiers)
            return true;
    }
    return false;
}

void RichEditView::showScrollBarsNow()
{
    // A change of policy lays the bars out at once.
    if (verticalScrollBarPolicy() == Qt::ScrollBarAsNeeded) {
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    }
}

RichEditView::EditorKey RichEditView::editorKeyOf(const QKeyEvent *event)
{
    const QKeyCombination key(withoutKeypad(event->modifiers()), withoutKeypad(Qt::Key(event->key())));
    if (key == QKeyCombination(Ctrl, Qt::Key_Z))
        return Undo;
    // Redo as every editor has it.
    if (key == QKeyCombination(Ctrl, Qt::Key_Y) || key == QKeyCombination(CtrlShift, Qt::Key_Z))
        return Redo;
    if (key == QKeyCombination(Ctrl, Qt::Key_X) || key == QKeyCombination(Shift, Qt::Key_Delete))
        return Cut;
    if (key == QKeyCombination(Ctrl, Qt::Key_C) || key == QKeyCombination(Ctrl, Qt::Key_Insert))
        return Copy;
    if (key == QKeyCombination(Ctrl, Qt::Key_V) || key == QKeyCombination(Shift, Qt::Key_Insert))
        return Paste;
    // A tab character, also over a selection: Scintilla would indent lines.
    if (key == QKeyCombination(Bare, Qt::Key_Tab))
        return Tab;
    return None;
}

QString RichEditView::withLineBreaks(QString text)
{
    if (text.contains(QLatin1Char('\r'))) {
        text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    }
    return text;
}

QString RichEditView::textOf(QByteArrayView bytes)
{
    if (!bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes);
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    return decoder(bytes);
}

bool RichEditView::event(QEvent *event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        // As a text editor does: its own keys and typed characters go to the
        // editor before any shortcut (the main window's filter has already
        // claimed the keys of its commands).
        auto *key = static_cast<QKeyEvent *>(event);
        const Qt::KeyboardModifiers modifiers = withoutKeypad(key->modifiers());
        const bool typing = !key->text().isEmpty() && key->text().front().isPrint()
            && (modifiers == Qt::NoModifier || modifiers == Qt::ShiftModifier);
        if (typing || isBoundKey(key->keyCombination()) || editorKeyOf(key) != None) {
            event->accept();
            return true;
        }
    }
    const bool result = QsciScintillaBase::event(event);
    m_owner.settle();
    return result;
}

bool RichEditView::viewportEvent(QEvent *event)
{
    const bool result = QsciScintillaBase::viewportEvent(event);
    m_owner.settle();
    return result;
}

void RichEditView::changeEvent(QEvent *event)
{
    QsciScintillaBase::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::PaletteChange)
        m_owner.appearanceChanged();
}

void RichEditView::resizeEvent(QResizeEvent *event)
{
    QsciScintillaBase::resizeEvent(event);
    m_owner.viewResized();
}

void RichEditView::keyPressEvent(QKeyEvent *event)
{
    if (const EditorKey key = editorKeyOf(event); key != None) {
        m_owner.runKey(key);
        event->accept();
        return;
    }
    // Control with a key the editor does not bind types nothing, as in any
    // text editor: the key is left to the program's shortcuts.
    const Qt::KeyboardModifiers modifiers = withoutKeypad(event->modifiers());
    const bool control = modifiers == Qt::ControlModifier || modifiers == CtrlShift;
    if (control && !isBoundKey(event->keyCombination())) {
        event->ignore();
        return;
    }
    // Characters typed, deleted or broken into lines at a caret with no
    // selection go in as they come, so that the widget merges a run of them
    // into one undo step; anything else is a step of its own.
    const bool merging = send(SCI_GETSELECTIONEMPTY) && !(modifiers & (Qt::ControlModifier | Qt::MetaModifier));
    const EditEvent edit(*this, !merging);
    QsciScintillaBase::keyPressEvent(event);
}

void RichEditView::inputMethodEvent(QInputMethodEvent *event)
{
    const EditEvent edit(*this, true);
    QsciScintillaBase::inputMethodEvent(event);
}

// The middle button pastes the X selection.
void RichEditView::mousePressEvent(QMouseEvent *event)
{
    const EditEvent edit(*this, event->button() == Qt::MiddleButton);
    QsciScintillaBase::mousePressEvent(event);
}

void RichEditView::mouseReleaseEvent(QMouseEvent *event)
{
    const EditEvent edit(*this, event->button() == Qt::MiddleButton);
    QsciScintillaBase::mouseReleaseEvent(event);
}

void RichEditView::contextMenuEvent(QContextMenuEvent *event)
{
    // Up to the widgets above, which show the program's own menu.
    event->ignore();
}

// Files dropped on the text are for the main window to open, not a path to
// type into the document: ignored here, the drag goes on to the widgets
// above.
void RichEditView::dragEnterEvent(QDragEnterEvent *event)
{
    if (isUrlDrag(event)) {
        event->ignore();
        return;
    }
    QsciScintillaBase::dragEnterEvent(event);
}

void RichEditView::dragMoveEvent(QDragMoveEvent *event)
{
    if (isUrlDrag(event)) {
        event->ignore();
        return;
    }
    QsciScintillaBase::dragMoveEvent(event);
}

void RichEditView::dropEvent(QDropEvent *event)
{
    if (isUrlDrag(event)) {
        event->ignore();
        return;
    }
    const EditEvent edit(*this, true);
    QsciScintillaBase::dropEvent(event);
}

// Dragged text carries every character, NUL included, and nothing else.
QMimeData *RichEditView::toMimeData(const QByteArray &text, bool) const
{
    auto *data = new QMimeData;
    data->setText(textOf(text));
    return data;
}

QByteArray RichEditView::fromMimeData(const QMimeData *source, bool &rectangular) const
{
    rectangular = false;
    return withLineBreaks(source->text()).toUtf8();
}

#include "moc_RichEditView.cpp"
