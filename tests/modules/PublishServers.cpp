/*
 * Runs real network servers as child processes, so that tests can publish to them over FTP, SFTP
 * and WebDAV, and a session bus with a keyring for the tests of stored secrets. Each start
 * function for a server first writes the keys, user lists or configuration its program reads, then
 * hands the command line and port to ServerProcess::start, which returns once the port takes a
 * connection. A ServerProcess remembers that command line, so a server that was stopped or killed
 * can come back at the same port. The keyring has no port to probe, so its readiness is read from
 * the bus's list of names. Failures come back as false, often with the program's own output in a
 * warning.
 */
#include "PublishServers.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLibrary>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <csignal>
#include <pwd.h>
#include <sys/resource.h>
#include <unistd.h>

namespace PublishServers {

namespace {

// Blocks until the program ends, 60 s at most, and counts only a normal exit with code 0 as
// success. Error output is merged into the same text, and `output` is filled on failure as well.
bool run(const QString &program, const QStringList &arguments, QByteArray *output = nullptr)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    const bool done = process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit
        && process.exitCode() == 0;
    const QByteArray text = process.readAll();
    if (output)
        *output = text;
    if (!done)
        qWarning("%s failed: %s", qPrintable(program), text.constData());
    return done;
}

// A short write counts as failure. The file is closed on return, so a program started afterwards
// finds it complete.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// Goes by the effective user id rather than environment variables. The result is a null string
// when the id has no passwd entry.
QString currentUser()
{
    const passwd *entry = getpwuid(geteuid());
    return entry ? QString::fromLocal8Bit(entry->pw_name) : QString();
}

} // namespace

// Binding to port 0 lets the kernel choose. The probe closes on return, which frees the port for
// the server but no longer reserves it, so pass it on without delay. If listening fails, the
// result is 0.
quint16 freePort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

bool ServerProcess::start(const QString &program, const QStringList &arguments, quint16 port)
{
    // restart() passes this object's own members in by reference, so stop() must leave program,
    // arguments and port as they are.
    stop();
    m_program = program;
    m_arguments = arguments;
    m_port = port;
    m_process = std::make_unique<QProcess>();
    m_process->setProcessChannelMode(QProcess::MergedChannels);
    if (const qint64 limit = m_fileSizeLimit) {
        // Runs in the child between fork and exec, so keep it to plain system calls. The ignored
        // signal and the limit both survive exec and pass on to the server's own children. The
        // limit is captured by value and read at start, so a later setFileSizeLimit() does not
        // touch a running server.
        m_process->setChildProcessModifier([limit] {
            // A write past the limit then fails with EFBIG instead of ending the server.
            std::signal(SIGXFSZ, SIG_IGN);
            // Soft and hard limit are equal, so a process without privileges cannot raise its
            // limit again.
            const rlimit fileSize{rlim_t(limit), rlim_t(limit)};
            setrlimit(RLIMIT_FSIZE, &fileSize);
        });
    }
    m_process->start(program, arguments);
    if (!m_process->waitForStarted(10000))
        return false;
    // Opening the port has 10 s of its own, after the 10 s for starting the process. The wait ends
    // early once QProcess reports that the process is no longer running.
    const QDeadlineTimer deadline(10000);
    while (!deadline.hasExpired() && m_process->state() == QProcess::Running) {
        // Each try takes a new socket, and its connection closes at the end of the round. The
        // server therefore sees one client that connects and sends nothing before the test's own.
        QTcpSocket probe;
        probe.connectToHost(QHostAddress::LocalHost, port);
        if (probe.waitForConnected(500))
            return true;
        QThread::msleep(50);
    }
    qWarning("%s did not start: %s", qPrintable(program), qPrintable(output()));
    return false;
}

namespace {

// The processes a server started for its connections, and theirs, by the
// kernel's list of each process's children.
QList<qint64> descendantsOf(qint64 pid)
{
    // A child is listed under the thread that created it, so each thread's list is read. If 100
    // has children 101 and 102, and 101 has 103, the result is 101, 103, 102. The empty piece
    // after a trailing space converts to 0 and is skipped, as is a thread whose list cannot be
    // opened.
    QList<qint64> found;
    const QStringList threads = QDir(QString("/proc/%1/task").arg(pid)).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &thread : threads) {
        QFile children(QString("/proc/%1/task/%2/children").arg(pid).arg(thread));
        if (!children.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray &child : children.readAll().split(' ')) {
            if (const qint64 childPid = child.trimmed().toLongLong(); childPid > 0)
                found << childPid << descendantsOf(childPid);
        }
    }
    return found;
}

// The whole list is gathered before the first signal goes out: once a parent ends, its children
// get another parent and can no longer be found from `pid`.
void signalDescendants(qint64 pid, int signal)
{
    for (const qint64 child : descendantsOf(pid))
        ::kill(pid_t(child), signal);
}

} // namespace

