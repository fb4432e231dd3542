#pragma once

#include <QIcon>
#include <QString>

class QStyle;

// The picture of a toolbar button, with its normal and disabled states.
QIcon toolbarGlyph(const QString &buttonName, const QStyle *style);
