/*
 * Leads the user from choosing files to a list of results. The pages are Page objects whose
 * functions call back into the wizard: checkWhat and checkWhere guard the first two, showPlan
 * fills the third and startPublishing starts the sending. checkWhere leaves m_site and m_secret,
 * showPlan leaves m_plan, and startRun gives them to a PublishRun whose transfer has its own
 * thread. Results and questions come back to the wizard's thread as queued calls, a timer shows
 * the progress, and publishingDone records the outcome and offers a retry.
 */
#include "PublishWizard.h"

#include "Keyring.h"
#include "platform/Dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

#include <numeric>

namespace {

// Both the last entry of the site list and the text by which showSite knows that no stored site is
// meant.
const QString NewSite = QStringLiteral("(uusi sivusto)");

// A page whose checks and completeness the wizard decides.
class Page final : public QWizardPage
{
public:
    // A function left unset lets its step pass: the page is valid, needs no preparation and is
    // complete.
    std::function<bool()> validate;
    std::function<void()> initialize;
    std::function<bool()> complete;

    bool validatePage() override { return !validate || validate(); }
    void initializePage() override
    {
        if (initialize)
            initialize();
    }
    bool isComplete() const override { return !complete || complete(); }
    // While the page is open, the wizard asks isComplete() again when this signal comes. Code that
    // changes what `complete` reads, such as m_plan or m_done, must therefore call it, or the
    // buttons keep their old state.
    void changed() { emit completeChanged(); }
};

// Gives the widget back with its own type, so that it can be created, named and assigned in one
// expression.
template<typename Widget>
Widget *named(Widget *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// The parent is also the context of the connection, so `browse` is not called after the parent is
// gone.
QPushButton *browseButton(QWidget *parent, const char *name, std::function<void()> browse)
{
    auto *button = named(new QPushButton(QStringLiteral("Selaa..."), parent), name);
    QObject::connect(button, &QPushButton::clicked, parent, std::move(browse));
    return button;
}

// The row has no parent yet; the layout it is added to gives it one, and the row in turn takes the
// field and the button.
QWidget *withButton(QWidget *field, QPushButton *button)
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(field, 1);
    layout->addWidget(button);
    return row;
}

QString resultText(const PublishResult &result)
{
    switch (result.status) {
    case PublishResult::Status::Sent: return QStringLiteral("Lähetetty: %1").arg(result.remotePath);
    case PublishResult::Status::Failed:
        return QStringLiteral("Epäonnistui: %1 – %2").arg(result.remotePath, result.message);
    case PublishResult::Status::NotSent: break;
    }
    // Reached by files that were not tried, with the reason in the message.
    return QStringLiteral("Ei lähetetty: %1 – %2").arg(result.remotePath, result.message);
}

// In Finnish whatever the desktop's language, as the rest of the wizard.
QString sizeText(qint64 bytes)
{
    if (bytes < 1024)
        return QStringLiteral("%1 tavua").arg(bytes);
    // From here on the size is at least 1024, so the loop runs at least once and `unit` is a valid
    // index. 1536 is divided once to 1.5 with unit 0 and shows as "1,5 kt". The limit of 3 keeps
    // larger values in the last unit.
    static constexpr const char *Units[] = {"kt", "Mt", "Gt", "Tt"};
    double value = double(bytes);
    int unit = -1;
    while (value >= 1024 && unit < 3) {
        value /= 1024;
        ++unit;
    }
    return QStringLiteral("%1 %2").arg(QLocale(QLocale::Finnish).toString(value, 'f', 1), QLatin1String(Units[unit]));
}

QString planSummary(const PublishPlan &plan, const QString &address)
{
    using Change = PublishPlan::Change;
    // An empty choice is told apart from one where everything is unchanged, though neither has
    // anything to send.
    if (plan.files.isEmpty())
        return QStringLiteral("Valitussa kohteessa ei ole lähetettäviä tiedostoja.");
    const QString changes = QStringLiteral("Uusia %1 (%2), muuttuneita %3 (%4), ennallaan %5 (%6).")
                                .arg(plan.count(Change::New))
                                .arg(sizeText(plan.bytes(Change::New)))
                                .arg(plan.count(Change::Changed))
                                .arg(sizeText(plan.bytes(Change::Changed)))
                                .arg(plan.count(Change::Unchanged))
                                .arg(sizeText(plan.bytes(Change::Unchanged)));
    // With files in the plan this happens only when unchanged files are left out and all of them
    // are unchanged, so the size of the list is the right number to show.
    if (plan.sendCount() == 0)
        return QStringLiteral("Ei lähetettävää: kaikki %1 tiedostoa ovat ennallaan edellisen julkaisun jälkeen.")
            .arg(plan.files.size());
    const QList<qint64> sizes = plan.sendSizes();
    const qint64 bytes = std::accumulate(sizes.cbegin(), sizes.cend(), qint64(0));
    // The size and the address go in with one call, so a "%" mark in the address is not taken for
    // a place to fill. The change counts are joined afterwards for the same reason: they are
    // already complete.
    QString text = QStringLiteral("Lähetetään %1 tiedostoa (%2) palvelimelle %3.\n")
                       .arg(plan.sendCount())
                       .arg(sizeText(bytes), address)
        + changes;
    if (plan.onlyChanged && plan.count(Change::Unchanged))
        text += QStringLiteral(" Ennallaan olevia ei lähetetä.");
    return text;
}

QString changeWord(PublishPlan::Change change)
{
    switch (change) {
    case PublishPlan::Change::New: return QStringLiteral("Uusi");
    case PublishPlan::Change::Changed: return QStringLiteral("Muuttunut");
    case PublishPlan::Change::Unchanged: break;
    }
    return QStringLiteral("Ennallaan");
}

QString planRowText(const PublishPlan::File &file)
{
    // A missing file may have a negative size, which is shown as 0 here and counted as 0 in the
    // totals.
    return QStringLiteral("%1: %2 (%3)")
        .arg(changeWord(file.change), file.item.remotePath, sizeText(qMax<qint64>(file.state.size, 0)));
}

} // namespace

