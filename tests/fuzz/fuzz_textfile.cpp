// The text file layer: a file decoded for the editor and encoded with its own
// line-break style gives its bytes back whenever its line breaks were all of
// that style, and the text never changes over a second save; the atomic
// writer and the reader give the same bytes back from disk.
#include "FuzzCheck.h"

#include "platform/AtomicFile.h"
#include "platform/TextFile.h"

namespace {

bool allLineBreaksAre(const QByteArray &bytes, LineBreak style)
{
    const qsizetype crlf = bytes.count("\r\n");
    switch (style) {
    case LineBreak::LF:
        return !bytes.contains('\r');
    case LineBreak::CR:
        return !bytes.contains('\n');
    case LineBreak::CRLF:
        return bytes.count('\r') == crlf && bytes.count('\n') == crlf;
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = fuzzBytes(data, size);
    const TextFileContents contents = decodeTextFile(bytes);
    FUZZ_CHECK(!contents.text.contains(QLatin1Char('\r')));
    const QByteArray saved = encodeTextFile(contents.text, contents.lineBreak);
    if (allLineBreaksAre(bytes, contents.lineBreak))
        FUZZ_CHECK(saved == bytes);
    const TextFileContents reopened = decodeTextFile(saved);
    FUZZ_CHECK(reopened.text == contents.text);
    FUZZ_CHECK(encodeTextFile(reopened.text, reopened.lineBreak) == saved);

    static const QString file = scratchFile(QStringLiteral("page.htm"));
    writeFileAtomically(file, bytes);
    FUZZ_CHECK(readWholeFile(file) == bytes);
    return 0;
}
