#pragma once

#include "platform/TextFile.h"

#include <QPlainTextEdit>
#include <QWidget>

class QMdiSubWindow;

// What both kinds of document window share: one document, its text in
// RichEdit1, its full path as the window caption ("Nimetön tiedosto" for an
// untitled one), and the editor's modified flag. The window is the widget of
// a QMdiSubWindow of the main window's MDI area.
class TDocumentWindow : public QWidget
{
    Q_OBJECT

public:
    explicit TDocumentWindow(QWidget *parent = nullptr);

    QPlainTextEdit *RichEdit1 = nullptr;

    // True for the colouring window with the preview tab.
    virtual bool isColouring() const = 0;

    // The window caption, which is the document's path.
    QString Caption() const;
    void SetCaption(const QString &path);
    bool isUntitled() const;

    // The document text exactly as it is saved ("\n" line breaks, every
    // character kept, NUL and no-break space included).
    QString documentText() const;
    // Replaces the whole text, as loading a file does.
    void setDocumentText(const QString &text);

    // The line-break style of the file, kept for its save.
    LineBreak lineBreak = LineBreak::LF;

    QMdiSubWindow *subWindow() const;

    static QString untitledName() { return QStringLiteral("Nimetön tiedosto"); }
};
