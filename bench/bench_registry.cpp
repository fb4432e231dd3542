// Loading the settings store: damaged stores of deeply nested key paths, which
// must be refused at once, and large stores that must load in time linear in
// their size. Prints the median of five loads of each, and one write.
#include "BenchSupport.h"
#include "platform/DamagedStores.h"

#include "core/TRegistry.h"
#include "platform/Dialogs.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>

#include <cstdio>

namespace {

// The escapes leave single backslashes, one of them leading: \software\halmetu\Kelmiko.
const QString SettingsKey = QStringLiteral("\\software\\halmetu\\Kelmiko");

void writeStore(const QByteArray &bytes)
{
    // QFile makes no folders, so without this the first write into the fresh temporary folder
    // would fail.
    QDir().mkpath(QFileInfo(TRegistry::storePath()).absolutePath());
    // WriteOnly empties an existing file, so a short store leaves no tail of a longer one. The
    // file is closed on return, before a caller starts its timer.
    QFile file(TRegistry::storePath());
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        std::fprintf(stderr, "cannot write %s\n", qPrintable(TRegistry::storePath()));
}

// A broken store is set aside at every load, so each load gets a fresh copy.
double medianLoadMs(const QByteArray &bytes, bool *setAside)
{
    std::vector<double> times;
    for (int run = 0; run < 5; ++run) {
        writeStore(bytes);
        QElapsedTimer timer;
        timer.start();
        // The answer is dropped: the call is there to make a new object read the store. The
        // temporary is also destroyed within the timed span.
        TRegistry().KeyExists(SettingsKey);
        // Nanoseconds to milliseconds: 2,500,000 becomes 2.5. The look at the file comes after the
        // reading, so it adds nothing to the figure; the flag keeps what the last run found.
        times.push_back(timer.nsecsElapsed() / 1e6);
        *setAside = !QFileInfo::exists(TRegistry::storePath());
    }
    return Bench::median(times);
}

void reportLoad(const char *what, const QByteArray &bytes)
{
    bool setAside = false;
    const double ms = medianLoadMs(bytes, &setAside);
    std::printf("%-40s %9lld bytes %9.2f ms  %s\n", what, static_cast<long long>(bytes.size()), ms,
                setAside ? "set aside as damaged" : "loaded");
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir folder;
    // Must come before the first use of the store path, or the user's own settings would be
    // overwritten.
    qputenv("XDG_CONFIG_HOME", folder.path().toLocal8Bit());
    int notices = 0;
    Dialogs::Handlers handlers;
    // Counts instead of opening a box, which a QCoreApplication could not show. It holds a
    // reference to the counter, which must outlive it.
    handlers.messageBox = [&notices](const QString &, const QString &, QMessageBox::Icon,
                                     QMessageBox::StandardButtons) {
        ++notices;
        return QMessageBox::Ok;
    };
    Dialogs::setHandlers(handlers);

    reportLoad("nested key path, 614 bytes", DamagedStores::nestedOfSize(614));
    reportLoad("nested key path, 1.1 kB", DamagedStores::nestedOfSize(1100));
    reportLoad("nested key path, 2.1 kB", DamagedStores::nestedOfSize(2100));
    reportLoad("nested key path, 1 MB line", DamagedStores::nestedOfSize(1000000));
    reportLoad("64 levels (the limit)", DamagedStores::nested(64));
    const QByteArray twentyThousand = DamagedStores::manyKeys(20000);
    reportLoad("20,000 keys", twentyThousand);
    reportLoad("99,999 keys (the limit)", DamagedStores::manyKeys(99999));

    // Written once, so each later run updates the file its predecessor left.
    writeStore(twentyThousand);
    std::vector<double> writes;
    for (int run = 0; run < 5; ++run) {
        QElapsedTimer timer;
        timer.start();
        TRegistry registry;
        registry.OpenKey(SettingsKey, true);
        registry.WriteInteger(QStringLiteral("Kertaa"), run);
        // Read while the registry object still lives, so its destructor is not counted.
        writes.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::printf("%-40s %9lld bytes %9.2f ms  (open, read, merge, write, sync)\n", "one write into 20,000 keys",
                static_cast<long long>(QFileInfo(TRegistry::storePath()).size()), Bench::median(writes));
    // The peak is never reset here, so it covers the whole process, the largest store included.
    std::printf("peak memory %ld kB, %d notices\n", Bench::statusKilobytes("VmHWM"), notices);
    return 0;
}
