// The splash screen and the about box: the usage count, the resource module
// and its failures, the memory figures and the links.
#include "support/RunForms.h"
#include "support/TestSupport.h"

#include "app/Main.h"
#include "app/SlashSource.h"
#include "app/Startup.h"
#include "app/tietoja.h"
#include "components/LinkLabel.h"
#include "core/TRegistry.h"
#include "platform/EarlySplash.h"
#include "platform/MemoryStatus.h"
#include "platform/Modules.h"
#include "platform/ResourceModule.h"
#include "settings/SettingsKey.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <memory>
#include <optional>

#include <fcntl.h>
#include <unistd.h>

namespace {

// Compared in full for the splash screen and the about box, which must both give this text when
// the module cannot be loaded.
const QString ModuleMissing = QStringLiteral("Virhe ladattaessa KelmikoRes.dll tiedostoa\r\nAsenna ohjelma uudestaan!");

// The usage count as a run left it; empty: no settings key at all.
void storeRunCount(std::optional<int> runs)
{
    // The key is opened with creation allowed, so a call without a number still leaves a key, one
    // without the count. To have no key at all a test must not call this.
    TRegistry registry;
    registry.OpenKey(SettingsKey::Path, true);
    if (runs)
        registry.WriteInteger(SettingsKey::Kertaa, *runs);
    registry.CloseKey();
}

// Gives nothing both for an absent key and for a key without the count. The key is opened without
// creating it, so looking does not change what the test is about to check.
std::optional<int> storedRunCount()
{
    TRegistry registry;
    if (!registry.OpenKey(SettingsKey::Path, false) || !registry.ValueExists(SettingsKey::Kertaa))
        return std::nullopt;
    return registry.ReadInteger(SettingsKey::Kertaa);
}

// MemFree and Buffers are fixed small amounts, so the expected load comes out only if MemAvailable
// is the figure used.
QString meminfo(quint64 totalKb, quint64 availableKb)
{
    return QStringLiteral("MemTotal:       %1 kB\nMemFree:         1024 kB\nMemAvailable:   %2 kB\n"
                          "Buffers:           64 kB\n")
        .arg(totalKb)
        .arg(availableKb);
}

} // namespace

class tst_SplashAbout : public TestSupport::TestCase
{
    Q_OBJECT

    QTemporaryDir m_folder;

    // Ends the whole run when the file cannot be written: a QVERIFY in a helper would leave only
    // the helper, and the test would go on without its file.
    QString writeFile(const QString &name, const QByteArray &bytes)
    {
        const QString path = m_folder.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
            qFatal("cannot write the fixture %s", qPrintable(path));
        return path;
    }

    // Writes the same file every time, so a second call in one test changes the figures the next
    // reading finds.
    void useMeminfo(quint64 totalKb, quint64 availableKb)
    {
        MemoryStatus::setMeminfoPath(writeFile(QStringLiteral("meminfo"), meminfo(totalKb, availableKb).toLatin1()));
    }

    // A module folder holding nothing, or a file by the module's name that
    // is not a resource file.
    QString brokenModuleFolder(bool withFile)
    {
        // The two cases have folders of their own, so the damaged file never turns up in the
        // folder that should be empty.
        const QString folder = m_folder.filePath(withFile ? QStringLiteral("damaged") : QStringLiteral("empty"));
        QDir().mkpath(folder);
        if (withFile) {
            QFile file(folder + QLatin1Char('/') + ResourceModule::FileName);
            if (!file.open(QIODevice::WriteOnly) || file.write("MZ not a resource file") < 0)
                qFatal("cannot write the damaged module");
        }
        return folder;
    }

    // Shown as start-up shows it, freed after the test as the main window would.
    static TSplash *showSplash()
    {
        auto *splash = new TSplash;
        // Startup::Splash carries the ownership: either the main window frees the splash screen
        // and clears the pointer, or cleanup() deletes what is left.
        Startup::Splash = splash;
        splash->showPainted();
        return splash;
    }

private slots:
    void init()
    {
        TestCase::init();
        // A module loaded by an earlier test would go on serving its pictures, and the tests that
        // point to a broken folder would never see a failure.
        ResourceModule::Unload();
        MemoryStatus::setMeminfoPath(QString());
        // The default locale belongs to the whole process and one test changes it; the others
        // expect figures grouped as in 131,072.
        QLocale::setDefault(QLocale::c());
    }

