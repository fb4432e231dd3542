#include "core/TagFormat.h"

#include <QStringList>
#include <QTest>

namespace {

// "text 0-2, tag 1-4": each call as format, first and one-past-last character.
QString described(const QList<FormatCall> &calls)
{
    QStringList parts;
    for (const FormatCall &call : calls) {
        const char *name = call.format == TagFormat::Text ? "text" : call.format == TagFormat::Tag ? "tag" : "open";
        parts << QStringLiteral("%1 %2-%3").arg(QLatin1String(name)).arg(call.from).arg(call.to);
    }
    return parts.join(QStringLiteral(", "));
}

} // namespace

// The colouring scan of one line, without an editor: the calls it makes and
// their order, where a later call wins over the sign both share.
class tst_TagFormat : public QObject
{
    Q_OBJECT

private slots:
    void scansLine_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("calls");
        QTest::newRow("empty line") << ""
                                    << "";
        QTest::newRow("text only") << "abc"
                                   << "text 0-3";
        QTest::newRow("tag between texts") << "a<b>c"
                                           << "text 0-2, tag 1-4, text 4-5";
        QTest::newRow("tags side by side") << "<a><b>"
                                           << "tag 0-3, tag 3-6";
        QTest::newRow("empty tag") << "x<>y"
                                   << "text 0-2, tag 1-3, text 3-4";
        QTest::newRow("tag left open after text") << "a<b"
                                                  << "text 0-2, open 1-3";
        QTest::newRow("tag continued from the line above") << "<b"
                                                           << "tag 0-2";
        QTest::newRow("closing sign opens a run too") << "b>c"
                                                      << "text 0-2, open 1-3";
        // Positions are UTF-16 units, as the editor's blocks count them.
        QTest::newRow("letters beyond ASCII") << QString::fromUtf16(u"€<é>") << "text 0-2, tag 1-4";
        QTest::newRow("a letter of two units") << QString::fromUtf16(u"😀<b>") << "text 0-3, tag 2-5";
    }
    void scansLine()
    {
        QFETCH(QString, line);
        QFETCH(QString, calls);
        QCOMPARE(described(scanLine(line)), calls);
    }
};

QTEST_GUILESS_MAIN(tst_TagFormat)
#include "tst_tagformat.moc"
