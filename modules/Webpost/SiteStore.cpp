/*
 * Keeps each site's settings as values under a registry key of its own, along with two lists
 * stored as text: a record of sent files and the pending temporary names. Each function that
 * touches the registry opens its own TRegistry, so nothing is cached between calls. Access to a
 * site's key goes through openSite, which checks the name first. Reading a site that has no key
 * gives an empty result, while writing creates the key.
 */
#include "SiteStore.h"

#include "core/TRegistry.h"

#include <QDir>
#include <QFileInfo>

namespace SiteStore {

namespace {

// These names are the storage format: after a rename, values saved under the old name are no
// longer found.
const QString Address = QStringLiteral("Osoite");
const QString User = QStringLiteral("Kayttaja");
const QString Folder = QStringLiteral("Kansio");
const QString CaFile = QStringLiteral("CATiedosto");
const QString KeyFile = QStringLiteral("SSHAvain");
const QString Remember = QStringLiteral("MuistaSalasana");
const QString Sent = QStringLiteral("Lahetetyt");
const QString Pending = QStringLiteral("Kesken");

// The name becomes one level of the key path, so a backslash in it would address a nested key;
// checkName refuses those.
QString keyOf(const QString &name)
{
    return Key + u'\\' + name;
}

// Opens the site's key; false when it does not exist and may not be made.
bool openSite(TRegistry &registry, const QString &name, bool create)
{
    // The name check comes first, so a refused name never reaches OpenKey.
    return checkName(name).isEmpty() && registry.OpenKey(keyOf(name), create);
}

QString readText(const QString &siteName, const QString &value)
{
    TRegistry registry;
    if (!openSite(registry, siteName, false))
        return {};
    return registry.ReadString(value);
}

// Returns nothing: if the key cannot be opened, the text is dropped silently.
void writeText(const QString &siteName, const QString &value, const QString &text)
{
    TRegistry registry;
    if (openSite(registry, siteName, true))
        registry.WriteString(value, text);
}

} // namespace

QString checkName(const QString &name)
{
    // Trimming is for this test only; " koti " passes and keeps its spaces.
    if (name.trimmed().isEmpty())
        return QStringLiteral("Anna sivustolle nimi.");
    for (const QChar c : name) {
        if (c == u'\\' || c.unicode() < 0x20)
            return QStringLiteral("Sivuston nimessä ei voi olla kenoviivaa eikä ohjausmerkkejä.");
    }
    return {};
}

QStringList names()
{
    TRegistry registry;
    if (!registry.OpenKey(Key, false))
        return {};
    QStringList sites = registry.GetKeyNames();
    sites.sort(Qt::CaseInsensitive);
    return sites;
}

std::optional<Site> read(const QString &name)
{
    TRegistry registry;
    if (!openSite(registry, name, false))
        return std::nullopt;
    Site site;
    site.name = name;
    site.address.address = registry.ReadString(Address);
    site.address.user = registry.ReadString(User);
    site.address.remoteFolder = registry.ReadString(Folder);
    site.address.caFile = registry.ReadString(CaFile);
    site.address.keyFile = registry.ReadString(KeyFile);
    site.rememberPassword = registry.ReadBool(Remember);
    return site;
}

void write(const Site &site)
{
    // Must precede the writes below, or the comparison would see the new values.
    const std::optional<Site> before = read(site.name);
    TRegistry registry;
    if (!openSite(registry, site.name, true))
        return;
    // The record describes files at one destination, so a new address, user or folder empties it.
    // Changing only the certificate, key file or password choice keeps it.
    if (before
        && (before->address.address != site.address.address || before->address.user != site.address.user
            || before->address.remoteFolder != site.address.remoteFolder)) {
        registry.WriteString(Sent, QString());
    }
    registry.WriteString(Address, site.address.address);
    registry.WriteString(User, site.address.user);
    registry.WriteString(Folder, site.address.remoteFolder);
    registry.WriteString(CaFile, site.address.caFile);
    registry.WriteString(KeyFile, site.address.keyFile);
    registry.WriteBool(Remember, site.rememberPassword);
}

// One line per file: remote path, size, time and local path, tab-separated
// (remote paths hold no control characters; the local path comes last).
SentRecord sentRecord(const QString &siteName)
{
    SentRecord record;
    const QStringList lines = readText(siteName, Sent).split(u'\n', Qt::SkipEmptyParts);
    for (const QString &line : lines) {
        const QStringList fields = line.split(u'\t');
        if (fields.size() < 4)
            continue;
        SentFile file;
        file.size = fields.at(1).toLongLong();
        file.modified = fields.at(2).toLongLong();
        // A local path may itself contain tabs: "x", tab, "y" arrives as fields 3 and 4 and is
        // joined back here.
        file.localPath = fields.mid(3).join(u'\t');
        record.insert(fields.at(0), file);
    }
    return record;
}

void writeSentRecord(const QString &siteName, const SentRecord &record)
{
    QStringList lines;
    lines.reserve(record.size());
    for (auto it = record.cbegin(); it != record.cend(); ++it) {
        lines << QStringList{it.key(), QString::number(it->size), QString::number(it->modified), it->localPath}.join(
            u'\t');
    }
    // Sorting makes the stored text independent of the record's iteration order.
    lines.sort();
    writeText(siteName, Sent, lines.join(u'\n'));
}

QStringList pendingTemporaries(const QString &siteName)
{
    return readText(siteName, Pending).split(u'\n', Qt::SkipEmptyParts);
}

// Replaces the whole list; an empty one reads back as empty.
void writePendingTemporaries(const QString &siteName, const QStringList &paths)
{
    writeText(siteName, Pending, paths.join(u'\n'));
}

QString knownHostsFile()
{
    const QFileInfo store(TRegistry::storePath());
    // Makes the folder but not the file.
    QDir().mkpath(store.absolutePath());
    return store.absolutePath() + QStringLiteral("/Kelmiko-known_hosts");
}

} // namespace SiteStore
