#include "Publisher.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QtEndian>

#include <optional>

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <curl/curl.h>

namespace {

enum class Protocol { Unknown, Ftp, Ftps, Sftp, WebDav };

Protocol protocolOf(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    if (scheme == u"ftp")
        return Protocol::Ftp;
    if (scheme == u"ftps")
        return Protocol::Ftps;
    if (scheme == u"sftp")
        return Protocol::Sftp;
    if (scheme == u"http" || scheme == u"https")
        return Protocol::WebDav;
    return Protocol::Unknown;
}

bool isFtp(Protocol protocol)
{
    return protocol == Protocol::Ftp || protocol == Protocol::Ftps;
}

QStringList segments(const QString &path)
{
    return path.split(u'/', Qt::SkipEmptyParts);
}

// A path joined from the remote folder and a file's path, no empty segments.
QStringList remoteSegments(const SiteAddress &site, const QString &remotePath)
{
    return segments(site.remoteFolder) + segments(remotePath);
}

QByteArray percentEncoded(const QStringList &parts)
{
    QByteArrayList encoded;
    for (const QString &part : parts)
        encoded << QUrl::toPercentEncoding(part);
    return encoded.join('/');
}

// An SFTP quote argument: double-quoted, with quotes and backslashes escaped.
QByteArray sftpQuoted(const QStringList &parts)
{
    QByteArray path = '/' + parts.join(u'/').toUtf8();
    path.replace('\\', "\\\\").replace('"', "\\\"");
    return '"' + path + '"';
}

// A key as libcurl hands it over: raw from the server, base64 from the file.
QByteArray keyBlob(const curl_khkey *key)
{
    return key->len ? QByteArray(key->key, qsizetype(key->len)) : QByteArray::fromBase64(QByteArray(key->key));
}

QString fingerprintOf(const QByteArray &blob)
{
    return QStringLiteral("SHA256:")
        + QString::fromLatin1(
               QCryptographicHash::hash(blob, QCryptographicHash::Sha256).toBase64(QByteArray::OmitTrailingEquals));
}

// The key's type as OpenSSH writes it ("ssh-ed25519", "ecdsa-sha2-nistp256"):
// the first string of the key itself, which also tells the curve that
// libcurl's key type leaves out.
QByteArray sshKeyTypeOf(const QByteArray &blob)
{
    if (blob.size() < 4)
        return {};
    const quint32 length = qFromBigEndian<quint32>(blob.constData());
    return length > 0 && length <= quint32(blob.size() - 4) ? blob.mid(4, length) : QByteArray();
}

QString keyTypeName(curl_khtype type)
{
    switch (type) {
    case CURLKHTYPE_RSA1:
    case CURLKHTYPE_RSA: return QStringLiteral("RSA");
    case CURLKHTYPE_DSS: return QStringLiteral("DSA");
    case CURLKHTYPE_ECDSA: return QStringLiteral("ECDSA");
    case CURLKHTYPE_ED25519: return QStringLiteral("ED25519");
    default: return QStringLiteral("?");
    }
}

// How OpenSSH names a host in its known-hosts file: a port other than 22
// goes with it, so another server at another port of the same host is
// never taken for this one.
QByteArray knownHostsName(const QString &host, int port)
{
    const QByteArray name = QUrl::toAce(host).isEmpty() ? host.toUtf8() : QUrl::toAce(host);
    return port == 22 ? name : '[' + name + "]:" + QByteArray::number(port);
}

bool appendKnownHost(const QString &file, const QByteArray &name, const QByteArray &blob)
{
    const QByteArray type = sshKeyTypeOf(blob);
    if (type.isEmpty())
        return false;
    QDir().mkpath(QFileInfo(file).absolutePath());
    QFile known(file);
    if (!known.open(QIODevice::Append))
        return false;
    const QByteArray line = name + ' ' + type + ' ' + blob.toBase64() + '\n';
    return known.write(line) == line.size() && known.flush();
}

using Fault = PublishResult::Fault;

// Every text the user reads about a failed file, in one place.
QString textOf(Fault fault)
{
    switch (fault) {
    case Fault::None: return {};
    case Fault::Cancelled: return QStringLiteral("Peruttu.");
    case Fault::BadPath: return QStringLiteral("Palvelimen polkua ei voi käyttää.");
    case Fault::LocalRead: return QStringLiteral("Tiedostoa ei voitu lukea.");
    case Fault::NoSuchHost: return QStringLiteral("Palvelimen nimeä ei löydy.");
    case Fault::NoConnection: return QStringLiteral("Palvelimeen ei saatu yhteyttä.");
    case Fault::Login: return QStringLiteral("Käyttäjätunnus tai salasana on väärä.");
    case Fault::Certificate: return QStringLiteral("Palvelimen varmennetta ei voitu todentaa, yhteys katkaistiin.");
    case Fault::NoTls: return QStringLiteral("Palvelin ei tue salattua yhteyttä (TLS).");
    case Fault::HostKeyNotTrusted: return QStringLiteral("Palvelimen SSH-avainta ei hyväksytty.");
    case Fault::HostKeyChanged:
        return QStringLiteral("VAROITUS: palvelimen SSH-avain on vaihtunut! Joku voi olla välissä "
                              "kaappaamassa yhteyttä. Yhteys katkaistiin, mitään ei lähetetty.");
    case Fault::ConnectionLost: return QStringLiteral("Yhteys katkesi kesken tiedoston.");
    case Fault::TimedOut: return QStringLiteral("Palvelin ei vastannut ajoissa.");
    case Fault::DiskFull: return QStringLiteral("Palvelimen levy on täynnä.");
    case Fault::Permission:
        return QStringLiteral("Palvelin kielsi pääsyn: tunnuksella ei ole oikeutta kirjoittaa tähän kansioon "
                              "tai tiedostoon.");
    case Fault::TemporaryRefused:
        return QStringLiteral("Palvelin ei hyväksynyt väliaikaista nimeä, jolla tiedosto lähetetään ensin "
                              "(se ei ehkä salli pisteellä alkavia nimiä).");
    case Fault::RenameRefused:
        return QStringLiteral("Palvelin ei sallinut nimetä väliaikaista tiedostoa oikealle nimelleen.");
    case Fault::Refused: return QStringLiteral("Palvelin ei hyväksynyt tiedostoa.");
    case Fault::Other: return QStringLiteral("Siirto epäonnistui.");
    }
    return {};
}

// Faults after which no later file can get through.
bool stopsEverything(Fault fault)
{
    switch (fault) {
    case Fault::Cancelled:
    case Fault::NoSuchHost:
    case Fault::NoConnection:
    case Fault::Login:
    case Fault::Certificate:
    case Fault::NoTls:
    case Fault::HostKeyNotTrusted:
    case Fault::HostKeyChanged: return true;
    default: return false;
    }
}

// What one request to the server left to judge it by.
struct Attempt
{
    Protocol protocol = Protocol::Unknown;
    bool underTemporaryName = false; // the upload that is renamed into place afterwards
    bool renaming = false;           // a WebDAV MOVE into place
    CURLcode code = CURLE_OK;
    long httpCode = 0;
    QByteArray reply;             // the FTP server's last reply line, also one read as it closed
    bool signedIn = false;        // got past connecting and signing in
    bool sftpCloseFailed = false; // the SSH session could not even close the file
    bool hostKeyChanged = false;
    bool hostKeyRejected = false;
};

Fault httpFault(const Attempt &attempt)
{
    switch (attempt.httpCode) {
    case 401: return Fault::Login;
    case 507: return Fault::DiskFull;
    case 403: return attempt.renaming ? Fault::RenameRefused : Fault::Permission;
    default: return attempt.renaming ? Fault::RenameRefused : Fault::Refused;
    }
}

bool isDiskFullReply(const QByteArray &reply)
{
    const int code = reply.left(3).toInt();
    return code == 452 || code == 552;
}

// A transfer cut off midway. A server that stops taking a file (a full
// disk, a quota) closes the data connection first and only then says why,
// so the reason may have been read after libcurl gave up on the line.
Fault brokenTransferFault(const Attempt &attempt)
{
    return isDiskFullReply(attempt.reply) ? Fault::DiskFull : Fault::ConnectionLost;
}

// An upload the server would not take. FTP's 553 stands for both a name the
// server forbids and a folder the user may not write: only the server's own
// words tell them apart.
Fault refusedUploadFault(const Attempt &attempt)
{
    if (attempt.protocol == Protocol::Sftp)
        return attempt.code == CURLE_REMOTE_ACCESS_DENIED ? Fault::Permission : Fault::Refused;
    if (isDiskFullReply(attempt.reply))
        return Fault::DiskFull;
    const int reply = attempt.reply.left(3).toInt();
    const QByteArray words = attempt.reply.toLower();
    if (words.contains("permission") || words.contains("denied") || words.contains("access"))
        return Fault::Permission;
    return attempt.underTemporaryName && (reply == 550 || reply == 553) ? Fault::TemporaryRefused : Fault::Refused;
}

// libcurl reports every failed SFTP write as a fault of the SSH layer.
// OpenSSH's SFTP names no cause for a write the server refuses ("failure");
// a session still able to close the file afterwards shows that the line
// held and the server refused the bytes: a full disk or quota in practice.
Fault sshFault(const Attempt &attempt)
{
    if (!attempt.signedIn)
        return Fault::Other;
    return attempt.sftpCloseFailed ? Fault::ConnectionLost : Fault::DiskFull;
}

Fault faultOf(const Attempt &attempt)
{
    if (attempt.hostKeyChanged)
        return Fault::HostKeyChanged;
    if (attempt.hostKeyRejected)
        return Fault::HostKeyNotTrusted;
    switch (attempt.code) {
    case CURLE_OK:
        return attempt.httpCode == 0 || (attempt.httpCode >= 200 && attempt.httpCode < 300) ? Fault::None
                                                                                            : httpFault(attempt);
    case CURLE_ABORTED_BY_CALLBACK: return Fault::Cancelled;
    case CURLE_COULDNT_RESOLVE_HOST: return Fault::NoSuchHost;
    case CURLE_COULDNT_CONNECT: return Fault::NoConnection;
    case CURLE_LOGIN_DENIED: return Fault::Login;
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CACERT_BADFILE: return Fault::Certificate;
    case CURLE_USE_SSL_FAILED: return Fault::NoTls;
    case CURLE_OPERATION_TIMEDOUT: return Fault::TimedOut;
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_PARTIAL_FILE:
    case CURLE_GOT_NOTHING:
    case CURLE_FTP_ACCEPT_FAILED:
    case CURLE_FTP_ACCEPT_TIMEOUT: return brokenTransferFault(attempt);
    case CURLE_REMOTE_DISK_FULL: return Fault::DiskFull;
    case CURLE_QUOTE_ERROR:
        // The only commands sent after an upload are those that rename it into place.
        return Fault::RenameRefused;
    case CURLE_UPLOAD_FAILED:
    case CURLE_REMOTE_ACCESS_DENIED: return refusedUploadFault(attempt);
    case CURLE_READ_ERROR: return Fault::LocalRead;
    case CURLE_SSH: return sshFault(attempt);
    default: return Fault::Other;
    }
}

struct CurlList
{
    curl_slist *list = nullptr;
    CurlList() = default;
    CurlList(const CurlList &) = delete;
    CurlList &operator=(const CurlList &) = delete;
    ~CurlList() { curl_slist_free_all(list); }
    void append(const QByteArray &line) { list = curl_slist_append(list, line.constData()); }
};

} // namespace

