#pragma once

#include "TDocumentWindow.h"
#include "TagColouring.h"
#include "WebBrowserModule.h"


class QFrame;
class QTabWidget;

// The colouring document window: the editor on the tab "Kooditila" with the
// tag colouring of inserted markup, and a browser preview on the tab
// "Esikatselu". The browser comes from the WebBrowser module, loaded the
// first time the tab is shown.
class TmdiTxtIkkuna final : public TDocumentWindow
{
    Q_OBJECT

public:
    explicit TmdiTxtIkkuna(QWidget *parent = nullptr);

    bool isColouring() const override { return true; }

    QTabWidget *PageControl1 = nullptr;
    QWidget *TabSheet1 = nullptr;
    QWidget *TabSheet2 = nullptr;
    QFrame *Panel1 = nullptr;
    // The module's browser; null until the tab is first shown, and for good
    // when the module could not be loaded (the panel then says why).
    QWidget *WebBrowser = nullptr;

    // Recolours the line that starts at character `lineStart` of RichEdit1;
    // -1 (no line) and an empty line leave the formats as they are.
    void ColorLine(int lineStart);
    // Applies `format` to the line's characters from `from` up to `to`.
    void FormatRange(TagFormat format, int from, int to);

    void TabSheet2Show();
    void ShowPreview();

private:
    void createWebBrowser();
    void showBrowserMissing(const QString &reason);
    void navigate(const QString &path);

    bool m_browserTried = false;
    WebBrowserModule::NavigateFunction m_navigate = nullptr;
    // The start of the line ColorLine colours, which FormatRange counts from.
    int m_lineStart = 0;
};
