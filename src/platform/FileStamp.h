#pragma once

#include <QDateTime>
#include <QString>

// How a file stood on disk when the program last read or wrote it: enough to
// tell that another program has written it since.
struct FileStamp
{
    QDateTime modified;
    qint64 size = -1;

    // The stamp of the file as it is now; a null stamp when there is no such file.
    static FileStamp of(const QString &path);

    bool isNull() const { return size < 0; }
    bool operator==(const FileStamp &other) const = default;
};

// True when `path` exists and is no longer as `stamp` found it. A file never
// stamped, or gone since, has nothing to lose by a write.
bool changedSince(const FileStamp &stamp, const QString &path);