    void cleanup()
    {
        TestCase::cleanup();
        // Clears the pointer before deleting, so nothing run by the destructor can reach a
        // half-destroyed splash screen. A null pointer, left when the main window freed it, is
        // fine here.
        delete std::exchange(Startup::Splash, nullptr);
    }

    // --- The splash screen ---------------------------------------------------

    void splashShowsPictureAndUsageCount_data()
    {
        QTest::addColumn<bool>("keyExists");
        QTest::addColumn<std::optional<int>>("stored");
        QTest::addColumn<QString>("label");
        QTest::addColumn<std::optional<int>>("storedAfter");

        // splashCountText() without a number is the label as designed. With no key the splash
        // screen leaves that text alone and stores nothing.
        QTest::newRow("first run: no settings key")
            << false << std::optional<int>() << splashCountText() << std::optional<int>();
        // Showing the splash screen does not add to the count: 1 is shown and 1 is still stored
        // afterwards.
        QTest::newRow("second run") << true << std::optional(1) << splashCountText(1) << std::optional(1);
        QTest::newRow("many runs") << true << std::optional(99999) << splashCountText(99999) << std::optional(99999);
        // A negative count is shown as 0 and also written back as 0; in the next row a count that
        // is absent is treated the same way.
        QTest::newRow("stored -5 is reset to 0") << true << std::optional(-5) << splashCountText(0) << std::optional(0);
        QTest::newRow("key without the count")
            << true << std::optional<int>() << splashCountText(0) << std::optional(0);
    }

