#include "asetukset.h"

#include "components/Jresfix.h"
#include "components/ScreenPlacement.h"
#include "components/DirectoryList.h"
#include "settings/SettingsKey.h"
#include "settings/kansio.h"
#include "platform/Dialogs.h"
#include "platform/TApplication.h"
#include "platform/TRegistry.h"

#include <QCheckBox>
#include <QFontComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QShowEvent>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

TdlgAsetukset *dlgAsetukset = nullptr;

UserSettings readUserSettings(const TRegistry &key)
{
    UserSettings settings;
    settings.Fontti = key.ReadString(SettingsKey::Fontti);
    settings.Nimi = key.ReadString(SettingsKey::Nimi);
    settings.Email = key.ReadString(SettingsKey::Email);
    settings.Homepage = key.ReadString(SettingsKey::Homepage);
    settings.wwwroot = key.ReadString(SettingsKey::Wwwroot);
    settings.images = key.ReadString(SettingsKey::Images);
    settings.defaultName = key.ReadString(SettingsKey::Default);
    settings.Template = key.ReadString(SettingsKey::Template);
    settings.msie = key.ReadBool(SettingsKey::Msie);
    return settings;
}

void writeUserSettings(TRegistry &key, const UserSettings &settings)
{
    key.WriteString(SettingsKey::Fontti, settings.Fontti);
    key.WriteString(SettingsKey::Nimi, settings.Nimi);
    key.WriteString(SettingsKey::Email, settings.Email);
    key.WriteString(SettingsKey::Homepage, settings.Homepage);
    key.WriteString(SettingsKey::Wwwroot, settings.wwwroot);
    key.WriteString(SettingsKey::Images, settings.images);
    key.WriteString(SettingsKey::Default, settings.defaultName);
    key.WriteString(SettingsKey::Template, settings.Template);
    key.WriteBool(SettingsKey::Msie, settings.msie);
}

namespace {

QLineEdit *lineEdit(const char *name, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    return edit;
}

QToolButton *browseButton(const char *name, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setText(QStringLiteral("Selaa"));
    button->setAutoRaise(true);
    return button;
}

QPushButton *pushButton(const char *name, const QString &text, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    button->setAutoDefault(false);
    return button;
}

// A label above its control, as every field of the dialog is laid out.
void addLabelled(QVBoxLayout *layout, const QString &text, QWidget *control, QLayout *row = nullptr)
{
    auto *label = new QLabel(text, layout->parentWidget());
    label->setBuddy(control);
    layout->addWidget(label);
    if (row)
        layout->addLayout(row);
    else
        layout->addWidget(control);
}

// Shows the face as stored, selecting it in the list when it is installed.
void showFontName(QFontComboBox *box, const QString &face)
{
    const int index = box->findText(face, Qt::MatchFixedString | Qt::MatchCaseSensitive);
    if (index >= 0)
        box->setCurrentIndex(index);
    box->setEditText(face);
}

} // namespace

TdlgAsetukset::TdlgAsetukset(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("dlgAsetukset"));
    setWindowTitle(QStringLiteral("Asetukset"));

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->addTab(createGeneralPage(), QStringLiteral("Yleiset"));
    PageControl1->addTab(createProjectPage(), QStringLiteral("Projekti Asetukset"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1);
    layout->addWidget(createButtonRow());
    layout->setSizeConstraint(QLayout::SetFixedSize);

    auto *help = new QShortcut(QKeySequence::HelpContents, this);
    connect(help, &QShortcut::activated, this, &TdlgAsetukset::HelpBtnClick);
}

QWidget *TdlgAsetukset::createGeneralPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("tsYleiset"));
    auto *layout = new QVBoxLayout(page);

    lbFontti = new QFontComboBox(page);
    lbFontti->setObjectName(QStringLiteral("lbFontti"));
    lbFontti->setEditable(true);
    lbFontti->setInsertPolicy(QComboBox::NoInsert);
    showFontName(lbFontti, QString());
    addLabelled(layout, QStringLiteral("Editorin Fontti"), lbFontti);

    txtNimi = lineEdit("txtNimi", page);
    addLabelled(layout, QStringLiteral("Käyttäjän Nimi:"), txtNimi);
    txtEmail = lineEdit("txtEmail", page);
    addLabelled(layout, QStringLiteral("Käyttäjän Sähköpostiosoite:"), txtEmail);
    txtHomepage = lineEdit("txtHomepage", page);
    addLabelled(layout, QStringLiteral("Käyttäjän Kotisivun Osoite:"), txtHomepage);

    cbMSIE = new QCheckBox(QStringLiteral("Käytän MS Internet Explorer 4.0 selainta"), page);
    cbMSIE->setObjectName(QStringLiteral("cbMSIE"));
    layout->addWidget(cbMSIE);
    layout->addStretch();
    return page;
}

