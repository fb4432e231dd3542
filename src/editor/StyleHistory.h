#pragma once

#include <QtGlobal>

#include <cstdint>
#include <vector>

// The styles an undo or a redo must put back. The editor widget keeps the
// text of every edit in its undo history but not the styles: each edit is
// followed in that history by a marker whose token names one record here.
// Undoing past the marker restores `onUndo` once the edits before the marker
// are undone; redoing past it applies `onRedo` to the text just redone.
namespace StyleHistory {

struct Run
{
    qint64 length = 0;
    std::uint8_t style = 0;

    friend bool operator==(const Run &, const Run &) = default;
};

// Styles from `position` on (bytes of the widget's text), run by run.
struct Span
{
    qint64 position = 0;
    std::vector<Run> runs;

    friend bool operator==(const Span &, const Span &) = default;
};

struct Record
{
    std::vector<Span> onUndo;
    std::vector<Span> onRedo;
};

// The runs of `styles`, one per byte, as a span at `position`.
Span spanOf(qint64 position, const char *styles, qint64 length);
// One style over `length` bytes.
Span uniformSpan(qint64 position, qint64 length, int style);
// True when every run of the span has style 0, the style new text gets.
bool isPlain(const Span &span);

class Store
{
public:
    // Token 0 stands for a record with nothing to restore: a marker that
    // only keeps the edits before it apart from the edits after it.
    static constexpr int EmptyToken = 0;

    int add(Record record);
    // The record of a token; an empty one for EmptyToken or a token that
    // no longer exists (the history was cleared since).
    const Record &at(int token) const;
    void clear();
    std::size_t size() const { return m_records.size(); }

private:
    std::vector<Record> m_records;
};

} // namespace StyleHistory
