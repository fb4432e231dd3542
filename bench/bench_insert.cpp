// InsertText with colouring at the end of a short and of a very long document:
// one line is scanned per insertion, so both should cost about the same.
#include "BenchSupport.h"

#include "editor/ChildWin.h"
#include "editor/TDocumentHost.h"
#include "editor/TagColouring.h"

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// The frame's part of an insertion: the status panels are written.
class StatusOnlyHost final : public TDocumentHost
{
public:
    void SetStatusText(int panel, const QString &text) override { panels[panel % 4] = text; }
    int DocumentWindowCount() const override { return 1; }
    void LastDocumentClosing() override {}
    void SaveDocument(TDocumentWindow *) override {}
    void SaveDocumentAs(TDocumentWindow *) override {}

    QString panels[4];
};

QString makeDocument(int lines)
{
    const QString line = QStringLiteral("<TR><TD>Hyvää päivää &amp; <B>lihavoitu</B> ja muuta tekstiä</TD></TR>\n");
    QString text;
    text.reserve(line.size() * lines);
    for (int i = 0; i < lines; ++i)
        text += line;
    return text;
}

struct Samples
{
    std::vector<double> call;  // insertIntoDocument alone, microseconds
    std::vector<double> shown; // and the editor's layout and repaint until idle
};

struct Document
{
    explicit Document(int lines)
        : lines(lines)
    {
        window.setDocumentText(makeDocument(lines));
        window.show();
        window.RichEdit1->setCaretPosition(window.RichEdit1->length());
        QCoreApplication::processEvents();
    }

    void insertOnce(int number)
    {
        QElapsedTimer timer;
        timer.start();
        insertIntoDocument(&window, QStringLiteral("\r\n<P ALIGN=\"center\">Kappale <B>%1</B></P>").arg(number));
        samples.call.push_back(timer.nsecsElapsed() / 1e3);
        QCoreApplication::processEvents();
        samples.shown.push_back(timer.nsecsElapsed() / 1e3);
    }

    void report() const
    {
        std::printf("  %7d lines: %8.1f us the call, %8.1f us with layout and repaint\n", lines, Bench::median(samples.call),
                    Bench::median(samples.shown));
    }

    int lines;
    TmdiTxtIkkuna window;
    Samples samples;
};

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    StatusOnlyHost host;
    setDocumentHost(&host);

    // Taking turns spreads the machine's other load evenly over both.
    const int insertions = 1001;
    Document small(100);
    Document large(400000);
    for (int i = 0; i < insertions; ++i) {
        small.insertOnce(i);
        large.insertOnce(i);
    }
    std::printf("InsertText with colouring at the end of the document, median of %d insertions each:\n", insertions);
    small.report();
    large.report();
    std::printf("  ratio large/small: %.2fx the call, %.2fx with layout and repaint (goal: within 1.5x)\n",
                Bench::median(large.samples.call) / Bench::median(small.samples.call),
                Bench::median(large.samples.shown) / Bench::median(small.samples.shown));
    setDocumentHost(nullptr);
    return 0;
}
