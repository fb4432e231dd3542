/*
 * Tests the image tag's text and the picture browser, from listing a folder to showing a preview.
 * For each test init() makes a new picture folder, names it as the project panel's folder through
 * a stub frame, and creates the browser that the dialogs open through the global KuvanKatseDlg.
 * Tests write small pictures there, select or click one, wait for the decoding to end, and then
 * read the preview and the path label. Expected messages and dialogs are queued before the step
 * that brings them up. Files that could block or exhaust the decoder are read in a separate
 * process, so that a hang or a crash there fails one row and not the whole run.
 */
#include "support/TagCases.h"
#include "support/TestSupport.h"

#include "components/DirectoryList.h"
#include "editor/TFrame.h"
#include "markup/Kuvad.h"
#include "markup/body.h"
#include "markup/kuva.h"
#include "moduleapi/NViewLibApi.h"
#include "platform/Modules.h"

#include <QBuffer>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QTemporaryDir>
#include <QToolButton>

#include <memory>
#include <sys/stat.h>

using TestSupport::TagSettings;

namespace {

// A frame with nothing but a project panel folder.
class PanelFrame final : public TFrame
{
public:
    // Written directly by the tests; PanelFolder() hands it to the browser, which is how a test
    // chooses the folder that opens.
    QString folder;

    QWidget *FrameWindow() override { return nullptr; }
    TDocumentWindow *ActiveDocument() const override { return nullptr; }
    void InsertText(const QString &) override { }
    void OpenFile(const QString &, bool) override { }
    TDocumentWindow *CreateMDIChild(const QString &) override { return nullptr; }
    void UpdateMenuItems(bool) override { }
    void SaveDocumentUnder(TDocumentWindow *, const QString &) override { }
    QString PanelFolder() const override { return folder; }
    void UpdateFileList() override { }
    void SetPanelFolder(const QString &panel) override { folder = panel; }
    void AddProjectNode(const QString &) override { }
    void EnableCommands(const QStringList &) override { }
};

// A failed QVERIFY2 here returns from this helper only; the test is marked failed but its caller
// runs on. The file is flushed and closed when the helper ends, so it can be read right after.
void writeFile(const QString &path, const QByteArray &data)
{
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
    file.write(data);
}

// A GIF of one colour whose headers claim this size; its picture data is
// that of a 1 x 1 picture.
QByteArray gif(quint16 width, quint16 height)
{
    // Two bytes for each number, low byte first: 60000 is 0xEA60 and is written as 60 EA.
    const auto size = [](quint16 w, quint16 h) {
        QByteArray bytes;
        for (const quint16 value : {w, h})
            bytes.append(char(value & 0xFF)).append(char(value >> 8));
        return bytes;
    };
    // The lengths are given because the literals hold null bytes, at which a plain QByteArray
    // would stop. The size is written twice, so that both headers agree. The file is 35 bytes (6 +
    // 4 + 9 + 5 + 4 + 7) whatever size it claims.
    return QByteArray("GIF89a") + size(width, height) + QByteArray("\x80\x00\x00\xFF\x00\x00\x00\x00\x00", 9)
        + QByteArray(",\x00\x00\x00\x00", 5) + size(width, height) + QByteArray("\x00\x02\x02\x44\x01\x00;", 7);
}

// Unlike gif(), this encodes a picture that really has the size asked for, so a large one also
// takes real work to decode.
QByteArray jpeg(int width, int height)
{
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "JPG");
    return data;
}

} // namespace

// The image dialog's text, and the image browser that both the image and the
// body dialog browse with.
class tst_ImageDialog : public TestSupport::TestCase
{
    Q_OBJECT

    std::unique_ptr<TKuvanKatseDlg> browser;
    // Main frame from init() to cleanup(), so it is a member and outlives the browser of each
    // test.
    PanelFrame frame;
    std::unique_ptr<QTemporaryDir> folder; // of the pictures, new for each test

    // Valid only between init() and cleanup(), as the browser is made anew for each test.
    TKuvanKatseDlg &b() { return *browser; }

    // Changing the current item starts the decoding, and QTRY_VERIFY runs the event loop until it
    // is over, so the preview can be checked on return. The match is exact and takes letter case
    // into account.
    void select(const QString &name)
    {
        const QList<QListWidgetItem *> found = b().FileListBox1->findItems(name, Qt::MatchExactly);
        QVERIFY2(found.size() == 1, qPrintable(name));
        b().FileListBox1->setCurrentItem(found.first());
        QTRY_VERIFY(!b().isDecoding());
    }

