#include "support/TestSupport.h"

#include "TemplateForms.h"

#include "app/FileListBox.h"
#include "platform/TRegistry.h"
#include "platform/Windows1252.h"
#include "settings/SettingsKey.h"
#include "templates/TemplateStore.h"

#include <QDir>
#include <QRadioButton>

namespace {

enum class SaveKind { Normal, Template };

// Answers the save-format dialog: picks the kind of save and presses OK.
TestSupport::DialogScript pressOkWith(SaveKind kind)
{
    return TestSupport::accept([kind](QDialog *) {
        (kind == SaveKind::Template ? dlgTallenna->rbPohja : dlgTallenna->rbNormal)->setChecked(true);
        QTest::mouseClick(dlgTallenna->OKBtn, Qt::LeftButton);
    });
}

void writeTemplateFolderSetting(const QString &folder)
{
    TRegistry registry;
    QVERIFY(registry.OpenKey(SettingsKey::Path, true));
    registry.WriteString(SettingsKey::Template, folder);
    registry.CloseKey();
}

} // namespace

class tst_SaveAs : public TestSupport::TestCase
{
    Q_OBJECT

    TemplateForms f;
    TMainForm &w() { return *f.window; }

    bool isModified(TDocumentWindow *document) const { return document->RichEdit1->isModified(); }

    // Save As on the active document, answering both dialogs.
    void saveAs(SaveKind kind, const QString &path)
    {
        script().expectDialog("dlgTallenna", pressOkWith(kind));
        script().expectSaveFile(path);
        w().Action("FileSaveAsItem")->trigger();
    }

private slots:
    void init()
    {
        TestCase::init();
        f.create();
    }

    void cleanup()
    {
        f.destroy();
        TestCase::cleanup();
    }

