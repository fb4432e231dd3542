// Stands in for the WebBrowser module in the preview tests: a plain widget
// that records every address it was asked to show in its property
// "navigations", so the tests need no web engine.
#include "editor/WebBrowserModule.h"

#include <QVariantList>

extern "C" {

__attribute__((visibility("default"))) QWidget *WebBrowserCreate(QWidget *parent, QString *)
{
    return new QWidget(parent);
}

__attribute__((visibility("default"))) void WebBrowserNavigate(QWidget *browser, const QUrl *address)
{
    QVariantList navigations = browser->property("navigations").toList();
    navigations.append(*address);
    browser->setProperty("navigations", navigations);
}

} // extern "C"
