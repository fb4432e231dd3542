// The publisher against real servers on 127.0.0.1: FTP, FTP with explicit
// TLS, SFTP and WebDAV over http and https.
#include "PublishServers.h"
#include "support/TestSupport.h"

#include "PublishRun.h"
#include "Publisher.h"
#include "SiteStore.h"
#include "core/TRegistry.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QTcpServer>
#include <QTemporaryDir>

#include <thread>
#include <unistd.h>

using namespace PublishServers;

// Starts local server processes, publishes small sites to them and judges the outcome from two
// sides: the results the publisher returns and the files that end up in the server's folder on
// this disk. startTarget pairs a server with a matching SiteAddress, publish sends through a fresh
// Publisher, and statuses and faults turn the results into lists that compare in one step. Tests
// about resending or leftover temporaries go through PublishRun instead, where transfer is
// followed by finish. Known host keys and site records are kept by SiteStore, so they carry over
// from one publish to the next within a test.
Q_DECLARE_METATYPE(PublishResult::Fault)

namespace {

// Two levels deep, while startTarget itself makes just the root above it, so a publish also has to
// cope with nested remote folders.
const QString RemoteFolder = QStringLiteral("sivusto/www");

// A file that can't be opened reads as a marker text, so a missing file never passes for an empty
// one such as tyhjä.txt.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<puuttuu>");
}

// Creates the parent folders first, so callers can name deep paths at once, and truncates, so a
// shorter text leaves no tail of the old one. A failed check marks the running test as failed.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

QByteArray bigFile(char fill, qint64 size)
{
    return QByteArray(size, fill);
}

// Every file under a folder, by its path below it.
QStringList filesUnder(const QString &folder)
{
    QStringList files;
    // Hidden is needed because the publisher's temporaries start with a dot; without it a leftover
    // would go unseen and the checks for a tidy folder would prove nothing.
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    // The folder must come without a trailing slash: the cut takes its length plus one. With
    // "/tmp/p/www" (10 characters), "/tmp/p/www/kuvat/logo.gif" is cut at 11 and gives
    // "kuvat/logo.gif".
    while (it.hasNext())
        files << it.next().mid(folder.size() + 1);
    // Directory iteration has no fixed order, and the lists are compared element by element.
    files.sort();
    return files;
}

// A running server and the site that publishes to it; the remote folder of
// the site is `published` on this machine.
struct Target
{
    // Declared before the server because members are destroyed in reverse order: the server object
    // goes first, then the folder it works in.
    QTemporaryDir folder;
    ServerProcess server;
    SiteAddress site;
    Certificates certificates;
    SshSetup ssh;
    QString root;
    QString published;
};

// Returns null when the certificates or the server can't be made, so callers check the pointer
// before use. The protocols differ in how they name the same folder: FTP takes it relative to the
// login folder, SFTP as a full path on this machine, WebDAV as a path from the server's root.
// `published` is the local path of that folder in each case.
std::unique_ptr<Target> startTarget(const QString &protocol)
{
    auto target = std::make_unique<Target>();
    const QString work = target->folder.path();
    target->root = work + "/palvelin";
    QDir().mkpath(target->root);
    const bool tls = protocol == "ftps" || protocol == "https";
    if (tls && !makeCertificates(work, &target->certificates))
        return nullptr;
    bool started = false;
    // Matches "ftp" and "ftps" but not "sftp", which starts with another letter.
    if (protocol.startsWith("ftp")) {
        started = startFtp(target->server, target->root, tls ? &target->certificates : nullptr);
        target->site.remoteFolder = RemoteFolder;
        target->published = target->root + "/" + RemoteFolder;
    } else if (protocol == "sftp") {
        // SFTP gets the work folder rather than the root, and the remote folder is therefore
        // absolute: with work "/tmp/x" it is "/tmp/x/palvelin/sivusto/www", which is also the
        // local path.
        started = startSftp(target->server, work, &target->ssh);
        target->site.remoteFolder = target->root + "/" + RemoteFolder;
        target->site.keyFile = target->ssh.clientKeyFile;
        target->published = target->site.remoteFolder;
    } else {
        started = startWebDav(target->server, work, target->root, tls ? &target->certificates : nullptr);
        target->site.remoteFolder = "/" + RemoteFolder;
        target->published = target->root + "/" + RemoteFolder;
    }
    if (!started)
        return nullptr;
    target->site.address = QStringLiteral("%1://127.0.0.1:%2").arg(protocol).arg(target->server.port());
    target->site.user = protocol == "sftp" ? target->ssh.user : User;
    if (tls)
        target->site.caFile = target->certificates.caFile;
    return target;
}

// Trusts every unknown host key, and counts the questions.
Publisher::Callbacks trusting(int *questions = nullptr)
{
    // The counter is held by pointer and may be null; when given, it must outlive the callbacks
    // and each copy of them.
    Publisher::Callbacks callbacks;
    callbacks.trustHostKey = [questions](const HostKeyQuestion &) {
        if (questions)
            ++*questions;
        return true;
    };
    return callbacks;
}

// Each call makes a new Publisher, so nothing is carried over in memory; what a later call
// remembers about a host key comes from the known-hosts file. The callbacks are taken by value,
// but lambdas that capture by reference still share the test's variables.
QList<PublishResult> publish(const SiteAddress &site, const QList<PublishItem> &items,
                             Publisher::Callbacks callbacks = trusting(), const QString &secret = Password)
{
    Publisher publisher(site, secret.toUtf8(), SiteStore::knownHostsFile());
    publisher.setCallbacks(std::move(callbacks));
    return publisher.publish(items);
}

