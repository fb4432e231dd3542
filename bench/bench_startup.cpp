// Start-up: from starting the process to the main window shown on a private
// X server, for the program and, for comparison, a bare Qt Widgets window;
// and for the program, to its splash screen on the screen.
// The child reports the moment of its first picture on the screen through
// KELMIKO_REPORT_SHOWN (src/platform/ShownProbe.h), on the same clock as the
// moment the benchmark started it.
#include "BenchSupport.h"

#include "platform/ShownProbe.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMainWindow>
#include <QMenuBar>

#include <cstring>
#include <vector>

namespace {

constexpr int runs = 7;

// The comparisons: the same libraries, one empty window of the main window's
// size, and the same with a menu bar, so with the fonts loaded and text drawn.
int bareWindow(int argc, char *argv[], bool withText)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Bare"));
    if (withText)
        window.menuBar()->addMenu(QStringLiteral("&Tiedosto"));
    window.resize(537, 304);
    window.show();
    ShownProbe::watch(&window);
    return app.exec();
}

struct Program
{
    const char *label;
    QString path;
    QStringList arguments;
    std::vector<double> milliseconds;
    std::vector<double> processorMilliseconds;
    std::vector<double> splashMilliseconds;        // the program only: the launcher's picture
    std::vector<double> splashPaintedMilliseconds; // and the splash screen with its count
    std::vector<double> readyMilliseconds;         // and its dialogs made, after the window shows
    std::vector<double> readyProcessorMilliseconds;
    std::vector<double> endMilliseconds; // to the end of the process
};

// One start to shown, in milliseconds; false when the child failed.
bool startOnce(Program &program, const QProcessEnvironment &environment)
{
    long long startedAt = 0;
    const QByteArray output = Bench::runChild(program.path, program.arguments, environment, &startedAt);
    const double shownAt = Bench::reported(output, "shown");
    const double processor = Bench::reported(output, "cpu");
    if (shownAt < 0 || processor < 0)
        return false;
    program.milliseconds.push_back((shownAt - double(startedAt)) / 1e6);
    program.processorMilliseconds.push_back(processor / 1e6);
    const double splashAt = Bench::reported(output, "splash");
    if (splashAt >= 0)
        program.splashMilliseconds.push_back((splashAt - double(startedAt)) / 1e6);
    const double paintedAt = Bench::reported(output, "splash-painted");
    if (paintedAt >= 0)
        program.splashPaintedMilliseconds.push_back((paintedAt - double(startedAt)) / 1e6);
    const double readyAt = Bench::reported(output, "dialogs-made");
    if (readyAt >= 0) {
        program.readyMilliseconds.push_back((readyAt - double(startedAt)) / 1e6);
        program.readyProcessorMilliseconds.push_back(Bench::reported(output, "cpu-dialogs-made") / 1e6);
    }
    program.endMilliseconds.push_back((Bench::nanoseconds(CLOCK_MONOTONIC) - startedAt) / 1e6);
    return true;
}

void clearFigures(Program &program)
{
    program = Program{program.label, program.path, program.arguments, {}, {}, {}, {}, {}, {}, {}};
}

// One value of a megabyte under a key of its own per megabyte: a valid store
// of about that size, each line within the reader's limit.
QByteArray storeOfMegabytes(int megabytes)
{
    QByteArray store = "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\software\\halmetu\\Kelmiko]\n"
                       "\"Kertaa\"=dword:00000001\n\n[HKEY_CURRENT_USER\\software\\halmetu\\Kelmiko\\Suuri]\n";
    for (int i = 0; i < megabytes; ++i)
        store += "\"Arvo" + QByteArray::number(i) + "\"=\"" + QByteArray(1000000, 'x') + "\"\n";
    return store;
}

