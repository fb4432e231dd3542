#pragma once

#include <QByteArrayView>

// Tells whether bytes are UTF-8 at the speed of a plain copy: a page of tens
// of megabytes in a few milliseconds, several times faster than Qt's own
// check, so that every page opened can be looked at whole.
namespace Utf8 {

struct Scan
{
    // Well formed: no stray or missing continuation bytes, no overlong
    // forms, no surrogates, nothing above U+10FFFF.
    bool valid = false;
    // At least one byte above 127.
    bool beyondAscii = false;
};

Scan scan(QByteArrayView bytes);
// The same a byte at a time, where the processor lacks the vector
// instructions scan() uses; tests hold the two against each other.
Scan scanByteByByte(QByteArrayView bytes);

} // namespace Utf8
