#include "editor/WebBrowserModule.h"

#include <QWebEngineView>

#include <type_traits>

extern "C" {

__attribute__((visibility("default"))) QWidget *WebBrowserCreate(QWidget *parent)
{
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
