#include "Publisher.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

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

QString fingerprintOf(const curl_khkey *key)
{
    const QByteArray raw = key->len ? QByteArray(key->key, qsizetype(key->len))
                                    : QByteArray::fromBase64(QByteArray(key->key));
    return QStringLiteral("SHA256:")
        + QString::fromLatin1(QCryptographicHash::hash(raw, QCryptographicHash::Sha256)
                                  .toBase64(QByteArray::OmitTrailingEquals));
}

QString keyTypeName(curl_khtype type)
{
    switch (type) {
    case CURLKHTYPE_RSA1:
    case CURLKHTYPE_RSA:
        return QStringLiteral("RSA");
    case CURLKHTYPE_DSS:
        return QStringLiteral("DSA");
    case CURLKHTYPE_ECDSA:
        return QStringLiteral("ECDSA");
    case CURLKHTYPE_ED25519:
        return QStringLiteral("ED25519");
    default:
        return QStringLiteral("?");
    }
}

// Faults after which no later file can get through.
bool stopsEverything(CURLcode code, long httpCode)
{
    switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
    case CURLE_LOGIN_DENIED:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_USE_SSL_FAILED:
    case CURLE_SSH:
    case CURLE_ABORTED_BY_CALLBACK:
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT:
        return true;
    case CURLE_OK:
        return httpCode == 401;
    default:
        return false;
    }
}

