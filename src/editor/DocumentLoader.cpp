#include "DocumentLoader.h"

#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTextCursor>

#include <algorithm>

namespace {

// The first piece fills any screen, and goes in at once.
qsizetype g_firstPieceBytes = DocumentLoader::DefaultFirstPieceBytes;

// A piece should take about this long, so that a key press or a scroll
// waits for at most one of them.
constexpr qint64 PieceMilliseconds = 20;
constexpr qsizetype LargestPieceBytes = 8 * 1024 * 1024;

bool isLineBreak(char byte)
{
    return byte == '\n' || byte == '\r';
}

// Where a piece of about `wanted` bytes from `from` ends: after the last line
// break within it; a line longer than the piece goes in whole.
qsizetype pieceEnd(const QByteArray &bytes, qsizetype from, qsizetype wanted)
{
    const qsizetype limit = std::min(bytes.size(), from + wanted);
    if (limit == bytes.size())
        return limit;
    for (qsizetype at = limit; at > from; --at) {
        if (isLineBreak(bytes[at - 1]))
            return at;
    }
    const char *data = bytes.constData();
    const char *end = std::find_if(data + limit, data + bytes.size(), isLineBreak);
    return end == data + bytes.size() ? bytes.size() : end - data + 1;
}

} // namespace

void replaceEditorText(QPlainTextEdit *editor, const QString &text)
{
    // The editor lays out every line again whenever its width changes, and
    // a long text brings the vertical scroll bar that narrows it: the bar
    // comes first, so a long text is laid out once. A short one gives the
    // bar back afterwards at little cost.
    const Qt::ScrollBarPolicy scrollBar = editor->verticalScrollBarPolicy();
    if (scrollBar == Qt::ScrollBarAsNeeded)
        editor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    {
        // Loading is no edit: the window's change handler would report "Muokattu".
        const QSignalBlocker blocker(editor);
        editor->setPlainText(text);
    }
    editor->setVerticalScrollBarPolicy(scrollBar);
}

DocumentLoader::DocumentLoader(QPlainTextEdit *editor, TextFileBytes page, std::function<void()> loaded)
    : m_editor(editor)
    , m_bytes(std::move(page.bytes))
    , m_pieceBytes(g_firstPieceBytes)
    , m_decoder(page.encoding)
    , m_loaded(std::move(loaded))
{
    m_nextPiece.setSingleShot(true);
    m_nextPiece.setInterval(0);
    connect(&m_nextPiece, &QTimer::timeout, this, &DocumentLoader::feedNextPiece);

    const qsizetype end = pieceEnd(m_bytes, 0, g_firstPieceBytes);
    replaceEditorText(m_editor, m_decoder.decode(QByteArrayView(m_bytes).first(end)));
    m_fed = end;
    m_editor->document()->setModified(false);
    if (isLoading()) {
        m_editor->document()->setUndoRedoEnabled(false);
        m_nextPiece.start();
    }
}

// A load cut short (the window closes, or gets other text) leaves the
// editor's undo as it found it.
DocumentLoader::~DocumentLoader()
{
    if (isLoading())
        m_editor->document()->setUndoRedoEnabled(true);
}

bool DocumentLoader::isLoading() const
{
    return m_fed < m_bytes.size();
}

void DocumentLoader::setFirstPieceBytes(qsizetype bytes)
{
    g_firstPieceBytes = bytes;
}

void DocumentLoader::finish()
{
    if (!isLoading())
        return;
    m_nextPiece.stop();
    feed(m_bytes.size() - m_fed);
    end();
}

void DocumentLoader::feedNextPiece()
{
    QElapsedTimer timer;
    timer.start();
    feed(m_pieceBytes);
    fitPieceToTimeTaken(timer.elapsed());
    if (isLoading())
        m_nextPiece.start();
    else
        end();
}

void DocumentLoader::feed(qsizetype pieceBytes)
{
    const qsizetype end = pieceEnd(m_bytes, m_fed, pieceBytes);
    insertAtEnd(m_decoder.decode(QByteArrayView(m_bytes).sliced(m_fed, end - m_fed)));
    m_fed = end;
}

void DocumentLoader::insertAtEnd(const QString &text)
{
    QTextDocument *document = m_editor->document();
    const bool editedMeanwhile = document->isModified();
    {
        // The editor's change signals would tell the window of an edit.
        const QSignalBlocker blocker(m_editor);
        QTextCursor cursor(document);
        cursor.movePosition(QTextCursor::End);
        cursor.insertText(text);
    }
    document->setModified(editedMeanwhile);
}

void DocumentLoader::fitPieceToTimeTaken(qint64 milliseconds)
{
    if (milliseconds < PieceMilliseconds / 2)
        m_pieceBytes = std::min(m_pieceBytes * 2, LargestPieceBytes);
    else if (milliseconds > PieceMilliseconds)
        m_pieceBytes = std::max(m_pieceBytes / 2, g_firstPieceBytes);
}

void DocumentLoader::end()
{
    m_bytes = QByteArray();
    m_fed = 0;
    m_editor->document()->setUndoRedoEnabled(true);
    if (m_loaded)
        m_loaded();
}
