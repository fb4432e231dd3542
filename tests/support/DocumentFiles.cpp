/*
 * Reads and writes whole files for tests and clears the modified mark on open documents. An
 * unreadable file gives empty bytes, while one that cannot be opened for writing fails the test.
 */
#include "DocumentFiles.h"

#include "app/Main.h"
#include "editor/TDocumentWindow.h"

#include <QFile>
#include <QTest>

namespace TestSupport {

QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
    file.write(bytes);
}

void discardUnsavedDocuments(const TMainForm &window)
{
    for (TDocumentWindow *document : window.DocumentWindows())
        document->RichEdit1->setModified(false);
}

} // namespace TestSupport
