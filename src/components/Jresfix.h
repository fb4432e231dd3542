#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

class QWidget;

// The pixels per inch a fixer's form was laid out for.
enum TDesFont { dmSmallFont = 0, dmLargeFont = 1 };

// Adapts the positions, sizes and font sizes of the controls of the widget
// that owns it when the screen's pixels per inch differ from its layout's. It
// acts once in its life: the first FixRes decides, later calls do nothing.
// The owner may be any widget; its own geometry and font are left alone.
class TJResFix final : public QObject
{
    Q_OBJECT

public:
    explicit TJResFix(QWidget *owner);

    void FixRes();

    void SetRes(TDesFont value);
    TDesFont DesignFont() const { return m_designFont; }

    // Where FixRes reads the screen's pixels per inch. By default the logical
    // dots per inch of the owner's screen; tests give a fixed figure.
    using PixelsPerInchSource = std::function<int()>;
    void setPixelsPerInchSource(PixelsPerInchSource source);

    // The main window's fixer (JResFix1). Every dialog's show handler asks it
    // to FixRes; the main window names it when it creates it, and before that
    // the request does nothing.
    static void setMainWindowFixer(TJResFix *fixer);
    static void FixMainWindow();

private:
    int screenPixelsPerInch() const;
    void scaleControls(QWidget *form, int factor, int screenPpi) const;

    bool FFixDone = false;
    int FDesignPPI = 96;
    TDesFont m_designFont = dmSmallFont;
    PixelsPerInchSource m_pixelsPerInch;

    static QPointer<TJResFix> s_mainWindowFixer;
};

// One value scaled as the fixer scales it: multiplied first, then divided,
// the remainder dropped (toward zero).
int scaledByFixer(int value, int factor, int screenPpi);
// A font size scaled the same way; a result below 8 points gains one point.
int scaledFontSize(int points, int factor, int screenPpi);
