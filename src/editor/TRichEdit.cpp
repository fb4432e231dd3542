#include "TRichEdit.h"

#include "RichEditAccessible.h"
#include "RichEditView.h"
#include "SteadyCaret.h"
#include "StyleHistory.h"
#include "TextSearch.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QPrinter>
#include <QScopedValueRollback>
#include <QStyleHints>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>
#include <vector>

using Sci = QsciScintillaBase;

namespace {

// The first bytes of the noncharacters in UTF-8 text: U+FDD0 to U+FDEF, and
// U+xFFFE and U+xFFFF of every plane.
std::vector<long> noncharactersIn(QByteArrayView bytes)
{
    std::vector<long> found;
    const auto *s = reinterpret_cast<const unsigned char *>(bytes.data());
    const qsizetype size = bytes.size();
    for (qsizetype i = 0; i + 2 < size; ++i) {
        if (s[i] < 0xEF)
            continue;
        const bool lastOfPlane0 = s[i] == 0xEF && s[i + 1] == 0xBF && (s[i + 2] == 0xBE || s[i + 2] == 0xBF);
        const bool arabicBlock = s[i] == 0xEF && s[i + 1] == 0xB7 && s[i + 2] >= 0x90 && s[i + 2] <= 0xAF;
        const bool lastOfPlane = i + 3 < size && s[i] >= 0xF0 && s[i] <= 0xF4 && (s[i + 1] & 0xCF) == 0x8F
            && (s[i] != 0xF0 || s[i + 1] != 0x8F) && (s[i] != 0xF4 || s[i + 1] == 0x8F) && s[i + 2] == 0xBF
            && (s[i + 3] == 0xBE || s[i + 3] == 0xBF);
        if (lastOfPlane0 || arabicBlock || lastOfPlane)
            found.push_back(long(i));
    }
    return found;
}

// What the editor hears of the widget's changes. Before an edit, to keep the
// styles it takes away and to know the style of what comes in; the markers
// of the style history when an undo or a redo passes them. The widget's own
// notice after each change is left off: its accessibility support counts the
// characters from the start of the text on every one of them.
constexpr int EditEvents = Sci::SC_MOD_BEFOREINSERT | Sci::SC_MOD_BEFOREDELETE | Sci::SC_MOD_CONTAINER;
constexpr int HistoryEvents = Sci::SC_MOD_CONTAINER;
constexpr int NoEvents = 0;

constexpr int Utf16 = Sci::SC_LINECHARACTERINDEX_UTF16;

int styleOf(TagFormat format)
{
    return int(format);
}

} // namespace

// --- The editor's state --------------------------------------------------------

class TRichEdit::Private final : public RichEditView::Owner
{
public:
    Private(TRichEdit *editor, Kind kind);

    TRichEdit *q;
    const Kind kind;
    RichEditView *view = nullptr;
    bool destroying = false;
    // Goes before the view it watches.
    std::unique_ptr<SteadyCaret> steadyCaret;

    long send(unsigned int message, unsigned long wParam = 0, long lParam = 0) const
    {
        return view->send(message, wParam, lParam);
    }

    // --- Positions: UTF-16 units of the text, bytes of the widget.
    long byteLength() const { return send(Sci::SCI_GETLENGTH); }
    long lineCount() const { return send(Sci::SCI_GETLINECOUNT); }
    long lineOfByte(long byte) const { return send(Sci::SCI_LINEFROMPOSITION, byte); }
    long lineStartByte(long line) const;
    qsizetype lineStartUnits(long line) const;
    qsizetype unitLength() const { return lineStartUnits(lineCount()); }
    long byteOf(qsizetype position) override;
    qsizetype positionOf(long byte) override;
    long clampedLine(int line) const { return std::clamp<long>(line, 0, lineCount() - 1); }

    QString textOfBytes(long from, long to) const;
    long caretByte() const { return send(Sci::SCI_GETCURRENTPOS); }

    // --- Styles.
    int styleAt(long byte) const { return int(send(Sci::SCI_GETSTYLEAT, byte)); }
    char charAt(long byte) const { return char(send(Sci::SCI_GETCHARAT, byte)); }
    int styleInForceAt(long byte) const;
    StyleHistory::Span stylesOf(long from, long to) const;
    void applyStyle(long from, long length, int style);
    void applySpans(const std::vector<StyleHistory::Span> &spans);
    void addMarker(StyleHistory::Record record);
    bool recording() const { return undoEnabled && styled; }

    // --- The widget's change notices.
    void onModified(int position, int type, const char *text, int length, int token);
    void beginInsert(long position, long length, const char *text);
    void beginDelete(long position, long length);
    void commitEdit();
    void replay(int token, bool undo);
    void applyDeferred();
    void walkHistory(unsigned int message);
    void clearUndo();

    // --- RichEditView::Owner
    void settle() override;
    void runKey(int key) override;
    void aboutToType() override;
    void typed() override;
    void appearanceChanged() override;
    void viewResized() override;

    void applyKind();

    // The plain window wraps at its edge. Scintilla wraps by laying out
    // every line of the text, in the background: for a big page, seconds of
    // work that change nothing where every line fits, and every edit lays
    // its line out again. So the window wraps only once a line may not fit,
    // by a bound of the widest line: the advances of its characters in the
    // face, kerning aside, and generous ones for the characters of other
    // scripts, which may come from a wider face.
    double widestLine = 0;
    double lastLineWidth = 0;
    // By code point, for the Latin letters: other scripts come from other
    // faces, which are not looked for until they show.
    static constexpr uint LatinEnd = 0x250;
    static constexpr long ShortText = 5000; // lines
    // A step of many changes: undone or redone with the wrap paused, the
    // text wraps again in the background instead of line by line at once.
    static constexpr int ManyChangesToken = -1;
    static constexpr std::size_t ManyChanges = 1000;
    bool wrapPaused = false;
    void pauseWrap();
    void resumeWrap();
    std::vector<float> advances;
    double wideAdvance = 0;
    bool wrapping = false;
    void measureLines(QByteArrayView bytes);
    void remeasureAll();
    void measureLinesOf(long from, long to);
    void updateWrap();

