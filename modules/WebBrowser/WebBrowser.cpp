#include "moduleapi/WebBrowserApi.h"

#include <QCoreApplication>
#include <QWebEngineView>

#include <type_traits>

extern "C" {

__attribute__((visibility("default"))) QWidget *WebBrowserCreate(QWidget *parent, QString *error)
{
    // Without shared contexts the engine dereferences a null context and
    // takes the whole program down; the attribute cannot be set this late.
    if (!QCoreApplication::testAttribute(Qt::AA_ShareOpenGLContexts)) {
        *error = QCoreApplication::translate("WebBrowser",
                                             "Ohjelma ei ottanut jaettuja OpenGL-konteksteja käyttöön "
                                             "(Qt::AA_ShareOpenGLContexts) ennen käynnistymistään, eikä Qt WebEngine "
                                             "toimi ilman niitä.");
        return nullptr;
    }
    return new QWebEngineView(parent);
}

__attribute__((visibility("default"))) void WebBrowserNavigate(QWidget *browser, const QUrl *address)
{
    if (auto *view = qobject_cast<QWebEngineView *>(browser))
        view->load(*address);
}

} // extern "C"

// The program resolves these by name and casts: keep the signatures in step.
static_assert(std::is_same_v<decltype(&WebBrowserCreate), WebBrowserModule::CreateFunction>);
static_assert(std::is_same_v<decltype(&WebBrowserNavigate), WebBrowserModule::NavigateFunction>);