QString faultText(CURLcode code, long httpCode, Protocol protocol, const char *detail)
{
    // libcurl reports a host key refused as a failed peer verification.
    if (protocol == Protocol::Sftp && (code == CURLE_PEER_FAILED_VERIFICATION || code == CURLE_SSH))
        return QStringLiteral("Palvelimen SSH-avainta ei hyväksytty.");
    switch (code) {
    case CURLE_OK:
        if (httpCode == 401)
            return QStringLiteral("Käyttäjätunnus tai salasana on väärä.");
        if (httpCode == 403)
            return QStringLiteral("Palvelin kielsi pääsyn.");
        if (httpCode == 507)
            return QStringLiteral("Palvelimen levy on täynnä.");
        return QStringLiteral("Palvelin ei hyväksynyt tiedostoa (HTTP %1).").arg(httpCode);
    case CURLE_COULDNT_RESOLVE_HOST:
        return QStringLiteral("Palvelimen nimeä ei löydy.");
    case CURLE_COULDNT_CONNECT:
        return QStringLiteral("Palvelimeen ei saatu yhteyttä.");
    case CURLE_OPERATION_TIMEDOUT:
        return QStringLiteral("Palvelin ei vastannut ajoissa.");
    case CURLE_LOGIN_DENIED:
        return QStringLiteral("Käyttäjätunnus tai salasana on väärä.");
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CACERT_BADFILE:
        return QStringLiteral("Palvelimen varmennetta ei voitu todentaa, yhteys katkaistiin.");
    case CURLE_USE_SSL_FAILED:
        return QStringLiteral("Palvelin ei tue salattua yhteyttä (TLS).");
    case CURLE_ABORTED_BY_CALLBACK:
        return QStringLiteral("Peruttu.");
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_PARTIAL_FILE:
    case CURLE_GOT_NOTHING:
    case CURLE_FTP_ACCEPT_FAILED:
    case CURLE_FTP_ACCEPT_TIMEOUT:
        return QStringLiteral("Yhteys katkesi kesken tiedoston.");
    case CURLE_REMOTE_DISK_FULL:
        return QStringLiteral("Palvelimen levy on täynnä.");
    case CURLE_UPLOAD_FAILED:
    case CURLE_REMOTE_ACCESS_DENIED:
    case CURLE_QUOTE_ERROR:
    case CURLE_REMOTE_FILE_NOT_FOUND:
        return QStringLiteral("Palvelin ei hyväksynyt tiedostoa.");
    case CURLE_READ_ERROR:
        return QStringLiteral("Tiedostoa ei voitu lukea.");
    default:
        break;
    }
    // libcurl's own words, which name neither the password nor anything of it.
    return QStringLiteral("Siirto epäonnistui: %1").arg(QString::fromUtf8(*detail ? detail : curl_easy_strerror(code)));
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
    QByteArray knownHosts;
    Protocol protocol = Protocol::Unknown;
    QByteArray base; // scheme, host and port as libcurl is given them
    Callbacks callbacks;
    std::atomic_bool *cancelled = nullptr;
    CURL *curl = nullptr;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    int currentIndex = -1;
    QSet<QString> madeFolders; // WebDAV folders known to exist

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
    }

    void setUp()
    {
        curl = curl_easy_init();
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
        curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &Private::progressCallback);
        curl_easy_setopt(curl, CURLOPT_XFERINFODATA, this);
        curl_easy_setopt(curl, CURLOPT_READFUNCTION, &Private::readCallback);
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Private::discardCallback);
        curl_easy_setopt(curl, CURLOPT_FTP_CREATE_MISSING_DIRS, long(CURLFTP_CREATE_DIR_RETRY));
        switch (protocol) {
        case Protocol::Ftps:
            curl_easy_setopt(curl, CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
            [[fallthrough]];
        case Protocol::Ftp:
            curl_easy_setopt(curl, CURLOPT_PASSWORD, secret.constData());
            break;
        case Protocol::Sftp:
            curl_easy_setopt(curl, CURLOPT_SSH_KNOWNHOSTS, knownHosts.constData());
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
        case Protocol::Unknown:
            break;
        }
    }

    struct Outcome
    {
        CURLcode code = CURLE_OK;
        long httpCode = 0;
        bool ok() const { return code == CURLE_OK && (httpCode == 0 || (httpCode >= 200 && httpCode < 300)); }
    };

    Outcome perform()
    {
        Outcome outcome;
        outcome.code = curl_easy_perform(curl);
        if (protocol == Protocol::WebDav)
            curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &outcome.httpCode);
        return outcome;
    }

    // `afterwards` runs on the server once the file has arrived whole, never otherwise.
    Outcome upload(QFile &file, const QStringList &target, curl_slist *afterwards = nullptr)
    {
        resetRequest();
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
            // The SFTP version libssh2 speaks does not rename over a file.
            rename.append("*rm " + sftpQuoted(final));
            rename.append("rename " + sftpQuoted(temporary) + ' ' + sftpQuoted(final));
        }
        return upload(file, temporary, rename.list);
    }

    Outcome makeWebDavFolders(const QStringList &folder)
    {
        Outcome outcome;
        for (qsizetype depth = 1; depth <= folder.size(); ++depth) {
            const QStringList parent = folder.mid(0, depth);
            const QString key = parent.join(u'/');
            if (madeFolders.contains(key))
                continue;
            resetRequest();
            curl_easy_setopt(curl, CURLOPT_URL, urlOf(parent, true).constData());
            curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, "MKCOL");
            curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
            outcome = perform();
            // 405: the folder is already there.
            if (outcome.code != CURLE_OK || (outcome.httpCode != 201 && outcome.httpCode != 405))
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
        CurlList headers;
        headers.append("Destination: " + urlOf(final));
        headers.append("Overwrite: T");
        curl_easy_setopt(curl, CURLOPT_URL, urlOf(temporary).constData());
        curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, "MOVE");
        curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
        curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers.list);
        return perform();
    }

    PublishResult send(const PublishItem &item, bool *stop)
    {
        PublishResult result;
        result.remotePath = item.remotePath;
        const QString pathFault = checkRemotePath(item.remotePath);
        if (!pathFault.isEmpty()) {
            result.status = PublishResult::Status::Failed;
            result.message = pathFault;
            return result;
        }
        QFile file(item.localPath);
        if (!QFileInfo(item.localPath).isFile() || !file.open(QIODevice::ReadOnly)) {
            result.status = PublishResult::Status::Failed;
            result.message = QStringLiteral("Tiedostoa ei voitu lukea: %1").arg(file.errorString());
            return result;
        }
        const QStringList final = remoteSegments(site, item.remotePath);
        const QStringList temporary = remoteSegments(site, temporaryName(item.remotePath));
        const Outcome outcome = protocol == Protocol::WebDav ? sendWebDav(file, final, temporary)
                                                             : sendFtpOrSftp(file, final, temporary);
        if (outcome.ok()) {
            result.status = PublishResult::Status::Sent;
            return result;
        }
        result.status = PublishResult::Status::Failed;
        result.message = faultText(outcome.code, outcome.httpCode, protocol, errorBuffer);
        *stop = stopsEverything(outcome.code, outcome.httpCode);
        return result;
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

    static size_t discardCallback(char *, size_t size, size_t count, void *)
    {
        return size * count;
    }

    static int hostKeyCallback(CURL *, const curl_khkey *, const curl_khkey *found, curl_khmatch match,
                               void *self)
    {
        auto *d = static_cast<Private *>(self);
        if (match == CURLKHMATCH_OK)
            return CURLKHSTAT_FINE;
        // A key other than the one remembered may be someone in between:
        // refused without a question, as OpenSSH does.
        if (match != CURLKHMATCH_MISSING || !d->callbacks.trustHostKey)
            return CURLKHSTAT_REJECT;
        HostKeyQuestion question;
        question.host = QUrl(QString::fromUtf8(d->base)).host();
        question.keyType = keyTypeName(found->keytype);
        question.fingerprint = fingerprintOf(found);
        return d->callbacks.trustHostKey(question) ? CURLKHSTAT_FINE_ADD_TO_FILE : CURLKHSTAT_REJECT;
    }
};