    void splashShowsPictureAndUsageCount()
    {
        QFETCH(bool, keyExists);
        QFETCH(std::optional<int>, stored);
        QFETCH(QString, label);
        QFETCH(std::optional<int>, storedAfter);
        // Skipped for the first row, since any call would create the key whose absence is being
        // tested.
        if (keyExists)
            storeRunCount(stored);

        TSplash *splash = showSplash();

        QVERIFY(splash->isVisible());
        QVERIFY(splash->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(splash->windowFlags().testFlag(Qt::FramelessWindowHint));
        QCOMPARE(splash->size(), QSize(440, 285));
        QCOMPARE(splash->lblKertaa->text(), label);
        // Shown in full, centred on its usual place.
        QVERIFY(splash->lblKertaa->fontMetrics().horizontalAdvance(label) <= splash->lblKertaa->width());
        // The middle of a whole-number rectangle is rounded, so one pixel either way is allowed.
        // The label may take a different width for a long count like 99999 but has to keep its
        // middle at 180.
        QVERIFY(qAbs(splash->lblKertaa->geometry().center().x() - 180) <= 1);
        QCOMPARE(splash->lblKertaa->y(), 245);
        const QPixmap picture = splash->Image1->pixmap();
        QVERIFY(!picture.isNull());
        // The size is compared in device independent units, so the check also holds on a screen
        // with a higher pixel ratio.
        QCOMPARE(picture.deviceIndependentSize().toSize(), QSize(440, 285));
        QCOMPARE(storedRunCount(), storedAfter);
        QCOMPARE(TRegistry().KeyExists(SettingsKey::Path), keyExists); // never created by the splash
    }

    // At ratio 2.0 the start picture must have 880 by 570 real pixels and still take up 440 by 285
    // in the layout. A normal picture merely stretched by the screen would fail the first of
    // these.
    void splashPicturesAreSharpOnDenseScreens()
    {
        QVERIFY(ResourceModule::Load());
        for (const auto &[name, size] :
             {std::pair{"BITMAP_START", QSize(440, 285)}, std::pair{"BITMAP_ANI", QSize(124, 92)}}) {
            const QPixmap normal = ResourceModule::Bitmap(QString::fromLatin1(name), 1.0);
            const QPixmap dense = ResourceModule::Bitmap(QString::fromLatin1(name), 2.0);
            QCOMPARE(normal.size(), size);
            QCOMPARE(dense.size(), size * 2);
            QCOMPARE(dense.deviceIndependentSize().toSize(), size);
        }
    }

    // Missing, or there but not a resource file: the program's message over
    // the splash, once; the picture stays empty and the label as designed.
    void splashWithoutTheModuleTellsOnceAndStartGoesOn_data()
    {
        QTest::addColumn<bool>("damaged");
        QTest::newRow("no module file") << false;
        QTest::newRow("damaged module file") << true;
    }

    void splashWithoutTheModuleTellsOnceAndStartGoesOn()
    {
        QFETCH(bool, damaged);
        // The folder has to be set before the splash screen is shown, because showing it is what
        // loads the module.
        Modules::setDirectory(brokenModuleFolder(damaged));
        // A stored 3 would show in the label if the count were still read after the failure; the
        // designed text proves that step was left out.
        storeRunCount(3);
        script().expectMessage(QStringLiteral("Virhe!"));

        TSplash *splash = showSplash();

        QCOMPARE(script().messages.size(), 1);
        QCOMPARE(script().messages[0].text, ModuleMissing);
        QCOMPARE(script().messages[0].icon, QMessageBox::Critical);
        QCOMPARE(script().messages[0].buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        QVERIFY(splash->isVisible());
        QVERIFY(splash->Image1->pixmap().isNull());
        QCOMPARE(splash->lblKertaa->text(), splashCountText());
    }

    // Here the module loads and only the picture is absent. The message has another title and
    // names the resource, and again the stored 3 does not reach the label.
    void splashWithAModuleWithoutItsPictureReportsItAndKeepsTheDesignText()
    {
        Modules::setDirectory(QStringLiteral(KELMIKO_TEST_PICTURELESS_RES_DIR));
        storeRunCount(3);
        script().expectMessage(QStringLiteral("Kelmiko 2.0"));

        TSplash *splash = showSplash();

        QCOMPARE(script().messages.size(), 1);
        QVERIFY2(script().messages[0].text.contains(QStringLiteral("BITMAP_START")),
                 qPrintable(script().messages[0].text));
        QVERIFY(splash->isVisible());
        QCOMPARE(splash->lblKertaa->text(), splashCountText());
    }

    void splashStaysUntilTheMainWindowShowsAndStepsAsideForAnError()
    {
        TSplash *splash = showSplash();
        // The pointer turns null when the splash screen is destroyed, so its end can be checked
        // without touching freed memory.
        QPointer<TSplash> watched(splash);

        // An error box during start-up must not wait hidden under it.
        QDialog error;
        error.setModal(true);
        // Showing any modal dialog is enough to hide the splash screen, which stays on top of
        // other windows and would cover the box.
        error.show();
        QVERIFY(!splash->isVisible());
        error.hide();

        // Building the main window's forms frees the splash screen and clears Startup::Splash, so
        // cleanup() finds nothing to delete.
        TestSupport::RunForms forms;
        QVERIFY(watched.isNull());
        QCOMPARE(Startup::Splash, nullptr);
    }

    // The launcher hands over the write end of a pipe to the process that
    // keeps its picture; the splash screen closes it once it is painted, and
    // nothing started meanwhile inherits it.
    void splashTakesTheLaunchersPictureAwayOncePainted()
    {
        int ends[2]; // the keeper reads ends[0]
        QCOMPARE(pipe(ends), 0);
        // pipe() gives the read end first. After the swap ends[0] is the write end handed to the
        // program, and ends[1] is the one the test reads in the keeper's place.
        std::swap(ends[0], ends[1]);
        qputenv("KELMIKO_EARLY_SPLASH_FD", QByteArray::number(ends[0]));
        // Takes the descriptor over from the environment and removes the variable, so a process
        // started later does not find a number that means nothing to it.
        EarlySplash::adopt();
        QVERIFY(EarlySplash::isShown());
        QVERIFY(qEnvironmentVariableIsEmpty("KELMIKO_EARLY_SPLASH_FD"));
        // Were a child process to inherit the write end, the keeper would see no end of file until
        // that child had closed it too.
        QVERIFY(fcntl(ends[0], F_GETFD) & FD_CLOEXEC);

        showSplash();

        QVERIFY(!EarlySplash::isShown());
        char byte = 0;
        // A read of 0 bytes means that no write end is open any more. If the splash screen had not
        // closed its end, this call would block and not fail.
        QCOMPARE(read(ends[1], &byte, 1), ssize_t(0)); // the keeper sees the end
        close(ends[1]);
    }

    // The number in the variable belongs to an ordinary file and not to a pipe. adopt() must
    // refuse it, and close() must then not close a descriptor it never took.
    void aStrayDescriptorNumberIsLeftAlone()
    {
        QFile file(m_folder.filePath(QStringLiteral("kept")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        qputenv("KELMIKO_EARLY_SPLASH_FD", QByteArray::number(file.handle()));
        EarlySplash::adopt();
        QVERIFY(!EarlySplash::isShown());
        EarlySplash::close();
        QVERIFY(fcntl(file.handle(), F_GETFD) >= 0);
        // The text is 10 bytes long, so the file must take all of it.
        QCOMPARE(file.write("still open"), qint64(10));
    }

    // --- The about box -------------------------------------------------------

    void memoryFiguresGroupThousandsAsTheLocaleDoes_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("physMem");

        QTest::newRow("C") << QLocale::c() << "65,536 KB";
        QTest::newRow("English") << QLocale(QLocale::English, QLocale::UnitedStates) << "65,536 KB";
        // Finnish groups thousands with a no-break space, U+00A0, which an ordinary space in the
        // expected text would not match.
        QTest::newRow("Finnish") << QLocale(QLocale::Finnish, QLocale::Finland) << QStringLiteral("65\u00a0536 KB");
        QTest::newRow("German") << QLocale(QLocale::German, QLocale::Germany) << "65.536 KB";
    }

    void memoryFiguresGroupThousandsAsTheLocaleDoes()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, physMem);
        // 16384 kB of 65536 are available, so 49152 are in use: 49152 / 65536 is 75 %.
        useMeminfo(65536, 16384);
        QLocale::setDefault(locale);

        TAboutBox box;
        // The labels hold a plain 0 until the box is shown, which proves that showing it fills
        // them in.
        QCOMPARE(box.PhysMem->text(), QStringLiteral("0"));
        QCOMPARE(box.FreeRes->text(), QStringLiteral("0"));
        box.show();

        QCOMPARE(box.PhysMem->text(), physMem);
        QCOMPARE(box.FreeRes->text(), QStringLiteral("75 %"));
    }

    void meminfoIsReadAsTheKernelWritesIt_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<qint64>("totalBytes");
        QTest::addColumn<int>("load");

        // The total is given in bytes: 1000 kB is 1024000. With 400 kB available, 600 of 1000 are
        // in use, a load of 60.
        QTest::newRow("available given") << QByteArray("MemTotal: 1000 kB\nMemFree: 100 kB\nMemAvailable: 400 kB\n")
                                         << qint64(1024000) << 60;
        // Without MemAvailable the sum of free, buffers and cache takes its place: 100 + 50 + 250
        // is 400 kB, and the load is 60 again.
        QTest::newRow("old kernel: free, buffers and cache")
            << QByteArray("MemTotal: 1000 kB\nMemFree: 100 kB\nBuffers: 50 kB\nCached: 250 kB\n") << qint64(1024000)
            << 60;
        QTest::newRow("nothing in use") << QByteArray("MemTotal: 8 kB\nMemAvailable: 8 kB\n") << qint64(8192) << 0;
        QTest::newRow("all in use") << QByteArray("MemTotal: 8 kB\nMemAvailable: 0 kB\n") << qint64(8192) << 100;
        // Matching by the start of the name would take the 5 kB of MemTotalX. The right total is
        // 2048 * 1024 = 2097152 bytes, half of it in use.
        QTest::newRow("a lookalike name is not the total")
            << QByteArray("MemTotalX: 5 kB\nMemTotal: 2048 kB\nMemAvailable: 1024 kB\n") << qint64(2097152) << 50;
        // A total of -1 marks the rows where no status may come back; their load of 0 is never
        // compared.
        QTest::newRow("no total") << QByteArray("MemFree: 100 kB\n") << qint64(-1) << 0;
        QTest::newRow("garbled total") << QByteArray("MemTotal: lots kB\n") << qint64(-1) << 0;
    }

