/*
 * Runs the settings dialog and its folder chooser against the TRegistry store and checks what each
 * shows, keeps and writes. A test may prepare the store with storeValues, then works the dialog
 * through show, which scripts the modal run before starting it, and reads the outcome back with
 * storedSettings, storedValueNames or storeBytes. UserSettings is the common currency: the dialog
 * takes and gives it whole, and compareSettings checks it field by field. The dialog, the global
 * chooser and the store are shared state. init replaces both windows before each test, and the
 * tests rely on starting without a stored key.
 */
#include "support/TestSupport.h"

#include "components/DirectoryList.h"
#include "components/Jresfix.h"
#include "core/TRegistry.h"
#include "settings/SettingsKey.h"
#include "settings/asetukset.h"
#include "settings/kansio.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QFontComboBox>
#include <QFontDatabase>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

namespace {

// Gives an empty array when the store cannot be opened, so a missing file and an empty one look
// the same here. The test that must tell them apart asks QFileInfo::exists instead.
QByteArray storeBytes()
{
    QFile file(TRegistry::storePath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Writes values under the settings key: QString values as texts, int values as numbers.
void storeValues(const QList<std::pair<QString, QVariant>> &values)
{
    TRegistry registry;
    // The second argument lets the key be created. The reading helpers below pass false, so
    // looking at the store does not change what a test is about to check.
    QVERIFY(registry.OpenKey(SettingsKey::Path, true));
    for (const auto &[name, value] : values) {
        // Any variant that is not an int goes through toString and is stored as text. A
        // deliberately mistyped value, such as 42 for Email, therefore has to be passed as an int.
        if (value.typeId() == QMetaType::Int)
            registry.WriteInteger(name, value.toInt());
        else
            registry.WriteString(name, value.toString());
    }
    registry.CloseKey();
}

// An absent key gives default settings, the same result as a key full of empty values. A test that
// has to know whether the key exists must look at storedValueNames or the file as well.
UserSettings storedSettings()
{
    TRegistry registry;
    if (!registry.OpenKey(SettingsKey::Path, false))
        return {};
    return readUserSettings(registry);
}

QStringList storedValueNames()
{
    TRegistry registry;
    return registry.OpenKey(SettingsKey::Path, false) ? registry.GetValueNames() : QStringList();
}

// Each field differs from its default, so a field that is lost on the way to or from the store
// cannot pass unnoticed. The name has letters outside ASCII, which puts the text encoding to the
// test too.
UserSettings sample()
{
    UserSettings s;
    s.Fontti = QStringLiteral("Kelmikon Puuttuva Fontti"); // installed nowhere
    s.Nimi = QStringLiteral("Äijä Öhman");
    s.Email = QStringLiteral("aija@example.fi");
    s.Homepage = QStringLiteral("http://www.example.fi/~aija/");
    s.wwwroot = QStringLiteral("/ei/ole/olemassa/www");
    s.images = QStringLiteral("kuvat");
    s.defaultName = QStringLiteral("index.htm");
    s.Template = QStringLiteral("/home/aija/mallit");
    s.msie = true;
    return s;
}

// Stops at the first field that differs, and the failed check returns from this helper only, not
// from the calling test. A field added to UserSettings is not covered until it gets a line here.
void compareSettings(const UserSettings &actual, const UserSettings &expected)
{
    QCOMPARE(actual.Fontti, expected.Fontti);
    QCOMPARE(actual.Nimi, expected.Nimi);
    QCOMPARE(actual.Email, expected.Email);
    QCOMPARE(actual.Homepage, expected.Homepage);
    QCOMPARE(actual.wwwroot, expected.wwwroot);
    QCOMPARE(actual.images, expected.images);
    QCOMPARE(actual.defaultName, expected.defaultName);
    QCOMPARE(actual.Template, expected.Template);
    QCOMPARE(actual.msie, expected.msie);
}

// Gives null when the dialog is of another class.
TdlgAsetukset *asDialog(QDialog *d)
{
    return qobject_cast<TdlgAsetukset *>(d);
}

} // namespace

// Each test gets its own dialog and chooser, but within a test the same dialog may be shown
// several times. Several tests depend on that to see what survives from one show to the next.
class tst_Settings : public TestSupport::TestCase
{
    Q_OBJECT

    std::unique_ptr<TdlgAsetukset> dialog;

    // Shows the settings dialog through the seam; `operate` works it and
    // closes it. An error box with `errorCaption` is expected while it is up.
    int show(std::function<void(TdlgAsetukset *)> operate, const QString &errorCaption = QString())
    {
        // The expectation has to be in place before ShowModal, which returns only when the dialog
        // has closed. The outer lambda holds its own copy of `operate`, and the inner one refers
        // to that copy.
        script().expectDialog("dlgAsetukset", [operate](QDialog *d) {
            return TestSupport::runShown(d, [&operate](QDialog *shown) { operate(asDialog(shown)); });
        });
        if (!errorCaption.isEmpty())
            script().expectMessage(errorCaption);
        // The result is the dialog's modal code, which tests compare with QDialog::Accepted or
        // QDialog::Rejected.
        return Dialogs::ShowModal(dialog.get());
    }

    // Clicks as the user would, so the dialog's own OK handling decides whether it closes. Calling
    // accept() here would bypass the saving under test.
    void pressOK(TdlgAsetukset *d) { QTest::mouseClick(d->OKBtn, Qt::LeftButton); }

private slots:
    // Qt Test calls this before each test function and before each row of a data-driven one.
    void init()
    {
        // The base class's preparation does not run by itself once this class has an init of its
        // own.
        TestCase::init();
        dialog = std::make_unique<TdlgAsetukset>();
        // The chooser is a global that remembers its last folder, so a used one would carry that
        // folder into the next test. Deleting a null pointer does nothing, which covers a first
        // run without a chooser.
        delete dlgKansio;
        dlgKansio = new TdlgKansio;
    }

    void controlsAndTexts()
    {
        QCOMPARE(dialog->windowTitle(), QString("Asetukset"));
        QCOMPARE(dialog->PageControl1->count(), 2);
        QCOMPARE(dialog->PageControl1->tabText(0), QString("Yleiset"));
        QCOMPARE(dialog->PageControl1->tabText(1), QString("Projekti Asetukset"));
        QCOMPARE(dialog->cbMSIE->text(), QString("Käytän MS Internet Explorer 4.0 selainta"));
        QCOMPARE(dialog->OKBtn->text(), QString("OK"));
        QVERIFY(dialog->OKBtn->isDefault());
        QCOMPARE(dialog->CancelBtn->text(), QString("Peruuta"));
        QCOMPARE(dialog->HelpBtn->text(), QString("&Apua"));
        QCOMPARE(dialog->btnSelaa->text(), QString("Selaa"));
        QCOMPARE(dialog->btnMallit->text(), QString("Selaa"));
        // The object name must equal the member's name. The browse test finds its buttons and
        // edits by such names.
        QCOMPARE(dialog->findChild<QLineEdit *>("txtOletusk"), dialog->txtOletusk);
        QCOMPARE(dlgKansio->windowTitle(), QString("Kansion Valinta"));
        // OK is the chooser's one push button, so the other way out with the mouse is the close
        // box, as the browse test uses it.
        QCOMPARE(dlgKansio->findChildren<QPushButton *>(), QList<QPushButton *>{dlgKansio->OKBtn});
    }

    void firstUseShowsTheDesignStateAndOKCreatesTheKey()
    {
        // Starts with values that differ from the expected ones, so the comparison fails if the
        // lambda never gets to read the dialog.
        UserSettings shown = sample();
        QCOMPARE(show([&shown, this](TdlgAsetukset *d) {
                     shown = d->values();
                     pressOK(d);
                 }),
                 int(QDialog::Accepted));

        compareSettings(shown, UserSettings{});
        // Eight empty texts in their order, then "msie" as the number 0.
        QCOMPARE(
            storedValueNames(),
            QStringList({"Fontti", "Nimi", "Email", "Homepage", "wwwroot", "images", "default", "Template", "msie"}));
        // Comparing the settings alone would prove little, as an absent key also reads as
        // defaults. The list of names above shows that the key was really written.
        compareSettings(storedSettings(), UserSettings{});
        TRegistry registry;
        QVERIFY(registry.OpenKey(SettingsKey::Path, false));
        QCOMPARE(registry.ReadInteger(SettingsKey::Msie), 0);
    }

    // A round trip through two dialogs: the second is built anew, so what it shows can have come
    // only from the store.
    void okStoresWhatTheControlsHoldAndTheNextShowReloadsIt()
    {
        show([this](TdlgAsetukset *d) {
            d->setValues(sample());
            pressOK(d);
        });
        compareSettings(storedSettings(), sample());

        // A font that is not installed comes back exactly as stored, and is
        // written back unchanged when the user picks no other.
        dialog = std::make_unique<TdlgAsetukset>();
        UserSettings reloaded;
        show([&reloaded, this](TdlgAsetukset *d) {
            reloaded = d->values();
            pressOK(d);
        });
        compareSettings(reloaded, sample());
        compareSettings(storedSettings(), sample());
    }

    void okWithEveryFieldEmptyStoresEmptyTexts()
    {
        // Begins with non-empty values, so the test shows that empty ones overwrite them instead
        // of being skipped.
        storeValues({{SettingsKey::Nimi, QString("Matti")},
                     {SettingsKey::Msie, 1},
                     {SettingsKey::Fontti, QString("Monospace")}});
        show([this](TdlgAsetukset *d) {
            QCOMPARE(d->txtNimi->text(), QString("Matti"));
            QVERIFY(d->cbMSIE->isChecked());
            d->setValues(UserSettings{});
            pressOK(d);
        });
        compareSettings(storedSettings(), UserSettings{});
        // Three names were there already and OK adds the other six. More than nine would mean that
        // a value had been written under a second name.
        QCOMPARE(storedValueNames().size(), 9);
    }

    void aSelectedFontIsStoredByItsFaceName()
    {
        const QStringList families = QFontDatabase::families();
        if (families.isEmpty())
            QSKIP("No fonts are installed on this machine");
        show([&families, this](TdlgAsetukset *d) {
            // Picks by the name QFontDatabase reports, and the same string must arrive in the
            // store.
            d->lbFontti->setCurrentIndex(d->lbFontti->findText(families.last()));
            pressOK(d);
        });
        QCOMPARE(storedSettings().Fontti, families.last());
    }

    void cancelAfterEditingWritesNothing()
    {
        // Without a key: nothing is created.
        show([](TdlgAsetukset *d) {
            d->setValues(sample());
            d->CancelBtn->click();
        });
        // Looks for the file itself, since an empty store left behind would also read as default
        // settings.
        QVERIFY(!QFileInfo::exists(TRegistry::storePath()));

        // With a key: nothing changes, and the next show puts the stored values back.
        storeValues({{SettingsKey::Nimi, QString("Matti")}, {SettingsKey::Wwwroot, QString("/srv/www")}});
        // Raw bytes are compared because rewriting equal values in another order or form would
        // count as a change too.
        const QByteArray before = storeBytes();
        QCOMPARE(show([](TdlgAsetukset *d) {
                     d->setValues(sample());
                     d->CancelBtn->click();
                 }),
                 int(QDialog::Rejected));
        QCOMPARE(storeBytes(), before);
        QCOMPARE(dialog->txtEmail->text(), sample().Email); // the edits stay until the next show

        // Only two values are stored, so the other seven must return to their defaults. The Email
        // edit, still in the dialog after the cancelled show, has to be gone.
        UserSettings expected;
        expected.Nimi = "Matti";
        expected.wwwroot = "/srv/www";
        show([&expected](TdlgAsetukset *d) {
            compareSettings(d->values(), expected);
            d->CancelBtn->click();
        });
    }

    // The counterpart of the next test: with no key there is nothing to load, and showing leaves
    // the controls alone. The first show is cancelled so that no key comes into being between the
    // two.
    void withoutAKeyTheControlsKeepTheirLastValues()
    {
        show([](TdlgAsetukset *d) {
            d->setValues(sample());
            d->CancelBtn->click();
        });
        show([](TdlgAsetukset *d) {
            compareSettings(d->values(), sample());
            d->CancelBtn->click();
        });
    }

    void aKeyWithoutMsieShowsTheBoxClear()
    {
        // The main window's exit creates the key with none of the dialog's values.
        storeValues({{SettingsKey::Kertaa, 1}, {SettingsKey::Top, 10}});
        // Fills each control first, the box checked, so that the defaults seen below must come
        // from loading and not from a fresh dialog. An existing key makes its missing values load
        // as defaults.
        dialog->setValues(sample());
        show([](TdlgAsetukset *d) {
            compareSettings(d->values(), UserSettings{});
            d->CancelBtn->click();
        });
    }

    // One notice; the value shows as its default beside the others, and OK
    // writes it anew with the right type.
    void aValueOfTheWrongTypeIsReportedAndRepairedByOK()
    {
        // Email is stored as a number where a text is expected, while Nimi is sound and must still
        // load.
        storeValues({{SettingsKey::Nimi, QString("Matti")}, {SettingsKey::Email, 42}});
        dialog->setValues(sample());

        show(
            [this](TdlgAsetukset *d) {
                QVERIFY(d->isVisible());
                QCOMPARE(d->txtNimi->text(), QString("Matti"));
                QCOMPARE(d->txtEmail->text(), QString());
                d->txtEmail->setText("matti@example.fi");
                pressOK(d);
            },
            "Huom!");
        QCOMPARE(script().messages.size(), 1);
        QVERIFY(script().messages[0].text.contains("Email"));
        QCOMPARE(storedSettings().Email, QString("matti@example.fi"));
        QCOMPARE(storedSettings().Nimi, QString("Matti"));
        // Counted again because storedSettings has read the store in between, and the repaired
        // value must cause no further notice.
        QCOMPARE(script().messages.size(), 1);
    }

    void aStoreThatCannotBeWrittenKeepsTheDialogOpen()
    {
        // The store's folder would have to be made below a plain file.
        QFile blocker(QFileInfo(TRegistry::storePath()).absolutePath());
        // Opening for writing creates the plain file. It would fail if the folder already existed,
        // so this has to come before anything is stored.
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();

        bool stayedOpen = false;
        const int result = show(
            [&stayedOpen, this](TdlgAsetukset *d) {
                d->setValues(sample());
                pressOK(d);
                // Read right after the click, while the modal run is still going on: the failed
                // save must leave the dialog up with its edits, and only the close below ends it,
                // as a rejection.
                stayedOpen = d->isVisible();
                compareSettings(d->values(), sample());
                d->close();
            },
            "Kelmiko 2.0");
        QVERIFY(stayedOpen);
        QCOMPARE(result, int(QDialog::Rejected));
        QCOMPARE(script().messages.size(), 1);
        QCOMPARE(script().messages[0].icon, QMessageBox::Critical);
    }

    void helpOpensTopic358()
    {
        show([](TdlgAsetukset *d) {
            d->HelpBtn->click();
            // Qt matches shortcuts against the active window, so F1 is sent only after the dialog
            // has become active. The button and the key make one request each, two in all.
            d->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(d));
            QTest::keyClick(d, Qt::Key_F1);
            d->CancelBtn->click();
        });
        QCOMPARE(script().helpRequests.size(), 2);
        for (const TestSupport::HelpRequest &request : std::as_const(script().helpRequests)) {
            QCOMPARE(request.command, Dialogs::HelpCommand::Context);
            QCOMPARE(request.context, 358);
        }
    }

    void showingAsksTheMainWindowsFixer()
    {
        // Parent of both the edit and the fixer, which are destroyed with it at the end of the
        // test.
        QWidget mainWindow;
        auto *edit = new QLineEdit(&mainWindow);
        edit->setGeometry(9, 20, 250, 100);
        auto *fixer = new TJResFix(&mainWindow);
        fixer->setPixelsPerInchSource([] { return 120; });
        TJResFix::setMainWindowFixer(fixer);
        const int fontBefore = dialog->txtNimi->font().pointSize();

        show([](TdlgAsetukset *d) { d->CancelBtn->click(); });

        // The figures fit a factor of about 0.79 with the fraction cut off: 250 gives 197 and 20
        // gives 15, where rounding would give 198 and 16. The dialog's own font must stay as it
        // was.
        QCOMPARE(edit->geometry(), QRect(7, 15, 197, 79));
        QCOMPARE(dialog->txtNimi->font().pointSize(), fontBefore);
        // The fixer dies with mainWindow when the test returns, so the static pointer has to be
        // cleared before that.
        TJResFix::setMainWindowFixer(nullptr);
    }

    // The columns hold object names, which the test resolves with findChild. Each row pairs a
    // browse button with the edit it fills.
    void browseButtonsCopyTheChosenFolderOnlyAfterOK_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("edit");
        QTest::newRow("project root") << "btnSelaa"
                                      << "txtWwwroot";
        QTest::newRow("templates") << "btnMallit"
                                   << "txtMallit";
    }

