/*
 * Saves and reads whole files, turning failures to open, write or commit into EFileError with a
 * Finnish message. A save finds the real target, notes its permissions, writes through QSaveFile
 * and puts the new content in place only at commit.
 */
#include "AtomicFile.h"

#include "Exceptions.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

QString fileError(const QString &path, const QString &reason)
{
    // Both values go in with one arg call, so a "%2" inside the path is not taken for the place of
    // the reason.
    return QCoreApplication::translate("AtomicFile", "Tiedostoa %1 ei voi tallentaa:\n%2").arg(path, reason);
}

// Renaming over a link would replace the link itself, so write its target.
QString resolveLinks(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isSymLink())
        return path;
    return QFileInfo(info.symLinkTarget()).absoluteFilePath();
}

} // namespace

void writeFileAtomically(const QString &path, const QByteArray &data)
{
    const QString target = resolveLinks(path);
    const bool existed = QFileInfo::exists(target);
    // Read before the commit, which puts a new file in the old one's place.
    const QFileDevice::Permissions permissions = existed ? QFile::permissions(target) : QFileDevice::Permissions();

    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly))
        throw EFileError(fileError(path, file.errorString()));
    if (file.write(data) != data.size()) {
        // The reason is taken before the cancelling touches the file object.
        const QString reason = file.errorString();
        file.cancelWriting();
        throw EFileError(fileError(path, reason));
    }
    if (!file.commit())
        throw EFileError(fileError(path, file.errorString()));
    if (existed && QFile::permissions(target) != permissions)
        QFile::setPermissions(target, permissions);
}

QByteArray readWholeFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw EFileError(QCoreApplication::translate("AtomicFile", "Tiedostoa %1 ei voi lukea:\n%2")
                             .arg(path, file.errorString()));
    }
    return file.readAll();
}
