#include "AtomicFile.h"

#include "Exceptions.h"
#include "SystemError.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// Written on the system calls rather than QSaveFile: QSaveFile buffers, does
// not fail its commit on a failed flush or sync, and its error texts lose the
// system's error number that the user's message is made from.

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("AtomicFile", text);
}

[[noreturn]] void failSave(const QString &path, const QString &reason)
{
    throw EFileError(tr("Tiedostoa %1 ei voi tallentaa:\n%2.").arg(path, reason));
}

[[noreturn]] void failSave(const QString &path, int error)
{
    failSave(path, systemErrorText(error));
}

// Renaming over a link would replace the link itself, so write the file at
// the end of the chain of links. Past the system's own limit of hops the
// path is left for stat() to refuse as a loop.
QString resolveLinks(const QString &path)
{
    constexpr int MaxHops = 40;
    QString resolved = path;
    for (int hop = 0; hop < MaxHops; ++hop) {
        const QFileInfo info(resolved);
        if (!info.isSymLink())
            break;
        resolved = QFileInfo(info.symLinkTarget()).absoluteFilePath();
    }
    return resolved;
}

QString fileKind(mode_t mode)
{
    if (S_ISDIR(mode))
        return tr("kansio");
    if (S_ISFIFO(mode))
        return tr("nimetty putki");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return tr("laite");
    if (S_ISSOCK(mode))
        return tr("pistoke");
    return tr("erikoistiedosto");
}

// Closes the descriptor when it goes out of scope, unless it was closed and checked.
class Descriptor final
{
public:
    explicit Descriptor(int fd)
        : m_fd(fd)
    {
    }
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;

    int get() const { return m_fd; }
    // 0, or the error of the close. Linux releases the descriptor even when
    // close is interrupted, and the data went to the file before that.
    int close()
    {
        const int result = ::close(std::exchange(m_fd, -1));
        return result == 0 || errno == EINTR ? 0 : errno;
    }

private:
    int m_fd;
};

// 0, or the error that stopped the writing.
int writeAll(int fd, const char *data, qint64 size)
{
    constexpr qint64 Chunk = qint64(1) << 30;
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size_t(std::min(size, Chunk)));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (written == 0)
            return EIO;
        data += written;
        size -= written;
    }
    return 0;
}

constexpr char TemporarySuffix[] = ".tmp";

// ".name." before the random part of a temporary's name; the random part is
// a number in base 36.
QByteArray temporaryPrefix(const QByteArray &name)
{
    return '.' + name + '.';
}

bool isTemporaryOf(const QByteArray &candidate, const QByteArray &name)
{
    const QByteArray prefix = temporaryPrefix(name);
    if (!candidate.startsWith(prefix) || !candidate.endsWith(TemporarySuffix))
        return false;
    const QByteArrayView random = QByteArrayView(candidate).sliced(
        prefix.size(), candidate.size() - prefix.size() - qstrlen(TemporarySuffix));
    return !random.isEmpty() && random.size() <= 13 && std::all_of(random.begin(), random.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z');
    });
}

