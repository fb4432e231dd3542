#include "support/EditorFormats.h"
#include "support/TestSupport.h"

#include "core/TextFile.h"
#include "editor/TRichEdit.h"

#include <QSignalSpy>

// The editor class's own contract, as every caller relies on it whatever
// widget is underneath: positions in UTF-16 units with "\n" as one, lines
// from 0, undo steps, formats and the signals of an edit.
class tst_RichEdit : public TestSupport::TestCase
{
    Q_OBJECT

    // NUL, a no-break space, a character beyond the BMP and an empty line.
    const QString text = QStringLiteral("ab\u00A0c\n\nx") + QChar(0) + QStringLiteral("y\U0001F600\nlast");

private slots:
    // Line breaks aside, every byte of a Windows-1252 page goes into the
    // editor and comes out unchanged.
    void everyByteSurvivesTheEditor()
    {
        QByteArray bytes;
        for (int i = 0; i < 256; ++i)
            bytes.append(i == '\r' ? ' ' : char(i));
        const QString path = TestSupport::homeFolder() + "/kaikki.htm";
        TestSupport::writeBytes(path, bytes);

        TRichEdit editor(TRichEdit::Kind::Colouring);
        editor.setText(readTextFile(path).text);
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
        QCOMPARE(editor.lineAt(editor.length()), 3);
    }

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
        editor.goToLine(99);
        QCOMPARE(editor.caretPosition(), editor.lineStart(3));
        editor.goToLine(-5);
        QCOMPARE(editor.caretPosition(), 0);
    }

    // setText and a loaded piece are no edits; an edit is, once.
    void loadingIsNoEditAndAnEditIsOneUndoStep()
    {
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
        editor.beginUndoStep();
        editor.replaceSelection("<B>");
        editor.setFormat(0, 3, TagFormat::Tag);
        editor.endUndoStep();
        QCOMPARE(editor.text(), QString("<B>\ntwo\n"));
        QCOMPARE(editor.caretPosition(), 3);
        QVERIFY(changed.size() > 0);
        QCOMPARE(modified.size(), 1);
        QVERIFY(editor.isModified());
        QCOMPARE(TestSupport::formatMask(&editor, 0), QString("GGG"));

        editor.undo();
        QCOMPARE(editor.text(), QString("one\ntwo\n"));
        QCOMPARE(TestSupport::formatMask(&editor, 0), QString("..."));
        QVERIFY(!editor.isUndoAvailable());
        QVERIFY(!editor.isModified());
        editor.redo();
        QCOMPARE(TestSupport::formatMask(&editor, 0), QString("GGG"));
    }

    // A piece loaded after an edit leaves the document modified.
    void aLoadedPieceKeepsTheModifiedFlag()
    {
        TRichEdit editor(TRichEdit::Kind::Plain);
        editor.setText("a");
        editor.replaceSelection("x");
        editor.appendLoadedText("b");
        QVERIFY(editor.isModified());
        QCOMPARE(editor.text(), QString("xab"));
    }
};

KELMIKO_TEST_MAIN(tst_RichEdit)
#include "tst_richedit.moc"
