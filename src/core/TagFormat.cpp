/*
 * One pass cuts the line into runs; text and tag share one start because at most one of them is
 * open at a time.
 */
#include "TagFormat.h"

QList<FormatCall> scanLine(QStringView line)
{
    QList<FormatCall> calls;
    bool inText = false;
    bool inTag = false;
    int start = 0;
    const int length = int(line.size());
    for (int p = 0; p < length; ++p) {
        const QChar c = line[p];
        if (c == QLatin1Char('<') || c == QLatin1Char('>')) {
            if (inText) {
                // The text run takes in the bracket, which the tag call appended later overrides:
                // "a<b>" gives Text 0-2, then Tag 1-4.
                calls.append({TagFormat::Text, start, p + 1});
                inText = false;
            }
            if (inTag) {
                calls.append({TagFormat::Tag, start, p + 1});
                inTag = false;
            } else {
                start = p;
                inTag = true;
            }
        } else if (!inText && !inTag) {
            inText = true;
            start = p;
        }
    }
    if (inText)
        calls.append({TagFormat::Text, start, length});
    // "a<b" ends here with OpenTag 1-3.
    if (inTag)
        calls.append({start == 0 ? TagFormat::Tag : TagFormat::OpenTag, start, length});
    return calls;
}
