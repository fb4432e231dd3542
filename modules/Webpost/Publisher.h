#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>

#include <atomic>
#include <functional>
#include <memory>

// Where a site is published: the address says how ("ftp://" plain FTP,
// "ftps://" FTP with explicit TLS, "sftp://", "http://" or "https://" to a
// WebDAV server), the folder where on the server.
struct SiteAddress
{
    QString address;      // scheme, host and port only ("ftp://palvelin:2121")
    QString user;
    QString remoteFolder; // "/" or "/www/sivut"
    QString caFile;       // an extra certificate authority for TLS, or empty
    QString keyFile;      // an SSH private key for SFTP, or empty (the secret is then its passphrase)
};

// One file to send: its path on this machine and its path below the remote
// folder, "/"-separated ("kuvat/logo.gif").
struct PublishItem
{
    QString localPath;
    QString remotePath;
};

struct PublishResult
{
    enum class Status { Sent, Failed, NotSent };
    QString remotePath;
    Status status = Status::NotSent;
    QString message; // Finnish, for the user
};

// An SSH host key the known-hosts file does not hold, or holds another key for.
struct HostKeyQuestion
{
    QString host;
    QString keyType;
    QString fingerprint; // "SHA256:..." as OpenSSH shows it
    bool changed = false;
};

// Sends files to one site over one connection, each under a temporary name
// beside its final one and renamed over the old file only when it arrived
// whole, so the server never shows a cut-short page. Folders that are missing
// are made. Nothing on the server is deleted but this publisher's own
// temporary files. No GUI: the wizard shows what it reports.
//
// publish() blocks; cancel() may be called from any thread.
class Publisher final
{
public:
    struct Callbacks
    {
        // Bytes of the file at `index` sent so far, of `total`.
        std::function<void(int index, qint64 sent, qint64 total)> progress;
        // A file's result, as soon as it is known.
        std::function<void(int index, const PublishResult &)> finished;
        // An SSH host key not known yet: true to trust it (it is then remembered).
        std::function<bool(const HostKeyQuestion &)> trustHostKey;
    };

    Publisher(SiteAddress site, QByteArray secret, QString knownHostsFile);
    ~Publisher();
    Publisher(const Publisher &) = delete;
    Publisher &operator=(const Publisher &) = delete;

    void setCallbacks(Callbacks callbacks);

    // Why the site cannot be published to at all (a bad address or folder),
    // or empty.
    static QString checkSite(const SiteAddress &site);
    // Why a remote path cannot be used ("..", control characters), or empty.
    static QString checkRemotePath(const QString &path);

    // The temporary name a file is sent under, in the same folder.
    static QString temporaryName(const QString &remotePath);

    // Sends the files in order. After a fault that no later file can get past
    // (no connection, wrong password, untrusted server) the rest are NotSent.
    QList<PublishResult> publish(const QList<PublishItem> &items);

    // Removes temporary files an earlier publish left behind; paths as in
    // PublishItem::remotePath. Returns those that could not be removed.
    QStringList removeTemporaries(const QStringList &remotePaths);

    void cancel() { m_cancelled = true; }

private:
    struct Private;
    std::unique_ptr<Private> d;
    std::atomic_bool m_cancelled = false;
};
