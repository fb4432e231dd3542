#pragma once

#include "editor/TDocumentHost.h"

#include <QList>
#include <QMainWindow>
#include <QStringList>

#include <memory>

#include "markup/TColorDialog.h" // markup area

class QAction;
class QLabel;
class QMdiArea;
class QMenu;
class QPrinter;
class QSplitter;
class QToolButton;
class QTreeWidget;
class TDocumentWindow;
class TFindDialog;    // find and replace
class TReplaceDialog; // find and replace
class TFileListBox;
class TJResFix;
class TRegistry;

// The MDI frame: menus, the two-row toolbar, the status bar, the project
// panel, and the handlers of nearly every command. The work behind each
// handler lives with its subsystem; the handlers of each area are defined in
// their own file (Main*.cpp) and connected by that file's connect*Commands().
//
// Connecting a command: onCommand("mnuX", &TMainForm::mnuXClick) connects the
// menu item and every toolbar button and context-menu item that stands for it.
class TMainForm final : public QMainWindow, public TDocumentHost
{
    Q_OBJECT

public:
    explicit TMainForm(QWidget *parent = nullptr);
    ~TMainForm() override;

    // --- Operations other parts call -------------------------------------
    void UpdateMenuItems(bool enabled);
    void SetCurrentFile(const QString &path);
    TDocumentWindow *CreateMDIChild(const QString &caption);
    void OpenFile(const QString &path, bool readOnly);
    // Puts generated markup into the active document at the caret (colouring
    // the caret's line in a colouring window). "\r\n" in the text is a line break.
    void InsertText(const QString &text);

    // The active document window of either kind, or null.
    TDocumentWindow *ActiveDocument() const;
    QList<TDocumentWindow *> DocumentWindows() const;

    // Status panels 1 to 4 from the left.
    void SetStatusText(int panel, const QString &text) override;
    QString StatusText(int panel) const;

    // The folder the project panel's file list shows.
    QString PanelFolder() const;

    // A menu item or toolbar button by its name ("mnuTaulukko", "btnTaulukko").
    QAction *Action(const QString &name) const;
    QToolButton *Button(const QString &name) const;
    // Runs the handler when the menu item is chosen, and when a toolbar
    // button or context-menu item that stands for it is clicked.
    void onCommand(const char *menuItemName, void (TMainForm::*handler)());

    QString CurrentFile;
    QStringList MRUList;
    QPrinter *Printer() const;

    // === Insert menu's own commands (markup area, MainMarkup.cpp) ==
    // Fixed texts.
    void mnuHTMLClick();
    void mnuTITLEClick();
    void mnuHEADClick();
    void mnuBANNERClick();
    void mnuISINDEXClick();
    void mnuDIVClick();
    void mnuEikehyksiClick();
    void mnuADDRESSClick();
    void mnuBLOCKQUOTEClick();
    void mnuBYLINEClick();
    void mnuKeskitClick();
    void mnuLITERALClick();
    void mnuPREClick();
    void mnuLyhenneClick();
    void mnuKirjainsanaClick();
    void mnuArgumenttiClick();
    void mnuSitaattiClick();
    void mnuKoodiClick();
    void mnuEsimerkinmritysClick();
    void mnuKyselyClick();
    void mnuPERSONClick();
    void mnuEsimerkkiClick();
    void mnuMuuttujaClick();
    void mnuVilkuvaClick();
    void mnuLihavoituClick();
    void mnuKorostusClick();
    void mnuItalicClick();
    void mnuKeyboardClick();
    void mnuYliviivattuClick();
    void mnuVahvakorostusClick();
    void mnuSubscriptClick();
    void mnuSuperscriptClick();
    void mnuTypewritertekstiClick();
    void mnuAlleviivattuClick();
    void mnuRivinvaihtoClick();
    void mnuEitaukoaClick();
    void mnuSanataukoClick();
    void mnuListanyksikkClick();
    void mnuMrityksenotsikkoClick();
    void mnuMrittelynkohdeClick();
    void mnuARRAYClick();
    void mnuABOVEClick();
    void mnuBELOWClick();
    void mnuLaatikkoClick();
    void mnuMATHClick();
    void mnuOVERClick();
    void mnuJuuriClick();
    void mnuNelinjuuriClick();
    void mnuTEXTClick();
    // Prompted in dlgInput.
    void mnuNEXTIDClick();
    void mnuDokumentintyClick();
    void mnuSPOTClick();
    void mnuSTYLEClick();
    void mnuKommenttiClick();
    void mnuTABTOClick();
    // Lists asked in dlgKompakti, the paragraph in dlgKappale.
    void mnuMenulistaClick();
    void mnuHakemistolistaClick();
    void mnuListanmrittelyClick();
    void mnuKappaleClick();
    // Date, page skeleton, colour number.
    void PvmKlo1Click();
    void mnuAlkurunkoClick();
    void mnuVrinumeroClick();
    TColorDialog ColorDialog1;
    // === end of the insert menu's own commands ============================