    void browseButtonsCopyTheChosenFolderOnlyAfterOK()
    {
        QFETCH(QString, button);
        QFETCH(QString, edit);
        const QString chosen = TestSupport::homeFolder() + "/www/projektit";
        const QString other = TestSupport::homeFolder() + "/muu";
        // Both folders must exist, because the chooser falls back to the nearest existing folder
        // above a missing one.
        QDir().mkpath(chosen);
        QDir().mkpath(other);
        auto *browse = dialog->findChild<QToolButton *>(button);
        auto *target = dialog->findChild<QLineEdit *>(edit);
        // A text that is no folder path, so any copying shows at once.
        target->setText("ennallaan");

        // Chosen and then dismissed with the close box: the edit keeps its text.
        script().expectDialog("dlgKansio", [&other](QDialog *d) {
            return TestSupport::runShown(d, [&other](QDialog *shown) {
                static_cast<TdlgKansio *>(shown)->lbKansio->setDirectory(other);
                shown->close();
            });
        });
        browse->click();
        QCOMPARE(target->text(), QString("ennallaan"));

        // The chooser starts where it was left, whatever the edit holds.
        QString startedAt;
        script().expectDialog("dlgKansio", TestSupport::accept([&](QDialog *d) {
                                  startedAt = static_cast<TdlgKansio *>(d)->lbKansio->Directory();
                                  static_cast<TdlgKansio *>(d)->lbKansio->setDirectory(chosen);
                              }));
        browse->click();
        // `other` was picked in a run that was dismissed: closing keeps the choice from the edit,
        // but the chooser itself remembers it.
        QCOMPARE(startedAt, other);
        QCOMPARE(target->text(), chosen);
    }

