// The recovery copies read at start: any bytes are either refused or read as
// a copy that is written back to the same copy.
#include "FuzzCheck.h"

#include "platform/RecoveryStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const auto copy = Recovery::decode(fuzzBytes(data, size));
    if (!copy)
        return 0;
    const auto again = Recovery::decode(Recovery::encode(*copy));
    FUZZ_CHECK(again);
    FUZZ_CHECK(again->documentPath == copy->documentPath);
    FUZZ_CHECK(again->lineBreak == copy->lineBreak);
    FUZZ_CHECK(again->encoding == copy->encoding);
    FUZZ_CHECK(again->text == copy->text);
    return 0;
}
