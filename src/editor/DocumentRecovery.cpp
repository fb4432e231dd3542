#include "DocumentRecovery.h"

#include "TDocumentWindow.h"

#include "core/Exceptions.h"
#include "platform/Dialogs.h"
#include "platform/RecoveryStore.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QList>

#include <algorithm>
#include <cstdio>

namespace {

std::chrono::milliseconds g_delay{3000};
// The text read and written in one turn of the event loop: a few
// milliseconds' work, and a few megabytes held besides the editor's text.
constexpr qsizetype PieceUnits = 256 * 1024;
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
    connect(&m_timer, &QTimer::timeout, this, &DocumentRecovery::startWriting);
    m_nextPiece.setSingleShot(true);
    m_nextPiece.setInterval(0);
    connect(&m_nextPiece, &QTimer::timeout, this, &DocumentRecovery::writeNextPiece);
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
    // The pieces written so far no longer fit the text.
    dropWriting();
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

void DocumentRecovery::startWriting()
{
    dropWriting();
    if (!m_window->RichEdit1->isModified())
        return;
    try {
        beginCopy();
        m_nextPiece.start();
    } catch (const EFileError &error) {
        failed(error, false);
    }
}

void DocumentRecovery::writeNextPiece()
{
    try {
        if (!writePiece())
            m_nextPiece.start();
    } catch (const EFileError &error) {
        dropWriting();
        failed(error, false);
    }
}

bool DocumentRecovery::writeNow(bool quiet)
{
    m_timer.stop();
    dropWriting();
    if (!m_window->RichEdit1->isModified())
        return true;
    try {
        beginCopy();
        while (!writePiece()) {
        }
        return true;
    } catch (const EFileError &error) {
        dropWriting();
        failed(error, quiet);
        return false;
    }
}

void DocumentRecovery::beginCopy()
{
    // The copy holds the whole page, also the part a load has not fed yet.
    m_window->finishLoading();
    const QString path = m_window->isUntitled() ? QString() : m_window->Caption();
    m_writer = std::make_unique<Recovery::Session::CopyWriter>(m_id,
                                                               Recovery::Copy{path, m_window->lineBreak, QString(),
                                                                              QDateTime::currentDateTime(), QString(),
                                                                              m_window->encoding, m_window->diskStamp});
    m_written = 0;
}

bool DocumentRecovery::writePiece()
{
    const TRichEdit *editor = m_window->RichEdit1;
    const qsizetype count = std::min(PieceUnits, editor->length() - m_written);
    m_writer->appendText(editor->textRange(m_written, count));
    m_written += count;
    if (m_written < editor->length())
        return false;
    m_writer->commit();
    m_writer.reset();
    m_hasCopy = true;
    return true;
}

void DocumentRecovery::dropWriting()
{
    m_nextPiece.stop();
    m_writer.reset();
}

void DocumentRecovery::failed(const EFileError &error, bool quiet)
{
    if (quiet) {
        std::fprintf(stderr, "%s\n", error.what());
    } else if (!std::exchange(g_toldAboutFailure, true)) {
        Dialogs::messageBox(error.message()
                                + QCoreApplication::translate("DocumentRecovery",
                                                              "\n\nTallentamattomista muutoksista ei voi pitää "
                                                              "varakopiota. Tallenna työsi."),
                            QStringLiteral("Huom!"), QMessageBox::Warning, QMessageBox::Ok, m_window);
    }
}

void DocumentRecovery::closedWithoutSaving()
{
    removeCopy();
}

void DocumentRecovery::removeCopy()
{
    m_timer.stop();
    dropWriting();
    if (std::exchange(m_hasCopy, false))
        Recovery::Session::remove(m_id);
}

bool DocumentRecovery::writeAllNow(bool quiet)
{
    bool written = true;
    for (DocumentRecovery *window : std::as_const(everyWindow()))
        written = window->writeNow(quiet) && written;
    return written;
}

#include "moc_DocumentRecovery.cpp"
