/*
 * Takes a file's modification time and size as its stamp, and tells a later change by comparing a
 * fresh stamp with it.
 */
#include "FileStamp.h"

#include <QFileInfo>

FileStamp FileStamp::of(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return {};
    return {info.lastModified(), info.size()};
}

bool changedSince(const FileStamp &stamp, const QString &path)
{
    if (stamp.isNull())
        return false;
    const FileStamp now = FileStamp::of(path);
    return !now.isNull() && now != stamp;
}
