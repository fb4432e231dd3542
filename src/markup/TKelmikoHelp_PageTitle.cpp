#include "TKelmikoHelp.h"

#include "core/TextFile.h"

#include <QCollator>
#include <QLocale>
#include <QStringView>

namespace {

const QString kTitleStart = QStringLiteral("<TITLE>");
const QString kTitleEnd = QStringLiteral("</TITLE>");

// The user's locale, letter case ignored at the collator's own level (ICU's
// secondary strength): folding the lines to one case first would still leave
// the locale's case rules out of the comparison.
QCollator caseInsensitiveCollator()
{
    QCollator collator{QLocale()};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    return collator;
}

// The line that comes first, in case-insensitive locale order, among the
// lines that do not sort before "<TITLE>". That is the line a sorted copy of
// the page would show at the first position not before "<TITLE>"; one pass
// finds it without sorting a long page. Equal lines keep their order in the
// file, as a stable sort would.
qsizetype selectTitleLine(const QList<QStringView> &lines)
{
    const QCollator collator = caseInsensitiveCollator();
    qsizetype selected = -1;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (collator.compare(lines[i], kTitleStart) < 0)
            continue;
        if (selected < 0 || collator.compare(lines[i], lines[selected]) < 0)
            selected = i;
    }
    return selected;
}

// The text between "<TITLE>" and "</TITLE>", both in capitals. A line without
// an opening "<TITLE>" has no title even if "</TITLE>" stands in it.
QString titleInLine(QStringView line)
{
    const qsizetype start = line.indexOf(kTitleStart);
    if (start < 0)
        return QString();
    const QStringView rest = line.mid(start + kTitleStart.size());
    const qsizetype end = rest.indexOf(kTitleEnd);
    if (end < 0)
        return QString();
    return rest.left(end).toString();
}

} // namespace

QString TKelmikoHelp::PageTitle(const QString &fileName)
{
    // The reader has already turned every CRLF and lone CR into "\n".
    const QString text = readTextFile(fileName).text;
    const QList<QStringView> lines = QStringView(text).split(QLatin1Char('\n'));
    const qsizetype selected = selectTitleLine(lines);
    return selected < 0 ? QString() : titleInLine(lines[selected]);
}
