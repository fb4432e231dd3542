/*
 * Tests the places where the program touches the world outside it: message boxes, file and other
 * standard dialogs, the help window, the event loop and loadable modules. The dialogs go through
 * replaceable handlers, which a script answers, so a test first announces what it expects, then
 * makes the call, then looks at what the script recorded. Two help tests take the help handler out
 * to reach the program's own window and put it back afterwards. Errors are thrown from inside an
 * event handler, since that is where the application object has to catch them.
 */
#include "support/TestSupport.h"

#include "core/Exceptions.h"
#include "platform/Modules.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTextBrowser>
#include <QTimer>

#include <memory>

namespace {
// An object whose event handler throws, as a handler with an error would.
// (A plain event: unwinding through the input pipeline would leave Qt's own
// mouse event objects behind.)
class ThrowingObject final : public QObject
{
public:
    // Must be set before an event is sent, as calling an empty std::function raises
    // std::bad_function_call instead of the error under test.
    std::function<void()> toThrow;

protected:
    void customEvent(QEvent *) override { toThrow(); }
};

// sendEvent() delivers at once and does not take the event over, so it can live on the stack. An
// event of type User ends up in customEvent().
void sendEventTo(QObject *receiver)
{
    QEvent event(QEvent::User);
    QCoreApplication::sendEvent(receiver, &event);
}
} // namespace

// Counts the mouse presses that reach a widget.
class ClickCounter final : public QObject
{
public:
    // The count is shared because the filter belongs to the watched widget and stays on it after
    // the caller has read the number.
    ClickCounter(std::shared_ptr<int> count, QObject *parent)
        : QObject(parent)
        , m_count(std::move(count))
    {
    }

    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonPress)
            ++*m_count;
        // Returning false lets the event go on to the widget, so that counting does not alter what
        // a click does.
        return false;
    }

private:
    std::shared_ptr<int> m_count;
};

