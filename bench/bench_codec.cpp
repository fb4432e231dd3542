// The text layer on a 20 MB document: Windows-1252 and UTF-8 decode and
// encode speed, and the time it takes to decide a page's encoding.
#include "core/TextFile.h"
#include "core/Windows1252.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <ctime>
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
    // The thread's own processor time: on a machine busy with other work
    // the clock on the wall also counts the time others had.
    double processorBest = 1e9;
};

double processorSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + now.tv_nsec / 1e9;
}

template<typename Work>
Timing time(Work &&work)
{
    Timing timing;
    for (int run = 0; run < 5; ++run) {
        QElapsedTimer timer;
        const double processorAtStart = processorSeconds();
        timer.start();
        work();
        const double seconds = timer.nsecsElapsed() / 1e9;
        timing.processorBest = std::min(timing.processorBest, processorSeconds() - processorAtStart);
        if (run == 0)
            timing.first = seconds;
        timing.best = std::min(timing.best, seconds);
    }
    return timing;
}

void report(const char *what, double megabytes, const Timing &timing)
{
    std::printf("%-38s %8.0f MB/s (processor time: %6.0f MB/s; first run, fresh memory: %6.0f MB/s)\n", what,
                megabytes / timing.best, megabytes / timing.processorBest, megabytes / timing.first);
}

void reportTime(const char *what, const Timing &timing)
{
    std::printf("%-38s %8.2f ms (processor time: %6.2f ms; first run: %6.2f ms)\n", what, timing.best * 1e3,
                timing.processorBest * 1e3, timing.first * 1e3);
}

// The same page as UTF-8, cut to the same size at a character's end.
QByteArray asUtf8(const QByteArray &windows1252, qsizetype size)
{
    QByteArray bytes = Windows1252::decode(windows1252).toUtf8();
    bytes.truncate(size);
    while (!QByteArrayView(bytes).isValidUtf8())
        bytes.chop(1);
    return bytes;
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
    report("document encode, LF to CRLF:", megabytes,
           time([&] { encoded = encodeTextFile(text, LineBreak::CRLF, TextEncoding::Windows1252); }));
    const bool windows1252Kept = encoded == bytes;

    // UTF-8 of the same text, about one character in eight outside ASCII.
    const QByteArray utf8 = asUtf8(bytes, bytes.size());
    const QByteArray lfUtf8 = QByteArray(utf8).replace("\r\n", "\n");
    const QByteArray ascii = "<meta charset=\"utf-8\">\n" + QByteArray(bytes.size() - 23, 'a');
    QString utf8Text;
    QByteArray utf8Encoded;
    TextEncoding decided = TextEncoding::Windows1252;
    std::printf("\nDeciding the encoding of a 20 MB page (goal: under 10 ms):\n");
    reportTime("  UTF-8 page, read to the end:", time([&] { decided = detectEncoding(utf8); }));
    const bool utf8Decided = decided == TextEncoding::Utf8;
    reportTime("  ASCII page declaring UTF-8:", time([&] { decided = detectEncoding(ascii); }));
    const bool asciiDecided = decided == TextEncoding::Utf8;
    reportTime("  Windows-1252 page:", time([&] { decided = detectEncoding(bytes); }));
    const bool windows1252Decided = decided == TextEncoding::Windows1252;
    std::printf("\nUTF-8, 20 MB (goal: 500 MB/s or more each way):\n");
    report("  document decode, decision included:", megabytes, time([&] { utf8Text = decodeTextFile(lfUtf8).text; }));
    report("  document encode:", megabytes,
           time([&] { utf8Encoded = encodeTextFile(utf8Text, LineBreak::LF, TextEncoding::Utf8); }));
    report("  document decode, CRLF to LF:", megabytes, time([&] { utf8Text = decodeTextFile(utf8).text; }));
    report("  document encode, LF to CRLF:", megabytes,
           time([&] { utf8Encoded = encodeTextFile(utf8Text, LineBreak::CRLF, TextEncoding::Utf8); }));
    const bool utf8Kept = utf8Encoded == utf8;
    return windows1252Kept && utf8Kept && utf8Decided && asciiDecided && windows1252Decided ? 0 : 1;
}
