// The settings store's reader on any bytes: a file it accepts is written back
// by the writer as a file it accepts again, the same way each time.
#include "FuzzCheck.h"

#include "core/RegistryFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const RegistryFile::ParseResult read = RegistryFile::parse(fuzzBytes(data, size));
    if (!read.ok()) {
        FUZZ_CHECK(read.line > 0 && !RegistryFile::problemText(read).isEmpty());
        return 0;
    }
    FUZZ_CHECK(read.tree.keyCount() <= RegistryFile::MaxKeys);
    const QByteArray written = RegistryFile::format(read.tree);
    const RegistryFile::ParseResult again = RegistryFile::parse(written);
    FUZZ_CHECK(again.ok());
    FUZZ_CHECK(again.tree.keyCount() <= read.tree.keyCount());
    FUZZ_CHECK(RegistryFile::format(again.tree) == written);
    return 0;
}
