/*
 * Checks the framework behind the tag dialogs with a made-up form that has a control of every
 * kind. The form is the single description: TTagDialog builds its controls from it, startValues()
 * gives their first state, and text() turns a set of values into markup. Tests act on live
 * controls and read them back through values(), while a script answers modal dialogs, file choices
 * and help requests; those answers must be queued before the action that needs them. The last
 * tests cover file filters and the colour drop-down on their own.
 */
#include "support/TestSupport.h"

#include "components/ColorComboBox.h"
#include "components/DialogKit.h"
#include "components/Mnemonics.h"
#include "markup/TKelmikoHelp.h"
#include "markup/TagDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QToolButton>

namespace {

// What the stand-in image browser answers next.
std::optional<QString> nextChosenPicture;

// A dialog with a control of every kind, laid out the way tag dialogs are.
const Tag::Form &probeForm()
{
    using namespace Tag;
    // Built on the first call and then shared, so dialogs and values made at different times refer
    // to the same form. btnSelaa is listed after two combos although it fills txtOsoite; the Tab
    // test relies on this to show that the button is placed beside its edit and not where the list
    // has it.
    static const Form form{
        .name = "dlgKoe",
        .caption = "Koe",
        .helpContext = 307,
        .controls =
            {
                edit("txtOsoite", "Osoite:"),
                combo("cmbKoko", "Koko:", {"H1", "H2"}).help(345),
                combo("cmbTapa", "Tapa:", {"", "yes", "no"}),
                browse("btnSelaa", "txtOsoite", HtmlFilesFilter),
                check("cbJatkuva", "Jatkuva").flipsEnabledOf("SpinEdit1"),
                spin("SpinEdit1", "Kertaa:").besidePrevious(),
                radio("rbYksi", "Yksi"),
                radio("rbKaksi", "Kaksi").help(338),
                colour("cmbVari", "Väri:", clBtnFace, clDesktop),
                edit("txtKuva", "Kuva:"),
                browse("SpeedButton1", "txtKuva", {}).choosesWith([](QWidget *) { return nextChosenPicture; }),
            },
        .markup = element("<KOE",
                          {attribute("SRC", "txtOsoite"), attribute("TAPA", "cmbTapa"),
                           colourAttribute("BGCOLOR", "cmbVari"), flag("rbKaksi", "  KAKSI")},
                          ">"),
    };
    return form;
}

// The focus may sit on an inner part of a composite control, so this climbs the parents to the
// first widget with a name of its own. It stops at the dialog and returns an empty string when
// nothing has the focus or no named widget is found.
QString nameOfFocus(const QDialog &dialog)
{
    for (QWidget *w = QApplication::focusWidget(); w && w != &dialog; w = w->parentWidget()) {
        // Qt names its own inner widgets with the prefix qt_, such as the line edit inside a spin
        // box; those are skipped to reach the control from the form.
        if (!w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_")))
            return w->objectName();
    }
    return QString();
}

// Samples the middle column of the icon in its sixth row, to land inside the coloured area and not
// on an edge. The index must name an item, since a missing one yields an empty icon with no pixel
// to read.
QColor swatchColour(const QComboBox &box, int index)
{
    return box.itemIcon(index).pixmap(box.iconSize()).toImage().pixelColor(box.iconSize().width() / 2, 5);
}

} // namespace

// The framework every tag dialog is stated in: its controls, values, help,
// keyboard and browse buttons; the colour drop-down; the file filters.
class tst_TagDialog : public TestSupport::TestCase
{
    Q_OBJECT

private slots:
    void dialogIsBuiltFromItsTable()
    {
        TTagDialog dialog(probeForm());
        QCOMPARE(dialog.objectName(), QString("dlgKoe"));
        QCOMPARE(dialog.windowTitle(), QString("Koe"));
        QCOMPARE(dialog.HelpContext, 307);
        QVERIFY(dialog.windowFlags().testFlag(Qt::WindowContextHelpButtonHint));
        QCOMPARE(dialog.CancelBtn->text(), QString("Peruuta"));
        QVERIFY(dialog.control<QLineEdit>("txtOsoite"));
        QVERIFY(dialog.control<QComboBox>("cmbKoko")->isEditable());
        QVERIFY(dialog.control<QToolButton>("btnSelaa")->autoRaise());
        QVERIFY(!dialog.control<TColorComboBox>("cmbVari")->isEditable());
        // A misspelt control name must throw; a null pointer would surface later, far from the
        // typing error.
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, dialog.control("txtOsote"));

