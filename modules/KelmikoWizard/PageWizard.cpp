/*
 * Sets up what the page wizards share: the buttons, the help and a first page of fields for the
 * head of a page. The constructor builds that page through addFormPage and the WizardControls
 * helpers, and a derived class can add its own pages the same way afterwards. pageInfo reads the
 * fields back as the values PageMarkup takes. ColourChoice pairs a colour list with a button that
 * clears it, and turns the selection into a colour number or an empty string.
 */
#include "PageWizard.h"

#include "ProgramHost.h"

#include "components/ColorComboBox.h"
#include "platform/PaletteColor.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QToolButton>
#include <QWizardPage>

namespace WizardControls {

QLineEdit *edit(const QString &name, const QString &text, QWidget *parent)
{
    auto *control = new QLineEdit(text, parent);
    control->setObjectName(name);
    return control;
}

QComboBox *choice(const QString &name, const QStringList &items, bool editable, QWidget *parent)
{
    auto *control = new QComboBox(parent);
    control->setObjectName(name);
    control->setEditable(editable);
    // Keeps typed text out of the list when Enter is pressed; currentText still returns it.
    control->setInsertPolicy(QComboBox::NoInsert);
    control->addItems(items);
    return control;
}

void addLabelled(QFormLayout *layout, const QString &label, QWidget *control)
{
    // The layout must already be installed on a widget, which becomes the label's parent. The
    // buddy is set by hand because addRow does so only when it makes the label itself from a
    // string. Alt+T on "&Tekijä:" then moves to its edit box.
    auto *caption = new QLabel(label, layout->parentWidget());
    caption->setBuddy(control);
    layout->addRow(caption, control);
}

} // namespace WizardControls

using namespace WizardControls;

// The host is kept by reference and used whenever help is asked for, so it must outlive the
// wizard.
PageWizard::PageWizard(QWidget *parent, const ProgramHost &host, const QString &name, const QString &title,
                       int helpContext)
    : QWizard(parent)
    , m_host(host)
{
    setObjectName(name);
    setWindowTitle(title);
    setWizardStyle(QWizard::ClassicStyle);
    setOption(QWizard::HaveHelpButton);
    setButtonText(QWizard::BackButton, QStringLiteral("< Edellinen"));
    setButtonText(QWizard::NextButton, QStringLiteral("Seuraava >"));
    setButtonText(QWizard::FinishButton, QStringLiteral("Valmis"));
    setButtonText(QWizard::CancelButton, QStringLiteral("Peruuta"));
    setButtonText(QWizard::HelpButton, QStringLiteral("&Apua"));
    // F1 as in the program's own dialogs: the button's caption gives it Alt+A.
    const auto showHelp = [this, helpContext] { m_host.showHelp(helpContext); };
    // The help button and the shortcut lead to the same call. The context number is captured by
    // value, since the lambda runs long after the constructor has returned.
    connect(this, &QWizard::helpRequested, this, showHelp);
    connect(new QShortcut(QKeySequence::HelpContents, this), &QShortcut::activated, this, showHelp);

    QWizardPage *page = addFormPage(QStringLiteral("pgTiedot"), QStringLiteral("Sivun tiedot"),
                                    QStringLiteral("Otsikko näkyy selaimen yläpalkissa. Tekijä, kuvaus, avainsanat "
                                                   "ja kieli kirjoitetaan sivun META-riveiksi; tyhjä kenttä jää "
                                                   "pois."));
    QFormLayout *form = formOf(page);
    txtOtsikko = edit(QStringLiteral("txtOtsikko"), QString(), page);
    txtTekija = edit(QStringLiteral("txtTekija"), QString(), page);
    txtKuvaus = edit(QStringLiteral("txtKuvaus"), QString(), page);
    txtAvainsanat = edit(QStringLiteral("txtAvainsanat"), QString(), page);
    // The first item is selected on adding, so the language starts as "fi". The box is editable,
    // so another code can be typed, or the text cleared to leave the language line out.
    cmbKieli = choice(QStringLiteral("cmbKieli"), {QStringLiteral("fi"), QStringLiteral("sv"), QStringLiteral("en")},
                      true, page);
    addLabelled(form, QStringLiteral("Sivun &otsikko:"), txtOtsikko);
    addLabelled(form, QStringLiteral("&Tekijä:"), txtTekija);
    addLabelled(form, QStringLiteral("&Kuvaus:"), txtKuvaus);
    addLabelled(form, QStringLiteral("&Avainsanat:"), txtAvainsanat);
    addLabelled(form, QStringLiteral("K&ieli:"), cmbKieli);
}

QWizardPage *PageWizard::addFormPage(const QString &name, const QString &title, const QString &subTitle)
{
    auto *page = new QWizardPage(this);
    page->setObjectName(name);
    page->setTitle(title);
    page->setSubTitle(subTitle);
    // Giving the page as parent installs the layout on it, and formOf relies on that.
    new QFormLayout(page);
    addPage(page);
    return page;
}

QFormLayout *PageWizard::formOf(QWizardPage *page)
{
    // The cast is unchecked, so this is only for pages made by addFormPage whose layout has not
    // been replaced.
    return static_cast<QFormLayout *>(page->layout());
}

PageMarkup::PageInfo PageWizard::pageInfo() const
{
    // The values are matched to PageInfo by position: title, author, description, keywords,
    // language. All are strings, so a changed order there would still compile and mix up the META
    // lines.
    return {txtOtsikko->text(), txtTekija->text(), txtKuvaus->text(), txtAvainsanat->text(), cmbKieli->currentText()};
}

// --- ColourChoice ----------------------------------------------------------------

ColourChoice::ColourChoice(const QString &name, QWidget *parent)
    : QWidget(parent)
    , m_box(new TColorComboBox(this))
    , m_clear(new QToolButton(this))
{
    m_box->setObjectName(name);
    m_box->setPlaceholderText(QStringLiteral("(selaimen oma väri)"));
    m_clear->setObjectName(name + QStringLiteral("Pois"));
    m_clear->setText(QStringLiteral("Oletus"));
    m_clear->setToolTip(QStringLiteral("Ei väriä: selain käyttää omaansa"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_box, 1);
    layout->addWidget(m_clear);
    const auto update = [this] { m_clear->setEnabled(m_box->currentIndex() >= 0); };
    connect(m_box, &QComboBox::currentIndexChanged, this, update);
    // Index -1 means no colour. Setting it emits currentIndexChanged, which in turn disables this
    // button.
    connect(m_clear, &QToolButton::clicked, this, [this] { m_box->setCurrentIndex(-1); });
    // Calls the lambda above, not QWidget::update, because connecting a signal does not report the
    // state the box already has.
    update();
}

QString ColourChoice::colourNumber() const
{
    if (m_box->currentIndex() < 0)
        return QString();
    // The constructor always creates a TColorComboBox, so the cast holds. HexRgb leaves out the
    // alpha part and gives lower-case digits, hence toUpper: "#ff8000" becomes "#FF8000".
    return toQColor(static_cast<TColorComboBox *>(m_box)->SelectedColor()).name(QColor::HexRgb).toUpper();
}
