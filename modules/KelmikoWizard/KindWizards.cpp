// The five wizards, one per kind key of the new-page chooser.

#include "FieldList.h"
#include "PageWizard.h"
#include "ProgramHost.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QWizardPage>

using namespace PageMarkup;
using namespace WizardControls;

namespace {

QPlainTextEdit *textArea(const QString &name, const QString &text, QWidget *parent)
{
    auto *control = new QPlainTextEdit(text, parent);
    control->setObjectName(name);
    // Tab moves on to the next control, as in the single-line edits, instead of typing a tab
    // character into the text.
    control->setTabChangesFocus(true);
    return control;
}

QSpinBox *spin(const QString &name, int minimum, int maximum, int value, QWidget *parent)
{
    auto *control = new QSpinBox(parent);
    control->setObjectName(name);
    // The range must come before the value: a new spin box ends at 99, so a start value of 150 set
    // first would be cut to 99.
    control->setRange(minimum, maximum);
    control->setValue(value);
    return control;
}

QCheckBox *checkBox(const QString &caption, const QString &name, QWidget *parent)
{
    auto *control = new QCheckBox(caption, parent);
    control->setObjectName(name);
    return control;
}

QRadioButton *radio(const QString &caption, const QString &name, QWidget *parent)
{
    auto *control = new QRadioButton(caption, parent);
    control->setObjectName(name);
    return control;
}

// Help topics of the wizards.
enum HelpContext { HtmlHelp = 370, FramesHelp, ScriptHelp, FormHelp, TableHelp };

// --- "HTML": a page with its colours, a heading and a paragraph --------------------

class HtmlWizard final : public PageWizard
{
public:
    // Builds two pages, the colours and then the content. The controls made here stay alive with
    // the wizard, and pages() reads them once the user has finished; nothing is copied out of them
    // in between.
    HtmlWizard(QWidget *parent, const ProgramHost &host)
        : PageWizard(parent, host, QStringLiteral("wizHTML"), QStringLiteral("Ohjattu HTML sivu"), HtmlHelp)
    {
        QWizardPage *colours = addFormPage(QStringLiteral("pgVarit"), QStringLiteral("Sivun värit"),
                                           QStringLiteral("Valitse värit, joilla sivu näytetään. Värittä jäävän "
                                                          "kohdan värin päättää selain; Oletus poistaa valitun "
                                                          "värin."));
        cmbTausta = new ColourChoice(QStringLiteral("cmbTausta"), colours);
        cmbTeksti = new ColourChoice(QStringLiteral("cmbTeksti"), colours);
        cmbLinkki = new ColourChoice(QStringLiteral("cmbLinkki"), colours);
        cmbKlinkki = new ColourChoice(QStringLiteral("cmbKlinkki"), colours);
        cmbAlinkki = new ColourChoice(QStringLiteral("cmbAlinkki"), colours);
        // The colour rows go through addColour() rather than addLabelled(), because a ColourChoice
        // is a compound control whose label must point at the box inside it.
        QFormLayout *form = formOf(colours);
        addColour(form, QStringLiteral("&Tausta:"), cmbTausta);
        addColour(form, QStringLiteral("Te&ksti:"), cmbTeksti);
        addColour(form, QStringLiteral("&Linkki:"), cmbLinkki);
        addColour(form, QStringLiteral("&Käyty linkki:"), cmbKlinkki);
        addColour(form, QStringLiteral("&Aktiivinen linkki:"), cmbAlinkki);

        QWizardPage *content = addFormPage(QStringLiteral("pgSisalto"), QStringLiteral("Sivun sisältö"),
                                           QStringLiteral("Sivun ensimmäinen otsikko ja kappale. Kirjoita tavallista "
                                                          "tekstiä: merkit < ja & tulevat sivulle sellaisinaan."));
        txtPaaotsikko = edit(QStringLiteral("txtPaaotsikko"), QString(), content);
        txtKappale = textArea(QStringLiteral("txtKappale"), QString(), content);
        addLabelled(formOf(content), QStringLiteral("Ensimmäinen &otsikko:"), txtPaaotsikko);
        addLabelled(formOf(content), QStringLiteral("&Kappale:"), txtKappale);
    }

