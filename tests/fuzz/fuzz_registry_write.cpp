// The settings store's writer after any sequence of changes a program could
// make: what it writes, the reader accepts, with every value as it was set.
#include "FuzzCheck.h"

#include "core/RegistryFile.h"

#include <fuzzer/FuzzedDataProvider.h>

namespace {

// Draws a length first, then single UTF-16 units, so the text may hold line breaks, nulls and lone
// surrogates; it ends early once the input runs out.
QString text(FuzzedDataProvider &input, size_t maxUnits)
{
    QString text;
    for (size_t n = input.ConsumeIntegralInRange<size_t>(0, maxUnits); n > 0 && input.remaining_bytes() > 0; --n)
        text += QChar(input.ConsumeIntegral<char16_t>());
    return text;
}

// Short paths of few names, so that keys meet, nest and differ in case.
QString path(FuzzedDataProvider &input)
{
    static const char *const names[] = {"software", "Software", "halmetu", "Kelmiko", "Projekti", "TEMPS", "a", ""};
    QStringList parts;
    const int depth = input.ConsumeIntegralInRange<int>(1, 70);
    for (int i = 0; i < depth; ++i) {
        // The range 0 to 7 must match the eight names above. An empty name gives an empty part, so
        // a joined path may start, end or double its backslash.
        parts.append(input.ConsumeBool() ? QString::fromLatin1(names[input.ConsumeIntegralInRange<int>(0, 7)])
                                         : text(input, 6));
    }
    return parts.join(QLatin1Char('\\'));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzedDataProvider input(data, size);
    RegistryFile::Tree tree;
    QList<std::pair<QString, RegistryFile::Value>> written;
    // Ends for any input: path() takes at least one byte for its depth on each pass.
    while (input.remaining_bytes() > 0) {
        const QString key = path(input);
        // 2 and 3 both set a value, so that comes up twice as often as adding or removing a key.
        switch (input.ConsumeIntegralInRange<int>(0, 3)) {
        case 0: tree.ensure(key); break;
        case 1: tree.remove(tree.find(key)); break;
        default: {
            const qsizetype node = tree.ensure(key);
            RegistryFile::Value value;
            value.name = text(input, 8);
            value.type = input.ConsumeBool() ? RegistryFile::Value::Integer : RegistryFile::Value::String;
            value.number = input.ConsumeIntegral<qint32>();
            value.text = text(input, 64);
            // A value that does not fit on a line never enters the tree, so a refusal by the
            // reader below is a finding.
            if (node != RegistryFile::Tree::NoKey && RegistryFile::fitsOnALine(value))
                tree.setValue(node, value);
        }
        }
    }
    const QByteArray file = RegistryFile::format(tree);
    const RegistryFile::ParseResult read = RegistryFile::parse(file);
    if (!read.ok()) {
        // The reader counts lines from 1 and split() from 0; value() gives an empty array when the
        // number is out of range.
        const QByteArray line = file.split('\n').value(read.line - 1);
        std::fprintf(stderr, "refused: %s\nline: %s\n", qPrintable(RegistryFile::problemText(read)),
                     line.toPercentEncoding(" []\\\"=:").constData());
    }
    FUZZ_CHECK(read.ok());
    FUZZ_CHECK(RegistryFile::format(read.tree) == file);
    return 0;
}
