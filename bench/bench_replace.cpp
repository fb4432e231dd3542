// Replace All of a word that occurs 100,000 times in a 20 MB document, as
// one undo step, in a shown editor; and Find Next across the same document.
#include "editor/TRichEdit.h"

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <ctime>
#include <utility>
#include <cstdio>
#include <vector>

namespace {

constexpr int lineCount = 400'000;
constexpr int lineLength = 49; // 50 with its line break: 20 MB in all
constexpr int occurrences = 100'000;

QString fitted(const QString &text)
{
    return text.leftJustified(lineLength, u' ', true);
}

// 400,000 lines of HTML, every fourth one holding the word "vanha"; the
// single-line shape joins them with spaces.
QString makeDocument(QChar lineBreak)
{
    const QString filler = fitted(QStringLiteral("<TR><TD>Hyvää päivää &amp; <B>lihavoitu</B></TD></TR>"));
    const QString withWord = fitted(QStringLiteral("<TD> vanha </TD><TD>Hyvää päivää &amp; muuta</TD>"));
    const int every = lineCount / occurrences;
    QString text;
    text.reserve(qsizetype(lineCount) * (lineLength + 1));
    for (int line = 0; line < lineCount; ++line) {
        text += line % every == 0 ? withWord : filler;
        text += lineBreak;
    }
    return text;
}

// Wall time and this thread's processor time: the machine is shared, and
// the processor time shows the cost when others keep the cores busy.
class Stopwatch
{
public:
    Stopwatch() { restart(); }
    void restart()
    {
        m_wall.start();
        m_cpu = cpuNow();
    }
    std::pair<double, double> elapsed() const { return {m_wall.nsecsElapsed() / 1e9, cpuNow() - m_cpu}; }

private:
    static double cpuNow()
    {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return now.tv_sec + now.tv_nsec / 1e9;
    }
    QElapsedTimer m_wall;
    double m_cpu = 0;
};

using Times = std::vector<std::pair<double, double>>;

std::pair<double, double> median(Times times)
{
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

void report(const char *what, const Times &times)
{
    const auto [wall, cpu] = median(times);
    std::printf("  %-36s %7.3f s wall, %7.3f s processor (median of %zu)\n", what, wall, cpu, times.size());
}

void measure(const char *shape, QChar lineBreak, int runs, bool withUndo)
{
    const QString original = makeDocument(lineBreak);
    std::printf("%s (%.1f million characters):\n", shape, original.size() / 1e6);
    TRichEdit editor(TRichEdit::Kind::Colouring);
    editor.resize(800, 600);
    editor.show();
    QApplication::processEvents();

    Times replaceTimes;
    Times undoTimes;
    int count = 0;
    bool restored = true;
    bool oneStep = true;
    for (int run = 0; run < runs; ++run) {
        editor.setText(original);
        QApplication::processEvents();

        Stopwatch watch;
        count = editor.replaceAll(QStringLiteral("vanha"), QStringLiteral("uudempi"), {true, false});
        QApplication::processEvents();
        replaceTimes.push_back(watch.elapsed());
        if (!withUndo)
            continue;

        watch.restart();
        editor.undo();
        QApplication::processEvents();
        undoTimes.push_back(watch.elapsed());
        restored = restored && editor.text() == original;
        oneStep = oneStep && !editor.isUndoAvailable();
    }
    std::printf("  %d replacements\n", count);
    report("replace all:", replaceTimes);
    if (withUndo) {
        report("one undo:", undoTimes);
        std::printf("  text restored by one undo: %s; no further undo step: %s\n", restored ? "yes" : "NO",
                    oneStep ? "yes" : "NO");
    }

    editor.setText(original);
    editor.setCaretPosition(0);
    QApplication::processEvents();
    Stopwatch watch;
    const bool found = editor.findNext(QStringLiteral("ei ole"), {}, TRichEdit::Direction::Down);
    report(found ? "find next (found):" : "find next through the whole text:", {watch.elapsed()});
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    QApplication app(argc, argv);
    // The undo of the single-line shape is Qt's own and slow; skip it with --no-undo.
    const bool withUndo = !app.arguments().contains(QStringLiteral("--no-undo"));
    measure("400,000 lines of 50 characters", u'\n', 5, withUndo);
    measure("The same on one line", u' ', 1, withUndo);
    return 0;
}
