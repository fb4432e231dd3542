#include "SteadyCaret.h"

#include <QApplication>
#include <QEvent>
#include <QPlainTextEdit>
#include <QTextBlock>

namespace {

// The desktop's blink time while a caret is held still (the flash time is
// the application's, and only the focused editor ever holds it).
int g_savedFlashTime = -1;

} // namespace

SteadyCaret::SteadyCaret(QPlainTextEdit *editor)
    : m_editor(editor)
{
    editor->installEventFilter(this);
    connect(editor, &QPlainTextEdit::cursorPositionChanged, this, &SteadyCaret::update);
}

SteadyCaret::~SteadyCaret()
{
    m_editor->removeEventFilter(this);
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
    setSteady(m_editor->hasFocus() && m_editor->textCursor().block().length() > LongLine);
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
