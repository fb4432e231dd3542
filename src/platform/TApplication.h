#pragma once

#include <QApplication>

#include <exception>

// The application object. An exception that escapes an event handler is shown
// in the standard error box, captioned with the application title, and the
// program goes on; the silent abort is dropped without a word.
class TApplication final : public QApplication
{
    Q_OBJECT

public:
    TApplication(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;

    static QString Title() { return QStringLiteral("Kelmiko 2.0"); }
    static void ShowException(const std::exception &error);
};

// Runs a handler; an exception is shown as above. For work started outside
// the event loop (start-up, timers' lambdas).
template<typename Handler>
void runGuarded(Handler &&handler)
{
    try {
        handler();
    } catch (const std::exception &error) {
        TApplication::ShowException(error);
    }
}
