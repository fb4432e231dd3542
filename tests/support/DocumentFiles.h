#pragma once

#include <QByteArray>
#include <QString>

class TMainForm;

namespace TestSupport {

// A file's bytes; empty when it cannot be read.
QByteArray readBytes(const QString &path);
void writeBytes(const QString &path, const QByteArray &bytes);

// Marks every document of the window unmodified, so that closing it at the
// end of a test throws the test's edits away without asking.
void discardUnsavedDocuments(const TMainForm &window);

} // namespace TestSupport