    // Goes through real mouse events, so the browser must be on screen: call showBrowser() first.
    // visualItemRect() is in the viewport's coordinates, which is why the click is sent there and
    // not to the list.
    void clickOn(const QString &name)
    {
        const QList<QListWidgetItem *> found = b().FileListBox1->findItems(name, Qt::MatchExactly);
        QVERIFY2(found.size() == 1, qPrintable(name));
        QListWidget *list = b().FileListBox1;
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found.first()).center());
        QTRY_VERIFY(!b().isDecoding());
    }

    QStringList listed() const
    {
        QStringList names;
        for (int i = 0; i < browser->FileListBox1->count(); ++i)
            names << browser->FileListBox1->item(i)->text();
        return names;
    }

    // "putki.gif", a link to a named pipe, and "nolla.jpg", a link to /dev/zero.
    void linksToSpecialFiles()
    {
        // The pipe itself has no picture extension, so only the link to it can pass for a picture
        // by name. With no writer, opening it for reading would block, and /dev/zero never comes
        // to an end.
        QVERIFY(::mkfifo(QFile::encodeName(folder->filePath("putki")).constData(), 0600) == 0);
        QVERIFY(QFile::link(folder->filePath("putki"), folder->filePath("putki.gif")));
        QVERIFY(QFile::link("/dev/zero", folder->filePath("nolla.jpg")));
    }

    // Tests that use this do not call SetDirectory(): showing the browser lists the panel's
    // folder, so their files must be written before it.
    void showBrowser()
    {
        b().show();
        QVERIFY(QTest::qWaitForWindowExposed(&b()));
    }

    bool previewIsEmpty() const { return browser->Image1->pixmap().isNull(); }

