#pragma once

#include <QByteArray>
#include <QString>

#include <sys/stat.h>

// Writes through a temporary file beside the target and renames it over the
// old one, so a failed save leaves the old file whole. Every step is checked:
// each write, the sync to disk, the close, the permissions and the rename. Keeps
// the permissions of an existing file and writes through a symbolic link to
// its target. Throws EFileError naming the path and the system's reason in
// Finnish ("Levy on täynnä", "Tiedoston kokoraja ylittyi", ...).
void writeFileAtomically(const QString &path, const QByteArray &data);

// The same write in pieces, for data too large to hold twice: the target is
// replaced only by commit(); a writer destroyed before that, or failing,
// leaves the old file as it was and removes its temporary. Every step throws
// EFileError as writeFileAtomically does.
class AtomicFileWriter final
{
public:
    explicit AtomicFileWriter(const QString &path);
    ~AtomicFileWriter();
    AtomicFileWriter(const AtomicFileWriter &) = delete;
    AtomicFileWriter &operator=(const AtomicFileWriter &) = delete;

    void append(QByteArrayView data);
    void commit();

private:
    [[noreturn]] void fail(int error);

    QString m_path;
    QByteArray m_target;
    QByteArray m_temporary;
    struct stat m_old{};
    bool m_existed = false;
    int m_fd = -1;
};

// Removes the temporary files that writes of `path` left beside its target
// when the program was killed in the middle (".name.<random>.tmp", this
// program's own naming), where they are the user's own regular files.
void removeLeftoverTemporaries(const QString &path);

// The largest page the program opens.
inline constexpr qint64 MaxDocumentSize = qint64(1) << 30;

// What reading a whole file gave: the bytes, or why there are none.
struct FileRead
{
    enum Problem { None, System, NotRegular, TooLarge };
    QByteArray bytes;
    Problem problem = None;
    int error = 0;           // the system's error number when problem is System
    QString kind;            // what the path is when problem is NotRegular ("kansio", ...)
    qint64 size = 0;         // the bytes read, or the file's size when problem is TooLarge
    qint64 limit = 0;        // the largest size allowed

    bool ok() const { return problem == None; }
};

// Reads a regular file of at most maxSize bytes to its end, checking every
// read. A folder, named pipe, device or socket is refused before it is
// opened, so nothing waits on a writer that never comes or reads forever.
FileRead tryReadWholeFile(const QString &path, qint64 maxSize);

// Why a read failed, in Finnish ("Levy on täynnä", "se on kansio eikä
// tavallinen tiedosto", ...), and the user's message naming the path too.
QString readFailureReason(const FileRead &read);
QString readFailureMessage(const QString &path, const FileRead &read);

// As above; throws EFileError with that message.
QByteArray readWholeFile(const QString &path, qint64 maxSize = MaxDocumentSize);

// Makes the folder and every folder above it that is missing, as private to
// the user as the umask says. 0, or the system's error number.
int makeFolderPath(const QString &folder);
