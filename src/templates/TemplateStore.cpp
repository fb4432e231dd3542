/*
 * Keeps template titles and their file paths as named text values under one registry key. Each
 * function opens the key anew and keeps nothing between calls, so a caller sees the current state;
 * the two readers return empty when the key cannot be opened.
 */
#include "TemplateStore.h"

#include "core/TRegistry.h"
#include "settings/SettingsKey.h"

namespace TemplateStore {

bool exists()
{
    TRegistry registry;
    return registry.KeyExists(SettingsKey::TemplateKeyPath);
}

QStringList titles()
{
    TRegistry registry;
    // False keeps a mere lookup from creating the key, which exists() would then report.
    if (!registry.OpenKey(SettingsKey::TemplateKeyPath, false))
        return {};
    const QStringList names = registry.GetValueNames();
    registry.CloseKey();
    return names;
}

QString pathOf(const QString &title)
{
    TRegistry registry;
    if (!registry.OpenKey(SettingsKey::TemplateKeyPath, false))
        return QString();
    const QString path = registry.ReadString(title);
    registry.CloseKey();
    return path;
}

void record(const QString &title, const QString &path)
{
    TRegistry::WriteTogether together;
    TRegistry registry;
    registry.OpenKey(SettingsKey::TemplateKeyPath, true);
    registry.WriteString(title, path);
    registry.CloseKey();
    together.commit();
}

} // namespace TemplateStore
