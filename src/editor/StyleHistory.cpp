/*
 * Packs per-byte styles into runs and keeps the undo and redo records in a list, where a token is
 * the record's index plus one.
 */
#include "StyleHistory.h"

namespace StyleHistory {

Span spanOf(qint64 position, const char *styles, qint64 length)
{
    // Styles 0 0 3 become the runs {2, 0} and {1, 3}; a length of 0 gives none.
    Span span{position, {}};
    for (qint64 i = 0; i < length; ++i) {
        const auto style = std::uint8_t(styles[i]);
        if (!span.runs.empty() && span.runs.back().style == style)
            ++span.runs.back().length;
        else
            span.runs.push_back({1, style});
    }
    return span;
}

Span uniformSpan(qint64 position, qint64 length, int style)
{
    return {position, {{length, std::uint8_t(style)}}};
}

bool isPlain(const Span &span)
{
    for (const Run &run : span.runs) {
        if (run.style != 0)
            return false;
    }
    return true;
}

int Store::add(Record record)
{
    // Tokens start at 1: 0 is the empty marker.
    m_records.push_back(std::move(record));
    return int(m_records.size());
}

const Record &Store::at(int token) const
{
    // Static, so the reference outlives the call; one into m_records holds only until the next
    // add() or clear().
    static const Record empty;
    if (token <= 0 || std::size_t(token) > m_records.size())
        return empty;
    return m_records[std::size_t(token) - 1];
}

void Store::clear()
{
    m_records.clear();
    m_records.shrink_to_fit();
}

} // namespace StyleHistory