    // Reads the controls as they stand when called, which createWizard() does after the dialog is
    // accepted. This kind makes exactly one page.
    QStringList pages(const PageStyle &style) const override
    {
        // The values are matched by position: background, text, link, visited link, active link.
        // They all come from the same method, so the compiler would not notice two of them
        // swapped.
        const PageColours colours{cmbTausta->colourNumber(), cmbTeksti->colourNumber(), cmbLinkki->colourNumber(),
                                  cmbKlinkki->colourNumber(), cmbAlinkki->colourNumber()};
        // The heading and the paragraph go on as typed, without any trimming or escaping here;
        // either may be empty.
        return {htmlPage({pageInfo(), colours, txtPaaotsikko->text(), txtKappale->toPlainText()}, style)};
    }

private:
    // The label's mnemonic goes to the drop-down.
    static void addColour(QFormLayout *form, const QString &label, ColourChoice *colour)
    {
        // Given a plain string, addRow() would make its own label with the whole ColourChoice as
        // buddy, so the label is built by hand.
        auto *caption = new QLabel(label, form->parentWidget());
        caption->setBuddy(colour->box());
        form->addRow(caption, colour);
    }

    // The controls sit in the layouts of the wizard's pages and are destroyed with them through
    // Qt's parent chain, so these plain pointers are never deleted here.
    ColourChoice *cmbTausta;
    ColourChoice *cmbTeksti;
    ColourChoice *cmbLinkki;
    ColourChoice *cmbKlinkki;
    ColourChoice *cmbAlinkki;
    QLineEdit *txtPaaotsikko;
    QPlainTextEdit *txtKappale;
};

// --- "kehys": a frameset of two or three frames ----------------------------------

class FramesWizard final : public PageWizard
{
public:
    // Builds three pages: the number and direction of the frames, a row of settings for each
    // frame, and the text for browsers without frames. All three frame rows are made here whatever
    // the number chosen; initializePage() later shows or hides the third.
    FramesWizard(QWidget *parent, const ProgramHost &host)
        : PageWizard(parent, host, QStringLiteral("wizKehys"), QStringLiteral("Ohjattu kehys sivu"), FramesHelp)
    {
        QWizardPage *division = addFormPage(QStringLiteral("pgJako"), QStringLiteral("Kehysten jako"),
                                            QStringLiteral("Kuinka monta kehystä sivulla on, ja ovatko ne "
                                                           "vierekkäin vai allekkain."));
        rbKaksi = radio(QStringLiteral("Kaksi kehystä"), QStringLiteral("rbKaksi"), division);
        rbKolme = radio(QStringLiteral("Kolme kehystä"), QStringLiteral("rbKolme"), division);
        rbSarakkeet = radio(QStringLiteral("Vierekkäin (sarakkeet, COLS)"), QStringLiteral("rbSarakkeet"), division);
        rbRivit = radio(QStringLiteral("Allekkain (rivit, ROWS)"), QStringLiteral("rbRivit"), division);
        rbKaksi->setChecked(true);
        rbSarakkeet->setChecked(true);
        // The four radio buttons share one parent, which by itself makes a single exclusive set. A
        // group for each pair lets the number and the direction be chosen independently.
        auto *count = new QButtonGroup(division);
        count->addButton(rbKaksi);
        count->addButton(rbKolme);
        auto *layout = new QButtonGroup(division);
        layout->addButton(rbSarakkeet);
        layout->addButton(rbRivit);
        QFormLayout *form = formOf(division);
        form->addRow(QStringLiteral("Kehyksiä:"), rbKaksi);
        // The empty label keeps this button in the field column, right under the first of its
        // pair.
        form->addRow(QString(), rbKolme);
        form->addRow(QStringLiteral("Sijoittelu:"), rbSarakkeet);
        form->addRow(QString(), rbRivit);

        // Kept as a member because initializePage() recognises the page by this pointer, not by
        // its id.
        pgKehykset = addFormPage(QStringLiteral("pgKehykset"), QStringLiteral("Kehykset"),
                                 QStringLiteral("Kunkin kehyksen nimi, siinä näytettävä sivu, koko (pikseleinä, "
                                                "prosentteina tai * loppuosalle) ja vierityspalkit."));
        auto *grid = new QGridLayout;
        formOf(pgKehykset)->addRow(grid);
        const QStringList headings{QStringLiteral("Nimi"), QStringLiteral("Sivu (SRC)"), QStringLiteral("Koko"),
                                   QStringLiteral("Vieritys")};
        // Row 0 of the grid holds the headings and column 0 the row numbers, so headings start at
        // column 1 and frame i sits in row i + 1.
        for (int column = 0; column < headings.size(); ++column)
            grid->addWidget(new QLabel(headings.at(column), pgKehykset), 0, column + 1);
        // Each name also gives the suggested source: "valikko" becomes "valikko.htm". Both lists
        // need an entry for each of the MaxFrames rows, since at() must not go past the end.
        const QStringList names{QStringLiteral("valikko"), QStringLiteral("sisalto"), QStringLiteral("alaosa")};
        // An asterisk takes an equal share of what is left. Two frames get 25% and 75% by default;
        // with three, the last two get 37.5% each.
        const QStringList sizes{QStringLiteral("25%"), QStringLiteral("*"), QStringLiteral("*")};
        for (int i = 0; i < MaxFrames; ++i) {
            // Numbers start at 1 for the user and in the object names, so m_rows[0] holds
            // txtNimi1, txtLahde1, txtKoko1 and cmbVieritys1.
            const QString number = QString::number(i + 1);
            FrameRow &row = m_rows[i];
            row.label = new QLabel(QStringLiteral("%1.").arg(number), pgKehykset);
            row.name = edit(QStringLiteral("txtNimi") + number, names.at(i), pgKehykset);
            row.source = edit(QStringLiteral("txtLahde") + number, names.at(i) + QStringLiteral(".htm"), pgKehykset);
            row.size = edit(QStringLiteral("txtKoko") + number, sizes.at(i), pgKehykset);
            row.scrolling = choice(QStringLiteral("cmbVieritys") + number,
                                   {QStringLiteral("auto"), QStringLiteral("yes"), QStringLiteral("no")}, false,
                                   pgKehykset);
            row.label->setBuddy(row.name);
            grid->addWidget(row.label, i + 1, 0);
            grid->addWidget(row.name, i + 1, 1);
            grid->addWidget(row.source, i + 1, 2);
            grid->addWidget(row.size, i + 1, 3);
            grid->addWidget(row.scrolling, i + 1, 4);
        }

        QWizardPage *last = addFormPage(QStringLiteral("pgEiKehyksia"), QStringLiteral("Selaimet ilman kehyksiä"),
                                        QStringLiteral("Teksti, jonka näkee selain, joka ei näytä kehyksiä. Kehysten "
                                                       "sivut voi aloittaa samalla uusiin ikkunoihin."));
        txtEiKehyksia = textArea(QStringLiteral("txtEiKehyksia"),
                                 QStringLiteral("Tämä sivu on tehty kehyksille, joita selaimesi ei näytä."), last);
        cbKehysSivut = checkBox(QStringLiteral("Avaa myös kehysten &sivut uusiin ikkunoihin"),
                                QStringLiteral("cbKehysSivut"), last);
        addLabelled(formOf(last), QStringLiteral("&Teksti:"), txtEiKehyksia);
        formOf(last)->addRow(cbKehysSivut);
    }

