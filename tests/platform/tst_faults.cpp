#include "FileSizeLimit.h"
#include "MainWindowFixture.h"
#include "support/DocumentFiles.h"
#include "support/TestSupport.h"

#include "app/Main.h"
#include "editor/TDocumentWindow.h"
#include "platform/TRegistry.h"
#include "settings/SettingsKey.h"

#include <QDir>
#include <QScreen>
#include <QFile>
#include <QTemporaryDir>

#include <climits>
#include <cstring>
#include <memory>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

// Faults from outside, through the main window as the user meets them: a disk
// that fills during a save, files that are no pages, a damaged store.
namespace {

using TestSupport::readBytes;
using TestSupport::writeBytes;

// A socket file at the path, as a program that listens there leaves one.
bool makeSocket(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (size_t(name.size()) >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    const bool bound = fd >= 0 && bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0;
    if (fd >= 0)
        close(fd);
    return bound;
}

} // namespace

class tst_Faults : public TestSupport::TestCase
{
    Q_OBJECT

    MainWindowFixture fixture;

    TMainForm &w() { return fixture.window(); }
    QString page(const QString &name, const QByteArray &bytes) { return fixture.page(name, bytes); }

    // Opens the path the way every caller does, with a failure shown in the
    // standard error box.
    void openGuarded(const QString &path)
    {
        runGuarded([&] { w().OpenFile(path, false); });
    }

private slots:
    void init()
    {
        TestCase::init();
        fixture.setUp();
    }

    void cleanup()
    {
        fixture.tearDown();
        TestCase::cleanup();
    }

    // A save that meets a full disk (here the file-size limit) leaves the old
    // page whole and the document modified, and says why; once there is room
    // again, the same save goes through. Sizes on both sides of the 16 KiB
    // that a buffered writer holds back.
    void saveOntoAFullDisk_data()
    {
        QTest::addColumn<int>("oldBytes");
        QTest::addColumn<int>("typedBytes");
        QTest::addColumn<int>("limit");
        QTest::newRow("59-byte page, limit 10") << 59 << 100 << 10;
        QTest::newRow("below 16 KiB") << 2000 << 8000 << 6000;
        QTest::newRow("above 16 KiB") << 20000 << 40000 << 30000;
    }

    void saveOntoAFullDisk()
    {
        QFETCH(int, oldBytes);
        QFETCH(int, typedBytes);
        QFETCH(int, limit);
        const QByteArray old(oldBytes, 'v');
        const QString path = page("sivu.htm", old);
        w().OpenFile(path, false);
        TDocumentWindow *document = w().ActiveDocument();
        MainWindowFixture::typeAtTheEnd(document, QString(typedBytes, 'u'));

        script().expectMessage("Kelmiko 2.0");
        {
            const FileSizeLimit full(limit);
            runGuarded([&] { w().FileSaveItemClick(); });
        }
        const QString message = script().messages.value(0).text;
        QVERIFY2(message.contains(path) && message.contains("Tiedoston kokoraja ylittyi"), qPrintable(message));
        QCOMPARE(readBytes(path), old);
        QCOMPARE(QDir(fixture.files().path()).entryList(QDir::Files | QDir::Hidden), QStringList({"sivu.htm"}));
        QVERIFY(document->RichEdit1->isModified());
        QCOMPARE(w().StatusText(3), QString("Muokattu"));

        w().FileSaveItemClick();
        QCOMPARE(readBytes(path), old + QByteArray(typedBytes, 'u'));
        QCOMPARE(w().StatusText(3), QString("Ei Muokattu"));
    }

    // Only regular files are read: nothing waits for a writer or reads an
    // endless device, and nothing is half read. Each gets its message at once.
    void openRefusesWhatIsNoPage_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("reason");
        QTest::newRow("named pipe") << "putki.html" << "nimetty putki";
        QTest::newRow("link to /dev/zero") << "nolla.htm" << "laite";
        QTest::newRow("socket") << "pistoke.htm" << "pistoke";
        QTest::newRow("folder") << "kansio.htm" << "kansio";
        QTest::newRow("over 1 GiB") << "suuri.htm" << "liian suuri";
    }

    void openRefusesWhatIsNoPage()
    {
        QFETCH(QString, name);
        QFETCH(QString, reason);
        const QString path = fixture.files().filePath(name);
        if (name == "putki.html")
            QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        else if (name == "nolla.htm")
            QVERIFY(QFile::link("/dev/zero", path));
        else if (name == "pistoke.htm")
            QVERIFY(makeSocket(path));
        else if (name == "kansio.htm")
            QVERIFY(QDir().mkdir(path));
        else {
            QFile sparse(path);
            QVERIFY(sparse.open(QIODevice::WriteOnly));
            QVERIFY(sparse.resize((qint64(1) << 30) + 1));
        }

        script().expectMessage("Kelmiko 2.0");
        openGuarded(path);
        const QString message = script().messages.value(0).text;
        QVERIFY2(message.contains(path) && message.contains(reason), qPrintable(message));
        QVERIFY(w().DocumentWindows().isEmpty());
        QVERIFY(w().MRUList.first().isEmpty());
    }

    // A damaged store is one notice; no command stops on it, and the page
    // named opens every time.
    void damagedStoreStillOpensThePage_data()
    {
        QTest::addColumn<bool>("wrongTypedMsie");
        QTest::newRow("msie is a text") << true;
        QTest::newRow("store is a folder") << false;
    }

    void damagedStoreStillOpensThePage()
    {
        QFETCH(bool, wrongTypedMsie);
        if (wrongTypedMsie) {
            TRegistry registry;
            QVERIFY(registry.OpenKey(SettingsKey::Path, true));
            registry.WriteString(SettingsKey::Msie, "kyllä");
            registry.CloseKey();
        } else {
            QVERIFY(QDir().mkpath(TRegistry::storePath()));
        }
        const QString first = page("eka.htm", "<P>eka</P>");
        const QString second = page("toka.htm", "<P>toka</P>");

        script().expectMessage("Huom!");
        openGuarded(first);
        openGuarded(second);
        QCOMPARE(script().messages.size(), 1);
        QCOMPARE(w().DocumentWindows().size(), 2);
        QCOMPARE(w().ActiveDocument()->Caption(), second);
        QVERIFY(!w().ActiveDocument()->isColouring());
        QCOMPARE(w().ActiveDocument()->documentText(), QString("<P>toka</P>"));
    }

    // Bounds stored by hand, far off any screen, are fitted to it before use.
    void storedBoundsOffTheScreen()
    {
        {
            TRegistry registry;
            QVERIFY(registry.OpenKey(SettingsKey::Path, true));
            registry.WriteInteger(SettingsKey::Top, INT_MAX);
            registry.WriteInteger(SettingsKey::Left, INT_MIN);
            registry.WriteInteger(SettingsKey::Height, INT_MAX);
            registry.WriteInteger(SettingsKey::Width, INT_MAX);
            registry.CloseKey();
        }
        TMainForm restored;
        restored.show();
        QVERIFY(QTest::qWaitForWindowExposed(&restored));
        const QRect available = restored.screen()->availableGeometry();
        QVERIFY(restored.width() <= available.width() && restored.height() <= available.height());
        QVERIFY(available.contains(restored.frameGeometry().topLeft()));
    }
};

KELMIKO_TEST_MAIN(tst_Faults)
#include "tst_faults.moc"
