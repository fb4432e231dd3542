#pragma once

#include "platform/Dialogs.h"
#include "platform/TApplication.h"

#include <QDialog>
#include <QList>
#include <QString>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <deque>
#include <functional>
#include <memory>
#include <optional>

// Every test executable runs with its own HOME, XDG folders and settings
// store, and with scripted answers in place of every message box and modal
// dialog. Anything that asks the user without a script fails the test and
// names its caption and text.
namespace TestSupport {

// A fresh, empty HOME with XDG config, data and cache folders. Replaces the
// previous one; called before each test function.
void freshEnvironment();
QString homeFolder();

// A file's bytes; empty when it cannot be read.
QByteArray readBytes(const QString &path);
void writeBytes(const QString &path, const QByteArray &bytes);

struct ShownMessage
{
    QString text;
    QString caption;
    QMessageBox::Icon icon;
    QMessageBox::StandardButtons buttons;
};

struct HelpRequest
{
    Dialogs::HelpCommand command;
    int context;
    QString topicPath;
};

using DialogScript = std::function<int(QDialog *)>;

class Script final
{
public:
    static Script &instance();

    // The next message box must have this caption; it is answered with `answer`.
    void expectMessage(const QString &caption, QMessageBox::StandardButton answer = QMessageBox::Ok);
    // The next modal dialog must have this object name; `operate` runs while it
    // is shown and returns its modal result.
    void expectDialog(const QString &objectName, DialogScript operate);
    void expectOpenFile(const QString &answer);
    void expectSaveFile(const QString &answer);
    void expectDirectory(const QString &answer);
    void expectColor(std::optional<QColor> answer);
    void expectPrint(bool answer);
    void expectPrinterSetup(bool answer);

    // What was asked, for assertions.
    QList<ShownMessage> messages;
    QList<Dialogs::FileDialogRequest> fileRequests;
    QList<QUrl> openedUrls;
    QList<HelpRequest> helpRequests;
    bool shellOpenSucceeds = true;

    // Fails the current test if a scripted answer was never asked for.
    void verifyAllUsed();
    void reset();
    void install();

private:
    struct Step
    {
        enum Kind { Message, Dialog, OpenFile, SaveFile, Directory, Color, Print, PrinterSetup };
        Kind kind = Message;
        QString expectedName;
        QMessageBox::StandardButton button = QMessageBox::NoButton;
        DialogScript operate;
        QString path;
        std::optional<QColor> color;
        bool accepted = false;
    };

    std::optional<Step> take(Step::Kind kind, const QString &what);
    std::deque<Step> m_steps;
};

// Shows the dialog as exec() would (so its show handler runs), lets the
// script work its controls, and returns the dialog's result.
int runShown(QDialog *dialog, const std::function<void(QDialog *)> &operate);

// Scripts that close the dialog with OK or with Cancel after operating it.
DialogScript accept(std::function<void(QDialog *)> operate = {});
DialogScript reject(std::function<void(QDialog *)> operate = {});

// Base of the test classes: a fresh environment and an empty script before
// each test, and a check that every scripted answer was used after it.
class TestCase : public QObject
{
    Q_OBJECT

protected slots:
    void init();
    void cleanup();

protected:
    Script &script() { return Script::instance(); }
};

// Runs a case that depends on file permissions as a user they bind. Root
// reads and writes anything, and CI runs as root: there the case runs in a
// child process that has given root up for the user "nobody", to whom the
// test's HOME and the `folders` given are handed first. The child's failures
// are printed as they happen and fail the test. Any other user runs `body`
// itself.
void asUnprivilegedUser(const std::function<void()> &body, const QStringList &folders = {});

// Puts every seam back as a test starts: module and help folders, an empty
// script of answers, and what addSeamReset was given.
void resetSeams();
// A seam of a layer above this support, put back with the others (the
// main window's support adds the document kind).
void addSeamReset(std::function<void()> reset);

// Sets up the process (offscreen platform, private HOME) before the
// application object exists.
void prepareProcess();

} // namespace TestSupport

#define KELMIKO_TEST_MAIN(TestClass)                                                                                   \
    int main(int argc, char *argv[])                                                                                   \
    {                                                                                                                  \
        TestSupport::prepareProcess();                                                                                 \
        TApplication app(argc, argv);                                                                                  \
        TestSupport::Script::instance().install();                                                                     \
        TestClass test;                                                                                                \
        QTEST_SET_MAIN_SOURCE_PATH                                                                                     \
        return QTest::qExec(&test, argc, argv);                                                                        \
    }