// The host is called by method name only, so the wizard needs no type of it, and it may be null:
// the project folder, the site check and the help then do nothing.
PublishWizard::PublishWizard(QWidget *parent, QObject *host)
    : QWizard(parent)
    , m_host(host)
{
    setObjectName(QStringLiteral("PublishWizard"));
    setWindowTitle(QStringLiteral("Julkaise palvelimelle"));
    setOption(QWizard::HaveHelpButton);
    setOption(QWizard::NoBackButtonOnLastPage);
    // Cancel stays on the last page, as reject() is also the way out of a running transfer.
    setOption(QWizard::NoCancelButtonOnLastPage, false);
    setButtonText(QWizard::NextButton, QStringLiteral("Seuraava >"));
    setButtonText(QWizard::BackButton, QStringLiteral("< Edellinen"));
    setButtonText(QWizard::FinishButton, QStringLiteral("Valmis"));
    setButtonText(QWizard::CancelButton, QStringLiteral("Peruuta"));
    setButtonText(QWizard::HelpButton, QStringLiteral("Ohje"));
    // The build functions return plain QWidget pointers because Page is known only in this source
    // file. The cast back is valid because each of them creates a Page.
    setPage(WhatPage, static_cast<QWizardPage *>(buildWhatPage()));
    setPage(WherePage, static_cast<QWizardPage *>(buildWherePage()));
    setPage(PlanPage, static_cast<QWizardPage *>(buildPlanPage()));
    setPage(SendPage, static_cast<QWizardPage *>(buildSendPage()));
    connect(this, &QWizard::helpRequested, this, &PublishWizard::showHelp);
    m_progressTimer = new QTimer(this);
    // The bars are redrawn ten times a second however often the transfer reports progress.
    m_progressTimer->setInterval(100);
    connect(m_progressTimer, &QTimer::timeout, this, &PublishWizard::showProgress);
}

PublishWizard::~PublishWizard()
{
    // The thread works on m_run and calls back into this object, so it has to end before the
    // members are destroyed. A cancel first keeps the wait from lasting for the rest of the files.
    if (m_thread) {
        m_run->cancel();
        m_thread->wait();
    }
    m_secret.fill(0);
}

QWidget *PublishWizard::buildWhatPage()
{
    auto *page = named(new Page, "sivuMita");
    page->setTitle(QStringLiteral("Mitä julkaistaan?"));
    page->setSubTitle(QStringLiteral("Valitse kansio, jonka kaikki tiedostot alikansioineen lähetetään, "
                                     "tai yksittäiset tiedostot."));
    rbKansio = named(new QRadioButton(QStringLiteral("&Kansio alikansioineen")), "rbKansio");
    txtLahdekansio = named(new QLineEdit, "txtLahdekansio");
    rbTiedostot = named(new QRadioButton(QStringLiteral("&Yksittäiset tiedostot")), "rbTiedostot");
    lbTiedostot = named(new QListWidget, "lbTiedostot");
    cbVainMuuttuneet = named(new QCheckBox(QStringLiteral("&Vain muuttuneet tiedostot")), "cbVainMuuttuneet");
    cbVainMuuttuneet->setToolTip(QStringLiteral("Lähettää vain tiedostot, joiden koko tai muutosaika on "
                                                "muuttunut edellisen onnistuneen julkaisun jälkeen."));
    cbVainMuuttuneet->setChecked(true);
    cbPiilotetut = named(new QCheckBox(QStringLiteral("Myös &piilotetut tiedostot ja kansiot (nimi alkaa pisteellä)")),
                         "cbPiilotetut");
    cbPiilotetut->setToolTip(QStringLiteral("Piilotetuissa tiedostoissa on usein avaimia, salasanoja ja "
                                            "versionhallinnan tietoja, joita ei ole tarkoitettu verkkoon."));
    rbKansio->setChecked(true);
    // Labelled by the radio buttons above them, which a screen reader does
    // not take for their names.
    txtLahdekansio->setAccessibleName(QStringLiteral("Julkaistava kansio"));
    lbTiedostot->setAccessibleName(QStringLiteral("Julkaistavat tiedostot"));

    // Picking a folder also selects its radio button, because checkWhat and chosenItems look at
    // the button and not at which field has been filled. Adding a file does the same for the file
    // list.
    auto *browseFolder = browseButton(page, "btnSelaaKansio", [this] {
        const QString folder = Dialogs::getExistingDirectory(this, QStringLiteral("Julkaistava kansio"),
                                                             txtLahdekansio->text());
        if (!folder.isEmpty()) {
            txtLahdekansio->setText(folder);
            rbKansio->setChecked(true);
        }
    });
    auto *addFiles = named(new QPushButton(QStringLiteral("&Lisää...")), "btnLisaa");
    connect(addFiles, &QPushButton::clicked, this, [this] {
        Dialogs::FileDialogRequest request;
        request.caption = QStringLiteral("Lisää julkaistava tiedosto");
        request.directory = txtLahdekansio->text();
        request.filters = {QStringLiteral("Kaikki Tiedostot (*)")};
        const QString file = Dialogs::getOpenFileName(this, request);
        if (!file.isEmpty()) {
            lbTiedostot->addItem(file);
            rbTiedostot->setChecked(true);
        }
    });
    auto *removeFile = named(new QPushButton(QStringLiteral("&Poista")), "btnPoista");
    // Deleting an item also takes it out of its list. With no current item the pointer is null and
    // nothing happens.
    connect(removeFile, &QPushButton::clicked, this, [this] { delete lbTiedostot->currentItem(); });

    auto *fileButtons = new QVBoxLayout;
    fileButtons->addWidget(addFiles);
    fileButtons->addWidget(removeFile);
    fileButtons->addStretch();
    auto *files = new QHBoxLayout;
    files->addWidget(lbTiedostot, 1);
    files->addLayout(fileButtons);

    auto *layout = new QVBoxLayout(page);
    layout->addWidget(rbKansio);
    layout->addWidget(withButton(txtLahdekansio, browseFolder));
    layout->addWidget(rbTiedostot);
    layout->addLayout(files);
    layout->addWidget(cbVainMuuttuneet);
    layout->addWidget(cbPiilotetut);

    // The project the user works on is what is published most often; with
    // none open the field stays empty rather than offering some folder the
    // user never chose.
    QString projectFolder;
    // The direct call fills projectFolder before it returns; if the host has no such method, the
    // text stays empty.
    if (m_host)
        QMetaObject::invokeMethod(m_host, "ProjectFolder", Qt::DirectConnection, Q_RETURN_ARG(QString, projectFolder));
    txtLahdekansio->setText(projectFolder);
    page->validate = [this] { return checkWhat(); };
    return page;
}

