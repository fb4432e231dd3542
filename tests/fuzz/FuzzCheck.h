#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QString>

#include <cstdio>
#include <cstdlib>

// A property that does not hold is a finding: libFuzzer keeps the input that
// broke it and stops.
#define FUZZ_CHECK(condition)                                                                                          \
    do {                                                                                                               \
        if (!(condition)) {                                                                                            \
            std::fprintf(stderr, "%s:%d: %s does not hold\n", __FILE__, __LINE__, #condition);                         \
            std::abort();                                                                                              \
        }                                                                                                              \
    } while (false)

inline QByteArray fuzzBytes(const uint8_t *data, size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
}

// A file of this process for targets that go through the disk: in the run's
// own folder that tools/fuzz.sh names in KELMIKO_FUZZ_SCRATCH, else in memory
// (/dev/shm) where there is one, as a sync to a real disk would set the pace.
inline QString scratchFile(const QString &name)
{
    const QString shared = QStringLiteral("/dev/shm");
    QString folder = qEnvironmentVariable("KELMIKO_FUZZ_SCRATCH");
    if (folder.isEmpty())
        folder = QDir(shared).exists() ? shared : QDir::tempPath();
    return folder + QStringLiteral("/kelmiko-fuzz-%1-%2").arg(QCoreApplication::applicationPid()).arg(name);
}
