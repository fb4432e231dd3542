/*
 * Holds the run's frame pointer, null until set and never deleted here.
 */
#include "TFrame.h"

namespace {
TFrame *g_frame = nullptr;
}

TFrame *mainFrame()
{
    return g_frame;
}

void setMainFrame(TFrame *frame)
{
    g_frame = frame;
}
