/*
 * Tests how pages are read and saved without changing what the user did not touch: the
 * Windows-1252 tables, the choice of encoding, line breaks, and the replacing of a file in one
 * step. Reading yields text with plain line feeds together with the line break style and encoding
 * found, and saving needs all three to give back the same bytes. The tests therefore write bytes,
 * read, save and compare bytes, and two more tests share the table of sample pages. The last part
 * covers what a save leaves behind on links, permissions, leftover temporaries and failure.
 */
#include "support/DocumentFiles.h"
#include "support/TestSupport.h"

#include "editor/TRichEdit.h"
#include "platform/AtomicFile.h"
#include "platform/Exceptions.h"
#include "platform/TextFile.h"
#include "platform/Windows1252.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

// Lets the enum stand in a column of test data and be fetched from it.
Q_DECLARE_METATYPE(TextEncoding)

namespace {
// All 256 byte values in rising order, so the character at position i of the decoded text comes
// from byte i.
QByteArray everyByte()
{
    QByteArray bytes;
    for (int i = 0; i < 256; ++i)
        bytes.append(char(i));
    return bytes;
}

QString fixture(const QString &name)
{
    return QStringLiteral(KELMIKO_TEST_DATA_DIR "/encodings/") + name;
}

// A file that cannot be opened gives a marker instead of nothing, which keeps it apart from a file
// that is really empty.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}
} // namespace

class tst_TextFile : public TestSupport::TestCase
{
    Q_OBJECT

private slots:
    void everyByteSurvivesDecodeAndEncode()
    {
        const QByteArray bytes = everyByte();
        const QString text = Windows1252::decode(bytes);
        QCOMPARE(text.size(), 256);
        // The zero byte is a character like the others and does not end the text.
        QCOMPARE(text.at(0), QChar(0));
        qsizetype unencodable = 0;
        QCOMPARE(Windows1252::encode(text, &unencodable), bytes);
        QCOMPARE(unencodable, 0);
    }

    void decodesTheWindowsCharacters_data()
    {
        QTest::addColumn<int>("byte");
        QTest::addColumn<int>("codePoint");
        QTest::newRow("euro") << 0x80 << 0x20AC;
        // Windows-1252 assigns no character to 81 and 9D. Each becomes the control character of
        // the same number, so that saving can turn it back into the same byte.
        QTest::newRow("unused 81 stays a control") << 0x81 << 0x0081;
        QTest::newRow("ellipsis") << 0x85 << 0x2026;
        QTest::newRow("unused 9D stays a control") << 0x9D << 0x009D;
        QTest::newRow("Y diaeresis") << 0x9F << 0x0178;
        QTest::newRow("no-break space") << 0xA0 << 0x00A0;
        QTest::newRow("a diaeresis") << 0xE4 << 0x00E4;
    }

    void decodesTheWindowsCharacters()
    {
        QFETCH(int, byte);
        QFETCH(int, codePoint);
        QCOMPARE(int(Windows1252::decode(QByteArray(1, char(byte))).at(0).unicode()), codePoint);
    }

