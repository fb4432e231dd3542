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
    QString address; // scheme, host and port only ("ftp://palvelin:2121")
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
    // Why a file failed, for the wizard to act on; the message says it to the user.
    enum class Fault {
        None,
        Cancelled,
        BadPath,   // an address or remote path that cannot be used
        LocalRead, // the file on this machine could not be read
        NoSuchHost,
        NoConnection,      // the host takes no connection
        Login,             // wrong user name, password or key passphrase
        Certificate,       // a TLS certificate that cannot be verified
        NoTls,             // a server that cannot encrypt the connection
        HostKeyNotTrusted, // an unknown SSH host key the user did not accept
        HostKeyChanged,    // an SSH host key other than the one remembered
        ConnectionLost,
        TimedOut,
        DiskFull, // the server's disk or the user's quota
        Permission,
        TemporaryRefused, // the server refuses the temporary name (dot-files)
        RenameRefused,    // the server refuses to rename into place
        Refused,          // the server refused the file and gave no reason we know
        Other,
    };
    QString remotePath;
    Status status = Status::NotSent;
    Fault fault = Fault::None;
    QString message; // Finnish, for the user
};

// An SSH host key the known-hosts file does not hold.
struct HostKeyQuestion
{
    QString host;
    int port = 22;
    QString keyType;
    QString fingerprint; // "SHA256:..." as OpenSSH shows it
};

// A server that refuses the temporary name or the rename: may this file go
// straight under its real name? A connection that drops meanwhile then leaves
// a cut-short page online.
struct DirectSendQuestion
{
    QString remotePath;
    PublishResult::Fault fault = PublishResult::Fault::None; // TemporaryRefused or RenameRefused
    QString serverReply;                                     // the server's own words, if it gave any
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
        // An SSH host key not known yet: true to trust it (it is then
        // remembered with its port). Called on the transfer thread.
        std::function<bool(const HostKeyQuestion &)> trustHostKey;
        // The server refused the temporary name or the rename: true sends the
        // file under its real name. Asked once per publish, on the transfer
        // thread; without it such files fail.
        std::function<bool(const DirectSendQuestion &)> sendUnderRealName;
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

    // Sends the files in order over one connection. After a fault that no
    // later file can get past (no connection, wrong password, untrusted
    // server) the rest are NotSent.
    QList<PublishResult> publish(const QList<PublishItem> &items);

    // Removes temporary files an earlier publish left behind; paths as in
    // PublishItem::remotePath. Returns those that could not be removed.
    QStringList removeTemporaries(const QStringList &remotePaths);

    // Any thread; a transfer under way stops within milliseconds.
    void cancel();

    // The Finnish text for a fault, one table for all of them.
    static QString faultText(PublishResult::Fault fault);

private:
    struct Private;
    std::unique_ptr<Private> d;
    std::atomic_bool m_cancelled = false;
};