QWidget *PublishWizard::buildWherePage()
{
    auto *page = named(new Page, "sivuMinne");
    page->setTitle(QStringLiteral("Minne julkaistaan?"));
    page->setSubTitle(QStringLiteral("Valitse muistettu sivusto tai anna uuden tiedot. Osoite alkaa "
                                     "ftp://, ftps:// (salattu FTP), sftp://, http:// tai https:// (WebDAV)."));
    cmbSivusto = named(new QComboBox, "cmbSivusto");
    txtNimi = named(new QLineEdit, "txtNimi");
    txtOsoite = named(new QLineEdit, "txtOsoite");
    txtOsoite->setPlaceholderText(QStringLiteral("ftps://palvelin.example"));
    txtKayttaja = named(new QLineEdit, "txtKayttaja");
    txtPalvelimenKansio = named(new QLineEdit, "txtPalvelimenKansio");
    txtPalvelimenKansio->setPlaceholderText(QStringLiteral("/public_html"));
    txtSalasana = named(new QLineEdit, "txtSalasana");
    txtSalasana->setEchoMode(QLineEdit::Password);
    cbMuistaSalasana = named(new QCheckBox(QStringLiteral("&Muista salasana")), "cbMuistaSalasana");
    txtCATiedosto = named(new QLineEdit, "txtCATiedosto");
    txtSSHAvain = named(new QLineEdit, "txtSSHAvain");
    txtSSHAvain->setToolTip(QStringLiteral("SFTP: yksityisen avaimen tiedosto. Salasanaksi annetaan silloin "
                                           "avaimen tunnuslause."));
    // Shared by the two browse buttons below, whose handlers take a copy of it, since it is a
    // local that is gone by the time they are clicked. A cancelled dialog gives an empty name and
    // leaves the field as it was.
    const auto browseFile = [this](QLineEdit *edit, const QString &caption) {
        Dialogs::FileDialogRequest request;
        request.caption = caption;
        request.directory = QFileInfo(edit->text()).absolutePath();
        request.filters = {QStringLiteral("Kaikki Tiedostot (*)")};
        const QString file = Dialogs::getOpenFileName(this, request);
        if (!file.isEmpty())
            edit->setText(file);
    };

    auto *form = new QFormLayout(page);
    form->addRow(QStringLiteral("&Sivusto:"), cmbSivusto);
    form->addRow(QStringLiteral("&Nimi:"), txtNimi);
    form->addRow(QStringLiteral("&Osoite:"), txtOsoite);
    form->addRow(QStringLiteral("&Käyttäjätunnus:"), txtKayttaja);
    form->addRow(QStringLiteral("&Kansio palvelimella:"), txtPalvelimenKansio);
    form->addRow(QStringLiteral("S&alasana:"), txtSalasana);
    form->addRow(QString(), cbMuistaSalasana);
    form->addRow(QStringLiteral("&Lisävarmenne (CA):"),
                 withButton(txtCATiedosto, browseButton(page, "btnSelaaCA", [=, this] {
                                browseFile(txtCATiedosto, QStringLiteral("Varmentajan varmenne"));
                            })));
    form->addRow(QStringLiteral("SSH-&avain:"), withButton(txtSSHAvain, browseButton(page, "btnSelaaAvain", [=, this] {
                                                               browseFile(txtSSHAvain, QStringLiteral("SSH-avain"));
                                                           })));

    connect(cmbSivusto, &QComboBox::currentTextChanged, this, &PublishWizard::showSite);
    // Runs each time the page is entered with the Next button, and reads the names anew, so a site
    // stored meanwhile is in the list.
    page->initialize = [this] {
        const QString current = cmbSivusto->currentText();
        // Clearing and refilling the list would call showSite for passing selections; it is called
        // once below when the list is ready.
        const QSignalBlocker quiet(cmbSivusto);
        cmbSivusto->clear();
        cmbSivusto->addItems(SiteStore::names());
        cmbSivusto->addItem(NewSite);
        // The earlier choice is found again by its text. At the first visit nothing is found and
        // the first entry is taken, which is the new site entry when no sites are stored.
        const int keep = cmbSivusto->findText(current);
        cmbSivusto->setCurrentIndex(keep >= 0 ? keep : 0);
        showSite(cmbSivusto->currentText());
    };
    page->validate = [this] { return checkWhere(); };
    return page;
}