    // The chooser opens with its folder open and in sight, also once the
    // folders above it have listed their many sub-folders.
    void folderChooserOpensWithItsFolderInSight()
    {
        // Sixty folders a00 to a59 sort before zz and push it far down the list, so the chosen
        // folder comes into sight only if the view scrolls to it.
        const QString base = TestSupport::homeFolder() + "/kansiot";
        for (int i = 0; i < 60; ++i)
            QVERIFY(QDir().mkpath(base + QString("/a%1").arg(i, 2, 10, QChar('0'))));
        const QString chosen = base + "/zz/valittu";
        QVERIFY(QDir().mkpath(chosen + "/alakansio"));
        dlgKansio->lbKansio->setDirectory(chosen);
        dlgKansio->show();
        QVERIFY(QTest::qWaitForWindowExposed(dlgKansio));

        TDirectoryList *list = dlgKansio->lbKansio;
        auto *model = qobject_cast<QFileSystemModel *>(list->model());
        QVERIFY(model);
        // QFileSystemModel lists folders in the background, so the counts are waited for: 60 plus
        // zz makes 61. Checking the position earlier would miss the shift that these rows cause.
        QTRY_COMPARE(model->rowCount(model->index(base)), 61);
        QTRY_COMPARE(model->rowCount(model->index(chosen)), 1);
        const QModelIndex index = model->index(chosen);
        QCOMPARE(list->currentIndex(), index);
        // Walks from the chosen folder up to the root of the tree. One closed folder on the way
        // would hide everything below it.
        for (QModelIndex folder = index; folder.isValid(); folder = folder.parent())
            QVERIFY2(list->isExpanded(folder), qPrintable(model->filePath(folder)));
        QTRY_VERIFY(list->viewport()->rect().contains(list->visualRect(index)));
        QVERIFY(list->viewport()->rect().contains(list->visualRect(model->index(chosen + "/alakansio"))));
        // This chooser was shown without a modal run, so nothing else closes it at the end of the
        // test.
        dlgKansio->hide();
    }

