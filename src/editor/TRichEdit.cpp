#include "TRichEdit.h"

#include "DocumentReplace.h"
#include "SteadyCaret.h"
#include "TextSearch.h"

#include <QBrush>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

namespace {

// Text taken out of the document with its block separators made the line
// breaks of the file.
QString withLineBreaks(QString text)
{
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return text;
}

// Copy and drag carry the text exactly: the editor's own copy would turn
// no-break spaces into spaces and add an HTML version with the colours.
class TextKeepingEdit final : public QPlainTextEdit
{
public:
    using QPlainTextEdit::QPlainTextEdit;

protected:
    // Shift+Enter would put a line separator into the text, which is no line
    // break of the file and would be saved as a character reference.
    void keyPressEvent(QKeyEvent *event) override
    {
        if (event->matches(QKeySequence::InsertLineSeparator)) {
            insertPlainText(QStringLiteral("\n"));
            return;
        }
        QPlainTextEdit::keyPressEvent(event);
    }

    QMimeData *createMimeDataFromSelection() const override
    {
        auto *data = new QMimeData;
        data->setText(withLineBreaks(textCursor().selectedText()));
        return data;
    }
};

// Files dropped on the text are for the main window to open, not a path to
// type into the document: ignored here, the drag goes on to the widgets above.
class FileDropIgnorer final : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const bool drag = event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove
            || event->type() == QEvent::Drop;
        if (drag && static_cast<QDropEvent *>(event)->mimeData()->hasUrls()) {
            event->ignore();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

// The colours of the two tag formats, both bold; plain text is neither.
const QColor TagColour(0, 100, 0);
const QColor OpenTagColour(105, 0, 0);

// Each format sets exactly boldness and text colour and leaves every other
// property as it is.
QTextCharFormat charFormatOf(TagFormat format)
{
    QTextCharFormat result;
    result.setFontWeight(format == TagFormat::Text ? QFont::Normal : QFont::Bold);
    // An empty brush paints with the palette's text colour, whatever the
    // theme, and overrides a colour given earlier.
    result.setForeground(format == TagFormat::Text ? QBrush()
                                                   : QBrush(format == TagFormat::Tag ? TagColour : OpenTagColour));
    return result;
}

TagFormat tagFormatOf(const QTextCharFormat &format)
{
    if (format.fontWeight() == QFont::Bold && format.foreground().style() != Qt::NoBrush) {
        const QColor colour = format.foreground().color();
        if (colour == TagColour)
            return TagFormat::Tag;
        if (colour == OpenTagColour)
            return TagFormat::OpenTag;
    }
    return TagFormat::Text;
}

// The raw text keeps every character (no-break spaces included) at its
// document position, with one separator character per line break.
QString rawText(const QTextDocument *document)
{
    return document->toRawText();
}

} // namespace

class TRichEdit::Private
{
public:
    Kind kind = Kind::Plain;
    TextKeepingEdit *edit = nullptr;
    // Held for begin/endUndoStep; null outside one.
    QTextCursor undoStep;
    int undoStepDepth = 0;
    // Gone before the editor, so no signal of a dying editor reaches it.
    std::unique_ptr<SteadyCaret> steadyCaret;

    QTextDocument *document() const { return edit->document(); }