    // The edit whose notice came and that is not yet done: its styles are
    // set, and its history marker added, once it is in.
    struct PendingEdit
    {
        bool insert = true;
        long position = 0;
        long length = 0;
        int style = 0;
        StyleHistory::Span removed;
    };
    std::optional<PendingEdit> pending;
    // The style of the next text typed over a selection: the one in force
    // at the caret before the selection goes.
    std::optional<int> nextInsertStyle;
    // The record whose styles come back once the edit before its marker is
    // undone.
    int deferredToken = StyleHistory::Store::EmptyToken;
    StyleHistory::Store history;
    // Set by the first style other than the text's: until then no edit needs
    // a record, and new text takes the text's style.
    bool styled = false;
    bool undoEnabled = true;
    int undoDepth = 0;

    // The widget's count of UTF-16 units between two bytes takes the
    // noncharacters (U+FDD0 to U+FDEF, and the last two of every plane) for
    // invalid bytes, a unit each: 2 more than they are; its index of line
    // starts counts them right. Where they are is found again after a change
    // once a text has held one; no page holds one almost always.
    bool mayHoldNoncharacters = false;
    bool noncharactersStale = false;
    bool changeAnnounced = false;    // told of a change not yet made
    std::vector<long> noncharacters; // their first bytes, in order
    void noteInserted(QByteArrayView bytes)
    {
        mayHoldNoncharacters = mayHoldNoncharacters || !noncharactersIn(bytes).empty();
        noncharactersStale = true;
    }
    qsizetype noncharactersBefore(long byte);
    qsizetype extraUnitsBetween(long from, long to)
    {
        return 2 * (noncharactersBefore(to) - noncharactersBefore(from));
    }

    // The last conversion between the two kinds of position, a short way to
    // the next one within a long line. Valid until an edit before it.
    struct Anchor
    {
        long byte = -1;
        qsizetype position = 0;
    };
    Anchor anchor;
    void forgetAnchorFrom(long byte)
    {
        if (byte <= anchor.byte)
            anchor = Anchor();
    }

    // The flag the widget cannot hold: modified without an undoable edit.
    bool forcedModified = false;

    // What the signals last told.
    bool edited = false;
    bool reportedModified = false;
    long reportedCaret = 0;

    // Edits for a screen reader, sent once they are in.
    struct AccessibleEdit
    {
        bool insert;
        qsizetype position;
        QString text;
    };
    std::vector<AccessibleEdit> accessibleEdits;
};

namespace {

class EventMask
{
public:
    EventMask(RichEditView *view, int mask)
        : m_view(view)
        , m_saved(view->send(Sci::SCI_GETMODEVENTMASK))
    {
        m_view->send(Sci::SCI_SETMODEVENTMASK, mask);
    }
    ~EventMask() { m_view->send(Sci::SCI_SETMODEVENTMASK, m_saved); }

private:
    RichEditView *m_view;
    long m_saved;
};

// The program's own edits go in whether the user may type or not.
class Writable
{
public:
    explicit Writable(RichEditView *view)
        : m_view(view)
        , m_readOnly(view->send(Sci::SCI_GETREADONLY))
    {
        if (m_readOnly)
            m_view->send(Sci::SCI_SETREADONLY, 0);
    }
    ~Writable()
    {
        if (m_readOnly)
            m_view->send(Sci::SCI_SETREADONLY, 1);
    }

private:
    RichEditView *m_view;
    long m_readOnly;
};

} // namespace

TRichEdit::Private::Private(TRichEdit *editor, Kind kind)
    : q(editor)
    , kind(kind)
{
}

// --- Positions ----------------------------------------------------------------------

long TRichEdit::Private::lineStartByte(long line) const
{
    return line >= lineCount() ? byteLength() : send(Sci::SCI_POSITIONFROMLINE, line);
}

qsizetype TRichEdit::Private::lineStartUnits(long line) const
{
    return send(Sci::SCI_INDEXPOSITIONFROMLINE, line, Utf16);
}

// Counting code units is linear in the distance, so it goes forward from
// the nearest known point before the position: the start of its line or the
// last position converted. (The widget's count backwards is not to be
// trusted next to characters it takes for invalid UTF-8.)
qsizetype TRichEdit::Private::positionOf(long byte)
{
    byte = std::clamp(byte, 0L, byteLength());
    const long line = lineOfByte(byte);
    Anchor nearest{lineStartByte(line), lineStartUnits(line)};
    if (byte == nearest.byte)
        return nearest.position;
    if (anchor.byte > nearest.byte && anchor.byte <= byte)
        nearest = anchor;
    const qsizetype position = nearest.position + send(Sci::SCI_COUNTCODEUNITS, nearest.byte, byte)
        - extraUnitsBetween(nearest.byte, byte);
    anchor = {byte, position};
    return position;
}

long TRichEdit::Private::byteOf(qsizetype position)
{
    position = std::clamp<qsizetype>(position, 0, unitLength());
    const long line = send(Sci::SCI_LINEFROMINDEXPOSITION, position, Utf16);
    Anchor nearest{lineStartByte(line), lineStartUnits(line)};
    if (position == nearest.position)
        return nearest.byte;
    if (anchor.byte > nearest.byte && anchor.position <= position && lineOfByte(anchor.byte) == line)
        nearest = anchor;
    // The count runs 2 ahead for each noncharacter passed, which is known
    // only once they are passed: each round takes in those found.
    long byte = 0;
    for (qsizetype extra = 0;;) {
        byte = send(Sci::SCI_POSITIONRELATIVECODEUNITS, nearest.byte, long(position - nearest.position + extra));
        const qsizetype passed = byte == 0 ? extra : extraUnitsBetween(nearest.byte, byte);
        if (passed == extra)
            break;
        extra = passed;
    }
    // The widget answers 0 for a position between the two halves of a
    // surrogate pair (0 itself is a line start, found above): the
    // character's start stands for it.
    if (byte == 0)
        return byteOf(position - 1);
    anchor = {byte, position};
    return byte;
}

