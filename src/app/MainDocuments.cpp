#include "Main.h"

#include "FileListBox.h"
#include "components/DialogKit.h"
#include "editor/ChildWin.h"
#include "editor/TDocumentWindow.h"
#include "editor/TagColouring.h"
#include "editor/stdmdi.h"
#include "platform/Dialogs.h"
#include "platform/Exceptions.h"
#include "platform/FileStamp.h"
#include "platform/TextFile.h"
#include "settings/SettingsKey.h"
#include "templates/tallenna.h"

#include <QDir>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPrinter>

namespace {

// The open dialog's file types: pairs of description and patterns, separated
// by "|".
const QString OpenDialogFilter = QStringLiteral(
    "HTML Tiedostot (*.htm;*.html)|*.htm;*.html|Java Script Tiedostot (*.js)|*.js|Internet Data Connector "
    "(*.idc)|*.idc|Tietokannan Palaute Sivu (*.htx)|*.htx|Kaikki Tiedostot (*.*)|*.*");

// Two names of one file: links and "." or ".." steps resolved.
bool sameFile(const QString &a, const QString &b)
{
    const QFileInfo first(a), second(b);
    const QString canonical = first.canonicalFilePath();
    if (!canonical.isEmpty())
        return canonical == second.canonicalFilePath();
    return QDir::cleanPath(first.absoluteFilePath()) == QDir::cleanPath(second.absoluteFilePath());
}

// The types a document may have, judged by the text after the last dot.
// Scripts are among them, as the open dialog and the project panel offer them.
bool isSupportedFile(const QString &path)
{
    static const QStringList types{QStringLiteral("htm"), QStringLiteral("htx"), QStringLiteral("html"),
                                   QStringLiteral("idc"), QStringLiteral("txt"), QStringLiteral("asp"),
                                   QStringLiteral("asa"), QStringLiteral("css"), QStringLiteral("js")};
    const QString extension = path.mid(path.lastIndexOf(QLatin1Char('.')) + 1);
    return types.contains(extension, Qt::CaseInsensitive);
}

// Ctrl+W is the File menu's Sulje; a window's own menu would claim it as
// well, and a key claimed twice does nothing. Its Close keeps Ctrl+F4.
void keepCtrlWForTheFileMenu(QMdiSubWindow *sub)
{
    const QKeySequence ctrlW(Qt::CTRL | Qt::Key_W);
    for (QAction *action : sub->systemMenu()->actions()) {
        QList<QKeySequence> keys = action->shortcuts();
        if (keys.removeAll(ctrlW) > 0)
            action->setShortcuts(keys);
    }
}

bool colouringWindowsChosen()
{
    return SettingsKey::readBool(SettingsKey::Msie);
}

// Another program wrote the file after it was opened or last saved here.
bool overwriteChangedFile(const QString &path)
{
    const QString text = QStringLiteral("Tiedostoa on muutettu toisessa ohjelmassa sen jälkeen, kun se avattiin "
                                        "tai tallennettiin viimeksi:\r\n%1\r\nTallennus korvaa toisen ohjelman "
                                        "muutokset.\r\nTallennetaanko silti?")
                             .arg(path);
    return Dialogs::messageBox(text, QStringLiteral("Vahvista"), QMessageBox::Question,
                               QMessageBox::Yes | QMessageBox::No, MainForm)
        == QMessageBox::Yes;
}

// The rename of a save replaces a file whatever its own permissions say, so
// a page the user or another program made read-only is asked about first.
bool isReadOnly(const QString &path)
{
    const QFileInfo info(path);
    constexpr QFileDevice::Permissions AnyWrite = QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    return info.isFile() && (!info.isWritable() || !(info.permissions() & AnyWrite));
}

bool overwriteReadOnlyFile(const QString &path)
{
    const QString text = QStringLiteral("Tiedosto on kirjoitussuojattu:\r\n%1\r\nTallennetaanko silti?").arg(path);
    return Dialogs::messageBox(text, QStringLiteral("Vahvista"), QMessageBox::Question,
                               QMessageBox::Yes | QMessageBox::No, MainForm)
        == QMessageBox::Yes;
}

void markModified(TDocumentWindow *window)
{
    window->RichEdit1->setModified(true);
    MainForm->SetStatusText(3, DocumentStatus::modified());
}

} // namespace

