/*
 * Drives TRichEdit through its own calls and through key, menu and drag events sent to its inner
 * widgets, and compares the outcome with plain QString arithmetic on the same text. The helpers
 * turn an editor's text and formats into strings, so that a whole state can be compared at once;
 * the undo tests keep a list of such states and walk it backwards and forwards. Many tests are
 * driven by rows from a matching _data function, and nearly every test builds its own editor, so
 * no editor state passes between them. Positions are UTF-16 units throughout, with a line break as
 * one.
 */
#include "support/EditorFormats.h"
#include "support/TestSupport.h"

#include "core/TagFormat.h"
#include "core/TextFile.h"
#include "editor/TRichEdit.h"

#include <QAbstractScrollArea>
#include <QAccessible>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMimeData>
#include <QPrinter>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <functional>
#include <memory>

namespace {

// One letter per character of the whole text, line breaks included: '.'
// text, 'G' tag, 'R' open tag.
QString textMask(const TRichEdit &editor)
{
    // Indexed by the numeric value of the format, so the order of the letters has to follow the
    // order of TagFormat's values. A further format would need a letter here, or the lookup would
    // run past the array.
    static const char letters[] = {'.', 'G', 'R'};
    QString mask;
    // One letter per UTF-16 unit, so the mask is as long as the text and an index in one is the
    // same index in the other. A character beyond the BMP gives two letters.
    for (qsizetype i = 0; i < editor.length(); ++i)
        mask += QLatin1Char(letters[int(editor.formatAt(i))]);
    return mask;
}

// Colours a line as the colouring window does, with the same line scan.
void colourLine(TRichEdit &editor, int line)
{
    // The scan counts from the start of the line, while setFormat takes positions in the whole
    // text with the end excluded. For a second line starting at 5, a tag at 0 to 3 is set as 5 to
    // 8.
    const qsizetype start = editor.lineStart(line);
    for (const FormatCall &call : scanLine(editor.lineText(line)))
        editor.setFormat(start + call.from, start + call.to, call.format);
}

// Works line by line with no undo step opened around it, so what the colouring leaves on the undo
// stack lies beneath the edits a test makes afterwards. Tests that count undo steps have to allow
// for that.
void colourAll(TRichEdit &editor)
{
    for (int line = 0; line < editor.lineCount(); ++line)
        colourLine(editor, line);
}

// What the text and its formats were after one step.
struct Snapshot
{
    // Kept next to the mask because neither is enough alone: a format change leaves the text as it
    // was, and an edit within plain text can leave the mask as it was.
    QString text;
    QString mask;
    friend bool operator==(const Snapshot &, const Snapshot &) = default;
};

// Reads the text and the mask in one go, so both belong to the same moment as long as no edit
// comes between.
Snapshot snapshotOf(const TRichEdit &editor)
{
    return {editor.text(), textMask(editor)};
}

// QCOMPARE finds this overload by argument lookup and prints a failing snapshot as the text
// followed by its mask in brackets. The returned array is allocated here and released by the test
// library.
char *toString(const Snapshot &snapshot)
{
    return QTest::toString(QStringLiteral("%1 [%2]").arg(snapshot.text, snapshot.mask));
}

// Sends a press and a release to the inner widget that handles keys, not to the editor around it,
// so the test takes the path of real typing and not that of the editor's calls.
void press(TRichEdit &editor, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(editor.keyWidget(), key, modifiers);
}

// Sends one key click per character, so a string of three letters reaches the editor as three
// separate edits. Whether these join into one undo step is up to the editor, and some tests below
// depend on it.
void type(TRichEdit &editor, const QString &text)
{
    QTest::keyClicks(editor.keyWidget(), text);
}

// The key widget's scroll area, whose bars the kinds set.
QAbstractScrollArea *scrollArea(const TRichEdit &editor)
{
    // Relies on the key widget being a scroll area: the cast gives null for anything else, and the
    // callers use the result directly.
    return qobject_cast<QAbstractScrollArea *>(editor.keyWidget());
}

// A frame that takes dropped files and shows its own pop-up menu, as the
// main window does.
class Frame final : public QWidget
{
public:
    Frame()
    {
        setAcceptDrops(true);
        // With this policy Qt emits a signal for a context menu event that reaches the frame,
        // instead of calling its event handler. The count therefore rises only when the editor
        // lets the event through to its parent.
        setContextMenuPolicy(Qt::CustomContextMenu);
        connect(this, &QWidget::customContextMenuRequested, this, [this] { ++menusRequested; });
    }
    int dragsSeen = 0;
    int menusRequested = 0;

protected:
    void dragEnterEvent(QDragEnterEvent *event) override
    {
        // Counts the drags that the editor passed on. Accepting the action here stands for a
        // window that wants the file, as a real target has to accept the enter event to go on
        // receiving the drag.
        ++dragsSeen;
        event->acceptProposedAction();
    }
};

// Characters of every width in UTF-8 and UTF-16.
const QString kMixed = QStringLiteral("a\u00E4\u20AC") + QString::fromUcs4(U"\U0001F600") + QStringLiteral("<b>");

using Operation = std::function<void(TRichEdit &)>;

// Not between the two halves of a surrogate pair.
bool isBoundary(const QString &text, qsizetype at)
{
    // Positions at or outside the ends count as boundaries, so callers may ask about a position
    // past the text without checking first. Inside the text only the second half of a pair is
    // refused: with an emoji at 3 and 4, position 3 is a boundary and 4 is not.
    return at <= 0 || at >= text.size() || !text[at].isLowSurrogate();
}

} // namespace

// Test data columns store their values by metatype, so the function type is declared as one. The
// macro specialises a template of the global namespace and so has to stand outside the unnamed
// one.
Q_DECLARE_METATYPE(Operation)

class tst_RichEdit : public TestSupport::TestCase
{
    Q_OBJECT

    // NUL, a no-break space, a character beyond the BMP and an empty line.
    const QString text = QStringLiteral("ab\u00A0c\n\nx") + QChar(0) + QStringLiteral("y\U0001F600\nlast");

private slots:
    // First on purpose: the first editor a process makes answers a screen
    // reader through the program's interface too (which counts UTF-16 units,
    // as the rest of the program does), never through the widget's own.
    void screenReaderReadsTextAndCaret()
    {
        // The window owns the editor and is not shown; the accessible interface is asked for
        // directly. The local text hides the member of the same name, because this test needs wide
        // characters before a line break.
        QWidget window;
        auto *editor = new TRichEdit(TRichEdit::Kind::Colouring, &window);
        editor->setAccessibleName(QStringLiteral("Dokumentin teksti"));
        const QString text = QStringLiteral("<P>") + kMixed + QStringLiteral("\ntoinen rivi");
        editor->setText(text);
        editor->select(3, 5);

        // Asked of the key widget, since that is where the accessible text lives. The name set on
        // the outer editor must nevertheless come back from it, so the editor has to pass the name
        // on.
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(editor->keyWidget());
        QVERIFY(accessible);
        QCOMPARE(accessible->role(), QAccessible::EditableText);
        QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("Dokumentin teksti"));
        QAccessibleTextInterface *reader = accessible->textInterface();
        QVERIFY(reader);
        QCOMPARE(reader->characterCount(), text.size());
        QCOMPARE(reader->text(0, reader->characterCount()), text);
        QCOMPARE(reader->cursorPosition(), 5);
        // Set to a value no selection can have, so a call that leaves them untouched fails the
        // comparisons below instead of passing by chance.
        int start = -1;
        int end = -1;
        QCOMPARE(reader->selectionCount(), 1);
        reader->selection(0, &start, &end);
        QCOMPARE(start, 3);
        QCOMPARE(end, 5);