    // The frameset comes first in the list, then, if asked for, one page for each frame in the
    // same order. createWizard() opens them in this order: with three frames and the box checked,
    // four pages.
    QStringList pages(const PageStyle &style) const override
    {
        FramesetPage page;
        page.info = pageInfo();
        // Anything but a checked rbRivit means columns, so there is no third, undefined layout.
        page.layout = rbRivit->isChecked() ? FrameLayout::Rows : FrameLayout::Columns;
        page.frames = frames();
        page.noFramesText = txtEiKehyksia->toPlainText();
        QStringList texts{framesetPage(page, style)};
        if (cbKehysSivut->isChecked()) {
            // Goes over the frames already put in the frameset, so the number and order of the
            // extra pages agree with it. They also share its page information.
            for (const Frame &frame : page.frames)
                texts << framePage(frame, page.info, style);
        }
        return texts;
    }

protected:
    // QWizard calls this before it shows a page reached with Next. That makes it the place to
    // apply the number of frames, which the user settles on the page before; going back, changing
    // it and coming forward again applies the new choice.
    void initializePage(int id) override
    {
        if (page(id) == pgKehykset) {
            const bool three = rbKolme->isChecked();
            const FrameRow &third = m_rows[MaxFrames - 1];
            // The casts are needed because the braced list must have a single element type, and
            // these are pointers to different widget classes.
            for (QWidget *control : {static_cast<QWidget *>(third.label), static_cast<QWidget *>(third.name),
                                     static_cast<QWidget *>(third.source), static_cast<QWidget *>(third.size),
                                     static_cast<QWidget *>(third.scrolling)})
                control->setVisible(three);
        }
        // The base class still has to do its own work for each page, including those this override
        // doesn't touch.
        PageWizard::initializePage(id);
    }

private:
    // Raising this alone isn't enough: the default names and sizes in the constructor, the radio
    // buttons, the visibility in initializePage() and the count in frames() all assume three.
    static constexpr int MaxFrames = 3;

