#include "SteadyCaret.h"

#include "TRichEdit.h"

#include <QApplication>
#include <QEvent>

namespace {

// The desktop's blink time while a caret is held still (the flash time is
// the application's, and only the focused editor ever holds it).
int g_savedFlashTime = -1;

} // namespace

SteadyCaret::SteadyCaret(TRichEdit *editor)
    : m_editor(editor)
{
    editor->keyWidget()->installEventFilter(this);
    connect(editor, &TRichEdit::caretMoved, this, &SteadyCaret::update);
}

SteadyCaret::~SteadyCaret()
{
    m_editor->keyWidget()->removeEventFilter(this);
    setSteady(false);
}

bool SteadyCaret::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn)
        update();
    else if (event->type() == QEvent::FocusOut)
        setSteady(false);
    return QObject::eventFilter(watched, event);
}

void SteadyCaret::update()
{
    setSteady(m_editor->keyWidget()->hasFocus() && m_editor->lineLength(m_editor->caretLine()) > LongLine);
}

void SteadyCaret::setSteady(bool steady)
{
    if (steady == m_steady)
        return;
    m_steady = steady;
    if (steady) {
        g_savedFlashTime = QApplication::cursorFlashTime();
        QApplication::setCursorFlashTime(0);
    } else if (g_savedFlashTime >= 0) {
        QApplication::setCursorFlashTime(g_savedFlashTime);
        g_savedFlashTime = -1;
    }
}
