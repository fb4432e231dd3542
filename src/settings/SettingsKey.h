#pragma once

#include <QString>

#include <optional>

// The settings key and the names of every value held directly under it.
// Each name lives here once; every reader and writer uses these constants.
namespace SettingsKey {

inline const QString Path = QStringLiteral("\\software\\halmetu\\Kelmiko");
inline const QString ProjectKeyPath = QStringLiteral("\\software\\halmetu\\Kelmiko\\Projekti");
inline const QString TemplateKeyPath = QStringLiteral("\\software\\halmetu\\Kelmiko\\Temps");

// Settings dialog (strings, and "msie" as a boolean).
inline const QString Fontti = QStringLiteral("Fontti");
inline const QString Nimi = QStringLiteral("Nimi");
inline const QString Email = QStringLiteral("Email");
inline const QString Homepage = QStringLiteral("Homepage");
inline const QString Wwwroot = QStringLiteral("wwwroot");
inline const QString Images = QStringLiteral("images");
inline const QString Default = QStringLiteral("default");
inline const QString Template = QStringLiteral("Template");
inline const QString Msie = QStringLiteral("msie");

// Main window (integers, strings and a boolean).
inline const QString Top = QStringLiteral("Top");
inline const QString Left = QStringLiteral("Left");
inline const QString Height = QStringLiteral("Height");
inline const QString Width = QStringLiteral("Width");
inline const QString Projektii = QStringLiteral("Projektii");
inline const QString Kertaa = QStringLiteral("Kertaa");

// "MRU1" ... "MRU5": index 0 is "MRU1".
inline QString Mru(int index)
{
    return QStringLiteral("MRU%1").arg(index + 1);
}
inline constexpr int MruCount = 5;

// One value read on its own: nothing when the settings key does not exist
// yet, an empty text when only the value is missing.
std::optional<QString> readString(const QString &name);
// False when the key or the value is missing.
bool readBool(const QString &name);

} // namespace SettingsKey
