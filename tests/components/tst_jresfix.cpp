/*
 * Checks how TJResFix adapts a form's controls and fonts when the screen's pixels per inch differ
 * from those the form was designed for. The tests replace the screen reading through
 * setPixelsPerInchSource(), so the results do not depend on the machine. Controls, fonts, design
 * size and source are set up first, then FixRes() does its work a single time. The expected
 * numbers fix the arithmetic: multiply by 95 or 115, divide by the screen's value and drop the
 * fraction.
 */
#include "support/TestSupport.h"

#include "components/Jresfix.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QTimer>

namespace {

QFont fontOfSize(int points)
{
    QFont font;
    font.setPointSize(points);
    return font;
}

// A fixer on `form` that reads the given pixels per inch.
TJResFix *fixerOn(QWidget *form, int screenPpi, TDesFont design = dmSmallFont)
{
    auto *fixer = new TJResFix(form);
    fixer->SetRes(design);
    // Captured by value: the parameter is gone by the time FixRes() asks for the number.
    fixer->setPixelsPerInchSource([screenPpi] { return screenPpi; });
    return fixer;
}

} // namespace

class tst_JResFix : public TestSupport::TestCase
{
    Q_OBJECT

private slots:
    // Left, top, width and height are each scaled and cut on their own. For the small design on
    // 120, 95 x 20 / 120 = 15.8 gives 15 and 95 x 100 / 120 = 79.2 gives 79.
    void scalesControls_data()
    {
        QTest::addColumn<int>("design");
        QTest::addColumn<int>("screenPpi");
        QTest::addColumn<QRect>("before");
        QTest::addColumn<int>("pointsBefore");
        QTest::addColumn<QRect>("after");
        QTest::addColumn<int>("pointsAfter");

        const QRect design(9, 20, 250, 100);
        // A matching screen must skip the scaling altogether; applying 95/96 would already turn
        // the width 250 into 247.
        QTest::newRow("small design on 96: unchanged") << int(dmSmallFont) << 96 << design << 10 << design << 10;
        QTest::newRow("large design on 120: unchanged") << int(dmLargeFont) << 120 << design << 10 << design << 10;
        // 95 x 9 / 120 = 7.1, 95 x 250 / 120 = 197.9; 10 points give 7, below 8, so 8.
        QTest::newRow("small design on 120: 95/120")
            << int(dmSmallFont) << 120 << design << 10 << QRect(7, 15, 197, 79) << 8;
        // 115 x 100 / 96 = 119.8.
        QTest::newRow("large design on 96: 115/96")
            << int(dmLargeFont) << 96 << design << 10 << QRect(10, 23, 299, 119) << 11;
        // 95 x 8 / 120 = 6.3: one point is added once, giving 7, not 8.
        QTest::newRow("font out at 6 becomes 7")
            << int(dmSmallFont) << 120 << design << 8 << QRect(7, 15, 197, 79) << 7;
        // 95 x 11 / 120 = 8.7 is cut to 8, which is not below 8, so no point is added.
        QTest::newRow("font out at 8 stays 8") << int(dmSmallFont) << 120 << design << 11 << QRect(7, 15, 197, 79) << 8;
        // 95 x -9 / 120 = -7.1 gives -7 and 95 x -20 / 120 = -15.8 gives -15; rounding down would
        // give -8 and -16.
        QTest::newRow("negative position rounds toward zero")
            << int(dmSmallFont) << 120 << QRect(-9, -20, 250, 100) << 10 << QRect(-7, -15, 197, 79) << 8;
        // 95 x 250 / 144 = 164.9 gives 164. The font comes to 95 x 12 / 144 = 7.9, is cut to 7 and
        // gets its one point, giving 8.
        QTest::newRow("small design on 144: 95/144")
            << int(dmSmallFont) << 144 << design << 12 << QRect(5, 13, 164, 65) << 8;
    }

    void scalesControls()
    {
        QFETCH(int, design);
        QFETCH(int, screenPpi);
        QFETCH(QRect, before);
        QFETCH(int, pointsBefore);
        QFETCH(QRect, after);
        QFETCH(int, pointsAfter);

        QWidget form;
        form.setGeometry(100, 100, 400, 300);
        auto *edit = new QLineEdit(&form);
        edit->setGeometry(before);
        edit->setFont(fontOfSize(pointsBefore));

        fixerOn(&form, screenPpi, TDesFont(design))->FixRes();

        QCOMPARE(edit->geometry(), after);
        QCOMPARE(edit->font().pointSize(), pointsAfter);
        // The form itself keeps its place and size; only what is on it is scaled.
        QCOMPARE(form.geometry(), QRect(100, 100, 400, 300));
    }

