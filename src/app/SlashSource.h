#pragma once

#include <QWidget>

class QFrame;
class QLabel;
class TJResFix;

// The splash screen: the start picture and the number of earlier runs, on
// top of everything from the first moment of start-up until the main window
// is shown. It never closes by itself; start-up creates it and the main
// window's first showing frees it (Startup::Splash).
class TSplash final : public QWidget
{
    Q_OBJECT

public:
    explicit TSplash(QWidget *parent = nullptr);
    ~TSplash() override;

    // Runs once, when the splash is first shown: the picture and the count.
    void FormShow();

    // Shows the splash and returns once its picture has been painted for the
    // screen, or after `patienceMs` if the window system never exposes it;
    // then takes the launcher's early picture away.
    void showPainted(int patienceMs = 1000);

    QFrame *Panel1 = nullptr;
    QLabel *Image1 = nullptr;
    QLabel *lblKertaa = nullptr;
    TJResFix *JResFix2 = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    // Steps aside for good when a modal window (an error during start-up)
    // opens: on top of everything, it would hide the question it waits for.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void placeCountLabel();

    bool m_shown = false;
    bool m_onScreen = false;
};

// The label before the count is known, and with it.
QString splashCountText();
QString splashCountText(int runs);

// Loads the resource module, or tells the user over `parent` that it is
// missing. Shared by the splash and the about box.
bool loadResourceModuleOrTell(QWidget *parent);
