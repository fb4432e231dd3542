#include "support/TestSupport.h"

#include "ExpectedPages.h"
#include "support/EditorFormats.h"
#include "templates/TemplateForms.h"

#include "editor/ChildWin.h"
#include "markup/MenuMarkup.h"
#include "platform/Modules.h"
#include "templates/ChoiceListBox.h"
#include "templates/WizardModule.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QWizard>

using namespace ExpectedPages;

namespace {

// Rows of the new-page chooser.
enum ChooserRow { HtmlRow = 3, FramesRow, ScriptRow, FormRow, TableRow };

TestSupport::DialogScript chooseAndPressOk(int row)
{
    return TestSupport::accept([row](QDialog *dialog) {
        auto *chooser = static_cast<TdlgUusidok *>(dialog);
        chooser->lbDokumentit->setCurrentRow(row);
        QTest::mouseClick(chooser->OKBtn, Qt::LeftButton);
    });
}

// Works the wizard's pages; its own buttons close it.
TestSupport::DialogScript throughPages(std::function<void(QWizard *)> operate)
{
    return [operate](QDialog *dialog) {
        return TestSupport::runShown(dialog, [&](QDialog *shown) { operate(static_cast<QWizard *>(shown)); });
    };
}

template<typename Control>
Control *control(QWizard *wizard, const char *name)
{
    auto *found = wizard->findChild<Control *>(QLatin1String(name));
    if (!found)
        qFatal("The wizard has no control %s", name);
    return found;
}

void press(QWizard *wizard, QWizard::WizardButton which)
{
    QAbstractButton *button = wizard->button(which);
    QVERIFY(button->isVisible() && button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton);
}

void next(QWizard *wizard)
{
    press(wizard, QWizard::NextButton);
}

void finish(QWizard *wizard)
{
    press(wizard, QWizard::FinishButton);
    QVERIFY(!wizard->isVisible());
}

QString pageName(QWizard *wizard)
{
    return wizard->currentPage()->objectName();
}

// The date comment holds a moment of the wizard's run, written as the date
// command writes it.
bool dateOfRun(const QString &text, const QDateTime &from, const QDateTime &to)
{
    for (QDateTime moment = from.addMSecs(-from.time().msec()); moment <= to; moment = moment.addSecs(1)) {
        if (MenuMarkup::dateTimeText(moment, QLocale::system()) == text)
            return true;
    }
    return false;
}

const QString Finnish = QString::fromUtf8("Äänekosken Öljymäki");

} // namespace

// The page wizard module, loaded by the new-page chooser and driven through
// its pages, and the pages it opens in the main window.
class tst_Wizard : public TestSupport::TestCase
{
    Q_OBJECT

    TemplateForms f;
    TMainForm &w() { return *f.window; }

    // Chooses the row in the new-page chooser and runs the wizard it starts;
    // `during` scripts what the wizard asks on its pages.
    void runWizard(int row, const QString &wizardName, std::function<void(QWizard *)> operate,
                   const std::function<void()> &during = {})
    {
        script().expectDialog("dlgUusidok", chooseAndPressOk(row));
        script().expectDialog(wizardName, throughPages(std::move(operate)));
        if (during)
            during();
        m_started = QDateTime::currentDateTime();
        w().Action("FileNewItem")->trigger();
        m_ended = QDateTime::currentDateTime();
        QVERIFY(!dlgUusidok->isVisible());
    }

    // The opened document windows' texts, each with the date of the run in
    // place of the date in its comment; checks each is a new, untitled,
    // modified document.
    QStringList openedPages()
    {
        QStringList texts;
        for (TDocumentWindow *document : w().DocumentWindows()) {
            [&] {
                QVERIFY(document->isUntitled());
                QVERIFY(document->RichEdit1->isModified());
                QStringList lines = document->documentText().split(u'\n');
                static const QRegularExpression comment(QStringLiteral("^<!--Luotu: (.+) -->$"));
                const QRegularExpressionMatch match = comment.match(lines.value(DateLine));
                QVERIFY2(match.hasMatch(), qPrintable(lines.value(DateLine)));
                QVERIFY2(dateOfRun(match.captured(1), m_started, m_ended), qPrintable(match.captured(1)));
                lines[DateLine] = "<!--Luotu: DATE -->";
                texts << lines.join(u'\n');
            }();
        }
        return texts;
    }