    void meminfoIsReadAsTheKernelWritesIt()
    {
        QFETCH(QByteArray, text);
        QFETCH(qint64, totalBytes);
        QFETCH(int, load);

        const std::optional<TMemoryStatus> status = MemoryStatus::fromMeminfo(text);
        // Checked before anything is read from the status, and the test ends here for the rows
        // that expect none.
        QCOMPARE(status.has_value(), totalBytes >= 0);
        if (!status)
            return;
        QCOMPARE(qint64(status->dwTotalPhys), totalBytes);
        QCOMPARE(status->dwMemoryLoad, load);
    }

    void theRealMeminfoGivesFigures()
    {
        // init() has taken back any path set by an earlier test, so this reads the system's own
        // file. Its figures vary, so only their ranges are checked.
        const std::optional<TMemoryStatus> status = MemoryStatus::GlobalMemoryStatus();
        QVERIFY(status);
        QVERIFY(status->dwTotalPhys > 0);
        QVERIFY(status->dwMemoryLoad >= 0 && status->dwMemoryLoad <= 100);
    }

    void timerRefreshesTheFiguresEverySecondShownOrNot()
    {
        useMeminfo(65536, 16384);
        // The timer runs from construction, so the figures fill in without the box ever being
        // shown.
        TAboutBox box; // never shown
        QCOMPARE(box.Timer1->interval(), 1000);
        QVERIFY(box.Timer1->isActive());

        // Three seconds leave room for a late tick of the one-second timer on a busy machine.
        QTRY_COMPARE_WITH_TIMEOUT(box.FreeRes->text(), QStringLiteral("75 %"), 3000);
        // The file is rewritten under the running timer: 65536 of 131072 kB available gives 50 %,
        // and the next tick has to pick it up.
        useMeminfo(131072, 65536);
        QTRY_COMPARE_WITH_TIMEOUT(box.FreeRes->text(), QStringLiteral("50 %"), 3000);
        QCOMPARE(box.PhysMem->text(), QStringLiteral("131,072 KB"));

        // A figure that cannot be read keeps what was shown.
        MemoryStatus::setMeminfoPath(m_folder.filePath(QStringLiteral("gone")));
        // Calls the timer's handler directly, so the failed reading is certain to have happened
        // before the label is checked.
        box.Timer1Timer();
        QCOMPARE(box.FreeRes->text(), QStringLiteral("50 %"));
    }

