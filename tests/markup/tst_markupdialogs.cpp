/*
 * Drives the markup dialogs through scripted showings and checks their design, results and kept
 * state. A test first queues what is to happen with expectDialog, keyed by the dialog's object
 * name, then calls ShowModal or Execute, during which the queued step runs against the open
 * dialog. Execute gives an empty optional on cancel and the entered value on OK. Two small
 * subclasses of the base dialog record or fail its OK handler, and some tests swap process-wide
 * hooks that they must put back.
 */
#include "support/TestSupport.h"

#include "components/Jresfix.h"
#include "core/Exceptions.h"
#include "markup/Inputdlg.h"
#include "markup/OCB.h"
#include "markup/TColorDialog.h"
#include "markup/kappale.h"
#include "markup/kompakti.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

namespace {

// A tag dialog as later ones are made, to see the base call its handlers.
class ProbeDialog final : public TOKBottomDlg
{
public:
    // The number comes back as the help context when the help button is pressed, which the test
    // below compares.
    ProbeDialog() { makeTagDialog(307); }
    int okClicks = 0;
    int shows = 0;
    // Tells whether the handler ran while the window was still up, which a click count alone could
    // not show.
    bool visibleWhenOkRan = false;
    void OKBtnClick() override
    {
        ++okClicks;
        visibleWhenOkRan = isVisible();
    }
    // Counts showings rather than constructions, so reusing one dialog raises it each time.
    void FormShow() override { ++shows; }
};

// A tag dialog whose OK handler fails.
class FailingDialog final : public TOKBottomDlg
{
public:
    FailingDialog()
    {
        // The script finds a dialog by its object name, so this must match the name given to
        // expectDialog.
        setObjectName("dlgVirhe");
        makeTagDialog(307);
    }
    // Throws on purpose, to see what the base does with an exception from a handler.
    void OKBtnClick() override { throw Exception("Tiedostoa ei voi lukea"); }
};

// The button must exist, since the result of findChild is used unchecked. Tests for an absent
// button call findChild themselves.
QString buttonText(QDialog *dialog, const char *name)
{
    return dialog->findChild<QPushButton *>(name)->text();
}

} // namespace

// Each slot builds its own dialogs, so text and ticks kept between showings cannot pass from one
// test to the next.
class tst_MarkupDialogs : public TestSupport::TestCase
{
    Q_OBJECT

private slots:
    // A plain base dialog, on which makeTagDialog was not called: it has an English Cancel and no
    // help button. The probe dialog below shows the Finnish caption and the help button that come
    // with that call.
    void baseDialogHasItsDesignControls()
    {
        TOKBottomDlg dialog;
        QCOMPARE(dialog.objectName(), QString("OKBottomDlg"));
        QCOMPARE(dialog.windowTitle(), QString("Dialog"));
        QCOMPARE(buttonText(&dialog, "OKBtn"), QString("OK"));
        QCOMPARE(buttonText(&dialog, "CancelBtn"), QString("Cancel"));
        QVERIFY(dialog.OKBtn->isDefault());
        QVERIFY(dialog.findChild<QFrame *>("Bevel1"));
        QVERIFY(!dialog.findChild<QPushButton *>("HelpBtn"));
    }

    // One dialog goes through three showings: Enter, Escape and the cancel button. Afterwards the
    // OK handler must have run once and the show handler three times.
    void tagDialogRunsOkBeforeClosingAndShowEachTime()
    {
        ProbeDialog dialog;
        dialog.setObjectName("dlgKoe");
        QCOMPARE(buttonText(&dialog, "CancelBtn"), QString("Peruuta"));
        QCOMPARE(buttonText(&dialog, "HelpBtn"), QString("&Apua"));

        script().expectDialog("dlgKoe", [](QDialog *d) {
            // Return goes to the dialog rather than to a button, so it takes effect through the
            // default button, OK.
            return TestSupport::runShown(d, [](QDialog *shown) { QTest::keyClick(shown, Qt::Key_Return); });
        });
        QCOMPARE(Dialogs::ShowModal(&dialog), int(QDialog::Accepted));
        QCOMPARE(dialog.okClicks, 1);
        QVERIFY(dialog.visibleWhenOkRan);

        // Escape and the cancel button close without the OK handler.
        script().expectDialog("dlgKoe", [](QDialog *d) {
            return TestSupport::runShown(d, [](QDialog *shown) { QTest::keyClick(shown, Qt::Key_Escape); });
        });
        QCOMPARE(Dialogs::ShowModal(&dialog), int(QDialog::Rejected));
        script().expectDialog("dlgKoe", [](QDialog *d) {
            return TestSupport::runShown(d,
                                         [](QDialog *shown) { shown->findChild<QPushButton *>("CancelBtn")->click(); });
        });
        QCOMPARE(Dialogs::ShowModal(&dialog), int(QDialog::Rejected));
        QCOMPARE(dialog.okClicks, 1);
        QCOMPARE(dialog.shows, 3);

        // The click reaches the help handler although the dialog is closed by now.
        dialog.HelpBtn->click();
        QCOMPARE(script().helpRequests.size(), 1);
        QCOMPARE(script().helpRequests[0].context, 307);
    }