struct Publisher::Private
{
    SiteAddress site;
    QByteArray secret;
    QString knownHostsFile;
    Protocol protocol = Protocol::Unknown;
    QByteArray base; // scheme, host and port as libcurl is given them
    Callbacks callbacks;
    std::atomic_bool *cancelled = nullptr;
    CURL *curl = nullptr;
    // One multi handle for the publisher's life: it keeps the connection
    // between files, and lets cancel() wake a transfer that waits.
    CURLM *multi = nullptr;
    curl_socket_t sshSocket = CURL_SOCKET_BAD;        // the SFTP connection's one socket, while it is open
    curl_socket_t ftpControlSocket = CURL_SOCKET_BAD; // plain FTP's control connection, while it is open
    char errorBuffer[CURL_ERROR_SIZE] = {};
    int currentIndex = -1;
    QSet<QString> madeFolders; // WebDAV folders known to exist
    // The user's answer about sending under real names, once per publish.
    std::optional<bool> sendUnderRealName;
    QString hostKeyChange; // what the server offered instead of the key remembered

    // Per request: what the fault is judged by.
    Attempt attempt;

    struct Outcome
    {
        Fault fault = Fault::None;
        QString detail;      // added to the text: libcurl's words, an HTTP status
        QString serverReply; // the FTP server's last words
        bool ok() const { return fault == Fault::None; }
    };

