/*
 * Keeps one document's editor, page loader and recovery copy together and reports the caret line
 * and modified state to the host's status panels. Text comes in whole through setDocumentText or
 * in pieces through loadPage; both drop an earlier loader first. Saving and printing first feed in
 * what is still waiting, so neither works on half a page. Closing asks about unsaved changes and
 * leaves the save to the host.
 */
#include "TDocumentWindow.h"

#include "DocumentLoader.h"
#include "DocumentRecovery.h"
#include "TDocumentHost.h"

#include "platform/Dialogs.h"
#include "platform/Windows1252.h"
#include "settings/SettingsKey.h"

#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace {

void setStatus(int panel, const QString &text)
{
    if (TDocumentHost *host = documentHost())
        host->SetStatusText(panel, text);
}

// The face the user chose in the settings; empty when none was chosen.
QString fontFaceSetting()
{
    return SettingsKey::readString(SettingsKey::Fontti).value_or(QString());
}

// The first character of the text that Windows-1252 cannot hold, which is
// written as a character reference.
char32_t firstReferencedCharacter(QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].unicode() < 0x80)
            continue;
        // Both halves of a surrogate pair are encoded together, as one code point; a high half
        // without its partner is tried alone.
        const bool pair = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        const qsizetype length = pair ? 2 : 1;
        const QStringView character = text.mid(i, length);
        if (Windows1252::encode(character).startsWith("&#"))
            return character.toUcs4().constFirst();
        i += length - 1;
    }
    return 0;
}

// The notice after a save that wrote `count` characters as references,
// `example` the first of them.
QString characterReferenceNotice(qsizetype count, char32_t example)
{
    const QString character = QString::fromUcs4(&example, 1);
    const QString reference = QStringLiteral("&#%1;").arg(uint(example));
    if (count == 1)
        return QStringLiteral("Merkki ”%1” ei kuulu Windows-1252-merkistöön, joten se tallennettiin numeerisena "
                              "merkkiviittauksena %2.")
            .arg(character, reference);
    return QStringLiteral("%1 merkkiä ei kuulu Windows-1252-merkistöön, joten ne tallennettiin numeerisina "
                          "merkkiviittauksina (esimerkiksi ”%2” muodossa %3).")
        .arg(QString::number(count), character, reference);
}

void tellAboutCharacterReferences(qsizetype count, QStringView text, QWidget *parent)
{
    Dialogs::messageBox(characterReferenceNotice(count, firstReferencedCharacter(text)),
                        QStringLiteral("Huom!"), QMessageBox::Information, QMessageBox::Ok, parent);
}

} // namespace

TDocumentWindow::TDocumentWindow(TRichEdit::Kind kind, QWidget *parent)
    : QWidget(parent)
{
    RichEdit1 = new TRichEdit(kind, this);
    connect(RichEdit1, &TRichEdit::textChanged, this, &TDocumentWindow::RichEdit1Change);
    m_recovery = std::make_unique<DocumentRecovery>(this);
}

// FormDestroy.
TDocumentWindow::~TDocumentWindow()
{
    // The loader and the recovery copy go right after this body, while RichEdit1 still lives: as a
    // child widget it is deleted later, by the QWidget destructor.
    setStatus(1, QString());
    setStatus(3, QString());
}

void TDocumentWindow::setDesign(const QString &fontFamily, int pixelSize, QSize size)
{
    QFont base(fontFamily);
    base.setPixelSize(pixelSize);
    setFont(base);
    resize(size);
}

QString TDocumentWindow::Caption() const
{
    return windowTitle();
}

void TDocumentWindow::SetCaption(const QString &path)
{
    setWindowTitle(path);
}

bool TDocumentWindow::isUntitled() const
{
    return Caption() == untitledName();
}

QString TDocumentWindow::documentText() const
{
    finishLoading();
    return RichEdit1->text();
}

void TDocumentWindow::setDocumentText(const QString &text)
{
    m_loader.reset();
    RichEdit1->setText(text);
    // setText emits no textChanged, so the panels are brought up to date by hand.
    RichEdit1Change();
}