// Asks with SIGTERM first and kills after 5 s. Descendants must be signalled while the listener
// still lives, because they are looked up through its process id. Dropping the QProcess makes a
// second call harmless and leaves output() empty.
void ServerProcess::stop()
{
    if (!m_process)
        return;
    if (m_process->state() != QProcess::NotRunning) {
        // Servers that serve each connection in a child of their own leave
        // those running when the listener ends.
        signalDescendants(m_process->processId(), SIGTERM);
        m_process->terminate();
        if (!m_process->waitForFinished(5000)) {
            m_process->kill();
            m_process->waitForFinished(5000);
        }
    }
    m_process.reset();
}

// Unlike stop(), this keeps the QProcess, so what the server printed before its end can still be
// read with output().
void ServerProcess::killNow()
{
    if (m_process && m_process->state() != QProcess::NotRunning) {
        signalDescendants(m_process->processId(), SIGKILL);
        m_process->kill();
        m_process->waitForFinished(5000);
    }
}

bool ServerProcess::isRunning() const
{
    return m_process && m_process->state() == QProcess::Running;
}

// Reading drains the buffer: each call returns what arrived since the one before.
QString ServerProcess::output() const
{
    return m_process ? QString::fromLocal8Bit(m_process->readAll()) : QString();
}

// The steps build on each other: the authority's key and certificate, then the server's key and
// request, then the signature. The first failure ends the chain, but the paths in `out` are set
// beforehand and may then name files that do not exist. -nodes leaves the keys without a
// passphrase, so a server can load them unattended.
bool makeCertificates(const QString &folder, Certificates *out)
{
    const QDir dir(folder);
    out->caFile = dir.filePath("ca.pem");
    out->certificateFile = dir.filePath("server.pem");
    out->keyFile = dir.filePath("server.key");
    const QString caKey = dir.filePath("ca.key");
    const QString request = dir.filePath("server.csr");
    const QString extensions = dir.filePath("server.ext");
    return writeFile(extensions, "subjectAltName=IP:127.0.0.1,DNS:localhost\n")
        && run("openssl",
               {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj", "/CN=Kelmiko test CA",
                "-keyout", caKey, "-out", out->caFile})
        && run("openssl",
               {"req", "-newkey", "rsa:2048", "-nodes", "-subj", "/CN=127.0.0.1", "-keyout", out->keyFile, "-out",
                request})
        && run("openssl",
               {"x509", "-req", "-in", request, "-CA", out->caFile, "-CAkey", caKey, "-CAcreateserial", "-days", "2",
                "-extfile", extensions, "-out", out->certificateFile});
}

bool startFtp(ServerProcess &server, const QString &root, const Certificates *tls, quint16 port, int quotaMegabytes,
              const QStringList &options)
{
    // Virtual users of the server's own, working as "nobody", chrooted to
    // the root, which they must be able to write.
    const QDir dir(root + "/..");
    // The user files lie beside the root, outside what the server shows: for /tmp/t/site they are
    // site.ftpusers and site.ftpusers.pdb in /tmp/t. A root with a trailing slash has an empty
    // fileName() and would give just ".ftpusers".
    const QString users = dir.absoluteFilePath(QFileInfo(root).fileName() + ".ftpusers");
    QFile::setPermissions(root,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                              | QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
                              | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther);
    // pure-pw's own hash costs seconds at every sign-in; SHA-512 crypt does not.
    QByteArray hash;
    const uid_t nobody = getpwnam("nobody") ? getpwnam("nobody")->pw_uid : 65534;
    // One record: name, hash, then the same number as user and group id, and the home folder,
    // whose "/./" ending asks for the chroot. The hash is trimmed because its line break would cut
    // the record in two. The server reads the .pdb file that pure-pw builds from this text.
    if (!run("openssl", {"passwd", "-6", Password}, &hash)
        || !writeFile(users,
                      QStringLiteral("%1:%2:%3:%3::%4/./::::::::::::\n")
                          .arg(User, QString::fromLatin1(hash.trimmed()))
                          .arg(nobody)
                          .arg(QFileInfo(root).absoluteFilePath())
                          .toUtf8())
        || !run("pure-pw", {"mkdb", users + ".pdb", "-f", users}))
        return false;
    if (!port)
        port = freePort();
    // -H: no name look-ups of the clients.
    QStringList arguments{"-S", QString("127.0.0.1,%1").arg(port), "-l", "puredb:" + users + ".pdb", "-E", "-H"};
    // With -Y 2 the server turns away sessions that do not use TLS, so passing certificates also
    // rules out plain sign-ins.
    if (tls)
        arguments << "-Y"
                  << "2"
                  << "-2" << tls->certificateFile + "," + tls->keyFile;
    // The quota is files:megabytes. The high file count leaves size as the limit that is met
    // first: 1 gives "100000:1".
    if (quotaMegabytes)
        arguments << "-n" << QString("100000:%1").arg(quotaMegabytes);
    arguments << options;
    return server.start("/usr/sbin/pure-ftpd", arguments, port);
}