QWidget *PublishWizard::buildPlanPage()
{
    auto *page = named(new Page, "sivuSuunnitelma");
    page->setTitle(QStringLiteral("Mitä lähetetään?"));
    page->setSubTitle(QStringLiteral("Tarkista lähetettävät tiedostot. Mitään ei lähetetä ennen kuin "
                                     "painat Lähetä."));
    page->setButtonText(QWizard::NextButton, QStringLiteral("&Lähetä"));
    lblSuunnitelma = named(new QLabel, "lblSuunnitelma");
    lblSuunnitelma->setWordWrap(true);
    lbSuunnitelma = named(new QListWidget, "lbSuunnitelma");
    // What the site check finds in the folder, before it goes online.
    lblTarkistus = named(new QLabel, "lblTarkistus");
    lblTarkistus->setWordWrap(true);
    lbTarkistus = named(new QListWidget, "lbTarkistus");
    lbTarkistus->setAccessibleName(QStringLiteral("Sivuston tarkistuksen havainnot"));
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(lblSuunnitelma);
    layout->addWidget(lbSuunnitelma, 2);
    layout->addWidget(lblTarkistus);
    layout->addWidget(lbTarkistus, 1);
    page->initialize = [this] { showPlan(); };
    // With nothing to send the button stays disabled, so a run is not started with an empty plan.
    page->complete = [this] { return m_plan.sendCount() > 0; };
    return page;
}

QWidget *PublishWizard::buildSendPage()
{
    auto *page = named(new Page, "sivuLahetys");
    page->setTitle(QStringLiteral("Lähetys"));
    lblTila = named(new QLabel, "lblTila");
    lblTila->setWordWrap(true);
    pbTiedosto = named(new QProgressBar, "pbTiedosto");
    pbKaikki = named(new QProgressBar, "pbKaikki");
    lbTulokset = named(new QListWidget, "lbTulokset");
    btnKeskeyta = named(new QPushButton(QStringLiteral("&Keskeytä")), "btnKeskeyta");
    // This only asks the transfer to stop. The thread ends in its own time, and publishingDone
    // then updates the page; m_cancelled makes it say that the sending was interrupted. The button
    // stays disabled until startRun enables it for a new run.
    connect(btnKeskeyta, &QPushButton::clicked, this, [this] {
        if (m_run)
            m_run->cancel();
        m_cancelled = true;
        btnKeskeyta->setEnabled(false);
    });
    btnYritaUudelleen = named(new QPushButton(QStringLiteral("&Yritä uudelleen")), "btnYritaUudelleen");
    btnYritaUudelleen->setToolTip(
        QStringLiteral("Lähettää perille menemättömät tiedostot uudelleen samoilla tiedoilla."));
    btnYritaUudelleen->hide();
    connect(btnYritaUudelleen, &QPushButton::clicked, this, &PublishWizard::retryFailed);
    auto *form = new QFormLayout(page);
    form->addRow(lblTila);
    form->addRow(QStringLiteral("Tiedosto:"), pbTiedosto);
    form->addRow(QStringLiteral("Kaikki:"), pbKaikki);
    form->addRow(lbTulokset);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btnKeskeyta);
    buttons->addWidget(btnYritaUudelleen);
    buttons->addStretch();
    form->addRow(QString(), buttons);
    // Entering the page is what starts the sending; no further button is pressed.
    page->initialize = [this] { startPublishing(); };
    // The wizard cannot be finished while files are on their way, only after publishingDone has
    // set m_done.
    page->complete = [this] { return m_done; };
    return page;
}

// Replaces the list. An empty list does not select the files button, so a folder choice made
// before stays in force.
void PublishWizard::setFiles(const QStringList &files)
{
    lbTiedostot->clear();
    lbTiedostot->addItems(files);
    rbTiedostot->setChecked(!files.isEmpty());
}