    void aboutBoxShowsItsPictureAndTexts()
    {
        TAboutBox box;
        box.show();
        QCOMPARE(box.windowTitle(), QStringLiteral("Tietoja Kelmikostä"));
        QCOMPARE(box.Label1->text(), QStringLiteral("Versio 2.0"));
        const QPixmap picture = box.Image1->pixmap();
        QVERIFY(!picture.isNull());
        QCOMPARE(picture.deviceIndependentSize().toSize(), QSize(124, 92));
        // These are least sizes: the box may grow when the fonts in use need more room.
        QVERIFY(box.width() >= 357 && box.height() >= 243);
        // Only labels lying directly on the box are looked at, not those inside its child widgets.
        for (const QLabel *text : box.findChildren<QLabel *>(Qt::FindDirectChildrenOnly)) // none cut off
            QVERIFY2(text->width() >= text->sizeHint().width(), qPrintable(text->objectName()));
        for (const TLinkLabel *link : {box.LinkLabel1, box.LinkLabel2}) {
            QCOMPARE(link->cursor().shape(), Qt::PointingHandCursor);
            QVERIFY(!link->toolTip().isEmpty());
        }
    }

    void linksOpenThroughTheShell()
    {
        TAboutBox box;
        box.show();
        QTest::mouseClick(box.LinkLabel1, Qt::LeftButton);
        QTest::mouseClick(box.LinkLabel2, Qt::LeftButton);

        QCOMPARE(script().openedUrls.size(), 2);
        // The mail link is compared with the address constant, while the other must open the very
        // text it shows, so the label and its target cannot drift apart.
        QCOMPARE(script().openedUrls[0].toString(), QStringLiteral("mailto:") + MakerLinks::MailTo);
        QCOMPARE(script().openedUrls[1].toString(), box.LinkLabel2->text());
        QCOMPARE(script().openedUrls[1].scheme(), QStringLiteral("https"));
    }