    // The exception ends in a critical message box holding its text, and ShowModal still returns
    // Accepted. A caller therefore cannot learn from the result that the handler failed.
    void failingOkIsReportedAndTheDialogStillClosesWithOk()
    {
        FailingDialog dialog;
        script().expectDialog("dlgVirhe", TestSupport::accept());
        // Queued before ShowModal, as the message comes up during that call. It is matched by the
        // application title, which serves as the box's caption.
        script().expectMessage(TApplication::Title());
        QCOMPARE(Dialogs::ShowModal(&dialog), int(QDialog::Accepted));
        QCOMPARE(script().messages.size(), 1);
        QCOMPARE(script().messages[0].text, QString("Tiedostoa ei voi lukea"));
        QCOMPARE(script().messages[0].icon, QMessageBox::Critical);
    }

    void everyShowingStartsInTheFirstControlSoEnterPressesOk()
    {
        TdlgKappale dialog;
        script().expectDialog("dlgKappale", TestSupport::reject([&](QDialog *) {
                                  QCOMPARE(dialog.focusWidget(), dialog.cmbJarjestys);
                                  // Leaves the focus on Cancel before closing, so the next showing
                                  // would start there if the focus were not reset.
                                  dialog.CancelBtn->setFocus();
                              }));
        QCOMPARE(dialog.Execute(), std::nullopt);

        script().expectDialog("dlgKappale", [&](QDialog *d) {
            return TestSupport::runShown(d, [&](QDialog *) {
                QCOMPARE(dialog.focusWidget(), dialog.cmbJarjestys);
                // Enter goes to whichever control has the focus. On a Cancel button still focused
                // from last time it would cancel, and Execute would come back empty.
                QTest::keyClick(dialog.focusWidget(), Qt::Key_Return);
            });
        });
        QVERIFY(dialog.Execute());
    }

    // Opening a tag dialog makes the main window's fixer adjust that window's controls. The
    // compact dialog is the exception, so it is shown first and the control must not have moved
    // until the base dialog follows.
    void tagDialogsAskTheMainWindowsFontFixerAndOpenMidScreen()
    {
        // A stand-in main window with one control, on a 120 pixels-per-inch screen.
        QWidget mainWindow;
        auto *control = new QWidget(&mainWindow);
        control->setGeometry(9, 9, 100, 100);
        TJResFix fixer(&mainWindow);
        // A fixed density keeps the expected position independent of the screen the test runs on.
        fixer.setPixelsPerInchSource([] { return 120; });
        TJResFix::setMainWindowFixer(&fixer);

        QWidget owner;
        // A small owner in the corner separates the two outcomes: a dialog centred on its owner
        // would land far from the middle of the screen.
        owner.setGeometry(0, 0, 50, 50);
        TdlgKompakti kompakti(&owner); // its show handler does nothing
        script().expectDialog("dlgKompakti", TestSupport::reject());
        Dialogs::ShowModal(&kompakti);
        // Read between the two showings, since afterwards one could not tell which dialog moved
        // the control from 9 to 7.
        const int leftAfterKompakti = control->x();

        TOKBottomDlg dialog(&owner);
        QPoint centre;
        script().expectDialog("OKBottomDlg",
                              TestSupport::reject([&](QDialog *d) { centre = d->frameGeometry().center(); }));
        Dialogs::ShowModal(&dialog);
        // The registered pointer refers to a local object, so it is cleared before the test ends.
        // It is also cleared before the checks, because a failing QCOMPARE returns at once and
        // would leave it dangling.
        TJResFix::setMainWindowFixer(nullptr);

        QCOMPARE(leftAfterKompakti, 9);
        QCOMPARE(control->x(), 7);
        const QPoint screenCentre = dialog.screen()->availableGeometry().center();
        // Two pixels of slack, both axes added together, allow for rounding when sizes are halved.
        QVERIFY2((centre - screenCentre).manhattanLength() <= 2,
                 qPrintable(QString("%1,%2").arg(centre.x()).arg(centre.y())));
    }

