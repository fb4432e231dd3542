/*
 * Tests the search behind the find and replace dialogs at two levels: find() calls
 * TextSearch::find on bare strings, while other tests fill a dialog's controls and watch an
 * editor's text, selection, caret and undo. init makes the editor and both dialogs anew and
 * connects only the replace dialog's signals to FindReplace, so tests press its buttons but run
 * the find dialog's search by calling findNext(). Expected messages are arranged before the press
 * that shows them. Positions count UTF-16 units, so ä is one step.
 */
#include "support/TestSupport.h"

#include "app/FindReplace.h"
#include "editor/TextSearch.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>

using TextSearch::Direction;

namespace {

// Looks a control up by object name and never returns null: a wrong name stops the whole test
// program through qFatal, so callers use the result unchecked. QVERIFY would not do here, as its
// bare return does not compile in a function with a result.
template<typename T>
T *control(QWidget &dialog, const char *name)
{
    auto *found = dialog.findChild<T *>(QLatin1String(name));
    if (!found)
        qFatal("No control %s in %s", name, qPrintable(dialog.objectName()));
    return found;
}

// Sets both check boxes each time, so a call without them clears what an earlier one ticked. Takes
// either dialog, since the replace dialog is a find dialog too.
void fill(TFindDialog &dialog, const QString &what, bool wholeWord = false, bool matchCase = false)
{
    control<QLineEdit>(dialog, "txtEtsittava")->setText(what);
    control<QCheckBox>(dialog, "cbKokonaiset")->setChecked(wholeWord);
    control<QCheckBox>(dialog, "cbKirjainkoko")->setChecked(matchCase);
}

void click(QWidget &dialog, const char *button)
{
    control<QPushButton>(dialog, button)->click();
}

} // namespace

class tst_FindText : public TestSupport::TestCase
{
    Q_OBJECT

    // The main window wires its handlers the same way to the active editor.
    TRichEdit *editor = nullptr;
    TFindDialog *findDialog = nullptr;
    TReplaceDialog *replaceDialog = nullptr;

    void expectNotFound() { script().expectMessage(FindReplace::notFoundCaption()); }

    void findNext() { FindReplace::FindNext(*findDialog, editor); }

private slots:
    void init()
    {
        TestCase::init();
        editor = new TRichEdit(TRichEdit::Kind::Colouring);
        findDialog = new TFindDialog;
        replaceDialog = new TReplaceDialog;
        // Both connections have the editor as context object, so Qt drops them when either end is
        // destroyed. The lambdas read the members at the time of the press.
        connect(replaceDialog, &TReplaceDialog::replace, editor,
                [this] { FindReplace::Replace(*replaceDialog, editor); });
        connect(replaceDialog, &TReplaceDialog::findNext, editor,
                [this] { FindReplace::FindNext(*replaceDialog, editor); });
    }

    void cleanup()
    {
        delete replaceDialog;
        delete findDialog;
        delete editor;
        TestCase::cleanup();
    }

    // from is where the search starts: going down, a match may begin there or later; going up, it
    // has to end there or earlier. expected is the index of the match's first character, or -1 for
    // none.
    void find_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("what");
        QTest::addColumn<int>("from");
        QTest::addColumn<bool>("wholeWord");
        QTest::addColumn<bool>("matchCase");
        QTest::addColumn<bool>("up");
        QTest::addColumn<int>("expected");