        // Every label has its control as buddy and an accelerator no other
        // label or button of the dialog has.
        QStringList letters;
        // A label without a buddy could not pass its accelerator on to a control, so the buddy is
        // checked before the letter is collected.
        for (const QLabel *label : dialog.findChildren<QLabel *>()) {
            QVERIFY2(label->buddy(), qPrintable(label->text()));
            letters << Mnemonics::mnemonicOf(label->text());
        }
        // Tick boxes and radio buttons carry their own text and so their own accelerator. Of the
        // remaining buttons only HelpBtn is counted; OK, Cancel and the browse buttons are passed
        // over.
        for (const QAbstractButton *button : dialog.findChildren<QAbstractButton *>()) {
            if (qobject_cast<const QCheckBox *>(button) || qobject_cast<const QRadioButton *>(button)
                || button == dialog.HelpBtn)
                letters << Mnemonics::mnemonicOf(button->text());
        }
        // Six labels, one tick box, two radio buttons and the help button make ten. Without this
        // count, a control that lost its label would go unnoticed by the checks below.
        QCOMPARE(letters.size(), 10);
        // A text without an accelerator adds a null character to the list, so finding one means
        // that some control got no letter.
        QVERIFY(!letters.contains(QString(QChar())));
        // The set drops repeated letters; equal sizes therefore mean that no two texts share one.
        QCOMPARE(QSet<QString>(letters.begin(), letters.end()).size(), letters.size());
        const QLabel *first = nullptr;
        for (const QLabel *label : dialog.findChildren<QLabel *>()) {
            if (label->buddy() == dialog.control("txtOsoite"))
                first = label;
        }
        QVERIFY(first);
        QCOMPARE(first->text(), QString("&Osoite:"));
        QCOMPARE(dialog.control<QCheckBox>("cbJatkuva")->text(), QString("&Jatkuva"));
    }