Publisher::Publisher(SiteAddress site, QByteArray secret, QString knownHostsFile)
    : d(std::make_unique<Private>())
{
    curl_global_init(CURL_GLOBAL_DEFAULT);
    d->site = std::move(site);
    d->secret = std::move(secret);
    d->knownHosts = QFile::encodeName(knownHostsFile);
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
    curl_easy_cleanup(d->curl);
    // Leaves no copy of the secret in freed memory.
    d->secret.fill(0);
    curl_global_cleanup();
}

void Publisher::setCallbacks(Callbacks callbacks)
{
    d->callbacks = std::move(callbacks);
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
    QString stopReason = checkSite(d->site);
    bool stop = !stopReason.isEmpty();
    for (int index = 0; index < items.size(); ++index) {
        PublishResult result;
        result.remotePath = items.at(index).remotePath;
        if (m_cancelled) {
            stop = true;
            stopReason = QStringLiteral("Peruttu.");
        }
        if (stop) {
            result.message = stopReason;
        } else {
            d->currentIndex = index;
            result = d->send(items.at(index), &stop);
            d->currentIndex = -1;
            if (stop)
                stopReason = result.message;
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
        if (!checkRemotePath(path).isEmpty() || !QFileInfo(path).fileName().startsWith(u".kelmiko-")) {
            left << path;
            continue;
        }
        const QStringList parts = remoteSegments(d->site, path);
        d->resetRequest();
        CurlList remove;
        Private::Outcome outcome;
        if (d->protocol == Protocol::WebDav) {
            curl_easy_setopt(d->curl, CURLOPT_URL, d->urlOf(parts).constData());
            curl_easy_setopt(d->curl, CURLOPT_CUSTOMREQUEST, "DELETE");
            curl_easy_setopt(d->curl, CURLOPT_NOBODY, 1L);
            outcome = d->perform();
            if (outcome.httpCode == 404)
                outcome.httpCode = 204;
        } else {
            // A file already gone is no fault: "*" lets the command fail.
            remove.append(isFtp(d->protocol) ? "*DELE " + parts.last().toUtf8() : "*rm " + sftpQuoted(parts));
            curl_easy_setopt(d->curl, CURLOPT_URL, d->urlOf(parts.mid(0, parts.size() - 1), true).constData());
            curl_easy_setopt(d->curl, CURLOPT_NOBODY, 1L);
            curl_easy_setopt(d->curl, CURLOPT_POSTQUOTE, remove.list);
            outcome = d->perform();
        }
        if (!outcome.ok())
            left << path;
    }
    return left;
}
