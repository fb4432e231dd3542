/*
 * Checks when the editor suspends the caret's blink, read through QApplication::cursorFlashTime(),
 * a value the whole application shares. Each test notes the value first, moves the caret into a
 * line one character over SteadyCaret::LongLine, expects 0, and then expects the noted value back
 * once the caret, the focus or the window has gone. The editor must have the focus before the
 * caret moves.
 */
#include "support/TestSupport.h"

#include "editor/SteadyCaret.h"
#include "editor/stdmdi.h"

#include <QApplication>
#include <QLineEdit>

// The caret holds still in a line long enough that its blink would keep a
// core busy, and blinks again everywhere else.
class tst_SteadyCaret : public TestSupport::TestCase
{
    Q_OBJECT

    void moveTo(TRichEdit *editor, int position) { editor->setCaretPosition(position); }

private slots:
    void theCaretHoldsStillOnlyInALongLineOfTheFocusedEditor()
    {
        const int blink = QApplication::cursorFlashTime();
        // With a flash time of 0 to begin with, a held caret could not be told from a blinking
        // one.
        QVERIFY(blink > 0);
        TfrmStdmdi window;
        const QString shortLine = QStringLiteral("<P>lyhyt</P>\n");
        window.setDocumentText(shortLine + QString(SteadyCaret::LongLine + 1, u'x'));
        QLineEdit elsewhere;
        window.show();
        elsewhere.show();
        window.activateWindow();
        window.RichEdit1->setFocus();
        // Activation arrives through the event loop, so the focus is polled for.
        QTRY_VERIFY(window.RichEdit1->hasFocus());

        // The short line takes 13 characters with its newline, so this is position 23, ten into
        // the long line.
        moveTo(window.RichEdit1, int(shortLine.size()) + 10);
        QCOMPARE(QApplication::cursorFlashTime(), 0);
        moveTo(window.RichEdit1, 2);
        QCOMPARE(QApplication::cursorFlashTime(), blink);

        moveTo(window.RichEdit1, int(shortLine.size()) + 10);
        QCOMPARE(QApplication::cursorFlashTime(), 0);
        // The caret stays in the long line here; losing the focus alone must bring the blink back.
        elsewhere.activateWindow();
        elsewhere.setFocus();
        QTRY_VERIFY(!window.RichEdit1->hasFocus());
        QCOMPARE(QApplication::cursorFlashTime(), blink);
    }

    // A window closed with its caret held still leaves the blink as it was.
    void closingTheWindowGivesTheBlinkBack()
    {
        const int blink = QApplication::cursorFlashTime();
        {
            TfrmStdmdi window;
            window.setDocumentText(QString(SteadyCaret::LongLine + 1, u'x'));
            window.show();
            window.activateWindow();
            window.RichEdit1->setFocus();
            QTRY_VERIFY(window.RichEdit1->hasFocus());
            moveTo(window.RichEdit1, 5);
            QCOMPARE(QApplication::cursorFlashTime(), 0);
        }
        QCOMPARE(QApplication::cursorFlashTime(), blink);
    }
};

KELMIKO_TEST_MAIN(tst_SteadyCaret)
#include "tst_steadycaret.moc"