qsizetype TRichEdit::Private::noncharactersBefore(long byte)
{
    if (!mayHoldNoncharacters)
        return 0;
    if (noncharactersStale) {
        const auto *text = reinterpret_cast<const char *>(send(Sci::SCI_GETCHARACTERPOINTER));
        noncharacters = noncharactersIn(QByteArrayView(text, byteLength()));
        // Found before a change is made, they are to be found again after.
        noncharactersStale = changeAnnounced;
    }
    return std::lower_bound(noncharacters.begin(), noncharacters.end(), byte) - noncharacters.begin();
}

QString TRichEdit::Private::textOfBytes(long from, long to) const
{
    if (to <= from)
        return QString();
    const auto *bytes = reinterpret_cast<const char *>(send(Sci::SCI_GETRANGEPOINTER, from, to - from));
    return RichEditView::textOf(QByteArrayView(bytes, to - from));
}

// --- Styles ---------------------------------------------------------------------

// The format text typed at `byte` takes, as in a text document: the first
// character's at the start of a line that has one, the one before elsewhere.
int TRichEdit::Private::styleInForceAt(long byte) const
{
    if (!styled)
        return 0;
    const bool lineStart = byte == 0 || charAt(byte - 1) == '\n';
    if (lineStart && byte < byteLength() && charAt(byte) != '\n')
        return styleAt(byte);
    return byte > 0 ? styleAt(byte - 1) : 0;
}

StyleHistory::Span TRichEdit::Private::stylesOf(long from, long to) const
{
    // Character and style byte by byte.
    QByteArray styledText(2 * (to - from) + 2, '\0');
    view->SendScintilla(Sci::SCI_GETSTYLEDTEXT, from, to, styledText.data());
    QByteArray styles(to - from, '\0');
    for (long i = 0; i < to - from; ++i)
        styles[qsizetype(i)] = styledText[qsizetype(2 * i + 1)];
    return StyleHistory::spanOf(from, styles.constData(), styles.size());
}

void TRichEdit::Private::applyStyle(long from, long length, int style)
{
    if (length <= 0 || from + length > byteLength())
        return;
    send(Sci::SCI_STARTSTYLING, from, 0);
    send(Sci::SCI_SETSTYLING, length, style);
}

void TRichEdit::Private::applySpans(const std::vector<StyleHistory::Span> &spans)
{
    const long length = byteLength();
    for (const StyleHistory::Span &span : spans) {
        long at = span.position;
        send(Sci::SCI_STARTSTYLING, at, 0);
        for (const StyleHistory::Run &run : span.runs) {
            if (at + run.length > length)
                break;
            send(Sci::SCI_SETSTYLING, run.length, run.style);
            at += run.length;
        }
    }
}

// A marker in the widget's undo history after the edits it restores. It
// joins the undo step of the edit before it.
void TRichEdit::Private::addMarker(StyleHistory::Record record)
{
    const int token = record.onUndo.empty() && record.onRedo.empty() ? StyleHistory::Store::EmptyToken
                                                                     : history.add(std::move(record));
    send(Sci::SCI_ADDUNDOACTION, token, Sci::UNDO_MAY_COALESCE);
}

// --- Change notices ----------------------------------------------------------------

void TRichEdit::Private::onModified(int position, int type, const char *text, int length, int token)
{
    if (type & Sci::SC_MOD_CONTAINER) {
        replay(token, type & Sci::SC_PERFORMED_UNDO);
        return;
    }
    noteInserted(type & Sci::SC_MOD_BEFOREINSERT && text ? QByteArrayView(text, length) : QByteArrayView());
    const QScopedValueRollback announced(changeAnnounced, true);
    if (!(type & Sci::SC_PERFORMED_USER))
        return;
    // The edit before this one is in now.
    commitEdit();
    forgetAnchorFrom(position);
    edited = true;
    // An edit that cannot be undone cannot be undone back to the saved text.
    if (!undoEnabled)
        forcedModified = true;
    if (type & Sci::SC_MOD_BEFOREINSERT)
        beginInsert(position, length, text);
    else if (type & Sci::SC_MOD_BEFOREDELETE)
        beginDelete(position, length);
}

void TRichEdit::Private::beginInsert(long position, long length, const char *text)
{
    const int style = nextInsertStyle ? *nextInsertStyle : styleInForceAt(position);
    nextInsertStyle.reset();
    pending = PendingEdit{true, position, length, style, {}};
    if (QAccessible::isActive() && text)
        accessibleEdits.push_back({true, positionOf(position), RichEditView::textOf(QByteArrayView(text, length))});
}

void TRichEdit::Private::beginDelete(long position, long length)
{
    pending = PendingEdit{false, position, length, 0, {}};
    if (recording())
        pending->removed = stylesOf(position, position + length);
    if (QAccessible::isActive())
        accessibleEdits.push_back({false, positionOf(position), textOfBytes(position, position + length)});
}

void TRichEdit::Private::commitEdit()
{
    if (!pending)
        return;
    PendingEdit edit = std::move(*pending);
    pending.reset();
    if (edit.insert && edit.style != 0)
        applyStyle(edit.position, edit.length, edit.style);
    if (edit.insert)
        measureLinesOf(edit.position, edit.position + edit.length);
    if (!recording())
        return;
    // Every edit gets its marker once there are styles to keep: an undo
    // restores a marker's styles when the edit before it is undone, and
    // only that one.
    StyleHistory::Record record;
    if (edit.insert && edit.style != 0)
        record.onRedo.push_back(StyleHistory::uniformSpan(edit.position, edit.length, edit.style));
    if (!edit.insert && !StyleHistory::isPlain(edit.removed))
        record.onUndo.push_back(std::move(edit.removed));
    addMarker(std::move(record));
}

void TRichEdit::Private::replay(int token, bool undo)
{
    if (token == ManyChangesToken) {
        pauseWrap();
        return;
    }
    // The edit undone since the previous marker is back in: its styles first.
    applyDeferred();
    if (undo)
        deferredToken = token;
    else
        applySpans(history.at(token).onRedo);
}

