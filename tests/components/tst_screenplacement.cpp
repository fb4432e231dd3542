/*
 * Checks boundsOnScreen(), which turns stored window bounds into a rectangle that lies wholly in
 * the available area. The rows show the order of the rules: choose a usable size, limit it to the
 * area, then move the place inside.
 */
#include "support/TestSupport.h"

#include "components/ScreenPlacement.h"

#include <climits>

class tst_ScreenPlacement : public TestSupport::TestCase
{
    Q_OBJECT

private slots:
    // Stored bounds come from a file anyone can edit: whatever the numbers,
    // the window lands whole on the available area.
    void storedBoundsFitTheScreen_data()
    {
        QTest::addColumn<qint64>("left");
        QTest::addColumn<qint64>("top");
        QTest::addColumn<qint64>("width");
        QTest::addColumn<qint64>("height");
        QTest::addColumn<QRect>("expected");
        QTest::newRow("fits as stored") << 10LL << 30LL << 600LL << 400LL << QRect(10, 30, 600, 400);
        // The size is cut to 1280 x 1000 first, which leaves 0, 24 as the only place that fits.
        // Adding place and size in 32 bits would overflow.
        QTest::newRow("largest numbers") << qint64(INT_MAX) << qint64(INT_MAX) << qint64(INT_MAX) << qint64(INT_MAX)
                                         << QRect(0, 24, 1280, 1000);
        QTest::newRow("most negative place")
            << qint64(INT_MIN) << qint64(INT_MIN) << 600LL << 400LL << QRect(0, 24, 600, 400);
        QTest::newRow("no size keeps the current") << 5LL << 30LL << 0LL << -7LL << QRect(5, 30, 537, 304);
        // The left edge moves to 1280 - 600 = 680 and the top to 24 + 1000 - 400 = 624.
        QTest::newRow("past the right and bottom edges")
            << 1000LL << 900LL << 600LL << 400LL << QRect(680, 624, 600, 400);
        QTest::newRow("below the minimum") << 10LL << 30LL << 20LL << 10LL << QRect(10, 30, 100, 50);
    }

    void storedBoundsFitTheScreen()
    {
        QFETCH(qint64, left);
        QFETCH(qint64, top);
        QFETCH(qint64, width);
        QFETCH(qint64, height);
        QFETCH(QRect, expected);
        const QRect available(0, 24, 1280, 1000);
        // 537 x 304 is the current size, used when the stored one is zero or negative; 100 x 50 is
        // the minimum.
        QCOMPARE(boundsOnScreen(left, top, width, height, available, QSize(537, 304), QSize(100, 50)), expected);
    }
};

KELMIKO_TEST_MAIN(tst_ScreenPlacement)
#include "tst_screenplacement.moc"