// --- Creating and opening -----------------------------------------------------

TDocumentWindow *TMainForm::CreateMDIChild(const QString &caption)
{
    return createDocumentWindow(DocumentKindFlag, caption);
}

TDocumentWindow *TMainForm::createDocumentWindow(bool colouring, const QString &caption)
{
    TDocumentWindow *window = colouring ? static_cast<TDocumentWindow *>(new TmdiTxtIkkuna)
                                        : static_cast<TDocumentWindow *>(new TfrmStdmdi);
    QMdiSubWindow *sub = mdiArea->addSubWindow(window);
    window->RichEdit1->keyWidget()->installEventFilter(this);
    keepCtrlWForTheFileMenu(sub);
    window->SetCaption(caption);
    sub->show();
    mdiArea->setActiveSubWindow(sub);
    return window;
}

void TMainForm::OpenFile(const QString &path, bool readOnly)
{
    if (!isSupportedFile(path)) {
        Dialogs::messageBox(QStringLiteral("Ohjelma ei tue tätä tiedostomuotoa!"), QStringLiteral("Virhe!"),
                            QMessageBox::Critical, QMessageBox::Ok, this);
        return;
    }
    // A second window on the same file would lose the edits of whichever
    // of the two was saved first: the file's own window comes to the front.
    if (TDocumentWindow *window = documentWindowOf(path)) {
        if (window->subWindow()->isMinimized())
            window->subWindow()->showNormal();
        activate(window);
        // The panel still shows the state of the window that was in front.
        window->RichEdit1Change();
        SetCurrentFile(path);
        window->RichEdit1->setFocus();
        addRecentFile(path);
        return;
    }
    // Stamped before it is read: a change in between is taken for a change
    // since, which asks before a save rather than losing it.
    const FileStamp stamp = FileStamp::of(path);
    // Read before any window exists: a file that cannot be read leaves the
    // windows, commands, caption and recent files as they were.
    TextFileBytes page = readTextFileBytes(path);
    TDocumentWindow *window = createDocumentWindow(colouringWindowsChosen(), path);
    window->diskStamp = stamp;
    window->loadPage(std::move(page));
    SetCurrentFile(path);
    window->RichEdit1->setFocus();
    window->RichEdit1->setModified(false);
    window->RichEdit1->setReadOnly(readOnly);
    UpdateMenuItems(true);
    addRecentFile(path);
}

void TMainForm::OpenRewrittenFile(const QString &path)
{
    TDocumentWindow *window = documentWindowOf(path);
    const bool replace = window
        && (!window->RichEdit1->isModified()
            || Dialogs::messageBox(QStringLiteral("Tiedosto %1 on jo auki, ja sen ikkunassa on tallentamattomia "
                                                  "muutoksia.\r\nKorvataanko ikkunan teksti tiedoston uudella "
                                                  "sisällöllä? Muutokset menetetään.")
                                       .arg(QDir::toNativeSeparators(path)),
                                   QStringLiteral("Vahvista"), QMessageBox::Question,
                                   QMessageBox::Yes | QMessageBox::No, this)
                == QMessageBox::Yes);
    if (replace) {
        window->diskStamp = FileStamp::of(path);
        window->loadPage(readTextFileBytes(path));
        window->RichEdit1->setModified(false);
    }
    OpenFile(path, false);
}

// The same path may stand in the list more than once.
void TMainForm::addRecentFile(const QString &path)
{
    MRUList.prepend(path);
    if (MRUList.size() > SettingsKey::MruCount)
        MRUList.removeAt(SettingsKey::MruCount);
}

TDocumentWindow *TMainForm::documentWindowOf(const QString &path) const
{
    for (TDocumentWindow *window : DocumentWindows()) {
        if (!window->isUntitled() && sameFile(window->Caption(), path))
            return window;
    }
    return nullptr;
}

void TMainForm::InsertText(const QString &text)
{
    insertIntoDocument(ActiveDocument(), text);
}

void TMainForm::FileOpenItemClick()
{
    Dialogs::FileDialogRequest request;
    request.directory = PanelFolder();
    request.filters = DialogKit::nameFilters(OpenDialogFilter);
    request.defaultSuffix = QStringLiteral("htm");
    const QString path = Dialogs::getOpenFileName(this, request);
    if (!path.isEmpty())
        OpenFile(path, false);
}

