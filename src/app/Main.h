#pragma once

#include "editor/TDocumentHost.h"
#include "editor/TFrame.h"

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
// their own file (Main*.cpp). Every command is connected from its row in the
// command table (MainMenuTable.cpp), with the toolbar buttons and context-menu
// items that stand for it.
class TMainForm final : public QMainWindow, public TDocumentHost, public TFrame
{
    Q_OBJECT

public:
    explicit TMainForm(QWidget *parent = nullptr);
    ~TMainForm() override;

    // --- Operations other parts call -------------------------------------
    void UpdateMenuItems(bool enabled) override;
    void SetCurrentFile(const QString &path);
    TDocumentWindow *CreateMDIChild(const QString &caption) override;
    void OpenFile(const QString &path, bool readOnly) override;
    void OpenRewrittenFile(const QString &path) override;
    // Puts generated markup into the active document at the caret (colouring
    // the caret's line in a colouring window). "\r\n" in the text is a line break.
    void InsertText(const QString &text) override;

    // The active document window of either kind, or null.
    TDocumentWindow *ActiveDocument() const override;
    QList<TDocumentWindow *> DocumentWindows() const;

    // Status panels 1 to 4 from the left.
    void SetStatusText(int panel, const QString &text) override;
    QString StatusText(int panel) const;

    // The folder the project panel's file list shows.
    QString PanelFolder() const override;
    void UpdateFileList() override;
    QWidget *FrameWindow() override { return this; }

    // A menu item or toolbar button by its name ("mnuTaulukko", "btnTaulukko").
    QAction *Action(const QString &name) const;
    QToolButton *Button(const QString &name) const;

    QString CurrentFile;
    QStringList MRUList;
    QPrinter *Printer() const;

    // The colour number, chosen in the colour dialog (MainMarkup.cpp).
    void mnuVrinumeroClick();
    TColorDialog ColorDialog1;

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
    void WindowCascadeItemClick();
    void WindowTileItemClick();
    void WindowArrangeItemClick();
    void WindowMinimizeItemClick();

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

    // --- Projects (MainProjects.cpp) --------------------------------------
    void SetPanelFolder(const QString &folder) override;
    void AddProjectNode(const QString &name) override;
    void EnableCommands(const QStringList &names) override;
    void TreeView1Click();
    void mnuSuljeProjektiClick();
    void mnuPoistProjektiClick();
    void mnuAvaaAlikansioClick();
    void mnuAvaaTiedostoClick();
    void mnuPoistaTiedostoClick();
    void FileListBox1DblClick();
    // The projects' root folder in the file list, after the root node was
    // clicked or a project node went away.
    void ListWebRoot();

    // Save as: writes the document to `path` as Save writes it, then makes
    // that file the document's own and the current file. Throws EFileError.
    void SaveDocumentUnder(TDocumentWindow *window, const QString &path) override; // MainDocuments.cpp
    // Save as: the save-format dialog (MainDocuments.cpp).
    void FileSaveAsItemClick();

    // --- Preview and publishing (MainPublish.cpp) --------------------------
    void mnuSelaimessaClick();
    void mmnuJulkaiseClick();

    // --- The site check (MainSiteCheck.cpp) ------------------------------
    // Checks the open project's folder, else the panel's, in its window.
    void mnuTarkistaSivustoClick();
    // Opens the page, or brings its window forward, with the caret at the
    // start of the line (counted from 1).
    void OpenFileAtLine(const QString &path, int line);

    // --- For outside modules (MainModules.cpp) ----------------------------
    // Called by name through the meta-object system; the page wizard's use of
    // them is documented with its call (templates/WizardModule.h).
    Q_INVOKABLE void OpenNewPage(const QString &text);
    Q_INVOKABLE QString StringResource(int id) const;
    Q_INVOKABLE QString DateTimeText() const;
    Q_INVOKABLE int ShowModalDialog(QObject *dialog);
    Q_INVOKABLE void ShowHelpTopic(int context);
    // The folder of the project chosen in the project panel (or the web root
    // when its node is chosen), offered first by the publishing wizard
    // (moduleapi/WebpostApi.h); empty when no project is chosen.
    Q_INVOKABLE QString ProjectFolder() const;
    // The site check's problems in the folder as "file:line: message" lines,
    // the file relative to the folder (moduleapi/WebpostApi.h).
    Q_INVOKABLE QStringList CheckSite(const QString &folder) const;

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
    bool eventFilter(QObject *watched, QEvent *event) override;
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
    // Connects every item of the command table, and the buttons and pop-up
    // items that stand for it; a row that names no existing item is an error.
    void connectCommands();
    void connectMenuEvents();
    void createFindDialogs();   // MainFind.cpp
    void connectProjectPanel(); // MainProjects.cpp
    // The root node from "wwwroot" of the open settings key, as the run starts.
    void restoreProjectPanel(const TRegistry &settings); // MainProjects.cpp
    void rebuildWindowList();
    void writeStore();
    // Asks every document window to close, as Exit does. False when one of
    // them stays open.
    bool closeDocumentWindows();
    TDocumentWindow *createDocumentWindow(bool colouring, const QString &caption);
    // The window whose document is the file at `path`, or null.
    TDocumentWindow *documentWindowOf(const QString &path) const;
    void addRecentFile(const QString &path);
    void activate(TDocumentWindow *window);
    void saveDocument(TDocumentWindow *window);
    void writeDocument(TDocumentWindow *window, const QString &path);
    // Panel 4 names the active document's encoding while it shows no hint.
    void showDocumentEncoding();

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
    bool m_showsHint = false;
};

// The main window of the run, created first at start-up.
extern TMainForm *MainForm;
// The document-kind flag: true for colouring windows, read once at start.
extern bool DocumentKindFlag;
