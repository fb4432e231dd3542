// Big pages in four editors side by side under a private X server: the
// program's own document window, plain and colouring, a bare QPlainTextEdit
// given the same decoded text, and a bare QScintilla holding the page's bytes
// as they are. Each figure comes
// from a fresh child process, the editors taking turns; the median of three
// turns, or of as many as the one argument says. A figure missing from the
// table (-1) is a run that failed; its reason is on standard error.
//
//   a 20 MB page of 438,098 lines: first screen painted and idle, both from
//   the process's start; the longest the window could not answer a key or a
//   scroll while the page went in; memory once idle and at the peak; a key
//   press at its end until painted; Replace All of 100,000 occurrences and
//   its undo, each as the call itself, the longest pass of the event loop
//   after it, and the time until idle;
//   a 5 MB page on one line: open to idle; a key press at its end until
//   painted; Replace All of 10,000 occurrences and its undo as above.
#include "BenchSupport.h"

#include "app/Main.h"
#include "app/Startup.h"
#include "core/TRegistry.h"
#include "core/TextFile.h"
#include "editor/DocumentReplace.h"
#include "editor/TDocumentWindow.h"
#include "editor/TextSearch.h"
#include "platform/TApplication.h"
#include "settings/SettingsKey.h"

#include <Qsci/qsciscintilla.h>

#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextDocument>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace {

constexpr int manyLines = 438'098;
constexpr int lineLength = 44; // 46 with CRLF: 20.2 MB
constexpr int manyLinesMatches = 100'000;
constexpr qsizetype oneLineBytes = 5'000'000;
constexpr int oneLineMatches = 10'000;
const QByteArray Word = "vanha";
const QByteArray NewWord = "uusi";

// Lines of table markup with Finnish letters; `matches` of them, spread
// evenly, hold the word.
QByteArray makeManyLines()
{
    QByteArray page;
    page.reserve(qsizetype(manyLines) * (lineLength + 2));
    const QByteArray plain =
        QByteArray("<TR><TD>Hyv\xe4\xe4 p\xe4iv\xe4\xe4 <B>rivi</B></TD></TR>").leftJustified(lineLength, ' ');
    const QByteArray withWord =
        QByteArray("<TR><TD>" + Word + " p\xe4iv\xe4\xe4 <B>rivi</B></TD></TR>").leftJustified(lineLength, ' ');
    for (qint64 line = 0; line < manyLines; ++line) {
        const bool holdsWord = line * manyLinesMatches / manyLines != (line + 1) * manyLinesMatches / manyLines;
        page += holdsWord ? withWord : plain;
        page += "\r\n";
    }
    return page;
}

// A minified page: one line of markup with the word every 500 bytes.
QByteArray makeOneLine()
{
    const qsizetype piece = oneLineBytes / oneLineMatches;
    const QByteArray filler =
        QByteArray("<td class=\"x\">Hyv\xe4\xe4 p\xe4iv\xe4\xe4</td>").repeated(20).left(piece - Word.size() - 2);
    QByteArray page;
    page.reserve(oneLineBytes);
    for (int i = 0; i < oneLineMatches; ++i)
        page += filler + ' ' + Word + ' ';
    return page;
}

// What a scenario does with an editor, whichever it is.
class Editor
{
public:
    virtual ~Editor() = default;
    virtual QWidget *window() = 0;
    virtual QWidget *viewport() = 0;
    virtual void open(const QString &path) = 0;
    virtual bool hasText() = 0;
    virtual void caretToEnd() = 0;
    virtual QWidget *keyTarget() = 0;
    virtual int replaceAll() = 0; // from the start, as one undo step; how many
    virtual void undo() = 0;
};

// The program's document window, through its editor class: the plain window,
// which wraps, or the colouring window, which does not.
class ProgramEditor : public Editor
{
public:
    explicit ProgramEditor(bool colouring)
    {
        TRegistry registry;
        registry.OpenKey(SettingsKey::Path, true);
        registry.WriteBool(SettingsKey::Msie, colouring);
        registry.CloseKey();
        Startup::createForms();
    }
    QWidget *window() override { return MainForm; }
    QWidget *viewport() override
    {
        const auto *area = edit() ? qobject_cast<QAbstractScrollArea *>(edit()->keyWidget()) : nullptr;
        return area ? area->viewport() : nullptr;
    }
    void open(const QString &path) override { MainForm->OpenFile(path, false); }
    bool hasText() override { return edit() && edit()->length() > 0; }
    void caretToEnd() override { edit()->setCaretPosition(edit()->length()); }
    QWidget *keyTarget() override { return edit() ? edit()->keyWidget() : nullptr; }
    int replaceAll() override
    {
        edit()->setCaretPosition(0);
        return edit()->replaceAll(QString::fromLatin1(Word), QString::fromLatin1(NewWord), {});
    }
    void undo() override { edit()->undo(); }

private:
    TRichEdit *edit() // null until a page is open
    {
        TDocumentWindow *document = MainForm ? MainForm->ActiveDocument() : nullptr;
        return document ? document->RichEdit1 : nullptr;
    }
};

