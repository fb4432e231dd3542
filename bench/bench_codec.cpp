// Windows-1252 decode and encode speed on a 20 MB document.
#include "platform/TextFile.h"
#include "platform/Windows1252.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <malloc.h>

namespace {
QByteArray makeDocument(qsizetype size)
{
    const QByteArray line = "<TR><TD>Hyv\xe4\xe4 p\xe4iv\xe4\xe4 \x80 &amp; <B>lihavoitu</B></TD></TR>\r\n";
    QByteArray bytes;
    bytes.reserve(size + line.size());
    while (bytes.size() < size)
        bytes += line;
    bytes.truncate(size);
    return bytes;
}

struct Timing
{
    double first = 0; // includes faulting in fresh memory
    double best = 1e9;
};

template<typename Work>
Timing time(Work &&work)
{
    Timing timing;
    for (int run = 0; run < 5; ++run) {
        QElapsedTimer timer;
        timer.start();
        work();
        const double seconds = timer.nsecsElapsed() / 1e9;
        if (run == 0)
            timing.first = seconds;
        timing.best = std::min(timing.best, seconds);
    }
    return timing;
}

void report(const char *what, double megabytes, const Timing &timing)
{
    std::printf("%-38s %8.0f MB/s (first run, fresh memory: %6.0f MB/s)\n", what, megabytes / timing.best,
                megabytes / timing.first);
}
} // namespace

int main(int argc, char *argv[])
{
    // Keep freed buffers in the heap: on this machine faulting in fresh
    // pages costs far more than the conversion itself.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 1024 * 1024 * 1024);
    QCoreApplication app(argc, argv);
    const QByteArray bytes = makeDocument(20 * 1024 * 1024);
    const double megabytes = bytes.size() / (1024.0 * 1024.0);
    QString text;
    QByteArray encoded;
    report("Windows-1252 decode, 20 MB:", megabytes, time([&] { text = Windows1252::decode(bytes); }));
    report("Windows-1252 encode, 20 MB:", megabytes, time([&] { encoded = Windows1252::encode(text); }));
    report("document decode, CRLF to LF:", megabytes, time([&] { text = decodeTextFile(bytes).text; }));
    report("document encode, LF to CRLF:", megabytes, time([&] { encoded = encodeTextFile(text, LineBreak::CRLF); }));
    return encoded == bytes ? 0 : 1;
}
