/*
 * Carries the nine user settings between the registry and the two tabs of the settings dialog,
 * with UserSettings as the form in between. On show the path is readUserSettings and then
 * setValues; on OK it is values and then writeUserSettings. A setting therefore appears in all
 * four functions, and one left out of any of them is lost on the way. Texts are stored as typed,
 * and the dialog is accepted only after the writes are committed.
 */
#include "asetukset.h"

#include "components/DirectoryList.h"
#include "components/Jresfix.h"
#include "core/TRegistry.h"
#include "platform/Dialogs.h"
#include "platform/TApplication.h"
#include "settings/SettingsKey.h"
#include "settings/kansio.h"

#include <QCheckBox>
#include <QFontComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

// A QPointer turns null by itself when the dialog is destroyed.
QPointer<TdlgAsetukset> dlgAsetukset;

// The key must already be open at the settings path; opening and closing are left to the caller.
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

// The counterpart of readUserSettings: the same names with the same types, msie being the one
// boolean. An exception from one write skips the writes after it, so the caller groups them.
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

// A label above its control, as every field of the dialog is laid out.
void addLabelled(QVBoxLayout *layout, const QString &text, QWidget *control, QLayout *row = nullptr)
{
    // The layout must already be set on its page, since the label takes its parent from there.
    auto *label = new QLabel(text, layout->parentWidget());
    label->setBuddy(control);
    layout->addWidget(label);
    // A row already contains the control, so only the row is added. Adding the control as well
    // would give it a second place in the layouts.
    if (row)
        layout->addLayout(row);
    else
        layout->addWidget(control);
}

// Shows the face as stored, selecting it in the list when it is installed.
void showFontName(QFontComboBox *box, const QString &face)
{
    // The whole name must match, letter case included; without the second flag a fixed-string
    // match ignores case.
    const int index = box->findText(face, Qt::MatchFixedString | Qt::MatchCaseSensitive);
    if (index >= 0)
        box->setCurrentIndex(index);
    // Set last, because selecting an entry also replaces the edit text. For a face that is not
    // installed the index is -1 and the selection stays, yet the edit shows the stored name, and
    // OK writes that same name back.
    box->setEditText(face);
}

} // namespace

TdlgAsetukset::TdlgAsetukset(QWidget *parent)
    : TDialog(parent)
{
    setObjectName(QStringLiteral("dlgAsetukset"));
    setWindowTitle(QStringLiteral("Asetukset"));
    HelpContext = 358;

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->addTab(createGeneralPage(), QStringLiteral("Yleiset"));
    PageControl1->addTab(createProjectPage(), QStringLiteral("Projekti Asetukset"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1);
    layout->addWidget(createButtonRow());
    // The dialog stays at its size hint and cannot be resized by hand.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

QWidget *TdlgAsetukset::createGeneralPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("tsYleiset"));
    auto *layout = new QVBoxLayout(page);

    lbFontti = new QFontComboBox(page);
    lbFontti->setObjectName(QStringLiteral("lbFontti"));
    lbFontti->setEditable(true);
    // Typed names stay in the edit and are not added to the list of fonts.
    lbFontti->setInsertPolicy(QComboBox::NoInsert);
    // A font box starts out with a font selected. Blanking its edit keeps that font from looking
    // like a stored choice, and from being saved as one, when no settings exist yet.
    showFontName(lbFontti, QString());
    addLabelled(layout, QStringLiteral("Editorin Fontti"), lbFontti);

    txtNimi = DialogKit::edit(QStringLiteral("txtNimi"), page);
    addLabelled(layout, QStringLiteral("Käyttäjän Nimi:"), txtNimi);
    txtEmail = DialogKit::edit(QStringLiteral("txtEmail"), page);
    addLabelled(layout, QStringLiteral("Käyttäjän Sähköpostiosoite:"), txtEmail);
    txtHomepage = DialogKit::edit(QStringLiteral("txtHomepage"), page);
    addLabelled(layout, QStringLiteral("Käyttäjän Kotisivun Osoite:"), txtHomepage);

    cbMSIE = DialogKit::checkBox(QStringLiteral("Käytän MS Internet Explorer 4.0 selainta"), QStringLiteral("cbMSIE"),
                                 page);
    layout->addWidget(cbMSIE);
    layout->addStretch();
    return page;
}