    // Compares the form's start values, worked out without a dialog, with those read from a new
    // one. The two must agree, because texts can be made from either.
    void startValuesAreWhatANewDialogShows()
    {
        TTagDialog dialog(probeForm());
        const Tag::Values start = probeForm().startValues();
        QCOMPARE(dialog.values(), start);
        QCOMPARE(start.text("cmbKoko"), QString()); // no empty item, still empty
        QCOMPARE(start.text("cmbTapa"), QString());
        // No radio button is marked as chosen in the form; the first of the group starts selected.
        QVERIFY(start.isChecked("rbYksi"));
        QVERIFY(!start.isChecked("rbKaksi"));
        QCOMPARE(start.colour("cmbVari"), clBtnFace);
        QCOMPARE(start.number("SpinEdit1"), 0);
        // Empty SRC and TAPA are dropped and rbKaksi is off, which leaves the colour as the one
        // attribute that is written untouched.
        QCOMPARE(probeForm().text(start), "<KOE BGCOLOR=\"" + TKelmikoHelp::ColorNumber(clBtnFace) + "\">");

        // A misspelt name or a value of another kind is an error, never an empty control.
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, start.text("txtOsote"));
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, start.isChecked("txtOsoite"));
        Tag::Values values = start;
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, values.set("cbJatkuva", QString("x")));
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, values.set("rbKolme", true));
    }

    // Sets a control of each kind and expects the values exactly as shown: outer spaces and quotes
    // survive, and a combo gives typed text as readily as a listed item.
    void valuesAreWhatTheControlsShow()
    {
        TTagDialog dialog(probeForm());
        dialog.control<QLineEdit>("txtOsoite")->setText(" \"a\" ");
        dialog.control<QComboBox>("cmbKoko")->setCurrentIndex(1);
        dialog.control<QComboBox>("cmbTapa")->setEditText("maybe");
        dialog.control<QCheckBox>("cbJatkuva")->setChecked(true);
        dialog.control<QSpinBox>("SpinEdit1")->setValue(-7);
        dialog.control<QRadioButton>("rbKaksi")->setChecked(true);
        dialog.control<TColorComboBox>("cmbVari")->setSelectedColor(clNavy);

        const Tag::Values values = dialog.values();
        QCOMPARE(values.text("txtOsoite"), QString(" \"a\" "));
        QCOMPARE(values.text("cmbKoko"), QString("H2"));
        QCOMPARE(values.text("cmbTapa"), QString("maybe"));
        QVERIFY(values.isChecked("cbJatkuva"));
        QCOMPARE(values.number("SpinEdit1"), -7);
        // Nobody cleared rbYksi: selecting rbKaksi did it, so the two buttons form one exclusive
        // group.
        QVERIFY(!values.isChecked("rbYksi"));
        QVERIFY(values.isChecked("rbKaksi"));
        QCOMPARE(values.colour("cmbVari"), clNavy);
        QCOMPARE(dialog.control<QComboBox>("cmbTapa")->count(), 3); // typed text is not an item
        // The flag's text is written as stated in the form, and its two leading spaces are the
        // only separation from the colour. TAPA takes maybe although its list has just an empty
        // item, yes and no.
        QCOMPARE(probeForm().text(values), QString("<KOE SRC=\" \"a\" \" TAPA=\"maybe\" BGCOLOR=\"#000080\"  KAKSI>"));
    }

    // The steps are handed to the script before ShowModal, because that call does not return until
    // the dialog closes; they run while it is open.
    void tabVisitsTheControlsInReadingOrderThenTheButtons()
    {
        TTagDialog dialog(probeForm());
        script().expectDialog(
            "dlgKoe", TestSupport::reject([&](QDialog *) {
                dialog.activateWindow();
                // Without an active window there is no focus widget, and the key clicks below
                // would have no target.
                QVERIFY(QTest::qWaitForWindowActive(&dialog));
                // The first entry is where the focus starts, before a key is pressed. Twelve Tabs
                // then give thirteen names, ending at HelpBtn.
                QStringList visited{nameOfFocus(dialog)};
                for (int i = 0; i < 12; ++i) {
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                    visited << nameOfFocus(dialog);
                }
                // Of a group of radio buttons, Tab stops at the selected one.
                QCOMPARE(visited,
                         QStringList({"txtOsoite", "btnSelaa", "cmbKoko", "cmbTapa", "cbJatkuva", "SpinEdit1", "rbYksi",
                                      "cmbVari", "txtKuva", "SpeedButton1", "OKBtn", "CancelBtn", "HelpBtn"}));
                // A label's accelerator moves to its control.
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::AltModifier);
                // The letter V comes from the label Väri:, whose buddy is cmbVari. The focus stood
                // on HelpBtn before, so it did move.
                QCOMPARE(nameOfFocus(dialog), QString("cmbVari"));
            }));
        Dialogs::ShowModal(&dialog);
    }

    // Three ways to ask for help are tried: F1 on a focused control, the help button and
    // what's-this on a control. A control with a topic of its own shows that; the others fall back
    // on the dialog's 307.
    void helpShowsTheTopicOfTheControlOrOfTheDialog()
    {
        TTagDialog dialog(probeForm());
        script().expectDialog("dlgKoe", TestSupport::reject([&](QDialog *) {
                                  dialog.activateWindow();
                                  QVERIFY(QTest::qWaitForWindowActive(&dialog));
                                  for (const char *name : {"cmbKoko", "txtOsoite", "rbKaksi"}) {
                                      dialog.control(name)->setFocus();
                                      // Sent to whatever holds the focus, as a real key press
                                      // would be, so the request also has to find its way from
                                      // there to the right topic.
                                      QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
                                  }
                                  dialog.HelpBtn->click();
                                  // The title-bar help: a click on a control in what's-this mode.
                                  for (const char *name : {"cmbKoko", "cmbVari"}) {
                                      // The event takes the position twice, in the control's own
                                      // coordinates and on the screen. sendEvent handles it before
                                      // returning, so an event on the stack is enough.
                                      QWidget *control = dialog.control(name);
                                      QHelpEvent whatsThis(QEvent::WhatsThis, QPoint(2, 2),
                                                           control->mapToGlobal(QPoint(2, 2)));
                                      QApplication::sendEvent(control, &whatsThis);
                                  }
                              }));
        Dialogs::ShowModal(&dialog);
        QList<int> contexts;
        for (const TestSupport::HelpRequest &request : std::as_const(script().helpRequests))
            contexts << request.context;
        // In order: cmbKoko has 345, txtOsoite has none and gives 307, rbKaksi has 338, and the
        // help button gives 307 for the dialog. What's-this then gives 345 for cmbKoko and 307 for
        // cmbVari.
        QCOMPARE(contexts, QList<int>({345, 307, 338, 307, 345, 307}));
    }

    // Two kinds of browse button are covered: btnSelaa opens the file dialog with its filters,
    // SpeedButton1 calls the chooser given in the form. For both, a cancelled choice must keep the
    // old text.
    void browseButtonsFillTheirEditUnlessCancelled()
    {
        TTagDialog dialog(probeForm());
        auto *address = dialog.control<QLineEdit>("txtOsoite");
        auto *picture = dialog.control<QLineEdit>("txtKuva");
        address->setText("vanha.htm");
        script().expectOpenFile(QString());
        dialog.control<QToolButton>("btnSelaa")->click();
        QCOMPARE(address->text(), QString("vanha.htm"));
        script().expectOpenFile("/sivut/INDEX.HTM");
        dialog.control<QToolButton>("btnSelaa")->click();
        QCOMPARE(address->text(), QString("/sivut/INDEX.HTM"));
        QCOMPARE(script().fileRequests.size(), 2);
        QCOMPARE(script().fileRequests[1].filters,
                 QStringList({"HTML Tiedostot (*.htm *.html)", "Kaikki Tiedostot (*)"}));

        picture->setText("vanha.gif");
        // The chooser reads this variable at the moment of the click, so it has to be set first.
        // An empty optional means cancelled, which keeps it apart from a chosen path.
        nextChosenPicture = std::nullopt;
        dialog.control<QToolButton>("SpeedButton1")->click();
        QCOMPARE(picture->text(), QString("vanha.gif"));
        nextChosenPicture = "/kuvat/tausta.jpg";
        dialog.control<QToolButton>("SpeedButton1")->click();
        QCOMPARE(picture->text(), QString("/kuvat/tausta.jpg"));
        QCOMPARE(script().fileRequests.size(), 2); // the chooser, not the file dialog
    }

    // The tick box switches the enabled state and nothing else, so the 3 is still there after two
    // clicks.
    void checkBoxFlipsTheEnabledStateOfItsControl()
    {
        TTagDialog dialog(probeForm());
        auto *endless = dialog.control<QCheckBox>("cbJatkuva");
        auto *count = dialog.control<QSpinBox>("SpinEdit1");
        count->setValue(3);
        endless->click();
        QVERIFY(!count->isEnabled());
        QCOMPARE(dialog.values().number("SpinEdit1"), 3); // read while disabled
        endless->click();
        QVERIFY(count->isEnabled());
        QCOMPARE(count->value(), 3);
    }

    // A filter string alternates description and patterns, split by a bar, with semicolons between
    // patterns. In Qt's form, *.jpg;*.gif becomes *.jpg *.gif inside the brackets. The names that
    // must not match show that the whole name counts: index.htmx has a letter too many, htm lacks
    // the dot.
    void filtersBecomeQtsAndMatchAnyLetterCase_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("qtFilters");
        QTest::addColumn<QStringList>("matching");
        QTest::addColumn<QStringList>("notMatching");
        QTest::newRow("pages") << QString(Tag::HtmlFilesFilter)
                               << QStringList({"HTML Tiedostot (*.htm *.html)", "Kaikki Tiedostot (*)"})
                               << QStringList({"index.htm", "INDEX.HTM", "Sivu.Html"})
                               << QStringList({"kuva.jpg", "index.htmx", "htm"});
        QTest::newRow("pictures") << "Kuvatiedostot (*.jpg;*.gif)|*.jpg;*.gif"
                                  << QStringList({"Kuvatiedostot (*.jpg *.gif)"})
                                  << QStringList({"a.jpg", "B.JPG", "c.Gif"}) << QStringList({"a.jpeg", "a.png"});
    }

    void filtersBecomeQtsAndMatchAnyLetterCase()
    {
        QFETCH(QString, filter);
        QFETCH(QStringList, qtFilters);
        QFETCH(QStringList, matching);
        QFETCH(QStringList, notMatching);
        QCOMPARE(DialogKit::nameFilters(filter), qtFilters);

        const QString anyCase = Dialogs::anyLetterCase(qtFilters.constFirst());
        // Only the patterns may be rewritten for letter case; the description before the bracket
        // must stay as the user reads it.
        QVERIFY2(anyCase.startsWith(qtFilters.constFirst().section('(', 0, 0) + '('), qPrintable(anyCase));
        // Takes what follows the first opening bracket and drops the closing one, leaving the
        // patterns separated by spaces. Only the first filter is tried, so the catch-all filter of
        // the pages row cannot let the unwanted names through.
        const QString patterns = anyCase.section('(', 1).chopped(1);
        const auto matches = [&patterns](const QString &name) {
            for (const QString &pattern : patterns.split(' ')) {
                // The expression is built without a case-insensitive option, so INDEX.HTM can
                // match only if the pattern itself allows both cases. The conversion anchors the
                // pattern to the whole name.
                if (QRegularExpression(QRegularExpression::wildcardToRegularExpression(pattern)).match(name).hasMatch())
                    return true;
            }
            return false;
        };
        for (const QString &name : std::as_const(matching))
            QVERIFY2(matches(name), qPrintable(name + " " + anyCase));
        for (const QString &name : std::as_const(notMatching))
            QVERIFY2(!matches(name), qPrintable(name + " " + anyCase));
    }

    void colourDropDownListsNamedColoursWithSwatches()
    {
        TColorComboBox box;
        // Standard colours come first and system colours after them. The first system colour
        // stands at index 16, and the checks below rely on that order.
        QCOMPARE(box.count(), int(standardColors().size() + systemColors().size()));
        QCOMPARE(box.itemText(0), QString("Musta"));
        QCOMPARE(box.itemText(16), QString::fromUtf8(systemColors()[0].name));
        QCOMPARE(swatchColour(box, 9), QColor(0xFF, 0, 0)); // Punainen

        // With nothing selected it yields its default colour.
        QCOMPARE(box.currentIndex(), -1);
        // An empty selection is not an error: the box yields DefaultColor, black until it is
        // changed, and a later change takes effect at once.
        QCOMPARE(box.SelectedColor(), clBlack);
        box.DefaultColor = clDesktop;
        QCOMPARE(box.SelectedColor(), clDesktop);

        box.setSelectedColor(clBtnFace);
        QCOMPARE(box.currentText(), QString("Painikkeen pinta"));
        QCOMPARE(box.SelectedColor(), clBtnFace);
        box.setSelectedColor(clPurple);
        QCOMPARE(box.currentText(), QString("Purppura"));

        // A colour the list does not name gets an entry of its own.
        box.setSelectedColor(TColor::fromRgb(0xC0, 0x80, 0x40));
        // The list grows by one, and the new entry is named by its colour number: C0, 80, 40 reads
        // #C08040.
        QCOMPARE(box.count(), int(standardColors().size() + systemColors().size()) + 1);
        QCOMPARE(box.currentText(), QString("#C08040"));
        QCOMPARE(box.SelectedColor(), TColor::fromRgb(0xC0, 0x80, 0x40));
    }

    // The box must keep the system colour as such and look it up again on use. A colour fixed at
    // selection time would still give the old button face after the palette has changed.
    void systemColourFollowsThePalette()
    {
        TColorComboBox box;
        box.setSelectedColor(clBtnFace);
        // The index is kept so that the swatch of this very entry is read after the change.
        const int index = box.currentIndex();
        const QPalette saved = QApplication::palette();
        QPalette scheme = saved;
        scheme.setColor(QPalette::Button, QColor(0x12, 0x34, 0x56));
        QApplication::setPalette(scheme);
        const QString number = TKelmikoHelp::ColorNumber(box.SelectedColor());
        // grab() paints the box, which gives it the occasion to bring its swatches up to date; the
        // icon is read after that.
        box.grab(); // shown again
        const QColor swatch = swatchColour(box, index);
        // Number and swatch were taken under the changed palette. It is restored before the
        // comparisons, since a failing one returns at once and would leave it to whatever runs
        // next.
        QApplication::setPalette(saved);

        QCOMPARE(box.SelectedColor(), clBtnFace); // still the system colour, not a copy of it
        QCOMPARE(number, QString("#123456"));
        QCOMPARE(swatch, QColor(0x12, 0x34, 0x56));
    }
};

KELMIKO_TEST_MAIN(tst_TagDialog)
#include "tst_tagdialog.moc"
