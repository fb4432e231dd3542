// The project panel's two lists under a private X server: the file list
// pointed at a folder of 10,000 pages, from the call until the list is drawn
// and the program idle; and the open-project dialog over a store of 1,000
// projects, from its showing (which reads the store) until it is drawn and
// idle. Medians of several runs; the goal for both is under 100 ms.
#include "BenchSupport.h"

#include "app/FileListBox.h"
#include "app/Main.h"
#include "app/Startup.h"
#include "core/RegistryFile.h"
#include "core/TRegistry.h"
#include "platform/TApplication.h"
#include "projects/ProjectStore.h"
#include "projects/Unit2.h"
#include "settings/SettingsKey.h"

#include <QListWidget>

#include <cstdio>
#include <functional>

namespace {

constexpr int fileCount = 10'000;
constexpr int projectCount = 1'000;
constexpr int runs = 7;

// Wall-clock and processor milliseconds, each the median of the runs. On a
// machine shared with other work the processor figure is the steadier one.
struct Figures
{
    double wall;
    double processor;
};

Figures median(const std::function<void()> &prepare, const std::function<void()> &work)
{
    std::vector<double> wall, processor;
    for (int run = 0; run < runs; ++run) {
        prepare();
        Bench::settle();
        const long long startWall = Bench::nanoseconds(CLOCK_MONOTONIC);
        const long long startProcessor = Bench::nanoseconds(CLOCK_PROCESS_CPUTIME_ID);
        work();
        Bench::settle();
        wall.push_back(double(Bench::nanoseconds(CLOCK_MONOTONIC) - startWall) / 1e6);
        processor.push_back(double(Bench::nanoseconds(CLOCK_PROCESS_CPUTIME_ID) - startProcessor) / 1e6);
    }
    return {Bench::median(wall), Bench::median(processor)};
}

bool makePages(const QString &folder)
{
    if (!QDir().mkpath(folder))
        return false;
    for (int i = 0; i < fileCount; ++i) {
        QFile page(QStringLiteral("%1/sivu%2.htm").arg(folder).arg(i, 5, 10, QLatin1Char('0')));
        if (!page.open(QIODevice::WriteOnly) || page.write("<P>") != 3)
            return false;
    }
    return true;
}

// The store written at once in its own layout, as a long-used program leaves it.
bool makeStore()
{
    RegistryFile::Tree tree;
    tree.ensure(SettingsKey::Path.mid(1));
    for (int i = 0; i < projectCount; ++i) {
        const QString name = QStringLiteral("Projekti %1").arg(projectCount - i);
        const qsizetype key = tree.ensure(ProjectStore::keyPath(name).mid(1));
        for (const auto &[value, text] :
             {std::pair{"images", "kuvat"}, std::pair{"cgi-bin", "cgi-bin"}, std::pair{"Oletus", "index.htm"},
              std::pair{"Hakemisto", "/srv/www/x"}, std::pair{"luotu", "1.2.2003"}})
            tree.setValue(key, {QString::fromLatin1(value), RegistryFile::Value::String, QString::fromLatin1(text), 0});
        tree.setValue(key, {QStringLiteral("nimi"), RegistryFile::Value::String, name, 0});
    }
    const QString path = TRegistry::storePath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile store(path);
    return store.open(QIODevice::WriteOnly) && store.write(RegistryFile::format(tree)) > 0;
}

} // namespace

int main(int argc, char *argv[])
{
    const Bench::PrivateXServer server;
    if (server.display().isEmpty())
        return 1;
    QTemporaryDir folder;
    Bench::childEnvironment(server.display(), folder.path());
    qputenv("DISPLAY", server.display().toLocal8Bit());
    qputenv("QT_QPA_PLATFORM", "xcb");
    qputenv("HOME", (folder.path() + QStringLiteral("/home")).toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (folder.path() + QStringLiteral("/config")).toLocal8Bit());
    qputenv("XDG_RUNTIME_DIR", (folder.path() + QStringLiteral("/runtime")).toLocal8Bit());

    TApplication app(argc, argv);
    const QString pages = folder.path() + QStringLiteral("/sivut");
    if (!makePages(pages) || !makeStore()) {
        std::fprintf(stderr, "cannot write the pages or the store under %s\n", qPrintable(folder.path()));
        return 1;
    }
    Startup::createForms();
    MainForm->show();
    Bench::settle();

    const QString empty = folder.path() + QStringLiteral("/tyhja");
    QDir().mkpath(empty);
    const Figures listing = median([&] { MainForm->SetPanelFolder(empty); }, [&] { MainForm->SetPanelFolder(pages); });
    const int listed = MainForm->FileListBox1->count();

    const Figures dialog = median([] { dlgAvaaProj->hide(); }, [] { dlgAvaaProj->show(); });
    const int projects = dlgAvaaProj->ListBox1->count();
    dlgAvaaProj->hide();
    // What the dialog's show spends in the store: one reading of it.
    const Figures reading = median([] {},
                                   [] {
                                       TRegistry registry;
                                       registry.KeyExists(SettingsKey::ProjectKeyPath);
                                   });

    std::printf("Project panel under Xvfb, median of %d runs (goal: under 100 ms each)\n", runs);
    std::printf("  file list, folder of %d pages (%d listed):   %7.1f ms (processor %7.1f ms)\n", fileCount, listed,
                listing.wall, listing.processor);
    std::printf("  open-project dialog, %d projects (%d listed): %7.1f ms (processor %7.1f ms)\n", projectCount,
                projects, dialog.wall, dialog.processor);
    std::printf("    of which one reading of that store:              %7.1f ms (processor %7.1f ms)\n", reading.wall,
                reading.processor);
    delete MainForm;
    return 0;
}