    QByteArray urlOf(const QStringList &parts, bool folder = false) const
    {
        QByteArray url = base + '/' + percentEncoded(parts);
        if (folder && !parts.isEmpty())
            url += '/';
        return url;
    }

    // Puts the handle back to a plain request for the next one; the
    // connection and the settings of the site stay.
    void resetRequest()
    {
        curl_easy_setopt(curl, CURLOPT_UPLOAD, 0L);
        curl_easy_setopt(curl, CURLOPT_NOBODY, 0L);
        curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, nullptr);
        curl_easy_setopt(curl, CURLOPT_POSTQUOTE, nullptr);
        curl_easy_setopt(curl, CURLOPT_HTTPHEADER, nullptr);
        curl_easy_setopt(curl, CURLOPT_READDATA, nullptr);
        curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, curl_off_t(-1));
        errorBuffer[0] = 0;
        attempt = Attempt();
        attempt.protocol = protocol;
    }

    void setUp()
    {
        curl = curl_easy_init();
        multi = curl_multi_init();
        curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 10L);
        curl_easy_setopt(curl, CURLOPT_SERVER_RESPONSE_TIMEOUT, 30L);
        // A connection that carries nothing for 30 s is taken as broken.
        curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, 30L);
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "ftp,sftp,http,https");
        curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "");
        curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
        if (!site.caFile.isEmpty())
            curl_easy_setopt(curl, CURLOPT_CAINFO, QFile::encodeName(site.caFile).constData());
        curl_easy_setopt(curl, CURLOPT_USERNAME, site.user.toUtf8().constData());
        curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
        if (protocol == Protocol::Sftp || protocol == Protocol::Ftp) {
            curl_easy_setopt(curl, CURLOPT_SOCKOPTFUNCTION, &Private::socketOpened);
            curl_easy_setopt(curl, CURLOPT_SOCKOPTDATA, this);
            curl_easy_setopt(curl, CURLOPT_CLOSESOCKETFUNCTION, &Private::closeSocket);
            curl_easy_setopt(curl, CURLOPT_CLOSESOCKETDATA, this);
        }
        // libssh2 keeps a whole buffer's worth of SFTP writes in flight: the
        // default 64 kB leaves a big file waiting on acknowledgements.
        curl_easy_setopt(curl, CURLOPT_UPLOAD_BUFFERSIZE, 256L * 1024);
        curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &Private::progressCallback);
        curl_easy_setopt(curl, CURLOPT_XFERINFODATA, this);
        curl_easy_setopt(curl, CURLOPT_READFUNCTION, &Private::readCallback);
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Private::discardCallback);
        // The server's replies and libcurl's notes are the only way to tell
        // some faults apart; they are kept for that and never shown whole.
        curl_easy_setopt(curl, CURLOPT_VERBOSE, 1L);
        curl_easy_setopt(curl, CURLOPT_DEBUGFUNCTION, &Private::debugCallback);
        curl_easy_setopt(curl, CURLOPT_DEBUGDATA, this);
        curl_easy_setopt(curl, CURLOPT_FTP_CREATE_MISSING_DIRS, long(CURLFTP_CREATE_DIR_RETRY));
        switch (protocol) {
        case Protocol::Ftps: curl_easy_setopt(curl, CURLOPT_USE_SSL, long(CURLUSESSL_ALL)); [[fallthrough]];
        case Protocol::Ftp: curl_easy_setopt(curl, CURLOPT_PASSWORD, secret.constData()); break;
        case Protocol::Sftp:
            curl_easy_setopt(curl, CURLOPT_SSH_KNOWNHOSTS, QFile::encodeName(knownHostsFile).constData());
            curl_easy_setopt(curl, CURLOPT_SSH_KEYFUNCTION, &Private::hostKeyCallback);
            curl_easy_setopt(curl, CURLOPT_SSH_KEYDATA, this);
            if (site.keyFile.isEmpty()) {
                curl_easy_setopt(curl, CURLOPT_SSH_AUTH_TYPES, long(CURLSSH_AUTH_PASSWORD | CURLSSH_AUTH_KEYBOARD));
                curl_easy_setopt(curl, CURLOPT_PASSWORD, secret.constData());
            } else {
                curl_easy_setopt(curl, CURLOPT_SSH_AUTH_TYPES, long(CURLSSH_AUTH_PUBLICKEY));
                curl_easy_setopt(curl, CURLOPT_SSH_PRIVATE_KEYFILE, QFile::encodeName(site.keyFile).constData());
                // Empty: the public half is worked out from the private key.
                curl_easy_setopt(curl, CURLOPT_SSH_PUBLIC_KEYFILE, "");
                curl_easy_setopt(curl, CURLOPT_KEYPASSWD, secret.constData());
            }
            break;
        case Protocol::WebDav:
            curl_easy_setopt(curl, CURLOPT_PASSWORD, secret.constData());
            curl_easy_setopt(curl, CURLOPT_HTTPAUTH, long(CURLAUTH_BASIC | CURLAUTH_DIGEST));
            break;
        case Protocol::Unknown: break;
        }
    }

    // Runs the request through the multi handle. libcurl does not always
    // name the socket it waits for (an FTP data connection just after EPSV,
    // an SFTP reply while it waits to send), and curl_easy_perform() then
    // sleeps a whole second. Here a wait with nothing to show lasts 1 ms and
    // doubles up to 64 ms while nothing happens: a stall costs at most about
    // twice the time the network really took, and a quiet line few wake-ups.
    // SFTP's socket is watched for replies besides, every other wait, so that
    // one left unread cannot keep the loop spinning.
    CURLcode run()
    {
        constexpr int ShortestWait = 1;
        constexpr int LongestWait = 64;
        curl_multi_add_handle(multi, curl);
        CURLcode code = CURLE_OK;
        int running = 1;
        int wait = ShortestWait;
        bool watchReplies = true;
        while (running) {
            if (curl_multi_perform(multi, &running) != CURLM_OK) {
                code = CURLE_OUT_OF_MEMORY;
                break;
            }
            if (!running)
                break;
            curl_waitfd replies{sshSocket, CURL_WAIT_POLLIN, 0};
            const unsigned extra = watchReplies && sshSocket != CURL_SOCKET_BAD ? 1 : 0;
            int ready = 0;
            curl_multi_poll(multi, extra ? &replies : nullptr, extra, wait, &ready);
            wait = ready ? ShortestWait : qMin(wait * 2, LongestWait);
            watchReplies = !(replies.revents && ready == 1);
        }
        int left = 0;
        while (const CURLMsg *message = curl_multi_info_read(multi, &left)) {
            if (message->msg == CURLMSG_DONE)
                code = message->data.result;
        }
        curl_multi_remove_handle(multi, curl);
        return code;
    }

    Outcome perform()
    {
        attempt.code = run();
        curl_off_t pretransfer = 0;
        curl_easy_getinfo(curl, CURLINFO_PRETRANSFER_TIME_T, &pretransfer);
        attempt.signedIn = pretransfer > 0;
        if (protocol == Protocol::WebDav)
            curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &attempt.httpCode);
        Outcome outcome;
        outcome.fault = faultOf(attempt);
        if (outcome.fault == Fault::HostKeyChanged)
            outcome.detail = hostKeyChange;
        else if (outcome.fault == Fault::Refused && attempt.httpCode)
            outcome.detail = QStringLiteral("HTTP %1").arg(attempt.httpCode);
        else if (outcome.fault == Fault::Other)
            outcome.detail = QString::fromUtf8(*errorBuffer ? errorBuffer : curl_easy_strerror(attempt.code));
        outcome.serverReply = QString::fromUtf8(attempt.reply);
        return outcome;
    }

    // `afterwards` runs on the server once the file has arrived whole, never otherwise.
    Outcome upload(QFile &file, const QStringList &target, curl_slist *afterwards = nullptr)
    {
        resetRequest();
        attempt.underTemporaryName = afterwards != nullptr;
        curl_easy_setopt(curl, CURLOPT_POSTQUOTE, afterwards);
        file.seek(0);
        curl_easy_setopt(curl, CURLOPT_URL, urlOf(target).constData());
        curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
        curl_easy_setopt(curl, CURLOPT_READDATA, &file);
        curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, curl_off_t(file.size()));
        return perform();
    }

    Outcome sendFtpOrSftp(QFile &file, const QStringList &final, const QStringList &temporary)
    {
        CurlList rename;
        if (isFtp(protocol)) {
            // The upload leaves the session in the file's folder.
            rename.append("RNFR " + temporary.last().toUtf8());
            rename.append("RNTO " + final.last().toUtf8());
        } else {
            // The SFTP version libssh2 speaks does not rename over a file,
            // and libcurl offers no way to OpenSSH's atomic rename.
            rename.append("*rm " + sftpQuoted(final));
            rename.append("rename " + sftpQuoted(temporary) + ' ' + sftpQuoted(final));
        }
        return upload(file, temporary, rename.list);
    }

    Outcome makeWebDavFolders(const QStringList &folder)
    {
        for (qsizetype depth = 1; depth <= folder.size(); ++depth) {
            const QStringList parent = folder.mid(0, depth);
            const QString key = parent.join(u'/');
            if (madeFolders.contains(key))
                continue;
            resetRequest();
            curl_easy_setopt(curl, CURLOPT_URL, urlOf(parent, true).constData());
            curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, "MKCOL");
            curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
            const Outcome outcome = perform();
            // 405: the folder is already there.
            if (!outcome.ok() && attempt.httpCode != 405)
                return outcome;
            madeFolders.insert(key);
        }
        return {};
    }

    Outcome sendWebDav(QFile &file, const QStringList &final, const QStringList &temporary)
    {
        // Servers differ in what a PUT into a missing folder answers, so
        // the folders are made first, each once per publish.
        Outcome outcome = makeWebDavFolders(final.mid(0, final.size() - 1));
        if (outcome.ok())
            outcome = upload(file, temporary);
        if (!outcome.ok())
            return outcome;
        resetRequest();
        attempt.renaming = true;
        CurlList headers;
        headers.append("Destination: " + urlOf(final));
        headers.append("Overwrite: T");
        curl_easy_setopt(curl, CURLOPT_URL, urlOf(temporary).constData());
        curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, "MOVE");
        curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
        curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers.list);
        return perform();
    }

    Outcome sendViaTemporary(QFile &file, const QStringList &final, const QStringList &temporary)
    {
        return protocol == Protocol::WebDav ? sendWebDav(file, final, temporary)
                                            : sendFtpOrSftp(file, final, temporary);
    }

    // A plain put: what a server that refuses temporary names or renames allows.
    Outcome sendDirect(QFile &file, const QStringList &final)
    {
        if (protocol == Protocol::WebDav) {
            const Outcome folders = makeWebDavFolders(final.mid(0, final.size() - 1));
            if (!folders.ok())
                return folders;
        }
        return upload(file, final);
    }

    // Deletes one file if it is there; a file already gone is no fault.
    bool removeRemote(const QStringList &parts)
    {
        resetRequest();
        CurlList remove;
        if (protocol == Protocol::WebDav) {
            curl_easy_setopt(curl, CURLOPT_URL, urlOf(parts).constData());
            curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, "DELETE");
            curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
            const Outcome outcome = perform();
            return outcome.ok() || attempt.httpCode == 404;
        }
        // "*" lets the command fail.
        remove.append(isFtp(protocol) ? "*DELE " + parts.last().toUtf8() : "*rm " + sftpQuoted(parts));
        curl_easy_setopt(curl, CURLOPT_URL, urlOf(parts.mid(0, parts.size() - 1), true).constData());
        curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
        curl_easy_setopt(curl, CURLOPT_POSTQUOTE, remove.list);
        return perform().ok();
    }

    bool maySendUnderRealName(const QString &remotePath, const Outcome &refusal)
    {
        if (!sendUnderRealName.has_value()) {
            if (!callbacks.sendUnderRealName)
                return false;
            sendUnderRealName = callbacks.sendUnderRealName(
                DirectSendQuestion{remotePath, refusal.fault, refusal.serverReply});
        }
        return *sendUnderRealName;
    }

    static bool refusesName(Fault fault) { return fault == Fault::TemporaryRefused || fault == Fault::RenameRefused; }

    // The server answered, so the line holds for a clean-up; a part of a
    // file left on a full disk would keep it full.
    static bool leavesTemporaryToRemove(Fault fault) { return fault == Fault::DiskFull || fault == Fault::Refused; }

    // `detail` replaces the text where it says more (the host keys, the
    // reason a file cannot be read), otherwise it goes in brackets.
    PublishResult failed(PublishResult result, Fault fault, const QString &detail = {})
    {
        result.status = PublishResult::Status::Failed;
        result.fault = fault;
        const QString text = textOf(fault);
        if (detail.isEmpty())
            result.message = text;
        else if (fault == Fault::HostKeyChanged || fault == Fault::LocalRead || fault == Fault::BadPath)
            result.message = detail;
        else
            result.message = text.chopped(1) + QStringLiteral(" (") + detail + QStringLiteral(").");
        return result;
    }

    PublishResult send(const PublishItem &item)
    {
        PublishResult result;
        result.remotePath = item.remotePath;
        const QString pathFault = checkRemotePath(item.remotePath);
        if (!pathFault.isEmpty())
            return failed(result, Fault::BadPath, pathFault);
        QFile file(item.localPath);
        if (!QFileInfo(item.localPath).isFile() || !file.open(QIODevice::ReadOnly))
            return failed(result, Fault::LocalRead,
                          QStringLiteral("Tiedostoa ei voitu lukea: %1").arg(file.errorString()));
        const QStringList final = remoteSegments(site, item.remotePath);
        const QStringList temporary = remoteSegments(site, temporaryName(item.remotePath));
        const bool direct = sendUnderRealName.value_or(false);
        Outcome outcome = direct ? sendDirect(file, final) : sendViaTemporary(file, final, temporary);
        if (refusesName(outcome.fault)) {
            // Never left online, whatever the answer.
            removeRemote(temporary);
            if (maySendUnderRealName(item.remotePath, outcome))
                outcome = sendDirect(file, final);
        }
        if (outcome.ok()) {
            result.status = PublishResult::Status::Sent;
            return result;
        }
        if (!direct && leavesTemporaryToRemove(outcome.fault))
            removeRemote(temporary);
        return failed(result, outcome.fault, outcome.detail);
    }

    static int progressCallback(void *self, curl_off_t, curl_off_t, curl_off_t total, curl_off_t sent)
    {
        auto *d = static_cast<Private *>(self);
        if (*d->cancelled)
            return 1;
        if (d->callbacks.progress && d->currentIndex >= 0)
            d->callbacks.progress(d->currentIndex, sent, total);
        return 0;
    }

    static size_t readCallback(char *buffer, size_t size, size_t count, void *file)
    {
        const qint64 read = static_cast<QFile *>(file)->read(buffer, qint64(size * count));
        return read < 0 ? CURL_READFUNC_ABORT : size_t(read);
    }

    static int socketOpened(void *self, curl_socket_t socket, curlsocktype)
    {
        auto *d = static_cast<Private *>(self);
        if (d->protocol == Protocol::Sftp)
            d->sshSocket = socket;
        else if (d->ftpControlSocket == CURL_SOCKET_BAD) // FTP opens its data connections after it
            d->ftpControlSocket = socket;
        return CURL_SOCKOPT_OK;
    }

    static int closeSocket(void *self, curl_socket_t socket)
    {
        auto *d = static_cast<Private *>(self);
        if (d->sshSocket == socket)
            d->sshSocket = CURL_SOCKET_BAD;
        if (d->ftpControlSocket == socket) {
            d->ftpControlSocket = CURL_SOCKET_BAD;
            if (d->attempt.reply.startsWith('1') && !*d->cancelled)
                d->readFinalReply(socket);
        }
        return ::close(socket);
    }

    // libcurl closes the control connection unread when sending a file
    // fails, and the reply it still owes (150 was the last) may name the
    // cause. It is waited for briefly: a line that is really down answers
    // at once with its end, or not at all.
    void readFinalReply(curl_socket_t socket)
    {
        constexpr int LongestWait = 1000;
        QElapsedTimer clock;
        clock.start();
        QByteArray received;
        pollfd control{socket, POLLIN, 0};
        while (!clock.hasExpired(LongestWait) && ::poll(&control, 1, int(LongestWait - clock.elapsed())) > 0) {
            char buffer[1024];
            const ssize_t read = ::recv(socket, buffer, sizeof buffer, MSG_DONTWAIT);
            if (read <= 0)
                break;
            received.append(buffer, read);
            const QList<QByteArray> lines = received.split('\n');
            for (qsizetype i = 0; i + 1 < lines.size(); ++i) { // the last piece is not a whole line yet
                // A final reply: three digits, a space, and a code not preliminary.
                const QByteArray &line = lines.at(i);
                if (line.size() > 3 && line.at(3) == ' ' && line.at(0) >= '2' && line.at(0) <= '5') {
                    attempt.reply = line.trimmed();
                    return;
                }
            }
        }
    }

    static size_t discardCallback(char *, size_t size, size_t count, void *) { return size * count; }

    static int debugCallback(CURL *, curl_infotype type, char *data, size_t size, void *self)
    {
        auto *d = static_cast<Private *>(self);
        const QByteArrayView text(data, qsizetype(size));
        if (type == CURLINFO_HEADER_IN && isFtp(d->protocol))
            d->attempt.reply = text.trimmed().toByteArray();
        else if (type == CURLINFO_TEXT && d->protocol == Protocol::Sftp
                 && text.startsWith("Failed to close libssh2 file"))
            d->attempt.sftpCloseFailed = true;
        return 0;
    }

    QString hostKeyChangedText(const QByteArray &known, const QByteArray &offered) const
    {
        return textOf(Fault::HostKeyChanged)
            + QStringLiteral("\n\nMuistettu avain (%1): %2\nPalvelimen nyt tarjoama avain (%3): %4\n\n"
                             "Muistetut avaimet ovat tiedostossa %5. Jos palvelimen ylläpitäjä vahvistaa "
                             "vaihtaneensa avaimen, poista palvelimen rivi tiedostosta ja julkaise uudelleen.")
                  .arg(QString::fromLatin1(sshKeyTypeOf(known)), fingerprintOf(known),
                       QString::fromLatin1(sshKeyTypeOf(offered)), fingerprintOf(offered),
                       QDir::toNativeSeparators(knownHostsFile));
    }

    static int hostKeyCallback(CURL *, const curl_khkey *known, const curl_khkey *found, curl_khmatch match, void *self)
    {
        auto *d = static_cast<Private *>(self);
        if (match == CURLKHMATCH_OK)
            return CURLKHSTAT_FINE;
        // A key other than the one remembered may be someone in between:
        // refused without a question, as OpenSSH does.
        if (match == CURLKHMATCH_MISMATCH) {
            d->attempt.hostKeyChanged = true;
            d->hostKeyChange = d->hostKeyChangedText(known ? keyBlob(known) : QByteArray(), keyBlob(found));
            return CURLKHSTAT_REJECT;
        }
        const QUrl url(QString::fromUtf8(d->base));
        HostKeyQuestion question;
        question.host = url.host();
        question.port = url.port(22);
        question.keyType = keyTypeName(found->keytype);
        const QByteArray blob = keyBlob(found);
        question.fingerprint = fingerprintOf(blob);
        if (!d->callbacks.trustHostKey || !d->callbacks.trustHostKey(question)) {
            d->attempt.hostKeyRejected = true;
            return CURLKHSTAT_REJECT;
        }
        // libcurl would remember the key under the bare host name, which
        // then stands for every port of it; written here with the port.
        appendKnownHost(d->knownHostsFile, knownHostsName(question.host, question.port), blob);
        return CURLKHSTAT_FINE;
    }
};

