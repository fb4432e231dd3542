#pragma once

#include <QString>
#include <QStringList>

class QWidget;
class TDocumentWindow;

// The main window as the subsystems below it see it: the dialogs, the markup
// commands, the templates and the projects reach the documents, the project
// panel and the file commands only through here, never through the frame's
// own header. The main window implements it and registers itself.
class TFrame
{
public:
    virtual ~TFrame() = default;

    // The frame as a parent for dialogs and modules.
    virtual QWidget *FrameWindow() = 0;

    // The active document window of either kind, or null.
    virtual TDocumentWindow *ActiveDocument() const = 0;
    // Puts generated markup into the active document at the caret.
    virtual void InsertText(const QString &text) = 0;

    // Every way of opening a file ends here.
    virtual void OpenFile(const QString &path, bool readOnly) = 0;
    // Opens a file this run has just written anew. A window already on it
    // shows the new text: at once when it holds no unsaved changes, and
    // otherwise when the user would rather have it than the changes.
    virtual void OpenRewrittenFile(const QString &path) { OpenFile(path, false); }
    // A new, empty document window of the run's kind.
    virtual TDocumentWindow *CreateMDIChild(const QString &caption) = 0;
    // Enables or disables every document command at once.
    virtual void UpdateMenuItems(bool enabled) = 0;
    // Writes the document to `path` and makes that file its own and the
    // current file. Throws EFileError.
    virtual void SaveDocumentUnder(TDocumentWindow *window, const QString &path) = 0;

    // The folder the project panel's file list shows, and a fresh listing of it.
    virtual QString PanelFolder() const = 0;
    virtual void UpdateFileList() = 0;
    // Points the file list at a folder; throws EFileError naming a folder
    // that does not exist, and the list keeps its folder.
    virtual void SetPanelFolder(const QString &folder) = 0;
    // A project node at the end of the project tree, selected.
    virtual void AddProjectNode(const QString &name) = 0;
    // Enables menu items and toolbar buttons by their names.
    virtual void EnableCommands(const QStringList &names) = 0;
};

// The frame of the run; null before the main window exists and after it is gone.
TFrame *mainFrame();
void setMainFrame(TFrame *frame);
