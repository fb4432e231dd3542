// Publishing over 127.0.0.1 to real servers, side by side with
// `lftp mirror -R` to the same servers in the same run: a site of 1,000
// files of 2 kB and one 100 MB file, over FTP and over SFTP, each the median
// of a few runs into a fresh remote folder; then a second "only changed
// files" publish with nothing changed.
#include "modules/PublishServers.h"

#include "PublishRun.h"
#include "SiteStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>

using namespace PublishServers;

namespace {

const QString Lftp = QStringLiteral("/usr/bin/lftp");
// More runs on a busy machine: the first argument. The second, if any, picks
// the comparisons whose name holds it ("SFTP", "100 MB").
int Runs = 3;
QString Only;

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

int filesUnder(const QString &folder)
{
    int count = 0;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        ++count;
    }
    return count;
}

[[noreturn]] void fail(const QString &what)
{
    std::fprintf(stderr, "%s\n", qPrintable(what));
    std::exit(1);
}

// Seconds for one publish of the items to the site; every file must arrive.
double publishSeconds(const Site &site, const QList<PublishItem> &items, bool onlyChanged, int *sent = nullptr)
{
    QElapsedTimer clock;
    clock.start();
    PublishRun run(site, Password.toUtf8(), items, onlyChanged);
    Publisher::Callbacks callbacks;
    callbacks.trustHostKey = [](const HostKeyQuestion &) { return true; };
    const QList<PublishResult> results = run.transfer(callbacks);
    run.finish();
    const double seconds = clock.nsecsElapsed() / 1e9;
    for (const PublishResult &result : results) {
        if (result.status != PublishResult::Status::Sent)
            fail(result.remotePath + ": " + result.message);
    }
    if (sent)
        *sent = int(results.size());
    return seconds;
}

// Seconds for `lftp mirror -R` of a folder to a remote folder, one connection.
double lftpSeconds(const QString &open, const QString &localFolder, const QString &remoteFolder)
{
    const QString script = QStringLiteral("set net:max-retries 1; set ftp:ssl-allow no; %1; mirror -R \"%2\" \"%3\"")
                               .arg(open, localFolder, remoteFolder);
    QProcess lftp;
    lftp.setProcessChannelMode(QProcess::MergedChannels);
    QElapsedTimer clock;
    clock.start();
    lftp.start(Lftp, {"-c", script});
    if (!lftp.waitForFinished(600000) || lftp.exitStatus() != QProcess::NormalExit || lftp.exitCode() != 0)
        fail("lftp failed: " + QString::fromLocal8Bit(lftp.readAll()));
    return clock.nsecsElapsed() / 1e9;
}

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

// One server both sides publish to, each run into a folder of its own.
struct Side
{
    QString name;
    QString address;
    QString user;
    QString keyFile;
    QString remoteRoot;    // as the server names it
    QString publishedRoot; // the same folder on this machine
    QString lftpOpen;
};

void compare(const Side &side, const QString &what, const QString &folder, const QList<PublishItem> &items)
{
    static int folders = 0;
    if (!(side.name + ' ' + what).contains(Only))
        return;
    QList<double> ours;
    QList<double> theirs;
    const bool haveLftp = QFileInfo(Lftp).isExecutable();
    for (int run = 0; run < Runs; ++run) {
        const QString remote = QStringLiteral("ajo%1").arg(++folders);
        const Site site{
            side.name + remote, {side.address, side.user, side.remoteRoot + remote, {}, side.keyFile}, false};
        SiteStore::write(site);
        ours << publishSeconds(site, items, false);
        if (filesUnder(side.publishedRoot + remote) != items.size())
            fail("our publish did not arrive whole");
        if (!haveLftp)
            continue;
        const QString lftpRemote = QStringLiteral("lftp%1").arg(folders);
        theirs << lftpSeconds(side.lftpOpen, folder, side.remoteRoot + lftpRemote);
        if (filesUnder(side.publishedRoot + lftpRemote) != items.size())
            fail("lftp's mirror did not arrive whole");
    }
    std::printf("%-5s %-26s ours %7.2f s", qPrintable(side.name), qPrintable(what), median(ours));
    if (haveLftp)
        std::printf("   lftp %7.2f s   ratio %5.2f\n", median(theirs), median(ours) / median(theirs));
    else
        std::printf("   (lftp missing at %s: no ratio)\n", qPrintable(Lftp));
    std::fflush(stdout);
}

} // namespace

int main(int argc, char *argv[])
{
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", home.filePath("config").toUtf8());
    QCoreApplication app(argc, argv);
    if (argc > 1)
        Runs = qMax(1, QByteArray(argv[1]).toInt());
    if (argc > 2)
        Only = QString::fromLocal8Bit(argv[2]);
    std::printf("Medians of %d runs, each into a fresh remote folder over one connection.\n", Runs);

    QTemporaryDir work;
    const QString siteFolder = work.filePath("sivusto");
    const QByteArray page(2048, 'x');
    for (int i = 0; i < 1000; ++i) {
        if (!writeFile(QString("%1/osa%2/sivu%3.htm").arg(siteFolder).arg(i / 100).arg(i), page))
            return 1;
    }
    const QList<PublishItem> items = PublishRun::folderItems(siteFolder);
    const QString bigFolder = work.filePath("suuri");
    if (!writeFile(bigFolder + "/suuri.bin", QByteArray(100 << 20, 'k')))
        return 1;
    const QList<PublishItem> big = PublishRun::folderItems(bigFolder);

    ServerProcess ftp;
    const QString ftpRoot = work.filePath("ftp");
    QDir().mkpath(ftpRoot);
    if (!startFtp(ftp, ftpRoot))
        return 1;
    const QString ftpAddress = QString("ftp://127.0.0.1:%1").arg(ftp.port());
    const Side ftpSide{"FTP",
                       ftpAddress,
                       User,
                       {},
                       "/",
                       ftpRoot + "/",
                       QString("open -u \"%1,%2\" %3").arg(User, Password, ftpAddress)};

    ServerProcess sshd;
    SshSetup ssh;
    if (!startSftp(sshd, work.path(), &ssh))
        return 1;
    // lftp signs in through ssh, which cannot be given the passphrase: a copy without one.
    const QString lftpKey = work.filePath("lftp_key");
    if (!QFile::copy(ssh.clientKeyFile, lftpKey)
        || QProcess::execute("ssh-keygen", {"-q", "-p", "-P", Password, "-N", "", "-f", lftpKey}) != 0)
        return 1;
    const QString sftpAddress = QString("sftp://127.0.0.1:%1").arg(sshd.port());
    const QString sftpRoot = work.filePath("sftp") + "/";
    const Side sftpSide{"SFTP",
                        sftpAddress,
                        ssh.user,
                        ssh.clientKeyFile,
                        sftpRoot,
                        sftpRoot,
                        QString("set sftp:connect-program \"ssh -a -x -i %1 -o StrictHostKeyChecking=no "
                                "-o UserKnownHostsFile=/dev/null\"; open -u \"%2,-\" %3")
                            .arg(lftpKey, ssh.user, sftpAddress)};

    for (const Side &side : {ftpSide, sftpSide}) {
        compare(side, "1000 files of 2 kB", siteFolder, items);
        compare(side, "one 100 MB file", bigFolder, big);
    }

    const Site again{"uudelleen", {ftpAddress, User, "uudelleen"}, false};
    SiteStore::write(again);
    publishSeconds(again, items, true);
    int sent = -1;
    const double unchanged = publishSeconds(again, items, true, &sent);
    std::printf("FTP   only changed files, nothing changed (%d sent): %.3f s\n", sent, unchanged);
    return 0;
}