Publisher::Publisher(SiteAddress site, QByteArray secret, QString knownHostsFile)
    : d(std::make_unique<Private>())
{
    curl_global_init(CURL_GLOBAL_DEFAULT);
    d->site = std::move(site);
    d->secret = std::move(secret);
    d->knownHostsFile = std::move(knownHostsFile);
    d->cancelled = &m_cancelled;
    const QUrl url(d->site.address);
    d->protocol = protocolOf(url);
    // Explicit TLS on FTP is asked for with an option; libcurl's "ftps://" would be implicit TLS.
    QUrl base = url.adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo);
    if (d->protocol == Protocol::Ftps)
        base.setScheme(QStringLiteral("ftp"));
    d->base = base.toEncoded();
    d->setUp();
}

Publisher::~Publisher()
{
    curl_multi_cleanup(d->multi);
    curl_easy_cleanup(d->curl);
    // Leaves no copy of the secret in freed memory.
    d->secret.fill(0);
    curl_global_cleanup();
}

void Publisher::setCallbacks(Callbacks callbacks)
{
    d->callbacks = std::move(callbacks);
}

void Publisher::cancel()
{
    m_cancelled = true;
    curl_multi_wakeup(d->multi);
}

QString Publisher::faultText(PublishResult::Fault fault)
{
    return textOf(fault);
}