    // The caption and prompt from the design are replaced by the arguments of Execute. They are
    // captured while the dialog is open and compared afterwards.
    void inputDialogDesignAndPrompt()
    {
        TdlgInput dialog;
        QCOMPARE(dialog.objectName(), QString("dlgInput"));
        QCOMPARE(dialog.windowTitle(), QString("Kirjoita Arvo"));
        QCOMPARE(dialog.lblInputtxt->text(), QString("Kirjoita NEXTID Arvo:"));
        QCOMPARE(buttonText(&dialog, "OKBtn"), QString("OK"));
        QCOMPARE(buttonText(&dialog, "CancelBtn"), QString("Peruuta"));
        QVERIFY(!dialog.findChild<QPushButton *>("HelpBtn"));

        QString captionShown, promptShown;
        script().expectDialog("dlgInput", TestSupport::accept([&](QDialog *) {
                                  captionShown = dialog.windowTitle();
                                  promptShown = dialog.lblInputtxt->text();
                                  dialog.txtInput->setText(" a\"b ");
                              }));
        // Blanks and the quote come back untouched; the dialog neither trims nor escapes.
        QCOMPARE(dialog.Execute("SPOT", "Kirjoita SPOT Arvo"), std::optional<QString>(" a\"b "));
        QCOMPARE(captionShown, QString("SPOT"));
        QCOMPARE(promptShown, QString("Kirjoita SPOT Arvo"));
    }

    // The edit is not cleared between commands: x1 is offered to the next one, and even text typed
    // before a cancel is still there the time after.
    void inputDialogKeepsTheLastValueAndCancelGivesNothing()
    {
        TdlgInput dialog;
        script().expectDialog("dlgInput", TestSupport::accept([&](QDialog *) { dialog.txtInput->setText("x1"); }));
        QVERIFY(dialog.Execute("NEXTID", "Kirjoita NEXTID Arvo"));

        QString offered;
        script().expectDialog("dlgInput", [&](QDialog *d) {
            return TestSupport::runShown(d, [&](QDialog *shown) {
                offered = dialog.txtInput->text();
                dialog.txtInput->setText("kesken");
                QTest::keyClick(shown, Qt::Key_Escape);
            });
        });
        QCOMPARE(dialog.Execute("Kommentti", "Kirjoita Kommenttisi"), std::nullopt);
        QCOMPARE(offered, QString("x1"));

        // Enter in the edit presses OK; an empty value is a value.
        script().expectDialog("dlgInput", [&](QDialog *d) {
            return TestSupport::runShown(d, [&](QDialog *) {
                QCOMPARE(dialog.txtInput->text(), QString("kesken"));
                dialog.txtInput->clear();
                QTest::keyClick(dialog.txtInput, Qt::Key_Return);
            });
        });
        // An optional holding an empty string differs from std::nullopt: the first means OK with
        // nothing typed, the second means cancel. Callers must test the optional, not the text.
        QCOMPARE(dialog.Execute("TAB TO", "Kirjoita TAB TO arvo"), std::optional<QString>(QString()));
    }

    // The tick set for the first command survives a cancelled one and is returned by the third,
    // whose step accepts without touching the box.
    void compactDialogKeepsItsBoxAcrossCommands()
    {
        TdlgKompakti dialog;
        QCOMPARE(dialog.objectName(), QString("dlgKompakti"));
        QCOMPARE(dialog.windowTitle(), QString("Dialog"));
        QCOMPARE(dialog.cbKompakti->text(), QString("&Kompakti"));
        QCOMPARE(buttonText(&dialog, "CancelBtn"), QString("Peruuta"));
        // The paragraph dialog is checked for the opposite, so this title bar hint differs between
        // the dialogs.
        QVERIFY(!dialog.windowFlags().testFlag(Qt::WindowContextHelpButtonHint));

        script().expectDialog("dlgKompakti", TestSupport::accept([&](QDialog *d) {
                                  QCOMPARE(d->windowTitle(), QString("Menulista"));
                                  dialog.cbKompakti->setChecked(true);
                              }));
        QCOMPARE(dialog.Execute("Menulista"), std::optional<bool>(true));

        script().expectDialog("dlgKompakti", TestSupport::reject());
        QCOMPARE(dialog.Execute("Hakemisto Lista"), std::nullopt);

        script().expectDialog("dlgKompakti", TestSupport::accept());
        QCOMPARE(dialog.Execute(QString::fromUtf8("Listan Määrittely")), std::optional<bool>(true));
        QCOMPARE(dialog.windowTitle(), QString::fromUtf8("Listan Määrittely"));

        dialog.HelpBtn->click();
        QCOMPARE(script().helpRequests.size(), 1);
        // No help topic is set for this dialog, yet the button still sends a request, with context
        // 0.
        QCOMPARE(script().helpRequests[0].context, 0);
    }