    void folderChooserMovesThroughTheTreeAndKeepsItsFolder()
    {
        const QString deep = TestSupport::homeFolder() + "/sivut/kuvat";
        QDir().mkpath(deep);
        // A chooser of its own, kept through both modal runs, so the second shows what the first
        // left behind.
        TdlgKansio chooser;
        chooser.lbKansio->setDirectory(deep);
        QCOMPARE(chooser.lbKansio->Directory(), deep);

        // Up one level with the keyboard, as the user moves in the tree: the
        // open folder closes, then its parent is chosen.
        script().expectDialog("dlgKansio", TestSupport::accept([](QDialog *d) {
                                  auto *list = static_cast<TdlgKansio *>(d)->lbKansio;
                                  list->setFocus();
                                  QTest::keyClick(list, Qt::Key_Left);
                                  QTest::keyClick(list, Qt::Key_Left);
                              }));
        QCOMPARE(Dialogs::ShowModal(&chooser), int(QDialog::Accepted));
        QCOMPARE(chooser.lbKansio->Directory(), TestSupport::homeFolder() + "/sivut");

        // The next use starts there; a folder that is gone selects the nearest one above it.
        script().expectDialog("dlgKansio", TestSupport::reject([](QDialog *d) {
                                  QCOMPARE(static_cast<TdlgKansio *>(d)->lbKansio->Directory(),
                                           TestSupport::homeFolder() + "/sivut");
                              }));
        QCOMPARE(Dialogs::ShowModal(&chooser), int(QDialog::Rejected));
        // Neither of the last two parts exists, so the search has to climb two levels before it
        // reaches `deep`.
        chooser.lbKansio->setDirectory(deep + "/poistettu/alakansio");
        QCOMPARE(chooser.lbKansio->Directory(), deep);
    }
};

// Q_OBJECT is used in a .cpp file here, so the moc output must be included below, after the class
// it refers to.
KELMIKO_TEST_MAIN(tst_Settings)
#include "tst_settings.moc"
