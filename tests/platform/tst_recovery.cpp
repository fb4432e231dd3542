#include "MainWindowFixture.h"
#include "support/DocumentFiles.h"
#include "support/TestSupport.h"

#include "app/Main.h"
#include "app/UnsavedWork.h"
#include "editor/DocumentRecovery.h"
#include "editor/TDocumentWindow.h"
#include "platform/AtomicFile.h"
#include "platform/RecoveryStore.h"
#include "platform/SignalExit.h"

#include <QDir>
#include <QLockFile>
#include <QTemporaryDir>

#include <csignal>
#include <memory>

namespace {

using TestSupport::readBytes;
using TestSupport::writeBytes;

// The copies this run keeps now.
QList<Recovery::Copy> copiesOfThisRun()
{
    QList<Recovery::Copy> copies;
    const QString folder = Recovery::Session::currentFolder();
    if (folder.isEmpty())
        return copies;
    for (const QFileInfo &file : QDir(folder).entryInfoList({"*.kelmiko"}, QDir::Files)) {
        if (const auto copy = Recovery::decode(readBytes(file.absoluteFilePath())))
            copies.append(*copy);
    }
    return copies;
}

QStringList sessionFolders()
{
    return QDir(Recovery::folder()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
}

// Copies as a run leaves them when it ends on a signal.
void leaveCopiesOfAnEndedRun(const QList<Recovery::Copy> &copies)
{
    int document = 1000;
    for (const Recovery::Copy &copy : copies)
        Recovery::Session::write(++document, copy);
    Recovery::Session::end();
}

} // namespace

class tst_Recovery : public TestSupport::TestCase
{
    Q_OBJECT

    MainWindowFixture fixture;

    TMainForm &w() { return fixture.window(); }
    QString page(const QString &name, const QByteArray &bytes) { return fixture.page(name, bytes); }

private slots:
    void initTestCase() { DocumentRecovery::setDelay(std::chrono::milliseconds(20)); }

    void init()
    {
        TestCase::init();
        fixture.setUp();
    }

    void cleanup()
    {
        fixture.tearDown();
        Recovery::Session::end();
        TestCase::cleanup();
    }

    void copyRoundTrip_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("lineBreak");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("encoding");
        QTest::newRow("page") << "/home/äijä/sivut/kesä päivä.htm" << int(LineBreak::CRLF)
                              << QString::fromUtf8("<P>Hyvää päivää € \xf0\x9f\x98\x80</P>\n")
                              << int(TextEncoding::Utf8);
        QTest::newRow("untitled, NUL and blank lines") << QString() << int(LineBreak::LF)
                                                       << QString::fromUtf16(u"a\n\n\0b\n\n", 7)
                                                       << int(TextEncoding::Windows1252);
        QTest::newRow("line break in the path") << "/tmp/a\nb.htm" << int(LineBreak::CR) << QString()
                                                << int(TextEncoding::Utf8WithBom);
    }

    void copyRoundTrip()
    {
        QFETCH(QString, path);
        QFETCH(int, lineBreak);
        QFETCH(QString, text);
        QFETCH(int, encoding);
        const FileStamp stamp{QDateTime::fromMSecsSinceEpoch(1700000000123), 4096};
        const Recovery::Copy copy{path, LineBreak(lineBreak), text, QDateTime::currentDateTime(), QString(),
                                  TextEncoding(encoding), path.isEmpty() ? FileStamp() : stamp};
        const auto read = Recovery::decode(Recovery::encode(copy));
        QVERIFY(read);
        QCOMPARE(read->documentPath, path);
        QCOMPARE(int(read->lineBreak), lineBreak);
        QCOMPARE(read->text, text);
        QCOMPARE(int(read->encoding), encoding);
        QCOMPARE(read->written.toMSecsSinceEpoch(), copy.written.toMSecsSinceEpoch());
        QCOMPARE(read->stamp, copy.stamp);
        QVERIFY(!Recovery::decode("Kelmiko recovery 1\npath x\n\ntext"));
        QVERIFY(!Recovery::decode("Kelmiko recovery 1\npath x\nlinebreak LF\nencoding koi8-r\n\ntext"));
        QVERIFY(!Recovery::decode("<HTML>"));
    }

