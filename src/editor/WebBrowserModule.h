#pragma once

#include "moduleapi/WebBrowserApi.h"

namespace WebBrowserModule {

// The web engine needs Qt's shared OpenGL contexts (Qt::AA_ShareOpenGLContexts
// and the context it makes). Called before the module is first loaded, as
// the engine starts when it is loaded; later calls do nothing. Where the
// window system gives no OpenGL, the engine is told to draw in software.
void shareOpenGLContexts();

} // namespace WebBrowserModule
