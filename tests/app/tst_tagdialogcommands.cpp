#include "support/EditorFormats.h"
#include "support/RunForms.h"
#include "support/TestSupport.h"

#include "app/FileListBox.h"
#include "app/Main.h"
#include "components/ColorComboBox.h"
#include "editor/TDocumentWindow.h"
#include "markup/TagDialog.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QToolButton>

#include <memory>

namespace {

// Each tag dialog command and the dialog it shows.
const QList<std::pair<QString, QString>> kCommands{
    {"mnuBODY", "dlgBody"},           {"mnuBASE", "dlgBase"},
    {"mnuMETA", "dlgMeta"},           {"mnuKehykset", "dlgKehykset"},
    {"mnuRANGE", "dlgRange"},         {"mnuTAB", "dlgTab"},
    {"mnuAnkkuriLinkki", "dlgAnkklink"}, {"mnuOtsikot", "dlgOtsikot"},
    {"mnuVliviiva", "dlgValiviiva"},  {"mnuJrjestettylista", "dlgJarjestetty"},
    {"mnuJrjestmtnlista", "dlgJarjestamaton"},
};

TTagDialog *tagDialog(QDialog *dialog)
{
    return qobject_cast<TTagDialog *>(dialog);
}

} // namespace

// The tag dialogs as the user reaches them: from their menu items and toolbar
// buttons, into a document of either kind, keeping what was left in them.
class tst_TagDialogCommands : public TestSupport::TestCase
{
    Q_OBJECT

    std::unique_ptr<TestSupport::RunForms> forms;
    TMainForm *window = nullptr;

    TDocumentWindow *newDocument(bool colouring)
    {
        DocumentKindFlag = colouring;
        TDocumentWindow *document = window->CreateMDIChild(QStringLiteral("Nimetön tiedosto"));
        window->UpdateMenuItems(true);
        return document;
    }

private slots:
    void init()
    {
        TestCase::init();
        forms = std::make_unique<TestSupport::RunForms>(false);
        window = &forms->window();
    }

    void cleanup()
    {
        forms.reset();
        TestCase::cleanup();
    }

    void menuItemsInsertTheirDialogsTextIntoEitherKindOfDocument()
    {
        for (const bool colouring : {false, true}) {
            TDocumentWindow *document = newDocument(colouring);
            for (const auto &[item, dialogName] : kCommands) {
                document->RichEdit1->clear();
                QString expected;
                script().expectDialog(dialogName, TestSupport::accept([&expected](QDialog *d) {
                    expected = tagDialog(d)->form().text(tagDialog(d)->values());
                }));
                window->Action(item)->trigger();
                QVERIFY2(expected.startsWith('<'), qPrintable(item));
                QCOMPARE(document->RichEdit1->toPlainText(), expected);
            }
            // The tag is coloured where the window colours.
            document->RichEdit1->clear();
            script().expectDialog("dlgBase", TestSupport::accept([](QDialog *d) {
                d->findChild<QLineEdit *>("txtOsoite")->setText("index.htm");
            }));
            window->Action("mnuBASE")->trigger();
            const QString base("<BASE HREF=\"index.htm\">");
            QCOMPARE(document->RichEdit1->toPlainText(), base);
            QCOMPARE(TestSupport::formatMask(document->RichEdit1, 0), QString(base.size(), colouring ? 'G' : '.'));
        }
    }

    void toolbarButtonsShowTheLinkAndHeadingDialogsAndEnterPressesOk()
    {
        TDocumentWindow *document = newDocument(true);
        script().expectDialog("dlgAnkklink", [](QDialog *d) {
            return TestSupport::runShown(d, [](QDialog *shown) {
                auto *address = shown->findChild<QLineEdit *>("txtTiedosto");
                QCOMPARE(shown->focusWidget(), address);
                address->setText("index.htm");
                QTest::keyClick(address, Qt::Key_Return);
            });
        });
        QTest::mouseClick(window->Button("btnLinkki"), Qt::LeftButton);
        QCOMPARE(document->RichEdit1->toPlainText(), QString("<A HREF=\"index.htm\"></A>"));

        document->RichEdit1->selectAll(); // replaced, not wrapped
        script().expectDialog("dlgOtsikot", TestSupport::accept([](QDialog *d) {
            d->findChild<QComboBox *>("cbKoko")->setCurrentIndex(1);
            d->findChild<QLineEdit *>("txtOtsikko")->setText("Tervetuloa");
        }));
        QTest::mouseClick(window->Button("btnOtsikko"), Qt::LeftButton);
        QCOMPARE(document->RichEdit1->toPlainText(), QString("<H2>Tervetuloa</H2>"));
    }

