#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

#include <memory>

// Real servers for the publishing tests, run from Debian's packages on
// 127.0.0.1 at free ports, each in a folder of its own, and stopped by the
// process id they were started with.
namespace PublishServers {

quint16 freePort();

class ServerProcess final
{
public:
    ServerProcess() = default;
    ~ServerProcess() { stop(); }
    ServerProcess(const ServerProcess &) = delete;
    ServerProcess &operator=(const ServerProcess &) = delete;

    // Starts the program and waits (10 s at most) until the port takes connections.
    bool start(const QString &program, const QStringList &arguments, quint16 port);
    void stop();
    // Starts it again as it was started last, at the same port.
    bool restart() { return start(m_program, m_arguments, m_port); }
    // Ends the server at once, so its open connections drop.
    void killNow();
    bool isRunning() const;
    quint16 port() const { return m_port; }
    QString output() const;
    // The largest file the server and its children may write from the next
    // start on, as a full disk looks to them; 0 for no limit.
    void setFileSizeLimit(qint64 bytes) { m_fileSizeLimit = bytes; }

private:
    std::unique_ptr<QProcess> m_process;
    qint64 m_fileSizeLimit = 0;
    QString m_program;
    QStringList m_arguments;
    quint16 m_port = 0;
};

// A throw-away certificate authority and a certificate for 127.0.0.1 signed by it.
struct Certificates
{
    QString caFile;
    QString certificateFile;
    QString keyFile;
};
bool makeCertificates(const QString &folder, Certificates *out);

inline const QString User = QStringLiteral("kayttaja");
inline const QString Password = QStringLiteral("tosi-Salainen#7");

// FTP (pure-ftpd) with a user of its own; explicit TLS with certificates; a
// quota that works as a full disk; pure-ftpd's own options besides ("-x": no
// dot-files, "-G": no renames).
bool startFtp(ServerProcess &server, const QString &root, const Certificates *tls = nullptr, quint16 port = 0,
              int quotaMegabytes = 0, const QStringList &options = {});

// sshd with a throw-away host key and a configuration of its own. The user
// is the one running the tests, signing in with a key whose passphrase is
// Password.
struct SshSetup
{
    QString user;
    QString clientKeyFile;
    QString hostKeyFingerprint; // "SHA256:..."
};
bool startSftp(ServerProcess &server, const QString &folder, SshSetup *setup, quint16 port = 0);

// nginx with WebDAV over http, or https with certificates; Basic sign-in;
// the WebDAV methods it allows.
bool startWebDav(ServerProcess &server, const QString &folder, const QString &root, const Certificates *tls = nullptr,
                 const QString &methods = QStringLiteral("PUT DELETE MKCOL COPY MOVE"));

// A session bus and a Secret Service (gnome-keyring) of their own, for the
// keyring's tests; the process's session bus address points at it while it runs.
class PrivateKeyring final
{
public:
    PrivateKeyring() = default;
    ~PrivateKeyring();
    PrivateKeyring(const PrivateKeyring &) = delete;
    PrivateKeyring &operator=(const PrivateKeyring &) = delete;

    bool start(const QString &folder);

private:
    QProcess m_bus;
    QProcess m_keyring;
};

} // namespace PublishServers
