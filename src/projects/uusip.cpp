#include "uusip.h"

#include "ProjectStore.h"
#include "components/DirectoryList.h"
#include "core/AtomicFile.h"
#include "core/Exceptions.h"
#include "core/MenuMarkup.h"
#include "core/SystemError.h"
#include "core/TRegistry.h"
#include "core/Windows1252.h"
#include "editor/TFrame.h"
#include "platform/Dialogs.h"
#include "settings/SettingsKey.h"
#include "settings/kansio.h"

#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFocusEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <cerrno>
#include <optional>
#include <sys/stat.h>

QPointer<TdlgUusProjekti> dlgUusProjekti;

namespace {

const QString NotCreatedCaption = QStringLiteral("Projektia ei luoda.");

void tell(const QString &text, const QString &caption, QWidget *parent)
{
    Dialogs::messageBox(text, caption, QMessageBox::NoIcon, QMessageBox::Ok, parent);
}

// The project folder, one level only. Whether this creation made it, or
// nothing when it is neither made nor there; the user is told why.
std::optional<bool> makeProjectFolder(const QString &folder, QWidget *parent)
{
    if (::mkdir(QFile::encodeName(folder).constData(), 0777) == 0)
        return true;
    const int error = errno;
    if (error == EEXIST && QFileInfo(folder).isDir())
        return false;
    Dialogs::messageBox(QStringLiteral("Kansiota %1 ei voi luoda:\r\n%2.\r\nProjektia ei luotu.")
                            .arg(folder, systemErrorText(error == EEXIST ? ENOTDIR : error)),
                        QStringLiteral("Virhe!"), QMessageBox::Critical, QMessageBox::Ok, parent);
    return std::nullopt;
}

// Sub-folders only go into a project folder this creation made; a failure
// to make either is no reason to stop.
void makeSubFolders(const QString &folder, const QString &images)
{
    QDir().mkdir(ProjectStore::joinPath(folder, ProjectStore::CgiBin));
    QDir().mkdir(ProjectStore::joinPath(folder, images));
}

// Writes the first page and opens it. A failure is shown with the path and
// the reason, and the creation goes on without the page's window.
void writeFirstPage(const QString &path, const QString &createdText, QWidget *parent)
{
    if (QFileInfo(path).isFile()
        && Dialogs::messageBox(QStringLiteral("Tiedosto on jo olemassa!\r\nHaluatko korvata olemassa olevan tiedosto?"),
                               QStringLiteral("Vahvista"), QMessageBox::Question, QMessageBox::Ok | QMessageBox::Cancel,
                               parent)
            != QMessageBox::Ok)
        return;
    try {
        writeFileAtomically(path, Windows1252::encode(ProjectStore::firstPageText(createdText)));
        mainFrame()->OpenRewrittenFile(path);
    } catch (const Exception &error) {
        Dialogs::messageBox(error.message(), QStringLiteral("Virhe!"), QMessageBox::Critical, QMessageBox::Ok, parent);
    }
}

} // namespace

TdlgUusProjekti::TdlgUusProjekti(QWidget *parent)
    : TDialog(parent)
{
    setObjectName(QStringLiteral("dlgUusProjekti"));
    setWindowTitle(QStringLiteral("Uusi Projekti"));
    HelpContext = 363;

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->addTab(createGeneralPage(), QStringLiteral("Yleiset Asetukset"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1);
    layout->addWidget(createButtonRow());
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

QWidget *TdlgUusProjekti::createGeneralPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("tsYleiset"));
    auto *layout = new QFormLayout(page);

    txtNimi = DialogKit::edit(QStringLiteral("txtNimi"), page);
    txtNimi->setMinimumWidth(220);
    DialogKit::addLabelled(layout, QStringLiteral("Projektin Nimi:"), txtNimi);

    auto *folderRow = new QWidget(page);
    auto *rowLayout = new QHBoxLayout(folderRow);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    txtPKansio = DialogKit::edit(QStringLiteral("txtPKansio"), folderRow);
    txtPKansio->installEventFilter(this);
    btnSelaa = DialogKit::browseButton(QStringLiteral("btnSelaa"), folderRow);
    connect(btnSelaa, &QToolButton::clicked, this, &TdlgUusProjekti::btnSelaaClick);
    rowLayout->addWidget(txtPKansio);
    rowLayout->addWidget(btnSelaa);
    folderRow->setFocusProxy(txtPKansio); // the label's mnemonic and name go to the edit
    DialogKit::addLabelled(layout, QStringLiteral("Projektin Kansio:"), folderRow);

    cmbOletus = DialogKit::editableBox(
        QStringLiteral("cmbOletus"),
        {QStringLiteral("default.htm"), QStringLiteral("index.html"), QStringLiteral("index.htm")}, page);
    DialogKit::addLabelled(layout, QStringLiteral("Oletustiedoston Nimi:"), cmbOletus);
    return page;
}