    QDateTime m_started;
    QDateTime m_ended;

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

    void htmlPage_data()
    {
        QTest::addColumn<bool>("colouring");
        QTest::newRow("plain window") << false;
        QTest::newRow("colouring window") << true;
    }

    // Every page of the HTML wizard; colours chosen from the drop-downs, a
    // system colour among them, one chosen and taken back, one left alone.
    void htmlPage()
    {
        QFETCH(bool, colouring);
        DocumentKindFlag = colouring;
        runWizard(HtmlRow, "wizHTML", [](QWizard *wizard) {
            QCOMPARE(pageName(wizard), QString("pgTiedot"));
            control<QLineEdit>(wizard, "txtOtsikko")->setText("Matin \"paras\" <sivu> & " + Finnish);
            control<QLineEdit>(wizard, "txtTekija")->setText(QString::fromUtf8("Matti \"Masa\" Meikäläinen"));
            control<QLineEdit>(wizard, "txtKuvaus")->setText("Kotisivu <3");
            control<QLineEdit>(wizard, "txtAvainsanat")->setText("koti, sivu");
            control<QComboBox>(wizard, "cmbKieli")->setCurrentText("sv");
            next(wizard);

            QCOMPARE(pageName(wizard), QString("pgVarit"));
            const auto choose = [wizard](const char *name, const char *colour) {
                auto *box = control<QComboBox>(wizard, name);
                QCOMPARE(box->currentIndex(), -1);
                box->setCurrentIndex(box->findText(QString::fromUtf8(colour)));
                QVERIFY(box->currentIndex() >= 0);
            };
            choose("cmbTausta", "Keltainen");
            choose("cmbTeksti", "Musta");
            QTest::mouseClick(control<QToolButton>(wizard, "cmbTekstiPois"), Qt::LeftButton);
            QCOMPARE(control<QComboBox>(wizard, "cmbTeksti")->currentIndex(), -1);
            choose("cmbKlinkki", "Painikkeen pinta");
            choose("cmbAlinkki", "Punainen");
            next(wizard);

            QCOMPARE(pageName(wizard), QString("pgSisalto"));
            control<QLineEdit>(wizard, "txtPaaotsikko")->setText("Tervetuloa " + Finnish + "!");
            control<QPlainTextEdit>(wizard, "txtKappale")->setPlainText("Hinnat < 5 &euro;\nja \"lainaus\"");
            QVERIFY(!wizard->button(QWizard::NextButton)->isVisible());
            finish(wizard);
        });

        QCOMPARE(w().DocumentWindows().size(), 1);
        const QString buttonFace = QApplication::palette().color(QPalette::Button).name().toUpper();
        const QStringList pages = openedPages();
        compareLines(pages.value(0),
                     headOpening("DATE")
                         + QStringList{
                             "<META HTTP-EQUIV=\"Content-Language\" CONTENT=\"sv\">",
                             QString::fromUtf8("<META NAME=\"AUTHOR\" CONTENT=\"Matti &quot;Masa&quot; Meikäläinen\">"),
                             "<META NAME=\"DESCRIPTION\" CONTENT=\"Kotisivu &lt;3\">",
                             "<META NAME=\"KEYWORDS\" CONTENT=\"koti, sivu\">",
                             "<TITLE>Matin \"paras\" &lt;sivu&gt; &amp; " + Finnish + "</TITLE>",
                             "</HEAD>",
                             "<BODY BGCOLOR=\"#FFFF00\" VLINK=\"" + buttonFace + "\" ALINK=\"#FF0000\">",
                             "<H1>Tervetuloa " + Finnish + "!</H1>",
                             "<P>Hinnat &lt; 5 &euro;",
                             "ja \"lainaus\"</P>",
                             "</BODY>",
                             "</HTML>"});
        TDocumentWindow *document = w().ActiveDocument();
        QCOMPARE(document->isColouring(), colouring);
        QCOMPARE(w().StatusText(3), QString("Muokattu"));
        QVERIFY(w().Action("FileSaveItem")->isEnabled());
        if (colouring) {
            // Every line coloured: tags green, text plain.
            QCOMPARE(TestSupport::formatMask(document->RichEdit1, 0), QString(Transitional.size(), u'G'));
            QCOMPARE(TestSupport::formatMask(document->RichEdit1, 16),
                     QString(4, u'G') + QString(QString("Tervetuloa " + Finnish + "!").size(), u'.') + QString(5, u'G'));
            QCOMPARE(TestSupport::formatMask(document->RichEdit1, 20), QString("GGGGGGG"));
        }
    }

