#include "Kuvad.h"

#include "components/DirectoryList.h"
#include "editor/TFrame.h"
#include "moduleapi/NViewLibApi.h"
#include "platform/Dialogs.h"
#include "platform/Modules.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QStorageInfo>
#include <QThread>

#include <memory>
#include <stdexcept>

QPointer<TKuvanKatseDlg> KuvanKatseDlg;

namespace {

void reportMissingDecoder()
{
    Dialogs::messageBox(QStringLiteral("Ohjelma ei löydä NViewLib.dll tiedostoa,\r\nAsenna ohjelma uudelleen!"),
                        QStringLiteral("Virhe!"), QMessageBox::Critical, QMessageBox::Ok);
}

QLabel *caption(const QString &text, QWidget *buddy, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setBuddy(buddy);
    return label;
}

} // namespace

TKuvanKatseDlg::TKuvanKatseDlg(QWidget *parent)
    : TOKBottomDlg(parent)
{
    setObjectName(QStringLiteral("KuvanKatseDlg"));
    setWindowTitle(QStringLiteral("Kuvatiedoston Valinta"));
    makeTagDialog(359);

    DriveComboBox1 = new QComboBox(Bevel1);
    DriveComboBox1->setObjectName(QStringLiteral("DriveComboBox1"));
    RzDirectoryListBox1 = new TDirectoryList(Bevel1);
    RzDirectoryListBox1->setObjectName(QStringLiteral("RzDirectoryListBox1"));
    FileListBox1 = new QListWidget(Bevel1);
    FileListBox1->setObjectName(QStringLiteral("FileListBox1"));
    FileListBox1->setUniformItemSizes(true);
    ScrollBox1 = new QScrollArea(Bevel1);
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    ScrollBox1->setMinimumSize(240, 200);
    Image1 = new QLabel;
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // At the picture's own size; the box scrolls when it is larger.
    ScrollBox1->setWidget(Image1);
    ScrollBox1->setWidgetResizable(false);
    lblTnimi = new QLabel(QStringLiteral("Tiedoston Nimi"), Bevel1);
    lblTnimi->setObjectName(QStringLiteral("lblTnimi"));

    auto *grid = new QGridLayout(Bevel1);
    grid->addWidget(caption(QStringLiteral("&Levyasema"), DriveComboBox1, Bevel1), 0, 0);
    grid->addWidget(DriveComboBox1, 1, 0);
    grid->addWidget(caption(QStringLiteral("&Kansio:"), RzDirectoryListBox1, Bevel1), 2, 0);
    grid->addWidget(RzDirectoryListBox1, 3, 0);
    grid->addWidget(caption(QStringLiteral("Kuva&tiedostot"), FileListBox1, Bevel1), 4, 0);
    grid->addWidget(FileListBox1, 5, 0);
    grid->addWidget(caption(QStringLiteral("Kuvan &Esikatselu"), ScrollBox1, Bevel1), 0, 1);
    grid->addWidget(ScrollBox1, 1, 1, 5, 1);
    grid->addWidget(lblTnimi, 6, 0, 1, 2);
    grid->setColumnStretch(1, 1);

    fillDrives();
    connect(DriveComboBox1, &QComboBox::textActivated, this, [this](const QString &root) { SetDirectory(root); });
    connect(RzDirectoryListBox1, &TDirectoryList::DirectoryChanged, this, &TKuvanKatseDlg::showFolder);
    // The selection, not the current item: a click makes an item current
    // before it selects it, and the focus entering the list makes one
    // current without selecting anything.
    connect(FileListBox1, &QListWidget::itemSelectionChanged, this, [this] {
        if (!FileName().isEmpty())
            FileListBox1Click();
    });
    showFolder(RzDirectoryListBox1->Directory());
}

void TKuvanKatseDlg::fillDrives()
{
    // The mounted volumes, the root first.
    QStringList roots{QDir::rootPath()};
    for (const QStorageInfo &volume : QStorageInfo::mountedVolumes()) {
        if (volume.isValid() && !roots.contains(volume.rootPath()))
            roots.append(volume.rootPath());
    }
    DriveComboBox1->addItems(roots);
}

