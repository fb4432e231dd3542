#pragma once

#include <QUrl>
#include <QWidget>

// The preview's browser lives in an outside module so that only the module,
// never the program, links the web engine: linking it costs every start-up
// about 100 ms before main() runs. The module exports two C functions.
namespace WebBrowserModule {

inline constexpr char moduleName[] = "WebBrowser";

// Makes the browser widget as a child of `parent`; when it cannot, returns
// null and puts the reason, for the user, into *error.
inline constexpr char createSymbol[] = "WebBrowserCreate";
using CreateFunction = QWidget *(*)(QWidget *parent, QString *error);

// Lets a browser made by the module show the page at `address`.
inline constexpr char navigateSymbol[] = "WebBrowserNavigate";
using NavigateFunction = void (*)(QWidget *browser, const QUrl *address);

} // namespace WebBrowserModule
