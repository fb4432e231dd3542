/*
 * Stores each project as a registry key of its own, named after the project, below
 * SettingsKey::ProjectKeyPath. A new project's input is meant to pass refusal first, because
 * keyPath and joinPath join their parts without checking them. The other functions open a
 * TRegistry for the one call and keep no state between calls, so each answer comes from the store
 * as it is then.
 */
#include "ProjectStore.h"

#include "core/StringResources.h"
#include "core/TRegistry.h"
#include "settings/SettingsKey.h"

#include <QDateTime>
#include <QLocale>

#include <algorithm>

namespace ProjectStore {

namespace {

// The value names of a project's key, in the order they are written.
const QString Images = QStringLiteral("images");
const QString CgiBinValue = QStringLiteral("cgi-bin");
const QString Oletus = QStringLiteral("Oletus");
const QString Hakemisto = QStringLiteral("Hakemisto");
const QString Luotu = QStringLiteral("luotu");
const QString Nimi = QStringLiteral("nimi");

} // namespace

// Keeps a name to one level of a key path or folder: "a/b" and ".." fail, "a..b" passes. Empty
// text passes as well, so refusal tests for that separately.
bool isPathSegment(const QString &text)
{
    return !text.contains(QLatin1Char('/')) && !text.contains(QLatin1Char('\\')) && text != QLatin1String(".")
        && text != QLatin1String("..");
}

QString keyPath(const QString &name)
{
    return SettingsKey::ProjectKeyPath + QLatin1Char('\\') + name;
}

bool exists(const QString &name)
{
    TRegistry registry;
    return registry.KeyExists(keyPath(name));
}

// Nothing means the projects key itself is absent; a key without projects gives an empty list.
// showProjects tells the user only in the first case.
std::optional<QStringList> names()
{
    TRegistry registry;
    if (!registry.OpenKey(SettingsKey::ProjectKeyPath, false))
        return std::nullopt;
    QStringList list = registry.GetKeyNames();
    registry.CloseKey();
    std::stable_sort(list.begin(), list.end(), [](const QString &a, const QString &b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
    return list;
}

// Only a missing key gives nothing. A value missing from an existing key comes back as empty text,
// so a record can be partly empty.
std::optional<ProjectRecord> read(const QString &name)
{
    TRegistry registry;
    if (!registry.OpenKey(keyPath(name), false))
        return std::nullopt;
    ProjectRecord record;
    record.images = registry.ReadString(Images);
    record.cgiBin = registry.ReadString(CgiBinValue);
    record.oletus = registry.ReadString(Oletus);
    record.hakemisto = registry.ReadString(Hakemisto);
    record.luotu = registry.ReadString(Luotu);
    record.nimi = registry.ReadString(Nimi);
    registry.CloseKey();
    return record;
}

void write(const ProjectRecord &record)
{
    TRegistry::WriteTogether together;
    TRegistry registry;
    // The key comes from record.nimi, so writing a record under a changed name makes or updates
    // another key and leaves the old one in place.
    registry.OpenKey(keyPath(record.nimi), true);
    registry.WriteString(Images, record.images);
    registry.WriteString(CgiBinValue, record.cgiBin);
    registry.WriteString(Oletus, record.oletus);
    registry.WriteString(Hakemisto, record.hakemisto);
    registry.WriteString(Luotu, record.luotu);
    registry.WriteString(Nimi, record.nimi);
    registry.CloseKey();
    // Comes after the last value; an exception from any write above leaves the function without
    // reaching it.
    together.commit();
}

bool remove(const QString &name)
{
    TRegistry registry;
    return registry.DeleteKey(keyPath(name));
}

QString joinPath(const QString &folder, const QString &name)
{
    return folder + QLatin1Char('/') + name;
}

// The time of day is dropped, and the form follows the locale, so the same day can give different
// texts on two systems.
QString creationDate(const QDateTime &moment, const QLocale &locale)
{
    return locale.toString(moment.date(), QLocale::ShortFormat);
}

QString firstPageText(const QString &createdText)
{
    // The opening up to "<!--Luotu: " and the closing pieces are the page
    // skeleton's own; the title stays empty.
    return StringResources::load(1) + createdText + StringResources::load(5) + QStringLiteral("<TITLE></TITLE>\n")
        + StringResources::load(7) + QLatin1Char('\n') + StringResources::load(8) + StringResources::load(15);
}

// Returns the message for the first rule broken, or nothing when the input is acceptable. Each
// emptiness test stands before its isPathSegment test, so an empty name gets the message that it
// is missing. The folder is tested for emptiness alone, since it may hold slashes. With name "a/b"
// and an empty folder the user hears of the name first.
std::optional<QString> refusal(const QString &name, const QString &folder, const QString &pageName)
{
    if (name.isEmpty())
        return QStringLiteral("Projektin nimi puuttuu!\r\nKirjoita projektille nimi.");
    if (!isPathSegment(name))
        return QStringLiteral("Projektin nimessä ei voi olla merkkejä \\ ja /, eikä nimi voi olla . tai ..");
    if (folder.isEmpty())
        return QStringLiteral("Projektin kansio puuttuu!\r\nKirjoita tai valitse projektin kansio.");
    if (pageName.isEmpty())
        return QStringLiteral("Oletustiedoston nimi puuttuu!\r\nKirjoita tai valitse oletustiedoston nimi.");
    if (!isPathSegment(pageName))
        return QStringLiteral("Oletustiedoston nimessä ei voi olla merkkejä \\ ja /, eikä nimi voi olla . tai ..");
    return std::nullopt;
}

} // namespace ProjectStore