        QTest::newRow("down from a position") << "ab ab ab" << "ab" << 1 << false << false << false << 3;
        QTest::newRow("down takes a match at the position") << "ab ab" << "ab" << 3 << false << false << false << 3;
        QTest::newRow("down to the end, no wrap") << "ab ab" << "ab" << 4 << false << false << false << -1;
        QTest::newRow("letter case ignored") << "xx Täble" << "TÄBLE" << 0 << false << false << false << 3;
        QTest::newRow("match case") << "Täble TÄBLE" << "TÄBLE" << 0 << false << true << false << 6;
        QTest::newRow("whole word skips TABLES") << "<TABLES> <TABLE>" << "TABLE" << 0 << true << false << false
                                                  << 10;
        QTest::newRow("whole word at the text's edges") << "TABLE" << "TABLE" << 0 << true << false << false << 0;
        QTest::newRow("whole word: digits and _ are word characters") << "TABLE1 MY_TABLE TABLE" << "TABLE" << 0
                                                                       << true << false << false << 16;
        // A word edge is spoilt only when the characters on both sides of it belong to words. Here
        // x precedes the match, but the find text begins with a bracket, so the match at 1 counts.
        QTest::newRow("whole word: punctuation ends a word") << "x<TABLE>" << "<TABLE" << 0 << true << false
                                                            << false << 1;
        // U+2029 is the Unicode paragraph separator. It ends the word before it, so the TABLE at 7
        // counts as whole, while the one at 0 runs on into an S.
        QTest::newRow("whole word against a line break") << "TABLES\u2029TABLE" << "TABLE" << 0 << true << false
                                                        << false << 7;
        // The escape takes exactly four hex digits, so the b after it is a letter of the text. The
        // find text has an ordinary space and so passes the no-break one at 1.
        QTest::newRow("no-break space is not a space") << "a\u00a0b a b" << "a b" << 0 << false << false << false
                                                      << 4;
        QTest::newRow("empty find text") << "abc" << "" << 0 << false << false << false << -1;
        QTest::newRow("up: the last match ending at the position") << "ab ab ab" << "ab" << 5 << false << false
                                                                  << true << 3;
        // The match at 3 would end at 5, past the starting position 4, so the one at 0 is taken.
        // In the row above, starting from 5, it still fits.
        QTest::newRow("up: a match running past the position") << "ab ab ab" << "ab" << 4 << false << false << true
                                                              << 0;
        QTest::newRow("up: nothing before") << "ab ab" << "ab" << 1 << false << false << true << -1;
        QTest::newRow("up: whole word skips TABLES") << "<TABLE> <TABLES>" << "table" << 16 << true << false << true
                                                    << 1;
        // Without match case the abc at 4 would come first from the end.
        QTest::newRow("up: match case") << "ABC abc" << "ABC" << 7 << false << true << true << 0;
    }

    void find()
    {
        QFETCH(QString, text);
        QFETCH(QString, what);
        QFETCH(int, from);
        QFETCH(bool, wholeWord);
        QFETCH(bool, matchCase);
        QFETCH(bool, up);
        QFETCH(int, expected);
        QCOMPARE(TextSearch::find(text, what, from, {wholeWord, matchCase}, up ? Direction::Up : Direction::Down),
                 qsizetype(expected));
    }

    // Each search starts after the previous selection; past the last match
    // every press says so until the caret moves back.
    void successiveFindNextVisitsEachMatchThenSaysNotFound()
    {
        editor->setText("TABLE x\ntable y TABLE");
        fill(*findDialog, "table");
        // After a match the selection's end is the next start: 5 leads to 8, 13 to 16. The line
        // break counts as one position.
        for (const int start : {0, 8, 16}) {
            findNext();
            QCOMPARE(editor->selectionStart(), start);
            QCOMPARE(editor->selectionEnd(), start + 5);
            QCOMPARE(editor->caretPosition(), start + 5);
        }
        // From 21, the end of the text, nothing is left: each press drops the selection, keeps the
        // caret at the end and shows one message, so each needs its own expectation.
        for (int press = 0; press < 2; ++press) {
            expectNotFound();
            findNext();
            QVERIFY(!editor->hasSelection());
            QCOMPARE(editor->caretPosition(), 21);
        }
        QCOMPARE(script().messages.size(), 2);
        QCOMPARE(script().messages[0].text, QString("Haettavaa tekstiä ei löytynyt."));
        QCOMPARE(script().messages[0].icon, QMessageBox::NoIcon);
        QCOMPARE(script().messages[0].buttons, QMessageBox::StandardButtons(QMessageBox::Ok));

        editor->setCaretPosition(0);
        findNext();
        QCOMPARE(editor->selectionStart(), 0);
    }

    void findNextStartsAfterASelectionThatIsNoMatch()
    {
        editor->setText("ab ab ab");
        fill(*findDialog, "ab");
        // Anchor 5 and caret 1 select 1 to 5. A search from the caret would find the match at 3;
        // the expected 6 shows that it starts from the selection's end.
        editor->select(5, 1); // the caret at the selection's start
        findNext();
        QCOMPARE(editor->selectionStart(), 6);
    }

    void directionUpSearchesTowardsTheBeginning()
    {
        editor->setText("TABLE x\ntable y TABLE");
        fill(*findDialog, "TABLE", false, true);
        control<QRadioButton>(*findDialog, "rbYlos")->setChecked(true);
        editor->setCaretPosition(editor->length());
        // The second search takes the selection's start, 16, as its limit; the end, 21, would give
        // the same match again. Match case passes over the table at 8.
        for (const int start : {16, 0}) {
            findNext();
            QCOMPARE(editor->selectionStart(), start);
            QCOMPARE(editor->selectionEnd(), start + 5);
        }
        expectNotFound();
        findNext();
        QVERIFY(!editor->hasSelection());
        QCOMPARE(editor->caretPosition(), 0);
    }

    // anchor and position go to select(), so a row with both equal has only a caret. count is the
    // number in the message and also decides whether the text is expected to be modified.
    void replaceAll_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("anchor");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("with");
        QTest::addColumn<bool>("wholeWord");
        QTest::addColumn<bool>("matchCase");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("count");

        // Replacing runs from the caret down and does not wrap: the match at 0, before the caret
        // at 3, stays.
        QTest::newRow("from the caret in the middle") << "ab ab ab" << 3 << 3 << "ab" << "xyz" << false << false
                                                     << "ab xyz xyz" << 2;
        QTest::newRow("a selected match is replaced too") << "ab ab ab" << 5 << 3 << "ab" << "x" << false << false
                                                         << "ab x x" << 2;
        // The search continues after the inserted text. If it looked inside it, each new a would
        // match again without end.
        QTest::newRow("replace text holds the find text") << "a a a" << 0 << 0 << "a" << "aa" << false << false
                                                         << "aa aa aa" << 3;
        QTest::newRow("replace with nothing") << "ab-ab-" << 0 << 0 << "ab" << "" << false << false << "--" << 2;
        QTest::newRow("over line breaks") << "a\nb a\na" << 0 << 0 << "a" << "cc" << false << false
                                         << "cc\nb cc\ncc" << 3;
        QTest::newRow("letter case ignored") << "Täble TÄBLE täble" << 0 << 0 << "täble" << "T" << false << false
                                            << "T T T" << 3;
        QTest::newRow("match case") << "Table TABLE table" << 0 << 0 << "TABLE" << "T" << false << true
                                   << "Table T table" << 1;
        QTest::newRow("whole word leaves TABLES") << "<TABLE><TABLES></TABLE>" << 0 << 0 << "TABLE" << "TAULU"
                                                 << true << false << "<TAULU><TABLES></TAULU>" << 2;
        // After "a-" became "b", the next "a-" follows a letter: no longer a whole word.
        QTest::newRow("each search sees the replaced text") << "a-a-" << 0 << 0 << "a-" << "b" << true << false
                                                           << "ba-" << 1;
        QTest::newRow("no match") << "abc" << 0 << 0 << "x" << "y" << false << false << "abc" << 0;
    }

    void replaceAll()
    {
        QFETCH(QString, text);
        QFETCH(int, anchor);
        QFETCH(int, position);
        QFETCH(QString, what);
        QFETCH(QString, with);
        QFETCH(bool, wholeWord);
        QFETCH(bool, matchCase);
        QFETCH(QString, expected);
        QFETCH(int, count);

        editor->setText(text);
        editor->select(anchor, position);
        fill(*replaceDialog, what, wholeWord, matchCase);
        control<QLineEdit>(*replaceDialog, "txtKorvaava")->setText(with);
        replaceDialog->show();
        script().expectMessage(FindReplace::replacedCaption());
        click(*replaceDialog, "btnKorvaaKaikki");

        QCOMPARE(editor->text(), expected);
        QCOMPARE(script().messages[0].text, QString("Tekstin haku lopetettu.\r\n%1 muutosta suoritettu.").arg(count));
        QCOMPARE(script().messages[0].icon, QMessageBox::NoIcon);
        QVERIFY(!replaceDialog->isVisible());
        QCOMPARE(editor->isModified(), count > 0);
        // A run without a match has to leave selection and caret as they were; min and max allow
        // for rows that select backwards.
        if (count == 0) {
            QCOMPARE(editor->selectionStart(), std::min(anchor, position));
            QCOMPARE(editor->selectionEnd(), std::max(anchor, position));
            QCOMPARE(editor->caretPosition(), position);
        }
    }

    void replaceAllIsOneUndoStepAndLeavesTheCaretAfterTheLastReplacement()
    {
        const QString original = "<TABLE>\n<TR><TD>table</TD></TR>\n</TABLE>\nloppu";
        editor->setText(original);
        fill(*replaceDialog, "table");
        control<QLineEdit>(*replaceDialog, "txtKorvaava")->setText("TAULUKKO");
        script().expectMessage(FindReplace::replacedCaption());
        click(*replaceDialog, "btnKorvaaKaikki");
        const QString replaced = "<TAULUKKO>\n<TR><TD>TAULUKKO</TD></TR>\n</TAULUKKO>\nloppu";
        QCOMPARE(editor->text(), replaced);
        QVERIFY(!editor->hasSelection());
        // Ten steps are the two characters that open the closing tag and the eight letters of the
        // word: the caret ends just before the last bracket.
        QCOMPARE(editor->caretPosition(), replaced.indexOf("</TAULUKKO>") + 10);

        editor->undo();
        QCOMPARE(editor->text(), original);
        // One undo takes back all three replacements and leaves nothing more to undo, so filling
        // the editor with setText is no undo step either.
        QVERIFY(!editor->isUndoAvailable());
        editor->redo();
        QCOMPARE(editor->text(), replaced);
    }

    void replaceTakesTheSelectionWhateverItHolds()
    {
        editor->setText("ab cd ab");
        fill(*replaceDialog, "ab");
        control<QLineEdit>(*replaceDialog, "txtKorvaava")->setText("XY");
        editor->select(5, 3); // "cd", no match of the find text
        click(*replaceDialog, "btnKorvaa");
        QCOMPARE(editor->text(), QString("ab XY ab"));
        QVERIFY(!editor->hasSelection());
        QCOMPARE(editor->caretPosition(), 5);
        QVERIFY(editor->isModified());

        // Nothing selected: nothing happens, nothing is said.
        click(*replaceDialog, "btnKorvaa");
        QCOMPARE(editor->text(), QString("ab XY ab"));
        QCOMPARE(script().messages.size(), 0);
    }

    void findNextReplaceFindNextWalksThroughTheMatches()
    {
        editor->setText("vanha ja vanha");
        fill(*replaceDialog, "vanha");
        control<QLineEdit>(*replaceDialog, "txtKorvaava")->setText("uusi vanha");
        // Find Next selects 0 to 5; Replace turns that into ten characters with the caret at 10.
        // The next search starts there, so it passes the inserted vanha at 5 and finds the one at
        // 14.
        click(*replaceDialog, "btnEtsiSeuraava");
        click(*replaceDialog, "btnKorvaa");
        click(*replaceDialog, "btnEtsiSeuraava");
        QCOMPARE(editor->selectedText(), QString("vanha"));
        QCOMPARE(editor->selectionStart(), 14); // past the inserted "vanha"
    }

    void dialogsLookAndBehaveLikeTheStandardOnes()
    {
        // Nothing to search for, nothing to press.
        for (const char *button : {"btnEtsiSeuraava", "btnKorvaa", "btnKorvaaKaikki"})
            QVERIFY(!control<QPushButton>(*replaceDialog, button)->isEnabled());
        QVERIFY(control<QPushButton>(*replaceDialog, "btnPeruuta")->isEnabled());
        QCOMPARE(findDialog->Direction(), TRichEdit::Direction::Down);
        QVERIFY(!replaceDialog->findChild<QGroupBox *>("gbSuunta"));
        QCOMPARE(findDialog->windowTitle(), QString("Etsi"));
        QCOMPARE(replaceDialog->windowTitle(), QString("Korvaa"));
        QVERIFY(!findDialog->isModal());

        // Enter runs Find Next; Cancel hides the dialog, which keeps what it holds.
        findDialog->Execute();
        QVERIFY(findDialog->isVisible());
        // Nothing is connected to this signal here, so Enter runs no search and needs no message
        // expectation; the spy alone counts the press.
        QSignalSpy finds(findDialog, &TFindDialog::findNext);
        fill(*findDialog, "kissa", true, true);
        control<QRadioButton>(*findDialog, "rbYlos")->setChecked(true);
        QTest::keyClick(control<QLineEdit>(*findDialog, "txtEtsittava"), Qt::Key_Return);
        QCOMPARE(finds.size(), 1);
        QVERIFY(findDialog->isVisible());
        click(*findDialog, "btnPeruuta");
        QVERIFY(!findDialog->isVisible());
        findDialog->Execute();
        QCOMPARE(findDialog->FindText(), QString("kissa"));
        QVERIFY(findDialog->Options().wholeWord && findDialog->Options().matchCase);
        QCOMPARE(findDialog->Direction(), TRichEdit::Direction::Up);

        // Both buttons send the same replace signal, and ReplaceAll() tells the handler which one
        // was pressed. With the editor empty and nothing selected, Replace stays silent, while
        // Replace All still reports its count of 0 and so needs an expectation.
        QSignalSpy replaces(replaceDialog, &TReplaceDialog::replace);
        control<QLineEdit>(*replaceDialog, "txtEtsittava")->setText("a");
        click(*replaceDialog, "btnKorvaa");
        QCOMPARE(replaceDialog->ReplaceAll(), false);
        script().expectMessage(FindReplace::replacedCaption());
        click(*replaceDialog, "btnKorvaaKaikki");
        QCOMPARE(replaceDialog->ReplaceAll(), true);
        QCOMPARE(replaces.size(), 2);
    }
};

KELMIKO_TEST_MAIN(tst_FindText)
#include "tst_findtext.moc"