QWidget *TdlgUusProjekti::createButtonRow()
{
    const ButtonRow buttons = okCancelHelpRow([this] { OKBtnClick(); });
    OKBtn = buttons.ok;
    CancelBtn = buttons.cancel;
    HelpBtn = buttons.help;
    return buttons.row;
}

NewProjectValues TdlgUusProjekti::values() const
{
    return {txtNimi->text(), txtPKansio->text(), cmbOletus->currentText()};
}

void TdlgUusProjekti::FormShow()
{
    txtNimi->setFocus(Qt::OtherFocusReason);
    TRegistry registry;
    if (!registry.KeyExists(SettingsKey::Path) || !registry.OpenKey(SettingsKey::Path, false))
        return;
    const QString folder = registry.ReadString(SettingsKey::Wwwroot);
    const QString pageName = registry.ReadString(SettingsKey::Default);
    registry.CloseKey();
    txtPKansio->setText(folder);
    cmbOletus->setEditText(pageName);
}

bool TdlgUusProjekti::eventFilter(QObject *watched, QEvent *event)
{
    // The window coming back to the front, or a closing context menu, is no
    // move into the field.
    if (watched == txtPKansio && event->type() == QEvent::FocusIn) {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            txtPKansioEnter();
    }
    return TDialog::eventFilter(watched, event);
}

// The name goes on once: a folder that already ends in it, as after a first
// visit, is left alone, and so is an empty folder, which would otherwise
// become a folder at the top of the file system.
void TdlgUusProjekti::txtPKansioEnter()
{
    const QString name = txtNimi->text();
    const QString folder = txtPKansio->text();
    if (name.isEmpty() || folder.isEmpty() || folder.endsWith(QLatin1Char('/') + name))
        return;
    txtPKansio->setText(ProjectStore::joinPath(folder, name));
}

void TdlgUusProjekti::btnSelaaClick()
{
    if (Dialogs::ShowModal(dlgKansio) == QDialog::Accepted)
        txtPKansio->setText(dlgKansio->lbKansio->Directory());
}

void TdlgUusProjekti::OKBtnClick()
{
    const NewProjectValues entered = values();
    if (const std::optional<QString> reason = ProjectStore::refusal(entered.name, entered.folder, entered.pageName)) {
        tell(*reason, NotCreatedCaption, this);
        return;
    }
    // Once past the checks the dialog closes whatever happens: the record
    // may already be written, and a second OK would only be refused.
    int result = QDialog::Accepted;
    try {
        createProject(entered, QDateTime::currentDateTime(), result);
    } catch (...) {
        done(result);
        throw;
    }
    done(result);
}

void TdlgUusProjekti::createProject(const NewProjectValues &entered, const QDateTime &now, int &result)
{
    ProjectStore::ProjectRecord record;
    record.cgiBin = ProjectStore::CgiBin;
    record.oletus = entered.pageName;
    record.hakemisto = entered.folder;
    record.luotu = ProjectStore::creationDate(now, QLocale::system());
    record.nimi = entered.name;

    TRegistry settings;
    settings.OpenKey(SettingsKey::Path, true);
    record.images = settings.ReadString(SettingsKey::Images);
    // The project is still made, in the folder as typed.
    if (!settings.ValueExists(SettingsKey::Wwwroot)) {
        tell(QStringLiteral("Projekti kansiota ei ole määritelty!"), QStringLiteral("Asetukset"), this);
        result = QDialog::Rejected;
    }
    settings.CloseKey();

    if (ProjectStore::exists(record.nimi)) {
        tell(QStringLiteral("Projekti on jo olemassa!\r\n"), NotCreatedCaption, this);
        return;
    }
    // The setting comes from the store, where anyone may have put anything:
    // it names a folder inside the project as the first page's name does.
    if (!record.images.isEmpty() && !ProjectStore::isPathSegment(record.images)) {
        tell(QStringLiteral("Asetusten kuvakansion nimi %1 ei kelpaa: siinä ei voi olla merkkejä \\ ja /, "
                            "eikä se voi olla . tai ..")
                 .arg(record.images),
             NotCreatedCaption, this);
        return;
    }
    // No record of a project whose folder is not there.
    const std::optional<bool> madeFolder = makeProjectFolder(record.hakemisto, this);
    if (!madeFolder)
        return;
    ProjectStore::write(record);
    if (*madeFolder)
        makeSubFolders(record.hakemisto, record.images);

    TFrame *frame = mainFrame();
    frame->EnableCommands({QStringLiteral("mnuPoistProjekti"), QStringLiteral("mnuSuljeProjekti")});
    frame->SetPanelFolder(record.hakemisto);
    writeFirstPage(ProjectStore::joinPath(record.hakemisto, record.oletus),
                   MenuMarkup::dateTimeText(now, QLocale::system()), this);
    frame->AddProjectNode(record.nimi);
    frame->UpdateFileList();
}

#include "moc_uusip.cpp"
