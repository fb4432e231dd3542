/*
 * Stores, fetches and deletes site passwords through QtKeychain's jobs; built without
 * KELMIKO_HAVE_KEYCHAIN, reading and writing fail with a fixed reason and removing does nothing.
 * With the library, each call sets up a job on the stack under the key from keyOf and passes it to
 * finish, which blocks until the job has ended and turns an error code into Finnish text.
 */
#include "Keyring.h"

#ifdef KELMIKO_HAVE_KEYCHAIN
#include <qt6keychain/keychain.h>

#include <QEventLoop>
#endif

namespace Keyring {

#ifdef KELMIKO_HAVE_KEYCHAIN

namespace {

const QString Service = QStringLiteral("Kelmiko julkaisu");

// User "anna" on site "Koti" gives "anna@Koti". Reading, writing and removing must build the key
// alike to find the same entry, and a changed user name means another entry.
QString keyOf(const QString &siteName, const QString &user)
{
    return user + u'@' + siteName;
}

// The keyring library's own texts are English and name its internals; the
// user gets the cause in Finnish.
QString reasonOf(QKeychain::Error error)
{
    switch (error) {
    case QKeychain::EntryNotFound: return QStringLiteral("avainnipussa ei ole tämän sivuston salasanaa");
    case QKeychain::CouldNotDeleteEntry: return QStringLiteral("salasanaa ei voitu poistaa avainnipusta");
    case QKeychain::AccessDeniedByUser:
    case QKeychain::AccessDenied: return QStringLiteral("avainnippu ei antanut lupaa");
    case QKeychain::NoBackendAvailable:
        return QStringLiteral("työpöydällä ei ole avainnippua (Secret Service tai KWallet)");
    case QKeychain::NotImplemented: return QStringLiteral("avainnippu ei tue tätä toimintoa");
    case QKeychain::NoError:
    case QKeychain::OtherError: break;
    }
    return QStringLiteral("avainnippu ei vastannut odotetusti");
}

// Runs the job to its end; true when it succeeded.
bool finish(QKeychain::Job &job, QString *error)
{
    // The local event loop makes the asynchronous job look like a plain call; events of the
    // calling thread still run meanwhile.
    QEventLoop waiting;
    QObject::connect(&job, &QKeychain::Job::finished, &waiting, &QEventLoop::quit);
    // The job lives on the caller's stack, so it must not delete itself at its end.
    job.setAutoDelete(false);
    job.start();
    waiting.exec();
    if (job.error() != QKeychain::NoError && error)
        *error = reasonOf(job.error());
    return job.error() == QKeychain::NoError;
}

} // namespace

std::optional<QByteArray> read(const QString &siteName, const QString &user, QString *error)
{
    QKeychain::ReadPasswordJob job(Service);
    job.setKey(keyOf(siteName, user));
    if (!finish(job, error))
        return std::nullopt;
    return job.binaryData();
}

bool write(const QString &siteName, const QString &user, const QByteArray &secret, QString *error)
{
    QKeychain::WritePasswordJob job(Service);
    job.setKey(keyOf(siteName, user));
    job.setBinaryData(secret);
    return finish(job, error);
}

void remove(const QString &siteName, const QString &user)
{
    QKeychain::DeletePasswordJob job(Service);
    job.setKey(keyOf(siteName, user));
    // A failure, such as no entry to delete, passes without a reason.
    finish(job, nullptr);
}

#else

namespace {
const QString NoKeyring = QStringLiteral("ohjelma on käännetty ilman avainnipun tukea");
}

std::optional<QByteArray> read(const QString &, const QString &, QString *error)
{
    if (error)
        *error = NoKeyring;
    return std::nullopt;
}

bool write(const QString &, const QString &, const QByteArray &, QString *error)
{
    if (error)
        *error = NoKeyring;
    return false;
}

void remove(const QString &, const QString &) { }

#endif

} // namespace Keyring
