#pragma once
// What the benchmarks that run real windows share: a private X server, a
// fresh home and settings store, the program's children and their figures.

#include <QAbstractEventDispatcher>
#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace Bench {

inline double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// CLOCK_MONOTONIC, CLOCK_PROCESS_CPUTIME_ID, ...
inline long long nanoseconds(clockid_t clock)
{
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

// Runs the event loop until nothing is left to do for a few turns in a row:
// posted events, layout, paints and the window system's answers. The longest
// single pass, in nanoseconds, goes to *longestPass when given: how long a
// key press or a scroll could have waited meanwhile.
inline void settle(long long *longestPass = nullptr)
{
    for (int quietTurns = 0; quietTurns < 3;) {
        const long long passStart = nanoseconds(CLOCK_MONOTONIC);
        const bool busy = QCoreApplication::eventDispatcher()->processEvents(QEventLoop::AllEvents);
        if (longestPass)
            *longestPass = std::max(*longestPass, nanoseconds(CLOCK_MONOTONIC) - passStart);
        if (busy)
            quietTurns = 0;
        else {
            ++quietTurns;
            QThread::msleep(1);
        }
    }
}

// A field of /proc/self/status in kB ("VmRSS", "VmHWM"); -1 when missing.
inline long statusKilobytes(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray prefix = QByteArray(field) + ':';
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

// Xvfb on a display it picks itself, ended with the benchmark. Figures under
// it are comparable from one machine to the next; a desktop's are not.
// Without -noreset the server starts itself over whenever its last client
// leaves, and the next program's connection waits for that (about 200 ms
// here): a desktop always has clients, so that wait is no part of a start.
class PrivateXServer
{
public:
    PrivateXServer()
    {
        m_process.start(QStringLiteral("Xvfb"),
                        {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                         QStringLiteral("0"), QStringLiteral("1280x1024x24"), QStringLiteral("-nolisten"),
                         QStringLiteral("tcp"), QStringLiteral("-noreset")});
        if (!m_process.waitForStarted(10000))
            return;
        while (!m_process.canReadLine() && m_process.waitForReadyRead(10000)) {
        }
        const QByteArray number = m_process.readLine().trimmed();
        if (!number.isEmpty())
            m_display = QStringLiteral(":") + QString::fromLatin1(number);
        else
            std::fprintf(stderr, "Xvfb did not start (the package xvfb installs it): %s\n",
                         qPrintable(m_process.errorString()));
    }
    ~PrivateXServer()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.terminate();
        m_process.waitForFinished(5000);
    }
    PrivateXServer(const PrivateXServer &) = delete;
    PrivateXServer &operator=(const PrivateXServer &) = delete;

    // Empty when Xvfb did not start; the reason is on standard error.
    QString display() const { return m_display; }

private:
    QProcess m_process;
    QString m_display;
};

// The environment of a child on `display` with a home and settings store of
// its own under `folder`, on the X platform.
inline QProcessEnvironment childEnvironment(const QString &display, const QString &folder)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), display);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("HOME"), folder + QStringLiteral("/home"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), folder + QStringLiteral("/config"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), folder + QStringLiteral("/runtime"));
    for (const char *sub : {"/home", "/config", "/runtime"})
        QDir().mkpath(folder + QString::fromLatin1(sub));
    QFile::setPermissions(folder + QStringLiteral("/runtime"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return environment;
}

// Runs a child to its end; its standard output, or an empty text with the
// reason on standard error when it failed.
inline QByteArray runChild(const QString &program, const QStringList &arguments, const QProcessEnvironment &environment,
                           long long *startedAt = nullptr, int timeoutMilliseconds = 120000)
{
    QProcess child;
    child.setProcessEnvironment(environment);
    if (startedAt)
        *startedAt = nanoseconds(CLOCK_MONOTONIC);
    child.start(program, arguments);
    if (!child.waitForFinished(timeoutMilliseconds) || child.exitStatus() != QProcess::NormalExit
        || child.exitCode() != 0) {
        std::fprintf(stderr, "%s failed: %s\n%s\n", qPrintable(program), qPrintable(child.errorString()),
                     child.readAllStandardError().constData());
        child.kill();
        child.waitForFinished(5000);
        return {};
    }
    return child.readAllStandardOutput();
}

// The number after `key` in a child's output ("shown 123"); -1 when missing.
inline double reported(const QByteArray &output, const QByteArray &key)
{
    for (const QByteArray &line : output.split('\n')) {
        const QList<QByteArray> words = line.split(' ');
        if (words.size() == 2 && words[0] == key)
            return words[1].toDouble();
    }
    return -1;
}

// What a benchmark that runs children needs: a private X server, a fresh
// folder for its pages and the children's home, and their environment.
class ChildSetting
{
public:
    ChildSetting()
    {
        if (!m_server.display().isEmpty())
            m_environment = childEnvironment(m_server.display(), m_folder.path());
    }
    // False when the X server did not start; the reason is on standard error.
    bool ready() const { return !m_environment.isEmpty(); }
    QString filePath(const QString &name) const { return m_folder.filePath(name); }
    QString folder() const { return m_folder.path(); }
    QProcessEnvironment &environment() { return m_environment; }

private:
    PrivateXServer m_server;
    QTemporaryDir m_folder;
    QProcessEnvironment m_environment;
};

} // namespace Bench
