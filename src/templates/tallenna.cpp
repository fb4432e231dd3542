#include "tallenna.h"

#include "TemplateStore.h"
#include "app/FileListBox.h"
#include "app/Main.h"
#include "components/ScreenPlacement.h"
#include "markup/DialogParts.h"
#include "markup/TKelmikoHelp.h"
#include "settings/SettingsKey.h"

#include <QFrame>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QShowEvent>
#include <QVBoxLayout>

#include <optional>

TdlgTallenna *dlgTallenna = nullptr;

namespace {

// The folder templates are saved to by default; nothing when the settings
// key does not exist yet.
std::optional<QString> templateFolderSetting()
{
    return SettingsKey::readString(SettingsKey::Template);
}

} // namespace

TdlgTallenna::TdlgTallenna(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("dlgTallenna"));
    setWindowTitle(QStringLiteral("Tallennus Muoto"));

    QFrame *frame = DialogParts::bevel(this);
    rbNormal = DialogParts::named<QRadioButton>(QStringLiteral("Tallenna Normaalisti"), QStringLiteral("rbNormal"), frame);
    rbPohja = DialogParts::named<QRadioButton>(QStringLiteral("Tallenna Pohjana"), QStringLiteral("rbPohja"), frame);
    rbNormal->setChecked(true);
    auto *choices = new QVBoxLayout(frame);
    choices->addWidget(rbNormal);
    choices->addWidget(rbPohja);

    OKBtn = DialogParts::button(QStringLiteral("OK"), QStringLiteral("OKBtn"), this);
    OKBtn->setDefault(true);
    // The dialog closes with OK whatever became of the save, a failed one included.
    connect(OKBtn, &QPushButton::clicked, this, [this] {
        const auto closeWithOk = qScopeGuard([this] { accept(); });
        OKBtnClick();
    });

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addWidget(OKBtn, 0, Qt::AlignHCenter);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    SaveDialog1.confirmOverwrite = false;
}

void TdlgTallenna::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        centreOnScreen(this);
}

void TdlgTallenna::OKBtnClick()
{
    TDocumentWindow *document = MainForm->ActiveDocument();
    if (!document)
        return;
    chooseStartingFolder();
    const QString path = Dialogs::getSaveFileName(this, SaveDialog1);
    if (path.isEmpty())
        return;
    MainForm->SaveDocumentUnder(document, path);
    if (rbPohja->isChecked())
        recordTemplate(path);
    else
        MainForm->FileListBox1->Update();
}

void TdlgTallenna::chooseStartingFolder()
{
    if (rbNormal->isChecked())
        SaveDialog1.directory = MainForm->PanelFolder();
    else if (const std::optional<QString> folder = templateFolderSetting())
        SaveDialog1.directory = *folder;
}

void TdlgTallenna::recordTemplate(const QString &path)
{
    const QString title = TKelmikoHelp::PageTitle(path);
    if (title.isEmpty()) {
        Dialogs::messageBox(QStringLiteral("Sivusta puuttuu \"TITLE\" määritys!\r\nYritä uudelleen."),
                            QStringLiteral("Virhe!"), QMessageBox::Critical, QMessageBox::Ok, this);
        return;
    }
    TemplateStore::record(title, path);
}

#include "moc_tallenna.cpp"