// The message is part of the text, so a failed comparison prints why a file did not go instead of
// a bare enum value.
QStringList statuses(const QList<PublishResult> &results)
{
    QStringList out;
    for (const PublishResult &result : results) {
        out << (result.status == PublishResult::Status::Sent         ? QStringLiteral("sent")
                    : result.status == PublishResult::Status::Failed ? QStringLiteral("failed: ") + result.message
                                                                     : QStringLiteral("not sent: ") + result.message);
    }
    return out;
}

// The expected value for a publish where nothing fails: allSent(2) is {"sent", "sent"}.
QStringList allSent(qsizetype count)
{
    return QStringList(count, QStringLiteral("sent"));
}

// One fault per result in the same order, for tests where the cause matters and the wording
// doesn't.
QList<PublishResult::Fault> faults(const QList<PublishResult> &results)
{
    QList<PublishResult::Fault> out;
    for (const PublishResult &result : results)
        out << result.fault;
    return out;
}

// Our temporaries anywhere under a folder.
QStringList temporariesUnder(const QString &folder)
{
    // Searches the whole relative path for the prefix, so a temporary is found at whatever depth
    // it lies.
    return filesUnder(folder).filter(QStringLiteral(".kelmiko-"));
}

// The folder is used as given, relative to the login folder; "www" ends up as root + "/www" on
// disk.
SiteAddress ftpSite(const ServerProcess &server, const QString &folder)
{
    return {QString("ftp://127.0.0.1:%1").arg(server.port()), User, folder};
}

} // namespace

// Qt Test runs the slots on one object, and a `_data` slot fills the table for the slot of the
// same name. Methods outside the private slots section are helpers and are not run as tests.
class tst_Publisher : public TestSupport::TestCase
{
    Q_OBJECT

    QTemporaryDir local;
    // The folder belongs to the test object, not to one test, so files from earlier tests and rows
    // are still there. Each test therefore writes the files it publishes before using them.
    QString localPath(const QString &name) const { return local.filePath(name); }

    // Fills the table for tests that run once per protocol. The column name must stay "protocol",
    // since target() fetches it by that name.
    void protocols()
    {
        QTest::addColumn<QString>("protocol");
        for (const char *protocol : {"ftp", "ftps", "sftp", "http", "https"})
            QTest::newRow(protocol) << QString::fromLatin1(protocol);
    }

    // Reads the protocol from the current data row itself, so it works only in tests whose table
    // has that column. A server that doesn't start gives a null pointer and a warning naming the
    // protocol; the caller's QVERIFY then ends the test.
    std::unique_ptr<Target> target()
    {
        QFETCH(QString, protocol);
        auto started = startTarget(protocol);
        if (!started)
            qWarning("the %s server did not start", qPrintable(protocol));
        return started;
    }

    // A site with spaces, letters outside ASCII, "#" and a file of every byte value.
    QList<PublishItem> writeSite(const QString &folder)
    {
        // 256 values repeated 40 times make 10240 bytes, with line feeds, carriage returns and
        // zeros among them. A transfer that converted line ends or stopped at a zero would change
        // the file.
        QByteArray everyByte;
        for (int i = 0; i < 256; ++i)
            everyByte += char(i);
        writeFile(folder + "/index.htm", "<HTML>etusivu</HTML>\n");
        writeFile(folder + "/kuvat/logo.gif", everyByte.repeated(40));
        writeFile(folder + "/ali kansio/syvä/sivu #1 ä.htm", "<P>Hyvää päivää</P>\n");
        // An empty file is an edge case of its own: there are no bytes to send, yet it has to
        // exist on the server afterwards.
        writeFile(folder + "/tyhjä.txt", "");
        // The items carry remote paths relative to the folder, such as "ali kansio/syvä/sivu #1
        // ä.htm", and there are four of them; tests that use this site count on that number.
        return PublishRun::folderItems(folder);
    }

    // Comparing the lists first shows missing files as well as extra ones, a forgotten temporary
    // included. The contents are compared after that, so the loop only meets names that exist on
    // both sides.
    void verifyPublished(const Target &target, const QString &folder)
    {
        const QStringList remote = filesUnder(target.published);
        QCOMPARE(remote, filesUnder(folder));
        for (const QString &file : remote)
            QCOMPARE(readFile(target.published + "/" + file), readFile(folder + "/" + file));
    }

private slots:
    void firstPublishOfATreeArrivesWholeAndReplacesOnTheNext_data() { protocols(); }
    void firstPublishOfATreeArrivesWholeAndReplacesOnTheNext()
    {
        const auto server = target();
        QVERIFY(server);
        const QString folder = localPath("sivusto");
        const QList<PublishItem> items = writeSite(folder);
        QCOMPARE(items.size(), 4);
        QCOMPARE(statuses(publish(server->site, items)), allSent(4));
        verifyPublished(*server, folder);

        // One file grows and the other shrinks from 10240 bytes to 3. The shrinking one would keep
        // an old tail if the upload wrote over the existing file in place. The item list is
        // reused, so the contents have to be read at publish time.
        writeFile(folder + "/index.htm", "<HTML>uusi etusivu, pidempi kuin ennen</HTML>\n");
        writeFile(folder + "/kuvat/logo.gif", "GIF");
        QCOMPARE(statuses(publish(server->site, items)), allSent(4));
        verifyPublished(*server, folder);
    }

