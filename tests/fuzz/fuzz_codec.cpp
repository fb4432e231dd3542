// The Windows-1252 codec: every byte value survives decode and encode, and
// text of any characters encodes to bytes that decode back to it, with
// character references for what the code page cannot hold. Both ways of
// telling UTF-8 agree with Qt's on what is well formed.
#include "FuzzCheck.h"

#include "core/Utf8.h"
#include "core/Windows1252.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = fuzzBytes(data, size);
    const QString decoded = Windows1252::decode(bytes);
    FUZZ_CHECK(decoded.size() == bytes.size());
    qsizetype unencodable = 0;
    FUZZ_CHECK(Windows1252::encode(decoded, &unencodable) == bytes);
    FUZZ_CHECK(unencodable == 0);

    // The same bytes as UTF-16 text: what cannot be held becomes "&#n;".
    const QString text(reinterpret_cast<const QChar *>(data), qsizetype(size / 2));
    const QByteArray encoded = Windows1252::encode(text, &unencodable);
    FUZZ_CHECK(unencodable <= text.size());
    FUZZ_CHECK((unencodable == 0) == (Windows1252::decode(encoded) == text));

    const bool valid = QByteArrayView(bytes).isValidUtf8();
    FUZZ_CHECK(Utf8::scan(bytes).valid == valid);
    FUZZ_CHECK(Utf8::scanByteByByte(bytes).valid == valid);
    return 0;
}
