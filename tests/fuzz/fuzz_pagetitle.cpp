// Title extraction on any page: the title is a piece of one line of the page,
// never more.
#include "FuzzCheck.h"

#include "core/AtomicFile.h"
#include "core/TextFile.h"
#include "markup/TKelmikoHelp.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const QString file = scratchFile(QStringLiteral("title.htm"));
    const QByteArray bytes = fuzzBytes(data, size);
    writeFileAtomically(file, bytes);
    const QString title = TKelmikoHelp::PageTitle(file);
    FUZZ_CHECK(!title.contains(QLatin1Char('\n')));
    if (!title.isEmpty())
        FUZZ_CHECK(decodeTextFile(bytes).text.contains(QStringLiteral("<TITLE>") + title + QStringLiteral("</TITLE>")));
    return 0;
}