    // The old page stays online, whole, until the new one has arrived; the
    // temporary left behind goes with the next publish to that folder.
    void cancelOrDroppedConnectionLeavesTheOldFileWhole_data()
    {
        QTest::addColumn<QString>("protocol");
        QTest::addColumn<bool>("drop");
        for (const char *protocol : {"ftp", "ftps", "sftp", "http", "https"}) {
            QTest::addRow("%s cancel", protocol) << QString::fromLatin1(protocol) << false;
            QTest::addRow("%s dropped", protocol) << QString::fromLatin1(protocol) << true;
        }
    }
    void cancelOrDroppedConnectionLeavesTheOldFileWhole()
    {
        // Only the second column is fetched here; target() fetches the protocol from the same row.
        QFETCH(bool, drop);
        const auto server = target();
        QVERIFY(server);
        Site site{"testi", server->site, false};
        // The site is stored before the run because the leftover temporaries are later looked up
        // by its name, "testi".
        SiteStore::write(site);
        const QString page = localPath("suuri.htm");
        // The old page is 1 MiB of 'a' and the new one 64 MiB of 'b', so a single wrong byte or a
        // wrong length shows which version, or what mixture, is online.
        const QByteArray old = bigFile('a', 1 << 20);
        writeFile(page, old);
        const QList<PublishItem> big = PublishRun::fileItems({page});
        QCOMPARE(statuses(publish(server->site, big)), allSent(1));

        writeFile(page, bigFile('b', 64 << 20));
        PublishRun run(site, Password.toUtf8(), big, true);
        Publisher::Callbacks callbacks = trusting();
        bool stopped = false;
        // Acts once, when a quarter has gone: of 67108864 bytes that is 16777216. The large size
        // leaves plenty unsent at that point, so the stop lands in the middle of the file. A total
        // of zero is passed over, as a quarter of it would be reached before anything was sent.
        callbacks.progress = [&](int, qint64 sent, qint64 total) {
            if (stopped || total == 0 || sent < total / 4)
                return;
            stopped = true;
            if (drop)
                server->server.killNow();
            else
                run.cancel();
        };
        const QList<PublishResult> results = run.transfer(callbacks);
        run.finish();
        // Without this the test could pass on a failure that had nothing to do with the stop.
        QVERIFY(stopped);
        QCOMPARE(results.first().status, PublishResult::Status::Failed);
        // The exact wording is checked for a cancel only; for a dropped connection the row asks
        // just for the Failed status here.
        QVERIFY2(drop || results.first().message == "Peruttu.", qPrintable(results.first().message));
        QCOMPARE(readFile(server->published + "/suuri.htm"), old);
        // The temporary's name is the page's own name between ".kelmiko-" and ".osittainen". It
        // has to be on record after finish, since that record is what lets a later run find and
        // remove it.
        QVERIFY(SiteStore::pendingTemporaries("testi").contains(".kelmiko-suuri.htm.osittainen"));

        if (drop) {
            // The stored site still has the old address with its port, so the restarted server
            // must answer there again for the next publish to reach it.
            server->server.stop();
            QVERIFY(server->server.restart());
        }
        // A publish of other files to the site removes the temporary.
        const QString other = localPath("muu.htm");
        writeFile(other, "<P>muu</P>");
        PublishRun next(site, Password.toUtf8(), PublishRun::fileItems({other}), true);
        QCOMPARE(statuses(next.transfer(trusting())), allSent(1));
        next.finish();
        // The list includes hidden files, so this also proves that the temporary is gone from the
        // server and not merely struck from the record.
        QCOMPARE(filesUnder(server->published), QStringList({"muu.htm", "suuri.htm"}));
        QCOMPARE(readFile(server->published + "/suuri.htm"), old);
        QVERIFY(SiteStore::pendingTemporaries("testi").isEmpty());
        // The big file was not sent whole, so it goes again.
        PublishRun again(site, Password.toUtf8(), big, true);
        QCOMPARE(again.toSend().size(), 1);
    }

    void wrongPasswordStopsThePublish_data() { protocols(); }
    void wrongPasswordStopsThePublish()
    {
        const auto server = target();
        QVERIFY(server);
        // The right user with a wrong secret. The same message is expected for sftp, although that
        // site also has a key file.
        const QList<PublishItem> items = writeSite(localPath("sivusto"));
        const QList<PublishResult> results = publish(server->site, items, trusting(), "väärä");
        QCOMPARE(results.first().message, QString("Käyttäjätunnus tai salasana on väärä."));
        QCOMPARE(results.first().status, PublishResult::Status::Failed);
        // A refused login would be refused again for the next file, so the publish ends: the first
        // item is Failed and the other three are NotSent.
        for (const PublishResult &result : results.mid(1))
            QCOMPARE(result.status, PublishResult::Status::NotSent);
        // Looks from the server's root rather than the published folder, so a file put in a wrong
        // place would be noticed too.
        QVERIFY(filesUnder(server->root).isEmpty());
    }

