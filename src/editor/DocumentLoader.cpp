#include "DocumentLoader.h"

#include "TRichEdit.h"

#include <QElapsedTimer>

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

DocumentLoader::DocumentLoader(TRichEdit *editor, TextFileBytes page, std::function<void()> loaded)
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
    m_editor->setText(m_decoder.decode(QByteArrayView(m_bytes).first(end)));
    m_fed = end;
    m_editor->setModified(false);
    if (isLoading()) {
        m_editor->setUndoEnabled(false);
        m_nextPiece.start();
    }
}

// A load cut short (the window closes, or gets other text) leaves the
// editor's undo as it found it.
DocumentLoader::~DocumentLoader()
{
    if (isLoading())
        m_editor->setUndoEnabled(true);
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
    m_editor->appendLoadedText(m_decoder.decode(QByteArrayView(m_bytes).sliced(m_fed, end - m_fed)));
    m_fed = end;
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
    m_editor->setUndoEnabled(true);
    if (m_loaded)
        m_loaded();
}
