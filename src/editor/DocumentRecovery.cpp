/*
 * Turns an editor's change signals into delayed writes to the recovery store. Both signals can
 * restart one timer; when it runs out, or when a caller cannot wait, writeNow stores the text
 * under the window's id, and removeCopy takes it away once the document is unmodified or given up.
 * The delay, the id counter, the list of windows and the flag for the failure message are shared
 * by all instances.
 */
#include "DocumentRecovery.h"

#include "TDocumentWindow.h"

#include "platform/Dialogs.h"
#include "platform/Exceptions.h"
#include "platform/RecoveryStore.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QList>

#include <cstdio>

namespace {

std::chrono::milliseconds g_delay{3000};
int g_lastId = 0;
bool g_toldAboutFailure = false;

QList<DocumentRecovery *> &everyWindow()
{
    static QList<DocumentRecovery *> windows;
    return windows;
}

} // namespace

DocumentRecovery::DocumentRecovery(TDocumentWindow *window)
    : m_window(window)
    , m_id(++g_lastId)
{
    everyWindow().append(this);
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, [this] { writeNow(); });
    connect(window->RichEdit1, &TRichEdit::textChanged, this, &DocumentRecovery::documentChanged);
    connect(window->RichEdit1, &TRichEdit::modificationChanged, this, &DocumentRecovery::modificationChanged);
}

DocumentRecovery::~DocumentRecovery()
{
    everyWindow().removeOne(this);
}

void DocumentRecovery::setDelay(std::chrono::milliseconds delay)
{
    g_delay = delay;
}

void DocumentRecovery::documentChanged()
{
    // Starting a running timer begins the pause anew: with 3 s, changes at 0 s and 2 s give one
    // write at 5 s.
    if (m_window->RichEdit1->isModified())
        m_timer.start(g_delay);
}

void DocumentRecovery::modificationChanged(bool modified)
{
    if (modified)
        m_timer.start(g_delay);
    else
        removeCopy();
}

bool DocumentRecovery::writeNow(bool quiet)
{
    m_timer.stop();
    if (!m_window->RichEdit1->isModified())
        return true;
    const QString path = m_window->isUntitled() ? QString() : m_window->Caption();
    try {
        Recovery::Session::write(m_id, {path, m_window->lineBreak, m_window->documentText(),
                                        QDateTime::currentDateTime(), QString(), m_window->encoding,
                                        m_window->diskStamp});
        // Reached only when the write did not throw; a later failure leaves the flag set, so an
        // earlier copy still gets removed.
        m_hasCopy = true;
        return true;
    } catch (const EFileError &error) {
        // A quiet failure does not use up the one message. The flag is set before the box opens,
        // so a timer firing meanwhile cannot open a second.
        if (quiet) {
            std::fprintf(stderr, "%s\n", error.what());
        } else if (!std::exchange(g_toldAboutFailure, true)) {
            Dialogs::messageBox(
                error.message() + QCoreApplication::translate("DocumentRecovery",
                                                              "\n\nTallentamattomista muutoksista ei voi pitää "
                                                              "varakopiota. Tallenna työsi."),
                QStringLiteral("Huom!"), QMessageBox::Warning, QMessageBox::Ok, m_window);
        }
        return false;
    }
}

void DocumentRecovery::closedWithoutSaving()
{
    removeCopy();
}

void DocumentRecovery::removeCopy()
{
    m_timer.stop();
    if (std::exchange(m_hasCopy, false))
        Recovery::Session::remove(m_id);
}

bool DocumentRecovery::writeAllNow(bool quiet)
{
    bool written = true;
    // writeNow stands left of &&, so one failure does not keep the later windows from being
    // written.
    for (DocumentRecovery *window : std::as_const(everyWindow()))
        written = window->writeNow(quiet) && written;
    return written;
}

#include "moc_DocumentRecovery.cpp"