void TDocumentWindow::loadPage(TextFileBytes page)
{
    // Copied out before the page is moved into the loader below.
    lineBreak = page.lineBreak;
    encoding = page.encoding;
    // The old loader goes before the new one is built; the assignment alone would build the new
    // one first, with two loaders on one editor.
    m_loader.reset();
    m_loader = std::make_unique<DocumentLoader>(RichEdit1, std::move(page), [this] {
        // The load moves the caret only where it stood at the end.
        if (isActiveDocument())
            ShowLineNumber();
    });
    RichEdit1Change();
}

bool TDocumentWindow::isLoading() const
{
    // A loader that is done stays in m_loader, so having one does not mean a load is running.
    return m_loader && m_loader->isLoading();
}

void TDocumentWindow::finishLoading() const
{
    if (m_loader)
        m_loader->finish();
}

void TDocumentWindow::GoToLine(int line)
{
    // A line the load has not brought in yet is brought in now.
    if (line > RichEdit1->lineCount())
        finishLoading();
    // The editor counts lines from 0 and clamps: in a text of 300 lines, 12 goes to index 11 and
    // 500 to index 299.
    RichEdit1->goToLine(line - 1);
    RichEdit1->setFocus();
}

bool TDocumentWindow::isActiveDocument() const
{
    // A window outside an MDI area counts as active. Inside one, a page loading in the background
    // must not put its line number in the panel while another window is in front.
    const QMdiSubWindow *sub = subWindow();
    return !sub || !sub->mdiArea() || sub->mdiArea()->activeSubWindow() == sub;
}

void TDocumentWindow::writeDocumentFile(const QString &path) const
{
    // One copy serves both the write and the search for the example character. A write that throws
    // skips the notice.
    const QString text = documentText();
    const qsizetype references = writeTextFile(path, text, lineBreak, encoding);
    if (references > 0)
        tellAboutCharacterReferences(references, text, const_cast<TDocumentWindow *>(this));
}

void TDocumentWindow::print(QPrinter *printer) const
{
    finishLoading();
    RichEdit1->print(printer);
}

QMdiSubWindow *TDocumentWindow::subWindow() const
{
    return qobject_cast<QMdiSubWindow *>(parentWidget());
}

void TDocumentWindow::ShowLineNumber()
{
    // Lines are numbered from 1; a line wrapped on screen counts once.
    const int line = RichEdit1->caretLine() + 1;
    setStatus(1, QStringLiteral("Rivi %1").arg(line));
}

void TDocumentWindow::RichEdit1Change()
{
    ShowLineNumber();
    setStatus(3, RichEdit1->isModified() ? DocumentStatus::modified() : DocumentStatus::notModified());
}

void TDocumentWindow::FormCreate()
{
    setStatus(3, DocumentStatus::notModified());
    ShowLineNumber();
}

void TDocumentWindow::FormShow()
{
    const QString face = fontFaceSetting();
    if (!face.isEmpty()) {
        // Only the face changes; the size the editor already has stays.
        QFont font = RichEdit1->editorFont();
        font.setFamily(face);
        RichEdit1->setEditorFont(font);
    }
    ShowLineNumber();
}

void TDocumentWindow::FormResize()
{
    RichEdit1->update();
    ShowLineNumber();
}

void TDocumentWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A spontaneous show comes from the window system, as when a minimized window is restored, and
    // does not apply the font setting again.
    if (!event->spontaneous())
        FormShow();
}

void TDocumentWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    FormResize();
}

void TDocumentWindow::closeEvent(QCloseEvent *event)
{
    TDocumentHost *host = documentHost();
    if (RichEdit1->isModified()) {
        const auto answer = Dialogs::messageBox(QStringLiteral("Tiedosto on muuttunut,\r\n Tallennetaanko muutokset?"),
                                                QStringLiteral("Vahvista"), QMessageBox::Question,
                                                QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, this);
        // Only No goes on to the close below; Yes and Cancel both leave this event ignored.
        if (answer != QMessageBox::No) {
            // Ignored first: a save that fails throws, and the window must
            // stay open with the user's text in it.
            event->ignore();
            if (answer == QMessageBox::Yes && host)
                host->SaveDocument(this);
            return;
        }
    }
    // The count still includes this window, so 1 means no other is left.
    if (host && host->DocumentWindowCount() <= 1)
        host->LastDocumentClosing();
    // Reached only once the close is certain; an unmodified document gets here too.
    m_recovery->closedWithoutSaving();
    event->accept();
}

#include "moc_TDocumentWindow.cpp"
