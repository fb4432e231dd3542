// The built program as the user starts it: how often a start and its end
// read and write the settings store, and what the launcher leaves behind.
#include "BenchSupport.h"
#include "platform/DamagedStores.h"
#include "support/TestSupport.h"

#include "core/TRegistry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <csignal>
#include <sys/inotify.h>
#include <unistd.h>

namespace {

const QString StoreName = QStringLiteral("Kelmiko.reg");

QByteArray ordinaryStore()
{
    return DamagedStores::Header
        + "\n[HKEY_CURRENT_USER\\software\\halmetu\\Kelmiko]\n"
          "\"Kertaa\"=dword:00000007\n\"Top\"=dword:00000064\n\"Left\"=dword:00000064\n"
          "\"Height\"=dword:00000190\n\"Width\"=dword:00000258\n"
          "\"MRU1\"=\"/tmp/a.htm\"\n\"MRU2\"=\"\"\n\"MRU3\"=\"\"\n\"MRU4\"=\"\"\n\"MRU5\"=\"\"\n"
          "\"Projektii\"=dword:00000001\n\"msie\"=dword:00000001\n\"Fontti\"=\"Monospace\"\n"
          "\n[HKEY_CURRENT_USER\\software\\halmetu\\Kelmiko\\Temps]\n\"Perus\"=\"/tmp/perus.htm\"\n";
}

// The same with five values of a megabyte each under a key of its own: about
// 5 MB, each line within the reader's limit.
QByteArray fiveMegabyteStore()
{
    QByteArray store = ordinaryStore() + "\n[HKEY_CURRENT_USER\\software\\halmetu\\Kelmiko\\Suuri]\n";
    for (int i = 0; i < 5; ++i)
        store += "\"Arvo" + QByteArray::number(i) + "\"=\"" + QByteArray(1000000, 'x') + "\"\n";
    return store;
}

struct StoreTouches
{
    int reads = 0;
    int writes = 0;
};

// Counts through inotify what happens to the store file in its folder: an
// open that does not write is a read; a file renamed over it, or the file
// written in place, is a write.
class StoreWatch final
{
public:
    explicit StoreWatch(const QString &folder)
        : m_fd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        if (m_fd >= 0)
            m_ok = inotify_add_watch(m_fd, QFile::encodeName(folder).constData(),
                                     IN_OPEN | IN_CLOSE_WRITE | IN_MOVED_TO)
                >= 0;
    }
    ~StoreWatch()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    StoreWatch(const StoreWatch &) = delete;
    StoreWatch &operator=(const StoreWatch &) = delete;

    bool ok() const { return m_ok; }

    StoreTouches touches() const
    {
        StoreTouches seen;
        int opens = 0;
        alignas(inotify_event) char buffer[1 << 16];
        for (ssize_t got; (got = ::read(m_fd, buffer, sizeof buffer)) > 0;) {
            for (char *at = buffer; at < buffer + got;) {
                const auto *event = reinterpret_cast<const inotify_event *>(at);
                at += sizeof(inotify_event) + event->len;
                if (event->len == 0 || QFile::decodeName(event->name) != StoreName)
                    continue;
                opens += (event->mask & IN_OPEN) ? 1 : 0;
                if (event->mask & IN_CLOSE_WRITE) {
                    --opens;
                    ++seen.writes;
                }
                seen.writes += (event->mask & IN_MOVED_TO) ? 1 : 0;
            }
        }
        seen.reads = opens;
        return seen;
    }

private:
    int m_fd;
    bool m_ok = false;
};

QProcessEnvironment programEnvironment(const char *reportShown)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("KELMIKO_REPORT_SHOWN"), QString::fromLatin1(reportShown));
    return environment;
}

