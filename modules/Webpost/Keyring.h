#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Passwords of sites in the desktop's keyring (the Secret Service or
// KWallet, through QtKeychain), never anywhere else. Each call waits for the
// keyring's answer. Without a keyring every call fails with a reason, and
// the password is asked each time.
namespace Keyring {

// The stored secret; nullopt when there is none or no keyring (then `error` says why).
std::optional<QByteArray> read(const QString &siteName, const QString &user, QString *error = nullptr);
bool write(const QString &siteName, const QString &user, const QByteArray &secret, QString *error = nullptr);
void remove(const QString &siteName, const QString &user);

} // namespace Keyring