    void aboutBoxWithoutTheModuleTellsAtEveryShowingAndStillOpens()
    {
        Modules::setDirectory(brokenModuleFolder(false));
        TAboutBox box;
        // A failed load is not remembered: the second showing tries again and tells again. One
        // answer is queued per round, and the message count has to match the number of the round.
        for (int showing = 1; showing <= 2; ++showing) {
            script().expectMessage(QStringLiteral("Virhe!"));
            box.show();
            QVERIFY(box.isVisible());
            QCOMPARE(script().messages.size(), showing);
            QCOMPARE(script().messages.last().text, ModuleMissing);
            QVERIFY(box.Image1->pixmap().isNull());
            box.hide();
        }
    }

    void aboutBoxWithAModuleWithoutItsPictureReportsIt()
    {
        Modules::setDirectory(QStringLiteral(KELMIKO_TEST_PICTURELESS_RES_DIR));
        // Readable figures are provided, so a PhysMem of 0 means the show handler stopped at the
        // picture and not that the memory could not be read. It is checked right after showing,
        // before the timer comes round.
        useMeminfo(65536, 16384);
        TAboutBox box;
        script().expectMessage(QStringLiteral("Kelmiko 2.0"));
        box.show();
        QVERIFY(box.isVisible());
        QVERIFY2(script().messages.value(0).text.contains(QStringLiteral("BITMAP_ANI")),
                 qPrintable(script().messages.value(0).text));
        QCOMPARE(box.PhysMem->text(), QStringLiteral("0")); // the rest of the show handler is skipped
    }

    void helpMenuShowsTheAboutBoxAndOkEscapeAndEnterCloseIt_data()
    {
        QTest::addColumn<int>("how");
        QTest::newRow("OK") << 0;
        QTest::newRow("Escape") << 1;
        QTest::newRow("Enter") << 2;
    }

    void helpMenuShowsTheAboutBoxAndOkEscapeAndEnterCloseIt()
    {
        QFETCH(int, how);
        TestSupport::RunForms forms;
        // Set inside the dialog handler and checked after the command, because a check that fails
        // in the lambda ends only the lambda. If the dialog never opens, it stays false and the
        // test fails.
        bool closed = false;
        script().expectDialog(QStringLiteral("AboutBox"), [&](QDialog *dialog) {
            return TestSupport::runShown(dialog, [&](QDialog *d) {
                auto *box = qobject_cast<TAboutBox *>(d);
                QVERIFY(box);
                QVERIFY(!box->Image1->pixmap().isNull());
                if (how == 0)
                    QTest::mouseClick(box->OKButton, Qt::LeftButton);
                else
                    QTest::keyClick(box, how == 1 ? Qt::Key_Escape : Qt::Key_Return);
                closed = !box->isVisible();
                // All three ways end with Rejected, the OK button too, so a caller cannot learn
                // from the result how the box was closed.
                QCOMPARE(box->result(), int(QDialog::Rejected));
            });
        });
        forms.window().Action(QStringLiteral("HelpAboutItem"))->trigger();
        QVERIFY(closed);
    }
};

KELMIKO_TEST_MAIN(tst_SplashAbout)
#include "tst_splashabout.moc"
