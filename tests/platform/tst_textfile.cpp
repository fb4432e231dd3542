#include "support/DocumentFiles.h"
#include "support/TestSupport.h"

#include "platform/AtomicFile.h"
#include "platform/Exceptions.h"
#include "platform/TextFile.h"
#include "platform/Windows1252.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>

#include <sys/stat.h>
#include <unistd.h>

namespace {
QByteArray everyByte()
{
    QByteArray bytes;
    for (int i = 0; i < 256; ++i)
        bytes.append(char(i));
    return bytes;
}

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
        QTest::newRow("greek") << QString::fromUtf16(u"α ja β") << QByteArray("&#945; ja &#946;") << 2;
        QTest::newRow("astral") << QString::fromUtf16(u"x😀y") << QByteArray("x&#128512;y") << 1;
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
        QCOMPARE(writeTextFile(path, contents.text, contents.lineBreak), 0);
        QCOMPARE(fileBytes(path), bytes);
    }

    void everyByteSurvivesTheEditorWidget()
    {
        // Line breaks aside, what goes into the editor comes out unchanged.
        QByteArray bytes = everyByte();
        bytes.replace('\r', ' ');
        const QString path = TestSupport::homeFolder() + "/kaikki.htm";
        TestSupport::writeBytes(path, bytes);

        QPlainTextEdit editor;
        editor.setPlainText(readTextFile(path).text);
        QString text = editor.document()->toRawText();
        text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
        writeTextFile(path, text, LineBreak::LF);
        QCOMPARE(fileBytes(path), bytes);
    }

    void saveReportsUnencodableCharacters()
    {
        const QString path = TestSupport::homeFolder() + "/sivu.htm";
        QCOMPARE(writeTextFile(path, QString::fromUtf16(u"Ω\n"), LineBreak::CRLF), 1);
        QCOMPARE(fileBytes(path), QByteArray("&#937;\r\n"));
    }

    void atomicWriteKeepsPermissions()
    {
        const QString path = TestSupport::homeFolder() + "/sivu.htm";
        const mode_t mask = umask(022);
        writeFileAtomically(path, "vanha");
        umask(mask);
        // A new file is the user's like any other: 0666 less the umask.
        QCOMPARE(int(QFileInfo(path).permissions() & 0x7777), int(0x6644));
        const auto permissions = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;
        QVERIFY(QFile::setPermissions(path, permissions));
        writeFileAtomically(path, "uusi");
        QCOMPARE(fileBytes(path), QByteArray("uusi"));
        QCOMPARE(QFile::permissions(path) & 0x7077, permissions);
    }

    void atomicWriteGoesThroughASymbolicLink()
    {
        const QString target = TestSupport::homeFolder() + "/oikea.htm";
        const QString link = TestSupport::homeFolder() + "/linkki.htm";
        writeFileAtomically(target, "vanha");
        QVERIFY(QFile::link(target, link));
        writeFileAtomically(link, "uusi");
        QVERIFY(QFileInfo(link).isSymLink());
        QCOMPARE(fileBytes(target), QByteArray("uusi"));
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
        const QString folder = TestSupport::homeFolder() + "/sivut";
        QVERIFY(QDir().mkpath(folder));
        QString path = folder + "/sivu.htm";
        writeFileAtomically(path, "vanha");
        if (folderGone) {
            path = folder + "/poistettu/sivu.htm";
        } else {
            if (geteuid() == 0)
                QSKIP("root writes into read-only folders");
            QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
        }
        try {
            writeFileAtomically(path, "uusi");
            QFAIL("the write did not fail");
        } catch (const EFileError &error) {
            QVERIFY2(error.message().contains(path), qPrintable(error.message()));
        }
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QCOMPARE(fileBytes(folder + "/sivu.htm"), QByteArray("vanha"));
        QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList({"sivu.htm"}));
    }

    void readingAMissingFileNamesIt()
    {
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