    // Follows one dialog through a choice from the lists, typed text and a cancel. paragraph()
    // reads the boxes at any moment, while Execute hands out values only after OK.
    void paragraphDialogOffersItsItemsAndReadsWhatTheBoxesShow()
    {
        TdlgKappale dialog;
        QCOMPARE(dialog.objectName(), QString("dlgKappale"));
        QCOMPARE(dialog.windowTitle(), QString("Kappale"));
        QVERIFY(dialog.windowFlags().testFlag(Qt::WindowContextHelpButtonHint));
        QCOMPARE(dialog.cbEiPiilossa->text(), QString("&Ei Piilossa"));
        const auto items = [](QComboBox *box) {
            QStringList list;
            for (int i = 0; i < box->count(); ++i)
                list << box->itemText(i);
            return list;
        };
        QCOMPARE(items(dialog.cmbJarjestys), QStringList({"", "center", "intend", "justify", "left", "right"}));
        QCOMPARE(items(dialog.cmbTyhja), QStringList({"", "all", "left", "right"}));
        QCOMPARE(dialog.paragraph().align, QString());
        QCOMPARE(dialog.paragraph().clear, QString());

        script().expectDialog("dlgKappale", TestSupport::accept([&](QDialog *) {
                                  // Index 0 is the empty item, so index 1 means center here and
                                  // all in the next box.
                                  dialog.cmbJarjestys->setCurrentIndex(1);
                                  dialog.cmbTyhja->setCurrentIndex(1);
                                  dialog.cbEiPiilossa->setChecked(true);
                              }));
        auto values = dialog.Execute();
        QVERIFY(values);
        QCOMPARE(values->align, QString("center"));
        QCOMPARE(values->clear, QString("all"));
        QVERIFY(values->noWrap);

        // Typed text is taken as shown and does not become an item.
        script().expectDialog("dlgKappale", TestSupport::accept([&](QDialog *) {
                                  dialog.cmbTyhja->setCurrentText("both");
                                  // An editable combo box by default adds typed text to its list
                                  // on Return. The count of 4 checked below shows that both is not
                                  // added, while the same key still accepts the dialog.
                                  QTest::keyClick(dialog.cmbTyhja, Qt::Key_Return);
                              }));
        values = dialog.Execute();
        QVERIFY(values);
        QCOMPARE(values->clear, QString("both"));
        QCOMPARE(dialog.cmbTyhja->count(), 4);

        script().expectDialog("dlgKappale",
                              TestSupport::reject([&](QDialog *) { dialog.cmbJarjestys->setCurrentText("left"); }));
        QCOMPARE(dialog.Execute(), std::nullopt);
        QCOMPARE(dialog.paragraph().align, QString("left")); // kept after the cancel

        dialog.HelpBtn->click();
        QCOMPARE(script().helpRequests.size(), 1);
        QCOMPARE(script().helpRequests[0].context, 312);
    }

    // The colour handler is replaced by one that notes each starting colour and plays back three
    // answers: a colour, a cancel and blue.
    void colourDialogStartsAtTheLastChosenColour()
    {
        QList<QColor> initials;
        // Taken from the front, one per Execute. A fourth call would find the list empty, which
        // takeFirst does not allow.
        QList<std::optional<QColor>> answers{QColor(0xC0, 0x80, 0x40), std::nullopt, QColor(Qt::blue)};
        // The handler table is shared by the whole process, and the lambda refers to locals of
        // this test, so the old handler has to return before they go.
        const auto saved = Dialogs::handlers().color;
        Dialogs::handlers().color = [&](const QColor &initial) {
            initials << initial;
            return answers.takeFirst();
        };
        TColorDialog dialog;
        const bool first = dialog.Execute(nullptr);
        const bool cancelled = dialog.Execute(nullptr);
        // Copied now, because the third call overwrites Color with blue.
        const TColor afterCancel = dialog.Color;
        const bool third = dialog.Execute(nullptr);
        // Restored ahead of the checks, since a failing one leaves the function early.
        Dialogs::handlers().color = saved;

        QVERIFY(first);
        QVERIFY(!cancelled);
        QVERIFY(third);
        QCOMPARE(afterCancel, TColor::fromRgb(0xC0, 0x80, 0x40));
        QCOMPARE(dialog.Color, clBlue);
        // Black is the start for a new dialog. The second and third calls both start from C0 80
        // 40, as the cancel in between left the colour alone.
        QCOMPARE(initials, QList<QColor>({QColor(Qt::black), QColor(0xC0, 0x80, 0x40), QColor(0xC0, 0x80, 0x40)}));
    }
};

KELMIKO_TEST_MAIN(tst_MarkupDialogs)
#include "tst_markupdialogs.moc"