// The program's children that have ended and wait to be collected.
QStringList zombieChildren(qint64 pid)
{
    QStringList zombies;
    const QString tasks = QStringLiteral("/proc/%1/task").arg(pid);
    for (const QString &task : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile children(tasks + u'/' + task + QStringLiteral("/children"));
        if (!children.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray &child : children.readAll().split(' ')) {
            QFile stat(QStringLiteral("/proc/%1/stat").arg(QString::fromLatin1(child.trimmed())));
            if (child.trimmed().isEmpty() || !stat.open(QIODevice::ReadOnly))
                continue;
            const QByteArray line = stat.readAll();
            // "pid (name) state ...": the name may hold spaces and parentheses.
            if (line.mid(line.lastIndexOf(')') + 2, 1) == "Z")
                zombies.append(QString::fromLatin1(line.left(line.lastIndexOf(')') + 1)));
        }
    }
    return zombies;
}

} // namespace

class tst_Startup : public TestSupport::TestCase
{
    Q_OBJECT

private slots:
    void storeIsReadOnceAndWrittenOnceOverAStartAndItsEnd_data()
    {
        QTest::addColumn<QByteArray>("store");
        QTest::addColumn<int>("reads");
        QTest::newRow("ordinary store") << ordinaryStore() << 1;
        QTest::newRow("no store yet") << QByteArray() << 0;
        QTest::newRow("5 MB store") << fiveMegabyteStore() << 1;
    }

    // The end of the run writes the usage count, so there is always one write.
    void storeIsReadOnceAndWrittenOnceOverAStartAndItsEnd()
    {
        QFETCH(QByteArray, store);
        QFETCH(int, reads);
        const QString folder = QFileInfo(TRegistry::storePath()).absolutePath();
        QVERIFY(QDir().mkpath(folder));
        if (!store.isEmpty()) {
            QFile file(TRegistry::storePath());
            QVERIFY(file.open(QIODevice::WriteOnly));
            QCOMPARE(file.write(store), store.size());
        }
        const StoreWatch watch(folder);
        QVERIFY(watch.ok());

        QProcess program;
        program.setProcessEnvironment(programEnvironment("1"));
        program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        program.start(QStringLiteral(KELMIKO_TEST_PROGRAM), {});
        QVERIFY(program.waitForFinished(60000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
        QVERIFY(program.readAllStandardOutput().contains("shown "));

        const StoreTouches touched = watch.touches();
        QCOMPARE(touched.reads, reads);
        QCOMPARE(touched.writes, 1);
        TRegistry registry;
        QVERIFY(registry.OpenKey(QStringLiteral("\\software\\halmetu\\Kelmiko"), false));
        QCOMPARE(registry.ReadInteger(QStringLiteral("Kertaa")), store.isEmpty() ? 1 : 8);
        if (store.size() > 1000000) {
            QVERIFY(registry.OpenKey(QStringLiteral("\\software\\halmetu\\Kelmiko\\Suuri"), false));
            QCOMPARE(registry.ReadString(QStringLiteral("Arvo4")), QString(1000000, u'x'));
        }
    }

    // The launcher's picture is kept by a process that the editor does not
    // have to collect: none of its children is left ended and uncollected.
    void launcherLeavesNoZombieBehind()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty())
            QSKIP("Xvfb is missing (tools/kelmiko.sh installs it)");
        const Bench::PrivateXServer server;
        QVERIFY2(!server.display().isEmpty(), "Xvfb did not start");
        QProcessEnvironment environment = programEnvironment("keep-running");
        environment.insert(QStringLiteral("DISPLAY"), server.display());
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));

        QProcess program;
        program.setProcessEnvironment(environment);
        program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        program.start(QStringLiteral(KELMIKO_TEST_PROGRAM), {});
        QByteArray output;
        QTRY_VERIFY_WITH_TIMEOUT((output += program.readAllStandardOutput()).contains("shown "), 60000);
        // The early picture was up, so its keeper ran and has ended by now.
        QVERIFY2(output.contains("splash "), output.constData());
        const QStringList zombies = zombieChildren(program.processId());
        ::kill(pid_t(program.processId()), SIGTERM);
        QVERIFY(program.waitForFinished(30000));
        QVERIFY2(zombies.isEmpty(), qPrintable(zombies.join(u' ')));
    }
};

KELMIKO_TEST_MAIN(tst_Startup)
#include "tst_startup.moc"