    void select(qsizetype anchor, qsizetype caret)
    {
        QTextCursor cursor = edit->textCursor();
        cursor.setPosition(int(anchor));
        cursor.setPosition(int(caret), QTextCursor::KeepAnchor);
        edit->setTextCursor(cursor);
    }
};

TRichEdit::TRichEdit(Kind kind, QWidget *parent)
    : QWidget(parent)
    , d(std::make_unique<Private>())
{
    d->kind = kind;
    d->edit = new TextKeepingEdit(this);
    QPlainTextEdit *edit = d->edit;
    edit->setObjectName(QStringLiteral("RichEdit1"));
    edit->setAccessibleName(QStringLiteral("Dokumentin teksti"));
    // A right click on the text brings up the main window's own menu.
    edit->setContextMenuPolicy(Qt::NoContextMenu);
    edit->viewport()->installEventFilter(new FileDropIgnorer(this));
    if (kind == Kind::Colouring) {
        edit->setLineWrapMode(QPlainTextEdit::NoWrap);
        edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        edit->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    } else {
        edit->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(edit);
    setFocusProxy(edit);

    connect(edit, &QPlainTextEdit::textChanged, this, &TRichEdit::textChanged);
    // The document's own signal: it is sent also while a load keeps the
    // editor's signals quiet, so what watches the flag sees every change.
    connect(edit->document(), &QTextDocument::modificationChanged, this, &TRichEdit::modificationChanged);
    d->steadyCaret = std::make_unique<SteadyCaret>(edit);
}

TRichEdit::~TRichEdit()
{
    d->steadyCaret.reset();
}

TRichEdit::Kind TRichEdit::kind() const
{
    return d->kind;
}

QString TRichEdit::text() const
{
    // toPlainText() would turn no-break spaces into spaces; the raw text keeps
    // every character and only needs its block separators made line breaks.
    return withLineBreaks(rawText(d->document()));
}

qsizetype TRichEdit::length() const
{
    // The document counts one separator more than the text has.
    return d->document()->characterCount() - 1;
}

QString TRichEdit::textRange(qsizetype from, qsizetype count) const
{
    QString result;
    const qsizetype end = std::min(from + count, length());
    for (QTextBlock block = d->document()->findBlock(int(from)); block.isValid() && block.position() < end;
         block = block.next()) {
        const qsizetype start = block.position();
        // The block's text and its line break, which the last block lacks.
        const QString line = block.text() + (block.next().isValid() ? QStringLiteral("\n") : QString());
        const qsizetype first = std::max(from, start) - start;
        result += QStringView(line).mid(first, std::min<qsizetype>(end - start, line.size()) - first);
    }
    return result;
}

void TRichEdit::setText(const QString &text)
{
    QPlainTextEdit *edit = d->edit;
    // The editor lays out every line again whenever its width changes, and
    // a long text brings the vertical scroll bar that narrows it: the bar
    // comes first, so a long text is laid out once. A short one gives the
    // bar back afterwards at little cost.
    const Qt::ScrollBarPolicy scrollBar = edit->verticalScrollBarPolicy();
    if (scrollBar == Qt::ScrollBarAsNeeded)
        edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    {
        // Loading is no edit: the window's change handler would report "Muokattu".
        const QSignalBlocker blocker(edit);
        edit->setPlainText(text);
    }
    edit->setVerticalScrollBarPolicy(scrollBar);
    d->document()->setModified(false);
}

void TRichEdit::appendLoadedText(const QString &text)
{
    QTextDocument *document = d->document();
    const bool editedMeanwhile = document->isModified();
    {
        // The editor's change signals would tell the window of an edit.
        const QSignalBlocker blocker(d->edit);
        QTextCursor cursor(document);
        cursor.movePosition(QTextCursor::End);
        cursor.insertText(text);
    }
    document->setModified(editedMeanwhile);
}

void TRichEdit::setUndoEnabled(bool enabled)
{
    d->document()->setUndoRedoEnabled(enabled);
}

int TRichEdit::lineCount() const
{
    return d->document()->blockCount();
}

int TRichEdit::lineAt(qsizetype position) const
{
    return d->document()->findBlock(int(position)).blockNumber();
}

qsizetype TRichEdit::lineStart(int line) const
{
    return d->document()->findBlockByNumber(line).position();
}

qsizetype TRichEdit::lineLength(int line) const
{
    const QTextBlock block = d->document()->findBlockByNumber(line);
    return block.isValid() ? block.length() - 1 : 0;
}

QString TRichEdit::lineText(int line) const
{
    return d->document()->findBlockByNumber(line).text();
}

qsizetype TRichEdit::caretPosition() const
{
    return d->edit->textCursor().position();
}

qsizetype TRichEdit::selectionStart() const
{
    return d->edit->textCursor().selectionStart();
}

qsizetype TRichEdit::selectionEnd() const
{
    return d->edit->textCursor().selectionEnd();
}

bool TRichEdit::hasSelection() const
{
    return d->edit->textCursor().hasSelection();
}

QString TRichEdit::selectedText() const
{
    return withLineBreaks(d->edit->textCursor().selectedText());
}

void TRichEdit::select(qsizetype anchor, qsizetype caret)
{
    d->select(anchor, caret);
}

void TRichEdit::setCaretPosition(qsizetype position)
{
    d->select(position, position);
}

void TRichEdit::selectAll()
{
    d->edit->selectAll();
}

int TRichEdit::caretLine() const
{
    return d->edit->textCursor().blockNumber();
}

void TRichEdit::goToLine(int line)
{
    QTextDocument *document = d->document();
    const QTextBlock block = document->findBlockByNumber(std::clamp(line, 0, document->blockCount() - 1));
    d->edit->setTextCursor(QTextCursor(block));
    d->edit->centerCursor();
}

void TRichEdit::replaceSelection(const QString &text)
{
    QTextCursor cursor = d->edit->textCursor();
    cursor.insertText(text);
    d->edit->setTextCursor(cursor);
}

void TRichEdit::beginUndoStep()
{
    if (d->undoStepDepth++ == 0) {
        d->undoStep = QTextCursor(d->document());
        d->undoStep.beginEditBlock();
    }
}

void TRichEdit::endUndoStep()
{
    if (d->undoStepDepth == 0 || --d->undoStepDepth > 0)
        return;
    d->undoStep.endEditBlock();
    d->undoStep = QTextCursor();
}

void TRichEdit::setFormat(qsizetype from, qsizetype to, TagFormat format)
{
    // A cursor of its own instead of the user's: the user's selection stays
    // as it was and nothing flickers, so there is nothing to hide or restore.
    QTextCursor cursor(d->document());
    cursor.setPosition(int(from));
    cursor.setPosition(int(to), QTextCursor::KeepAnchor);
    cursor.mergeCharFormat(charFormatOf(format));
}

TagFormat TRichEdit::formatAt(qsizetype position) const
{
    const QTextBlock block = d->document()->findBlock(int(position));
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        if (position >= fragment.position() && position < fragment.position() + fragment.length())
            return tagFormatOf(fragment.charFormat());
    }
    return TagFormat::Text;
}

bool TRichEdit::findNext(const QString &what, FindOptions options, Direction direction)
{
    const QTextCursor selection = d->edit->textCursor();
    const int from = direction == Direction::Down ? selection.selectionEnd() : selection.selectionStart();
    d->select(from, from);
    const qsizetype at = TextSearch::find(rawText(d->document()), what, from, options, direction);
    if (at < 0)
        return false;
    d->select(at, at + what.size());
    d->edit->ensureCursorVisible();
    return true;
}

int TRichEdit::replaceAll(const QString &what, const QString &with, FindOptions options)
{
    const std::vector<qsizetype> matches = TextSearch::replacementMatches(
        rawText(d->document()), what, with, d->edit->textCursor().selectionStart(), options);
    if (matches.empty()) {
        d->edit->ensureCursorVisible();
        return 0;
    }

    d->edit->setTextCursor(replaceMatches(d->document(), matches, what.size(), with));
    d->edit->ensureCursorVisible();
    return int(matches.size());
}

bool TRichEdit::isModified() const
{
    return d->document()->isModified();
}

void TRichEdit::setModified(bool modified)
{
    d->document()->setModified(modified);
}

bool TRichEdit::isReadOnly() const
{
    return d->edit->isReadOnly();
}

void TRichEdit::setReadOnly(bool readOnly)
{
    d->edit->setReadOnly(readOnly);
}

bool TRichEdit::isUndoAvailable() const
{
    return d->document()->isUndoAvailable();
}

void TRichEdit::undo()
{
    d->edit->undo();
}

void TRichEdit::redo()
{
    d->edit->redo();
}

void TRichEdit::cut()
{
    d->edit->cut();
}

void TRichEdit::copy()
{
    d->edit->copy();
}

void TRichEdit::paste()
{
    d->edit->paste();
}

QFont TRichEdit::editorFont() const
{
    return d->edit->font();
}

void TRichEdit::setEditorFont(const QFont &font)
{
    d->edit->setFont(font);
}

void TRichEdit::print(QPrinter *printer) const
{
    const std::unique_ptr<QTextDocument> copy(d->document()->clone());
    // The editor's face is sized in pixels, which a printer takes as its own
    // dots: at 1200 dpi the text would come out a few hundredths of its size.
    // In points it prints as large as it shows on the screen.
    QFont font = d->document()->defaultFont();
    if (font.pixelSize() > 0)
        font.setPointSizeF(font.pixelSize() * 72.0 / d->edit->logicalDpiY());
    copy->setDefaultFont(font);
    copy->print(printer);
}

QWidget *TRichEdit::keyWidget() const
{
    return d->edit;
}

#include "moc_TRichEdit.cpp"