void TKuvanKatseDlg::selectDriveOf(const QString &folder)
{
    const int at = DriveComboBox1->findText(QStorageInfo(folder).rootPath());
    if (at >= 0)
        DriveComboBox1->setCurrentIndex(at);
}

void TKuvanKatseDlg::SetDirectory(const QString &folder)
{
    {
        const QSignalBlocker quiet(RzDirectoryListBox1);
        RzDirectoryListBox1->setDirectory(folder);
    }
    // Listed again also when the folder stayed the same: its files may have changed.
    showFolder(RzDirectoryListBox1->Directory());
}

void TKuvanKatseDlg::showFolder(const QString &folder)
{
    m_directory = folder;
    selectDriveOf(folder);
    const QSignalBlocker quiet(FileListBox1);
    FileListBox1->clear();
    const QStringList patterns = QString::fromLatin1(Mask).split(QLatin1Char(';'));
    // Without QDir::CaseSensitive the patterns match names in any letter case.
    const QFileInfoList entries = QDir(folder).entryInfoList(patterns, QDir::Files | QDir::Hidden,
                                                             QDir::Name | QDir::IgnoreCase);
    QStringList names;
    // Regular files only, links followed: a named pipe blocks whoever reads
    // it and a device may never end.
    for (const QFileInfo &entry : entries) {
        if (entry.isFile())
            names.append(entry.fileName());
    }
    FileListBox1->addItems(names);
}

QString TKuvanKatseDlg::FileName() const
{
    // The selected item, whichever is current: a click makes an item current and selects it in two steps.
    const QList<QListWidgetItem *> selected = FileListBox1->selectedItems();
    return selected.isEmpty() ? QString() : QDir(m_directory).filePath(selected.first()->text());
}

void TKuvanKatseDlg::FormShow()
{
    TOKBottomDlg::FormShow();
    if (TFrame *frame = mainFrame())
        SetDirectory(frame->PanelFolder());
}

void TKuvanKatseDlg::FileListBox1Click()
{
    // The previous picture goes at once; the new one shows at its own size when it is ready.
    showPreview(nullptr);
    lblTnimi->setText(FileName());
    if (m_decoding)
        m_choiceWaiting = true;
    else
        LoadPreviewBitmap(FileName(), 0);
}

void TKuvanKatseDlg::showPreview(const QImage *picture)
{
    Image1->setPixmap(picture ? QPixmap::fromImage(*picture) : QPixmap());
    Image1->adjustSize();
}

bool TKuvanKatseDlg::LoadPreviewBitmap(const QString &path, unsigned char flag)
{
    // Loaded for this one picture and released as soon as it is decoded.
    auto decoder = std::make_shared<Modules::Module>(QString::fromLatin1(NViewLibModule::ModuleName));
    const auto load = decoder->isLoaded() ? decoder->resolve<NViewLibModule::LoadFunction>(NViewLibModule::ExportName)
                                          : nullptr;
    if (!load) {
        reportMissingDecoder();
        return false;
    }
    // A large or hostile picture takes its time in the thread, not in the
    // window, which keeps answering meanwhile.
    // The thread's own copy of the module goes with the thread object, once
    // the thread has ended, also when the browser is gone before that.
    auto picture = std::make_shared<std::unique_ptr<QImage>>();
    QThread *worker = QThread::create([decoder, load, picture, file = QFile::encodeName(path), flag] {
        picture->reset(load(file.constData(), flag));
    });
    decoder.reset();
    m_decoding = true;
    connect(worker, &QThread::finished, this, [this, picture] {
        m_decoding = false;
        if (std::exchange(m_choiceWaiting, false))
            LoadPreviewBitmap(FileName(), 0);
        else
            showPreview(picture->get());
    });
    connect(worker, &QThread::finished, worker, &QObject::deleteLater);
    worker->start();
    return true;
}

std::optional<QString> ChooseImageFile(QWidget *)
{
    if (!KuvanKatseDlg)
        throw std::logic_error("The image browser has not been created");
    if (Dialogs::ShowModal(KuvanKatseDlg) != QDialog::Accepted)
        return std::nullopt;
    return KuvanKatseDlg->FileName();
}

#include "moc_Kuvad.cpp"