void TRichEdit::Private::pauseWrap()
{
    if (wrapping && !wrapPaused) {
        wrapPaused = true;
        send(Sci::SCI_SETWRAPMODE, Sci::SC_WRAP_NONE);
    }
}

// After the caret is placed: placed in a wrapped text, the widget would wrap
// all of it at once.
void TRichEdit::Private::resumeWrap()
{
    if (wrapPaused) {
        wrapPaused = false;
        send(Sci::SCI_SETWRAPMODE, Sci::SC_WRAP_WORD);
    }
}

void TRichEdit::Private::applyDeferred()
{
    if (deferredToken == StyleHistory::Store::EmptyToken)
        return;
    applySpans(history.at(std::exchange(deferredToken, StyleHistory::Store::EmptyToken)).onUndo);
}

// Undo and redo hear only the markers: the styles come from the records.
void TRichEdit::Private::walkHistory(unsigned int message)
{
    commitEdit();
    {
        const EventMask markersOnly(view, HistoryEvents);
        const Writable writable(view);
        send(message);
        applyDeferred();
    }
    noncharactersStale = true;
    resumeWrap();
    anchor = Anchor();
    edited = true;
    settle();
}

void TRichEdit::Private::clearUndo()
{
    // The widget's flag goes with its history; the document's does not.
    if (send(Sci::SCI_GETMODIFY))
        forcedModified = true;
    send(Sci::SCI_EMPTYUNDOBUFFER);
    history.clear();
    deferredToken = StyleHistory::Store::EmptyToken;
}

// --- After each event ----------------------------------------------------------------

void TRichEdit::Private::settle()
{
    if (!view || destroying)
        return;
    commitEdit();
    applyDeferred();
    const bool textEdited = std::exchange(edited, false);
    const long caret = caretByte();
    const bool caretMoved = caret != reportedCaret;
    reportedCaret = caret;
    const bool modified = q->isModified();
    const bool modificationChanged = modified != reportedModified;
    reportedModified = modified;

    if (QAccessible::isActive()) {
        for (const AccessibleEdit &edit : std::exchange(accessibleEdits, {})) {
            if (edit.insert) {
                QAccessibleTextInsertEvent event(view, int(edit.position), edit.text);
                QAccessible::updateAccessibility(&event);
            } else {
                QAccessibleTextRemoveEvent event(view, int(edit.position), edit.text);
                QAccessible::updateAccessibility(&event);
            }
        }
        if (caretMoved) {
            QAccessibleTextCursorEvent event(view, int(positionOf(caret)));
            QAccessible::updateAccessibility(&event);
        }
    } else {
        accessibleEdits.clear();
    }

    if (modificationChanged)
        emit q->modificationChanged(modified);
    if (textEdited)
        emit q->textChanged();
    if (caretMoved)
        emit q->caretMoved();
}

void TRichEdit::Private::runKey(int key)
{
    const bool readOnly = q->isReadOnly();
    switch (key) {
    case RichEditView::Undo:
        if (!readOnly)
            q->undo();
        break;
    case RichEditView::Redo:
        if (!readOnly)
            q->redo();
        break;
    case RichEditView::Cut:
        if (readOnly)
            q->copy();
        else
            q->cut();
        break;
    case RichEditView::Copy: q->copy(); break;
    case RichEditView::Paste:
        if (!readOnly)
            q->paste();
        break;
    case RichEditView::Tab:
        if (!readOnly)
            q->replaceSelection(QStringLiteral("\t"));
        break;
    }
}

// Text typed over a selection takes the format in force at the caret
// before the selection goes, as in a text document.
void TRichEdit::Private::aboutToType()
{
    // The keys move by the lines on the screen: the widget wraps them in
    // the background; in a short text the caret's line and those before it
    // are wrapped now (in a long one that would hold the keys for seconds).
    if (wrapping && lineCount() < ShortText)
        send(Sci::SCI_ENSUREVISIBLE, lineOfByte(caretByte()));
    if (styled && send(Sci::SCI_GETSELECTIONSTART) != send(Sci::SCI_GETSELECTIONEND))
        nextInsertStyle = styleInForceAt(caretByte());
}

void TRichEdit::Private::typed()
{
    commitEdit();
    nextInsertStyle.reset();
}

void TRichEdit::Private::appearanceChanged()
{
    if (!view)
        return;
    const QFont font = view->font();
    const QPalette palette = view->palette();
    // Scintilla sizes its faces in points; a face sized in pixels shows as
    // large as it would in any other widget.
    const double points = font.pointSizeF() > 0 ? font.pointSizeF()
                                                : font.pixelSize() * 72.0 / std::max(1, view->logicalDpiY());
    const QByteArray family = font.family().toUtf8();
    view->SendScintilla(Sci::SCI_STYLESETFONT, Sci::STYLE_DEFAULT, family.constData());
    send(Sci::SCI_STYLESETSIZEFRACTIONAL, Sci::STYLE_DEFAULT, long(points * int(Sci::SC_FONT_SIZE_MULTIPLIER) + 0.5));
    send(Sci::SCI_STYLESETWEIGHT, Sci::STYLE_DEFAULT, font.weight() > 0 ? font.weight() : 400);
    send(Sci::SCI_STYLESETITALIC, Sci::STYLE_DEFAULT, font.italic());
    view->SendScintilla(Sci::SCI_STYLESETFORE, Sci::STYLE_DEFAULT, palette.color(QPalette::Text));
    view->SendScintilla(Sci::SCI_STYLESETBACK, Sci::STYLE_DEFAULT, palette.color(QPalette::Base));
    send(Sci::SCI_STYLECLEARALL);
    send(Sci::SCI_STYLESETBOLD, styleOf(TagFormat::Tag), 1);
    view->SendScintilla(Sci::SCI_STYLESETFORE, styleOf(TagFormat::Tag), QColor(0, 100, 0));
    send(Sci::SCI_STYLESETBOLD, styleOf(TagFormat::OpenTag), 1);
    view->SendScintilla(Sci::SCI_STYLESETFORE, styleOf(TagFormat::OpenTag), QColor(105, 0, 0));
    view->SendScintilla(Sci::SCI_SETSELFORE, 1UL, palette.color(QPalette::HighlightedText));
    view->SendScintilla(Sci::SCI_SETSELBACK, 1UL, palette.color(QPalette::Highlight));
    view->SendScintilla(Sci::SCI_SETCARETFORE, palette.color(QPalette::Text));

    // The advances the bound of a plain line adds up.
    if (kind == Kind::Plain) {
        const QFontMetricsF metrics(font);
        advances.assign(LatinEnd, 0);
        double widest = 0;
        for (char16_t c = 0x20; c < LatinEnd; ++c) {
            advances[c] = float(metrics.horizontalAdvance(QChar(c)));
            widest = std::max(widest, double(advances[c]));
        }
        // A tab reaches the next tab stop; a control character shows as
        // its name in a box.
        for (char16_t c = 0; c < 0xA0; c = c == 0x1F ? 0x7F : c + 1)
            advances[c] = float(4 * widest);
        advances['\t'] = float(8 * metrics.horizontalAdvance(QLatin1Char(' ')));
        wideAdvance = 2.5 * metrics.height();
        remeasureAll();
    }
    updateWrap();
}

