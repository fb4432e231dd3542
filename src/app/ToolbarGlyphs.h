#pragma once

#include <QIcon>
#include <QString>

// The picture of a toolbar button; the style greys it when disabled.
QIcon toolbarGlyph(const QString &buttonName);
// The picture of a file in the project panel's file list.
QIcon fileGlyph();
// A node of the project tree: a folder, open while the node is selected.
QIcon projectNodeGlyph();
// The program's icon, for its windows, at the sizes of the desktop's icon theme.
QIcon applicationIcon();
