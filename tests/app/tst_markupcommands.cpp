/*
 * Runs the insert commands by triggering actions and clicking toolbar buttons, then compares the
 * text of the active document with what MenuMarkup supplies. Before each test init() builds fresh
 * forms with one document, and the tests read the result back through documentText(). Where a
 * command asks something first, its answer is queued with script() before the trigger, because the
 * dialog opens while the trigger call is still running.
 */
#include "support/RunForms.h"
#include "support/TestSupport.h"

#include "app/Main.h"
#include "editor/TDocumentWindow.h"
#include "markup/Inputdlg.h"
#include "markup/MenuMarkup.h"
#include "markup/kompakti.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QToolButton>

#include <functional>
#include <memory>

// The insert menu's own commands as the user reaches them: through the main
// window's menu items, toolbar buttons and pop-up item, into the active document.
class tst_MarkupCommands : public TestSupport::TestCase
{
    Q_OBJECT

    std::unique_ptr<TestSupport::RunForms> forms;
    // Points to the window of forms, so it is not valid after cleanup(); init() sets it again for
    // each test.
    TMainForm *window = nullptr;
    TDocumentWindow *document = nullptr;

    QString documentText() const { return document->RichEdit1->text(); }

    // The expected markup may hold CR LF line ends while the document's text comes back with LF
    // alone: "a\r\nb" becomes "a\nb".
    static QString asInserted(QStringView markup)
    {
        return markup.toString().replace(QLatin1String("\r\n"), QLatin1String("\n"));
    }

private slots:
    void init()
    {
        TestCase::init();
        forms = std::make_unique<TestSupport::RunForms>(false);
        window = &forms->window();
        document = window->CreateMDIChild(QStringLiteral("Nimetön tiedosto"));
        // Comes after the document is created. A disabled action ignores trigger(), which would
        // leave the document empty.
        window->UpdateMenuItems(true);
    }

    void cleanup()
    {
        forms.reset();
        TestCase::cleanup();
    }

    void everyFixedTextItemInsertsItsText()
    {
        for (const MenuMarkup::FixedText &row : MenuMarkup::fixedTexts()) {
            // Without this the second row would be compared with the text of both rows.
            document->RichEdit1->setText(QString());
            window->Action(row.item.toString())->trigger();
            QCOMPARE(documentText(), asInserted(row.text));
        }
    }

    void promptedItemInsertsTheValueAndCancelInsertsNothing()
    {
        script().expectDialog("dlgInput", TestSupport::accept([](QDialog *dialog) {
            QCOMPARE(dialog->windowTitle(), QString("Kommentti"));
            dialog->findChild<QLineEdit *>("txtInput")->setText("huom \"tärkeä\"");
        }));
        QTest::mouseClick(window->Button("btnKommentti"), Qt::LeftButton);
        const QString inserted = documentText();
        // Checked apart from the full comparison below, so that a value lost or escaped by
        // promptedMarkup() itself would also show.
        QVERIFY2(inserted.contains("huom \"tärkeä\""), qPrintable(inserted));
        QCOMPARE(inserted, MenuMarkup::promptedMarkup(MenuMarkup::promptedCommand(u"mnuKommentti"),
                                                      "huom \"tärkeä\""));

        // A second command that uses the same dialog: after a cancel the text of the first must
        // stand unchanged.
        script().expectDialog("dlgInput", TestSupport::reject());
        window->Action("mnuSTYLE")->trigger();
        QCOMPARE(documentText(), inserted);
    }

    void listItemAsksWhetherCompact()
    {
        const MenuMarkup::ListCommand &list = MenuMarkup::listCommand(u"mnuMenulista");
        script().expectDialog("dlgKompakti", TestSupport::accept([](QDialog *dialog) {
            dialog->findChild<QCheckBox *>("cbKompakti")->setChecked(true);
        }));
        window->Action("mnuMenulista")->trigger();
        QCOMPARE(documentText(), asInserted(list.compactText));
        // Cancelling is not the same as answering "not compact": the document keeps the one list
        // from before.
        script().expectDialog("dlgKompakti", TestSupport::reject());
        window->Action("mnuMenulista")->trigger();
        QCOMPARE(documentText(), asInserted(list.compactText));
    }

    void skeletonFromTheButtonTheShortcutItemAndThePopUp()
    {
        for (const auto &run : std::initializer_list<std::function<void()>>{
                 [&] { QTest::mouseClick(window->Button("btnAlku"), Qt::LeftButton); },
                 [&] { window->Action("mnuAlkurunko")->trigger(); },
                 [&] { window->Action("Alkurunko1")->trigger(); },
             }) {
            document->RichEdit1->setText(QString());
            run();
            QVERIFY(documentText().startsWith("<!DOCTYPE HTML PUBLIC"));
            // Catches a command that runs twice for one click or trigger.
            QCOMPARE(documentText().count("<!DOCTYPE"), 1);
            QVERIFY(documentText().endsWith("</BODY>\n</HTML>"));
        }
    }

    void dateButtonInsertsTheDateText()
    {
        const QString before = MenuMarkup::currentDateTimeText();
        QTest::mouseClick(window->Button("btnPvm"), Qt::LeftButton);
        const QString after = MenuMarkup::currentDateTimeText();
        // The second may turn during the click.
        QVERIFY2(documentText() == before || documentText() == after, qPrintable(documentText()));
    }

    void colourButtonInsertsTheChosenColourAndCancelNothing()
    {
        script().expectColor(QColor(0x12, 0x34, 0x56));
        QTest::mouseClick(window->Button("btnVari"), Qt::LeftButton);
        // Two hex digits for each of red, green and blue: 0x12, 0x34, 0x56 give #123456.
        QCOMPARE(documentText(), QString("#123456"));
        script().expectColor(std::nullopt);
        window->Action("mnuVrinumero")->trigger();
        QCOMPARE(documentText(), QString("#123456"));
    }
};

KELMIKO_TEST_MAIN(tst_MarkupCommands)
#include "tst_markupcommands.moc"