    // A big page's copy is written a piece at a time: cut anywhere, even
    // between the halves of a surrogate pair, it is the same copy. Until it
    // is committed the copy before it stays, and a copy given up leaves no
    // temporary file behind.
    void aCopyWrittenInPiecesIsTheWholeCopy()
    {
        const QString text = QString::fromUtf8("<P>ä\xf0\x9f\x98\x80€\n\0b</P>", 18);
        const Recovery::Copy head{"/tmp/sivu.htm", LineBreak::CRLF, QString(), QDateTime::currentDateTime(),
                                  QString(), TextEncoding::Utf8, FileStamp()};
        Recovery::Copy whole = head;
        whole.text = text;
        Recovery::Session::write(1, whole);
        const QString file = Recovery::Session::currentFolder() + "/1.kelmiko";
        QCOMPARE(readBytes(file), Recovery::encode(whole));
        for (qsizetype cut = 0; cut <= text.size(); ++cut) {
            Recovery::Session::CopyWriter writer(2, head);
            writer.appendText(QStringView(text).first(cut));
            writer.appendText(QStringView(text).sliced(cut));
            writer.commit();
            QCOMPARE(readBytes(Recovery::Session::currentFolder() + "/2.kelmiko"), Recovery::encode(whole));
        }
        {
            Recovery::Session::CopyWriter unfinished(1, head);
            unfinished.appendText(u"kesken");
        }
        QCOMPARE(readBytes(file), Recovery::encode(whole));
        QCOMPARE(QDir(Recovery::Session::currentFolder()).entryList(QDir::Files | QDir::Hidden).size(), 3);
    }

    // Copies left by a run from before pages kept their encoding were all
    // Windows-1252.
    void copyWithoutAnEncodingIsWindows1252()
    {
        const auto read = Recovery::decode("Kelmiko recovery 1\npath x\nlinebreak CRLF\n\nteksti");
        QVERIFY(read);
        QCOMPARE(read->encoding, TextEncoding::Windows1252);
        QCOMPARE(read->text, QString("teksti"));
    }

    // A copy follows the unsaved text a moment after the last change, and
    // goes when the document is saved or closed without saving.
    void unsavedTextIsCopiedUntilSavedOrDropped()
    {
        const QString path = page("sivu.htm", "alku\r\n");
        w().OpenFile(path, false);
        TDocumentWindow *document = w().ActiveDocument();
        QVERIFY(copiesOfThisRun().isEmpty());
        MainWindowFixture::typeAtTheEnd(document, "lisätty");
        QTRY_COMPARE(copiesOfThisRun().size(), 1);
        QCOMPARE(copiesOfThisRun()[0].documentPath, path);
        QCOMPARE(copiesOfThisRun()[0].text, QString("alku\nlisätty"));
        QCOMPARE(copiesOfThisRun()[0].lineBreak, LineBreak::CRLF);
        QCOMPARE(readBytes(path), QByteArray("alku\r\n"));

        w().FileSaveItemClick();
        QVERIFY(copiesOfThisRun().isEmpty());

        MainWindowFixture::typeAtTheEnd(document, "!");
        QTRY_COMPARE(copiesOfThisRun().size(), 1);
        script().expectMessage("Vahvista", QMessageBox::No);
        w().FileCloseItemClick();
        QVERIFY(copiesOfThisRun().isEmpty());
    }

