#pragma once

#include <QApplication>
#include <QMetaObject>
#include <QWidget>

#include <span>

// How a run-time module finds the program's main window, the one way for
// every module: the nearest of the widget it was given and that widget's
// parents that answers all of the module's meta-calls; a module called with
// no widget takes the top-level window that does. Null when none answers
// (a dialog that belongs to no main window, a stand-in host in a test).
namespace ModuleApi {

inline bool answersEveryCall(const QObject *object, std::span<const char *const> methods)
{
    for (const char *method : methods) {
        if (object->metaObject()->indexOfMethod(method) < 0)
            return false;
    }
    return true;
}

inline QObject *findMainWindow(QWidget *start, std::span<const char *const> methods)
{
    for (QObject *object = start; object; object = object->parent()) {
        if (answersEveryCall(object, methods))
            return object;
    }
    if (start)
        return nullptr;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (answersEveryCall(window, methods))
            return window;
    }
    return nullptr;
}

} // namespace ModuleApi