    void untrustedCertificateIsAnError_data()
    {
        QTest::addColumn<QString>("protocol");
        QTest::newRow("ftps") << "ftps";
        QTest::newRow("https") << "https";
    }
    void untrustedCertificateIsAnError()
    {
        const auto server = target();
        QVERIFY(server);
        // The server's certificate comes from the test's own authority. Without that CA file the
        // publisher has nothing to verify it against, while address, user and password remain
        // right.
        server->site.caFile.clear();
        const QList<PublishItem> items = writeSite(localPath("sivusto"));
        const QList<PublishResult> results = publish(server->site, items);
        QCOMPARE(results.first().message, QString("Palvelimen varmennetta ei voitu todentaa, yhteys katkaistiin."));
        // Of four items the first fails and the remaining three repeat its message as not sent.
        QCOMPARE(statuses(results).mid(1), QStringList(3, "not sent: " + results.first().message));
        QVERIFY(filesUnder(server->root).isEmpty());
    }

    // Trusted only when the user accepts it, then remembered with its port.
    void unknownHostKeyIsRefusedThenAcceptedAndRemembered()
    {
        QTemporaryDir work;
        ServerProcess server;
        SshSetup ssh;
        QVERIFY(startSftp(server, work.path(), &ssh));
        const SiteAddress site{
            QString("sftp://127.0.0.1:%1").arg(server.port()), ssh.user, work.filePath("www"), {}, ssh.clientKeyFile};
        writeFile(localPath("a.htm"), "a");
        const QList<PublishItem> items = PublishRun::fileItems({localPath("a.htm")});
        QList<HostKeyQuestion> questions;
        // Captured by reference, so the test changes the answer later without building new
        // callbacks; the copies made by publish see the change and add to the same list of
        // questions.
        bool trust = false;
        Publisher::Callbacks callbacks;
        callbacks.trustHostKey = [&](const HostKeyQuestion &question) {
            questions << question;
            return trust;
        };
        const QList<PublishResult> refused = publish(site, items, callbacks);
        QCOMPARE(statuses(refused), QStringList{"failed: Palvelimen SSH-avainta ei hyväksytty."});
        // The fault is checked beside the text because a refused unknown key must not be reported
        // as a changed one.
        QCOMPARE(refused.first().fault, PublishResult::Fault::HostKeyNotTrusted);
        QCOMPARE(questions.size(), 1);
        QCOMPARE(questions.first().fingerprint, ssh.hostKeyFingerprint);
        QCOMPARE(questions.first().port, int(server.port()));
        QCOMPARE(questions.first().keyType, QString("ED25519"));
        QCOMPARE(questions.first().host, QString("127.0.0.1"));
        QVERIFY(!QFileInfo::exists(work.filePath("www/a.htm")));

        trust = true;
        QCOMPARE(statuses(publish(site, items, callbacks)), allSent(1));
        // The count tells the story: one question for the refusal, a second because a refusal is
        // not remembered, and still two after the third publish because the accepted key is.
        QCOMPARE(questions.size(), 2);
        QCOMPARE(statuses(publish(site, items, callbacks)), allSent(1));
        QCOMPARE(questions.size(), 2);
        QCOMPARE(readFile(work.filePath("www/a.htm")), QByteArray("a"));

        // Remembered as OpenSSH remembers a host at a port other than 22.
        const QByteArray known = readFile(SiteStore::knownHostsFile());
        const QByteArray name = QString("[127.0.0.1]:%1 ssh-ed25519 ").arg(server.port()).toUtf8();
        QVERIFY2(known.startsWith(name) && known.count('\n') == 1, known.constData());

        // Another server with a key of its own at another port of the same
        // host is a server not known yet, not a changed key.
        QTemporaryDir otherWork;
        ServerProcess otherServer;
        SshSetup other;
        QVERIFY(startSftp(otherServer, otherWork.path(), &other));
        const SiteAddress otherSite{QString("sftp://127.0.0.1:%1").arg(otherServer.port()),
                                    other.user,
                                    otherWork.filePath("www"),
                                    {},
                                    other.clientKeyFile};
        QCOMPARE(statuses(publish(otherSite, items, callbacks)), allSent(1));
        // The answer is still yes, so the publish goes through, but a third question proves that
        // the key was not taken as known from the first server's entry.
        QCOMPARE(questions.size(), 3);
        QCOMPARE(questions.last().fingerprint, other.hostKeyFingerprint);
    }