    void unencodableCharactersBecomeReferences_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("count");
        QTest::newRow("euro is encodable") << QString::fromUtf16(u"5 €") << QByteArray("5 \x80") << 0;
        // A character outside Windows-1252 is written as a decimal reference: alpha is U+03B1,
        // which is 945. The count tells how many characters were replaced, here 2, not how many
        // bytes were added.
        QTest::newRow("greek") << QString::fromUtf16(u"α ja β") << QByteArray("&#945; ja &#946;") << 2;
        // The emoji takes two UTF-16 units in a QString but is one character: one reference with
        // its full code point, U+1F600 = 128512, and a count of 1.
        QTest::newRow("astral") << QString::fromUtf16(u"x😀y") << QByteArray("x&#128512;y") << 1;
        // Byte 80 means the euro sign, so the control character U+0080 cannot be written as that
        // byte without turning into a euro when read again.
        QTest::newRow("C1 that means another character") << QString(QChar(0x80)) << QByteArray("&#128;") << 1;
    }

    void unencodableCharactersBecomeReferences()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        QFETCH(int, count);
        qsizetype unencodable = 0;
        QCOMPARE(Windows1252::encode(text, &unencodable), bytes);
        QCOMPARE(int(unencodable), count);
    }

    void lineBreakStyleIsKept_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        // In memory the three styles look the same, with a single line feed for each break. The
        // style travels beside the text in lineBreak, and only that brings the original bytes
        // back.
        QTest::newRow("CRLF") << QByteArray("<P>\r\n\xe4\r\n") << QString::fromUtf16(u"<P>\nä\n");
        QTest::newRow("LF") << QByteArray("<P>\n\xe4\n") << QString::fromUtf16(u"<P>\nä\n");
        QTest::newRow("CR") << QByteArray("<P>\r\xe4\r") << QString::fromUtf16(u"<P>\nä\n");
        QTest::newRow("no break") << QByteArray("yksi rivi") << QString::fromUtf16(u"yksi rivi");
    }

    void lineBreakStyleIsKept()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        const QString path = TestSupport::homeFolder() + "/sivu.htm";
        TestSupport::writeBytes(path, bytes);

        const TextFileContents contents = readTextFile(path);
        QCOMPARE(contents.text, text);
        // The result is the number of characters written as references, and 0 means that the
        // encoding could hold them all.
        QCOMPARE(writeTextFile(path, contents.text, contents.lineBreak, contents.encoding), 0);
        QCOMPARE(fileBytes(path), bytes);
    }

    void everyByteSurvivesTheEditorWidget()
    {
        // Line breaks aside, what goes into the editor comes out unchanged.
        QByteArray bytes = everyByte();
        // Reading turns a carriage return into a line feed, and saving with LF would not restore
        // it. The line feed already among the bytes stays and comes back as itself.
        bytes.replace('\r', ' ');
        const QString path = TestSupport::homeFolder() + "/kaikki.htm";
        TestSupport::writeBytes(path, bytes);

        TRichEdit editor(TRichEdit::Kind::Colouring);
        editor.setText(readTextFile(path).text);
        writeTextFile(path, editor.text(), LineBreak::LF, TextEncoding::Windows1252);
        QCOMPARE(fileBytes(path), bytes);
    }

    void saveReportsUnencodableCharacters()
    {
        const QString path = TestSupport::homeFolder() + "/sivu.htm";
        // Omega is U+03A9, 937 in decimal, and has no place in Windows-1252, so one reference is
        // written and 1 is returned. UTF-8 has the two bytes CE A9 for it, and nothing needs
        // replacing.
        QCOMPARE(writeTextFile(path, QString::fromUtf16(u"Ω\n"), LineBreak::CRLF, TextEncoding::Windows1252), 1);
        QCOMPARE(fileBytes(path), QByteArray("&#937;\r\n"));
        QCOMPARE(writeTextFile(path, QString::fromUtf16(u"Ω\n"), LineBreak::CRLF, TextEncoding::Utf8), 0);
        QCOMPARE(fileBytes(path), QByteArray("\xce\xa9\r\n"));
    }

    // Each kind of page the program meets, from tests/data/encodings: the
    // encoding it is taken in, and the file unchanged after open and save.
    void fixturesKeepTheirEncodingAndBytes_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<TextEncoding>("encoding");
        QTest::addColumn<QString>("firstLine");
        // Inside this function the name hides the helper fixture() above; this one adds a row and
        // does not build a path.
        const auto fixture = [](const char *name, TextEncoding encoding, const char16_t *firstLine) {
            QTest::newRow(name) << QString::fromLatin1(name) << encoding << QString::fromUtf16(firstLine);
        };
        fixture("utf8-bom-crlf.htm", TextEncoding::Utf8WithBom, u"<HTML>");
        fixture("utf8-lf.htm", TextEncoding::Utf8, u"<HTML>");
        fixture("utf8-cr-nul.htm", TextEncoding::Utf8, u"<P>ÄÖÅ äöå ✓ 😀");
        fixture("ascii-meta-charset.htm", TextEncoding::Utf8, u"<html>");
        fixture("ascii-http-equiv.htm", TextEncoding::Utf8, u"<HTML>");
        fixture("ascii-iso-8859-1.htm", TextEncoding::Windows1252, u"<HTML>");
        fixture("ascii-late-declaration.htm", TextEncoding::Windows1252, u"<HTML>");
        fixture("windows-1252.htm", TextEncoding::Windows1252, u"<HTML>");
        // The encoding is chosen for the whole page. Here the fallback is Windows-1252, so even
        // the byte pairs C3 A4, valid as UTF-8, show as two characters each. Mixing the two would
        // make it impossible to save the same bytes.
        fixture("invalid-utf8.htm", TextEncoding::Windows1252, u"<P>pÃ¤ivÃ¤ ja päivä</P>");
        // A byte-order mark does not settle the matter when the rest is not valid UTF-8. Its three
        // bytes then stay in the text as three characters and return to the file on saving.
        fixture("bom-invalid-utf8.htm", TextEncoding::Windows1252, u"ï»¿<P>päivä</P>");
        fixture("empty.htm", TextEncoding::Windows1252, u"");
    }

    void fixturesKeepTheirEncodingAndBytes()
    {
        QFETCH(QString, name);
        QFETCH(TextEncoding, encoding);
        QFETCH(QString, firstLine);
        const QByteArray original = fileBytes(fixture(name));
        const QString path = TestSupport::homeFolder() + QLatin1Char('/') + name;
        TestSupport::writeBytes(path, original);

        const TextFileContents contents = readTextFile(path);
        QCOMPARE(contents.encoding, encoding);
        QCOMPARE(contents.text.section(QLatin1Char('\n'), 0, 0), firstLine);
        // A replacement character would mean that a byte was lost in decoding and could not be
        // saved again.
        QVERIFY(!contents.text.contains(QChar::ReplacementCharacter));
        QCOMPARE(writeTextFile(path, contents.text, contents.lineBreak, contents.encoding), 0);
        QCOMPARE(fileBytes(path), original);
    }

    // A page decoded in pieces cut anywhere, inside a character, a CRLF or
    // the byte-order mark too, is the page decoded at once.
    void decodingInPiecesIsDecodingWhole()
    {
        QFETCH(QString, name);
        const QByteArray bytes = fileBytes(fixture(name));
        // The encoding is found from the whole page beforehand, since the first piece alone may
        // not show it. The decoder is then told which one to use.
        const TextFileBytes page = inspectTextFile(bytes);
        const QString whole = TextFileDecoder(page.encoding).decode(bytes);
        // Pieces of one byte cut at every possible place. The longer ones also mix whole
        // characters with cut ones in the same piece.
        for (const qsizetype pieceSize : {1, 2, 3, 5}) {
            // A new decoder for each size, because it carries an unfinished character or line
            // break from one call to the next.
            TextFileDecoder decoder(page.encoding);
            QString joined;
            // The last piece may be shorter: 7 bytes in pieces of 3 are taken as 3, 3 and 1.
            // Without the std::min, sliced() would reach past the end.
            for (qsizetype at = 0; at < bytes.size(); at += pieceSize)
                joined += decoder.decode(QByteArrayView(bytes).sliced(at, std::min(pieceSize, bytes.size() - at)));
            QCOMPARE(joined, whole);
        }
    }
    void decodingInPiecesIsDecodingWhole_data() { fixturesKeepTheirEncodingAndBytes_data(); }

    // Letters typed into a page are saved so that the page, opened again, is
    // taken in the same encoding and gives the same text: valid in its own
    // encoding, never half one and half the other.
    void typedLettersAreValidInTheFilesEncoding_data()
    {
        fixturesKeepTheirEncodingAndBytes_data();
    }

    void typedLettersAreValidInTheFilesEncoding()
    {
        QFETCH(QString, name);
        QFETCH(TextEncoding, encoding);
        const QString path = TestSupport::homeFolder() + QLatin1Char('/') + name;
        TestSupport::writeBytes(path, fileBytes(fixture(name)));
        const TextFileContents contents = readTextFile(path);
        // The letters and the euro sign exist in Windows-1252, the tick does not, so the same
        // typing needs one reference there and none in UTF-8.
        const QString typed = QString::fromUtf16(u"Hyvää päivää € ✓");
        const QString edited = contents.text + typed;

        const qsizetype references = writeTextFile(path, edited, contents.lineBreak, contents.encoding);
        const QByteArray saved = fileBytes(path);
        const TextFileContents reopened = readTextFile(path);
        QCOMPARE(reopened.encoding, encoding);
        if (encoding == TextEncoding::Windows1252) {
            QCOMPARE(references, 1);
            QVERIFY(saved.endsWith("Hyv\xe4\xe4 p\xe4iv\xe4\xe4 \x80 &#10003;"));
            // Reading does not turn references back into characters. The tick, U+2713, comes back
            // as the eight characters of &#10003; and the reopened text differs from the edited
            // one in just that.
            QCOMPARE(reopened.text, contents.text + QString::fromUtf16(u"Hyvää päivää € &#10003;"));
        } else {
            QCOMPARE(references, 0);
            QVERIFY(saved.endsWith(typed.toUtf8()));
            // Holds both ways: the mark is kept where the page had one and is not added where it
            // had none.
            QCOMPARE(saved.startsWith("\xef\xbb\xbf"), encoding == TextEncoding::Utf8WithBom);
            QCOMPARE(reopened.text, edited);
        }
    }

    void utf8DeclarationInTheHead_data()
    {
        QTest::addColumn<QByteArray>("page");
        QTest::addColumn<bool>("declares");
        QTest::newRow("charset, quoted") << QByteArray("<meta charset=\"utf-8\">") << true;
        QTest::newRow("charset, upper case, single quotes") << QByteArray("<META CHARSET='UTF-8'>") << true;
        QTest::newRow("charset, unquoted, spaces") << QByteArray("<meta  charset = utf-8 />") << true;
        QTest::newRow("charset utf8") << QByteArray("<meta charset=\"utf8\">") << true;
        QTest::newRow("http-equiv")
            << QByteArray("<meta http-equiv=\"content-type\" content=\"text/html; charset=utf-8\">") << true;
        QTest::newRow("http-equiv, mixed case, line break")
            << QByteArray("<Meta Http-Equiv=\"Content-Type\"\r\n Content=\"Text/HTML;Charset=Utf-8\">") << true;
        QTest::newRow("iso-8859-1") << QByteArray("<meta charset=\"iso-8859-1\">") << false;
        QTest::newRow("utf-16") << QByteArray("<meta charset=\"utf-16\">") << false;
        // The name must end where utf-8 ends; comparing only its beginning would take utf-8x as
        // well.
        QTest::newRow("utf-8 as part of a longer name") << QByteArray("<meta charset=\"utf-8x\">") << false;
        QTest::newRow("outside a META element") << QByteArray("<p>charset=utf-8</p>") << false;
        QTest::newRow("a later META element") << QByteArray("<meta name=x><meta charset=utf-8>") << true;
        // The element starts at byte 2048, counted from 0, just outside the part that is searched.
        QTest::newRow("beyond the first 2 kB") << QByteArray(2048, ' ') + "<meta charset=utf-8>" << false;
        // The element is 20 bytes long and runs from 2030 to 2049. The first 2048 bytes hold 18 of
        // them, up to the hyphen in utf-8, and half a declaration does not count.
        QTest::newRow("cut by the 2 kB mark") << QByteArray(2030, ' ') + "<meta charset=utf-8>" << false;
        QTest::newRow("nothing") << QByteArray() << false;
    }

    void utf8DeclarationInTheHead()
    {
        QFETCH(QByteArray, page);
        QFETCH(bool, declares);
        QCOMPARE(declaresUtf8(page), declares);
        // The sample pages are plain ASCII and read the same in both encodings, so only the
        // declaration can tip the choice. For a new document this holds even with a tick in the
        // text, which Windows-1252 cannot store.
        QCOMPARE(detectEncoding(page), declares ? TextEncoding::Utf8 : TextEncoding::Windows1252);
        // A new document is taken in the encoding its text declares.
        QCOMPARE(encodingOfNewDocument(QString::fromLatin1(page) + QString::fromUtf16(u"ä✓")),
                 declares ? TextEncoding::Utf8 : TextEncoding::Windows1252);
    }


    void atomicWriteKeepsPermissions()
    {
        const QString path = TestSupport::homeFolder() + "/sivu.htm";
        // The umask belongs to the whole process, so it is fixed for this one write and then put
        // back. 0666 less 022 is 0644, which Qt shows as 0x6644, giving the owner's bits a second
        // time as those of the current user.
        const mode_t mask = umask(022);
        writeFileAtomically(path, "vanha");
        umask(mask);
        // A new file is the user's like any other: 0666 less the umask.
        QCOMPARE(int(QFileInfo(path).permissions() & 0x7777), int(0x6644));
        // In octal this is 0640, which differs from the 0644 of a new file, so a replacement that
        // did not take over the old permissions would be noticed.
        const auto permissions = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;
        QVERIFY(QFile::setPermissions(path, permissions));
        writeFileAtomically(path, "uusi");
        QCOMPARE(fileBytes(path), QByteArray("uusi"));
        // The mask leaves out the digit for the current user, which Qt fills in by itself and
        // which is not among the permissions set above.
        QCOMPARE(QFile::permissions(path) & 0x7077, permissions);
    }

    // Every link of the chain stays a link; the file at its end is written.
    void atomicWriteGoesThroughSymbolicLinks_data()
    {
        QTest::addColumn<QStringList>("links"); // each pointing at the next, the last at the page
        QTest::newRow("one link") << QStringList{"linkki.htm"};
        QTest::newRow("a chain of two, one in another folder")
            << QStringList{"linkki.htm", "kansio/keskimmainen.htm"};
    }

    void atomicWriteGoesThroughSymbolicLinks()
    {
        QFETCH(QStringList, links);
        const QDir home(TestSupport::homeFolder());
        QVERIFY(home.mkpath("kansio"));
        const QString target = home.filePath("oikea.htm");
        writeFileAtomically(target, "vanha");
        QString next = target;
        // Runs backwards, because each link points at the one made before it. For the chain of
        // two, kansio/keskimmainen.htm is made first and points at oikea.htm, then linkki.htm is
        // made and points at kansio/keskimmainen.htm.
        for (auto link = links.crbegin(); link != links.crend(); ++link) {
            QVERIFY(QFile::link(next, home.filePath(*link)));
            next = home.filePath(*link);
        }
        writeFileAtomically(home.filePath(links.first()), "uusi");
        // Renaming a new file over the link itself would turn it into a plain file and leave the
        // real page with its old text.
        for (const QString &link : links)
            QVERIFY2(QFileInfo(home.filePath(link)).isSymLink(), qPrintable(link));
        QCOMPARE(fileBytes(target), QByteArray("uusi"));
    }

    // What a save killed in the middle left beside the page goes when the
    // page is next opened or saved; other files stay, and so does a
    // temporary of another page.
    void leftoverTemporariesGoOnOpenOrSave_data()
    {
        QTest::addColumn<bool>("save");
        QTest::newRow("open") << false;
        QTest::newRow("save") << true;
    }

    void leftoverTemporariesGoOnOpenOrSave()
    {
        QFETCH(bool, save);
        const QDir home(TestSupport::homeFolder());
        const QString path = home.filePath("sivu.htm");
        writeFileAtomically(path, "sivu");
        // The form that counts as a leftover of this page: a dot, the page's name, a dot, small
        // letters or digits, and .tmp.
        const QStringList leftovers{".sivu.htm.1x7fz9q3k2a.tmp", ".sivu.htm.0.tmp"};
        // Each of these misses that form in one way: capital letters, nothing between the dots,
        // another page's name, no dot in front, or something after .tmp. Removing any of them
        // could cost the user a file of their own.
        const QStringList others{".sivu.htm.OMA.tmp", ".sivu.htm..tmp", ".toinen.htm.abc.tmp", "sivu.htm.abc.tmp",
                                 ".sivu.htm.abc.tmp.bak"};
        for (const QString &name : leftovers + others)
            QVERIFY(QFile(home.filePath(name)).open(QIODevice::WriteOnly));
        if (save)
            writeTextFile(path, "uusi", LineBreak::LF, TextEncoding::Windows1252);
        else
            QCOMPARE(readTextFile(path).text, QString("sivu"));
        QStringList expected = others + QStringList{"sivu.htm"};
        // Both lists are sorted the same way, since the order in which a folder is listed need not
        // match plain string order.
        expected.sort();
        QStringList remaining = home.entryList(QDir::Files | QDir::Hidden);
        remaining.sort();
        QCOMPARE(remaining, expected);
    }

    void failedWriteLeavesTheOldFileWhole_data()
    {
        QTest::addColumn<bool>("folderGone");
        QTest::newRow("read-only folder") << false;
        QTest::newRow("folder gone") << true;
    }

    void failedWriteLeavesTheOldFileWhole()
    {
        QFETCH(bool, folderGone);
        // Root may write into a folder whatever its permission bits say, so the row with the
        // read-only folder would not fail for root.
        TestSupport::asUnprivilegedUser([folderGone] {
            const QString folder = TestSupport::homeFolder() + "/sivut";
            QVERIFY(QDir().mkpath(folder));
            QString path = folder + "/sivu.htm";
            writeFileAtomically(path, "vanha");
            if (folderGone)
                path = folder + "/poistettu/sivu.htm";
            else
                QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
            try {
                writeFileAtomically(path, "uusi");
                QFAIL("the write did not fail");
            } catch (const EFileError &error) {
                QVERIFY2(error.message().contains(path), qPrintable(error.message()));
            }
            // Gives the folder its write permission back before the checks, as a failing check
            // would leave the lambda with the folder still locked.
            QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            QCOMPARE(fileBytes(folder + "/sivu.htm"), QByteArray("vanha"));
            QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList({"sivu.htm"}));
        });
    }

    void readingAMissingFileNamesIt()
    {
        // A missing file raises EFileError with its path in the message; it is not read as an
        // empty page, which a later save could then write out.
        const QString path = TestSupport::homeFolder() + "/ei-ole.htm";
        try {
            readTextFile(path);
            QFAIL("the read did not fail");
        } catch (const EFileError &error) {
            QVERIFY(error.message().contains(path));
        }
    }
};

KELMIKO_TEST_MAIN(tst_TextFile)
#include "tst_textfile.moc"
