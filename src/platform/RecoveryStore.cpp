/*
 * Keeps copies of unsaved documents in one locked folder per run, and gathers those of runs whose
 * lock is free. The first CopyWriter has startSession make and lock the folder; the head and the
 * UTF-8 text then pass through append into an AtomicFileWriter. Leftovers goes the other way: it
 * locks the other folders it can, decodes the copies in them and sorts them by time. run() holds
 * this run's folder and lock, which the Session functions share.
 */
#include "RecoveryStore.h"

#include "AtomicFile.h"
#include "Exceptions.h"
#include "SystemError.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QRandomGenerator>
#include <QStringDecoder>
#include <QUrl>

#include <algorithm>

namespace Recovery {

namespace {

const QByteArray Magic = "Kelmiko recovery 1\n";
const QString LockName = QStringLiteral("lock");
const QString CopySuffix = QStringLiteral(".kelmiko");
// As large as the largest page the program opens, and its few lines of head.
// A larger copy is neither written nor read: reading it would take the
// memory and time that a page of that size is refused for.
constexpr qint64 MaxCopySize = MaxDocumentSize + (1 << 20);
// A folder this young may be a starting run's that has not locked it yet.
constexpr int YoungFolderSeconds = 60;

constexpr std::pair<LineBreak, const char *> kLineBreakNames[] = {
    {LineBreak::LF, "LF"}, {LineBreak::CRLF, "CRLF"}, {LineBreak::CR, "CR"}};
// Copies written before pages kept their encoding have no such line: they
// were all Windows-1252.
constexpr std::pair<TextEncoding, const char *> kEncodingNames[] = {{TextEncoding::Windows1252, "windows-1252"},
                                                                    {TextEncoding::Utf8, "utf-8"},
                                                                    {TextEncoding::Utf8WithBom, "utf-8-bom"}};

// A value that is not in the table gets the first name, so the order of the pairs matters.
template<typename Value, std::size_t n>
const char *nameOf(const std::pair<Value, const char *> (&names)[n], Value value)
{
    for (const auto &[named, name] : names) {
        if (named == value)
            return name;
    }
    return names[0].second;
}

// Leaves `value` as it was when the name is unknown, so the caller must look at the result.
template<typename Value, std::size_t n>
bool readName(const std::pair<Value, const char *> (&names)[n], const QByteArray &name, Value &value)
{
    for (const auto &[named, text] : names) {
        if (name == text) {
            value = named;
            return true;
        }
    }
    return false;
}

QString tr(const char *text)
{
    return QCoreApplication::translate("Recovery", text);
}

const QFileDevice::Permissions OwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;

// A set lock means that `folder` has been made and is held; remove() and end() do nothing without
// it.
struct RunSession
{
    QString folder;
    std::unique_ptr<QLockFile> lock;
};

RunSession &run()
{
    static RunSession session;
    return session;
}

// Another's pages are no one else's business: the folders are the user's alone.
void makePrivateFolder(const QString &path)
{
    if (const int error = makeFolderPath(path))
        throw EFileError(tr("Palautuskansiota %1 ei voi luoda:\n%2.").arg(path, systemErrorText(error)));
    QFile::setPermissions(path, OwnerOnly);
}

void startSession()
{
    RunSession &session = run();
    // A folder removed under the run (by hand, or with a test's home) is made anew.
    if (session.lock && QFileInfo::exists(session.folder))
        return;
    // Dropped before anything below can throw: a failure then leaves no lock set, and the next
    // call starts over.
    session.lock.reset();
    makePrivateFolder(folder());
    // A process id can come round again in a later run, so eight random hex digits follow it, as
    // in "4711-00c0ffee".
    const QString path = folder() + QStringLiteral("/%1-%2")
                                        .arg(QCoreApplication::applicationPid())
                                        .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
    makePrivateFolder(path);
    auto lock = std::make_unique<QLockFile>(path + QLatin1Char('/') + LockName);
    if (!lock->tryLock(0))
        throw EFileError(tr("Palautuskansiota %1 ei voi lukita.").arg(path));
    session.folder = path;
    session.lock = std::move(lock);
}

// Document 3 lies in "3.kelmiko", so a later copy of the same document replaces the earlier one.
QString copyFile(const QString &sessionFolder, int document)
{
    return sessionFolder + QStringLiteral("/%1").arg(document) + CopySuffix;
}

// The copy's file in this run's folder, which is made and locked on first use.
QString sessionCopyFile(int document)
{
    startSession();
    return copyFile(run().folder, document);
}

// A folder time in the future gives a negative count and so passes as young too.
bool isYoung(const QFileInfo &folder)
{
    return folder.lastModified().secsTo(QDateTime::currentDateTime()) < YoungFolderSeconds;
}

// The file's time to the millisecond since the epoch, and its size.
QByteArray stampLine(const FileStamp &stamp)
{
    // The line brings its own leading newline, so a null stamp adds nothing to the head and
    // decode() keeps the default null stamp.
    if (stamp.isNull())
        return {};
    return "\nstamp " + QByteArray::number(stamp.modified.toMSecsSinceEpoch()) + ' ' + QByteArray::number(stamp.size);
}

// A stamp that cannot be read is taken for none: the copy is still worth offering.
FileStamp readStamp(const QByteArray &value)
{
    const QList<QByteArray> parts = value.split(' ');
    if (parts.size() != 2)
        return {};
    bool timeOk = false, sizeOk = false;
    const qint64 msecs = parts[0].toLongLong(&timeOk);
    const qint64 size = parts[1].toLongLong(&sizeOk);
    if (!timeOk || !sizeOk || size < 0)
        return {};
    return {QDateTime::fromMSecsSinceEpoch(msecs), size};
}

} // namespace

QString folder()
{
    // A relative path is passed over like an empty one; with it the folder would depend on the
    // current directory.
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    if (state.isEmpty() || QDir::isRelativePath(state))
        state = QDir::homePath() + QStringLiteral("/.local/state");
    return state + QStringLiteral("/kelmiko");
}

QByteArray encodeHead(const Copy &copy)
{
    // Percent-encoding keeps a line break in the path from ending its line or, doubled, the whole
    // head: "/tmp/a b" is written as "%2Ftmp%2Fa%20b".
    return Magic + "path " + QUrl::toPercentEncoding(copy.documentPath) + "\nlinebreak "
        + nameOf(kLineBreakNames, copy.lineBreak) + "\nencoding " + nameOf(kEncodingNames, copy.encoding)
        + "\nwritten " + copy.written.toUTC().toString(Qt::ISODateWithMs).toLatin1() + stampLine(copy.stamp) + "\n\n";
}

QByteArray encode(const Copy &copy)
{
    return encodeHead(copy) + copy.text.toUtf8();
}

std::optional<Copy> decode(const QByteArray &bytes)
{
    if (!bytes.startsWith(Magic))
        return std::nullopt;
    const qsizetype end = bytes.indexOf("\n\n", Magic.size() - 1);
    if (end < 0)
        return std::nullopt;
    Copy copy;
    // The two flags start out differently because a copy must name its line break, while one
    // without an encoding line keeps the default of Copy. An unknown name in either line makes the
    // copy unreadable.
    bool hasLineBreak = false;
    bool knownEncoding = true;
    const QByteArray head = bytes.mid(Magic.size(), end - Magic.size());
    for (const QByteArray &line : head.split('\n')) {
        const qsizetype space = line.indexOf(' ');
        const QByteArray field = line.left(space);
        const QByteArray value = space < 0 ? QByteArray() : line.mid(space + 1);
        if (field == "path") {
            copy.documentPath = QUrl::fromPercentEncoding(value);
        } else if (field == "linebreak") {
            hasLineBreak = readName(kLineBreakNames, value, copy.lineBreak);
        } else if (field == "encoding") {
            knownEncoding = readName(kEncodingNames, value, copy.encoding);
        } else if (field == "stamp") {
            copy.stamp = readStamp(value);
        } else if (field == "written") {
            copy.written = QDateTime::fromString(QString::fromLatin1(value), Qt::ISODateWithMs);
        }
    }
    // Stateless, so that a character cut short at the end counts as an error instead of being held
    // back for more input. The text begins two bytes on, after the blank line.
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    copy.text = utf8.decode(QByteArrayView(bytes).sliced(end + 2));
    if (!hasLineBreak || !knownEncoding || utf8.hasError())
        return std::nullopt;
    return copy;
}

namespace Session {

// The order of the members matters: m_path is set first, which makes and locks the run's folder,
// and only then is m_file built on that path.
CopyWriter::CopyWriter(int document, const Copy &head)
    : m_path(sessionCopyFile(document))
    , m_file(m_path)
    , m_utf8(QStringConverter::Utf8)
{
    append(encodeHead(head));
}

CopyWriter::~CopyWriter() = default;

void CopyWriter::appendText(QStringView text)
{
    // The encoder is a member because it carries state from piece to piece: a surrogate pair split
    // between two calls still comes out as one character.
    const QByteArray bytes = m_utf8.encode(text);
    append(bytes);
}

void CopyWriter::append(QByteArrayView bytes)
{
    // Counted before the bytes are passed on, head included, so the piece that would go over the
    // limit is never appended. A copy of exactly MaxCopySize still passes.
    m_size += bytes.size();
    if (m_size > MaxCopySize) {
        // No read has taken place; the result is filled in only so that readFailureReason words
        // the reason.
        FileRead tooLarge;
        tooLarge.problem = FileRead::TooLarge;
        tooLarge.size = m_size;
        tooLarge.limit = MaxCopySize;
        throw EFileError(tr("Palautustiedostoa %1 ei voi kirjoittaa:\n%2.").arg(m_path, readFailureReason(tooLarge)));
    }
    m_file.append(bytes);
}

void CopyWriter::commit()
{
    m_file.commit();
}

void write(int document, const Copy &copy)
{
    CopyWriter writer(document, copy);
    writer.appendText(copy.text);
    writer.commit();
}

void remove(int document)
{
    // Does not go through sessionCopyFile, which would make and lock a folder merely to delete
    // from it.
    if (run().lock)
        QFile::remove(copyFile(run().folder, document));
}

void end()
{
    RunSession &session = run();
    if (!session.lock)
        return;
    // Releasing the lock also deletes the lock file, which must be gone before rmdir can succeed.
    session.lock.reset();
    // Only an empty folder goes; copies left in it wait for the next run.
    QDir().rmdir(session.folder);
    session.folder.clear();
}

QString currentFolder()
{
    return run().folder;
}

} // namespace Session

Leftovers::Leftovers()
{
    const QFileInfoList sessions =
        QDir(folder()).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    for (const QFileInfo &session : sessions) {
        const QString path = session.absoluteFilePath();
        // This run's own copies belong to documents it has open, not to an ended run.
        if (path == run().folder)
            continue;
        auto lock = std::make_shared<QLockFile>(path + QLatin1Char('/') + LockName);
        // Held: a running copy's own.
        if (!lock->tryLock(0))
            continue;
        m_locks.append(lock);
        const QFileInfoList files = QDir(path).entryInfoList({QLatin1Char('*') + CopySuffix}, QDir::Files, QDir::Name);
        // Remembered for the destructor to remove: a folder with copies at any age, one without
        // them only from 60 seconds on.
        if (!files.isEmpty() || !isYoung(session))
            m_folders.append(path);
        for (const QFileInfo &file : files) {
            const FileRead read = tryReadWholeFile(file.absoluteFilePath(), MaxCopySize);
            std::optional<Copy> copy = read.ok() ? decode(read.bytes) : std::nullopt;
            if (!copy) {
                // "3.kelmiko" becomes "3.kelmiko.broken", which the name filter above no longer
                // matches. While it lies there, rmdir leaves the folder in place.
                const QString broken = file.absoluteFilePath() + QStringLiteral(".broken");
                QFile::rename(file.absoluteFilePath(), broken);
                damaged.append(broken);
                continue;
            }
            // decode() leaves this empty, and discard() finds the file to delete by it.
            copy->file = file.absoluteFilePath();
            copies.append(*copy);
        }
    }
    // Oldest first; copies written at the same time stay in the order of their folder and file
    // names.
    std::stable_sort(copies.begin(), copies.end(),
                     [](const Copy &a, const Copy &b) { return a.written < b.written; });
}

// Unlocks first, since a lock file left in a folder would make rmdir fail. Folders with copies
// that were not discarded stay for a later run.
Leftovers::~Leftovers()
{
    for (const std::shared_ptr<QLockFile> &lock : std::as_const(m_locks))
        lock->unlock();
    for (const QString &path : std::as_const(m_folders))
        QDir().rmdir(path);
}

// Only the file goes: `copies` keeps its entry, and the folder waits for the destructor.
void Leftovers::discard(const Copy &copy)
{
    QFile::remove(copy.file);
}

} // namespace Recovery