void PublishWizard::showSite(const QString &name)
{
    // No site, either because the new entry is chosen or because the store gives none, empties the
    // fields and sets the remote folder to "/".
    const std::optional<Site> site = name == NewSite ? std::nullopt : SiteStore::read(name);
    txtNimi->setText(site ? site->name : QString());
    // The name is the key to the store and the keyring, so the name of a stored site is locked;
    // editing it would make another site.
    txtNimi->setReadOnly(site.has_value());
    txtOsoite->setText(site ? site->address.address : QString());
    txtKayttaja->setText(site ? site->address.user : QString());
    txtPalvelimenKansio->setText(site ? site->address.remoteFolder : QStringLiteral("/"));
    txtCATiedosto->setText(site ? site->address.caFile : QString());
    txtSSHAvain->setText(site ? site->address.keyFile : QString());
    cbMuistaSalasana->setChecked(site && site->rememberPassword);
    // The stored password is not fetched here. The placeholder tells that there is one, and
    // checkWhere reads it from the keyring if the field is left empty.
    txtSalasana->clear();
    txtSalasana->setPlaceholderText(site && site->rememberPassword ? QStringLiteral("(avainnipussa)") : QString());
}

void PublishWizard::complain(const QString &text)
{
    Dialogs::messageBox(text, QStringLiteral("Virhe!"), QMessageBox::Critical, QMessageBox::Ok, this);
}

bool PublishWizard::checkWhat()
{
    // Tested before the folder's existence, so that an empty field gets its own message and not
    // one about a folder with an empty name.
    if (rbKansio->isChecked() && txtLahdekansio->text().trimmed().isEmpty()) {
        complain(QStringLiteral("Valitse julkaistava kansio."));
        return false;
    }
    if (rbKansio->isChecked() && !QFileInfo(txtLahdekansio->text()).isDir()) {
        complain(QStringLiteral("Kansiota \"%1\" ei ole.").arg(txtLahdekansio->text()));
        return false;
    }
    if (rbTiedostot->isChecked() && lbTiedostot->count() == 0) {
        complain(QStringLiteral("Lisää ainakin yksi tiedosto."));
        return false;
    }
    return true;
}

// The user name is taken exactly as typed, while the other texts lose spaces at their ends. The
// password is not part of Site; checkWhere takes it from its field separately.
Site PublishWizard::siteFromControls() const
{
    Site site;
    site.name = txtNimi->text().trimmed();
    site.address.address = txtOsoite->text().trimmed();
    site.address.user = txtKayttaja->text();
    site.address.remoteFolder = txtPalvelimenKansio->text().trimmed();
    site.address.caFile = txtCATiedosto->text().trimmed();
    site.address.keyFile = txtSSHAvain->text().trimmed();
    site.rememberPassword = cbMuistaSalasana->isChecked();
    return site;
}

// Checks the fields, settles which password to use and stores the site, in that order. When it
// returns false the wizard stays on the page, and neither the store nor m_site has been changed.
bool PublishWizard::checkWhere()
{
    const Site site = siteFromControls();
    // Each check runs only if those before it passed, so the user is told of the first fault
    // alone.
    QString fault = SiteStore::checkName(site.name);
    if (fault.isEmpty())
        fault = Publisher::checkSite(site.address);
    if (fault.isEmpty() && !site.address.caFile.isEmpty() && !QFileInfo(site.address.caFile).isFile())
        fault = QStringLiteral("Varmennetiedostoa \"%1\" ei ole.").arg(site.address.caFile);
    if (fault.isEmpty() && !site.address.keyFile.isEmpty() && !QFileInfo(site.address.keyFile).isFile())
        fault = QStringLiteral("SSH-avainta \"%1\" ei ole.").arg(site.address.keyFile);
    if (!fault.isEmpty()) {
        complain(fault);
        return false;
    }
    // Read before the site is written below, since the old remember setting and the old user name
    // are needed for the decisions that follow.
    const std::optional<Site> before = SiteStore::read(site.name);
    m_secret = txtSalasana->text().toUtf8();
    // Tells rememberSecret whether the password came from the user; one fetched from the keyring
    // needs no saving.
    m_secretTyped = !m_secret.isEmpty();
    // The keyring is asked only if the field is empty and the site was already remembered and
    // still is. In other cases an empty password goes on as it is, since a server or a key file
    // may need none.
    if (!m_secretTyped && site.rememberPassword && before && before->rememberPassword) {
        QString why;
        // Looked up with the user name now in the field, so after a change of user the old user's
        // password is not found.
        const std::optional<QByteArray> stored = Keyring::read(site.name, site.address.user, &why);
        if (!stored) {
            complain(QStringLiteral("Salasanaa ei saatu avainnipusta: %1\r\nKirjoita salasana.").arg(why));
            return false;
        }
        m_secret = *stored;
    }
    // Uses the earlier user name, because that is the one the entry was saved under, even if the
    // field has since been changed.
    if (!site.rememberPassword && before && before->rememberPassword)
        Keyring::remove(site.name, before->address.user);
    // Stored as remembered only once the keyring holds a password the
    // server took (see rememberSecret), so a wrong one is not looked for
    // in the keyring next time.
    Site stored = site;
    stored.rememberPassword = site.rememberPassword && before && before->rememberPassword;
    SiteStore::write(stored);
    // This copy keeps the choice the user ticked. For a new site with the box ticked, the store
    // now says false and m_site true; rememberSecret writes the true one after a file has arrived.
    m_site = site;
    return true;
}

