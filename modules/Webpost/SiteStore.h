#pragma once

#include "Publisher.h"

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

// The sites the user has published to, kept in the program's store under
// "Julkaisu", one key per site. The password is never here: it lives in the
// desktop's keyring or is asked each time.
struct Site
{
    QString name;
    SiteAddress address;
    bool rememberPassword = false;
};

// What was sent of one file in the last successful publish to a site.
struct SentFile
{
    qint64 size = -1;
    qint64 modified = 0; // milliseconds since the epoch
    QString localPath;
    bool operator==(const SentFile &) const = default;
};
using SentRecord = QHash<QString, SentFile>; // by remote path

namespace SiteStore {

inline const QString Key = QStringLiteral("\\software\\halmetu\\Kelmiko\\Julkaisu");

// Why a name cannot be a site's name, or empty.
QString checkName(const QString &name);

QStringList names();
std::optional<Site> read(const QString &name);
// Stores the site. When its address, user or folder changed, what was sent
// before no longer tells what is on the server, so that record is dropped.
void write(const Site &site);

SentRecord sentRecord(const QString &siteName);
void writeSentRecord(const QString &siteName, const SentRecord &record);
// Temporary files a publish may have left on the server.
QStringList pendingTemporaries(const QString &siteName);
void writePendingTemporaries(const QString &siteName, const QStringList &paths);

// Trusted SSH host keys, beside the store.
QString knownHostsFile();

} // namespace SiteStore