    void actsOnlyOnceInItsLife()
    {
        QWidget form;
        auto *label = new QLabel(&form);
        label->setGeometry(9, 20, 250, 100);
        label->setFont(fontOfSize(10));
        int screenPpi = 96;
        // No design is set here, so the unchanged result at 96 also relies on the default being
        // the small one; a large design would be scaled by 115/96.
        auto *fixer = new TJResFix(&form);
        // Captured by reference, so the change to 120 below is what a second reading would see.
        fixer->setPixelsPerInchSource([&screenPpi] { return screenPpi; });

        fixer->FixRes();
        // The first call had nothing to scale but still uses up the one run, so the new value must
        // have no effect.
        screenPpi = 120;
        fixer->FixRes();
        QCOMPARE(label->geometry(), QRect(9, 20, 250, 100));
        QCOMPARE(label->font().pointSize(), 10);

        // An adapting fixer does not adapt a second time either.
        QWidget other;
        auto *edit = new QLineEdit(&other);
        edit->setGeometry(9, 20, 250, 100);
        TJResFix *adapting = fixerOn(&other, 120);
        adapting->FixRes();
        // A second pass would scale the result again: 95 x 7 / 120 = 5.5, moving the left edge
        // from 7 to 5.
        adapting->FixRes();
        QCOMPARE(edit->geometry(), QRect(7, 15, 197, 79));
    }

    void nestedControlsAreScaledOnceEach()
    {
        QWidget form;
        auto *panel = new QWidget(&form);
        panel->setGeometry(0, 0, 240, 120);
        panel->setFont(fontOfSize(12));
        // Without a font of its own, the label follows the panel as soon as the panel changes.
        // Reading its size only then would give 95 x 9 / 120 = 7.1, cut to 7 and raised to 8,
        // instead of 9.
        auto *inner = new QLabel(panel); // inherits the panel's 12 points
        inner->setGeometry(24, 12, 120, 24);

        fixerOn(&form, 120)->FixRes();

        // 95 x 12 / 120 = 9.5: both 9, the inner label not scaled from 9 again.
        QCOMPARE(panel->font().pointSize(), 9);
        QCOMPARE(inner->font().pointSize(), 9);
        // The position is relative to the panel, so one scaling at each level is enough: 24
        // becomes 19, 12 becomes 9 (from 9.5) and 120 becomes 95.
        QCOMPARE(inner->geometry(), QRect(19, 9, 95, 19));
    }

    void leavesMenusDialogsAndTimersAlone()
    {
        QMainWindow form;
        form.setGeometry(50, 60, 640, 480);
        QMenu *menu = form.menuBar()->addMenu(QStringLiteral("&Tiedosto"));
        menu->setFont(fontOfSize(10));
        form.menuBar()->setFont(fontOfSize(10));
        const QRect menuBarBefore = form.menuBar()->geometry();
        // The dialog is a child of the form but a window of its own, so the walk through the
        // form's children must stop at it and leave its edit field alone.
        auto *dialog = new QDialog(&form);
        auto *dialogEdit = new QLineEdit(dialog);
        dialogEdit->setGeometry(9, 20, 250, 100);
        auto *timer = new QTimer(&form);
        timer->setInterval(1000);
        auto *central = new QLabel(QStringLiteral("teksti"), &form);
        form.setCentralWidget(central);
        central->setFont(fontOfSize(10));

        fixerOn(&form, 120)->FixRes();

        // Proves that the fixer did run; without it the unchanged values below would mean nothing.
        // 95 x 10 / 120 = 7.9 is cut to 7 and raised to 8.
        QCOMPARE(central->font().pointSize(), 8);
        QCOMPARE(form.geometry(), QRect(50, 60, 640, 480));
        QCOMPARE(form.menuBar()->font().pointSize(), 10);
        QCOMPARE(form.menuBar()->geometry(), menuBarBefore);
        QCOMPARE(menu->font().pointSize(), 10);
        QCOMPARE(dialogEdit->geometry(), QRect(9, 20, 250, 100));
        QCOMPARE(timer->interval(), 1000);
    }

    void dialogsAskTheMainWindowsFixer()
    {
        TJResFix::FixMainWindow(); // none named yet: nothing happens

        QWidget mainWindow;
        auto *edit = new QLineEdit(&mainWindow);
        edit->setGeometry(9, 20, 250, 100);
        TJResFix::setMainWindowFixer(fixerOn(&mainWindow, 120));

        QDialog dialog;
        auto *dialogEdit = new QLineEdit(&dialog);
        dialogEdit->setGeometry(9, 20, 250, 100);
        // Acts on the named fixer's form only; the open dialog is not touched, and the second call
        // finds the one run already used.
        TJResFix::FixMainWindow();
        TJResFix::FixMainWindow();

        QCOMPARE(edit->geometry(), QRect(7, 15, 197, 79));
        QCOMPARE(dialogEdit->geometry(), QRect(9, 20, 250, 100));
        // The named fixer is shared by the whole program and belongs to a window local to this
        // test, so it is cleared before that window goes.
        TJResFix::setMainWindowFixer(nullptr);
    }
};

KELMIKO_TEST_MAIN(tst_JResFix)
#include "tst_jresfix.moc"
