/*
 * Holds one host pointer, null until set and never deleted here.
 */
#include "TDocumentHost.h"

namespace {
TDocumentHost *g_host = nullptr;
}

TDocumentHost *documentHost()
{
    return g_host;
}

void setDocumentHost(TDocumentHost *host)
{
    g_host = host;
}
