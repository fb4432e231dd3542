/*
 * Reads single settings values, opening the settings key for one read and closing it again.
 */
#include "SettingsKey.h"

#include "core/TRegistry.h"

namespace SettingsKey {

namespace {

// The optional wraps whatever type the reader returns, so one helper serves texts and booleans.
// Without the key, the reader is not called.
template<typename Read>
auto readValue(Read read) -> std::optional<decltype(read(std::declval<TRegistry &>()))>
{
    TRegistry registry;
    if (!registry.KeyExists(Path))
        return std::nullopt;
    registry.OpenKey(Path, false);
    auto value = read(registry);
    registry.CloseKey();
    return value;
}

} // namespace

std::optional<QString> readString(const QString &name)
{
    return readValue([&name](TRegistry &registry) { return registry.ReadString(name); });
}

bool readBool(const QString &name)
{
    // Only a missing key gives nothing here, which value_or turns into false.
    return readValue([&name](TRegistry &registry) { return registry.ReadBool(name); }).value_or(false);
}

} // namespace SettingsKey
