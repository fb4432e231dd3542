// The publisher against real servers on 127.0.0.1: FTP, FTP with explicit
// TLS, SFTP and WebDAV over http and https.
#include "PublishServers.h"
#include "support/TestSupport.h"

#include "PublishRun.h"
#include "Publisher.h"
#include "SiteStore.h"
#include "platform/TRegistry.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

using namespace PublishServers;

namespace {

const QString RemoteFolder = QStringLiteral("sivusto/www");

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<puuttuu>");
}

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
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next().mid(folder.size() + 1);
    files.sort();
    return files;
}

// A running server and the site that publishes to it; the remote folder of
// the site is `published` on this machine.
struct Target
{
    QTemporaryDir folder;
    ServerProcess server;
    SiteAddress site;
    Certificates certificates;
    SshSetup ssh;
    QString root;
    QString published;
};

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
    if (protocol.startsWith("ftp")) {
        started = startFtp(target->server, target->root, tls ? &target->certificates : nullptr);
        target->site.remoteFolder = RemoteFolder;
        target->published = target->root + "/" + RemoteFolder;
    } else if (protocol == "sftp") {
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
    Publisher::Callbacks callbacks;
    callbacks.trustHostKey = [questions](const HostKeyQuestion &) {
        if (questions)
            ++*questions;
        return true;
    };
    return callbacks;
}

QList<PublishResult> publish(const SiteAddress &site, const QList<PublishItem> &items,
                             Publisher::Callbacks callbacks = trusting(), const QString &secret = Password)
{
    Publisher publisher(site, secret.toUtf8(), SiteStore::knownHostsFile());
    publisher.setCallbacks(std::move(callbacks));
    return publisher.publish(items);
}

QStringList statuses(const QList<PublishResult> &results)
{
    QStringList out;
    for (const PublishResult &result : results) {
        out << (result.status == PublishResult::Status::Sent ? QStringLiteral("sent")
                : result.status == PublishResult::Status::Failed ? QStringLiteral("failed: ") + result.message
                                                                 : QStringLiteral("not sent: ") + result.message);
    }
    return out;
}

QStringList allSent(qsizetype count)
{
    return QStringList(count, QStringLiteral("sent"));
}

} // namespace

class tst_Publisher : public TestSupport::TestCase
{
    Q_OBJECT

    QTemporaryDir local;
    QString localPath(const QString &name) const { return local.filePath(name); }

