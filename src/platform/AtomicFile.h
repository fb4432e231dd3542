#pragma once

#include <QByteArray>
#include <QString>

// Writes through a temporary file beside the target and renames it over the
// old one, so a failed save leaves the old file whole. Keeps the permissions
// of an existing file and writes through a symbolic link to its target.
// Throws EFileError naming the path and the reason.
void writeFileAtomically(const QString &path, const QByteArray &data);

// Reads a whole file; throws EFileError naming the path and the reason.
QByteArray readWholeFile(const QString &path);
