// The site check's reading of any page: every link it takes stands on a line
// of the page, and the first charset declaration lies inside the page.
#include "FuzzCheck.h"

#include "core/TextFile.h"
#include "sitecheck/PageScan.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = fuzzBytes(data, size);
    const QString text = decodeTextFile(bytes).text;
    const qsizetype lines = text.count(u'\n') + 1;
    const SiteCheck::PageScan scan = SiteCheck::scanPage(text, true);
    for (const SiteCheck::LinkValue &link : scan.links)
        FUZZ_CHECK(link.line >= 1 && link.line <= lines);
    for (const SiteCheck::TagSeen &tag : scan.tags)
        FUZZ_CHECK(tag.line >= 1 && tag.line <= lines && !tag.element.isEmpty());
    if (const std::optional<CharsetDeclaration> declared = findCharsetDeclaration(bytes))
        FUZZ_CHECK(declared->offset >= 0 && declared->offset < bytes.size() && !declared->label.isEmpty());
    return 0;
}