void TRichEdit::Private::applyKind()
{
    const bool plain = kind == Kind::Plain;
    send(Sci::SCI_SETWRAPMODE, Sci::SC_WRAP_NONE);
    send(Sci::SCI_SETHSCROLLBAR, !plain);
    send(Sci::SCI_SETVSCROLLBAR, !plain);
    // The horizontal bar as wide as the longest line seen, not a fixed width.
    send(Sci::SCI_SETSCROLLWIDTH, 1);
    send(Sci::SCI_SETSCROLLWIDTHTRACKING, 1);
}

void TRichEdit::Private::measureLines(QByteArrayView bytes)
{
    if (advances.empty())
        return;
    double line = lastLineWidth;
    const qsizetype size = bytes.size();
    const auto *data = reinterpret_cast<const uchar *>(bytes.data());
    for (qsizetype i = 0; i < size; ++i) {
        const uchar c = data[i];
        if (c == '\n') {
            widestLine = std::max(widestLine, line);
            line = 0;
        } else if (c < 0x80) {
            line += advances[c];
        } else if (c >= 0xC0 && c < 0xE0 && i + 1 < size) {
            const uint code = ((c & 0x1F) << 6) | (data[i + 1] & 0x3F);
            line += code < LatinEnd ? advances[code] : wideAdvance;
        } else if (c >= 0xE0) {
            line += wideAdvance; // the first byte of a character beyond
        }
    }
    widestLine = std::max(widestLine, line);
    lastLineWidth = line;
}

void TRichEdit::Private::remeasureAll()
{
    if (!view)
        return;
    widestLine = 0;
    lastLineWidth = 0;
    const auto *text = reinterpret_cast<const char *>(send(Sci::SCI_GETCHARACTERPOINTER));
    measureLines(QByteArrayView(text, byteLength()));
    updateWrap();
}

void TRichEdit::Private::measureLinesOf(long from, long to)
{
    if (kind != Kind::Plain || wrapping)
        return;
    const long firstLine = lineOfByte(from);
    const long lastLineNumber = lineOfByte(to);
    const long start = lineStartByte(firstLine);
    const long end = send(Sci::SCI_GETLINEENDPOSITION, lastLineNumber);
    const double saved = lastLineWidth;
    lastLineWidth = 0;
    const auto *bytes = reinterpret_cast<const char *>(send(Sci::SCI_GETRANGEPOINTER, start, end - start));
    measureLines(QByteArrayView(bytes, end - start));
    if (lastLineNumber != lineCount() - 1)
        lastLineWidth = saved;
    updateWrap();
}

void TRichEdit::Private::updateWrap()
{
    if (kind != Kind::Plain || !view)
        return;
    // A little short of the text area: the caret and the margin take some.
    const double room = view->viewport()->width() - 8;
    const bool needed = widestLine * 1.05 > room;
    if (needed == wrapping)
        return;
    wrapping = needed;
    send(Sci::SCI_SETWRAPMODE, needed ? Sci::SC_WRAP_WORD : Sci::SC_WRAP_NONE);
}

void TRichEdit::Private::viewResized()
{
    updateWrap();
}

// --- TRichEdit ---------------------------------------------------------------------

