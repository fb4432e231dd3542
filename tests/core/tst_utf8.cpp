/*
 * Runs the two UTF-8 checkers, Utf8::scan and Utf8::scanByteByByte, over the same pages and
 * expects the same verdict from both. Hand-written sequences are moved through a page to meet the
 * block borders, and damaged random text is measured against Qt's own validator. The remaining
 * tests cover plain ASCII, empty input and a fault near the end of a long page.
 */
#include "core/Utf8.h"

#include <QRandomGenerator>
#include <QTest>

#include <algorithm>

namespace {

// Text with UTF-8 sequences of every length.
QString randomText(QRandomGenerator &random, int length)
{
    // The pieces take one, two, three or four bytes in UTF-8. The emoji is two UTF-16 units, so it
    // must be added whole; NUL is built from a QChar because a string literal would end at it.
    static const QStringList pieces = {"a",
                                       "<P>",
                                       "\n",
                                       QString::fromUtf16(u"ä"),
                                       QString::fromUtf16(u"Ö"),
                                       QString::fromUtf16(u"€"),
                                       QString::fromUtf16(u"✓"),
                                       QString::fromUtf16(u"😀"),
                                       QString(QChar(0)),
                                       QString(QChar(0xA0))};
    QString text;
    // size() counts UTF-16 units and a piece may add three, so the text can pass the length by
    // two: at 4 of 5, "<P>" makes it 7.
    while (text.size() < length)
        text += pieces.at(random.bounded(int(pieces.size())));
    return text;
}

} // namespace

class tst_Utf8 : public QObject
{
    Q_OBJECT

private slots:
    // Each sequence at every offset of a page long enough to cross the
    // checker's 32-byte blocks, in ASCII and in Finnish surroundings, and as
    // the page's last bytes.
    void scanFindsEveryFaultAtEveryOffset_data()
    {
        QTest::addColumn<QByteArray>("sequence");
        QTest::addColumn<bool>("valid");
        QTest::newRow("two bytes") << QByteArray("\xc3\xa4") << true;
        QTest::newRow("three bytes") << QByteArray("\xe2\x82\xac") << true;
        QTest::newRow("four bytes") << QByteArray("\xf0\x9f\x98\x80") << true;
        QTest::newRow("highest code point") << QByteArray("\xf4\x8f\xbf\xbf") << true;
        QTest::newRow("last before the surrogates") << QByteArray("\xed\x9f\xbf") << true;
        // Built from a count and a character, since QByteArray("\0") would be empty.
        QTest::newRow("NUL") << QByteArray(1, '\0') << true;
        QTest::newRow("Windows-1252 letter") << QByteArray("\xe4") << false;
        QTest::newRow("stray continuation") << QByteArray("\x80") << false;
        // The blank after the lead byte is the fault: a continuation byte would have to stand
        // there.
        QTest::newRow("lead without continuation") << QByteArray("\xc3 ") << false;
        QTest::newRow("three-byte lead, one continuation") << QByteArray("\xe2\x82 ") << false;
        QTest::newRow("four-byte lead, two continuations") << QByteArray("\xf0\x9f\x98 ") << false;
        QTest::newRow("continuation too many") << QByteArray("\xc3\xa4\xa4") << false;
        // C0 AF spells U+002F in two bytes where one is enough. The same rule makes E0 9F BF
        // (U+07FF) and F0 8F BF BF (U+FFFF) invalid below.
        QTest::newRow("overlong two bytes") << QByteArray("\xc0\xaf") << false;
        QTest::newRow("overlong C1") << QByteArray("\xc1\xbf") << false;
        QTest::newRow("overlong three bytes") << QByteArray("\xe0\x9f\xbf") << false;
        QTest::newRow("overlong four bytes") << QByteArray("\xf0\x8f\xbf\xbf") << false;
        QTest::newRow("surrogate") << QByteArray("\xed\xa0\x80") << false;
        QTest::newRow("above U+10FFFF") << QByteArray("\xf4\x90\x80\x80") << false;
        QTest::newRow("F5 lead") << QByteArray("\xf5\x80\x80\x80") << false;
        QTest::newRow("FF") << QByteArray("\xff") << false;
    }

    void scanFindsEveryFaultAtEveryOffset()
    {
        QFETCH(QByteArray, sequence);
        QFETCH(bool, valid);
        for (const QByteArray &filler : {QByteArray("a"), QByteArray("\xc3\xa4")}) {
            // With "a" the sequence starts at offsets 0 to 70, past two 32-byte borders. With the
            // two-byte filler it starts at the even offsets 0 to 140.
            for (int count = 0; count <= 70; ++count) {
                const QByteArray before = filler.repeated(count);
                for (const QByteArray &after : {QByteArray(), filler.repeated(40)}) {
                    const QByteArray page = before + sequence + after;
                    for (const Utf8::Scan &scan : {Utf8::scan(page), Utf8::scanByteByByte(page)}) {
                        QVERIFY2(scan.valid == valid,
                                 qPrintable(
                                     QStringLiteral("%1 bytes before, %2 after").arg(before.size()).arg(after.size())));
                        // beyondAscii is compared for valid pages only; the test asks nothing of
                        // it when the page is broken.
                        if (valid)
                            QCOMPARE(scan.beyondAscii,
                                     std::any_of(page.cbegin(), page.cend(), [](char byte) { return byte < 0; }));
                    }
                }
            }
        }
    }

    // Mostly well-formed text with a random byte here and there, against
    // Qt's own check.
    void scanAgreesWithQtOnDamagedText()
    {
        // The fixed seed gives the same pages on each run, so a failure can be repeated.
        QRandomGenerator random(7);
        for (int round = 0; round < 3000; ++round) {
            // The length is at least 1, so there is a byte to damage below. None, one or two bytes
            // are replaced, and the result may still be valid, which is why Qt decides what to
            // expect.
            QByteArray bytes = randomText(random, random.bounded(1, 120)).toUtf8();
            for (int damage = random.bounded(3); damage > 0; --damage)
                bytes[random.bounded(int(bytes.size()))] = char(random.bounded(256));
            const bool valid = QByteArrayView(bytes).isValidUtf8();
            QVERIFY2(Utf8::scan(bytes).valid == valid, bytes.toHex(' ').constData());
            QVERIFY2(Utf8::scanByteByByte(bytes).valid == valid, bytes.toHex(' ').constData());
        }
    }

    void scanOfAsciiAndEmpty()
    {
        // The default QByteArray is null as well as empty, and it must count as valid.
        for (const QByteArray &bytes : {QByteArray(1000, 'a'), QByteArray()}) {
            for (const Utf8::Scan &scan : {Utf8::scan(bytes), Utf8::scanByteByByte(bytes)}) {
                QVERIFY(scan.valid);
                QVERIFY(!scan.beyondAscii);
            }
        }
    }

    // A fault far into a long page, past the checker's first stretches.
    void scanFindsAFaultDeepInALongPage()
    {
        QByteArray page = QString::fromUtf16(u"<P>Hyvää päivää</P>\n").toUtf8().repeated(10000);
        QVERIFY(Utf8::scan(page).valid);
        // A line is 25 bytes, so the page is 250000 bytes and index 245000 is the "<" that starts
        // a line. E4 announces three bytes, but "P" follows.
        page[page.size() - 5000] = char(0xe4);
        QVERIFY(!Utf8::scan(page).valid);
    }
};

QTEST_GUILESS_MAIN(tst_Utf8)
#include "tst_utf8.moc"
