/*
 * Gives each test a temporary home and answers the program's dialogs from a queue of scripted
 * steps. A test queues steps with the expect methods; the handlers set by install() take them from
 * the front as the program asks, and record requests for later assertions. TestCase::init() renews
 * the home and the seams, and TestCase::cleanup() reports steps left over. prepareProcess() has to
 * run before the application object is built. Permission cases go through asUnprivilegedUser(),
 * which forks when the process is root.
 */
#include "TestSupport.h"

#include "platform/Modules.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QPushButton>
#include <QStandardPaths>

#include <cerrno>
#include <cstdio>
#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace TestSupport {

namespace {

std::unique_ptr<QTemporaryDir> g_home;

// A function-local static, because RunForms.cpp registers its reset from a namespace-scope
// initializer, which may run before the globals of this file are constructed.
std::vector<std::function<void()>> &seamResets()
{
    static std::vector<std::function<void()>> resets;
    return resets;
}

// The names stand in the order of Step::Kind, from Message at 0 to PrinterSetup at 7; a new kind
// needs its name at the same position.
const char *kindName(int kind)
{
    static const char *const names[] = {"message box",   "modal dialog",  "open-file dialog", "save-file dialog",
                                        "folder dialog", "colour dialog", "print dialog",     "printer-setup dialog"};
    return names[kind];
}

// Records the failure but does not leave the caller, so each handler still has to return some
// answer afterwards.
void fail(const QString &message)
{
    QTest::qFail(qPrintable(message), __FILE__, __LINE__);
}

// Gives a folder and everything in it to the user; false on the first failure.
bool giveTree(const QString &folder, uid_t user, gid_t group)
{
    // lchown changes a symbolic link itself, not its target, so a link inside the folder cannot
    // hand over files elsewhere. The folder comes first because the iterator below yields just its
    // contents.
    if (::lchown(QFile::encodeName(folder).constData(), user, group) != 0)
        return false;
    QDirIterator entries(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
    while (entries.hasNext()) {
        if (::lchown(QFile::encodeName(entries.next()).constData(), user, group) != 0)
            return false;
    }
    return true;
}

} // namespace

void asUnprivilegedUser(const std::function<void()> &body, const QStringList &folders)
{
    if (::geteuid() != 0) {
        body();
        return;
    }
    const passwd *nobody = ::getpwnam("nobody");
    QVERIFY2(nobody, "there is no user \"nobody\" to run the permission case as");
    // The ids are copied out because getpwnam returns static storage that a later lookup may
    // overwrite.
    const uid_t user = nobody->pw_uid;
    const gid_t group = nobody->pw_gid;
    // The home folder is always added: QTemporaryDir creates it for its owner alone, so the child
    // could not enter it otherwise.
    const QStringList given = QStringList(folders) << homeFolder();
    for (const QString &folder : given)
        QVERIFY2(giveTree(folder, user, group), qPrintable(QStringLiteral("could not give %1 to nobody").arg(folder)));
    // Text still buffered at the fork would exist in both processes and be printed twice.
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t child = ::fork();
    QVERIFY2(child >= 0, "fork failed");
    if (child == 0) {
        // The order matters: groups and group id change while the process is still root, since it
        // may no longer change them once the user id is given up. The final geteuid() confirms
        // that root is gone.
        if (::setgroups(0, nullptr) != 0 || ::setresgid(group, group, group) != 0 || ::setresuid(user, user, user) != 0
            || ::geteuid() == 0) {
            std::fprintf(stderr, "could not become the user nobody\n");
            std::_Exit(3);
        }
        body();
        // Steps queued inside body exist only in the child's copy of the script, so the parent's
        // cleanup cannot check them.
        Script::instance().verifyAllUsed();
        std::fflush(stdout);
        std::fflush(stderr);
        // _Exit skips destructors, so the child's copy of g_home does not delete the folder the
        // parent still uses. It also skips flushing, hence the two calls above.
        std::_Exit(QTest::currentTestFailed() ? 1 : 0);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // Ownership goes back to root before the check below, because a failing QVERIFY2 returns from
    // this function at once.
    for (const QString &folder : given)
        giveTree(folder, 0, 0);
    // The message shows the raw wait status, not the exit code: on Linux a child that exits with 1
    // appears as 256, and one that exits with 3 as 768.
    QVERIFY2(
        WIFEXITED(status) && WEXITSTATUS(status) == 0,
        qPrintable(QStringLiteral("the case failed as the user nobody (status %1; its output is above)").arg(status)));
    qInfo("ran as the user nobody (uid %u)", unsigned(user));
}

void prepareProcess()
{
    // A platform already named in the environment is kept, so a test can also be run on a real
    // screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    freshEnvironment();
    Modules::setDirectory(QStringLiteral(KELMIKO_TEST_MODULE_DIR));
    Dialogs::setHelpFolder(QStringLiteral(KELMIKO_TEST_HELP_DIR));
}

void freshEnvironment()
{
    // The new folder is created before the old one is destroyed, so the two paths differ and
    // nothing from the last test is found again.
    g_home = std::make_unique<QTemporaryDir>();
    const QString home = g_home->path();
    qputenv("HOME", home.toLocal8Bit());
    for (const auto &[variable, folder] :
         {std::pair{"XDG_CONFIG_HOME", "/.config"}, std::pair{"XDG_DATA_HOME", "/.local/share"},
          std::pair{"XDG_CACHE_HOME", "/.cache"}}) {
        QDir().mkpath(home + QLatin1String(folder));
        qputenv(variable, (home + QLatin1String(folder)).toLocal8Bit());
    }
}

QString homeFolder()
{
    return g_home ? g_home->path() : QString();
}

QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // A failure here leaves just this helper; the calling test records it and carries on.
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
    file.write(bytes);
}

Script &Script::instance()
{
    static Script script;
    return script;
}

void Script::expectMessage(const QString &caption, QMessageBox::StandardButton answer)
{
    // The braces fill Step by position, here and in the methods below, so reordering its fields
    // would put answers in the wrong place.
    m_steps.push_back({Step::Message, caption, answer});
}

void Script::expectDialog(const QString &objectName, DialogScript operate)
{
    m_steps.push_back({Step::Dialog, objectName, QMessageBox::NoButton, std::move(operate)});
}

void Script::expectOpenFile(const QString &answer)
{
    m_steps.push_back({Step::OpenFile, {}, QMessageBox::NoButton, {}, answer});
}

void Script::expectSaveFile(const QString &answer)
{
    m_steps.push_back({Step::SaveFile, {}, QMessageBox::NoButton, {}, answer});
}

void Script::expectDirectory(const QString &answer)
{
    m_steps.push_back({Step::Directory, {}, QMessageBox::NoButton, {}, answer});
}

void Script::expectColor(std::optional<QColor> answer)
{
    m_steps.push_back({Step::Color, {}, QMessageBox::NoButton, {}, {}, answer});
}

void Script::expectPrint(bool answer)
{
    m_steps.push_back({Step::Print, {}, QMessageBox::NoButton, {}, {}, {}, answer});
}

void Script::expectPrinterSetup(bool answer)
{
    m_steps.push_back({Step::PrinterSetup, {}, QMessageBox::NoButton, {}, {}, {}, answer});
}

std::optional<Script::Step> Script::take(Step::Kind kind, const QString &what)
{
    // On a mismatch the step stays queued. If a message box appears while an open-file step is in
    // front, the test fails here, and verifyAllUsed() may report that step as well.
    if (m_steps.empty() || m_steps.front().kind != kind) {
        const QString expected = m_steps.empty()
            ? QStringLiteral("nothing")
            : QLatin1String(kindName(m_steps.front().kind)) + QLatin1Char(' ') + m_steps.front().expectedName;
        fail(QStringLiteral("Unexpected %1: %2 (the script expected %3)")
                 .arg(QLatin1String(kindName(kind)), what, expected));
        return std::nullopt;
    }
    // The step leaves the queue before its answer runs, so a message box raised while a scripted
    // dialog is open finds its own step in front.
    Step step = m_steps.front();
    m_steps.pop_front();
    return step;
}

void Script::verifyAllUsed()
{
    if (m_steps.empty())
        return;
    const Step &step = m_steps.front();
    fail(QStringLiteral("The script still expected a %1 %2 (%3 steps unused)")
             .arg(QLatin1String(kindName(step.kind)), step.expectedName)
             .arg(m_steps.size()));
    // Emptied after reporting, so the same leftovers are not reported twice.
    m_steps.clear();
}

void Script::reset()
{
    m_steps.clear();
    messages.clear();
    fileRequests.clear();
    openedUrls.clear();
    helpRequests.clear();
    shellOpenSucceeds = true;
}

void Script::install()
{
    Dialogs::Handlers handlers;
    handlers.messageBox = [this](const QString &text, const QString &caption, QMessageBox::Icon icon,
                                 QMessageBox::StandardButtons buttons) {
        // Copies: a text a module wrote as a literal lives in the module,
        // which is unloaded when its call returns.
        const auto kept = [](const QString &shown) { return QString(shown.constData(), shown.size()); };
        // Recorded before the script is consulted, so an unexpected message is listed too.
        messages.append({kept(text), kept(caption), icon, buttons});
        const QString what = QStringLiteral("caption \"%1\", text \"%2\"").arg(caption, text);
        const auto step = take(Step::Message, what);
        if (!step)
            return QMessageBox::Cancel;
        // A wrong caption fails the test but still uses up the step and gives its button, so the
        // steps behind it stay in line.
        if (step->expectedName != caption)
            fail(QStringLiteral("Message box with %1, expected caption \"%2\"").arg(what, step->expectedName));
        return step->button;
    };
    handlers.showModal = [this](QDialog *dialog) {
        const QString what = QStringLiteral("\"%1\" (%2)").arg(dialog->objectName(), dialog->windowTitle());
        const auto step = take(Step::Dialog, what);
        if (!step)
            return int(QDialog::Rejected);
        if (step->expectedName != dialog->objectName())
            fail(QStringLiteral("Modal dialog %1, expected \"%2\"").arg(what, step->expectedName));
        // The operate function must not be empty, since calling an empty std::function throws.
        return step->operate(dialog);
    };
    handlers.openFile = [this](const Dialogs::FileDialogRequest &request) {
        fileRequests.append(request);
        const auto step = take(Step::OpenFile, request.caption);
        return step ? step->path : QString();
    };
    handlers.saveFile = [this](const Dialogs::FileDialogRequest &request) {
        fileRequests.append(request);
        const auto step = take(Step::SaveFile, request.caption);
        return step ? step->path : QString();
    };
    handlers.existingDirectory = [this](const QString &caption, const QString &) {
        const auto step = take(Step::Directory, caption);
        return step ? step->path : QString();
    };
    handlers.color = [this](const QColor &initial) {
        const auto step = take(Step::Color, initial.name());
        return step ? step->color : std::nullopt;
    };
    handlers.print = [this](QPrinter *) {
        const auto step = take(Step::Print, QString());
        return step && step->accepted;
    };
    handlers.printerSetup = [this](QPrinter *) {
        const auto step = take(Step::PrinterSetup, QString());
        return step && step->accepted;
    };
    handlers.shellOpen = [this](const QUrl &url) {
        openedUrls.append(url);
        return shellOpenSucceeds;
    };
    handlers.help = [this](Dialogs::HelpCommand command, int context, const QString &topic) {
        helpRequests.append({command, context, topic});
    };
    Dialogs::setHandlers(handlers);
}

int runShown(QDialog *dialog, const std::function<void(QDialog *)> &operate)
{
    // Dialogs are shown more than once, so the result of an earlier showing is cleared; a script
    // that leaves the dialog open yields Rejected.
    dialog->setResult(QDialog::Rejected);
    dialog->show();
    if (operate)
        operate(dialog);
    const int result = dialog->result();
    dialog->hide();
    return result;
}

DialogScript accept(std::function<void(QDialog *)> operate)
{
    return [operate](QDialog *dialog) {
        return runShown(dialog, [&operate](QDialog *d) {
            if (operate)
                operate(d);
            // The script may have closed the dialog itself, as chooseAndPressOk does. Pressing OK
            // again would run its handler twice or override a cancel.
            if (!d->isVisible())
                return;
            // Through the dialog's own button, so its OK handler runs as for the user.
            if (auto *ok = d->findChild<QPushButton *>(QStringLiteral("OKBtn")); ok && ok->isVisible())
                QTest::mouseClick(ok, Qt::LeftButton);
            else
                d->accept();
        });
    };
}

DialogScript reject(std::function<void(QDialog *)> operate)
{
    return [operate](QDialog *dialog) {
        return runShown(dialog, [&operate](QDialog *d) {
            if (operate)
                operate(d);
            d->reject();
        });
    };
}

void resetSeams()
{
    Modules::setDirectory(QStringLiteral(KELMIKO_TEST_MODULE_DIR));
    Dialogs::setHelpFolder(QStringLiteral(KELMIKO_TEST_HELP_DIR));
    for (const std::function<void()> &reset : seamResets())
        reset();
    Script::instance().reset();
    Script::instance().install();
}

void addSeamReset(std::function<void()> reset)
{
    seamResets().push_back(std::move(reset));
}

void TestCase::init()
{
    // QtTest finds this slot by name, so a test class with its own init() or cleanup() hides these
    // and has to call them, as tst_NewPage does.
    freshEnvironment();
    resetSeams();
}

void TestCase::cleanup()
{
    Script::instance().verifyAllUsed();
}

} // namespace TestSupport
