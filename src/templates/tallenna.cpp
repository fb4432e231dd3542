/*
 * Saves the active document under a path the user picks, as a normal file or as a template. OK
 * takes the document, sets the starting folder by the checked button, asks for the path, saves,
 * and then either records the template or refreshes the file list. The title is looked up by the
 * saved path, so the save has to come before the recording. Without an active document or a chosen
 * path nothing is saved.
 */
#include "tallenna.h"

#include "TemplateStore.h"
#include "editor/TFrame.h"
#include "markup/TKelmikoHelp.h"
#include "settings/SettingsKey.h"

#include <QFrame>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <optional>

QPointer<TdlgTallenna> dlgTallenna;

namespace {

// The folder templates are saved to by default; nothing when the settings
// key does not exist yet.
std::optional<QString> templateFolderSetting()
{
    return SettingsKey::readString(SettingsKey::Template);
}

} // namespace

TdlgTallenna::TdlgTallenna(QWidget *parent)
    : TDialog(parent)
{
    setObjectName(QStringLiteral("dlgTallenna"));
    setWindowTitle(QStringLiteral("Tallennus Muoto"));

    QFrame *frame = DialogKit::bevel(this);
    // Both buttons sit in the same frame, and Qt makes radio buttons with one parent exclude each
    // other, so testing one of them is enough to know the choice.
    rbNormal = DialogKit::named<QRadioButton>(QStringLiteral("Tallenna Normaalisti"), QStringLiteral("rbNormal"),
                                              frame);
    rbPohja = DialogKit::named<QRadioButton>(QStringLiteral("Tallenna Pohjana"), QStringLiteral("rbPohja"), frame);
    rbNormal->setChecked(true);
    auto *choices = new QVBoxLayout(frame);
    choices->addWidget(rbNormal);
    choices->addWidget(rbPohja);

    OKBtn = DialogKit::button(QStringLiteral("OK"), QStringLiteral("OKBtn"), this);
    OKBtn->setDefault(true);
    // The dialog closes with OK whatever became of the save, a failed one included.
    connectOk(OKBtn, true, [this] { OKBtnClick(); });

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addWidget(OKBtn, 0, Qt::AlignHCenter);
    // The layout sets the dialog's size, and the user cannot change it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    SaveDialog1.confirmOverwrite = false;
}

void TdlgTallenna::OKBtnClick()
{
    TDocumentWindow *document = mainFrame()->ActiveDocument();
    if (!document)
        return;
    chooseStartingFolder();
    const QString path = Dialogs::getSaveFileName(this, SaveDialog1);
    if (path.isEmpty())
        return;
    mainFrame()->SaveDocumentUnder(document, path);
    if (rbPohja->isChecked())
        recordTemplate(path);
    else
        mainFrame()->UpdateFileList();
}

void TdlgTallenna::chooseStartingFolder()
{
    // When templates are chosen but no template folder is set, neither branch assigns and the
    // directory keeps what the last use left there.
    if (rbNormal->isChecked())
        SaveDialog1.directory = mainFrame()->PanelFolder();
    else if (const std::optional<QString> folder = templateFolderSetting())
        SaveDialog1.directory = *folder;
}

void TdlgTallenna::recordTemplate(const QString &path)
{
    const QString title = TKelmikoHelp::PageTitle(path);
    // The title is the name the template is recorded under, so a page without one cannot be
    // recorded. The file is already saved by then and stays where it is.
    if (title.isEmpty()) {
        Dialogs::messageBox(QStringLiteral("Sivusta puuttuu \"TITLE\" määritys!\r\nYritä uudelleen."),
                            QStringLiteral("Virhe!"), QMessageBox::Critical, QMessageBox::Ok, this);
        return;
    }
    TemplateStore::record(title, path);
}

#include "moc_tallenna.cpp"