QString Publisher::checkRemotePath(const QString &path)
{
    for (const QChar c : path) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return QStringLiteral("Palvelimen polussa on ohjausmerkki.");
    }
    if (segments(path).contains(QStringLiteral("..")))
        return QStringLiteral("Palvelimen polussa ei saa olla \"..\".");
    return {};
}

QString Publisher::checkSite(const SiteAddress &site)
{
    const QUrl url(site.address, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty() || protocolOf(url) == Protocol::Unknown)
        return QStringLiteral("Osoitteen pitää alkaa ftp://, ftps://, sftp://, http:// tai https:// "
                              "ja sisältää palvelimen nimi.");
    // A password in the address would end up in the store.
    if (!url.userInfo().isEmpty())
        return QStringLiteral("Kirjoita käyttäjätunnus ja salasana omiin kenttiinsä, ei osoitteeseen.");
    if (!url.path().isEmpty() && url.path() != u"/")
        return QStringLiteral("Kirjoita palvelimen kansio omaan kenttäänsä, ei osoitteeseen.");
    if (site.user.contains(u'\r') || site.user.contains(u'\n'))
        return QStringLiteral("Käyttäjätunnuksessa on ohjausmerkki.");
    return checkRemotePath(site.remoteFolder);
}

QString Publisher::temporaryName(const QString &remotePath)
{
    const qsizetype slash = remotePath.lastIndexOf(u'/');
    return remotePath.left(slash + 1) + QStringLiteral(".kelmiko-") + remotePath.mid(slash + 1)
        + QStringLiteral(".osittainen");
}