// A new file beside the target that nobody else can have opened.
int createTemporaryBeside(const QByteArray &target, QByteArray *temporary)
{
    const qsizetype slash = target.lastIndexOf('/');
    const QByteArray folder = target.left(slash + 1);
    const QByteArray name = target.mid(slash + 1);
    for (int attempt = 0; attempt < 100; ++attempt) {
        *temporary = folder + temporaryPrefix(name) + QByteArray::number(QRandomGenerator::global()->generate64(), 36)
            + TemporarySuffix;
        // 0666 less the user's umask, as any new file of the user's.
        const int fd = ::open(temporary->constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

// The old file's permissions, and its owner where the user may give them.
int copyOwnershipAndPermissions(int fd, const struct stat &old)
{
    if ((old.st_uid != ::geteuid() || old.st_gid != ::getegid()) && ::fchown(fd, old.st_uid, old.st_gid) != 0) {
        // Only root may give a file away; the file then becomes the user's.
        if (errno != EPERM)
            return errno;
    }
    return ::fchmod(fd, old.st_mode & 07777) == 0 ? 0 : errno;
}

// 0, or the error of a step after the writing that can still leave the old
// file as it was.
int finishTemporary(int fd, const struct stat *old)
{
    if (old) {
        if (const int error = copyOwnershipAndPermissions(fd, *old))
            return error;
    }
    // A file system that cannot sync (EINVAL) keeps its data as well as it can.
    if (::fsync(fd) != 0 && errno != EINVAL)
        return errno;
    return 0;
}

// The rename is on disk only once the folder is; a failure here comes after
// the new file is in place, so it is not the save's failure.
void syncFolder(const QByteArray &target)
{
    const QByteArray folder = target.left(std::max<qsizetype>(target.lastIndexOf('/'), 1));
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

AtomicFileWriter::AtomicFileWriter(const QString &path)
    : m_path(path)
    , m_target(QFile::encodeName(QFileInfo(resolveLinks(path)).absoluteFilePath()))
{
    m_existed = ::stat(m_target.constData(), &m_old) == 0;
    if (!m_existed && errno != ENOENT)
        failSave(path, errno);
    if (m_existed && !S_ISREG(m_old.st_mode))
        failSave(path, tr("%1 ei ole tavallinen tiedosto").arg(fileKind(m_old.st_mode)));
    m_fd = createTemporaryBeside(m_target, &m_temporary);
    if (m_fd < 0)
        failSave(path, errno);
}

AtomicFileWriter::~AtomicFileWriter()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        ::unlink(m_temporary.constData());
    }
}

void AtomicFileWriter::append(QByteArrayView data)
{
    if (const int error = writeAll(m_fd, data.data(), data.size()))
        fail(error);
}

void AtomicFileWriter::commit()
{
    Descriptor fd(std::exchange(m_fd, -1));
    int error = finishTemporary(fd.get(), m_existed ? &m_old : nullptr);
    if (const int closeError = fd.close(); !error)
        error = closeError;
    if (!error && ::rename(m_temporary.constData(), m_target.constData()) != 0)
        error = errno;
    if (error)
        fail(error);
    syncFolder(m_target);
}

void AtomicFileWriter::fail(int error)
{
    if (m_fd >= 0)
        ::close(std::exchange(m_fd, -1));
    ::unlink(m_temporary.constData());
    failSave(m_path, error);
}

void writeFileAtomically(const QString &path, const QByteArray &data)
{
    AtomicFileWriter writer(path);
    writer.append(data);
    writer.commit();
}

void removeLeftoverTemporaries(const QString &path)
{
    const QFileInfo target(resolveLinks(path));
    const QByteArray name = QFile::encodeName(target.fileName());
    const QDir folder = target.absoluteDir();
    const QStringList candidates = folder.entryList({QLatin1Char('.') + target.fileName() + QStringLiteral(".*.tmp")},
                                                    QDir::Files | QDir::Hidden);
    for (const QString &candidate : candidates) {
        const QByteArray file = QFile::encodeName(folder.filePath(candidate));
        struct stat info
        {
        };
        if (isTemporaryOf(QFile::encodeName(candidate), name) && ::lstat(file.constData(), &info) == 0
            && S_ISREG(info.st_mode) && info.st_uid == ::geteuid())
            ::unlink(file.constData());
    }
}

FileRead tryReadWholeFile(const QString &path, qint64 maxSize)
{
    FileRead read;
    const auto fail = [&read](FileRead::Problem problem, int error = 0) {
        read.problem = problem;
        read.error = error;
        read.bytes.clear();
        return read;
    };
    const auto notRegular = [&read](const struct stat &info) {
        read.kind = fileKind(info.st_mode);
        return !S_ISREG(info.st_mode);
    };

    const QByteArray name = QFile::encodeName(path);
    struct stat info
    {
    };
    // Asked before opening: opening a named pipe waits for a writer.
    if (::stat(name.constData(), &info) != 0)
        return fail(FileRead::System, errno);
    if (notRegular(info))
        return fail(FileRead::NotRegular);
    read.limit = maxSize;
    if (info.st_size > maxSize) {
        read.size = info.st_size;
        return fail(FileRead::TooLarge);
    }

    Descriptor fd(::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (fd.get() < 0)
        return fail(FileRead::System, errno);
    // The path may have been replaced between the two looks.
    if (::fstat(fd.get(), &info) != 0)
        return fail(FileRead::System, errno);
    if (notRegular(info))
        return fail(FileRead::NotRegular);

    read.bytes.reserve(qsizetype(std::min<qint64>(info.st_size, maxSize)) + 1);
    char buffer[1 << 16];
    for (;;) {
        const ssize_t got = ::read(fd.get(), buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return fail(FileRead::System, errno);
        }
        if (got == 0)
            break;
        if (read.bytes.size() + got > maxSize) {
            read.size = read.bytes.size() + got;
            return fail(FileRead::TooLarge);
        }
        read.bytes.append(buffer, got);
    }
    if (const int error = fd.close())
        return fail(FileRead::System, error);
    read.size = read.bytes.size();
    return read;
}

QString readFailureReason(const FileRead &read)
{
    switch (read.problem) {
    case FileRead::None: break;
    case FileRead::System: return systemErrorText(read.error);
    case FileRead::NotRegular: return tr("se on %1 eikä tavallinen tiedosto").arg(read.kind);
    case FileRead::TooLarge:
        return tr("se on liian suuri (%1 tavua, enintään %2 tavua)").arg(read.size).arg(read.limit);
    }
    return QString();
}

QString readFailureMessage(const QString &path, const FileRead &read)
{
    return tr("Tiedostoa %1 ei voi lukea:\n%2.").arg(path, readFailureReason(read));
}

int makeFolderPath(const QString &folder)
{
    const QByteArray path = QFile::encodeName(QFileInfo(folder).absoluteFilePath());
    for (qsizetype end = path.indexOf('/', 1);; end = path.indexOf('/', end + 1)) {
        const QByteArray prefix = end < 0 ? path : path.left(end);
        struct stat info
        {
        };
        if (::mkdir(prefix.constData(), 0777) != 0) {
            if (errno != EEXIST)
                return errno;
            if (::stat(prefix.constData(), &info) != 0)
                return errno;
            if (!S_ISDIR(info.st_mode))
                return ENOTDIR;
        }
        if (end < 0)
            return 0;
    }
}

QByteArray readWholeFile(const QString &path, qint64 maxSize)
{
    FileRead read = tryReadWholeFile(path, maxSize);
    if (!read.ok())
        throw EFileError(readFailureMessage(path, read));
    return std::move(read.bytes);
}
