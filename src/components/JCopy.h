#pragma once

#include <QObject>
#include <QString>

// What TJCopy::Execute does.
enum TFileCmd { cmCopy, cmMove, cmDelete, cmRename };

// Copies, moves, deletes (to the desktop trash, so it can be undone) or
// renames a file, a folder, or the entries a wildcard ("*", "?" in the last
// part of the name) picks. A wildcard takes files only, and folders too when
// Recurse is set; a folder is always taken with everything in it. The user
// confirms deleting and replacing, and is told of every failure; a failed or
// cancelled operation never leaves a half-written file in place of a whole one.
class TJCopy final : public QObject
{
    Q_OBJECT

public:
    explicit TJCopy(QObject *owner = nullptr);

    TFileCmd FileCommand = cmCopy;
    QString FileNameFrom;
    QString FileNameTo;
    bool Recurse = false;

    // True when everything asked was done; false after a failure (already
    // shown to the user) or when the user cancelled.
    bool Execute();
};