QList<PublishResult> Publisher::publish(const QList<PublishItem> &items)
{
    QList<PublishResult> results;
    d->sendUnderRealName.reset();
    const QString siteFault = checkSite(d->site);
    PublishResult stopped; // the fault that stops the rest, once there is one
    if (!siteFault.isEmpty()) {
        stopped.fault = Fault::BadPath;
        stopped.message = siteFault;
    }
    for (int index = 0; index < items.size(); ++index) {
        PublishResult result;
        result.remotePath = items.at(index).remotePath;
        if (m_cancelled && stopped.fault == Fault::None) {
            stopped.fault = Fault::Cancelled;
            stopped.message = textOf(Fault::Cancelled);
        }
        if (stopped.fault != Fault::None) {
            result.fault = stopped.fault;
            result.message = stopped.message;
        } else {
            d->currentIndex = index;
            result = d->send(items.at(index));
            d->currentIndex = -1;
            if (stopsEverything(result.fault))
                stopped = result;
        }
        if (d->callbacks.finished)
            d->callbacks.finished(index, result);
        results << result;
    }
    return results;
}

QStringList Publisher::removeTemporaries(const QStringList &remotePaths)
{
    QStringList left;
    for (const QString &path : remotePaths) {
        const bool ours = checkRemotePath(path).isEmpty() && QFileInfo(path).fileName().startsWith(u".kelmiko-");
        if (!ours || !d->removeRemote(remoteSegments(d->site, path)))
            left << path;
    }
    return left;
}