    // Three frames in rows, their pages opened after the frameset.
    void framesetWithFramePages()
    {
        runWizard(FramesRow, "wizKehys", [](QWizard *wizard) {
            control<QLineEdit>(wizard, "txtOtsikko")->setText(Finnish);
            next(wizard);
            QCOMPARE(pageName(wizard), QString("pgJako"));
            control<QRadioButton>(wizard, "rbKolme")->setChecked(true);
            control<QRadioButton>(wizard, "rbRivit")->setChecked(true);
            next(wizard);
            QCOMPARE(pageName(wizard), QString("pgKehykset"));
            QVERIFY(control<QLineEdit>(wizard, "txtNimi3")->isVisible());
            control<QLineEdit>(wizard, "txtNimi1")->setText("yla\"osa");
            control<QLineEdit>(wizard, "txtLahde1")->setText("<yla>.htm");
            control<QLineEdit>(wizard, "txtKoko1")->setText("80");
            control<QComboBox>(wizard, "cmbVieritys1")->setCurrentText("no");
            control<QLineEdit>(wizard, "txtLahde2")->clear();
            control<QLineEdit>(wizard, "txtKoko3")->clear();
            control<QComboBox>(wizard, "cmbVieritys3")->setCurrentText("yes");
            next(wizard);
            QCOMPARE(pageName(wizard), QString("pgEiKehyksia"));
            control<QPlainTextEdit>(wizard, "txtEiKehyksia")->setPlainText("Katso <a>" + Finnish);
            control<QCheckBox>(wizard, "cbKehysSivut")->setChecked(true);
            finish(wizard);
        });

        const QStringList pages = openedPages();
        QCOMPARE(pages.size(), 4);
        compareLines(pages.at(0), headOpening("DATE", Frameset)
                                      + QStringList{"<META HTTP-EQUIV=\"Content-Language\" CONTENT=\"fi\">",
                                                    "<TITLE>" + Finnish + "</TITLE>",
                                                    "</HEAD>",
                                                    "<FRAMESET ROWS=\"80,*,*\">",
                                                    "<FRAME NAME=\"yla&quot;osa\" SRC=\"&lt;yla&gt;.htm\" SCROLLING=\"no\">",
                                                    "<FRAME NAME=\"sisalto\" SCROLLING=\"auto\">",
                                                    "<FRAME NAME=\"alaosa\" SRC=\"alaosa.htm\" SCROLLING=\"yes\">",
                                                    "<NOFRAMES>",
                                                    "<BODY>",
                                                    "<P>Katso &lt;a&gt;" + Finnish + "</P>",
                                                    "</BODY>",
                                                    "</NOFRAMES>",
                                                    "</FRAMESET>",
                                                    "</HTML>"});
        // Each titled by its file, or by the frame's name where it has none.
        const QStringList titles{"&lt;yla&gt;.htm", "sisalto", "alaosa.htm"};
        for (int frame = 0; frame < 3; ++frame) {
            compareLines(pages.at(frame + 1),
                         headOpening("DATE")
                             + QStringList{"<META HTTP-EQUIV=\"Content-Language\" CONTENT=\"fi\">",
                                           "<TITLE>" + titles.at(frame) + "</TITLE>", "</HEAD>", "<BODY>",
                                           QString::fromUtf8("<H2>Tämä on kehyksen otsikon paikka</H2>"),
                                           QString::fromUtf8("Kirjoita tekstisi tähän"), "</BODY>", "</HTML>"});
        }
        QCOMPARE(w().ActiveDocument()->documentText(), w().DocumentWindows().last()->documentText());
    }

