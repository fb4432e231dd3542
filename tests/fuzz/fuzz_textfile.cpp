// The text file layer: a file decoded for the editor and encoded with its own
// line-break style and encoding gives its bytes back whenever its line breaks
// were all of that style, and neither the text nor the encoding changes over
// a second save; the atomic writer and the reader give the same bytes back
// from disk. Decoded in pieces cut anywhere, as a page is loaded, it gives
// the same text as decoded at once.
#include "FuzzCheck.h"

#include "core/AtomicFile.h"
#include "core/TextFile.h"

#include <algorithm>

namespace {

bool allLineBreaksAre(const QByteArray &bytes, LineBreak style)
{
    const qsizetype crlf = bytes.count("\r\n");
    switch (style) {
    case LineBreak::LF: return !bytes.contains('\r');
    case LineBreak::CR: return !bytes.contains('\n');
    case LineBreak::CRLF: return bytes.count('\r') == crlf && bytes.count('\n') == crlf;
    }
    return false;
}

// The bytes in pieces whose sizes the bytes themselves choose (1 to 16), so
// the cuts fall inside characters, CRLFs and the byte-order mark.
QString decodedInPieces(const QByteArray &bytes, TextEncoding encoding)
{
    TextFileDecoder decoder(encoding);
    QString text;
    for (qsizetype at = 0; at < bytes.size();) {
        const qsizetype piece = std::min<qsizetype>(1 + uchar(bytes[at]) % 16, bytes.size() - at);
        text += decoder.decode(QByteArrayView(bytes).sliced(at, piece));
        at += piece;
    }
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = fuzzBytes(data, size);
    const TextFileContents contents = decodeTextFile(bytes);
    FUZZ_CHECK(!contents.text.contains(QLatin1Char('\r')));
    FUZZ_CHECK(decodedInPieces(bytes, contents.encoding) == contents.text);
    const QByteArray saved = encodeTextFile(contents.text, contents.lineBreak, contents.encoding);
    if (allLineBreaksAre(bytes, contents.lineBreak))
        FUZZ_CHECK(saved == bytes);
    const TextFileContents reopened = decodeTextFile(saved);
    FUZZ_CHECK(reopened.text == contents.text);
    // Longer line breaks can push a declaration past the first 2 kB, which
    // changes nothing for plain ASCII, the only text it decides.
    FUZZ_CHECK(reopened.encoding == contents.encoding
               || std::none_of(saved.cbegin(), saved.cend(), [](char byte) { return byte < 0; }));
    FUZZ_CHECK(encodeTextFile(reopened.text, reopened.lineBreak, reopened.encoding) == saved);

    static const QString file = scratchFile(QStringLiteral("page.htm"));
    writeFileAtomically(file, bytes);
    FUZZ_CHECK(readWholeFile(file) == bytes);
    return 0;
}