    void protocols()
    {
        QTest::addColumn<QString>("protocol");
        for (const char *protocol : {"ftp", "ftps", "sftp", "http", "https"})
            QTest::newRow(protocol) << QString::fromLatin1(protocol);
    }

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
        QByteArray everyByte;
        for (int i = 0; i < 256; ++i)
            everyByte += char(i);
        writeFile(folder + "/index.htm", "<HTML>etusivu</HTML>\n");
        writeFile(folder + "/kuvat/logo.gif", everyByte.repeated(40));
        writeFile(folder + "/ali kansio/syvä/sivu #1 ä.htm", "<P>Hyvää päivää</P>\n");
        writeFile(folder + "/tyhjä.txt", "");
        return PublishRun::folderItems(folder);
    }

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
        QFETCH(bool, drop);
        const auto server = target();
        QVERIFY(server);
        Site site{"testi", server->site, false};
        SiteStore::write(site);
        const QString page = localPath("suuri.htm");
        const QByteArray old = bigFile('a', 1 << 20);
        writeFile(page, old);
        const QList<PublishItem> big = PublishRun::fileItems({page});
        QCOMPARE(statuses(publish(server->site, big)), allSent(1));

        writeFile(page, bigFile('b', 64 << 20));
        PublishRun run(site, Password.toUtf8(), big, true);
        Publisher::Callbacks callbacks = trusting();
        bool stopped = false;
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
        QVERIFY(stopped);
        QCOMPARE(results.first().status, PublishResult::Status::Failed);
        QVERIFY2(drop || results.first().message == "Peruttu.", qPrintable(results.first().message));
        QCOMPARE(readFile(server->published + "/suuri.htm"), old);
        QVERIFY(SiteStore::pendingTemporaries("testi").contains(".kelmiko-suuri.htm.osittainen"));

        if (drop) {
            server->server.stop();
            QVERIFY(server->server.restart());
        }
        // A publish of other files to the site removes the temporary.
        const QString other = localPath("muu.htm");
        writeFile(other, "<P>muu</P>");
        PublishRun next(site, Password.toUtf8(), PublishRun::fileItems({other}), true);
        QCOMPARE(statuses(next.transfer(trusting())), allSent(1));
        next.finish();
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
        const QList<PublishItem> items = writeSite(localPath("sivusto"));
        const QList<PublishResult> results = publish(server->site, items, trusting(), "väärä");
        QCOMPARE(results.first().message, QString("Käyttäjätunnus tai salasana on väärä."));
        QCOMPARE(results.first().status, PublishResult::Status::Failed);
        for (const PublishResult &result : results.mid(1))
            QCOMPARE(result.status, PublishResult::Status::NotSent);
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
        server->site.caFile.clear();
        const QList<PublishItem> items = writeSite(localPath("sivusto"));
        const QList<PublishResult> results = publish(server->site, items);
        QCOMPARE(results.first().message, QString("Palvelimen varmennetta ei voitu todentaa, yhteys katkaistiin."));
        QCOMPARE(statuses(results).mid(1), QStringList(3, "not sent: " + results.first().message));
        QVERIFY(filesUnder(server->root).isEmpty());
    }

    // Trusted only when the user accepts it, then remembered; a key other
    // than the one remembered is refused without a question.
    void unknownHostKeyIsRefusedThenAcceptedAndRemembered()
    {
        QTemporaryDir work;
        ServerProcess server;
        SshSetup ssh;
        QVERIFY(startSftp(server, work.path(), &ssh));
        const SiteAddress site{QString("sftp://127.0.0.1:%1").arg(server.port()), ssh.user, work.filePath("www"),
                               {}, ssh.clientKeyFile};
        writeFile(localPath("a.htm"), "a");
        const QList<PublishItem> items = PublishRun::fileItems({localPath("a.htm")});
        QList<HostKeyQuestion> questions;
        bool trust = false;
        Publisher::Callbacks callbacks;
        callbacks.trustHostKey = [&](const HostKeyQuestion &question) {
            questions << question;
            return trust;
        };
        QCOMPARE(statuses(publish(site, items, callbacks)),
                 QStringList{"failed: Palvelimen SSH-avainta ei hyväksytty."});
        QCOMPARE(questions.size(), 1);
        QCOMPARE(questions.first().fingerprint, ssh.hostKeyFingerprint);
        QCOMPARE(questions.first().keyType, QString("ED25519"));
        QCOMPARE(questions.first().host, QString("127.0.0.1"));
        QVERIFY(!QFileInfo::exists(work.filePath("www/a.htm")));

        trust = true;
        QCOMPARE(statuses(publish(site, items, callbacks)), allSent(1));
        QCOMPARE(questions.size(), 2);
        QCOMPARE(statuses(publish(site, items, callbacks)), allSent(1));
        QCOMPARE(questions.size(), 2);
        QCOMPARE(readFile(work.filePath("www/a.htm")), QByteArray("a"));

        // Another server with a key of its own at the same address.
        server.stop();
        QTemporaryDir otherWork;
        SshSetup other;
        QVERIFY(startSftp(server, otherWork.path(), &other, site.address.section(':', -1).toUShort()));
        SiteAddress otherSite = site;
        otherSite.keyFile = other.clientKeyFile;
        writeFile(localPath("a.htm"), "b");
        QCOMPARE(statuses(publish(otherSite, items, callbacks)),
                 QStringList{"failed: Palvelimen SSH-avainta ei hyväksytty."});
        QCOMPARE(questions.size(), 2);
        QCOMPARE(readFile(work.filePath("www/a.htm")), QByteArray("a"));
    }

    void aHostThatRefusesOrDoesNotExist_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("message");
        const QString port = QString::number(freePort());
        for (const char *scheme : {"ftp", "ftps", "sftp", "http", "https"})
            QTest::addRow("%s refused", scheme) << QString("%1://127.0.0.1:%2").arg(scheme, port)
                                               << "Palvelimeen ei saatu yhteyttä.";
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
        QVERIFY(startFtp(server, root, nullptr, 0, 1));
        SiteAddress site{QString("ftp://127.0.0.1:%1").arg(server.port()), User, "www"};
        writeFile(localPath("pieni.htm"), "vanha");
        QCOMPARE(statuses(publish(site, PublishRun::fileItems({localPath("pieni.htm")}))), allSent(1));
        writeFile(localPath("pieni.htm"), bigFile('x', 2 << 20));
        writeFile(localPath("poistettu.htm"), "x");
        writeFile(localPath("toinen.htm"), "toinen");
        const QList<PublishItem> items = PublishRun::fileItems(
            {localPath("pieni.htm"), localPath("poistettu.htm"), localPath("toinen.htm")});
        QFile::remove(localPath("poistettu.htm"));
        const QStringList results = statuses(publish(site, items));
        // The quota fills up with the big file.
        QCOMPARE(results.at(0), QString("failed: Palvelimen levy on täynnä."));
        QVERIFY2(results.at(1).startsWith("failed: Tiedostoa ei voitu lukea"), qPrintable(results.at(1)));
        QCOMPARE(results.at(2), QString("sent"));
        QCOMPARE(readFile(root + "/www/pieni.htm"), QByteArray("vanha"));
        QCOMPARE(readFile(root + "/www/toinen.htm"), QByteArray("toinen"));

        // A folder the server's user may not write to.
        site.remoteFolder = "lukittu";
        QCOMPARE(statuses(publish(site, PublishRun::fileItems({localPath("toinen.htm")}))),
                 QStringList{"failed: Palvelin ei hyväksynyt tiedostoa."});
        QVERIFY(filesUnder(root + "/lukittu").isEmpty());
    }

    void pathsThatClimbOutAreRefused_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("file");
        QTest::newRow("folder") << "www/../.." << "a.htm";
        QTest::newRow("file") << "www" << "../a.htm";
        QTest::newRow("line break") << "www" << "a\r\nDELE index.htm";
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
        QCOMPARE(Publisher::checkSite(site).isEmpty(), file != "a.htm");
        const QStringList results = statuses(publish(site, {{localPath("a.htm"), file}}));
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

        PublishRun first(site, Password.toUtf8(), items, true);
        QCOMPARE(first.toSend().size(), 4);
        QCOMPARE(statuses(first.transfer(trusting())), allSent(4));
        first.finish();

        PublishRun nothing(site, Password.toUtf8(), items, true);
        QCOMPARE(nothing.toSend().size(), 0);
        QCOMPARE(nothing.unchangedCount(), 4);

        writeFile(folder + "/ali kansio/syvä/sivu #1 ä.htm", "<P>Muutettu</P>\n");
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
        moved.address.remoteFolder += "/muualla";
        SiteStore::write(moved);
        PublishRun elsewhere(moved, Password.toUtf8(), items, true);
        QCOMPARE(elsewhere.toSend().size(), 4);
    }

    // The password is in no file the program writes and in no output.
    void passwordIsNeverWrittenOrShown_data() { protocols(); }
    void passwordIsNeverWrittenOrShown()
    {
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
        for (const QString &secret : {Password, Password + "x"}) {
            PublishRun run(site, secret.toUtf8(), items, false);
            for (const PublishResult &result : run.transfer(trusting()))
                messages << result.message;
            run.finish();
        }
        qInstallMessageHandler(previous);
        QVERIFY(messages.contains("Käyttäjätunnus tai salasana on väärä."));
        QStringList written = filesUnder(TestSupport::homeFolder());
        for (const QString &file : written) {
            const QByteArray bytes = readFile(TestSupport::homeFolder() + "/" + file);
            QVERIFY2(!bytes.contains(Password.toUtf8()), qPrintable(file));
        }
        QVERIFY(written.contains(".config/halmetu/Kelmiko.reg"));
        QVERIFY(!(messages + output).join('\n').contains(Password));
    }
};

KELMIKO_TEST_MAIN(tst_Publisher)
#include "tst_publisher.moc"