    // Two frames: the third row is not offered and not written; without the
    // box ticked only the frameset opens.
    void framesetOfTwo()
    {
        runWizard(FramesRow, "wizKehys", [](QWizard *wizard) {
            next(wizard);
            next(wizard);
            QVERIFY(!control<QLineEdit>(wizard, "txtNimi3")->isVisible());
            next(wizard);
            finish(wizard);
        });
        const QStringList pages = openedPages();
        QCOMPARE(pages.size(), 1);
        const QStringList lines = pages.at(0).split(u'\n');
        const qsizetype start = lines.indexOf("<FRAMESET COLS=\"25%,*\">");
        QVERIFY(start > 0);
        QCOMPARE(lines.mid(start + 1, 5),
                 QStringList({"<FRAME NAME=\"valikko\" SRC=\"valikko.htm\" SCROLLING=\"auto\">",
                              "<FRAME NAME=\"sisalto\" SRC=\"sisalto.htm\" SCROLLING=\"auto\">", "<NOFRAMES>", "<BODY>",
                              QString::fromUtf8("<P>Tämä sivu on tehty kehyksille, joita selaimesi ei näytä.</P>")}));
        QVERIFY(lines.contains(QString::fromUtf8("<TITLE>Nimetön sivu</TITLE>")));
    }

    void scrollingTextPage()
    {
        runWizard(ScriptRow, "wizJava", [](QWizard *wizard) {
            control<QLineEdit>(wizard, "txtOtsikko")->setText("Uutiset");
            next(wizard);
            QCOMPARE(pageName(wizard), QString("pgVieritys"));
            control<QLineEdit>(wizard, "txtTeksti")->setText("Uutta: \"" + Finnish + "\" </SCRIPT> \\o/");
            control<QSpinBox>(wizard, "spnNopeus")->setValue(60);
            finish(wizard);
        });
        compareLines(openedPages().value(0),
                     headOpening("DATE")
                         + QStringList{"<META HTTP-EQUIV=\"Content-Language\" CONTENT=\"fi\">",
                                       "<TITLE>Uutiset</TITLE>",
                                       "</HEAD>"}
                         + scrollingTextBody("Uutta: \\\"" + Finnish + "\\\" \\x3C/SCRIPT> \\\\o/", 60));
    }