    // The program's arguments after its own name; the first one is opened
    // when the window is first shown.
    QStringList CommandLine;

    // --- Controls other parts work with ----------------------------------
    QMdiArea *mdiArea = nullptr;
    QWidget *Panel2 = nullptr; // the project panel
    QTreeWidget *TreeView1 = nullptr;
    QSplitter *Splitter1 = nullptr;
    TFileListBox *FileListBox1 = nullptr;
    QMenu *PopupMenu1 = nullptr;
    QMenu *PopupMenu2 = nullptr;
    QMenu *PopupMenu3 = nullptr;

    // --- The frame's own handlers (Main.cpp) -----------------------------
    void FormCreate();
    void FormShow();
    void FormDestroy();
    void File1Click();
    void MRUClick(int index);
    void ApplicationHint(const QString &hint);
    void mnuProjektiIkkunaClick();
    void mnuAvusteInxClick();
    void mnuHelpHelpClick();
    void HelpAboutItemClick();
    void WindowCascadeItemClick();
    void WindowTileItemClick();
    void WindowArrangeItemClick();
    void WindowMinimizeItemClick();

    // --- Settings (MainSettings.cpp) --------------------------------------
    void mnuAsetuksetClick();
    // Adapts the controls to the screen's pixels per inch; every dialog asks it too.
    TJResFix *JResFix1 = nullptr;

    // --- Document commands (MainDocuments.cpp) ---------------------------
    void FileOpenItemClick();
    void FileSaveItemClick();
    void FileCloseItemClick();
    void FileExitItemClick();
    void CutItemClick();
    void CopyItemClick();
    void PasteItemClick();
    void mnuPeruutaClick();
    void mnuValitseKClick();
    void mnuTulostaClick();
    void mnuTAsetuksetClick();

    // === Find and replace (MainFind.cpp) ================================
    void mnuEtsiClick();
    void mnuKorvaaClick();
    // Find Next of either dialog; the sender's texts and boxes say what to find.
    void FindDialog1Find(TFindDialog *sender);
    // Replace or Replace All, as the sender's ReplaceAll() says.
    void ReplaceDialog1Replace(TReplaceDialog *sender);
    TFindDialog *FindDialog1 = nullptr;
    TReplaceDialog *ReplaceDialog1 = nullptr;
    // === end of find and replace ========================================

    // Save as: writes the document to `path` as Save writes it, then makes
    // that file the document's own and the current file. Throws EFileError.
    void SaveDocumentUnder(TDocumentWindow *window, const QString &path); // MainDocuments.cpp

    // --- New page and save as (MainTemplates.cpp) ------------------------
    void FileNewItemClick();
    void FileSaveAsItemClick();

    // --- TDocumentHost ----------------------------------------------------
    int DocumentWindowCount() const override;
    void LastDocumentClosing() override;
    void SaveDocument(TDocumentWindow *window) override;
    void SaveDocumentAs(TDocumentWindow *window) override;

signals:
    // The window has closed for good: every document window agreed and the
    // store is written. The run ends here.
    void Closed();

protected:
    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void buildMenus();
    void buildToolbar(QWidget *panel3);
    void buildStatusBar();
    QWidget *buildProjectPanel();
    void buildPopupMenus();
    void connectFrameCommands();
    void rebuildWindowList();
    void writeStore();
    static int storedRunCount(const TRegistry &registry);
    // Asks every document window to close, as Exit does. False when one of
    // them stays open.
    bool closeDocumentWindows();
    TDocumentWindow *createDocumentWindow(bool colouring, const QString &caption);
    void activate(TDocumentWindow *window);
    void saveDocument(TDocumentWindow *window);
    void writeDocument(TDocumentWindow *window, const QString &path);

    // Each area defines its own in its file and connects its items there.
    void connectDocumentCommands();  // MainDocuments.cpp
    void connectMarkupCommands();    // MainMarkup.cpp
    void connectFindCommands();      // MainFind.cpp
    void connectSettingsCommands();  // MainSettings.cpp
    void connectTemplateCommands();  // MainTemplates.cpp

    QList<QLabel *> m_statusPanels;
    QList<QAction *> m_switchedActions;
    QList<QToolButton *> m_switchedButtons;
    QList<QAction *> m_mruItems;
    QAction *m_mruSeparator = nullptr;
    QMenu *m_windowMenu = nullptr;
    QList<QAction *> m_windowListItems;
    mutable std::unique_ptr<QPrinter> m_printer;
    bool m_shown = false;
    bool m_storeWritten = false;
};

// The main window of the run, created first at start-up.
extern TMainForm *MainForm;
// The document-kind flag: true for colouring windows, read once at start.
extern bool DocumentKindFlag;