    void aHostThatRefusesOrDoesNotExist_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("message");
        // One port serves all five rows. It is picked while the table is built, and no server is
        // started on it.
        const QString port = QString::number(freePort());
        for (const char *scheme : {"ftp", "ftps", "sftp", "http", "https"})
            QTest::addRow("%s refused", scheme)
                << QString("%1://127.0.0.1:%2").arg(scheme, port) << "Palvelimeen ei saatu yhteyttä.";
    }
    void aHostThatRefusesOrDoesNotExist()
    {
        QFETCH(QString, address);
        QFETCH(QString, message);
        writeFile(localPath("a.htm"), "a");
        SiteAddress site{address, User, "/"};
        QElapsedTimer clock;
        clock.start();
        const QList<PublishResult> results = publish(site, PublishRun::fileItems({localPath("a.htm")}));
        QCOMPARE(results.first().message, message);
        // Limits the waiting time as well as the message: a refused connection has to be reported
        // without sitting through a long time-out.
        QVERIFY2(clock.elapsed() < 10000, "the answer takes longer than 10 s");
    }

    // A file the server refuses, that fills its disk, or that was deleted
    // before its turn fails alone; the others go.
    void faultsOfOneFileLeaveTheOthers()
    {
        QTemporaryDir work;
        const QString root = work.filePath("palvelin");
        QDir().mkpath(root + "/lukittu");
        ServerProcess server;
        // The last argument is the disk quota. With a quota of 1 the small pages fit, but the 2
        // MiB page written below does not.
        QVERIFY(startFtp(server, root, nullptr, 0, 1));
        SiteAddress site{QString("ftp://127.0.0.1:%1").arg(server.port()), User, "www"};
        writeFile(localPath("pieni.htm"), "vanha");
        // Puts the old page online first, so that its survival can be checked after the failed
        // replacement.
        QCOMPARE(statuses(publish(site, PublishRun::fileItems({localPath("pieni.htm")}))), allSent(1));
        writeFile(localPath("pieni.htm"), bigFile('x', 2 << 20));
        writeFile(localPath("poistettu.htm"), "x");
        writeFile(localPath("toinen.htm"), "toinen");
        const QList<PublishItem> items = PublishRun::fileItems(
            {localPath("pieni.htm"), localPath("poistettu.htm"), localPath("toinen.htm")});
        // Removed after the items were listed, so the file is part of the publish but can't be
        // opened when its turn comes.
        QFile::remove(localPath("poistettu.htm"));
        const QStringList results = statuses(publish(site, items));
        // The quota fills up with the big file.
        QCOMPARE(results.at(0), QString("failed: Palvelimen levy on täynnä."));
        // The half-sent temporary has to go after a full disk, and the small file that comes later
        // in the same publish still has to be sent.
        QVERIFY(temporariesUnder(root).isEmpty());
        QVERIFY2(results.at(1).startsWith("failed: Tiedostoa ei voitu lukea"), qPrintable(results.at(1)));
        QCOMPARE(results.at(2), QString("sent"));
        QCOMPARE(readFile(root + "/www/pieni.htm"), QByteArray("vanha"));
        QCOMPARE(readFile(root + "/www/toinen.htm"), QByteArray("toinen"));

        // A folder the server's user may not write to.
        site.remoteFolder = "lukittu";
        const QList<PublishResult> locked = publish(site, PublishRun::fileItems({localPath("toinen.htm")}));
        QCOMPARE(faults(locked), QList{PublishResult::Fault::Permission});
        QVERIFY(filesUnder(root + "/lukittu").isEmpty());
    }

    // Each failure named by its cause, never one for another: a changed host
    // key is a loud warning with both keys and where they are remembered, a
    // dropped line is not a full disk.
    void failureIsNamedByItsCause_data()
    {
        using F = PublishResult::Fault;
        // A scenario is one string: its first word is the protocol and the rest says what goes
        // wrong. A rest that starts with "-" is handed to the FTP server as an option.
        QTest::addColumn<QString>("scenario");
        QTest::addColumn<PublishResult::Fault>("fault");
        QTest::addColumn<QString>("text");
        QTest::newRow("sftp host key changed")
            << "sftp host key changed" << F::HostKeyChanged
            << "VAROITUS: palvelimen SSH-avain on vaihtunut! Joku voi olla välissä kaappaamassa yhteyttä. "
               "Yhteys katkaistiin, mitään ei lähetetty.";
        for (const char *protocol : {"ftp", "sftp"}) {
            QTest::addRow("%s dropped connection", protocol)
                << QString("%1 dropped").arg(protocol) << F::ConnectionLost << "Yhteys katkesi kesken tiedoston.";
            QTest::addRow("%s disk full", protocol)
                << QString("%1 disk full").arg(protocol) << F::DiskFull << "Palvelimen levy on täynnä.";
        }
        // Too big for the sockets' buffers: the server shuts the data
        // connection while the file is still being sent, and says why after.
        QTest::newRow("ftp disk full midway") << "ftp disk full midway" << F::DiskFull << "Palvelimen levy on täynnä.";
        QTest::newRow("ftp permission") << "ftp permission" << F::Permission
                                        << "Palvelin kielsi pääsyn: tunnuksella ei ole oikeutta kirjoittaa tähän "
                                           "kansioon tai tiedostoon.";
        QTest::newRow("ftp refused rename") << "ftp -G" << F::RenameRefused
                                            << "Palvelin ei sallinut nimetä väliaikaista tiedostoa oikealle "
                                               "nimelleen.";
        QTest::newRow("ftp refused dot-file") << "ftp -x" << F::TemporaryRefused
                                              << "Palvelin ei hyväksynyt väliaikaista nimeä, jolla tiedosto "
                                                 "lähetetään ensin (se ei ehkä salli pisteellä alkavia nimiä).";
    }
    void failureIsNamedByItsCause()
    {
        QFETCH(QString, scenario);
        QFETCH(PublishResult::Fault, fault);
        QFETCH(QString, text);
        // "sftp host key changed" splits into "sftp" and "host key changed", and "ftp -G" into
        // "ftp" and "-G". The branches below compare the second part, so a new row must use these
        // words or add a branch.
        const QString protocol = scenario.section(' ', 0, 0);
        const QString what = scenario.section(' ', 1);
        QTemporaryDir work;
        const QString root = work.filePath("palvelin");
        QDir().mkpath(root + "/lukittu");
        ServerProcess server;
        SshSetup ssh;
        SiteAddress site;
        if (protocol == "ftp") {
            // startsWith covers both "disk full" and "disk full midway"; the two differ only in
            // the size of the page sent later.
            const int quota = what.startsWith("disk full") ? 1 : 0;
            const QStringList options = what.startsWith('-') ? QStringList{what} : QStringList();
            QVERIFY(startFtp(server, root, nullptr, 0, quota, options));
            site = ftpSite(server, what == "permission" ? "lukittu" : "www");
        } else {
            // The limit stands for a full disk: a write past it fails.
            if (what == "disk full")
                server.setFileSizeLimit(1 << 20);
            QVERIFY(startSftp(server, work.path(), &ssh));
            site = {QString("sftp://127.0.0.1:%1").arg(server.port()), ssh.user, root + "/www", {}, ssh.clientKeyFile};
        }
        // Takes the last part of the remote folder, which gives the local folder for both forms:
        // "www" for FTP and the absolute root + "/www" for SFTP.
        const QString published = root + "/" + site.remoteFolder.section('/', -1);
        const QString page = localPath("sivu.htm");
        writeFile(page, "vanha");
        const QList<PublishItem> items = PublishRun::fileItems({page});
        // Puts the old page online where the server lets it; with no write permission or a
        // refusing option this publish would fail by itself. In the changed-key row it also does
        // the remembering: without it the new key would be merely unknown.
        if (what != "permission" && !what.startsWith('-'))
            QCOMPARE(statuses(publish(site, items)), allSent(1));

        QStringList mentions;
        Publisher::Callbacks callbacks = trusting();
        QTemporaryDir otherWork;
        SshSetup other;
        if (what == "host key changed") {
            // Another server with a key of its own at the same address.
            server.stop();
            // The new server must take the same port, because a host is remembered together with
            // its port and another one would count as a new host.
            QVERIFY(startSftp(server, otherWork.path(), &other, server.port()));
            // The replacement has its own setup, so the site needs that setup's client key; the
            // host key is then the one thing that has changed for the publisher.
            site.keyFile = other.clientKeyFile;
            // Both fingerprints and the path of the known-hosts file have to appear in the
            // message, so the user can compare the keys and find the entry.
            mentions << ssh.hostKeyFingerprint << other.hostKeyFingerprint
                     << QDir::toNativeSeparators(SiteStore::knownHostsFile());
            callbacks.trustHostKey = [](const HostKeyQuestion &) -> bool {
                qFatal("a changed key is never asked about");
            };
        }
        // 64 MiB where the failure must strike during sending, 2 MiB elsewhere. The smaller size
        // still exceeds the 1 MiB file limit of the SFTP server.
        writeFile(page, bigFile('u', what == "dropped" || what == "disk full midway" ? 64 << 20 : 2 << 20));
        bool dropped = false;
        if (what == "dropped") {
            // Kills the server once, after 16 MiB of 64 have been sent. The flag stops later
            // progress calls from doing it again.
            callbacks.progress = [&](int, qint64 sent, qint64 total) {
                if (!dropped && total && sent >= total / 4) {
                    dropped = true;
                    server.killNow();
                }
            };
        }
        const QList<PublishResult> results = publish(site, items, callbacks);
        QCOMPARE(results.size(), 1);
        QCOMPARE(results.first().status, PublishResult::Status::Failed);
        QCOMPARE(results.first().fault, fault);
        // The wizard shows the same words for a fault it only knows by kind.
        QCOMPARE(Publisher::faultText(fault), text);
        // An exact match where the message is the fixed text alone; a changed key adds details
        // after it, so there the start and each detail are checked separately.
        if (mentions.isEmpty())
            QCOMPARE(results.first().message, text);
        QVERIFY2(results.first().message.startsWith(text), qPrintable(results.first().message));
        for (const QString &mention : std::as_const(mentions))
            QVERIFY2(results.first().message.contains(mention), qPrintable(mention));
        // The old page, or none, stays; nothing half-sent under either name.
        if (QFileInfo::exists(published + "/sivu.htm"))
            QCOMPARE(readFile(published + "/sivu.htm"), QByteArray("vanha"));
        // A killed server can't carry out a delete, so in that one case the temporary may stay on
        // disk.
        if (what != "dropped")
            QVERIFY(temporariesUnder(root).isEmpty());
    }

    // A server that refuses the temporary name or the rename: the user is
    // asked once per publish whether to send straight under the real names,
    // and no temporary stays online either way.
    void refusedTemporaryOrRenameAsksOnce_data()
    {
        QTest::addColumn<QString>("server");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<PublishResult::Fault>("refusal");
        // Each kind of refusal runs with both answers, which makes six rows.
        for (const bool answer : {true, false}) {
            const char *yesOrNo = answer ? "yes" : "no";
            QTest::addRow("ftp without dot-files, %s", yesOrNo)
                << "ftp -x" << answer << PublishResult::Fault::TemporaryRefused;
            QTest::addRow("ftp without renames, %s", yesOrNo)
                << "ftp -G" << answer << PublishResult::Fault::RenameRefused;
            QTest::addRow("webdav without MOVE, %s", yesOrNo)
                << "http" << answer << PublishResult::Fault::RenameRefused;
        }
    }
    void refusedTemporaryOrRenameAsksOnce()
    {
        QFETCH(QString, server);
        QFETCH(bool, answer);
        QFETCH(PublishResult::Fault, refusal);
        QTemporaryDir work;
        const QString root = work.filePath("palvelin");
        QDir().mkpath(root);
        ServerProcess process;
        const bool ftp = server.startsWith("ftp");
        // FTP gets the option after the space, "-x" or "-G". WebDAV gets a list of methods that
        // leaves out MOVE, the one that renames, so the upload itself works and the last step is
        // refused.
        QVERIFY(ftp ? startFtp(process, root, nullptr, 0, 0, {server.section(' ', 1)})
                    : startWebDav(process, work.path(), root, nullptr, "PUT DELETE MKCOL COPY"));
        // Builds the address for either server: FTP takes the folder as it is, WebDAV needs a
        // slash before it, so "www" becomes "/www".
        const auto siteAt = [&](const QString &folder) -> SiteAddress {
            return ftp ? ftpSite(process, folder)
                       : SiteAddress{QString("http://127.0.0.1:%1").arg(process.port()), User, "/" + folder};
        };
        const QString folder = localPath("sivusto");
        const QList<PublishItem> items = writeSite(folder);
        QList<DirectSendQuestion> questions;
        Publisher::Callbacks callbacks;
        // The returned answer holds for the rest of the publish. No host key callback is set,
        // since neither protocol here uses SSH.
        callbacks.sendUnderRealName = [&](const DirectSendQuestion &question) {
            questions << question;
            return answer;
        };
        const QList<PublishResult> results = publish(siteAt("www"), items, callbacks);
        // Four files meet the same refusal, yet one question is asked, and it names the first
        // file.
        QCOMPARE(questions.size(), 1);
        QCOMPARE(questions.first().fault, refusal);
        QCOMPARE(questions.first().remotePath, items.first().remotePath);
        // FTP servers say why in their own words.
        QVERIFY2(!ftp || questions.first().serverReply.startsWith("55"), qPrintable(questions.first().serverReply));
        QVERIFY(temporariesUnder(root).isEmpty());
        if (answer) {
            QCOMPARE(statuses(results), allSent(items.size()));
            QCOMPARE(filesUnder(root + "/www"), filesUnder(folder));
            for (const QString &file : filesUnder(folder))
                QCOMPARE(readFile(root + "/www/" + file), readFile(folder + "/" + file));
        } else {
            // A no counts for the files after the first as well: each of the four carries the
            // refusal as its fault, though the user was asked once.
            QCOMPARE(faults(results), QList<PublishResult::Fault>(items.size(), refusal));
            QCOMPARE(filesUnder(root + "/www"), QStringList());
        }

        // Without anyone to ask, the files fail as refused.
        const QList<PublishResult> unasked = publish(siteAt("muualla"), items, {});
        QCOMPARE(faults(unasked), QList<PublishResult::Fault>(items.size(), refusal));
        QVERIFY(temporariesUnder(root).isEmpty());
    }

    // A cancel from another thread ends a publish that waits on a server
    // which never answers, well before any time-out of its own would.
    void cancelFromAnotherThreadEndsAWait_data()
    {
        QTest::addColumn<QString>("scheme");
        for (const char *scheme : {"ftp", "sftp", "http"})
            QTest::newRow(scheme) << QString::fromLatin1(scheme);
    }
    void cancelFromAnotherThreadEndsAWait()
    {
        QFETCH(QString, scheme);
        // Listens but never writes a byte, so the client connects and then waits for a greeting or
        // a response that doesn't come.
        QTcpServer silent;
        QVERIFY(silent.listen(QHostAddress::LocalHost));
        writeFile(localPath("a.htm"), "a");
        writeFile(localPath("b.htm"), "b");
        Publisher publisher({QString("%1://127.0.0.1:%2").arg(scheme).arg(silent.serverPort()), User, "/"},
                            Password.toUtf8(), SiteStore::knownHostsFile());
        // Written by the transfer thread and read here after join, which is why it needs no lock.
        QList<PublishResult> results;
        std::thread transfer([&] {
            results = publisher.publish(PublishRun::fileItems({localPath("a.htm"), localPath("b.htm")}));
        });
        // Waits until the client has connected, so the cancel meets a publish under way. The
        // outcome is kept and checked after join: a QVERIFY here could return while the thread is
        // still joinable, and destroying such a std::thread ends the program.
        const bool accepted = silent.waitForNewConnection(10000);
        publisher.cancel();
        transfer.join();
        QVERIFY(accepted);
        // Both files are marked as cancelled, and the second, whose turn never came, is NotSent.
        QCOMPARE(faults(results), QList({PublishResult::Fault::Cancelled, PublishResult::Fault::Cancelled}));
        QCOMPARE(results.last().status, PublishResult::Status::NotSent);
    }

    void pathsThatClimbOutAreRefused_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("file");
        QTest::newRow("folder") << "www/../.."
                                << "a.htm";
        QTest::newRow("file") << "www"
                              << "../a.htm";
        // FTP commands end at a line break, so this name would put a second command, DELE, on the
        // control connection if it were passed on as it is.
        QTest::newRow("line break") << "www"
                                    << "a\r\nDELE index.htm";
    }
    void pathsThatClimbOutAreRefused()
    {
        QFETCH(QString, folder);
        QFETCH(QString, file);
        QTemporaryDir work;
        ServerProcess server;
        QVERIFY(startFtp(server, work.path()));
        writeFile(localPath("a.htm"), "a");
        SiteAddress site{QString("ftp://127.0.0.1:%1").arg(server.port()), User, folder};
        // checkSite sees the site but not the files. In the "folder" row the file is plain "a.htm"
        // and the folder is bad, so an error is expected; in the other rows the folder is "www"
        // and the result must be empty.
        QCOMPARE(Publisher::checkSite(site).isEmpty(), file != "a.htm");
        // The local file exists in each row, so a failure can't come from reading it; only the
        // remote side of the item varies.
        const QStringList results = statuses(publish(site, {{localPath("a.htm"), file}}));
        // The colon and space come from the prefix that statuses adds, so the check accepts both
        // "failed: " and "not sent: ".
        QVERIFY2(results.first().contains(": Palvelimen polussa"), qPrintable(results.first()));
        QVERIFY(filesUnder(work.path()).isEmpty());
    }

    void onlyChangedFilesGoTheSecondTime_data() { protocols(); }
    void onlyChangedFilesGoTheSecondTime()
    {
        const auto server = target();
        QVERIFY(server);
        const Site site{"muuttuneet", server->site, false};
        SiteStore::write(site);
        const QString folder = localPath("sivusto");
        const QList<PublishItem> items = writeSite(folder);

        // With true as the last argument a run leaves out files it knows to be unchanged. Nothing
        // is on record for this site yet, so all four are to be sent.
        PublishRun first(site, Password.toUtf8(), items, true);
        QCOMPARE(first.toSend().size(), 4);
        QCOMPARE(statuses(first.transfer(trusting())), allSent(4));
        // The next run's comparison rests on what has been recorded by now, so finish comes before
        // another PublishRun is made.
        first.finish();

        PublishRun nothing(site, Password.toUtf8(), items, true);
        QCOMPARE(nothing.toSend().size(), 0);
        QCOMPARE(nothing.unchangedCount(), 4);

        writeFile(folder + "/ali kansio/syvä/sivu #1 ä.htm", "<P>Muutettu</P>\n");
        // The comparison is made when the run is built, so the page must be changed before this
        // line. One of four files differs, and the other three stay out.
        PublishRun changed(site, Password.toUtf8(), items, true);
        QCOMPARE(changed.toSend().size(), 1);
        QCOMPARE(changed.toSend().first().remotePath, QString("ali kansio/syvä/sivu #1 ä.htm"));
        QCOMPARE(statuses(changed.transfer(trusting())), allSent(1));
        changed.finish();
        verifyPublished(*server, folder);

        // Everything, when asked for everything.
        PublishRun all(site, Password.toUtf8(), items, false);
        QCOMPARE(all.toSend().size(), 4);
        // A site moved elsewhere starts again.
        Site moved = site;
        // Keeps the site's name and changes its folder. The earlier record was made for the old
        // place, where the files still are, so all four must go again.
        moved.address.remoteFolder += "/muualla";
        SiteStore::write(moved);
        PublishRun elsewhere(moved, Password.toUtf8(), items, true);
        QCOMPARE(elsewhere.toSend().size(), 4);
    }

    // The password is in no file the program writes and in no output.
    void passwordIsNeverWrittenOrShown_data() { protocols(); }
    void passwordIsNeverWrittenOrShown()
    {
        // Static because a lambda without captures is the only kind that converts to the plain
        // function pointer Qt takes. It lives on between rows, hence the clear.
        static QStringList output;
        output.clear();
        const QtMessageHandler previous = qInstallMessageHandler(
            [](QtMsgType, const QMessageLogContext &, const QString &text) { output << text; });
        const auto server = target();
        QVERIFY(server);
        const Site site{"salainen", server->site, true};
        SiteStore::write(site);
        const QList<PublishItem> items = writeSite(localPath("sivusto"));
        QStringList messages;
        // The right password and a wrong one made from it. The wrong one contains the right one,
        // so a search for Password finds a leak of either, in success texts as well as error
        // texts.
        for (const QString &secret : {Password, Password + "x"}) {
            PublishRun run(site, secret.toUtf8(), items, false);
            for (const PublishResult &result : run.transfer(trusting()))
                messages << result.message;
            run.finish();
        }
        qInstallMessageHandler(previous);
        // Shows that the run with the wrong password really was refused, so error messages are
        // among the texts searched below.
        QVERIFY(messages.contains("Käyttäjätunnus tai salasana on väärä."));
        QStringList written = filesUnder(TestSupport::homeFolder());
        for (const QString &file : written) {
            const QByteArray bytes = readFile(TestSupport::homeFolder() + "/" + file);
            QVERIFY2(!bytes.contains(Password.toUtf8()), qPrintable(file));
        }
        // Guards the search itself: if the settings file were not in the list, the loop above
        // could pass without having looked at the file that matters.
        QVERIFY(written.contains(".config/halmetu/Kelmiko.reg"));
        // The messages from the results and the text caught by the handler are searched together
        // as one string.
        QVERIFY(!(messages + output).join('\n').contains(Password));
    }
};

// The class with Q_OBJECT is defined in this source file, so its generated moc code is included at
// the end, after the definition it refers to.
KELMIKO_TEST_MAIN(tst_Publisher)
#include "tst_publisher.moc"