    // Fields added, one removed, one moved up past another.
    void formPage()
    {
        runWizard(FormRow, "wizLomake", [](QWizard *wizard) {
            control<QLineEdit>(wizard, "txtOtsikko")->setText("Palaute");
            control<QComboBox>(wizard, "cmbKieli")->setCurrentText("");
            next(wizard);
            QCOMPARE(pageName(wizard), QString("pgLomake"));
            control<QLineEdit>(wizard, "txtToiminto")->setText("/cgi-bin/palaute.pl?a=1&b=2");
            control<QComboBox>(wizard, "cmbMetodi")->setCurrentText("get");
            next(wizard);
            QCOMPARE(pageName(wizard), QString("pgKentat"));
            auto *list = control<QTreeWidget>(wizard, "lbKentat");
            QVERIFY(!control<QPushButton>(wizard, "btnPoista")->isEnabled());
            const auto add = [&](const QString &label, const QString &name, int kind) {
                control<QLineEdit>(wizard, "txtNimike")->setText(label);
                control<QLineEdit>(wizard, "txtKentanNimi")->setText(name);
                control<QComboBox>(wizard, "cmbLaji")->setCurrentIndex(kind);
                QTest::mouseClick(control<QPushButton>(wizard, "btnLisaa"), Qt::LeftButton);
                QCOMPARE(control<QLineEdit>(wizard, "txtNimike")->text(), QString());
            };
            add("Nimi:", "nimi", 0);
            add("Poistettava", "pois", 1);
            add(QString::fromUtf8("Viesti \"tähän\":"), "viesti", 5);
            add("Kyllä <!>", "vastaus", 3);
            // The last one by Enter in the edit, which must not finish the wizard.
            control<QLineEdit>(wizard, "txtNimike")->setText(QString::fromUtf8("Lähetä"));
            control<QComboBox>(wizard, "cmbLaji")->setCurrentIndex(6);
            QTest::keyClick(control<QLineEdit>(wizard, "txtNimike"), Qt::Key_Return);
            QVERIFY(wizard->isVisible());
            QCOMPARE(list->topLevelItemCount(), 5);
            QCOMPARE(list->topLevelItem(4)->text(2), QString::fromUtf8("lähetyspainike (submit)"));
            list->setCurrentItem(list->topLevelItem(1));
            QTest::mouseClick(control<QPushButton>(wizard, "btnPoista"), Qt::LeftButton);
            list->setCurrentItem(list->topLevelItem(2)); // the radio button, above the text area
            QTest::mouseClick(control<QPushButton>(wizard, "btnYlos"), Qt::LeftButton);
            QCOMPARE(list->currentItem()->text(1), QString("vastaus"));
            list->setCurrentItem(list->topLevelItem(3));
            QVERIFY(!control<QPushButton>(wizard, "btnAlas")->isEnabled());
            finish(wizard);
        });
        compareLines(openedPages().value(0),
                     headOpening("DATE")
                         + QStringList{"<TITLE>Palaute</TITLE>",
                                       "</HEAD>",
                                       "<BODY>",
                                       "<FORM ACTION=\"/cgi-bin/palaute.pl?a=1&amp;b=2\" METHOD=\"get\">",
                                       "<P>Nimi: <INPUT TYPE=\"text\" NAME=\"nimi\"></P>",
                                       "<P><INPUT TYPE=\"radio\" NAME=\"vastaus\" VALUE=\"Kyllä &lt;!&gt;\"> Kyllä &lt;!&gt;</P>",
                                       QString::fromUtf8("<P>Viesti \"tähän\":<BR>"),
                                       "<TEXTAREA NAME=\"viesti\" ROWS=\"5\" COLS=\"40\"></TEXTAREA></P>",
                                       QString::fromUtf8("<P><INPUT TYPE=\"submit\" VALUE=\"Lähetä\"></P>"),
                                       "</FORM>",
                                       "</BODY>",
                                       "</HTML>"});
    }

    void formWithoutFields()
    {
        runWizard(FormRow, "wizLomake", [](QWizard *wizard) {
            next(wizard);
            next(wizard);
            finish(wizard);
        });
        const QStringList lines = openedPages().value(0).split(u'\n');
        QCOMPARE(lines.mid(lines.indexOf("<BODY>")),
                 QStringList({"<BODY>", "<FORM ACTION=\"\" METHOD=\"post\">", "</FORM>", "</BODY>", "</HTML>"}));
    }