private slots:
    // The frame and its folder are set before the browser is made. Replacing the folder also
    // deletes the one of the test before, with its pictures.
    void init()
    {
        TestCase::init();
        folder = std::make_unique<QTemporaryDir>();
        setMainFrame(&frame);
        frame.folder = folder->path();
        browser = std::make_unique<TKuvanKatseDlg>();
        KuvanKatseDlg = browser.get();
    }

    // Undoes init() in reverse: the browser goes while the frame is still set, and the base class
    // comes last.
    void cleanup()
    {
        browser.reset();
        setMainFrame(nullptr);
        TestCase::cleanup();
    }

    void text_data()
    {
        TestSupport::addTagTextColumns();
        const Tag::Form *kuva = &TdlgKuva::Table();
        QTest::newRow("address only") << kuva << TagSettings{{"txtKuva", "kuvat/logo.gif"}}
                                      << "<IMG SRC=\"kuvat/logo.gif\">";
        QTest::newRow("with a link, one line")
            << kuva << TagSettings{{"txtKuva", "a.gif"}, {"txtLinkki", "index.htm"}, {"txtAlt", "Koti"}}
            << "<A HREF=\"index.htm\"><IMG SRC=\"a.gif\" ALT=\"Koti\"></A>";
        QTest::newRow("alignment not in the list")
            << kuva << TagSettings{{"txtKuva", "a.gif"}, {"cmbKohdistus", "center"}}
            << "<IMG SRC=\"a.gif\" ALIGN=\"center\">";
        // The settings are listed in nearly the opposite order to the tag, so the row would fail
        // if their order had any effect. Without txtLinkki there is no A element around the
        // picture.
        QTest::newRow("every attribute, in the fixed order")
            << kuva
            << TagSettings{{"cmbYksikko", "pixels"},
                           {"txtReuna", "0"},
                           {"txtPysty", "2"},
                           {"txtKorkeus", "30"},
                           {"txtLeveys", "40"},
                           {"txtVaaka", "3"},
                           {"cmbTyhja", "all"},
                           {"cmbKohdistus", "top"},
                           {"txtAlt", "Kuva"},
                           {"txtKohde", "_top"},
                           {"txtXalt", "x.gif"},
                           {"txtLow", "low.gif"},
                           {"txtKuva", "/kuvat/Iso Kuva.JPG"}}
            << "<IMG SRC=\"/kuvat/Iso Kuva.JPG\" LOWSRC=\"low.gif\" X-ALTSRC=\"x.gif\" TARGET=\"_top\" ALT=\"Kuva\" "
               "ALIGN=\"top\" CLEAR=\"all\" HSPACE=\"3\" WIDTH=\"40\" HEIGHT=\"30\" VSPACE=\"2\" BORDER=\"0\" "
               "UNITS=\"pixels\">";
        // The opening "<IMG SRC=" belongs to the picture field and goes with it, while the other
        // attributes and the closing ">" stay. A single space counts as a value, so ALT is
        // written.
        QTest::newRow("empty picture field keeps the rest")
            << kuva << TagSettings{{"txtLinkki", "a.htm"}, {"txtAlt", " "}} << "<A HREF=\"a.htm\"> ALT=\" \"></A>";
        // The closing ">" depends on no field; "</A>" appears only with a link.
        QTest::newRow("everything empty") << kuva << TagSettings{} << ">";
    }

    void text() { TestSupport::compareTagText(); }

    // OK takes the selected file's full path, also the empty text; Peruuta
    // leaves the field as it was. Both dialogs that browse for folder->
    void browsingFromEitherDialog_data()
    {
        QTest::addColumn<QString>("dialogName");
        QTest::addColumn<QString>("button");
        QTest::newRow("image dialog") << "dlgKuva"
                                      << "btnSelaa";
        QTest::newRow("body dialog") << "dlgBody"
                                     << "SpeedButton1";
    }

    void browsingFromEitherDialog()
    {
        QFETCH(QString, dialogName);
        QFETCH(QString, button);
        writeFile(folder->filePath("kissa.jpg"), jpeg(8, 6));
        // Held by the base class so that the same steps run on both dialogs; only the name of the
        // browse button differs, and both keep the path in txtKuva.
        std::unique_ptr<TTagDialog> dialog;
        if (dialogName == "dlgKuva")
            dialog = std::make_unique<TdlgKuva>();
        else
            dialog = std::make_unique<TdlgBody>();
        auto *browse = dialog->control<QToolButton>(button);
        auto *field = dialog->control<QLineEdit>("txtKuva");
        field->setText("vanha.gif");

        // The file is selected before the dialog is rejected, so the unchanged field shows that
        // cancelling drops even a made selection.
        script().expectDialog("KuvanKatseDlg", TestSupport::reject([this](QDialog *) { select("kissa.jpg"); }));
        browse->click();
        QCOMPARE(field->text(), QString("vanha.gif"));

        script().expectDialog("KuvanKatseDlg", TestSupport::accept([this](QDialog *) { select("kissa.jpg"); }));
        browse->click();
        QCOMPARE(field->text(), QDir(folder->path()).filePath("kissa.jpg"));

        // Showing again lists the folder afresh, with nothing selected.
        script().expectDialog("KuvanKatseDlg", TestSupport::accept());
        browse->click();
        // Accepting with nothing selected clears the field: the path of kissa.jpg from the step
        // before must not linger.
        QCOMPARE(field->text(), QString());
    }

    void opensInTheProjectPanelsFolderEachTime()
    {
        QTemporaryDir other;
        writeFile(other.filePath("toinen.gif"), gif(1, 1));
        writeFile(folder->filePath("eka.gif"), gif(1, 1));
        QStringList listed;
        // Runs while the dialog is open and copies the names out. It clears the list first, as it
        // is used for both openings.
        const auto listing = [&listed](QDialog *d) {
            auto *list = d->findChild<QListWidget *>("FileListBox1");
            listed.clear();
            for (int i = 0; i < list->count(); ++i)
                listed << list->item(i)->text();
        };
        script().expectDialog("KuvanKatseDlg", TestSupport::reject(listing));
        ChooseImageFile(nullptr);
        QCOMPARE(listed, QStringList{"eka.gif"});
        QCOMPARE(b().Directory(), folder->path());

        // Only the frame's answer changes here, the browser is the same object: it has to ask for
        // the panel's folder at each opening, not just when it is made.
        frame.folder = other.path();
        script().expectDialog("KuvanKatseDlg", TestSupport::reject(listing));
        ChooseImageFile(nullptr);
        QCOMPARE(listed, QStringList{"toinen.gif"});
        QCOMPARE(b().RzDirectoryListBox1->Directory(), other.path());
    }

    void listsJpegAndGifFilesInAnyLetterCase()
    {
        // All hold just "x", so the list goes by name and not by content. Of the near misses,
        // g.jpg.txt has the wrong last extension, f.jpeg is not among the accepted ones, and jpg
        // has no dot.
        for (const char *name : {"a.jpg", "B.JPG", "c.Gif", "d.gif", "e.png", "f.jpeg", "g.jpg.txt", "jpg"})
            writeFile(folder->filePath(name), "x");
        // A folder whose name fits the pattern must not be listed as a file.
        QVERIFY(QDir(folder->path()).mkdir("kansio.jpg"));
        b().SetDirectory(folder->path());
        QStringList listed;
        for (int i = 0; i < b().FileListBox1->count(); ++i)
            listed << b().FileListBox1->item(i)->text();
        // Sorted without regard to case: by character codes B.JPG would come before a.jpg.
        QCOMPARE(listed, QStringList({"a.jpg", "B.JPG", "c.Gif", "d.gif"}));
        // The drive box holds the mounted volumes, the root first.
        QCOMPARE(b().DriveComboBox1->itemText(0), QDir::rootPath());
    }

    void previewShowsThePictureAtItsOwnSize()
    {
        writeFile(folder->filePath("iso.JPG"), jpeg(900, 700));
        writeFile(folder->filePath("pieni.gif"), gif(3, 2));
        b().SetDirectory(folder->path());
        select("iso.JPG");
        QCOMPARE(b().Image1->pixmap().size(), QSize(900, 700));
        // The label takes the size of the picture as well, so the picture is neither scaled nor
        // cut to fit.
        QCOMPARE(b().Image1->size(), QSize(900, 700));
        QCOMPARE(b().lblTnimi->text(), folder->filePath("iso.JPG"));
        select("pieni.gif");
        QCOMPARE(b().Image1->pixmap().size(), QSize(3, 2));
    }

    // Each gives an empty preview, no message and the path in the label.
    void badPicturesLeaveAnEmptyPreview_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("data");
        const QByteArray good = jpeg(64, 48);
        QByteArray corrupt = good;
        // Bytes 2 to 41 are overwritten and the length is kept. The first two bytes stay, so the
        // file still starts as a JPEG does and the decoder has to find the damage further on.
        corrupt.replace(2, 40, QByteArray(40, '\x5A')); // the headers gone
        QTest::newRow("empty file") << "tyhja.jpg" << QByteArray();
        QTest::newRow("truncated JPEG") << "puolikas.jpg" << good.left(good.size() / 2);
        QTest::newRow("corrupt JPEG") << "rikki.jpg" << corrupt;
        // 3,600 million pixels claimed, far above the decoder's cap of 25 million.
        QTest::newRow("GIF claiming 60000 x 60000") << "pommi.gif" << gif(60000, 60000);
        QTest::newRow("not a picture") << "teksti.gif" << QByteArray("<HTML>ei kuva</HTML>");
    }

    void badPicturesLeaveAnEmptyPreview()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, data);
        writeFile(folder->filePath("hyva.gif"), gif(4, 4));
        writeFile(folder->filePath(name), data);
        b().SetDirectory(folder->path());
        // A good picture comes first, since an empty preview would otherwise prove nothing: it is
        // empty at the start too.
        select("hyva.gif");
        QVERIFY(!previewIsEmpty());
        select(name);
        QVERIFY(previewIsEmpty()); // the previous picture is gone too
        QCOMPARE(b().lblTnimi->text(), folder->filePath(name));
    }

    void unreadableFileLeavesAnEmptyPreview()
    {
        const QString path = folder->filePath("salainen.gif");
        writeFile(path, gif(2, 2));
        // Loaded while the test is still root: the user nobody may not reach the build folder.
        const Modules::Module decoder(QString::fromLatin1(NViewLibModule::ModuleName));
        // Without the module the preview would be empty for the wrong reason.
        QVERIFY2(decoder.isLoaded(), qPrintable(decoder.errorString()));
        // Root may read a file whatever its permissions say, so the refusal can only be seen as an
        // ordinary user.
        TestSupport::asUnprivilegedUser(
            [this, path] {
                // Leaves the write permission alone, so not even the owner can read the file.
                QVERIFY(QFile::setPermissions(path, QFileDevice::WriteOwner));
                b().SetDirectory(folder->path());
                select("salainen.gif");
                QVERIFY(previewIsEmpty());
                QCOMPARE(b().lblTnimi->text(), path);
            },
            {folder->path()});
    }

    // A click selects in two steps (current first, selected then): the
    // clicked picture is the one previewed and named.
    void mouseClickPreviewsAndNamesThePicture()
    {
        writeFile(folder->filePath("eka.gif"), gif(3, 2));
        writeFile(folder->filePath("toka.jpg"), jpeg(7, 5));
        showBrowser();
        clickOn("toka.jpg");
        QCOMPARE(b().lblTnimi->text(), folder->filePath("toka.jpg"));
        QCOMPARE(b().Image1->pixmap().size(), QSize(7, 5));
        clickOn("eka.gif");
        QCOMPARE(b().lblTnimi->text(), folder->filePath("eka.gif"));
        QCOMPARE(b().Image1->pixmap().size(), QSize(3, 2));
    }

    // Without the decoder: the focus entering the list selects nothing and
    // says nothing; each click on a file says it once.
    void missingDecoderIsToldOncePerClick()
    {
        QTemporaryDir modules;
        // An empty folder stands in for a missing module.
        Modules::setDirectory(modules.path());
        writeFile(folder->filePath("a.gif"), gif(2, 2));
        writeFile(folder->filePath("b.gif"), gif(2, 2));
        showBrowser();
        b().FileListBox1->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(b().FileListBox1->hasFocus());
        // Lets anything queued by the focus change run, so that a late message would be caught by
        // the next check.
        QCoreApplication::processEvents();
        QVERIFY(script().messages.isEmpty());
        script().expectMessage("Virhe!");
        clickOn("b.gif");
        // One message although a click selects in two steps: the second step must not try the
        // decoder again.
        QCOMPARE(script().messages.size(), 1);
        QCOMPARE(b().lblTnimi->text(), folder->filePath("b.gif"));
    }

    // A picture chosen while an earlier one is still decoding replaces it:
    // the earlier one never shows.
    void theLastChosenPictureIsShown()
    {
        // 6 million pixels, within the decoder's cap: it would be shown if nothing replaced it,
        // and it takes far longer to decode than the GIF of 3 x 2.
        writeFile(folder->filePath("iso.jpg"), jpeg(3000, 2000));
        writeFile(folder->filePath("pieni.gif"), gif(3, 2));
        b().SetDirectory(folder->path());
        // Set directly and not with select(), which would wait until this picture was decoded.
        b().FileListBox1->setCurrentItem(b().FileListBox1->findItems("iso.jpg", Qt::MatchExactly).first());
        select("pieni.gif");
        QCOMPARE(b().Image1->pixmap().size(), QSize(3, 2));
        QCOMPARE(b().lblTnimi->text(), folder->filePath("pieni.gif"));
    }

    // Named pipes and devices, also behind links, are no pictures to list.
    void onlyRegularFilesAreListed()
    {
        writeFile(folder->filePath("oikea.gif"), gif(1, 1));
        linksToSpecialFiles();
        QVERIFY(QFile::link(folder->filePath("oikea.gif"), folder->filePath("linkki.gif")));
        b().SetDirectory(folder->path());
        // A link to a regular file is listed under its own name; the links to the pipe and to the
        // device are left out although their names fit.
        QCOMPARE(listed(), QStringList({"linkki.gif", "oikea.gif"}));
    }

    // Files the browser may meet that are no GIF or JPEG it can afford,
    // decoded by the real module in a process capped at 4 GB more address
    // space: each gives no picture, the process ends (a blocked read would
    // not), and its memory grows by less than 48 MB. A small GIF shows the
    // process decodes at all.
    void hostileFilesAreRefusedCheaply_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("expected");
        const QString corpus = QStringLiteral(KELMIKO_TEST_PICTURE_CORPUS "/");
        QTest::newRow("small GIF") << corpus + "gif-4x4.gif"
                                   << "4x4";
        QTest::newRow("compressed SVG named .gif") << corpus + "svgz-bomb-named.gif"
                                                   << "none";
        QTest::newRow("SVG of 400 circles named .jpg") << corpus + "circles-8000.jpg"
                                                       << "none";
        // 8192 x 8192 is 67,108,864 pixels, over the cap of 25 million, so the claim alone must be
        // enough to refuse it.
        QTest::newRow("35-byte GIF claiming 8192 x 8192") << corpus + "gif-8192.gif"
                                                          << "none";
        QTest::newRow("PNG named .jpg") << corpus + "png-named.jpg"
                                        << "none";
        // This name and the two after it are relative and are looked up in the test's own folder;
        // the corpus rows give whole paths.
        QTest::newRow("link to a named pipe") << "putki.gif"
                                              << "none";
        QTest::newRow("link to /dev/zero") << "nolla.jpg"
                                           << "none";
        QTest::newRow("1.2 GB JPEG") << "valtava.jpg"
                                     << "none";
    }

    void hostileFilesAreRefusedCheaply()
    {
        QFETCH(QString, file);
        QFETCH(QString, expected);
        linksToSpecialFiles();
        QFile huge(folder->filePath("valtava.jpg"));
        QVERIFY(huge.open(QIODevice::WriteOnly));
        // A valid small JPEG at the start, with zeros after it once the file is resized: a decoder
        // that looked only at the beginning would find a picture.
        huge.write(jpeg(8, 8));
        QVERIFY(huge.resize(qint64(1200) << 20)); // sparse: no disk is used
        huge.close();

        QProcess probe;
        // absoluteFilePath() leaves the corpus paths as they are and puts the test folder before
        // the bare names. The last argument is the address space cap in MB.
        probe.start(KELMIKO_TEST_NVIEWLIB_PROBE,
                    {KELMIKO_TEST_MODULE_DIR, QDir(folder->path()).absoluteFilePath(file), "4096"});
        QVERIFY2(probe.waitForStarted(), qPrintable(probe.errorString()));
        // A blocked read would never return, so the wait has a limit of 60 seconds. The process is
        // killed and waited for before QFAIL, which leaves the function at once.
        if (!probe.waitForFinished(60000)) {
            probe.kill();
            probe.waitForFinished();
            QFAIL("the decoder did not return");
        }
        const QList<QByteArray> result = probe.readAllStandardOutput().trimmed().split(' ');
        // The probe prints two words, such as "none 812", and exits with 2 when it could not load
        // the module. A crash is not a normal exit. The count must be checked before result[0] and
        // result[1] are read.
        QVERIFY2(probe.exitStatus() == QProcess::NormalExit && probe.exitCode() == 0 && result.size() == 2,
                 probe.readAllStandardError().constData());
        QCOMPARE(QString(result[0]), expected);
        // In kB: 48 * 1024 is 49,152. The probe measures from its memory before the call to its
        // peak, so memory freed again before the end counts too.
        QVERIFY2(result[1].toLong() < 48 * 1024, result[1] + " kB more memory");
    }

    // A path of Finnish letters is handed over in the file system's encoding.
    void nonAsciiPathIsPreviewed()
    {
        const QString finnish = folder->filePath("Kesä öisin");
        QVERIFY(QDir().mkpath(finnish));
        // Both the folder and the file name have letters outside ASCII, and the folder has a space
        // as well.
        writeFile(finnish + "/Järvi.gif", gif(5, 3));
        b().SetDirectory(finnish);
        select("Järvi.gif");
        QCOMPARE(b().Image1->pixmap().size(), QSize(5, 3));
        QCOMPARE(b().lblTnimi->text(), finnish + "/Järvi.gif");
    }

    // A missing decoder, or one without its export, is reported at every
    // selection; the file can still be chosen.
    void missingDecoder_data()
    {
        QTest::addColumn<bool>("withoutExport");
        QTest::newRow("no module") << false;
        QTest::newRow("module without NViewLibLoad") << true;
    }

    void missingDecoder()
    {
        QFETCH(bool, withoutExport);
        QTemporaryDir modules;
        // A real module under the decoder's file name: it can be loaded, but looking up the export
        // fails.
        if (withoutExport)
            QVERIFY(QFile::copy(QStringLiteral(KELMIKO_TEST_PROBE_MODULE_DIR "/KelmikoProbe.so"),
                                modules.filePath("NViewLib.so")));
        Modules::setDirectory(modules.path());
        writeFile(folder->filePath("a.gif"), gif(2, 2));
        writeFile(folder->filePath("b.jpg"), jpeg(4, 4));
        b().SetDirectory(folder->path());
        // One message is queued for each selection, right before it, so the second failure must be
        // reported as well and not be remembered as already told.
        script().expectMessage("Virhe!");
        select("a.gif");
        script().expectMessage("Virhe!");
        select("b.jpg");
        QCOMPARE(script().messages.size(), 2);
        const TestSupport::ShownMessage message = script().messages.last();
        QCOMPARE(message.text, QString("Ohjelma ei löydä NViewLib.dll tiedostoa,\r\nAsenna ohjelma uudelleen!"));
        QCOMPARE(message.icon, QMessageBox::Critical);
        QCOMPARE(message.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        QVERIFY(previewIsEmpty());
        QCOMPARE(b().lblTnimi->text(), folder->filePath("b.jpg"));
        // FileName() gives the path even though nothing could be previewed, so OK can still hand
        // it to the dialog.
        QCOMPARE(b().FileName(), folder->filePath("b.jpg"));
    }
};

KELMIKO_TEST_MAIN(tst_ImageDialog)
#include "tst_imagedialog.moc"