    // One line of the frame grid. The pointers have no initial values; the constructor fills every
    // row before anything can read it.
    struct FrameRow
    {
        QLabel *label;
        QLineEdit *name;
        QLineEdit *source;
        QLineEdit *size;
        QComboBox *scrolling;
    };

    // Collects only the frames in use, so texts left in a hidden third row never reach the page.
    // Names, sources and sizes are passed on as typed, empty ones included.
    QList<Frame> frames() const
    {
        QList<Frame> result;
        // Two is the fallback: only a checked rbKolme gives three.
        const int count = rbKolme->isChecked() ? 3 : 2;
        for (int i = 0; i < count; ++i) {
            const FrameRow &row = m_rows[i];
            // Matched by position, and all four values are strings, so the order name, source,
            // size, scrolling must be kept by hand.
            result.append({row.name->text(), row.source->text(), row.size->text(), row.scrolling->currentText()});
        }
        return result;
    }

    QRadioButton *rbKaksi;
    QRadioButton *rbKolme;
    QRadioButton *rbSarakkeet;
    QRadioButton *rbRivit;
    QWizardPage *pgKehykset;
    FrameRow m_rows[MaxFrames];
    QPlainTextEdit *txtEiKehyksia;
    QCheckBox *cbKehysSivut;
};

// --- "java": a page with a scrolling text ----------------------------------------

class ScriptWizard final : public PageWizard
{
public:
    // The whole choice fits on one page: the text and the delay between two steps of its movement.
    ScriptWizard(QWidget *parent, const ProgramHost &host)
        : PageWizard(parent, host, QStringLiteral("wizJava"), QStringLiteral("Ohjattu JavaScript sivu"), ScriptHelp)
    {
        QWizardPage *page = addFormPage(QStringLiteral("pgVieritys"), QStringLiteral("Vierivä teksti"),
                                        QStringLiteral("Sivun tekstikentässä vierii tämä teksti. Mitä pienempi viive, "
                                                       "sitä nopeammin teksti liikkuu."));
        txtTeksti = edit(QStringLiteral("txtTeksti"), QStringLiteral("Tervetuloa sivuilleni!"), page);
        // The delay is in milliseconds, from 10 to 10000. At the initial 150, ten steps take 1.5
        // seconds; the lower limit rules out a delay of zero.
        spnNopeus = spin(QStringLiteral("spnNopeus"), 10, 10000, 150, page);
        spnNopeus->setSuffix(QStringLiteral(" ms"));
        addLabelled(formOf(page), QStringLiteral("&Teksti:"), txtTeksti);
        addLabelled(formOf(page), QStringLiteral("&Nopeus (viive askelten välillä):"), spnNopeus);
    }