    void tablePage_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("columns");
        QTest::addColumn<bool>("header");
        QTest::newRow("1 x 1") << 1 << 1 << false;
        QTest::newRow("50 x 20 with a header row") << 50 << 20 << true;
    }

    void tablePage()
    {
        QFETCH(int, rows);
        QFETCH(int, columns);
        QFETCH(bool, header);
        DocumentKindFlag = true;
        runWizard(TableRow, "wizTaulukko", [&](QWizard *wizard) {
            control<QLineEdit>(wizard, "txtOtsikko")->setText("Taulukko");
            next(wizard);
            QCOMPARE(pageName(wizard), QString("pgKoko"));
            control<QSpinBox>(wizard, "spnRivit")->setValue(rows);
            control<QSpinBox>(wizard, "spnSarakkeet")->setValue(columns);
            control<QCheckBox>(wizard, "cbOtsikkorivi")->setChecked(header);
            control<QLineEdit>(wizard, "txtSeloste")->setText(header ? Finnish + " & muut" : QString());
            next(wizard);
            QCOMPARE(pageName(wizard), QString("pgUlkoasu"));
            QCOMPARE(control<QLineEdit>(wizard, "txtReunus")->text(), QString("1"));
            control<QLineEdit>(wizard, "txtSisatila")->setText(header ? "4" : "");
            control<QLineEdit>(wizard, "txtLeveys")->setText(header ? "100%" : "");
            finish(wizard);
        });
        QStringList expected = headOpening("DATE")
                             + QStringList{"<META HTTP-EQUIV=\"Content-Language\" CONTENT=\"fi\">",
                                           "<TITLE>Taulukko</TITLE>", "</HEAD>", "<BODY>"};
        if (header)
            expected << "<TABLE BORDER=\"1\" CELLPADDING=\"4\" WIDTH=\"100%\">"
                     << "<CAPTION>" + Finnish + " &amp; muut</CAPTION>";
        else
            expected << "<TABLE BORDER=\"1\">";
        for (int row = 0; row < rows; ++row) {
            expected << "<TR>";
            for (int column = 0; column < columns; ++column)
                expected << (header && row == 0 ? "<TH></TH>" : "<TD></TD>");
            expected << "</TR>";
        }
        expected << "</TABLE>" << "</BODY>" << "</HTML>";
        compareLines(openedPages().value(0), expected);
        // The last cell's line is coloured too.
        TRichEdit *editor = w().ActiveDocument()->RichEdit1;
        QCOMPARE(TestSupport::formatMask(editor, editor->lineCount() - 5), QString("GGGGGGGGG"));
    }

    void cancel_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("wizard");
        QTest::addColumn<int>("pagesBefore"); // Next presses before Cancel
        const struct
        {
            int row;
            const char *name;
            int lastPage;
        } kinds[] = {{HtmlRow, "wizHTML", 2},
                     {FramesRow, "wizKehys", 3},
                     {ScriptRow, "wizJava", 1},
                     {FormRow, "wizLomake", 2},
                     {TableRow, "wizTaulukko", 2}};
        for (const auto &kind : kinds) {
            QTest::addRow("%s, first page", kind.name) << kind.row << kind.name << 0;
            QTest::addRow("%s, last page", kind.name) << kind.row << kind.name << kind.lastPage;
        }
    }

    // Cancel opens nothing, on the first page and on the last.
    void cancel()
    {
        QFETCH(int, row);
        QFETCH(QString, wizard);
        QFETCH(int, pagesBefore);
        runWizard(row, wizard, [pagesBefore](QWizard *shown) {
            control<QLineEdit>(shown, "txtOtsikko")->setText("Ei avata");
            for (int page = 0; page < pagesBefore; ++page)
                next(shown);
            QCOMPARE(shown->button(QWizard::FinishButton)->isVisible(), pagesBefore > 0);
            press(shown, QWizard::CancelButton);
            QVERIFY(!shown->isVisible());
        });
        QVERIFY(w().DocumentWindows().isEmpty());
        QVERIFY(!w().Action("FileSaveItem")->isEnabled());
    }

    void everyPageHasFinnishButtonsAndHelp_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("wizard");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("context");
        QTest::newRow("HTML") << int(HtmlRow) << "wizHTML" << "Ohjattu HTML sivu" << 370;
        QTest::newRow("kehys") << int(FramesRow) << "wizKehys" << "Ohjattu kehys sivu" << 371;
        QTest::newRow("java") << int(ScriptRow) << "wizJava" << "Ohjattu JavaScript sivu" << 372;
        QTest::newRow("lomake") << int(FormRow) << "wizLomake" << "Ohjattu lomake sivu" << 373;
        QTest::newRow("taulukko") << int(TableRow) << "wizTaulukko" << "Ohjattu taulukko sivu" << 374;
    }

    // Help by the button and by F1 on every page, and Back to the first page.
    void everyPageHasFinnishButtonsAndHelp()
    {
        QFETCH(int, row);
        QFETCH(QString, wizard);
        QFETCH(QString, title);
        QFETCH(int, context);
        int pages = 0;
        runWizard(row, wizard, [&](QWizard *shown) {
            QCOMPARE(shown->windowTitle(), title);
            QCOMPARE(shown->buttonText(QWizard::BackButton), QString("< Edellinen"));
            QCOMPARE(shown->buttonText(QWizard::NextButton), QString("Seuraava >"));
            QCOMPARE(shown->buttonText(QWizard::FinishButton), QString("Valmis"));
            QCOMPARE(shown->buttonText(QWizard::CancelButton), QString("Peruuta"));
            QCOMPARE(shown->buttonText(QWizard::HelpButton), QString("&Apua"));
            QApplication::setActiveWindow(shown); // for F1, which acts in the active window
            while (true) {
                ++pages;
                press(shown, QWizard::HelpButton);
                QTest::keyClick(shown, Qt::Key_F1);
                if (!shown->button(QWizard::NextButton)->isVisible())
                    break;
                next(shown);
                QVERIFY(shown->button(QWizard::BackButton)->isEnabled());
            }
            for (int page = 1; page < pages; ++page)
                press(shown, QWizard::BackButton);
            QCOMPARE(pageName(shown), QString("pgTiedot"));
            QVERIFY(!shown->button(QWizard::BackButton)->isEnabled());
            press(shown, QWizard::CancelButton);
        });
        QCOMPARE(script().helpRequests.size(), 2 * pages);
        for (const TestSupport::HelpRequest &request : script().helpRequests) {
            QCOMPARE(request.command, Dialogs::HelpCommand::Context);
            QCOMPARE(request.context, context);
            QVERIFY2(QFile::exists(request.topicPath), qPrintable(request.topicPath));
        }
    }

    // A kind the module does not know is reported through the program; a
    // dialog with no main window above it is told in a box of the module's
    // own. The module is gone from the process once its calls have returned.
    void moduleErrorsAndUnloading()
    {
        script().expectDialog("WizardError", TestSupport::accept([](QDialog *dialog) {
            auto *box = static_cast<QMessageBox *>(dialog);
            QCOMPARE(box->windowTitle(), QString("Virhe!"));
            QCOMPARE(box->icon(), QMessageBox::Critical);
            QVERIFY2(box->text().contains("\"sivu\""), qPrintable(box->text()));
        }));
        {
            Modules::Module module(WizardModule::ModuleName);
            QVERIFY2(module.isLoaded(), qPrintable(module.errorString()));
            const auto createWizard = module.resolve<CreateWizardFunction>(WizardModule::ExportName);
            QVERIFY(createWizard);
            QCOMPARE(createWizard(dlgUusidok, "sivu"), -1);

            QDialog orphan;
            QString shown;
            QTimer::singleShot(0, [&shown] {
                if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                    shown = box->windowTitle() + ": " + box->text();
                    box->accept();
                }
            });
            QCOMPARE(createWizard(&orphan, "HTML"), -1);
            QCOMPARE(shown, QString::fromUtf8("Virhe!: Ohjattu toiminto ei löydä ohjelman pääikkunaa, johon sivu avataan."));
        }
        QFile maps("/proc/self/maps");
        QVERIFY(maps.open(QIODevice::ReadOnly));
        QVERIFY(!maps.readAll().contains("KelmikoWizard.so"));
        QVERIFY(w().DocumentWindows().isEmpty());
    }
};

KELMIKO_TEST_MAIN(tst_Wizard)
#include "tst_wizard.moc"