// --- Saving -------------------------------------------------------------------

void TMainForm::FileSaveAsItemClick()
{
    Dialogs::ShowModal(dlgTallenna);
}

void TMainForm::FileSaveItemClick()
{
    if (TDocumentWindow *window = ActiveDocument())
        saveDocument(window);
}

void TMainForm::saveDocument(TDocumentWindow *window)
{
    if (window->Caption() == TDocumentWindow::untitledName()) {
        FileSaveAsItemClick();
        return;
    }
    if (changedSince(window->diskStamp, window->Caption()) && !overwriteChangedFile(window->Caption()))
        return;
    if (isReadOnly(window->Caption()) && !overwriteReadOnlyFile(window->Caption()))
        return;
    writeDocument(window, window->Caption());
}

// A write that fails throws before anything else changes: the document keeps
// its file, its caption and its modified flag.
void TMainForm::writeDocument(TDocumentWindow *window, const QString &path)
{
    window->writeDocumentFile(path);
    window->diskStamp = FileStamp::of(path);
    window->RichEdit1->setModified(false);
    SetStatusText(3, DocumentStatus::notModified());
}

void TMainForm::SaveDocumentUnder(TDocumentWindow *window, const QString &path)
{
    // A new document's encoding is the one its text declares when it is first saved.
    if (window->isUntitled())
        window->encoding = encodingOfNewDocument(window->documentText());
    writeDocument(window, path);
    SetCurrentFile(path);
    window->SetCaption(path);
}

void TMainForm::activate(TDocumentWindow *window)
{
    if (QMdiSubWindow *sub = window->subWindow())
        mdiArea->setActiveSubWindow(sub);
}

void TMainForm::SaveDocument(TDocumentWindow *window)
{
    activate(window);
    saveDocument(window);
}

void TMainForm::SaveDocumentAs(TDocumentWindow *window)
{
    activate(window);
    FileSaveAsItemClick();
}

// --- Closing and ending the run --------------------------------------------------

void TMainForm::FileCloseItemClick()
{
    if (QMdiSubWindow *sub = mdiArea->currentSubWindow())
        sub->close();
    if (DocumentWindowCount() == 0)
        LastDocumentClosing();
}

void TMainForm::FileExitItemClick()
{
    if (closeDocumentWindows())
        close();
}

// --- Clipboard, undo and selection -------------------------------------------------

void TMainForm::CutItemClick()
{
    if (TDocumentWindow *window = ActiveDocument()) {
        window->RichEdit1->cut();
        markModified(window);
    }
}

void TMainForm::CopyItemClick()
{
    if (TDocumentWindow *window = ActiveDocument())
        window->RichEdit1->copy();
}

void TMainForm::PasteItemClick()
{
    if (TDocumentWindow *window = ActiveDocument()) {
        window->RichEdit1->paste();
        markModified(window);
    }
}

void TMainForm::mnuPeruutaClick()
{
    if (TDocumentWindow *window = ActiveDocument())
        window->RichEdit1->undo();
}

void TMainForm::mnuValitseKClick()
{
    if (TDocumentWindow *window = ActiveDocument())
        window->RichEdit1->selectAll();
}

// --- Printing -----------------------------------------------------------------------

void TMainForm::mnuTulostaClick()
{
    TDocumentWindow *window = ActiveDocument();
    if (!window)
        return;
    QPrinter *printer = Printer();
    if (!Dialogs::printDialog(this, printer))
        return;
    printer->setDocName(CurrentFile);
    // The whole text, whatever range the dialog offered.
    printer->setPrintRange(QPrinter::AllPages);
    printer->setFromTo(0, 0);
    window->print(printer);
    if (printer->printerState() == QPrinter::Error)
        throw Exception(QStringLiteral("Tulostus epäonnistui: tulostin %1 ei ottanut työtä vastaan.")
                            .arg(printer->printerName().isEmpty() ? printer->outputFileName() : printer->printerName()));
}

void TMainForm::mnuTAsetuksetClick()
{
    Dialogs::printerSetupDialog(this, Printer());
}