    QStringList pages(const PageStyle &style) const override
    {
        // value() gives the bare number, without the " ms" suffix that the user sees.
        return {scrollingTextPage({pageInfo(), txtTeksti->text(), spnNopeus->value()}, style)};
    }

private:
    QLineEdit *txtTeksti;
    QSpinBox *spnNopeus;
};

// --- "lomake": a form page -------------------------------------------------------

class FormWizard final : public PageWizard
{
public:
    // Builds two pages: where and how the form is sent, then its fields. The second is a single
    // FieldList, which handles the adding, removal and ordering by itself.
    FormWizard(QWidget *parent, const ProgramHost &host)
        : PageWizard(parent, host, QStringLiteral("wizLomake"), QStringLiteral("Ohjattu lomake sivu"), FormHelp)
    {
        QWizardPage *form = addFormPage(QStringLiteral("pgLomake"), QStringLiteral("Lomake"),
                                        QStringLiteral("Osoite, joka käsittelee lähetetyn lomakkeen, ja tapa, jolla "
                                                       "tiedot lähetetään."));
        txtToiminto = edit(QStringLiteral("txtToiminto"), QString(), form);
        cmbMetodi = choice(QStringLiteral("cmbMetodi"), {QStringLiteral("post"), QStringLiteral("get")}, false, form);
        addLabelled(formOf(form), QStringLiteral("&Käsittelijän osoite (ACTION):"), txtToiminto);
        addLabelled(formOf(form), QStringLiteral("&Lähetystapa (METHOD):"), cmbMetodi);

        QWizardPage *fields = addFormPage(QStringLiteral("pgKentat"), QStringLiteral("Lomakkeen kentät"),
                                          QStringLiteral("Lisää kentät järjestyksessä: nimike näkyy kentän vieressä, "
                                                         "nimellä kentän tieto lähetetään."));
        m_fields = new FieldList(fields);
        // Added without a label, so the list takes the full width of the form instead of just the
        // field column.
        formOf(fields)->addRow(m_fields);
    }

    QStringList pages(const PageStyle &style) const override
    {
        // The fields come in the order of the list's rows. If the user added none, the field list
        // is empty and the page is still made.
        return {formPage({pageInfo(), txtToiminto->text(), cmbMetodi->currentText(), m_fields->fields()}, style)};
    }

private:
    QLineEdit *txtToiminto;
    QComboBox *cmbMetodi;
    FieldList *m_fields;
};

// --- "taulukko": a table page ----------------------------------------------------

class TableWizard final : public PageWizard
{
public:
    // Builds two pages: the size, header row and caption of the table, then its measurements. Only
    // the row and column counts are numbers; the measurements stay text all the way to the page.
    TableWizard(QWidget *parent, const ProgramHost &host)
        : PageWizard(parent, host, QStringLiteral("wizTaulukko"), QStringLiteral("Ohjattu taulukko sivu"), TableHelp)
    {
        QWizardPage *size = addFormPage(QStringLiteral("pgKoko"), QStringLiteral("Taulukon koko"),
                                        QStringLiteral("Rivien ja sarakkeiden määrä, ja taulukon otsikko."));
        // The limits on the two counts keep a table to at most 200 * 50 = 10000 cells, and at
        // least one.
        spnRivit = spin(QStringLiteral("spnRivit"), 1, MaxRows, 2, size);
        spnSarakkeet = spin(QStringLiteral("spnSarakkeet"), 1, MaxColumns, 2, size);
        cbOtsikkorivi = checkBox(QStringLiteral("Ensimmäinen rivi on &otsikkorivi (TH)"),
                                 QStringLiteral("cbOtsikkorivi"), size);
        txtSeloste = edit(QStringLiteral("txtSeloste"), QString(), size);
        addLabelled(formOf(size), QStringLiteral("&Rivejä:"), spnRivit);
        addLabelled(formOf(size), QStringLiteral("&Sarakkeita:"), spnSarakkeet);
        formOf(size)->addRow(QString(), cbOtsikkorivi);
        addLabelled(formOf(size), QStringLiteral("&Taulukon otsikko (CAPTION):"), txtSeloste);

        QWizardPage *looks = addFormPage(QStringLiteral("pgUlkoasu"), QStringLiteral("Taulukon ulkoasu"),
                                         QStringLiteral("Reunuksen leveys, solujen sisä- ja välitila pikseleinä ja "
                                                        "taulukon leveys (pikseleinä tai prosentteina). Tyhjä kenttä "
                                                        "jää pois."));
        // Plain edits rather than spin boxes, because a value may be left empty and the width may
        // be a percentage such as 80%. Only the border starts with a value.
        txtReunus = edit(QStringLiteral("txtReunus"), QStringLiteral("1"), looks);
        txtSisatila = edit(QStringLiteral("txtSisatila"), QString(), looks);
        txtValitila = edit(QStringLiteral("txtValitila"), QString(), looks);
        txtLeveys = edit(QStringLiteral("txtLeveys"), QString(), looks);
        addLabelled(formOf(looks), QStringLiteral("&Reunus (BORDER):"), txtReunus);
        addLabelled(formOf(looks), QStringLiteral("Solun &sisätila (CELLPADDING):"), txtSisatila);
        addLabelled(formOf(looks), QStringLiteral("Solujen &välitila (CELLSPACING):"), txtValitila);
        addLabelled(formOf(looks), QStringLiteral("&Leveys (WIDTH):"), txtLeveys);
    }

