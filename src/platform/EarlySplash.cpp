#include "EarlySplash.h"

#include <QByteArray>
#include <QtGlobal>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace EarlySplash {

namespace {
int g_descriptor = -1;
}

void adopt()
{
    const QByteArray named = qgetenv("KELMIKO_EARLY_SPLASH_FD");
    qunsetenv("KELMIKO_EARLY_SPLASH_FD");
    bool ok = false;
    const int descriptor = named.toInt(&ok);
    struct stat status
    {
    };
    // Only a pipe: a stale or mistyped number must not close a file of ours.
    if (!ok || descriptor <= 2 || fstat(descriptor, &status) != 0 || !S_ISFIFO(status.st_mode))
        return;
    fcntl(descriptor, F_SETFD, fcntl(descriptor, F_GETFD) | FD_CLOEXEC);
    g_descriptor = descriptor;
}

void close()
{
    if (g_descriptor < 0)
        return;
    ::close(g_descriptor);
    g_descriptor = -1;
}

bool isShown()
{
    return g_descriptor >= 0;
}

} // namespace EarlySplash