// Only a password the server took is worth remembering.
void PublishWizard::rememberSecret()
{
    // Looks at the results of all runs since the page was entered, so a file that arrived before a
    // retry counts as well. One arrived file is enough to show that the password works.
    const bool signedIn = std::any_of(m_results.cbegin(), m_results.cend(), [](const PublishResult &result) {
        return result.status == PublishResult::Status::Sent;
    });
    if (!m_secretTyped || !m_site.rememberPassword || !signedIn)
        return;
    QString why;
    if (Keyring::write(m_site.name, m_site.address.user, m_secret, &why)) {
        SiteStore::write(m_site);
        // A retry comes through here again and then has nothing left to save.
        m_secretTyped = false;
        return;
    }
    Dialogs::messageBox(QStringLiteral("Salasanaa ei voitu tallentaa avainnippuun: %1\r\n"
                                       "Se kysytään ensi kerralla uudelleen.")
                            .arg(why),
                        QStringLiteral("Huom!"), QMessageBox::Information, QMessageBox::Ok, this);
    // Without this the next retry would try the keyring again and show the same message, and
    // checkWhere would later look for a password that was not saved.
    m_site.rememberPassword = false;
    SiteStore::write(m_site);
}

// Reads the folder from disk at the time of the call, so going back and forward again picks up
// files added meanwhile.
QList<PublishItem> PublishWizard::chosenItems() const
{
    if (rbKansio->isChecked())
        return PublishRun::folderItems(txtLahdekansio->text(), cbPiilotetut->isChecked());
    QStringList files;
    for (int row = 0; row < lbTiedostot->count(); ++row)
        files << lbTiedostot->item(row)->text();
    return PublishRun::fileItems(files);
}

void PublishWizard::showPlan()
{
    // Needs the site name set by checkWhere. The plan is kept, and startPublishing sends this same
    // plan, so what goes to the server is the list the user saw.
    m_plan = PublishRun::plan(m_site.name, chosenItems(), cbVainMuuttuneet->isChecked());
    lblSuunnitelma->setText(planSummary(m_plan, m_site.address.address));
    lbSuunnitelma->clear();
    for (const PublishPlan::File &file : std::as_const(m_plan.files)) {
        // The item adds itself to the list it is given as its parent. Files that will not be sent
        // are shown too, in grey.
        auto *row = new QListWidgetItem(planRowText(file), lbSuunnitelma);
        if (!m_plan.sends(file))
            row->setForeground(Qt::gray);
    }
    showSiteCheck();
    // The number of files to send has changed, so the Next button must be decided again.
    static_cast<Page *>(page(PlanPage))->changed();
}

// Broken links, letter case and paths of this machine show before the
// pages go online; they never stop the sending.
void PublishWizard::showSiteCheck()
{
    QStringList findings;
    // True only when a folder is chosen, there is a host and it has the method. Without a check
    // the list of findings is empty as well, so this flag, not the list, decides whether the "no
    // problems" text may be seen.
    const bool checked = rbKansio->isChecked() && m_host
        && QMetaObject::invokeMethod(m_host, "CheckSite", Qt::DirectConnection, Q_RETURN_ARG(QStringList, findings),
                                     Q_ARG(QString, txtLahdekansio->text()));
    lbTarkistus->clear();
    lbTarkistus->addItems(findings);
    lblTarkistus->setText(findings.isEmpty()
                              ? QStringLiteral("Sivuston tarkistus ei löytänyt ongelmia.")
                              : QStringLiteral("Sivuston tarkistus löysi %1 ongelmaa, jotka näkyvät vasta "
                                               "palvelimella. Voit lähettää silti.")
                                    .arg(findings.size()));
    lblTarkistus->setVisible(checked);
    // A check without findings leaves just its text visible, not an empty list.
    lbTarkistus->setVisible(checked && !findings.isEmpty());
}

void PublishWizard::startPublishing()
{
    // Only a fresh start clears the overall results and the list; a retry goes straight to
    // startRun and adds to them.
    m_results.clear();
    lbTulokset->clear();
    startRun(m_plan);
}

// The files that did not arrive, sent again with what was entered.
void PublishWizard::retryFailed()
{
    // Taken from the latest run only, so files that arrived in an earlier run are not sent again.
    // Files that were not tried count as failed here.
    QSet<QString> failed;
    for (const PublishResult &result : std::as_const(m_runResults)) {
        if (result.status != PublishResult::Status::Sent)
            failed.insert(result.remotePath);
    }
    PublishPlan again;
    // A file can be unchanged and still have failed, when the user chose to send everything. With
    // the default of true such a file would be left out of the retry.
    again.onlyChanged = false;
    // Picking from the original plan keeps the order of the files and their states as they were
    // when the plan was made.
    for (const PublishPlan::File &file : std::as_const(m_plan.files)) {
        if (failed.contains(file.item.remotePath))
            again.files << file;
    }
    if (again.files.isEmpty())
        return;
    new QListWidgetItem(QStringLiteral("Yritetään uudelleen %1 tiedostoa.").arg(again.files.size()), lbTulokset);
    startRun(again);
}

