#pragma once

#include <QIcon>
#include <QString>

// The picture of a toolbar button, with its normal and disabled states.
QIcon toolbarGlyph(const QString &buttonName);
// The picture of a file in the project panel's file list.
QIcon fileGlyph();
// A node of the project tree: a folder, open while the node is selected.
QIcon projectNodeGlyph();