    // The picture comes from the image browser, which opens in the project
    // panel's folder.
    void imageButtonInsertsAPictureChosenInTheBrowser()
    {
        TDocumentWindow *document = newDocument(true);
        QTemporaryDir panel;
        QFile picture(panel.filePath("Logo.GIF"));
        QVERIFY(picture.open(QIODevice::WriteOnly));
        picture.close();
        window->FileListBox1->SetDirectory(panel.path());
        script().expectDialog("dlgKuva", TestSupport::accept([](QDialog *d) {
            d->findChild<QToolButton *>("btnSelaa")->click();
            d->findChild<QLineEdit *>("txtAlt")->setText("Logo");
        }));
        script().expectDialog("KuvanKatseDlg", TestSupport::accept([](QDialog *d) {
            auto *files = d->findChild<QListWidget *>("FileListBox1");
            QCOMPARE(files->count(), 1);
            files->setCurrentRow(0);
        }));
        QTest::mouseClick(window->Button("btnKuva"), Qt::LeftButton);
        QCOMPARE(document->RichEdit1->toPlainText(), "<IMG SRC=\"" + panel.filePath("Logo.GIF") + "\" ALT=\"Logo\">");
    }

    void valuesSurviveCancelAndReopening()
    {
        TDocumentWindow *document = newDocument(false);
        script().expectDialog("dlgAnkklink", [](QDialog *d) {
            return TestSupport::runShown(d, [](QDialog *shown) {
                shown->findChild<QLineEdit *>("txtTiedosto")->setText("a.htm");
                shown->findChild<QRadioButton *>("rbLinkki")->setChecked(true);
                auto *rel = shown->findChild<QComboBox *>("cmbRel");
                rel->setCurrentIndex(rel->findText("next"));
                QTest::keyClick(shown, Qt::Key_Escape);
            });
        });
        QTest::mouseClick(window->Button("btnLinkki"), Qt::LeftButton);
        QCOMPARE(document->RichEdit1->toPlainText(), QString());

        script().expectDialog("dlgAnkklink", TestSupport::accept([](QDialog *d) {
            QCOMPARE(d->findChild<QLineEdit *>("txtTiedosto")->text(), QString("a.htm"));
            QVERIFY(d->findChild<QRadioButton *>("rbLinkki")->isChecked());
            QVERIFY(!d->findChild<QRadioButton *>("rbAnkkuri")->isChecked());
            QCOMPARE(d->findChild<QComboBox *>("cmbRel")->currentText(), QString("next"));
        }));
        window->Action("mnuAnkkuriLinkki")->trigger();
        QCOMPARE(document->RichEdit1->toPlainText(), QString("<LINK HREF=\"a.htm\" REL=\"next\"></LINK>"));

        document->RichEdit1->clear();
        script().expectDialog("dlgBody", TestSupport::reject([](QDialog *d) {
            auto *background = d->findChild<QComboBox *>("cmbTausta");
            background->setCurrentIndex(background->findText("Valkoinen"));
            auto *links = d->findChild<QComboBox *>("cmbLinkki");
            links->setCurrentIndex(links->findText("Laivastonsininen"));
        }));
        window->Action("mnuBODY")->trigger();
        script().expectDialog("dlgBody", TestSupport::accept([](QDialog *d) {
            QCOMPARE(d->findChild<TColorComboBox *>("cmbTausta")->SelectedColor(), clWhite);
            QCOMPARE(d->findChild<TColorComboBox *>("cmbLinkki")->SelectedColor(), clNavy);
        }));
        window->Action("mnuBODY")->trigger();
        QCOMPARE(document->RichEdit1->toPlainText(),
                 QString("<BODY BGCOLOR=\"#FFFFFF\" TEXT=\"#000000\" LINK=\"#000080\" VLINK=\"#FF0000\" "
                         "ALINK=\"#800080\"></BODY>"));
    }

    void everyHelpTopicOfTheTagDialogsHasAPage()
    {
        const QList<TTagDialog *> dialogs = window->findChildren<TTagDialog *>();
        QVERIFY(dialogs.size() >= int(kCommands.size()));
        for (const TTagDialog *dialog : dialogs) {
            QList<int> contexts{dialog->form().helpContext};
            for (const Tag::Control &control : dialog->form().controls)
                contexts << control.helpContext;
            for (const int context : std::as_const(contexts)) {
                const QString page = Dialogs::helpFolder() + QStringLiteral("/%1.html").arg(context);
                QVERIFY2(context == 0 || QFileInfo::exists(page), qPrintable(dialog->objectName() + ": " + page));
            }
        }
    }
};

KELMIKO_TEST_MAIN(tst_TagDialogCommands)
#include "tst_tagdialogcommands.moc"