// Needs a folder without keys from an earlier call, since QFile::copy does not overwrite and
// returns false when authorized_keys exists. The host key has no passphrase because sshd cannot
// ask for one; the client key is locked with Password.
bool startSftp(ServerProcess &server, const QString &folder, SshSetup *setup, quint16 port)
{
    const QDir dir(folder);
    const QString hostKey = dir.filePath("host_key");
    setup->clientKeyFile = dir.filePath("client_key");
    setup->user = currentUser();
    QByteArray fingerprint;
    if (!run("ssh-keygen", {"-q", "-t", "ed25519", "-N", "", "-f", hostKey})
        || !run("ssh-keygen", {"-q", "-t", "ed25519", "-N", Password, "-f", setup->clientKeyFile})
        || !run("ssh-keygen", {"-l", "-f", hostKey + ".pub"}, &fingerprint)
        || !QFile::copy(setup->clientKeyFile + ".pub", dir.filePath("authorized_keys")))
        return false;
    // ssh-keygen -l prints the key length, the fingerprint, the comment and the type, separated by
    // spaces, so field 1 is the "SHA256:..." part. value() gives an empty string if the field is
    // missing.
    setup->hostKeyFingerprint = QString::fromLatin1(fingerprint.split(' ').value(1));
    if (!port)
        port = freePort();
    const QString config = dir.filePath("sshd_config");
    // StrictModes is off because sshd would otherwise refuse authorized_keys when its folders are
    // writable by others, as temporary folders can be. prohibit-password lets the key sign in when
    // the tests run as root, and internal-sftp needs no separate server program.
    const QByteArray settings = QStringLiteral("Port %1\n"
                                               "ListenAddress 127.0.0.1\n"
                                               "HostKey %2\n"
                                               "PidFile %3\n"
                                               "AuthorizedKeysFile %4\n"
                                               "AllowUsers %5\n"
                                               "PubkeyAuthentication yes\n"
                                               "PasswordAuthentication no\n"
                                               "KbdInteractiveAuthentication no\n"
                                               "PermitRootLogin prohibit-password\n"
                                               "UsePAM no\n"
                                               "StrictModes no\n"
                                               "Subsystem sftp internal-sftp\n")
                                    .arg(port)
                                    .arg(hostKey, dir.filePath("sshd.pid"), dir.filePath("authorized_keys"),
                                         setup->user)
                                    .toUtf8();
    if (!writeFile(config, settings))
        return false;
    // Run as root, sshd wants the folder its privilege-separated child works
    // in; a system that booted with the package has made it already.
    if (geteuid() == 0 && !QFileInfo::exists("/run/sshd") && !QDir().mkpath("/run/sshd"))
        return false;
    // sshd must be called by its absolute path, since it executes itself again. -D keeps it in the
    // foreground under QProcess, and -e sends its log to output().
    return server.start("/usr/sbin/sshd", {"-D", "-e", "-f", config}, port);
}

bool startWebDav(ServerProcess &server, const QString &folder, const QString &root, const Certificates *tls,
                 const QString &methods)
{
    const QDir dir(folder);
    const quint16 port = freePort();
    // The text fills the listen line up to its last semicolon, which the template adds. Port 40001
    // gives "40001" alone, or with TLS "40001 ssl;" and the two certificate lines, the last left
    // open.
    const QString listen = tls ? QStringLiteral("%1 ssl;\n    ssl_certificate %2;\n    ssl_certificate_key %3")
                                     .arg(port)
                                     .arg(tls->certificateFile, tls->keyFile)
                               : QString::number(port);
    // With no daemon and no master, nginx is the one process QProcess holds. The temporary paths
    // are moved into the folder because the built-in ones can lie where an ordinary user may not
    // write. A body size of 0 lifts the limit on uploads, which would otherwise be 1 MB.
    const QByteArray settings =
        QStringLiteral("daemon off;\nmaster_process off;\nworker_processes 1;\n"
                       "error_log stderr;\npid %1/nginx.pid;\n"
                       "events { worker_connections 64; }\n"
                       "http {\n"
                       "  client_body_temp_path %1/body; proxy_temp_path %1/proxy;\n"
                       "  fastcgi_temp_path %1/fastcgi; uwsgi_temp_path %1/uwsgi; scgi_temp_path %1/scgi;\n"
                       "  access_log off;\n"
                       "  server {\n"
                       "    listen 127.0.0.1:%2;\n"
                       "    root %3;\n"
                       "    client_max_body_size 0;\n"
                       "    location / {\n"
                       "      dav_methods %4;\n"
                       "      auth_basic \"Kelmiko\";\n"
                       "      auth_basic_user_file %1/users;\n"
                       "    }\n"
                       "  }\n"
                       "}\n")
            .arg(dir.absolutePath(), listen, root, methods)
            .toUtf8();
    // {PLAIN} tells nginx that the password is stored unhashed.
    if (!writeFile(dir.filePath("nginx.conf"), settings)
        || !writeFile(dir.filePath("users"), (User + ":{PLAIN}" + Password + "\n").toUtf8()))
        return false;
    return server.start("/usr/sbin/nginx", {"-p", dir.absolutePath(), "-c", dir.filePath("nginx.conf"), "-e", "stderr"},
                        port);
}

