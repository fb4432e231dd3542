#pragma once

#include <QMainWindow>
#include <QStringList>

#include "markup/TColorDialog.h" // markup area

class QAction;
class QLabel;
class QMdiArea;
class QMenu;
class QPrinter;
class QToolButton;
class TDocumentWindow;

// The MDI frame: menus, the two-row toolbar, the status bar, the project
// panel, and the handlers of nearly every command. The work behind each
// handler lives with its subsystem; the handlers of each area are defined in
// their own file (Main*.cpp) and connected by that file's connect*Commands().
class TMainForm final : public QMainWindow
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
    void SetStatusText(int panel, const QString &text);
    QString StatusText(int panel) const;

    // The folder the project panel's file list shows.
    QString PanelFolder() const;

    // A menu item or toolbar button by its name ("mnuTaulukko", "btnTaulukko").
    QAction *Action(const QString &name) const;
    QToolButton *Button(const QString &name) const;

    QString CurrentFile;
    QStringList MRUList;
    QPrinter *Printer() const;

    // === Insert menu's own commands (markup area, MainMarkup.cpp) =========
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

private:
    // Each area defines its own in its file and connects its items there.
    void connectDocumentCommands();  // MainDocuments.cpp
    void connectMarkupCommands();    // MainMarkup.cpp
    void connectFindCommands();      // MainFind.cpp
    void connectSettingsCommands();  // MainSettings.cpp
    void connectTemplateCommands();  // MainTemplates.cpp
};

// The main window of the run, created first at start-up.
extern TMainForm *MainForm;
// The document-kind flag: true for colouring windows, read once at start.
extern bool DocumentKindFlag;