// Qt's floor: the same decoded text in a QPlainTextEdit with no document
// window around it, replaced as the program's editor does it.
class BareEditor : public Editor
{
public:
    BareEditor() { m_edit.resize(800, 600); }
    QWidget *window() override { return &m_edit; }
    QWidget *viewport() override { return m_edit.viewport(); }
    void open(const QString &path) override { m_edit.setPlainText(readTextFile(path).text); }
    bool hasText() override { return !m_edit.document()->isEmpty(); }
    void caretToEnd() override { m_edit.moveCursor(QTextCursor::End); }
    QWidget *keyTarget() override { return &m_edit; }
    int replaceAll() override
    {
        const QString what = QString::fromLatin1(Word);
        const QString with = QString::fromLatin1(NewWord);
        const std::vector<qsizetype> matches = TextSearch::replacementMatches(m_edit.document()->toRawText(), what,
                                                                              with, 0, {});
        m_edit.setTextCursor(replaceMatches(m_edit.document(), matches, what.size(), with));
        return int(matches.size());
    }
    void undo() override { m_edit.undo(); }

private:
    QPlainTextEdit m_edit;
};

// QScintilla keeps 8-bit text as its bytes; the search runs on the bytes.
class ScintillaEditor : public Editor
{
public:
    ScintillaEditor()
    {
        m_edit.setUtf8(false);
        m_edit.resize(800, 600);
    }
    QWidget *window() override { return &m_edit; }
    QWidget *viewport() override { return m_edit.viewport(); }
    void open(const QString &path) override
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return;
        const QByteArray bytes = file.readAll();
        m_edit.SendScintilla(QsciScintillaBase::SCI_SETUNDOCOLLECTION, 0L);
        m_edit.SendScintilla(QsciScintillaBase::SCI_CLEARALL);
        m_edit.SendScintilla(QsciScintillaBase::SCI_APPENDTEXT, static_cast<unsigned long>(bytes.size()),
                             bytes.constData());
        m_edit.SendScintilla(QsciScintillaBase::SCI_SETUNDOCOLLECTION, 1L);
        m_edit.SendScintilla(QsciScintillaBase::SCI_EMPTYUNDOBUFFER);
        m_edit.SendScintilla(QsciScintillaBase::SCI_SETSAVEPOINT);
    }
    bool hasText() override { return m_edit.SendScintilla(QsciScintillaBase::SCI_GETLENGTH) > 0; }
    void caretToEnd() override { m_edit.SendScintilla(QsciScintillaBase::SCI_DOCUMENTEND); }
    QWidget *keyTarget() override { return m_edit.viewport(); }
    int replaceAll() override
    {
        const NoChangeNotices quiet(m_edit);
        m_edit.SendScintilla(QsciScintillaBase::SCI_BEGINUNDOACTION);
        m_edit.SendScintilla(QsciScintillaBase::SCI_SETSEARCHFLAGS, QsciScintillaBase::SCFIND_MATCHCASE);
        long from = 0;
        int count = 0;
        for (;;) {
            m_edit.SendScintilla(QsciScintillaBase::SCI_SETTARGETSTART, from);
            m_edit.SendScintilla(QsciScintillaBase::SCI_SETTARGETEND,
                                 m_edit.SendScintilla(QsciScintillaBase::SCI_GETLENGTH));
            if (m_edit.SendScintilla(QsciScintillaBase::SCI_SEARCHINTARGET, static_cast<unsigned long>(Word.size()),
                                     Word.constData())
                < 0)
                break;
            m_edit.SendScintilla(QsciScintillaBase::SCI_REPLACETARGET, static_cast<unsigned long>(NewWord.size()),
                                 NewWord.constData());
            from = m_edit.SendScintilla(QsciScintillaBase::SCI_GETTARGETEND);
            ++count;
        }
        m_edit.SendScintilla(QsciScintillaBase::SCI_ENDUNDOACTION);
        return count;
    }
    void undo() override
    {
        const NoChangeNotices quiet(m_edit);
        m_edit.SendScintilla(QsciScintillaBase::SCI_UNDO);
    }