    // Copies outlive a run that ends without its windows being closed, and
    // only an ended run's copies are offered. Each question is answered on
    // its own: a restored page comes back modified under its own name,
    // nothing is written to its file until it is saved, and a declined
    // copy is gone.
    void leftCopiesAreOfferedAndRestored()
    {
        const QString kept = page("pidetty.htm", "vanha\r\n");
        const QString dropped = page("hylatty.htm", "vanha\n");
        leaveCopiesOfAnEndedRun({{kept, LineBreak::CRLF, QString("uusi\nä"), QDateTime::currentDateTime(), {},
                                  TextEncoding::Utf8},
                                 {dropped, LineBreak::LF, QString("hylätty"), QDateTime::currentDateTime().addSecs(1), {}}});
        QCOMPARE(sessionFolders().size(), 1);

        script().expectMessage("Vahvista", QMessageBox::Yes);
        script().expectMessage("Vahvista", QMessageBox::No);
        UnsavedWork::offerLeftovers(&w());
        QVERIFY(script().messages[0].text.contains(kept));
        QVERIFY(script().messages[1].text.contains(dropped));
        QCOMPARE(w().DocumentWindows().size(), 1);
        TDocumentWindow *document = w().ActiveDocument();
        QCOMPARE(document->Caption(), kept);
        QCOMPARE(document->documentText(), QString("uusi\nä"));
        QVERIFY(document->RichEdit1->isModified());
        QCOMPARE(w().StatusText(3), QString("Muokattu"));
        QVERIFY(w().Action("FileSaveItem")->isEnabled());
        QCOMPARE(readBytes(kept), QByteArray("vanha\r\n"));
        QCOMPARE(readBytes(dropped), QByteArray("vanha\n"));
        // The restored page's copy is this run's now; the ended run's folder is gone.
        QCOMPARE(copiesOfThisRun().size(), 1);
        QCOMPARE(sessionFolders(), QStringList({QFileInfo(Recovery::Session::currentFolder()).fileName()}));

        // Saved in the encoding of the page it was copied from.
        w().FileSaveItemClick();
        QCOMPARE(readBytes(kept), QByteArray("uusi\r\n\xc3\xa4"));
        QVERIFY(copiesOfThisRun().isEmpty());
    }

    // A copy remembers how its file stood. When another program has written
    // the file since, the offer says so, and saving the restored page asks
    // before it overwrites that program's work.
    void aRestoredCopyAsksBeforeOverwritingALaterChange()
    {
        const QString path = page("sivu.htm", "alku\n");
        w().OpenFile(path, false);
        MainWindowFixture::typeAtTheEnd(w().ActiveDocument(), "oma");
        QTRY_COMPARE(copiesOfThisRun().size(), 1);
        const Recovery::Copy copy = copiesOfThisRun().first();
        QCOMPARE(copy.stamp, FileStamp::of(path));
        TestSupport::discardUnsavedDocuments(w());
        leaveCopiesOfAnEndedRun({copy});
        writeBytes(path, "alku\ntoisen ohjelman rivi\n");

        script().expectMessage("Vahvista", QMessageBox::Yes);
        UnsavedWork::offerLeftovers(&w());
        QVERIFY2(script().messages[0].text.contains("muutettu toisessa ohjelmassa varakopion tekemisen jälkeen"),
                 qPrintable(script().messages[0].text));
        script().expectMessage("Vahvista", QMessageBox::No);
        w().FileSaveItemClick();
        QVERIFY(script().messages[1].text.startsWith("Tiedostoa on muutettu toisessa ohjelmassa"));
        QCOMPARE(readBytes(path), QByteArray("alku\ntoisen ohjelman rivi\n"));
        QVERIFY(w().ActiveDocument()->RichEdit1->isModified());

        // Unchanged since the copy, the file is neither mentioned nor asked about.
        TestSupport::discardUnsavedDocuments(w());
        const QString quiet = page("hiljainen.htm", "vanha");
        leaveCopiesOfAnEndedRun({{quiet, LineBreak::LF, "uusi", QDateTime::currentDateTime(), {},
                                  TextEncoding::Windows1252, FileStamp::of(quiet)}});
        script().expectMessage("Vahvista", QMessageBox::Yes);
        UnsavedWork::offerLeftovers(&w());
        QVERIFY(!script().messages[2].text.contains("muutettu"));
        w().FileSaveItemClick();
        QCOMPARE(readBytes(quiet), QByteArray("uusi"));
    }

