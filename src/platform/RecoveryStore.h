#pragma once

#include "AtomicFile.h"
#include "FileStamp.h"
#include "TextFile.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringEncoder>

#include <memory>
#include <optional>

class QLockFile;

// Copies of unsaved documents, so that a crash, a signal or a power cut loses
// no page: each run keeps its copies in a folder of its own under
// $XDG_STATE_HOME/kelmiko/ (~/.local/state/kelmiko when the variable is
// unset), locked while the run lasts. The next run finds the copies of runs
// that have ended and offers them back.
namespace Recovery {

// One unsaved document.
struct Copy
{
    QString documentPath; // its file; empty for an untitled document
    LineBreak lineBreak = LineBreak::LF;
    QString text;         // "\n" line breaks, as the editor holds it
    QDateTime written;
    QString file;         // where the copy lies, when it was read from one
    TextEncoding encoding = TextEncoding::Windows1252; // the file's, kept for its save
    // How the file stood when the document was last read or written: a
    // restored document asks before it overwrites what another program
    // wrote since. Null for an untitled document and for older copies.
    FileStamp stamp;
};

QByteArray encode(const Copy &copy);
// Nothing when the bytes are no copy of this program's.
std::optional<Copy> decode(const QByteArray &bytes);

QString folder();

// This run's copies, one file for each document, written atomically.
namespace Session {
// Throws EFileError naming the copy's file and the reason.
void write(int document, const Copy &copy);

// Writes a copy in pieces, for a text too large to hold twice: the head
// from `head` (its text is not used), then the text piece by piece. The old
// copy stays until commit(); a writer dropped before that leaves it. Every
// step throws as write() does.
class CopyWriter final
{
public:
    CopyWriter(int document, const Copy &head);
    ~CopyWriter();

    void appendText(QStringView text);
    void commit();

private:
    void append(QByteArrayView bytes);

    QString m_path;
    AtomicFileWriter m_file;
    QStringEncoder m_utf8;
    qint64 m_size = 0;
};
void remove(int document);
// Gives up the run's lock; the folder goes too when no copy is left in it.
void end();
// The folder of this run's copies; empty until the first copy is written.
QString currentFolder();
} // namespace Session

// The copies of runs that have ended. Their folders stay locked by this run
// until it is destroyed, so two starting copies never offer the same page.
class Leftovers final
{
public:
    Leftovers();
    ~Leftovers();
    Leftovers(const Leftovers &) = delete;
    Leftovers &operator=(const Leftovers &) = delete;

    QList<Copy> copies;
    // Files that hold no readable copy; renamed with ".broken" so they are
    // kept but not read again.
    QStringList damaged;

    // Deletes a copy that has been restored or declined.
    void discard(const Copy &copy);

private:
    QList<std::shared_ptr<QLockFile>> m_locks;
    QStringList m_folders;
};

} // namespace Recovery