private:
    // QScintilla's handling of a change notice is slow enough to dominate a
    // bulk edit (5,000 replacements in 1 MB: 22 s with notices, 22 ms
    // without), so editors built on it switch them off around one, as here.
    class NoChangeNotices
    {
    public:
        explicit NoChangeNotices(QsciScintilla &edit)
            : m_edit(edit)
            , m_mask(edit.SendScintilla(QsciScintillaBase::SCI_GETMODEVENTMASK))
        {
            m_edit.SendScintilla(QsciScintillaBase::SCI_SETMODEVENTMASK, 0L);
        }
        ~NoChangeNotices() { m_edit.SendScintilla(QsciScintillaBase::SCI_SETMODEVENTMASK, m_mask); }

    private:
        QsciScintilla &m_edit;
        long m_mask;
    };

    QsciScintilla m_edit;
};

std::unique_ptr<Editor> makeEditor(const QString &kind)
{
    if (kind == QLatin1String("program") || kind == QLatin1String("colouring"))
        return std::make_unique<ProgramEditor>(kind == QLatin1String("colouring"));
    if (kind == QLatin1String("bare"))
        return std::make_unique<BareEditor>();
    return std::make_unique<ScintillaEditor>();
}

// Notes the first paint of the editor's text area once it holds text.
class FirstPaint : public QObject
{
public:
    explicit FirstPaint(Editor &editor)
        : m_editor(editor)
    {
    }
    long long at = 0;  // CLOCK_MONOTONIC
    bool seen = false; // any paint of the text area since the last reset

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched == m_editor.viewport()) {
            seen = true;
            if (!at && m_editor.hasText())
                at = Bench::nanoseconds(CLOCK_MONOTONIC);
        }
        return false;
    }

private:
    Editor &m_editor;
};

// A change to the whole page: the call itself, which holds the loop, then
// the longest pass of the loop until idle (an editor that lays the page out
// again in the background answers keys between its passes), then idle.
void printChange(const char *name, const std::function<void()> &change)
{
    const long long start = Bench::nanoseconds(CLOCK_MONOTONIC);
    change();
    const long long call = Bench::nanoseconds(CLOCK_MONOTONIC) - start;
    long long longestPass = 0;
    Bench::settle(&longestPass);
    std::printf("%s %f\n%s_call %f\n%s_pass %f\n", name, (Bench::nanoseconds(CLOCK_MONOTONIC) - start) / 1e9, name,
                call / 1e9, name, longestPass / 1e9);
}

// From the key's arrival until the text area has painted it.
double keyPressSeconds(Editor &editor, FirstPaint &paints)
{
    editor.caretToEnd();
    Bench::settle();
    paints.seen = false;
    const long long start = Bench::nanoseconds(CLOCK_MONOTONIC);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    QCoreApplication::sendEvent(editor.keyTarget(), &press);
    QCoreApplication::sendEvent(editor.keyTarget(), &release);
    while (!paints.seen)
        QCoreApplication::eventDispatcher()->processEvents(QEventLoop::AllEvents);
    return (Bench::nanoseconds(CLOCK_MONOTONIC) - start) / 1e9;
}

// The child: one editor, one page; its figures on standard output.
int runChild(int argc, char *argv[], const QString &kind, const QString &page)
{
    TApplication app(argc, argv);
    std::unique_ptr<Editor> editor = makeEditor(kind);
    FirstPaint paints(*editor);
    app.installEventFilter(&paints);
    editor->window()->show();
    const long long openStart = Bench::nanoseconds(CLOCK_MONOTONIC);
    editor->open(page);
    // The open call holds the loop; an editor that takes the page in one go
    // answers nothing until it is all in.
    const long long openCall = Bench::nanoseconds(CLOCK_MONOTONIC) - openStart;
    long long stall = 0;
    Bench::settle(&stall);
    const long long idle = Bench::nanoseconds(CLOCK_MONOTONIC);
    std::printf("painted_ns %lld\nidle_ns %lld\nopen %f\nopen_call %f\nstall %f\n", paints.at, idle,
                (idle - openStart) / 1e9, openCall / 1e9, stall / 1e9);
    std::printf("idle_kb %ld\npeak_kb %ld\n", Bench::statusKilobytes("VmRSS"), Bench::statusKilobytes("VmHWM"));
    std::printf("key %f\n", keyPressSeconds(*editor, paints));
    int replaced = 0;
    printChange("replace", [&] { replaced = editor->replaceAll(); });
    std::printf("replaced %d\n", replaced);
    printChange("undo", [&] { editor->undo(); });
    std::fflush(stdout);
    std::_Exit(0);
}

struct Figures
{
    std::map<std::string, std::vector<double>> values;
    double median(const std::string &name) const
    {
        const auto found = values.find(name);
        return found == values.end() ? -1 : Bench::median(found->second);
    }
};