class tst_Seams : public TestSupport::TestCase
{
    Q_OBJECT

private slots:
    void messageBoxReturnsTheScriptedAnswer()
    {
        script().expectMessage("Vahvista", QMessageBox::No);
        const auto answer = Dialogs::messageBox("Tallennetaanko?", "Vahvista", QMessageBox::Question,
                                                QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        QCOMPARE(answer, QMessageBox::No);
        QCOMPARE(script().messages.size(), 1);
        QCOMPARE(script().messages[0].text, QString("Tallennetaanko?"));
        QCOMPARE(script().messages[0].icon, QMessageBox::Question);
    }

    void showModalRunsTheScriptWhileShown()
    {
        QDialog dialog;
        dialog.setObjectName("dlgKoe");
        auto *edit = new QLineEdit(&dialog);
        bool wasVisible = false;
        // The callback runs while ShowModal() is still waiting, the only time at which the dialog
        // can be seen and filled in. It works on locals by reference, which outlive the call.
        script().expectDialog("dlgKoe", TestSupport::accept([&](QDialog *d) {
                                  wasVisible = d->isVisible();
                                  edit->setText("arvo");
                              }));
        QCOMPARE(Dialogs::ShowModal(&dialog), int(QDialog::Accepted));
        QVERIFY(wasVisible);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(edit->text(), QString("arvo"));

        script().expectDialog("dlgKoe", TestSupport::reject());
        QCOMPARE(Dialogs::ShowModal(&dialog), int(QDialog::Rejected));
    }

    void standardDialogsAnswerFromTheScript()
    {
        script().expectOpenFile("/tmp/a.htm");
        script().expectSaveFile(QString());
        script().expectColor(QColor(Qt::red));
        script().expectPrint(false);
        Dialogs::FileDialogRequest request;
        request.caption = "Avaa";
        QCOMPARE(Dialogs::getOpenFileName(nullptr, request), QString("/tmp/a.htm"));
        QCOMPARE(Dialogs::getSaveFileName(nullptr, request), QString());
        QCOMPARE(Dialogs::getColor(nullptr, Qt::black), std::optional<QColor>(QColor(Qt::red)));
        QVERIFY(!Dialogs::printDialog(nullptr, nullptr));
        // Both the open and the save request were recorded; colour and print requests do not count
        // here.
        QCOMPARE(script().fileRequests.size(), 2);
    }

    void shellOpenAndHelpAreCaptured()
    {
        QVERIFY(Dialogs::shellOpen(QUrl("http://www.example.fi")));
        QCOMPARE(script().openedUrls, QList<QUrl>({QUrl("http://www.example.fi")}));
        Dialogs::showHelp(Dialogs::HelpCommand::Context, 358);
        QCOMPARE(script().helpRequests.size(), 1);
        // The context number becomes the name of the topic page: 358 gives 358.html.
        QVERIFY(script().helpRequests[0].topicPath.endsWith("/358.html"));
    }

    void missingHelpTopicIsReported()
    {
        // A copy, not a reference, so it keeps the help handler that the next line clears. It is
        // put back before the checks, because a failing QVERIFY leaves the function and later
        // tests would run without the handler.
        auto handlers = Dialogs::handlers();
        Dialogs::handlers().help = nullptr;
        script().expectMessage("Virhe!");
        Dialogs::showHelp(Dialogs::HelpCommand::Context, 999999);
        Dialogs::handlers() = handlers;
        QVERIFY(script().messages[0].text.contains("999999.html"));
    }

    void helpWithoutATopicShowsTheContents()
    {
        // Number 0 stands for no topic and leads to index.html, not to a page named 0.html.
        Dialogs::showHelp(Dialogs::HelpCommand::Context, 0);
        QCOMPARE(script().helpRequests.size(), 1);
        QCOMPARE(script().helpRequests[0].topicPath, Dialogs::helpFolder() + "/index.html");
    }

    // A modal dialog blocks every other window; help asked for from inside it
    // must still take the user's clicks, and come to the front.
    void helpFromAModalDialogTakesClicks()
    {
        // Clicks in the middle of a widget and tells how many presses arrived. The click is given
        // to the window, not to the widget, so that it passes Qt's check for modal blocking on the
        // way.
        const auto clicksReaching = [](QWidget *target) {
            auto counter = std::make_shared<int>(0);
            auto *filter = new ClickCounter(counter, target);
            target->installEventFilter(filter);
            const QPoint inWindow = target->mapTo(target->window(), target->rect().center());
            QTest::mouseClick(target->window()->windowHandle(), Qt::LeftButton, {}, inWindow);
            return *counter;
        };
        QWidget mainWindow;
        mainWindow.resize(300, 200);
        mainWindow.show();
        QVERIFY(QTest::qWaitForWindowExposed(&mainWindow));
        QDialog dialog(&mainWindow);
        dialog.setModal(true);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QCOMPARE(clicksReaching(&mainWindow), 0); // the modal dialog blocks its owner

        auto handlers = Dialogs::handlers();
        Dialogs::handlers().help = nullptr;
        Dialogs::showHelp(Dialogs::HelpCommand::Contents);
        Dialogs::handlers() = handlers;
        // The help window is found as a child of the dialog. Qt exempts the children of a modal
        // window from its blocking, so a help window owned by the main window would get no clicks.
        auto *help = dialog.findChild<QTextBrowser *>("HelpWindow");
        QVERIFY(help);
        QVERIFY(help->isWindow());
        QVERIFY(QTest::qWaitForWindowExposed(help));
        // A text browser takes its mouse events in its viewport, so the filter has to sit there.
        QCOMPARE(clicksReaching(help->viewport()), 1);
        help->close();
    }

    void exceptionInAHandlerIsShownAndTheProgramGoesOn()
    {
        ThrowingObject handler;
        handler.toThrow = [] { throw EFileError("Tiedostoa /x/y.htm ei voi lukea"); };
        script().expectMessage(TApplication::Title());
        // The exception must be caught on the way out of the event delivery. If it were not, it
        // would end this test here.
        sendEventTo(&handler);
        QCOMPARE(script().messages.size(), 1);
        QCOMPARE(script().messages[0].text, QString("Tiedostoa /x/y.htm ei voi lukea"));
        QCOMPARE(script().messages[0].icon, QMessageBox::Critical);

        // The silent abort says nothing.
        handler.toThrow = [] { throw EAbort(); };
        // No message is announced this time, and the count of 1 below is still the one from the
        // first error.
        sendEventTo(&handler);
        QCOMPARE(script().messages.size(), 1);
    }

    void moduleLoadsByFullPathFromTheModuleFolder()
    {
        // The folder is a setting shared by the whole process, so it is remembered here and put
        // back at the end.
        const QString folder = Modules::directory();
        Modules::setDirectory(KELMIKO_TEST_PROBE_MODULE_DIR);
        {
            Modules::Module module("KelmikoProbe");
            QVERIFY2(module.isLoaded(), qPrintable(module.errorString()));
            auto answer = module.resolve<int (*)()>("KelmikoProbeAnswer");
            QVERIFY(answer);
            QCOMPARE(answer(), 42);
            // An absent export gives a null pointer, and errorString() then names it, though the
            // module itself loaded well.
            QVERIFY(!module.resolve<int (*)()>("NoSuchExport"));
            QVERIFY2(module.errorString().contains("NoSuchExport"), qPrintable(module.errorString()));
        }
        Modules::Module missing("EiOleMoodulia");
        QVERIFY(!missing.isLoaded());
        // The error holds the whole path that was tried: the module folder, the bare name and the
        // .so ending.
        QVERIFY2(missing.errorString().contains(QString(KELMIKO_TEST_PROBE_MODULE_DIR) + "/EiOleMoodulia.so"),
                 qPrintable(missing.errorString()));
        Modules::setDirectory(folder);
    }
};

KELMIKO_TEST_MAIN(tst_Seams)
#include "tst_seams.moc"