// Starts one transfer, for a first sending or for a retry. It must be called with no thread
// running, because it replaces m_run, which a running thread would still be using; the retry
// button is therefore enabled only by publishingDone.
void PublishWizard::startRun(const PublishPlan &plan)
{
    // Disables the Finish button again on a retry, after an earlier run had enabled it.
    m_done = false;
    m_cancelled = false;
    m_runResults.clear();
    static_cast<Page *>(page(SendPage))->changed();
    const Site &site = m_site;
    m_run = std::make_unique<PublishRun>(site, m_secret, plan);
    // The publisher holds the secret now; the field forgets it. The wizard
    // keeps it only for a retry, and wipes it when it closes.
    txtSalasana->clear();
    // The sizes the plan was made with: the run sends exactly its files.
    m_sizes = plan.sendSizes();
    m_totalBytes = std::accumulate(m_sizes.cbegin(), m_sizes.cend(), qint64(0));
    m_doneBytes = 0;
    lblTila->setText(QStringLiteral("Lähetetään %1 tiedostoa palvelimelle %2. Muuttumattomia %3.")
                         .arg(m_run->toSend().size())
                         .arg(site.address.address)
                         .arg(m_run->unchangedCount()));
    // The bars count thousandths and not bytes, because a byte total may be too large for the int
    // that a progress bar takes.
    pbKaikki->setRange(0, 1000);
    pbKaikki->setValue(0);
    pbTiedosto->setRange(0, 1000);
    pbTiedosto->setValue(0);
    btnKeskeyta->setEnabled(true);
    btnYritaUudelleen->setEnabled(false);
    btnYritaUudelleen->hide();

    Publisher::Callbacks callbacks;
    // Touches no widget, only stores two numbers for showProgress, which the timer calls on the
    // wizard's own thread.
    callbacks.progress = [this](int index, qint64 sent, qint64) {
        m_currentIndex = index;
        m_currentSent = sent;
    };
    // The queued call runs after this function has returned, so the index and the result are
    // captured as copies.
    callbacks.finished = [this](int index, const PublishResult &result) {
        QMetaObject::invokeMethod(
            this, [=, this] { showResult(index, result); }, Qt::QueuedConnection);
    };
    // The transfer stands still until the user has answered, which is why the locals may be
    // captured by reference. The answer starts as false, so a call that could not be made counts
    // as no.
    callbacks.trustHostKey = [this](const HostKeyQuestion &question) {
        bool trusted = false;
        QMetaObject::invokeMethod(
            this, [&] { trusted = askHostKey(question); }, Qt::BlockingQueuedConnection);
        return trusted;
    };
    // Waits for the answer in the same way as the host key question, and sends directly only after
    // a yes.
    callbacks.sendUnderRealName = [this](const DirectSendQuestion &question) {
        bool direct = false;
        QMetaObject::invokeMethod(
            this, [&] { direct = askDirectSend(question); }, Qt::BlockingQueuedConnection);
        return direct;
    };
    m_thread = QThread::create([this, callbacks] { m_run->transfer(callbacks); });
    // Connected before the start, so that even a very short transfer is noticed.
    connect(m_thread, &QThread::finished, this, &PublishWizard::publishingDone);
    m_progressTimer->start();
    m_thread->start();
}

void PublishWizard::showProgress()
{
    const int index = m_currentIndex;
    // The index may not belong to a file of this run, for example when there are no files; the
    // bars are then left alone.
    if (index < 0 || index >= m_sizes.size())
        return;
    const qint64 size = m_sizes.at(index);
    // A file that has grown since the plan was made could send more than its planned size; the
    // limit keeps the bar within its range.
    const qint64 sent = qMin<qint64>(m_currentSent, size);
    // With 1000 of 4000 bytes sent the bar stands at 250 of 1000. An empty file is shown as full,
    // which also avoids a division by zero.
    pbTiedosto->setValue(size ? int(sent * 1000 / size) : 1000);
    if (m_totalBytes)
        pbKaikki->setValue(int((m_doneBytes + sent) * 1000 / m_totalBytes));
}

// Called through the event queue once for each result. m_runResults holds this run alone, for its
// counts and for the next retry, while m_results holds the latest result of each remote path over
// all runs.
void PublishWizard::showResult(int index, const PublishResult &result)
{
    m_runResults << result;
    // A file that arrives on a retry replaces its failure in the overall results.
    const auto earlier = std::find_if(m_results.begin(), m_results.end(), [&](const PublishResult &shown) {
        return shown.remotePath == result.remotePath;
    });
    if (earlier != m_results.end())
        *earlier = result;
    else
        m_results << result;
    // The file's size is added whether it arrived or not, so during a run the lower bar shows how
    // much has been dealt with. If 5000 of 10000 bytes are done, it stands at 500.
    m_doneBytes += m_sizes.value(index);
    auto *item = new QListWidgetItem(resultText(result), lbTulokset);
    // A changed host key may be someone in between: said aloud, not only in the list.
    if (result.fault == PublishResult::Fault::HostKeyChanged && !m_warnedOfHostKey) {
        // Not cleared by startRun, so several files or a retry with the same fault give one
        // message box; the list still shows every case.
        m_warnedOfHostKey = true;
        Dialogs::messageBox(result.message, QStringLiteral("Varoitus!"), QMessageBox::Warning, QMessageBox::Ok, this);
    }
    if (result.status != PublishResult::Status::Sent)
        item->setForeground(Qt::darkRed);
    lbTulokset->scrollToItem(item);
    pbTiedosto->setValue(1000);
    if (m_totalBytes)
        pbKaikki->setValue(int(m_doneBytes * 1000 / m_totalBytes));
}

