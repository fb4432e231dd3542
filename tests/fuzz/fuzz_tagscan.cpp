// The colouring scan on any line: every format call lies within the line, in
// order, and together they cover every character once the line has one.
#include "FuzzCheck.h"

#include "core/TagFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString line(reinterpret_cast<const QChar *>(data), qsizetype(size / 2));
    const QList<FormatCall> calls = scanLine(line);
    int covered = 0;
    for (const FormatCall &call : calls) {
        FUZZ_CHECK(call.from >= 0 && call.from < call.to && call.to <= line.size());
        // Each call starts where the one before ended, or one back on the
        // sign that both share.
        FUZZ_CHECK(call.from == covered || call.from == covered - 1);
        covered = call.to;
        if (call.format == TagFormat::Text)
            FUZZ_CHECK(!line.mid(call.from, call.to - call.from - 1).contains(QLatin1Char('<')));
    }
    FUZZ_CHECK(covered == line.size());
    return 0;
}
