#include "WebBrowserModule.h"

#include <QCoreApplication>
#include <QOpenGLContext>

QT_BEGIN_NAMESPACE
// Qt GUI's own setter for the context that Qt::AA_ShareOpenGLContexts makes
// when the application object starts; the web engine and Qt Quick use it too.
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext *context);
QT_END_NAMESPACE

namespace {

void deleteSharedContext()
{
    delete QOpenGLContext::globalShareContext();
    qt_gl_set_global_share_context(nullptr);
}

// The engine draws the page through Qt Quick, which by default draws with
// OpenGL. Where the window system gives no OpenGL (Xvfb and many virtual
// machines and remote desktops) the widget's flush dereferences the missing
// context and the whole program falls; Qt Quick's own software renderer
// draws the page there. Read by Qt Quick when the engine first starts, and
// left alone when the user has chosen a renderer.
void drawInSoftwareWithoutOpenGL(const QOpenGLContext &context)
{
    if (context.isValid() || qEnvironmentVariableIsSet("QT_QUICK_BACKEND"))
        return;
    qputenv("QT_QUICK_BACKEND", "software");
}

} // namespace

namespace WebBrowserModule {

void shareOpenGLContexts()
{
    if (QOpenGLContext::globalShareContext())
        return;
    // What the application object does at start-up for the attribute, done
    // only now: the attribute's context takes over 100 ms to make, and most
    // runs never preview.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    auto *context = new QOpenGLContext;
    context->setFormat(QSurfaceFormat::defaultFormat());
    context->create();
    drawInSoftwareWithoutOpenGL(*context);
    qt_gl_set_global_share_context(context);
    // Before the application object lets the window system go.
    qAddPostRoutine(deleteSharedContext);
}

} // namespace WebBrowserModule