    void aRunningCopysCopiesAreNotOffered()
    {
        leaveCopiesOfAnEndedRun({{QString(), LineBreak::LF, "teksti", QDateTime::currentDateTime(), {}}});
        const QString session = Recovery::folder() + '/' + sessionFolders().first();
        QLockFile running(session + "/lock");
        QVERIFY(running.tryLock(0));
        UnsavedWork::offerLeftovers(&w());
        QVERIFY(w().DocumentWindows().isEmpty());
        running.unlock();

        script().expectMessage("Vahvista", QMessageBox::Yes);
        UnsavedWork::offerLeftovers(&w());
        QCOMPARE(w().ActiveDocument()->Caption(), TDocumentWindow::untitledName());
        QCOMPARE(w().ActiveDocument()->documentText(), QString("teksti"));
    }

    // A question the run ended under (a signal ends the box unanswered)
    // keeps the copy for the next start.
    void anUnansweredOfferKeepsTheCopy()
    {
        leaveCopiesOfAnEndedRun({{QString(), LineBreak::LF, "teksti", QDateTime::currentDateTime(), {}}});
        script().expectMessage("Vahvista", QMessageBox::NoButton);
        UnsavedWork::offerLeftovers(&w());
        QVERIFY(w().DocumentWindows().isEmpty());
        script().expectMessage("Vahvista", QMessageBox::No);
        UnsavedWork::offerLeftovers(&w());
        QVERIFY(sessionFolders().isEmpty());
    }

    void aDamagedCopyIsKeptAndToldAbout()
    {
        leaveCopiesOfAnEndedRun({{QString(), LineBreak::LF, "teksti", QDateTime::currentDateTime(), {}}});
        const QString session = Recovery::folder() + '/' + sessionFolders().first();
        const QString copy = session + '/' + QDir(session).entryList({"*.kelmiko"}).first();
        writeBytes(copy, "Kelmiko recovery 1\npath \nlinebreak LF\n\n\xff\xfe");
        script().expectMessage("Huom!");
        UnsavedWork::offerLeftovers(&w());
        QVERIFY(script().messages[0].text.contains(copy + ".broken"));
        QCOMPARE(readBytes(copy + ".broken"), QByteArray("Kelmiko recovery 1\npath \nlinebreak LF\n\n\xff\xfe"));
        QVERIFY(w().DocumentWindows().isEmpty());
        // Told once: it is not read again.
        UnsavedWork::offerLeftovers(&w());
    }

    // A copy larger than the largest page is not read at all (it would take
    // the memory such a page is refused for): it is set aside and told about.
    void anOversizedCopyIsNotRead()
    {
        leaveCopiesOfAnEndedRun({{QString(), LineBreak::LF, "teksti", QDateTime::currentDateTime(), {}}});
        const QString session = Recovery::folder() + '/' + sessionFolders().first();
        const QString copy = session + '/' + QDir(session).entryList({"*.kelmiko"}).first();
        QFile file(copy);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.resize(MaxDocumentSize + (qint64(2) << 20))); // sparse: NUL text, no disk used
        file.close();
        script().expectMessage("Huom!");
        UnsavedWork::offerLeftovers(&w());
        QVERIFY(script().messages[0].text.contains(copy + ".broken"));
        QVERIFY(w().DocumentWindows().isEmpty());
    }

    // The signal only wakes the event loop, where the run's own handler runs.
    void signalsReachTheEventLoop()
    {
        QObject context;
        QList<int> received;
        SignalExit::install(&context, [&received](int signal) { received.append(signal); });
        for (const int signal : {SIGTERM, SIGHUP, SIGINT}) {
            received.clear();
            std::raise(signal);
            QTRY_COMPARE(received, QList<int>({signal}));
        }
        struct sigaction current{};
        sigaction(SIGXFSZ, nullptr, &current);
        QVERIFY(current.sa_handler == SIG_IGN);
        for (const int signal : {SIGTERM, SIGHUP, SIGINT, SIGXFSZ})
            std::signal(signal, SIG_DFL);
    }
};

KELMIKO_TEST_MAIN(tst_Recovery)
#include "tst_recovery.moc"