// The order matters: the bus must print its address before it can go into the environment, and the
// keyring daemon and dbus-send find the bus through that variable.
bool PrivateKeyring::start(const QString &folder)
{
    const QDir dir(folder);
    m_bus.start("dbus-daemon",
                {"--session", "--nofork", "--print-address=1", "--address=unix:path=" + dir.filePath("bus")});
    if (!m_bus.waitForReadyRead(10000))
        return false;
    const QByteArray address = m_bus.readLine().trimmed();
    qputenv("DBUS_SESSION_BUS_ADDRESS", address);
    QDir().mkpath(dir.filePath("run"));
    // A runtime folder is expected to be open to its owner alone.
    QFile::setPermissions(dir.filePath("run"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // Copied after qputenv(), so the daemon's environment holds the new bus address.
    // XDG_RUNTIME_DIR changes for the daemon alone, not for the tests.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_RUNTIME_DIR", dir.filePath("run"));
    m_keyring.setProcessEnvironment(environment);
    m_keyring.setProcessChannelMode(QProcess::MergedChannels);
    // --unlock makes the login keyring with the password on its input.
    m_keyring.start("gnome-keyring-daemon", {"--foreground", "--components=secrets", "--unlock"});
    if (!m_keyring.waitForStarted(10000))
        return false;
    m_keyring.write("kelmiko-testiavainnippu");
    m_keyring.waitForBytesWritten(10000);
    // The daemon reads the password up to the end of its input, so it would go on waiting if the
    // channel stayed open. For the same reason no line break is sent, as it would count as part of
    // the password.
    m_keyring.closeWriteChannel();
    // Ready when the bus knows the service.
    const QDeadlineTimer deadline(10000);
    // The time limit is checked between rounds, so a slow dbus-send can stretch the wait beyond 10
    // s.
    while (!deadline.hasExpired()) {
        QByteArray names;
        if (run("dbus-send",
                {"--session", "--print-reply", "--dest=org.freedesktop.DBus", "/org/freedesktop/DBus",
                 "org.freedesktop.DBus.ListNames"},
                &names)
            && names.contains("org.freedesktop.secrets"))
            return true;
        QThread::msleep(100);
    }
    qWarning("gnome-keyring-daemon did not start: %s", m_keyring.readAll().constData());
    return false;
}

// The keyring library talks to the bus through GLib's shared connection,
// which by default ends the process when its bus goes away.
void keepRunningWhenTheBusEnds()
{
    // GLib is looked up at run time, so the tests need not link to it. Where the library or a
    // function is missing, nothing is changed.
    QLibrary gio(QStringLiteral("gio-2.0"), 0);
    using GetBus = void *(*)(int type, void *cancellable, void **error);
    using SetExitOnClose = void (*)(void *connection, int exitOnClose);
    using Unref = void (*)(void *object);
    const auto getBus = reinterpret_cast<GetBus>(gio.resolve("g_bus_get_sync"));
    const auto setExitOnClose = reinterpret_cast<SetExitOnClose>(gio.resolve("g_dbus_connection_set_exit_on_close"));
    const auto unref = reinterpret_cast<Unref>(gio.resolve("g_object_unref"));
    const int sessionBus = 2; // G_BUS_TYPE_SESSION
    if (!getBus || !setExitOnClose || !unref)
        return;
    // This returns the connection the process already shares, or opens one, so it must run while
    // the bus lives and its address is still set. unref gives back just the reference taken here;
    // the setting stays with the connection for its other users.
    if (void *connection = getBus(sessionBus, nullptr, nullptr)) {
        setExitOnClose(connection, 0);
        unref(connection);
    }
}

PrivateKeyring::~PrivateKeyring()
{
    keepRunningWhenTheBusEnds();
    // The keyring goes first because it is a client of the bus.
    for (QProcess *process : {&m_keyring, &m_bus}) {
        if (process->state() == QProcess::NotRunning)
            continue;
        process->terminate();
        if (!process->waitForFinished(5000)) {
            process->kill();
            process->waitForFinished(5000);
        }
    }
    // The variable is removed, not set back to what it held before start().
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
}

} // namespace PublishServers