        // The caret after the wide characters counts UTF-16 units.
        editor->setCaretPosition(text.indexOf(QLatin1Char('\n')));
        // The break is at 11: three units of the tag and eight of the mixed characters. Those
        // eight take 13 bytes in UTF-8, so a position counted in bytes would be 16.
        QCOMPARE(reader->cursorPosition(), text.indexOf(QLatin1Char('\n')));
        // Two units before the end of the 23 is 21, which lies inside the last word. The line
        // around it starts at 12, just after the break, and the word query from the same offset
        // has to give the last word alone.
        QCOMPARE(reader->textAtOffset(text.size() - 2, QAccessible::LineBoundary, &start, &end),
                 QStringLiteral("toinen rivi"));
        QCOMPARE(start, text.indexOf(QLatin1Char('\n')) + 1);
        QCOMPARE(reader->textAtOffset(text.size() - 2, QAccessible::WordBoundary, &start, &end),
                 QStringLiteral("rivi"));
        // The other direction: a caret set by the screen reader has to show up in the editor's own
        // position.
        reader->setCursorPosition(2);
        QCOMPARE(editor->caretPosition(), 2);
        QVERIFY(accessible->state().editable);
        QVERIFY(accessible->state().multiLine);
    }

    // Line breaks aside, every byte of a Windows-1252 page goes into the
    // editor and comes out unchanged.
    void everyByteSurvivesTheEditor()
    {
        // The carriage return is swapped for a space because the editor turns it into a line feed,
        // which would come back as a different byte. All other values stay, NUL and the bytes
        // Windows-1252 leaves undefined included.
        QByteArray bytes;
        for (int i = 0; i < 256; ++i)
            bytes.append(i == '\r' ? ' ' : char(i));
        const QString path = TestSupport::homeFolder() + "/kaikki.htm";
        TestSupport::writeBytes(path, bytes);

        TRichEdit editor(TRichEdit::Kind::Colouring);
        editor.setText(readTextFile(path).text);
        // The encoding and the line break are both fixed, so the file can be compared byte for
        // byte: the single line feed in the page has to be written as one byte again.
        writeTextFile(path, editor.text(), LineBreak::LF, TextEncoding::Windows1252);
        QCOMPARE(TestSupport::readBytes(path), bytes);
    }

    void textAndLinesKeepEveryCharacter()
    {
        TRichEdit editor(TRichEdit::Kind::Colouring);
        editor.setText(text);

        QCOMPARE(editor.text(), text);
        QCOMPARE(editor.length(), text.size());
        QCOMPARE(editor.lineCount(), 4);
        const QStringList lines = text.split(u'\n');
        qsizetype start = 0;
        for (int line = 0; line < lines.size(); ++line) {
            QCOMPARE(editor.lineText(line), lines[line]);
            QCOMPARE(editor.lineLength(line), lines[line].size());
            QCOMPARE(editor.lineStart(line), start);
            start += lines[line].size();
            QCOMPARE(editor.lineAt(start), line); // the line break, or the end
            ++start;
        }
        // The position after the last character, 16 here, is valid too and belongs to the last
        // line.
        QCOMPARE(editor.lineAt(editor.length()), 3);
    }

    // Tries each start with each length, including one unit more than the text has, where the
    // range is cut at the end as QString::mid does. Some cuts fall between the two halves of the
    // emoji, at position 10, and have to return the lone half.
    void textRangeIsTheTextCutAnywhere()
    {
        TRichEdit editor(TRichEdit::Kind::Plain);
        editor.setText(text);
        for (qsizetype from = 0; from <= text.size(); ++from) {
            for (qsizetype count = 0; from + count <= text.size() + 1; ++count)
                QCOMPARE(editor.textRange(from, count), text.mid(from, count));
        }
    }

    void selectionAndCaret()
    {
        TRichEdit editor(TRichEdit::Kind::Colouring);
        editor.setText(text);
        // The first argument is the fixed end and the second is the caret. Start and end are
        // reported in text order whatever the direction, so from 9 to 1 the caret is at 1, the
        // start is 1 and the end is 9.
        editor.select(9, 1); // backwards over the two line breaks
        QVERIFY(editor.hasSelection());
        QCOMPARE(editor.caretPosition(), 1);
        QCOMPARE(editor.selectionStart(), 1);
        QCOMPARE(editor.selectionEnd(), 9);
        QCOMPARE(editor.selectedText(), text.mid(1, 8));
        QCOMPARE(editor.caretLine(), 0);

        editor.setCaretPosition(7);
        QVERIFY(!editor.hasSelection());
        QCOMPARE(editor.caretLine(), 2);
        // Line numbers out of range are brought to the nearest line: 99 goes to the last of the
        // four lines, number 3, and a negative one goes to the first.
        editor.goToLine(99);
        QCOMPARE(editor.caretPosition(), editor.lineStart(3));
        editor.goToLine(-5);
        QCOMPARE(editor.caretPosition(), 0);
    }

    // setText and a loaded piece are no edits; an edit is, once.
    void loadingIsNoEditAndAnEditIsOneUndoStep()
    {
        // The load comes in two parts, setText and then a further piece with undo switched off, as
        // a large file would. Afterwards there must be no change signal, no modified flag and
        // nothing to undo, or a freshly opened text would seem edited.
        TRichEdit editor(TRichEdit::Kind::Colouring);
        QSignalSpy changed(&editor, &TRichEdit::textChanged);
        editor.setText("one\n");
        editor.setUndoEnabled(false);
        editor.appendLoadedText("two\n");
        editor.setUndoEnabled(true);
        QCOMPARE(editor.text(), QString("one\ntwo\n"));
        QCOMPARE(changed.size(), 0);
        QVERIFY(!editor.isModified());
        QVERIFY(!editor.isUndoAvailable());

        QSignalSpy modified(&editor, &TRichEdit::modificationChanged);
        editor.select(0, 3);
        // The replacement and its colouring are bracketed, so a single undo takes back both.
        // Without the bracket the format could remain a step of its own and the checks after the
        // undo would not hold.
        editor.beginUndoStep();
        editor.replaceSelection("<B>");
        editor.setFormat(0, 3, TagFormat::Tag);
        editor.endUndoStep();
        QCOMPARE(editor.text(), QString("<B>\ntwo\n"));
        QCOMPARE(editor.caretPosition(), 3);
        // The number of change signals within one step is left open; only the modified flag has to
        // be announced exactly once.
        QVERIFY(changed.size() > 0);
        QCOMPARE(modified.size(), 1);
        QVERIFY(editor.isModified());
        QCOMPARE(TestSupport::formatMask(&editor, 0), QString("GGG"));

        editor.undo();
        QCOMPARE(editor.text(), QString("one\ntwo\n"));
        QCOMPARE(TestSupport::formatMask(&editor, 0), QString("..."));
        // An empty undo stack after one undo proves that the bracketed calls made a single step
        // and that the load left none.
        QVERIFY(!editor.isUndoAvailable());
        QVERIFY(!editor.isModified());
        editor.redo();
        QCOMPARE(TestSupport::formatMask(&editor, 0), QString("GGG"));
    }

    // A piece loaded after an edit leaves the document modified.
    void aLoadedPieceKeepsTheModifiedFlag()
    {
        // The replacement goes in front of the loaded letter, because setText leaves the caret at
        // the start; the piece is added at the end whatever the caret. That gives x, a, b. Loading
        // must not reset the flag that the edit has set.
        TRichEdit editor(TRichEdit::Kind::Plain);
        editor.setText("a");
        editor.replaceSelection("x");
        editor.appendLoadedText("b");
        QVERIFY(editor.isModified());
        QCOMPARE(editor.text(), QString("xab"));
    }

    // --- The text in and out ---------------------------------------------------

    void everyCharacterRoundTrips_data()
    {
        // Each row gives the text put in and the text expected back. The two differ only where
        // carriage returns are involved, as the editor keeps a single kind of line break.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QString latin;
        for (char16_t c = 0; c <= 0xFF; ++c)
            latin += QChar(c);
        QString expected = latin;
        // A carriage return is a line break, as a text editor takes it in.
        expected[0x0D] = QLatin1Char('\n');
        QTest::newRow("U+0000 to U+00FF") << latin << expected;
        const QString supplementary = QString::fromUcs4(U"\U0001F600\U00010000\U0010FFFD\U0001D400x");
        QTest::newRow("supplementary") << supplementary << supplementary;
        const QString separators = QStringLiteral("a\u2028b\u2029c\uFEFFd\u00A0e");
        QTest::newRow("separators, BOM, no-break space") << separators << separators;
        // A carriage return with its line feed is one break and a lone carriage return is also
        // one, so seven units go in and six come out. Positions after the load have to be counted
        // in the expected text, not in the original.
        QTest::newRow("CRLF and CR") << QStringLiteral("a\r\nb\rc\n") << QStringLiteral("a\nb\nc\n");
        QTest::newRow("NUL inside and at the ends") << QString(QChar(0)) + "a" + QChar(0) + QChar(0) + "b" + QChar(0)
                                                    << QString(QChar(0)) + "a" + QChar(0) + QChar(0) + "b" + QChar(0);
    }

    void everyCharacterRoundTrips()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        // Three ways for text to get in, each tried on a fresh editor, must give the same result.
        // The label goes into the failure message, since the rows alone would not tell which way
        // failed.
        const std::pair<const char *, Operation> ways[] = {
            {"setText", [&](TRichEdit &e) { e.setText(text); }},
            {"replaceSelection", [&](TRichEdit &e) { e.replaceSelection(text); }},
            {"appendLoadedText",
             [&](TRichEdit &e) {
                 // Pieces end between characters.
                 const qsizetype cut = isBoundary(text, 3) ? 3 : 4;
                 // The cut is at 3, or at 4 where 3 would split a pair, as in the row of
                 // supplementary characters. In the row with mixed breaks, a cut at 3 falls just
                 // after the first pair of return and feed, so that pair arrives in one piece.
                 e.appendLoadedText(text.left(cut));
                 e.appendLoadedText(text.mid(cut));
             }},
        };
        for (const auto &[way, put] : ways) {
            TRichEdit editor(TRichEdit::Kind::Colouring);
            put(editor);
            QVERIFY2(editor.text() == expected, way);
            QCOMPARE(editor.length(), expected.size());
            QCOMPARE(editor.lineCount(), expected.count(QLatin1Char('\n')) + 1);
            for (qsizetype from = 0; from <= expected.size(); ++from) {
                // A range of two units is compared only where both of its ends lie between
                // characters; past the end of the text both sides are cut short alike.
                if (isBoundary(expected, from) && isBoundary(expected, from + 2))
                    QCOMPARE(editor.textRange(from, 2), expected.mid(from, 2));
            }
            editor.selectAll();
            QCOMPARE(editor.selectedText(), expected);
        }
    }

    // Positions count UTF-16 units, a line break as one, in short lines and
    // in one long line, and stay right as the text changes before them.
    void positionsCountUtf16Units_data()
    {
        // The rows differ in how much lies between line starts: 40 short lines of nine units each,
        // and a single line of 240000 units, where a position cannot be found quickly by stepping
        // from one line start to the next.
        QTest::addColumn<QString>("text");
        QTest::newRow("lines") << (kMixed + "\n").repeated(40);
        QTest::newRow("one long line") << kMixed.repeated(30000);
        // Valid characters the widget counts as a unit per byte.
        QTest::newRow("noncharacters") << (QStringLiteral("a\uFFFEb\uFFFF\uFDD0\uFDEF")
                                           + QString::fromUcs4(U"\U0001FFFE\U0010FFFF") + kMixed + "\n")
                                              .repeated(40);
    }

    // Runs the same checks three times: on the loaded text, after an insertion of three units at
    // position 1, and after its undo. Anything the editor remembers about positions from an
    // earlier round has to be brought up to date, or the later rounds fail.
    void positionsCountUtf16Units()
    {
        QFETCH(QString, text);
        TRichEdit editor(TRichEdit::Kind::Colouring);
        editor.setText(text);
        for (int round = 0; round < 3; ++round) {
            // Read back from the editor in each round, because the text differs between rounds;
            // the positions are then checked against this copy.
            const QString expected = editor.text();
            QCOMPARE(editor.length(), expected.size());
            // Limits a long text to about a thousand positions: 240000 units give a step of 240. A
            // short text gives 0 in the division and is raised to 1, so that the loop moves on and
            // tests each position.
            const qsizetype step = std::max<qsizetype>(1, expected.size() / 997);
            for (qsizetype at = 0; at < expected.size(); at += step) {
                // Never into the middle of a surrogate pair.
                const qsizetype from = isBoundary(expected, at) ? at : at - 1;
                // Seven units, or eight where seven would end inside a pair. In the row of lines,
                // from 6 the end would be 13, the second half of the next emoji, so eight are
                // taken.
                const qsizetype count = isBoundary(expected, from + 7) ? 7 : 8;
                QCOMPARE(editor.textRange(from, count), expected.mid(from, count));
                editor.setCaretPosition(from);
                QCOMPARE(editor.caretPosition(), from);
                const int line = int(expected.left(from).count(QLatin1Char('\n')));
                QCOMPARE(editor.lineAt(from), line);
                // The start of the line is one past the last break before the position, and with
                // no break found, minus one plus one gives 0. Position 0 needs its own case, since
                // QString takes a search position of minus one as the last character and would
                // find a break at the end.
                QCOMPARE(editor.lineStart(line), from == 0 ? 0 : expected.lastIndexOf(QLatin1Char('\n'), from - 1) + 1);
            }
            // An edit near the start moves everything after it; its undo
            // moves it back.
            if (round == 0) {
                // A plain caret at 1, then two units of emoji and one of a letter: everything
                // after the first character moves by three units, though by six bytes in UTF-8.
                editor.select(1, 1);
                editor.replaceSelection(QString::fromUcs4(U"\U0001F600\u00E4"));
            } else {
                editor.undo();
            }
        }
        QCOMPARE(editor.lineText(editor.lineCount() - 1).size(), editor.lineLength(editor.lineCount() - 1));
    }

    // --- Formats -----------------------------------------------------------------

    // Text put in takes the format in force where it goes: the character's
    // before it, or at the start of a line that has text, its first one's.
    void insertedTextTakesTheFormatInForce_data()
    {
        // In each row one letter goes in at the given selection and the mask shows where it lands.
        // The numbers follow the five units of the first line with its break, so 5 is the start of
        // the second line and 10 is the empty third one.
        QTest::addColumn<int>("anchor");
        QTest::addColumn<int>("caret");
        QTest::addColumn<QString>("mask");
        // "x <A\n<B>y\n\n" coloured: ". RR" "GGG." "".
        QTest::newRow("after an open tag") << 4 << 4 << "..RRR\nGGG.\n\n";
        QTest::newRow("after text") << 1 << 1 << "...RR\nGGG.\n\n";
        QTest::newRow("start of a line with text") << 5 << 5 << "..RR\nGGGG.\n\n";
        QTest::newRow("start of the text") << 0 << 0 << "...RR\nGGG.\n\n";
        QTest::newRow("empty line after a tag line") << 10 << 10 << "..RR\nGGG.\n.\n";
        // The whole tag is replaced, and the new letter still becomes a tag letter. Read after the
        // removal, the first character of the line would be plain text, so the format has to be
        // taken before the old text goes.
        QTest::newRow("over a selection, caret at its end") << 5 << 8 << "..RR\nG.\n\n";
        QTest::newRow("over a selection, caret at its start") << 8 << 6 << "..RR\nGG.\n\n";
    }

    void insertedTextTakesTheFormatInForce()
    {
        QFETCH(int, anchor);
        QFETCH(int, caret);
        QFETCH(QString, mask);
        // A typed letter and a call must give the same format, so each row runs twice. The letter
        // is typed with the selection still in place, so typing over a selection is covered too.
        for (const bool byKey : {false, true}) {
            TRichEdit editor(TRichEdit::Kind::Colouring);
            editor.setText("x <A\n<B>y\n\n");
            colourAll(editor);
            editor.select(anchor, caret);
            if (byKey)
                type(editor, "q");
            else
                editor.replaceSelection("q");
            // The line breaks stand for themselves in the mask.
            QString shown = textMask(editor);
            // A line break has a format letter of its own in the mask. It is overwritten with a
            // real break, so that the rows can be read line by line and no row has to say which
            // format a break has.
            const QString text = editor.text();
            for (qsizetype i = 0; i < text.size(); ++i) {
                if (text[i] == QLatin1Char('\n'))
                    shown[i] = QLatin1Char('\n');
            }
            QVERIFY2(shown == mask, qPrintable(QStringLiteral("%1: %2").arg(byKey ? "key" : "call", shown)));
        }
    }

    // Each case is a sequence of steps, each one undo step; undo takes the
    // text and its formats back step by step, redo forward again.
    void undoAndRedoBringTheFormatsBack_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QList<Operation>>("steps");
        // Inserts and colours within one undo step, as a user would expect one command to be
        // undone at once. The line is asked for after the insertion, when the caret is already
        // behind the new text.
        const Operation insertAndColour = [](TRichEdit &e) {
            e.beginUndoStep();
            e.replaceSelection("<I>x</I>");
            colourLine(e, e.caretLine());
            e.endUndoStep();
        };
        QTest::newRow("insert and colour, as the markup commands do")
            << "<P>ab cd</P>"
            << QList<Operation>{[](TRichEdit &e) { e.select(5, 5); }, insertAndColour,
                                [](TRichEdit &e) { e.select(0, 3); }, insertAndColour};
        // Traced: the backspace at 3 takes the end of the first tag. The selection from 4 to 9
        // then covers the rest of the closing tag, the line break and the start of the next tag,
        // so Delete joins two lines. Control with Delete finally removes from the very start.
        QTest::newRow("backspace and delete over tags") << "<A>b</A>\n<C d>" << QList<Operation>{[](TRichEdit &e) { e.setCaretPosition(3); },
                                                                                                 [](TRichEdit &e) { press(e, Qt::Key_Backspace); },
                                                                                                 [](TRichEdit &e) { e.select(4, 9); },
                                                                                                 [](TRichEdit &e) { press(e, Qt::Key_Delete); },
                                                                                                 [](TRichEdit &e) { e.setCaretPosition(0); },
                                                                                                 [](TRichEdit &e) { press(e, Qt::Key_Delete, Qt::ControlModifier); }};
        QTest::newRow("typing over a selection")
            << "<A>bb</A>"
            << QList<Operation>{[](TRichEdit &e) { e.select(1, 6); }, [](TRichEdit &e) { type(e, "x"); }};
        // No character changes here, so the step can be seen in the mask alone; undo has to treat
        // a format set by itself as an edit.
        QTest::newRow("format on its own")
            << "<A>b</A>" << QList<Operation>{[](TRichEdit &e) { e.setFormat(0, 8, TagFormat::OpenTag); }};
        // The replacement has wider characters than the text it replaces and covers two lines, so
        // one undo has to put back three tags and their formats at once. A failed comparison
        // inside the lambda leaves only the lambda, but still fails the test.
        QTest::newRow("replace all over formats")
            << "<A>b</A> <A>c</A>\n<A>"
            << QList<Operation>{[](TRichEdit &e) { e.setCaretPosition(0); },
                                [](TRichEdit &e) { QCOMPARE(e.replaceAll("<A>", "[\u00E4\u00E4]", {}), 3); }};
        // Cut text goes to the end of the line by way of the clipboard. Both the removal and the
        // insertion are steps, and undo has to restore the tag formats that went with the removed
        // text.
        QTest::newRow("cut and paste") << "<A>b</A> c"
                                       << QList<Operation>{[](TRichEdit &e) { e.select(0, 4); },
                                                           [](TRichEdit &e) { e.cut(); },
                                                           [](TRichEdit &e) { e.setCaretPosition(e.length()); },
                                                           [](TRichEdit &e) { e.paste(); }};
    }

    void undoAndRedoBringTheFormatsBack()
    {
        QFETCH(QString, start);
        QFETCH(QList<Operation>, steps);
        TRichEdit editor(TRichEdit::Kind::Colouring);
        editor.setText(start);
        colourAll(editor);
        // The colouring of the start is a step of its own, kept apart here.
        QList<Snapshot> snapshots{snapshotOf(editor)};
        // Counts the steps that changed something, so the list always holds one snapshot more than
        // this number, the coloured start being the first.
        int undoSteps = 0;
        for (const Operation &step : steps) {
            // A step that only moves the caret changes neither the snapshot nor whether undo is
            // available, and must not be counted: the walk below makes exactly one undo for each
            // snapshot.
            const bool couldUndo = editor.isUndoAvailable();
            const Snapshot before = snapshotOf(editor);
            step(editor);
            if (snapshotOf(editor) == before && couldUndo == editor.isUndoAvailable())
                continue; // a caret move
            snapshots.append(snapshotOf(editor));
            ++undoSteps;
        }
        // After undoing step i the editor has to equal the snapshot before it. The walk stops at
        // the coloured start and leaves the colouring itself in place, so the redo walk can then
        // climb the same list.
        for (int i = undoSteps; i > 0; --i) {
            editor.undo();
            QCOMPARE(snapshotOf(editor), snapshots[i - 1]);
        }
        for (int i = 1; i <= undoSteps; ++i) {
            editor.redo();
            QCOMPARE(snapshotOf(editor), snapshots[i]);
        }
    }

    // Random edits by calls and by keys, each one undo step: undo all of
    // them back and redo them again, the formats always as they were.
    void randomEditsUndoAndRedoExactly()
    {
        for (quint32 seed = 1; seed <= 6; ++seed) {
            // Fixed seeds make each run draw the same numbers, so a failure can be repeated from
            // the seed in its message.
            QRandomGenerator random(seed);
            TRichEdit editor(TRichEdit::Kind::Colouring);
            editor.setText(QStringLiteral("<HTML>\n<BODY bgcolor=x>\n\u00E4 <B>text</B> <A HREF=\n</BODY>\n"));
            colourAll(editor);
            QList<Snapshot> snapshots{snapshotOf(editor)};
            // The first three pieces are single characters. Typing and the search text of
            // replaceAll draw only from these, so a typed piece is one key and one step.
            const QStringList pieces{"<",  ">",   "x",    "\u00E4\u00E4",
                                     "\n", "<P>", "</A>", QString::fromUcs4(U"\U0001F600")};
            for (int step = 0; step < 40; ++step) {
                const qsizetype length = editor.length();
                qsizetype a = random.bounded(length + 1);
                qsizetype b = random.bounded(length + 1);
                const QString text = editor.text();
                // Steps back to the front of a pair, so that a random position does not cut an
                // emoji in half. The length is checked first, because the position at the very end
                // has no character to look at.
                if (a < length && text[a].isLowSurrogate())
                    --a;
                if (b < length && text[b].isLowSurrogate())
                    --b;
                const Snapshot before = snapshotOf(editor);
                // Six kinds of edit: replacing by a call, setting a format, inserting with
                // colouring in one step, typing, deleting by key, and replacing all from a
                // position onward. Mixing them tests how the formats are restored when different
                // kinds of step follow each other.
                switch (random.bounded(6)) {
                case 0:
                    editor.select(a, b);
                    editor.replaceSelection(pieces[random.bounded(pieces.size())]);
                    break;
                case 1: editor.setFormat(std::min(a, b), std::max(a, b), TagFormat(random.bounded(3))); break;
                case 2:
                    editor.beginUndoStep();
                    editor.select(a, a);
                    editor.replaceSelection(pieces[random.bounded(pieces.size())]);
                    colourLine(editor, editor.caretLine());
                    editor.endUndoStep();
                    break;
                case 3:
                    // A key after a call: never coalesced with the step before.
                    editor.select(a, b);
                    type(editor, pieces[random.bounded(3)]);
                    // Nothing is selected after the key, so the empty replacement changes no text.
                    // As a call it stands between this key and the next one, keeping two key edits
                    // from merging into a single undo step that would skip a snapshot.
                    editor.replaceSelection("");
                    break;
                case 4:
                    editor.select(a, b);
                    press(editor, random.bounded(2) ? Qt::Key_Backspace : Qt::Key_Delete);
                    // Ends the key edit in the same way, so that repeated deletions in later
                    // rounds stay separate steps.
                    editor.replaceSelection("");
                    break;
                case 5:
                    editor.setCaretPosition(a);
                    editor.replaceAll(pieces[random.bounded(3)], pieces[random.bounded(pieces.size())], {});
                    break;
                }
                // An edit with no visible effect gets no snapshot, though it may still have left a
                // step on the undo stack. The walk below has to cope with that.
                if (snapshotOf(editor) == before)
                    continue;
                snapshots.append(snapshotOf(editor));
            }
            // Each undo takes back one step; a step that changed nothing seen
            // (a text replaced by itself) is undone without a change.
            qsizetype at = snapshots.size() - 1;
            int undos = 0;
            // Back to the coloured start (whose colouring could be undone too).
            while (at > 0) {
                // Also the way out of the loop: if the states never match, undo runs out and this
                // check ends the test instead of letting it spin.
                QVERIFY(editor.isUndoAvailable());
                editor.undo();
                ++undos;
                const Snapshot now = snapshotOf(editor);
                if (now == snapshots[at])
                    continue;
                // Once the state differs from the current snapshot, it must be exactly the one
                // before. A jump over two snapshots would mean that two edits were merged into one
                // step.
                QVERIFY2(now == snapshots[at - 1], qPrintable(QStringLiteral("seed %1").arg(seed)));
                --at;
            }
            // Repeats the same number of redos as undos, counting those that changed nothing.
            // Counting only the snapshots would stop too early whenever such a step lies in
            // between.
            for (int redo = 0; redo < undos; ++redo) {
                editor.redo();
                const Snapshot now = snapshotOf(editor);
                if (now == snapshots[at])
                    continue;
                // The index is checked before the list is read, so a redo that leads to an unknown
                // state at the end fails here and does not read past the list.
                QVERIFY2(at + 1 < snapshots.size() && now == snapshots[at + 1],
                         qPrintable(QStringLiteral("seed %1").arg(seed)));
                ++at;
            }
            // The redos have to arrive at the last snapshot; stopping short would mean that a step
            // was lost on the way.
            QCOMPARE(at, snapshots.size() - 1);
        }
    }

    // The plain window keeps no formats.
    void formatsOfThePlainWindowStayText()
    {
        // Colouring is asked for and must leave no trace: the mask stays at 11 dots, eight for the
        // loaded text and three for the typed tag. One undo then empties the stack, so the three
        // keys were one step and the colouring calls left none.
        TRichEdit editor(TRichEdit::Kind::Plain);
        editor.setText("<B>x</B>");
        colourAll(editor);
        type(editor, "<I>");
        QCOMPARE(textMask(editor), QString(11, QLatin1Char('.')));
        QVERIFY(editor.isUndoAvailable());
        editor.undo();
        QVERIFY(!editor.isUndoAvailable());
    }

    // --- Find and replace ------------------------------------------------------------

    void replaceAllIsOneStepFromTheSelection_data()
    {
        // Each row gives the text, where the selection starts, the two search options, the text to
        // find, its replacement, the result and the number of replacements.
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("from");
        QTest::addColumn<bool>("wholeWord");
        QTest::addColumn<bool>("matchCase");
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("with");
        QTest::addColumn<QString>("result");
        QTest::addColumn<int>("count");
        QTest::newRow("any case") << "Vanha vanha VANHA" << 0 << false << false << "vanha"
                                  << "uusi"
                                  << "uusi uusi uusi" << 3;
        QTest::newRow("match case") << "Vanha vanha" << 0 << false << true << "vanha"
                                    << "uusi"
                                    << "Vanha uusi" << 1;
        // Two of four are replaced: the underscore and the letter c each continue the word, so
        // only the first and last occurrences stand alone.
        QTest::newRow("whole words") << "ab ab_ abc ab" << 0 << true << false << "ab"
                                     << "x"
                                     << "x ab_ abc x" << 2;
        QTest::newRow("from the selection") << "aa aa aa" << 3 << false << false << "aa"
                                            << "b"
                                            << "aa b b" << 2;
        QTest::newRow("wider characters")
            << QString::fromUcs4(U"\U0001F600\u00E4\U0001F600\u00E4") << 0 << false << false << "\u00E4"
            << QString::fromUcs4(U"\U0001F600") << QString::fromUcs4(U"\U0001F600\U0001F600\U0001F600\U0001F600") << 2;
        // The search goes on behind each replacement and not inside it, so three letters become
        // six. Searching the inserted text again would never come to an end.
        QTest::newRow("replacement makes the next match") << "aaa" << 0 << false << false << "a"
                                                          << "aa"
                                                          << "aaaaaa" << 3;
        QTest::newRow("none") << "abc" << 0 << false << false << "x"
                              << "y"
                              << "abc" << 0;
        // Found in the bytes or through the text, as QString compares.
        QTest::newRow("the Kelvin sign is a k") << "\u212Aissa kissa" << 0 << false << false << "kissa"
                                                << "x"
                                                << "x x" << 2;
        // Upper and lower case have to match for letters outside ASCII as well, so comparing
        // single bytes of UTF-8 is not enough when the case is ignored.
        QTest::newRow("letters beyond ASCII, any case") << "\u00C4iti \u00E4iti" << 0 << false << false << "\u00E4iti"
                                                        << "x"
                                                        << "x x" << 2;
        QTest::newRow("whole word after a letter beyond ASCII") << "\u00E4ab ab" << 0 << true << false << "ab"
                                                                << "x"
                                                                << "\u00E4ab x" << 1;
        // Unlike the accented letter in the row above, the supplementary letter does not count as
        // part of a word, so the occurrence right behind it is replaced and the count is 2.
        QTest::newRow("whole word after a supplementary letter")
            << QString::fromUcs4(U"\U0001D400ab ab") << 0 << true << true << "ab"
            << "x" << QString::fromUcs4(U"\U0001D400x x") << 2;
        QTest::newRow("NUL next to a whole word") << QString("ab") + QChar(0) + "ab" << 0 << true << false << "ab"
                                                  << "x" << QString("x") + QChar(0) + "x" << 2;
    }

    void replaceAllIsOneStepFromTheSelection()
    {
        QFETCH(QString, text);
        QFETCH(int, from);
        QFETCH(bool, wholeWord);
        QFETCH(bool, matchCase);
        QFETCH(QString, what);
        QFETCH(QString, with);
        QFETCH(QString, result);
        QFETCH(int, count);
        TRichEdit editor(TRichEdit::Kind::Colouring);
        editor.setText(text);
        // Selects one character, which puts the caret one past the start. In the row that begins
        // at 3, the match starting at 3 is still replaced, so the search begins at the start of
        // the selection and not at the caret.
        editor.select(from, from + 1);

        QCOMPARE(editor.replaceAll(what, with, {wholeWord, matchCase}), count);
        QCOMPARE(editor.text(), result);
        if (count == 0) {
            // With nothing found, the selection stays where it was and no undo step is made, or
            // the user would have an undo that does nothing.
            QCOMPARE(editor.selectionStart(), from);
            QVERIFY(!editor.isUndoAvailable());
            return;
        }
        // The caret ends behind the last replacement. In the row that begins at 3, the last
        // replacement sits at 5 of the result and is one unit long, which gives 6.
        QCOMPARE(editor.caretPosition(), result.lastIndexOf(with) + with.size());
        editor.undo();
        QCOMPARE(editor.text(), text);
        // One undo brings back the whole text and leaves nothing more to undo, so all the
        // replacements together were one step.
        QVERIFY(!editor.isUndoAvailable());
    }

    void findNextSelectsTheMatch()
    {
        // The emoji takes positions 0 and 1, so the first match is at 3 and not at 2. With the
        // case ignored, the next one down is the upper case pair at 6; going up from there leads
        // back to 3.
        TRichEdit editor(TRichEdit::Kind::Plain);
        editor.setText(QString::fromUcs4(U"\U0001F600 ab\nAB ab"));
        editor.setCaretPosition(0);
        QVERIFY(editor.findNext("ab", {false, true}, TRichEdit::Direction::Down));
        QCOMPARE(editor.selectionStart(), 3);
        QCOMPARE(editor.caretPosition(), 5);
        QVERIFY(editor.findNext("ab", {false, false}, TRichEdit::Direction::Down));
        QCOMPARE(editor.selectedText(), QString("AB"));
        QVERIFY(editor.findNext("ab", {false, false}, TRichEdit::Direction::Up));
        QCOMPARE(editor.selectionStart(), 3);
        // No match lies above 3. The failed search returns false and leaves just the caret at 3,
        // so the earlier selection is gone and a replacement made now would insert and not
        // overwrite.
        QVERIFY(!editor.findNext("ab", {false, false}, TRichEdit::Direction::Up));
        QCOMPARE(editor.caretPosition(), 3);
        QVERIFY(!editor.hasSelection());
    }

    // --- The modified flag and the signals ----------------------------------------------

    void modifiedFlagIsTheEditorsOwn()
    {
        // Follows the flag through its life: loaded, edited, undone, saved, set by the program and
        // loaded anew. It depends on where the undo history stands in relation to the last save,
        // and not simply on whether an edit was ever made.
        TRichEdit editor(TRichEdit::Kind::Colouring);
        QSignalSpy modification(&editor, &TRichEdit::modificationChanged);
        QSignalSpy changes(&editor, &TRichEdit::textChanged);

        editor.setText("abc");
        QVERIFY(!editor.isModified());
        QCOMPARE(changes.size(), 0);

        editor.setCaretPosition(3);
        type(editor, "d");
        QVERIFY(editor.isModified());
        QCOMPARE(modification.size(), 1);
        QCOMPARE(modification.last().first().toBool(), true);
        QCOMPARE(changes.size(), 1);

        // Undone back to the loaded text: not modified.
        editor.undo();
        QVERIFY(!editor.isModified());
        QCOMPARE(modification.last().first().toBool(), false);
        // An undo changes the text, so it is announced just like typing; the count goes from one
        // to two.
        QCOMPARE(changes.size(), 2);
        editor.redo();
        QVERIFY(editor.isModified());

        // Saved here: the save point moves.
        editor.setModified(false);
        QVERIFY(!editor.isModified());
        // After the save point has moved, going back is what makes the text modified, and redo
        // returns to the saved state and clears the flag again.
        editor.undo();
        QVERIFY(editor.isModified());
        editor.redo();
        QVERIFY(!editor.isModified());

        // Set by the program, it stays until the next save whatever undo does.
        editor.setModified(true);
        QVERIFY(editor.isModified());
        QCOMPARE(modification.last().first().toBool(), true);
        // Here undo and redo return to the very state that was last saved, and the flag has to
        // stay up all the same, because the program raised it without an edit that could be
        // undone.
        editor.undo();
        editor.redo();
        QVERIFY(editor.isModified());

        // A new text resets everything: the flag set by the program, the undo history and the last
        // signal, which must report false.
        editor.setText("new");
        QVERIFY(!editor.isModified());
        QVERIFY(!editor.isUndoAvailable());
        QCOMPARE(modification.last().first().toBool(), false);
    }

    void editsWithoutUndoLeaveTheTextModified()
    {
        TRichEdit editor(TRichEdit::Kind::Plain);
        QSignalSpy changes(&editor, &TRichEdit::textChanged);
        editor.setText("first piece\n");
        editor.setUndoEnabled(false);
        editor.appendLoadedText("second piece\n");
        QVERIFY(!editor.isModified());
        QCOMPARE(changes.size(), 0);

        // Typed while undo is off: the text counts as modified although no step records the edit,
        // so the flag cannot be worked out from the undo history alone. The piece loaded
        // afterwards must not clear it.
        type(editor, "x");
        QVERIFY(editor.isModified());
        QVERIFY(!editor.isUndoAvailable());
        editor.appendLoadedText("third piece\n");
        editor.setUndoEnabled(true);
        QVERIFY(editor.isModified());
        QCOMPARE(editor.text(), QString("xfirst piece\nsecond piece\nthird piece\n"));
        // Only the typed letter is announced. The two loaded pieces are not, whether they come
        // before or after the edit.
        QCOMPARE(changes.size(), 1);
        type(editor, "y");
        QVERIFY(editor.isUndoAvailable());
        // Takes back the second letter only. The first one is still in the text with no undo for
        // it, so the state differs from the loaded one and the flag has to stay.
        editor.undo();
        QVERIFY(editor.isModified());
    }

    // A caret at the end of the text stays at the end as pieces come in.
    void caretAtTheEndFollowsTheLoadedText()
    {
        TRichEdit editor(TRichEdit::Kind::Plain);
        QSignalSpy moves(&editor, &TRichEdit::caretMoved);
        editor.setText("one\n");
        // Position 4 is the end of the four loaded units, so the next four push the caret on to 8,
        // on the empty line after the last break. That counts as a caret move and is announced.
        editor.setCaretPosition(4);
        editor.appendLoadedText("two\n");
        QCOMPARE(editor.caretPosition(), 8);
        QCOMPARE(editor.caretLine(), 2);
        QVERIFY(!moves.isEmpty());
        // Away from the end, the caret stays where it is, so loading does not pull the reader away
        // from the place being read.
        editor.setCaretPosition(1);
        editor.appendLoadedText("three\n");
        QCOMPARE(editor.caretPosition(), 1);
    }

    void readOnlyTakesNoKeysButTheProgramsEdits()
    {
        // Read-only blocks the user's keys and not the program's calls: neither the typed letter
        // nor the backspace changes the text, while replaceSelection still adds to it.
        TRichEdit editor(TRichEdit::Kind::Plain);
        editor.setText("abc");
        editor.setReadOnly(true);
        editor.setCaretPosition(3);
        type(editor, "x");
        press(editor, Qt::Key_Backspace);
        QCOMPARE(editor.text(), QString("abc"));
        editor.replaceSelection("d");
        QCOMPARE(editor.text(), QString("abcd"));
        QVERIFY(editor.isReadOnly());
    }

    // --- Keys ---------------------------------------------------------------------------

    // The keys of a plain text editor work; the widget's surprising extra
    // bindings do nothing.
    void keysOfAPlainTextEditor_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("result");
        QTest::addColumn<int>("caret");
        // From "ab cd\nef" with the caret after "c" (position 4).
        const int ctrl = Qt::ControlModifier;
        const int shift = Qt::ShiftModifier;
        const int none = Qt::NoModifier;
        QTest::newRow("backspace") << int(Qt::Key_Backspace) << none << "ab d\nef" << 3;
        QTest::newRow("delete") << int(Qt::Key_Delete) << none << "ab c\nef" << 4;
        QTest::newRow("ctrl+backspace") << int(Qt::Key_Backspace) << ctrl << "ab d\nef" << 3;
        QTest::newRow("ctrl+delete") << int(Qt::Key_Delete) << ctrl << "ab c\nef" << 4;
        QTest::newRow("enter") << int(Qt::Key_Return) << none << "ab c\nd\nef" << 5;
        QTest::newRow("shift+enter") << int(Qt::Key_Return) << shift << "ab c\nd\nef" << 5;
        QTest::newRow("tab") << int(Qt::Key_Tab) << none << "ab c\td\nef" << 5;
        QTest::newRow("home") << int(Qt::Key_Home) << none << "ab cd\nef" << 0;
        QTest::newRow("end") << int(Qt::Key_End) << none << "ab cd\nef" << 5;
        QTest::newRow("ctrl+end") << int(Qt::Key_End) << ctrl << "ab cd\nef" << 8;
        // The caret is in column 4 and the next line has only two characters, so it lands at that
        // line's end, which is position 8.
        QTest::newRow("down") << int(Qt::Key_Down) << none << "ab cd\nef" << 8;
        QTest::newRow("ctrl+left") << int(Qt::Key_Left) << ctrl << "ab cd\nef" << 3;
        // From here on the rows expect the text and the caret unchanged at 4: these keys would
        // cut, copy, double, swap or recase text in the inner widget, or move and zoom the view.
        QTest::newRow("line cut") << int(Qt::Key_L) << ctrl << "ab cd\nef" << 4;
        QTest::newRow("line delete") << int(Qt::Key_L) << (ctrl | shift) << "ab cd\nef" << 4;
        QTest::newRow("line copy") << int(Qt::Key_T) << (ctrl | shift) << "ab cd\nef" << 4;
        QTest::newRow("duplicate") << int(Qt::Key_D) << ctrl << "ab cd\nef" << 4;
        QTest::newRow("transpose") << int(Qt::Key_T) << ctrl << "ab cd\nef" << 4;
        QTest::newRow("lower case") << int(Qt::Key_U) << ctrl << "ab cd\nef" << 4;
        QTest::newRow("upper case") << int(Qt::Key_U) << (ctrl | shift) << "ab cd\nef" << 4;
        QTest::newRow("zoom") << int(Qt::Key_Plus) << ctrl << "ab cd\nef" << 4;
        QTest::newRow("paragraph down") << int(Qt::Key_BracketRight) << ctrl << "ab cd\nef" << 4;
        QTest::newRow("escape") << int(Qt::Key_Escape) << none << "ab cd\nef" << 4;
    }

    void keysOfAPlainTextEditor()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, result);
        QFETCH(int, caret);
        // Not wrapped: Home and End go to the ends of the whole line.
        TRichEdit editor(TRichEdit::Kind::Colouring);
        editor.setText("ab cd\nef");
        editor.setCaretPosition(4);

        press(editor, Qt::Key(key), Qt::KeyboardModifiers(modifiers));

        QCOMPARE(editor.text(), result);
        // The text alone would not show a key that only moves, so the caret is compared in each
        // row as well.
        QCOMPARE(editor.caretPosition(), caret);
        // Insert switches no overwrite mode on.
        press(editor, Qt::Key_Insert);
        editor.setCaretPosition(0);
        // If the Insert key had switched to overwriting, the letter would replace the first
        // character; expecting it in front of the whole result rules that out.
        type(editor, "z");
        QCOMPARE(editor.text(), "z" + result);
    }

    void undoAndRedoKeys_data()
    {
        QTest::addColumn<int>("redoModifiers");
        QTest::addColumn<int>("redoKey");
        QTest::newRow("ctrl+y") << int(Qt::ControlModifier) << int(Qt::Key_Y);
        QTest::newRow("ctrl+shift+z") << int(Qt::ControlModifier | Qt::ShiftModifier) << int(Qt::Key_Z);
    }

    void undoAndRedoKeys()
    {
        QFETCH(int, redoModifiers);
        QFETCH(int, redoKey);
        TRichEdit editor(TRichEdit::Kind::Colouring);
        editor.setText("ab");
        editor.setCaretPosition(2);
        // Two key clicks, and a single undo below removes both, so letters typed in a row join
        // into one step. Redo brings both back, whichever of the two key combinations is used.
        type(editor, "cd");
        press(editor, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(editor.text(), QString("ab"));
        press(editor, Qt::Key(redoKey), Qt::KeyboardModifiers(redoModifiers));
        QCOMPARE(editor.text(), QString("abcd"));
        press(editor, Qt::Key_A, Qt::ControlModifier);
        press(editor, Qt::Key_C, Qt::ControlModifier);
        // Select all and copy go through the same key handling, and the system clipboard shows
        // that both of them worked.
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("abcd"));
    }

    // The editor claims its own keys before any shortcut, and leaves the
    // rest to the program's.
    void shortcutOverride_data()
    {
        // The text column is what the key event carries. The row with Alt has a letter in it and
        // is still left to the program, so the modifiers have to be looked at and not just whether
        // the key produces text.
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("claimed");
        QTest::newRow("letter") << int(Qt::Key_A) << int(Qt::NoModifier) << "a" << true;
        QTest::newRow("ctrl+z") << int(Qt::Key_Z) << int(Qt::ControlModifier) << "" << true;
        QTest::newRow("ctrl+v") << int(Qt::Key_V) << int(Qt::ControlModifier) << "" << true;
        QTest::newRow("ctrl+left") << int(Qt::Key_Left) << int(Qt::ControlModifier) << "" << true;
        QTest::newRow("ctrl+l") << int(Qt::Key_L) << int(Qt::ControlModifier) << "" << false;
        QTest::newRow("ctrl+d") << int(Qt::Key_D) << int(Qt::ControlModifier) << "" << false;
        QTest::newRow("alt+t") << int(Qt::Key_T) << int(Qt::AltModifier) << "t" << false;
        QTest::newRow("f3") << int(Qt::Key_F3) << int(Qt::NoModifier) << "" << false;
    }

    void shortcutOverride()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, text);
        QFETCH(bool, claimed);
        TRichEdit editor(TRichEdit::Kind::Plain);
        QKeyEvent event(QEvent::ShortcutOverride, key, Qt::KeyboardModifiers(modifiers), text);
        // Qt creates events as accepted. Starting from ignored, an accepted event at the end can
        // only come from a claim made along the way, so the rows expecting no claim have a
        // meaning.
        event.ignore();
        QApplication::sendEvent(editor.keyWidget(), &event);
        QCOMPARE(event.isAccepted(), claimed);
    }

    // --- The window kinds -----------------------------------------------------------------

    void kindsWrapAndScroll_data()
    {
        // One flag per row is enough, because all that is checked on the long text follows from
        // it: bars and sideways scrolling for one kind, neither of them for the other.
        QTest::addColumn<bool>("colouring");
        QTest::newRow("plain: wraps, no bars") << false;
        QTest::newRow("colouring: no wrap, bars as needed") << true;
    }

    void kindsWrapAndScroll()
    {
        QFETCH(bool, colouring);
        TRichEdit editor(colouring ? TRichEdit::Kind::Colouring : TRichEdit::Kind::Plain);
        editor.resize(200, 150);
        editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        QAbstractScrollArea *area = scrollArea(editor);
        editor.setText("short");
        // The layout is settled by events after the text is set, so the check is repeated until it
        // holds or times out.
        QTRY_VERIFY(!area->verticalScrollBar()->isVisible());
        QVERIFY(!area->horizontalScrollBar()->isVisible());

        // A first line of 1000 characters and a hundred short lines after it, far too wide and too
        // tall for a window of 200 by 150. The plain kind must show no bars even then, although
        // there is more text than fits.
        editor.setText(QStringLiteral("word ").repeated(200) + QStringLiteral("\nline").repeated(100));
        QTRY_COMPARE(area->verticalScrollBar()->isVisible(), colouring);
        QTRY_COMPARE(area->horizontalScrollBar()->isVisible(), colouring);
        // The caret at the end of the long first line is on screen only if it wrapped.
        editor.setCaretPosition(editor.lineLength(0));
        QTRY_COMPARE(area->horizontalScrollBar()->value() > 0, colouring);
    }

    // The plain window wraps whenever a line may not fit: after an edit
    // makes one long, and when the window gets narrow.
    void plainWindowWrapsOnceALineMayNotFit_data()
    {
        // The two rows make a line too long in opposite ways: more text in the same window, or the
        // same text in a narrower one. Both have to end in a wrapped line.
        QTest::addColumn<bool>("narrowed");
        QTest::newRow("a line typed long") << false;
        QTest::newRow("the window narrowed") << true;
    }

    void plainWindowWrapsOnceALineMayNotFit()
    {
        QFETCH(bool, narrowed);
        TRichEdit editor(TRichEdit::Kind::Plain);
        editor.resize(600, 150);
        editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        QAbstractScrollArea *area = scrollArea(editor);
        // A line of 80 characters. One row adds 280 more at its end, the other leaves the text and
        // narrows the window from 600 to 120.
        const QString line = QStringLiteral("sana ").repeated(16);
        editor.setText(line + "\n" + line);
        if (narrowed) {
            editor.resize(120, 150);
        } else {
            editor.setCaretPosition(line.size());
            editor.replaceSelection(QStringLiteral("toinen ").repeated(40));
        }
        editor.setCaretPosition(0);
        // The line's last character on a row below its first.
        QAccessibleTextInterface *reader = QAccessible::queryAccessibleInterface(editor.keyWidget())->textInterface();
        // The position of a character on the screen tells whether the line is wrapped: the last
        // one must lie lower than the first. It is polled, as wrapping may be done after the edit
        // has returned.
        QTRY_VERIFY(reader->characterRect(int(editor.lineLength(0)) - 1).y() > reader->characterRect(0).y());
        QVERIFY(!area->horizontalScrollBar()->isVisible());
    }

    // Many replacements in a wrapped window are undone and redone whole, and
    // the window wraps again afterwards.
    void manyReplacementsInAWrappedWindow()
    {
        TRichEdit editor(TRichEdit::Kind::Plain);
        editor.resize(150, 150);
        editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        const QString text = (QStringLiteral("ab ").repeated(30) + "\n").repeated(40);
        editor.setText(text);
        editor.setCaretPosition(0);

        // Thirty matches in each of 40 lines make 1200. The replacement is one unit longer, so
        // each later position moves and the wrapped rows have to be laid out again.
        QCOMPARE(editor.replaceAll("ab", "xyz", {}), 1200);
        const QString replaced = editor.text();
        editor.undo();
        QCOMPARE(editor.text(), text);
        editor.redo();
        QCOMPARE(editor.text(), replaced);
        editor.setCaretPosition(0);
        QAccessibleTextInterface *reader = QAccessible::queryAccessibleInterface(editor.keyWidget())->textInterface();
        // Checks again after replacing, undoing and redoing: a window that stopped wrapping during
        // so many edits has to return to it.
        QTRY_VERIFY(reader->characterRect(int(editor.lineLength(0)) - 1).y() > reader->characterRect(0).y());
    }

    // --- Pop-up menus, drops, printing, screen readers -------------------------------------

    void menusAndFileDropsGoToTheFrame()
    {
        // The frame owns the editor, which covers it entirely, so a menu request or a drag can
        // reach the frame only if the editor passes it on.
        Frame frame;
        auto *editor = new TRichEdit(TRichEdit::Kind::Colouring, &frame);
        frame.resize(300, 200);
        editor->resize(300, 200);
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        // In a scroll area the viewport receives mouse, menu and drag events, so they are sent
        // there and not to the editor.
        QWidget *viewport = scrollArea(*editor)->viewport();

        QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(5, 5), viewport->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(viewport, &menu);
        QCOMPARE(frame.menusRequested, 1);

        QMimeData file;
        file.setUrls({QUrl::fromLocalFile("/tmp/sivu.htm")});
        // The drag offers the path as text as well as a file. The editor would gladly take text,
        // so it has to look for files first, or the path would be inserted into the page.
        file.setText("file:///tmp/sivu.htm");
        QDragEnterEvent enterWithFile(QPoint(5, 5), Qt::CopyAction, &file, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &enterWithFile);
        QCOMPARE(frame.dragsSeen, 1);

        QMimeData text;
        text.setText("<B>");
        QDragEnterEvent enterWithText(QPoint(5, 5), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &enterWithText);
        QVERIFY(enterWithText.isAccepted());
        // The count stays at one: the editor accepted the drag with nothing but text by itself,
        // and the frame did not see it.
        QCOMPARE(frame.dragsSeen, 1);
    }

    // At its real size a page of 300 lines of 13-pixel text fills several
    // sheets; shrunk to the printer's dots it would fit on one.
    void printsAtTheSizeOnTheScreen()
    {
        QTemporaryDir folder;
        TRichEdit editor(TRichEdit::Kind::Colouring);
        QFont font(QStringLiteral("DejaVu Sans"));
        // A fixed pixel size keeps the number of sheets independent of the default font of the
        // machine that runs the test.
        font.setPixelSize(13);
        editor.setEditorFont(font);
        editor.setText(QStringLiteral("<P>rivi</P>\n").repeated(300));
        colourAll(editor);
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(folder.filePath("sivu.pdf"));
        printer.setPageSize(QPageSize(QPageSize::A4));

        editor.print(&printer);

        QFile pdf(folder.filePath("sivu.pdf"));
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        const QByteArray bytes = pdf.readAll();
        // The marker of a single page is also the beginning of the marker of the page tree, so the
        // first count includes both; taking away the second leaves the pages. With 300 lines at
        // some 50 a sheet, about six are expected.
        const qsizetype pages = bytes.count("/Type /Page") - bytes.count("/Type /Pages");
        // About 16 points a line, some 50 lines a sheet.
        QVERIFY2(pages >= 4 && pages <= 10, qPrintable(QString::number(pages)));
        // The screen keeps its colours.
        QCOMPARE(textMask(editor).left(11), QString("GGG....GGGG"));
    }
};

// Starts the test class as a program. The class is declared with Q_OBJECT in a source file, so its
// moc code has to be included after it, or its slots could not be found and run.
KELMIKO_TEST_MAIN(tst_RichEdit)
#include "tst_richedit.moc"