void runOnce(Figures &figures, const char *kind, const QString &page, int expectedMatches,
             const QProcessEnvironment &environment)
{
    long long startedAt = 0;
    const QByteArray output = Bench::runChild(QCoreApplication::applicationFilePath(),
                                              {QStringLiteral("--child"), QString::fromLatin1(kind), page}, environment,
                                              &startedAt, 600000);
    if (Bench::reported(output, "replaced") != expectedMatches) {
        std::fprintf(stderr, "%s: replaced %g of %d\n%s\n", kind, Bench::reported(output, "replaced"), expectedMatches,
                     output.constData());
        return;
    }
    figures.values["painted"].push_back((Bench::reported(output, "painted_ns") - startedAt) / 1e9);
    figures.values["idle"].push_back((Bench::reported(output, "idle_ns") - startedAt) / 1e9);
    for (const char *name : {"open", "open_call", "stall", "key", "replace", "replace_call", "replace_pass", "undo",
                             "undo_call", "undo_pass"}) {
        if (Bench::reported(output, name) >= 0)
            figures.values[name].push_back(Bench::reported(output, name));
    }
    figures.values["idle_mb"].push_back(Bench::reported(output, "idle_kb") / 1024);
    figures.values["peak_mb"].push_back(Bench::reported(output, "peak_kb") / 1024);
}

const char *const kinds[] = {"program", "colouring", "bare", "scintilla"};

// The call holds the loop; the longest pass after it is how long a key
// could wait while the editor finishes in the background; idle is the end.
void printChanges(const char *title, const char *goals, std::map<std::string, Figures> &figures)
{
    std::printf("%s, medians, seconds (goals: %s, to idle):\n", title, goals);
    for (const char *kind : kinds) {
        const Figures &f = figures[kind];
        std::printf("  %-10s replace: call %7.3f  longest pass %7.3f  idle %7.3f   undo: call %7.3f  longest pass "
                    "%7.3f  idle %7.3f\n",
                    kind, f.median("replace_call"), f.median("replace_pass"), f.median("replace"),
                    f.median("undo_call"), f.median("undo_pass"), f.median("undo"));
    }
}

bool writePage(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc == 4 && std::strcmp(argv[1], "--child") == 0)
        return runChild(argc, argv, QString::fromLatin1(argv[2]), QString::fromLocal8Bit(argv[3]));

    // The number of turns, 3 unless given.
    const int runs = argc == 2 ? std::max(1, std::atoi(argv[1])) : 3;
    QCoreApplication app(argc, argv);
    Bench::ChildSetting setting;
    if (!setting.ready())
        return 1;
    const QProcessEnvironment &environment = setting.environment();
    const QString lines = setting.filePath(QStringLiteral("rivit.html"));
    const QString oneLine = setting.filePath(QStringLiteral("yksirivi.html"));
    if (!writePage(lines, makeManyLines()) || !writePage(oneLine, makeOneLine())) {
        std::fprintf(stderr, "cannot write the pages under %s\n", qPrintable(setting.folder()));
        return 1;
    }

    std::map<std::string, Figures> manyLineFigures, oneLineFigures;
    for (int run = 0; run < runs; ++run) {
        for (const char *kind : kinds) {
            runOnce(manyLineFigures[kind], kind, lines, manyLinesMatches, environment);
            runOnce(oneLineFigures[kind], kind, oneLine, oneLineMatches, environment);
        }
    }

    std::printf("20 MB page of %d lines, medians of %d; seconds from the process's start, MB of memory\n"
                "(goals: painted <= 0.3 s, idle <= 0.8 s, memory idle <= 80 MB, peak <= 1.2 x idle, "
                "key at the end painted <= 0.0015 s):\n",
                manyLines, runs);
    for (const char *kind : kinds) {
        const Figures &f = manyLineFigures[kind];
        std::printf("  %-10s painted %6.3f  idle %6.3f  open call %6.3f  longest pass %6.3f  memory idle %6.1f "
                    "peak %6.1f (%.2f x)  key %7.4f\n",
                    kind, f.median("painted"), f.median("idle"), f.median("open_call"), f.median("stall"),
                    f.median("idle_mb"), f.median("peak_mb"), f.median("peak_mb") / f.median("idle_mb"),
                    f.median("key"));
    }
    printChanges("Replace All of 100,000 and its undo on the same page", "replace <= 0.45 s, undo <= 0.15 s",
                 manyLineFigures);
    std::printf("5 MB page on one line, medians of %d, seconds (no goal; no step back from open 2.0 s, key 2.9 s):\n",
                runs);
    for (const char *kind : kinds) {
        const Figures &f = oneLineFigures[kind];
        std::printf("  %-10s open %7.3f  key %7.4f  memory idle %6.1f\n", kind, f.median("open"), f.median("key"),
                    f.median("idle_mb"));
    }
    printChanges("Replace All of 10,000 and its undo on the one line", "none", oneLineFigures);
    return 0;
}
