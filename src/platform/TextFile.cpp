/*
 * Turns file bytes into editor text with "\n" breaks and back. Loading notes the break style and
 * then evens the breaks out; saving needs that style handed back, since the text itself no longer
 * shows it.
 */
#include "TextFile.h"

#include "AtomicFile.h"
#include "Windows1252.h"

LineBreak detectLineBreak(const QByteArray &bytes)
{
    for (qsizetype i = 0, n = bytes.size(); i < n; ++i) {
        if (bytes[i] == '\n')
            return LineBreak::LF;
        // The next byte decides: "a\r\nb" is CRLF, while "a\rb" or a CR as the last byte is CR.
        if (bytes[i] == '\r')
            return (i + 1 < n && bytes[i + 1] == '\n') ? LineBreak::CRLF : LineBreak::CR;
    }
    return LineBreak::LF;
}

TextFileContents decodeTextFile(const QByteArray &bytes)
{
    TextFileContents contents;
    contents.lineBreak = detectLineBreak(bytes);
    contents.text = Windows1252::decode(bytes);
    if (!bytes.contains('\r'))
        return contents;
    // One pass: CRLF becomes LF, a lone CR becomes LF.
    QChar *text = contents.text.data();
    const qsizetype n = contents.text.size();
    qsizetype written = 0;
    for (qsizetype i = 0; i < n; ++i) {
        if (text[i] != QLatin1Char('\r')) {
            // Packs the text in place; `written` does not pass `i`, so no unread character is
            // overwritten. The CR of a CRLF is skipped and its LF copied on the next turn:
            // "a\r\nb\rc" becomes "a\nb\nc".
            text[written++] = text[i];
        } else if (i + 1 >= n || text[i + 1] != QLatin1Char('\n')) {
            text[written++] = QLatin1Char('\n');
        }
    }
    contents.text.truncate(written);
    return contents;
}

QByteArray encodeTextFile(const QString &text, LineBreak lineBreak, qsizetype *unencodable)
{
    QByteArray bytes = Windows1252::encode(text, unencodable);
    switch (lineBreak) {
    case LineBreak::LF:
        return bytes;
    case LineBreak::CR:
        return bytes.replace('\n', '\r');
    case LineBreak::CRLF:
        break;
    }
    const qsizetype lines = bytes.count('\n');
    if (lines == 0)
        return bytes;
    // Sized exactly, one extra byte per LF: "a\nb\n" is 4 bytes and becomes 6.
    QByteArray withCr(bytes.size() + lines, Qt::Uninitialized);
    char *out = withCr.data();
    for (const char byte : std::as_const(bytes)) {
        if (byte == '\n')
            *out++ = '\r';
        *out++ = byte;
    }
    return withCr;
}

TextFileContents readTextFile(const QString &path)
{
    return decodeTextFile(readWholeFile(path));
}

qsizetype writeTextFile(const QString &path, const QString &text, LineBreak lineBreak)
{
    qsizetype unencodable = 0;
    writeFileAtomically(path, encodeTextFile(text, lineBreak, &unencodable));
    return unencodable;
}