    // A new document is saved in UTF-8 only when its text declares it, and
    // keeps the encoding of its first save; a page saved under a new name
    // keeps the encoding it was opened in.
    void saveKeepsOrDecidesTheEncoding_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("onDisk"); // empty: a new document
        QTest::addColumn<QByteArray>("saved");
        const QString declared = QString::fromUtf16(u"<meta charset=\"utf-8\">\n<P>päivä €</P>\n");
        const QString skeleton = QString::fromUtf16(
            u"<META HTTP-EQUIV=\"Content-type\" CONTENT=\"text/html; charset=iso-8859-1\">\n<P>päivä €</P>\n");
        QTest::newRow("new, declares UTF-8") << declared << QByteArray() << declared.toUtf8() + "\xc3\xa4";
        QTest::newRow("new, the skeleton's iso-8859-1")
            << skeleton << QByteArray() << Windows1252::encode(skeleton) + "\xe4";
        QTest::newRow("new, no declaration")
            << QString::fromUtf16(u"<P>päivä</P>") << QByteArray() << QByteArray("<P>p\xe4iv\xe4</P>\xe4");
        QTest::newRow("opened as UTF-8, no declaration")
            << QString() << QByteArray("<P>p\xc3\xa4iv\xc3\xa4</P>\n") << QByteArray("<P>p\xc3\xa4iv\xc3\xa4</P>\n\xc3\xa4");
        QTest::newRow("opened as Windows-1252, declares UTF-8")
            << QString() << QByteArray("<meta charset=utf-8><P>p\xe4iv\xe4</P>\n")
            << QByteArray("<meta charset=utf-8><P>p\xe4iv\xe4</P>\n\xe4");
    }

    void saveKeepsOrDecidesTheEncoding()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, onDisk);
        QFETCH(QByteArray, saved);
        TDocumentWindow *document = nullptr;
        if (onDisk.isEmpty()) {
            document = f.untitledDocument(text);
        } else {
            TestSupport::writeBytes(f.path("vanha.htm"), onDisk);
            w().OpenFile(f.path("vanha.htm"), false);
            document = w().ActiveDocument();
        }
        const QString path = f.path("uusi.htm");
        saveAs(SaveKind::Normal, path);
        // Saved again with one more letter: the encoding stays.
        document->RichEdit1->setCaretPosition(document->RichEdit1->length());
        document->RichEdit1->replaceSelection(QString::fromUtf16(u"ä"));
        w().FileSaveItemClick();
        QCOMPARE(readBytes(path), saved);
    }

    // Save on an untitled document asks for a name; the document then belongs
    // to the new file, and the next Save writes there without asking.
    void saveOnUntitledDocumentSavesUnderTheChosenName()
    {
        w().FileListBox1->SetDirectory(f.files->path());
        TDocumentWindow *document = f.untitledDocument("<P>uusi</P>\n");
        const QString path = f.path("uusi.htm");
        script().expectDialog("dlgTallenna", pressOkWith(SaveKind::Normal));
        script().expectSaveFile(path);
        w().Action("FileSaveItem")->trigger();

        QCOMPARE(readBytes(path), QByteArray("<P>uusi</P>\n"));
        QCOMPARE(document->Caption(), path);
        QCOMPARE(w().CurrentFile, path);
        QCOMPARE(w().windowTitle(), QString("uusi.htm - Kelmiko 2.0"));
        QVERIFY(!isModified(document));
        QCOMPARE(w().StatusText(3), QString("Ei Muokattu"));
        QCOMPARE(w().FileListBox1->findItems("uusi.htm", Qt::MatchExactly).size(), 1);
        QVERIFY(!TemplateStore::exists());

        const Dialogs::FileDialogRequest request = script().fileRequests.first();
        QCOMPARE(request.directory, w().PanelFolder());
        QVERIFY(request.filters.isEmpty());
        QVERIFY(request.defaultSuffix.isEmpty());
        QVERIFY(!request.confirmOverwrite);

        document->RichEdit1->replaceSelection("lisää");
        w().Action("FileSaveItem")->trigger();
        QCOMPARE(readBytes(path), QByteArray("<P>uusi</P>\nlis\xe4\xe4"));
    }

    // Yes in the close prompt of an untitled document goes to the save
    // dialog; the window stays open, saved.
    void closePromptYesOnUntitledDocumentSavesAs()
    {
        TDocumentWindow *document = f.untitledDocument("teksti");
        const QString path = f.path("suljettu.htm");
        script().expectMessage("Vahvista", QMessageBox::Yes);
        script().expectDialog("dlgTallenna", pressOkWith(SaveKind::Normal));
        script().expectSaveFile(path);
        w().Action("FileCloseItem")->trigger();

        QCOMPARE(readBytes(path), QByteArray("teksti"));
        QCOMPARE(w().DocumentWindows(), QList<TDocumentWindow *>({document}));
        QCOMPARE(document->Caption(), path);
        QVERIFY(!isModified(document));
    }

    // The chosen name is used as it is: no extension is added, and a file
    // of that name is replaced without a question.
    void savesUnderTheExactNameOverAnExistingFile()
    {
        const QString existing = f.path("vanha.htm");
        writeBytes(existing, "vanha sisältö, pidempi kuin uusi");
        f.untitledDocument("uusi");
        saveAs(SaveKind::Normal, existing);
        QCOMPARE(readBytes(existing), QByteArray("uusi"));

        const QString bare = f.path("sivu");
        f.untitledDocument("ilman päätettä");
        saveAs(SaveKind::Normal, bare);
        QCOMPARE(readBytes(bare), QByteArray("ilman p\xe4\xe4tett\xe4"));
        QCOMPARE(QDir(f.files->path()).entryList(QDir::Files), QStringList({"sivu", "vanha.htm"}));
        QCOMPARE(w().ActiveDocument()->Caption(), bare);
    }

    void cancelSavesNothing()
    {
        // Without a document OK asks nothing.
        script().expectDialog("dlgTallenna", pressOkWith(SaveKind::Normal));
        w().FileSaveAsItemClick();
        QVERIFY(script().fileRequests.isEmpty());

        TDocumentWindow *document = f.untitledDocument("<TITLE>Koti</TITLE>\n");
        for (const SaveKind kind : {SaveKind::Normal, SaveKind::Template}) {
            script().expectDialog("dlgTallenna", pressOkWith(kind));
            script().expectSaveFile(QString()); // the file dialog cancelled
            w().FileSaveAsItemClick();
        }
        // The close box of the save-format dialog: no file dialog at all.
        script().expectDialog("dlgTallenna", TestSupport::reject());
        w().FileSaveAsItemClick();

        QCOMPARE(script().fileRequests.size(), 2);
        QVERIFY(document->isUntitled());
        QVERIFY(isModified(document));
        QCOMPARE(w().windowTitle(), QString("Kelmiko 2.0"));
        QVERIFY(QDir(f.files->path()).isEmpty());
        QVERIFY(!TemplateStore::exists());
    }

    // The first template creates the template key; a later page with the
    // same title, in whatever letter case, takes the title over.
    void templateRecordedUnderItsTitle()
    {
        QVERIFY(!TemplateStore::exists());
        const QString first = f.path("koti.htm");
        f.untitledDocument("<HTML>\n<HEAD>\n<TITLE>Kotisivu</TITLE>\n</HEAD>\n</HTML>\n");
        saveAs(SaveKind::Template, first);
        QVERIFY(TemplateStore::exists());
        QCOMPARE(TemplateStore::titles(), QStringList({"Kotisivu"}));
        QCOMPARE(TemplateStore::pathOf("Kotisivu"), first);
        QVERIFY(readBytes(first).contains("<TITLE>Kotisivu</TITLE>"));
        QCOMPARE(w().CurrentFile, first);

        const QString second = f.path("uusikoti.htm");
        f.untitledDocument("<TITLE>KOTISIVU</TITLE>\n");
        saveAs(SaveKind::Template, second);
        QCOMPARE(TemplateStore::titles(), QStringList({"Kotisivu"}));
        QCOMPARE(TemplateStore::pathOf("Kotisivu"), second);

        f.untitledDocument("<TITLE>Yhteystiedot</TITLE>\n");
        saveAs(SaveKind::Template, f.path("yhteys.htm"));
        QCOMPARE(TemplateStore::titles(), QStringList({"Kotisivu", "Yhteystiedot"}));
    }

    void pageWithoutUsableTitleIsSavedButNotRecorded()
    {
        const QString path = f.path("pienet.htm");
        TDocumentWindow *document = f.untitledDocument("<html>\n<title>Koti</title>\n</html>\n");
        script().expectDialog("dlgTallenna", pressOkWith(SaveKind::Template));
        script().expectSaveFile(path);
        script().expectMessage("Virhe!");
        w().FileSaveAsItemClick();

        const TestSupport::ShownMessage message = script().messages.first();
        QCOMPARE(message.text, QString::fromUtf8("Sivusta puuttuu \"TITLE\" määritys!\r\nYritä uudelleen."));
        QCOMPARE(message.icon, QMessageBox::Critical);
        QCOMPARE(message.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        QCOMPARE(readBytes(path), QByteArray("<html>\n<title>Koti</title>\n</html>\n"));
        QCOMPARE(document->Caption(), path);
        QVERIFY(!isModified(document));
        QVERIFY(!TemplateStore::exists());
    }

    // A normal save starts in the panel folder; a template save in the
    // "Template" setting, or, without the settings key, where the file
    // dialog was last started.
    void startingFolders()
    {
        const QString panel = f.files->path();
        const QString other = f.path("muu");
        const QString templates = f.path("mallit");
        QVERIFY(QDir().mkpath(other));
        w().FileListBox1->SetDirectory(panel);
        f.untitledDocument("<TITLE>T</TITLE>\n");
        const auto startOf = [&](SaveKind kind) {
            script().expectDialog("dlgTallenna", pressOkWith(kind));
            script().expectSaveFile(QString());
            w().FileSaveAsItemClick();
            return script().fileRequests.last().directory;
        };

        QCOMPARE(startOf(SaveKind::Normal), w().PanelFolder());
        w().FileListBox1->SetDirectory(other);
        QCOMPARE(startOf(SaveKind::Template), QDir(panel).absolutePath());
        writeTemplateFolderSetting(templates);
        QCOMPARE(startOf(SaveKind::Template), templates);
        QCOMPARE(startOf(SaveKind::Normal), QDir(other).absolutePath());
    }

    // The write fails: the error names the file and why, and nothing after
    // the write happens; the dialog closes all the same.
    void failedWriteChangesNothingElse()
    {
        w().FileListBox1->SetDirectory(f.files->path());
        TDocumentWindow *document = f.untitledDocument("<TITLE>Koti</TITLE>\n");
        const QString path = f.path("puuttuva/koti.htm");
        script().expectDialog("dlgTallenna", pressOkWith(SaveKind::Template));
        script().expectSaveFile(path);
        script().expectMessage("Kelmiko 2.0");
        w().FileSaveAsItemClick();

        const QString error = script().messages.first().text;
        QVERIFY2(error.contains(path), qPrintable(error));
        QVERIFY2(error.size() > path.size() + 20, qPrintable(error)); // and the reason
        QVERIFY(!dlgTallenna->isVisible());
        QVERIFY(document->isUntitled());
        QVERIFY(isModified(document));
        QCOMPARE(w().windowTitle(), QString("Kelmiko 2.0"));
        QVERIFY(!QFile::exists(path));
        QVERIFY(!TemplateStore::exists());
    }

    // Save as writes as Save does: a character Windows-1252 cannot hold
    // becomes a character reference and the user is told once.
    void unencodableCharactersAreToldOnce()
    {
        const QString path = f.path("merkit.htm");
        f.untitledDocument(QString::fromUtf8("☃ ja ✓ ja €"));
        script().expectDialog("dlgTallenna", pressOkWith(SaveKind::Normal));
        script().expectSaveFile(path);
        script().expectMessage("Huom!");
        w().FileSaveAsItemClick();
        QCOMPARE(script().messages.size(), 1);
        QCOMPARE(readBytes(path), QByteArray("&#9731; ja &#10003; ja \x80"));
    }

    void dialogDesign()
    {
        QCOMPARE(dlgTallenna->windowTitle(), QString("Tallennus Muoto"));
        QCOMPARE(dlgTallenna->rbNormal->text(), QString("Tallenna Normaalisti"));
        QCOMPARE(dlgTallenna->rbPohja->text(), QString("Tallenna Pohjana"));
        QVERIFY(dlgTallenna->rbNormal->isChecked());
        QVERIFY(dlgTallenna->OKBtn->isDefault());
        QCOMPARE(dlgTallenna->findChildren<QPushButton *>().size(), 1);
    }
};

KELMIKO_TEST_MAIN(tst_SaveAs)
#include "tst_saveas.moc"
