// Publishing over 127.0.0.1 to real servers: a site of 1,000 files of 2 kB
// over FTP and over SFTP, one 100 MB file over FTP, and a second "only
// changed files" publish with nothing changed.
#include "modules/PublishServers.h"

#include "PublishRun.h"
#include "SiteStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

using namespace PublishServers;

namespace {

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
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
        if (result.status != PublishResult::Status::Sent) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(result.remotePath), qPrintable(result.message));
            std::exit(1);
        }
    }
    if (sent)
        *sent = int(results.size());
    return seconds;
}

} // namespace

int main(int argc, char *argv[])
{
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", home.filePath("config").toUtf8());
    QCoreApplication app(argc, argv);

    QTemporaryDir work;
    const QString siteFolder = work.filePath("sivusto");
    const QByteArray page(2048, 'x');
    for (int i = 0; i < 1000; ++i) {
        if (!writeFile(QString("%1/osa%2/sivu%3.htm").arg(siteFolder).arg(i / 100).arg(i), page))
            return 1;
    }
    const QList<PublishItem> items = PublishRun::folderItems(siteFolder);

    ServerProcess ftp;
    QDir().mkpath(work.filePath("ftp"));
    if (!startFtp(ftp, work.filePath("ftp")))
        return 1;
    const Site ftpSite{"ftp", {QString("ftp://127.0.0.1:%1").arg(ftp.port()), User, "www"}, false};
    SiteStore::write(ftpSite);
    std::printf("FTP, 1000 files of 2 kB, one connection: %.2f s\n", publishSeconds(ftpSite, items, true));
    int sent = -1;
    const double unchanged = publishSeconds(ftpSite, items, true, &sent);
    std::printf("FTP, only changed files, nothing changed (%d sent): %.3f s\n", sent, unchanged);

    ServerProcess sshd;
    SshSetup ssh;
    if (!startSftp(sshd, work.filePath(""), &ssh))
        return 1;
    const Site sftpSite{"sftp",
                        {QString("sftp://127.0.0.1:%1").arg(sshd.port()), ssh.user, work.filePath("sftp"), {},
                         ssh.clientKeyFile},
                        false};
    SiteStore::write(sftpSite);
    std::printf("SFTP, 1000 files of 2 kB, one connection: %.2f s\n", publishSeconds(sftpSite, items, true));

    const QString big = work.filePath("suuri.bin");
    if (!writeFile(big, QByteArray(100 << 20, 'k')))
        return 1;
    const double seconds = publishSeconds(ftpSite, PublishRun::fileItems({big}), false);
    std::printf("FTP, one 100 MB file: %.2f s, %.0f MB/s\n", seconds, 100 / seconds);
    return 0;
}