void report(const Program &program)
{
    const auto [low, high] = std::minmax_element(program.milliseconds.begin(), program.milliseconds.end());
    std::printf("  %-28s %6.1f ms (%.1f to %.1f), processor %6.1f ms\n", program.label,
                Bench::median(program.milliseconds), *low, *high, Bench::median(program.processorMilliseconds));
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc > 1 && std::strcmp(argv[1], "--bare-window") == 0)
        return bareWindow(argc, argv, false);
    if (argc > 1 && std::strcmp(argv[1], "--bare-window-with-text") == 0)
        return bareWindow(argc, argv, true);

    QCoreApplication app(argc, argv);
    Bench::ChildSetting setting;
    if (!setting.ready())
        return 1;
    QProcessEnvironment &environment = setting.environment();
    environment.insert(QStringLiteral("KELMIKO_REPORT_SHOWN"), QStringLiteral("1"));

    // The program, or the one given; a second one given (another build of
    // the program) takes its turns beside it.
    std::vector<Program> programs = {
        {"Kelmiko", argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(KELMIKO_PROGRAM), {}, {}, {}},
        {"bare Qt Widgets window", QCoreApplication::applicationFilePath(), {QStringLiteral("--bare-window")}, {}, {}},
        {"the same with a menu bar",
         QCoreApplication::applicationFilePath(),
         {QStringLiteral("--bare-window-with-text")},
         {},
         {}},
    };
    if (argc > 2)
        programs.push_back({"Kelmiko, the other build", QString::fromLocal8Bit(argv[2]), {}, {}, {}});
    // A first start of each fills the file cache and the store; it is not
    // counted. Taking turns spreads the machine's other load over them all.
    for (int run = 0; run <= runs; ++run) {
        for (Program &program : programs) {
            if (!startOnce(program, environment))
                return 1;
            if (run == 0)
                clearFigures(program);
        }
    }
    std::printf("Start-up, process start to main window shown, under Xvfb, median of %d (goal: under 120 ms):\n", runs);
    for (const Program &program : programs)
        report(program);
    const Program &kelmiko = programs[0];
    const double bare = Bench::median(programs[1].milliseconds);
    if (!kelmiko.splashMilliseconds.empty()) {
        const double splash = Bench::median(kelmiko.splashMilliseconds);
        std::printf("Process start to the splash picture on the screen (launcher): %.1f ms, %.2f x the bare window "
                    "(goal: at most 0.5 x)\n",
                    splash, splash / bare);
    } else {
        std::printf("The launcher showed no splash picture (no X display, or KelmikoRes.splash missing)\n");
    }
    if (!kelmiko.splashPaintedMilliseconds.empty()) {
        const double painted = Bench::median(kelmiko.splashPaintedMilliseconds);
        std::printf("Process start to the splash screen with its count: %.1f ms, %.2f x the bare window\n", painted,
                    painted / bare);
    }
    const double bareProcessor = Bench::median(programs[1].processorMilliseconds);
    std::printf("Kelmiko against the bare window: %.2f x its time (goal: at most 1.6 x), %.2f x its processor time "
                "(goal: at most 1.5 x)\n",
                Bench::median(kelmiko.milliseconds) / bare,
                Bench::median(kelmiko.processorMilliseconds) / bareProcessor);
    if (!kelmiko.readyMilliseconds.empty())
        std::printf("Process start to the dialogs made, after the main window shows: %.1f ms, processor %.1f ms "
                    "(%.2f x the bare window's)\n",
                    Bench::median(kelmiko.readyMilliseconds), Bench::median(kelmiko.readyProcessorMilliseconds),
                    Bench::median(kelmiko.readyProcessorMilliseconds) / bareProcessor);

    // A store of 5 MB: the window, and the whole run with its end, which
    // writes the store back.
    const QString bigConfig = setting.filePath(QStringLiteral("big-config"));
    QDir().mkpath(bigConfig + QStringLiteral("/halmetu"));
    QFile store(bigConfig + QStringLiteral("/halmetu/Kelmiko.reg"));
    if (!store.open(QIODevice::WriteOnly) || store.write(storeOfMegabytes(5)) < 0)
        return 1;
    store.close();
    QProcessEnvironment bigEnvironment = environment;
    bigEnvironment.insert(QStringLiteral("XDG_CONFIG_HOME"), bigConfig);
    Program big{"Kelmiko, 5 MB store", kelmiko.path, {}};
    for (int run = 0; run <= 5; ++run) {
        if (!startOnce(big, bigEnvironment))
            return 1;
        if (run == 0)
            clearFigures(big);
    }
    std::printf("With a 5 MB store (median of 5): main window %.1f ms (goal: within 500 ms), start and end of the "
                "run %.1f ms (goal: within 1000 ms), processor %.1f ms to the window\n",
                Bench::median(big.milliseconds), Bench::median(big.endMilliseconds),
                Bench::median(big.processorMilliseconds));
    return 0;
}
