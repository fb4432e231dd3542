// A stand-in publishing module: leaves on the application object what it
// was called with, so the test sees the arguments the program passes.
#include <QCoreApplication>
#include <QVariant>
#include <QWidget>

extern "C" __attribute__((visibility("default"))) qint32 WpPostA(QWidget *owner, quint32 localPathCount,
                                                                 char **localPaths, quint32 *siteNameLength,
                                                                 char *siteName, quint32 *urlLength, char *url,
                                                                 quint32 flags)
{
    QStringList call;
    call << QString::number(owner != nullptr) << QString::number(localPathCount)
         << QString::number(localPaths != nullptr && localPaths[0] == nullptr)
         << QString::number(siteNameLength != nullptr) << QString::number(siteName != nullptr)
         << QString::number(urlLength != nullptr) << QString::number(url != nullptr) << QString::number(flags);
    QCoreApplication::instance()->setProperty(
        "webpostCalls", QCoreApplication::instance()->property("webpostCalls").toStringList() << call.join(u' '));
    return 1;
}
