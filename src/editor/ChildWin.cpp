/*
 * Builds a two-tab window, code on one tab and a preview on the other, and fetches the browser for
 * the preview from a module at run time. Showing the preview tab leads from TabSheet2Show through
 * a single try at createWebBrowser to ShowPreview, which sees that the text is in a file and
 * passes its path to navigate. Colouring runs apart from this: ColorLine scans one line and
 * FormatRange turns the offsets found into document positions, with m_lineStart shared between
 * them.
 */
#include "ChildWin.h"

#include "TDocumentHost.h"

#include "platform/Modules.h"

#include <QFrame>
#include <QLabel>
#include <QScopeGuard>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The layout installs itself on `parent`, which then owns it, so a caller may ignore the result.
QVBoxLayout *fillingLayout(QWidget *parent)
{
    auto *layout = new QVBoxLayout(parent);
    layout->setContentsMargins(0, 0, 0, 0);
    return layout;
}

} // namespace

TmdiTxtIkkuna::TmdiTxtIkkuna(QWidget *parent)
    : TDocumentWindow(TRichEdit::Kind::Colouring, parent)
{
    setObjectName(QStringLiteral("mdiTxtIkkuna"));
    setDesign(QStringLiteral("System"), 13, QSize(510, 324));

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    fillingLayout(this)->addWidget(PageControl1);

    TabSheet1 = new QWidget;
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    fillingLayout(TabSheet1)->addWidget(RichEdit1);
    PageControl1->addTab(TabSheet1, QStringLiteral("Kooditila"));

    TabSheet2 = new QWidget;
    TabSheet2->setObjectName(QStringLiteral("TabSheet2"));
    Panel1 = new QFrame;
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel1->setLineWidth(2);
    fillingLayout(TabSheet2)->addWidget(Panel1);
    // Left empty here: either the browser or the message about its absence goes in later through
    // Panel1->layout().
    fillingLayout(Panel1);
    PageControl1->addTab(TabSheet2, QStringLiteral("Esikatselu"));
    PageControl1->setCurrentIndex(0);

    // Connected after the tabs are in, because adding the first one emits currentChanged too.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int index) {
        if (PageControl1->widget(index) == TabSheet2)
            TabSheet2Show();
    });

    FormCreate();
}

void TmdiTxtIkkuna::ColorLine(int lineStart)
{
    if (lineStart == -1 || lineStart > RichEdit1->length())
        return;
    const int line = RichEdit1->lineAt(lineStart);
    // A start inside the line colours only from there on: with the line at 100 and `lineStart`
    // 104, the text begins at its fifth character, and a call for 2 to 5 formats 106 up to 109.
    const QString text = RichEdit1->lineText(line).mid(lineStart - RichEdit1->lineStart(line));
    if (text.isEmpty())
        return;

    m_lineStart = lineStart;
    RichEdit1->beginUndoStep();
    for (const FormatCall &call : scanLine(text))
        FormatRange(call.format, call.from, call.to);
    RichEdit1->endUndoStep();
}

void TmdiTxtIkkuna::FormatRange(TagFormat format, int from, int to)
{
    RichEdit1->setFormat(m_lineStart + from, m_lineStart + to, format);
}

void TmdiTxtIkkuna::TabSheet2Show()
{
    // Set before the try, so a failure is not repeated and the panel gets one message at most.
    if (!m_browserTried) {
        m_browserTried = true;
        createWebBrowser();
    }
    // Without a browser there is nothing to preview: no save dialog, and no
    // unsaved text written over the file for nothing.
    if (WebBrowser)
        ShowPreview();
}

void TmdiTxtIkkuna::ShowPreview()
{
    if (isUntitled()) {
        // Back to the code whether the user saved or not, and even when the
        // save fails; showing the tab again previews the saved file.
        const auto backToCode = qScopeGuard([this] { PageControl1->setCurrentWidget(TabSheet1); });
        if (TDocumentHost *host = documentHost())
            host->SaveDocumentAs(this);
        return;
    }
    // The file is written for the browser only: the document stays modified.
    if (RichEdit1->isModified())
        writeDocumentFile(Caption());
    navigate(Caption());
}

void TmdiTxtIkkuna::navigate(const QString &path)
{
    if (!WebBrowser || !m_navigate)
        return;
    const QUrl address = QUrl::fromLocalFile(path);
    m_navigate(WebBrowser, &address);
}

void TmdiTxtIkkuna::createWebBrowser()
{
    WebBrowserModule::shareOpenGLContexts();
    // The web engine cannot be unloaded safely once it has run; the module
    // stays for the rest of the run.
    Modules::Module module(QString::fromLatin1(WebBrowserModule::moduleName));
    if (!module.isLoaded()) {
        showBrowserMissing(module.errorString());
        return;
    }
    const auto create = module.resolve<WebBrowserModule::CreateFunction>(WebBrowserModule::createSymbol);
    const auto navigateTo = module.resolve<WebBrowserModule::NavigateFunction>(WebBrowserModule::navigateSymbol);
    if (!create || !navigateTo) {
        showBrowserMissing(module.errorString());
        return;
    }
    // Comes before create, so the module is already held if create runs code in it and then fails.
    module.keepLoaded();
    QString error;
    WebBrowser = create(Panel1, &error);
    if (!WebBrowser) {
        showBrowserMissing(error);
        return;
    }
    WebBrowser->setObjectName(QStringLiteral("WebBrowser"));
    WebBrowser->setFocusPolicy(Qt::StrongFocus);
    Panel1->layout()->addWidget(WebBrowser);
    // Set last, so a non-null m_navigate implies that a browser was made.
    m_navigate = navigateTo;
}

void TmdiTxtIkkuna::showBrowserMissing(const QString &reason)
{
    auto *label = new QLabel(Panel1);
    label->setObjectName(QStringLiteral("lblEiSelainta"));
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Both values go in with one arg call, so a %2 inside the path is not taken for a place
    // marker.
    label->setText(tr("Esikatselua ei voi näyttää, koska selainmoduulia %1 ei voitu käyttää.\n\nSyy: %2")
                       .arg(Modules::pathOf(QString::fromLatin1(WebBrowserModule::moduleName)), reason));
    Panel1->layout()->addWidget(label);
}

#include "moc_ChildWin.cpp"