TRichEdit::TRichEdit(Kind kind, QWidget *parent)
    : QWidget(parent)
    , d(std::make_unique<Private>(this, kind))
{
    // Before the view has a name: naming it makes its accessible interface,
    // which then stays. The widget's own answers each screen update by
    // counting the characters up to the caret, the whole page at its end.
    RichEditAccessible::install(RichEditView::staticMetaObject.className());
    d->view = new RichEditView(*d, this);
    d->view->setObjectName(QStringLiteral("RichEdit1"));
    d->view->setAccessibleName(QStringLiteral("Dokumentin teksti"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(d->view);
    setFocusProxy(d->view);

    if (kind == Kind::Plain) {
        // The plain window shows no formats: its text keeps no style bytes,
        // which would take as much memory again as the text.
        const long document = d->send(Sci::SCI_CREATEDOCUMENT, 0, Sci::SC_DOCUMENTOPTION_STYLES_NONE);
        d->send(Sci::SCI_SETDOCPOINTER, 0, document);
        d->send(Sci::SCI_RELEASEDOCUMENT, 0, document);
    }
    d->send(Sci::SCI_SETCODEPAGE, Sci::SC_CP_UTF8);
    d->send(Sci::SCI_SETEOLMODE, Sci::SC_EOL_LF);
    d->send(Sci::SCI_SETPASTECONVERTENDINGS, 1);
    d->send(Sci::SCI_ALLOCATELINECHARACTERINDEX, Utf16);
    d->send(Sci::SCI_SETMODEVENTMASK, EditEvents);
    // One caret and one selection, as in a plain text editor.
    d->send(Sci::SCI_SETMULTIPLESELECTION, 0);
    d->send(Sci::SCI_SETMOUSESELECTIONRECTANGULARSWITCH, 0);
    d->send(Sci::SCI_SETRECTANGULARSELECTIONMODIFIER, 0);
    for (int margin = 0; margin < 5; ++margin)
        d->send(Sci::SCI_SETMARGINWIDTHN, margin, 0);
    d->send(Sci::SCI_SETMARGINLEFT, 0, 2);
    d->applyKind();
    d->appearanceChanged();

    connect(d->view, &QsciScintillaBase::SCN_MODIFIED, this,
            [this](int position, int type, const char *text, int length, int, int, int, int, int token, int) {
                d->onModified(position, type, text, length, token);
            });
    // The styles are set as the text goes in, nothing is left for a lexer.
    connect(d->view, &QsciScintillaBase::SCN_STYLENEEDED, this, [this](int position) {
        d->commitEdit();
        d->send(Sci::SCI_STARTSTYLING, position, 0);
    });
    // The caret blinks at the desktop's pace, and holds still while that
    // is nought (as a caret in a line of megabytes does).
    const auto blinkAt = [this](int flashTime) { d->send(Sci::SCI_SETCARETPERIOD, std::max(0, flashTime / 2)); };
    blinkAt(QApplication::cursorFlashTime());
    connect(QGuiApplication::styleHints(), &QStyleHints::cursorFlashTimeChanged, this, blinkAt);
    d->steadyCaret = std::make_unique<SteadyCaret>(this);
    connect(d->view, &QsciScintillaBase::SCN_SAVEPOINTLEFT, this, [this] { d->settle(); });
    connect(d->view, &QsciScintillaBase::SCN_SAVEPOINTREACHED, this, [this] { d->settle(); });
}

TRichEdit::~TRichEdit()
{
    // The widget goes first: its last events find no editor to settle.
    d->destroying = true;
    d->steadyCaret.reset();
    delete d->view;
    d->view = nullptr;
}

TRichEdit::Kind TRichEdit::kind() const
{
    return d->kind;
}

// --- The text -------------------------------------------------------------------------

QString TRichEdit::text() const
{
    d->commitEdit();
    return d->textOfBytes(0, d->byteLength());
}

qsizetype TRichEdit::length() const
{
    return d->unitLength();
}

QString TRichEdit::textRange(qsizetype from, qsizetype count) const
{
    d->commitEdit();
    const qsizetype length = d->unitLength();
    from = std::clamp<qsizetype>(from, 0, length);
    const qsizetype to = std::clamp<qsizetype>(from + std::max<qsizetype>(count, 0), from, length);
    // Whole characters around the range, then cut to it: a range may begin
    // or end between the two halves of a surrogate pair.
    const long start = d->byteOf(from);
    const qsizetype startPosition = d->positionOf(start);
    long end = d->byteOf(to);
    if (d->positionOf(end) < to)
        end = d->send(Sci::SCI_POSITIONAFTER, end);
    return d->textOfBytes(start, end).mid(from - startPosition, to - from);
}

void TRichEdit::setText(const QString &text)
{
    const QByteArray bytes = RichEditView::withLineBreaks(text).toUtf8();
    d->pending.reset();
    d->nextInsertStyle.reset();
    {
        const EventMask quiet(d->view, NoEvents);
        const Writable writable(d->view);
        d->send(Sci::SCI_SETUNDOCOLLECTION, 0);
        // The index of UTF-16 positions is built faster in one pass over the
        // new text than line by line as it goes in.
        d->send(Sci::SCI_RELEASELINECHARACTERINDEX, Utf16);
        d->send(Sci::SCI_CLEARALL);
        d->view->sendPointer(Sci::SCI_APPENDTEXT, bytes.size(), bytes.constData());
        d->send(Sci::SCI_ALLOCATELINECHARACTERINDEX, Utf16);
        d->send(Sci::SCI_SETUNDOCOLLECTION, d->undoEnabled);
    }
    d->noncharacters = noncharactersIn(bytes);
    d->mayHoldNoncharacters = !d->noncharacters.empty();
    d->noncharactersStale = false;
    d->clearUndo();
    d->send(Sci::SCI_SETSAVEPOINT);
    d->widestLine = 0;
    d->lastLineWidth = 0;
    d->measureLines(bytes);
    d->updateWrap();
    d->forcedModified = false;
    d->styled = false;
    d->view->showScrollBarsNow();
    d->anchor = {};
    d->edited = false;
    d->settle();
}

void TRichEdit::appendLoadedText(const QString &text)
{
    d->commitEdit();
    const QByteArray bytes = RichEditView::withLineBreaks(text).toUtf8();
    const long end = d->byteLength();
    const long caret = d->caretByte();
    const long anchor = d->send(Sci::SCI_GETANCHOR);
    {
        const EventMask quiet(d->view, NoEvents);
        const Writable writable(d->view);
        d->send(Sci::SCI_SETUNDOCOLLECTION, 0);
        d->view->sendPointer(Sci::SCI_APPENDTEXT, bytes.size(), bytes.constData());
        d->send(Sci::SCI_SETUNDOCOLLECTION, d->undoEnabled);
    }
    d->noteInserted(bytes);
    d->measureLines(bytes);
    d->updateWrap();
    d->view->showScrollBarsNow();
    // A caret at the end stays at the end, as in a text document; it moves
    // without scrolling.
    const long newEnd = d->byteLength();
    if (anchor == end)
        d->send(Sci::SCI_SETANCHOR, newEnd);
    if (caret == end)
        d->send(Sci::SCI_SETCURRENTPOS, newEnd);
    d->settle();
}

void TRichEdit::setUndoEnabled(bool enabled)
{
    d->commitEdit();
    if (enabled == d->undoEnabled)
        return;
    d->undoEnabled = enabled;
    d->send(Sci::SCI_SETUNDOCOLLECTION, enabled);
    // As in a text document: switched off, the history is forgotten.
    if (!enabled)
        d->clearUndo();
}

// --- Lines ------------------------------------------------------------------------------

int TRichEdit::lineCount() const
{
    return int(d->lineCount());
}

int TRichEdit::lineAt(qsizetype position) const
{
    position = std::clamp<qsizetype>(position, 0, length());
    return int(d->send(Sci::SCI_LINEFROMINDEXPOSITION, position, Utf16));
}

qsizetype TRichEdit::lineStart(int line) const
{
    return d->lineStartUnits(d->clampedLine(line));
}

qsizetype TRichEdit::lineLength(int line) const
{
    // From the index of line starts, less the line break every line but
    // the last ends in.
    const long clamped = d->clampedLine(line);
    const bool last = clamped == d->lineCount() - 1;
    return d->lineStartUnits(clamped + 1) - d->lineStartUnits(clamped) - (last ? 0 : 1);
}

QString TRichEdit::lineText(int line) const
{
    d->commitEdit();
    const long clamped = d->clampedLine(line);
    return d->textOfBytes(d->lineStartByte(clamped), d->send(Sci::SCI_GETLINEENDPOSITION, clamped));
}

// --- Selection and caret -------------------------------------------------------------------

qsizetype TRichEdit::caretPosition() const
{
    return d->positionOf(d->caretByte());
}

qsizetype TRichEdit::selectionStart() const
{
    return d->positionOf(d->send(Sci::SCI_GETSELECTIONSTART));
}

qsizetype TRichEdit::selectionEnd() const
{
    return d->positionOf(d->send(Sci::SCI_GETSELECTIONEND));
}

bool TRichEdit::hasSelection() const
{
    return d->send(Sci::SCI_GETSELECTIONSTART) != d->send(Sci::SCI_GETSELECTIONEND);
}

QString TRichEdit::selectedText() const
{
    d->commitEdit();
    return d->textOfBytes(d->send(Sci::SCI_GETSELECTIONSTART), d->send(Sci::SCI_GETSELECTIONEND));
}

void TRichEdit::select(qsizetype anchor, qsizetype caret)
{
    d->commitEdit();
    const long anchorByte = d->byteOf(anchor);
    d->send(Sci::SCI_SETSEL, anchorByte, d->byteOf(caret));
    d->settle();
}

void TRichEdit::setCaretPosition(qsizetype position)
{
    select(position, position);
}

void TRichEdit::selectAll()
{
    // The whole text, caret at the end, and the view where it was.
    d->send(Sci::SCI_SETANCHOR, 0);
    d->send(Sci::SCI_SETCURRENTPOS, d->byteLength());
    d->settle();
}

int TRichEdit::caretLine() const
{
    return int(d->lineOfByte(d->caretByte()));
}

void TRichEdit::goToLine(int line)
{
    d->commitEdit();
    d->send(Sci::SCI_GOTOLINE, d->clampedLine(line));
    d->send(Sci::SCI_VERTICALCENTRECARET);
    d->settle();
}

// --- Edits ---------------------------------------------------------------------------------

void TRichEdit::replaceSelection(const QString &text)
{
    d->commitEdit();
    const QByteArray bytes = RichEditView::withLineBreaks(text).toUtf8();
    d->nextInsertStyle = d->styleInForceAt(d->caretByte());
    long end = 0;
    {
        const Writable writable(d->view);
        d->send(Sci::SCI_BEGINUNDOACTION);
        d->send(Sci::SCI_TARGETFROMSELECTION);
        d->view->sendPointer(Sci::SCI_REPLACETARGET, bytes.size(), bytes.constData());
        end = d->send(Sci::SCI_GETTARGETEND);
        d->commitEdit();
        d->send(Sci::SCI_ENDUNDOACTION);
    }
    d->nextInsertStyle.reset();
    d->send(Sci::SCI_SETSEL, end, end);
    if (d->undoDepth == 0)
        d->settle();
}

void TRichEdit::beginUndoStep()
{
    d->commitEdit();
    ++d->undoDepth;
    d->send(Sci::SCI_BEGINUNDOACTION);
}

void TRichEdit::endUndoStep()
{
    d->commitEdit();
    d->send(Sci::SCI_ENDUNDOACTION);
    if (--d->undoDepth == 0)
        d->settle();
}

void TRichEdit::setFormat(qsizetype from, qsizetype to, TagFormat format)
{
    d->commitEdit();
    const long start = d->byteOf(from);
    const long end = d->byteOf(to);
    const int style = styleOf(format);
    if (d->kind == Kind::Plain || end <= start || (!d->styled && style == 0))
        return;
    StyleHistory::Span before = d->stylesOf(start, end);
    if (before.runs.size() == 1 && before.runs.front().style == style)
        return;
    d->styled = true;
    d->applyStyle(start, end - start, style);
    if (!d->undoEnabled)
        return;
    // A format set on its own is an undo step of its own, as in a text
    // document; inside a step it is part of it.
    StyleHistory::Record record;
    record.onUndo.push_back(std::move(before));
    record.onRedo.push_back(StyleHistory::uniformSpan(start, end - start, style));
    d->send(Sci::SCI_ADDUNDOACTION, d->history.add(std::move(record)),
            d->undoDepth > 0 ? long(Sci::UNDO_MAY_COALESCE) : 0L);
    d->settle();
}

TagFormat TRichEdit::formatAt(qsizetype position) const
{
    d->commitEdit();
    return TagFormat(std::clamp(d->styleAt(d->byteOf(position)), 0, int(TagFormat::OpenTag)));
}

// --- Find and replace ------------------------------------------------------------------------

bool TRichEdit::findNext(const QString &what, FindOptions options, Direction direction)
{
    const qsizetype from = direction == Direction::Down ? selectionEnd() : selectionStart();
    const QString all = text();
    const qsizetype at = TextSearch::find(all, what, from, options, direction);
    if (at < 0) {
        select(from, from);
        return false;
    }
    select(at, at + what.size());
    return true;
}

int TRichEdit::replaceAll(const QString &what, const QString &with, FindOptions options)
{
    d->commitEdit();
    const QString replacement = RichEditView::withLineBreaks(with);
    const auto *text = reinterpret_cast<const char *>(d->send(Sci::SCI_GETCHARACTERPOINTER));
    const std::vector<TextSearch::ByteMatch> matches = TextSearch::replacementMatches(
        QByteArrayView(text, d->byteLength()), what, replacement, d->send(Sci::SCI_GETSELECTIONSTART), options);
    if (matches.empty())
        return 0;

    // Natively, match by match, as one undo step; the change notices are off
    // and the styles go in one record.
    const QByteArray bytes = replacement.toUtf8();
    StyleHistory::Record record;
    long shift = 0;
    long lastEnd = 0;
    // A wrapped window lays every changed line out again at once; after
    // many changes, wrapping all of it again in the background costs less.
    const bool many = matches.size() > Private::ManyChanges;
    if (many)
        d->pauseWrap();
    {
        const EventMask quiet(d->view, NoEvents);
        const Writable writable(d->view);
        d->send(Sci::SCI_BEGINUNDOACTION);
        // Met first by a redo.
        if (many && d->undoEnabled)
            d->send(Sci::SCI_ADDUNDOACTION, Private::ManyChangesToken, Sci::UNDO_MAY_COALESCE);
        for (const TextSearch::ByteMatch &match : matches) {
            const long start = match.position + shift;
            const long end = start + match.length;
            // The text put in takes the format in force at the match's end.
            const int style = d->styleInForceAt(end);
            if (d->recording()) {
                StyleHistory::Span removed = d->stylesOf(start, end);
                removed.position = match.position;
                if (!StyleHistory::isPlain(removed))
                    record.onUndo.push_back(std::move(removed));
            }
            d->send(Sci::SCI_SETTARGETRANGE, start, end);
            d->view->sendPointer(Sci::SCI_REPLACETARGET, bytes.size(), bytes.constData());
            if (style != 0) {
                d->applyStyle(start, bytes.size(), style);
                record.onRedo.push_back(StyleHistory::uniformSpan(start, bytes.size(), style));
            }
            shift += bytes.size() - match.length;
            lastEnd = start + bytes.size();
            if (bytes.size() > match.length)
                d->measureLinesOf(start, lastEnd);
        }
        if (d->recording())
            d->addMarker(std::move(record));
        // Met first by an undo.
        if (many && d->undoEnabled)
            d->send(Sci::SCI_ADDUNDOACTION, Private::ManyChangesToken, Sci::UNDO_MAY_COALESCE);
        d->send(Sci::SCI_ENDUNDOACTION);
    }
    d->noteInserted(bytes);
    if (!d->undoEnabled)
        d->forcedModified = true;
    d->anchor = {};
    d->edited = true;
    d->send(Sci::SCI_SETSEL, lastEnd, lastEnd);
    d->resumeWrap();
    d->settle();
    return int(matches.size());
}

// --- State and commands ------------------------------------------------------------------------

bool TRichEdit::isModified() const
{
    return d->forcedModified || d->send(Sci::SCI_GETMODIFY);
}

void TRichEdit::setModified(bool modified)
{
    d->commitEdit();
    d->forcedModified = modified;
    if (!modified)
        d->send(Sci::SCI_SETSAVEPOINT);
    d->settle();
}

bool TRichEdit::isReadOnly() const
{
    return d->send(Sci::SCI_GETREADONLY);
}

void TRichEdit::setReadOnly(bool readOnly)
{
    d->send(Sci::SCI_SETREADONLY, readOnly);
}

bool TRichEdit::isUndoAvailable() const
{
    d->commitEdit();
    return d->send(Sci::SCI_CANUNDO);
}

void TRichEdit::undo()
{
    if (isUndoAvailable())
        d->walkHistory(Sci::SCI_UNDO);
}

void TRichEdit::redo()
{
    d->commitEdit();
    if (d->send(Sci::SCI_CANREDO))
        d->walkHistory(Sci::SCI_REDO);
}

void TRichEdit::cut()
{
    if (!hasSelection())
        return;
    copy();
    replaceSelection(QString());
}

// The clipboard gets the text exactly (NUL and no-break spaces included) and
// nothing else.
void TRichEdit::copy()
{
    if (!hasSelection())
        return;
    auto *data = new QMimeData;
    data->setText(selectedText());
    QApplication::clipboard()->setMimeData(data);
}

void TRichEdit::paste()
{
    const QMimeData *data = QApplication::clipboard()->mimeData();
    if (!data || !data->hasText())
        return;
    replaceSelection(data->text());
    d->send(Sci::SCI_SCROLLCARET);
}

QFont TRichEdit::editorFont() const
{
    return font();
}

void TRichEdit::setEditorFont(const QFont &font)
{
    setFont(font);
}

// Scintilla lays the text out again for the printer's page with its faces
// in points: the printout is as large as the text on the screen. The
// text's own colour prints black, whatever the screen's theme.
void TRichEdit::print(QPrinter *printer) const
{
    d->commitEdit();
    QPainter painter(printer);
    if (!painter.isActive())
        return;
    d->send(Sci::SCI_SETPRINTCOLOURMODE, Sci::SC_PRINT_COLOURONWHITE);
    d->send(Sci::SCI_SETPRINTMAGNIFICATION, 0);
    d->send(Sci::SCI_SETPRINTWRAPMODE, Sci::SC_WRAP_WORD);
    d->view->SendScintilla(Sci::SCI_STYLESETFORE, styleOf(TagFormat::Text), QColor(Qt::black));
    // Two centimetres of margin inside what the printer can print on, as a
    // printed text document has.
    const int margin = qRound(2 / 2.54 * printer->logicalDpiY());
    const QRect page = QRect(0, 0, printer->width(), printer->height()).adjusted(margin, margin, -margin, -margin);
    const long end = d->byteLength();
    long at = 0;
    while (at < end) {
        const long next = d->view->SendScintilla(Sci::SCI_FORMATRANGE, 1UL, &painter, page, at, end);
        if (next <= at)
            break;
        at = next;
        if (at < end)
            printer->newPage();
    }
    d->view->SendScintilla(Sci::SCI_STYLESETFORE, styleOf(TagFormat::Text), d->view->palette().color(QPalette::Text));
}

QWidget *TRichEdit::keyWidget() const
{
    return d->view;
}

#include "moc_TRichEdit.cpp"