    // Fills the structure member by member. Five of the values are strings of the same type, and
    // naming each member keeps them from being mixed up.
    QStringList pages(const PageStyle &style) const override
    {
        TablePage page;
        page.info = pageInfo();
        page.rows = spnRivit->value();
        page.columns = spnSarakkeet->value();
        page.headerRow = cbOtsikkorivi->isChecked();
        page.caption = txtSeloste->text();
        // These four aren't parsed or checked here: what was typed goes on as it is, and an empty
        // edit gives an empty string.
        page.border = txtReunus->text();
        page.cellPadding = txtSisatila->text();
        page.cellSpacing = txtValitila->text();
        page.width = txtLeveys->text();
        return {tablePage(page, style)};
    }

private:
    static constexpr int MaxRows = 200;
    static constexpr int MaxColumns = 50;

    QSpinBox *spnRivit;
    QSpinBox *spnSarakkeet;
    QCheckBox *cbOtsikkorivi;
    QLineEdit *txtSeloste;
    QLineEdit *txtReunus;
    QLineEdit *txtSisatila;
    QLineEdit *txtValitila;
    QLineEdit *txtLeveys;
};

// The address of a constructor can't be taken, so this wraps each one in a function of the same
// signature, which the table below can hold. The result converts to a pointer to the base class;
// deleting through it works because QObject's destructor is virtual.
template<typename Wizard>
std::unique_ptr<PageWizard> make(QWidget *parent, const ProgramHost &host)
{
    return std::make_unique<Wizard>(parent, host);
}

// Ties a kind key to the function that makes its wizard. Nothing is constructed until that
// function is called.
struct Kind
{
    const char *key;
    std::unique_ptr<PageWizard> (*make)(QWidget *, const ProgramHost &);
};

// A new kind needs a PageWizard subclass and a row here. The keys must match what the chooser
// passes letter for letter, capitals included: "HTML" is found, "html" is not.
constexpr Kind kKinds[] = {
    {"HTML", make<HtmlWizard>},   {"kehys", make<FramesWizard>},   {"java", make<ScriptWizard>},
    {"lomake", make<FormWizard>}, {"taulukko", make<TableWizard>},
};

} // namespace

// The caller owns the wizard even though it also has a Qt parent. Destroying it first detaches it
// from the parent, so it isn't deleted twice as long as it goes before the parent, as it does in
// createWizard().
std::unique_ptr<PageWizard> makeWizard(const QByteArray &kindKey, QWidget *parent, const ProgramHost &host)
{
    for (const Kind &kind : kKinds) {
        // Compares the contents, not the pointers, and the whole key must match.
        if (kindKey == kind.key)
            return kind.make(parent, host);
    }
    // An unknown key isn't an exception but a null result, which createWizard() turns into an
    // error message. A missing key arrives here as an empty one and ends the same way.
    return nullptr;
}