QWidget *TdlgAsetukset::createProjectPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("tsProjekti"));
    auto *layout = new QVBoxLayout(page);

    txtOletusk = DialogKit::edit(QStringLiteral("txtOletusk"), page);
    addLabelled(layout, QStringLiteral("Oletus Kuvakansion Nimi:"), txtOletusk);
    txtOletust = DialogKit::edit(QStringLiteral("txtOletust"), page);
    addLabelled(layout, QStringLiteral("Oletus Tiedoston Nimi:"), txtOletust);

    // The row has no parent until addLabelled puts it into the page's layout. The edit is passed
    // beside it so that the label's buddy is the edit and not the button.
    const auto folderRow = [](QLineEdit *edit, QToolButton *button) {
        auto *row = new QHBoxLayout;
        row->addWidget(edit);
        row->addWidget(button);
        return row;
    };
    txtWwwroot = DialogKit::edit(QStringLiteral("txtWwwroot"), page);
    btnSelaa = DialogKit::browseButton(QStringLiteral("btnSelaa"), page);
    connect(btnSelaa, &QToolButton::clicked, this, &TdlgAsetukset::btnSelaaClick);
    addLabelled(layout, QStringLiteral("Projektien Juurikansion Nimi:"), txtWwwroot, folderRow(txtWwwroot, btnSelaa));

    txtMallit = DialogKit::edit(QStringLiteral("txtMallit"), page);
    btnMallit = DialogKit::browseButton(QStringLiteral("btnMallit"), page);
    connect(btnMallit, &QToolButton::clicked, this, &TdlgAsetukset::btnMallitClick);
    addLabelled(layout, QStringLiteral("Mallitiedostojen Kansion Nimi:"), txtMallit, folderRow(txtMallit, btnMallit));
    layout->addStretch();
    return page;
}

QWidget *TdlgAsetukset::createButtonRow()
{
    // A failed write reaches the standard error box and the dialog stays open.
    const ButtonRow buttons = okCancelHelpRow([this] { OKBtnClick(); });
    OKBtn = buttons.ok;
    CancelBtn = buttons.cancel;
    HelpBtn = buttons.help;
    return buttons.row;
}

// Reads both tabs, whichever is in front. The control names differ from the fields: txtOletusk
// holds images, txtOletust holds defaultName and txtMallit holds Template.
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

// The inverse of values(), so the two must pair the same controls and fields. The font goes
// through showFontName so that a face missing from the list is still shown.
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

// All nine values are read before any control changes.
void TdlgAsetukset::FormShow()
{
    TJResFix::FixMainWindow();
    TRegistry registry;
    // When there is no key to read the controls are left alone: empty on a first show, otherwise
    // with the texts of the previous use, even a cancelled one.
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
    // The controls are read before the registry is touched, so the writes work from one fixed set
    // of values.
    const UserSettings settings = values();
    // Declared before the registry object and therefore destroyed after it, so the group spans
    // everything done through that object.
    TRegistry::WriteTogether together;
    TRegistry registry;
    registry.OpenKey(SettingsKey::Path, true);
    writeUserSettings(registry, settings);
    registry.CloseKey();
    // Reached only when all nine writes have returned without an exception, so a failure halfway,
    // say at the fifth value, leaves the group uncommitted.
    together.commit();
    accept();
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
    // Cancelling the chooser leaves the edit as it was. Accepting replaces its whole text, and
    // nothing is stored until the settings dialog's own OK.
    if (Dialogs::ShowModal(dlgKansio) == QDialog::Accepted)
        edit->setText(dlgKansio->lbKansio->Directory());
}

#include "moc_asetukset.cpp"