QWidget *TdlgAsetukset::createProjectPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("tsProjekti"));
    auto *layout = new QVBoxLayout(page);

    txtOletusk = lineEdit("txtOletusk", page);
    addLabelled(layout, QStringLiteral("Oletus Kuvakansion Nimi:"), txtOletusk);
    txtOletust = lineEdit("txtOletust", page);
    addLabelled(layout, QStringLiteral("Oletus Tiedoston Nimi:"), txtOletust);

    const auto folderRow = [page](QLineEdit *edit, QToolButton *button) {
        auto *row = new QHBoxLayout;
        row->addWidget(edit);
        row->addWidget(button);
        return row;
    };
    txtWwwroot = lineEdit("txtWwwroot", page);
    btnSelaa = browseButton("btnSelaa", page);
    connect(btnSelaa, &QToolButton::clicked, this, &TdlgAsetukset::btnSelaaClick);
    addLabelled(layout, QStringLiteral("Projektien Juurikansion Nimi:"), txtWwwroot, folderRow(txtWwwroot, btnSelaa));

    txtMallit = lineEdit("txtMallit", page);
    btnMallit = browseButton("btnMallit", page);
    connect(btnMallit, &QToolButton::clicked, this, &TdlgAsetukset::btnMallitClick);
    addLabelled(layout, QStringLiteral("Mallitiedostojen Kansion Nimi:"), txtMallit, folderRow(txtMallit, btnMallit));
    layout->addStretch();
    return page;
}

QWidget *TdlgAsetukset::createButtonRow()
{
    auto *row = new QWidget(this);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addStretch();

    OKBtn = pushButton("OKBtn", QStringLiteral("OK"), row);
    OKBtn->setDefault(true);
    connect(OKBtn, &QPushButton::clicked, this, &TdlgAsetukset::OKBtnClick);
    CancelBtn = pushButton("CancelBtn", QStringLiteral("Peruuta"), row);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    HelpBtn = pushButton("HelpBtn", QStringLiteral("&Apua"), row);
    connect(HelpBtn, &QPushButton::clicked, this, &TdlgAsetukset::HelpBtnClick);

    layout->addWidget(OKBtn);
    layout->addWidget(CancelBtn);
    layout->addWidget(HelpBtn);
    return row;
}

UserSettings TdlgAsetukset::values() const
{
    UserSettings settings;
    settings.Fontti = lbFontti->currentText();
    settings.Nimi = txtNimi->text();
    settings.Email = txtEmail->text();
    settings.Homepage = txtHomepage->text();
    settings.wwwroot = txtWwwroot->text();
    settings.images = txtOletusk->text();
    settings.defaultName = txtOletust->text();
    settings.Template = txtMallit->text();
    settings.msie = cbMSIE->isChecked();
    return settings;
}

void TdlgAsetukset::setValues(const UserSettings &settings)
{
    showFontName(lbFontti, settings.Fontti);
    txtNimi->setText(settings.Nimi);
    txtEmail->setText(settings.Email);
    txtHomepage->setText(settings.Homepage);
    txtWwwroot->setText(settings.wwwroot);
    txtOletusk->setText(settings.images);
    txtOletust->setText(settings.defaultName);
    txtMallit->setText(settings.Template);
    cbMSIE->setChecked(settings.msie);
}

void TdlgAsetukset::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A window restored by the desktop is not a new showing.
    if (event->spontaneous())
        return;
    centreOnScreen(this);
    // A broken value is reported in the standard error box; the dialog still
    // opens, and its OK writes every value anew with the right type.
    runGuarded([this] { FormShow(); });
}

// All nine values are read before any control changes, so a value of the
// wrong type leaves the controls as they were rather than half reloaded.
void TdlgAsetukset::FormShow()
{
    TJResFix::FixMainWindow();
    TRegistry registry;
    if (!registry.KeyExists(SettingsKey::Path) || !registry.OpenKey(SettingsKey::Path, false))
        return;
    const UserSettings stored = readUserSettings(registry);
    registry.CloseKey();
    setValues(stored);
}

// A failed write raises out of here to the standard error box and the
// dialog stays open with the user's edits.
void TdlgAsetukset::OKBtnClick()
{
    const UserSettings settings = values();
    TRegistry registry;
    registry.OpenKey(SettingsKey::Path, true);
    writeUserSettings(registry, settings);
    registry.CloseKey();
    accept();
}

void TdlgAsetukset::HelpBtnClick()
{
    Dialogs::showHelp(Dialogs::HelpCommand::Context, HelpContext);
}

void TdlgAsetukset::btnSelaaClick()
{
    chooseFolderInto(txtWwwroot);
}

void TdlgAsetukset::btnMallitClick()
{
    chooseFolderInto(txtMallit);
}

// The chooser starts where it was left, not from the edit.
void TdlgAsetukset::chooseFolderInto(QLineEdit *edit)
{
    if (Dialogs::ShowModal(dlgKansio) == QDialog::Accepted)
        edit->setText(dlgKansio->lbKansio->Directory());
}

#include "moc_asetukset.cpp"