// Runs on the wizard's thread when the transfer's thread has finished. Late results are taken in
// first, then the run is recorded and the password saved, and only after that is the page marked
// complete.
void PublishWizard::publishingDone()
{
    m_progressTimer->stop();
    // Results still in the queue come first.
    QCoreApplication::sendPostedEvents(this);
    m_thread->deleteLater();
    // reject() waits for this pointer to become null. Its loop cannot go on until this function
    // has returned, so the records below are still written before the wizard closes.
    m_thread = nullptr;
    // Reads what transfer() left in the run, so the thread must have ended by now.
    m_run->finish();
    rememberSecret();
    // Counted from this run, so after a retry the text tells about the files that were retried and
    // not about the whole publish.
    const auto count = [this](PublishResult::Status status) {
        return std::count_if(m_runResults.cbegin(), m_runResults.cend(),
                             [status](const PublishResult &result) { return result.status == status; });
    };
    const qsizetype sent = count(PublishResult::Status::Sent);
    // Everything that did not arrive, the files that were not tried included.
    const qsizetype failed = m_runResults.size() - sent;
    const QString counts = QStringLiteral("Lähetetty %1, epäonnistui %2, muuttumattomia %3.")
                               .arg(sent)
                               .arg(failed)
                               .arg(m_run->unchangedCount());
    // An interruption is named first, even when some files also failed.
    if (m_cancelled)
        lblTila->setText(QStringLiteral("Keskeytetty. ") + counts);
    else if (failed)
        lblTila->setText(QStringLiteral("Kaikki tiedostot eivät menneet perille. ") + counts);
    else
        lblTila->setText(QStringLiteral("Valmis. ") + counts);
    // Full only when everything arrived; otherwise it shows how much did.
    pbKaikki->setValue(failed ? int(m_runResults.isEmpty() ? 0 : sent * 1000 / m_runResults.size()) : 1000);
    // Nothing is left to cancel, and a retry is offered only when some file did not arrive.
    btnKeskeyta->setEnabled(false);
    btnYritaUudelleen->setVisible(failed > 0);
    btnYritaUudelleen->setEnabled(failed > 0);
    m_done = true;
    static_cast<Page *>(page(SendPage))->changed();
}

// Sending past a server that takes no temporary name or rename is what a
// plain upload does; the user decides, knowing what a dropped line leaves.
bool PublishWizard::askDirectSend(const DirectSendQuestion &question)
{
    // Any fault other than a refused temporary name is explained as a refused rename.
    const QString why = question.fault == PublishResult::Fault::TemporaryRefused
        ? QStringLiteral("Palvelin ei hyväksy väliaikaista nimeä, jolla tiedosto lähetetään ensin "
                         "(se ei ehkä salli pisteellä alkavia nimiä).")
        : QStringLiteral("Palvelin ei salli nimetä väliaikaista tiedostoa oikealle nimelleen.");
    QString text =
        QStringLiteral("Tiedostoa %1 ei voitu lähettää tavalliseen tapaan.\r\n%2").arg(question.remotePath, why);
    // The server's own words are added only if it gave some.
    if (!question.serverReply.isEmpty())
        text += QStringLiteral("\r\nPalvelin vastasi: %1").arg(question.serverReply);
    text += QStringLiteral("\r\n\r\nLähetetäänkö tämän julkaisun tiedostot suoraan oikeilla nimillään? "
                           "Jos yhteys katkeaa kesken tiedoston, palvelimelle jää vajaa sivu, kunnes se "
                           "lähetetään uudelleen.");
    return Dialogs::messageBox(text, QStringLiteral("Vahvista"), QMessageBox::Warning,
                               QMessageBox::Yes | QMessageBox::No, this)
        == QMessageBox::Yes;
}

// Shows the key's type and fingerprint for the user to compare while the transfer waits. Only a
// yes makes the key trusted.
bool PublishWizard::askHostKey(const HostKeyQuestion &question)
{
    const QString text = QStringLiteral("Palvelimen %1 SSH-avain ei ole tiedossa.\r\n\r\nAvaimen tyyppi: %2\r\n"
                                        "Sormenjälki: %3\r\n\r\nVarmista sormenjälki palvelimen ylläpitäjältä. "
                                        "Luotetaanko tähän avaimeen? Se muistetaan.")
                             .arg(question.host, question.keyType, question.fingerprint);
    return Dialogs::messageBox(text, QStringLiteral("Vahvista"), QMessageBox::Question,
                               QMessageBox::Yes | QMessageBox::No, this)
        == QMessageBox::Yes;
}

// Closes the wizard only after a running transfer has been cancelled and recorded. It keeps
// handling events instead of waiting for the thread directly: the thread may itself be waiting for
// an answer to one of the questions from startRun, and publishingDone, which clears m_thread, also
// arrives as an event. Without the event loop both sides could wait for each other forever.
void PublishWizard::reject()
{
    if (m_thread) {
        m_run->cancel();
        m_cancelled = true;
    }
    // Until publishingDone() has recorded what did arrive.
    while (m_thread)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QWizard::reject();
}

void PublishWizard::showHelp()
{
    // The page number is held between 0 and 2 to fit the table: -1, when no page is open, gives
    // the first topic, and pages numbered above 2 share the last.
    const int context = HelpContexts[qBound(0, currentId(), 2)];
    if (m_host)
        QMetaObject::invokeMethod(m_host, "ShowHelpTopic", Qt::DirectConnection, Q_ARG(int, context));
}
