#pragma once

#include "core/Exceptions.h"

#include <QPixmap>
#include <QString>

// The program's resource module: the Qt binary resource file KelmikoRes.rcc
// in the module folder, holding the program's pictures by name, each at 1x
// and 2x. Once loaded it stays registered for the rest of the run.
namespace ResourceModule {

inline const QString FileName = QStringLiteral("KelmikoRes.rcc");

// Loads the module unless it is loaded already. False when it cannot be
// loaded; errorString() then says why.
bool Load();
QString errorString();

// The named picture ("BITMAP_START"), the 2x one for a screen whose device
// pixel ratio is above 1. Throws EResNotFound when the loaded module does not
// hold it.
QPixmap Bitmap(const QString &name, qreal devicePixelRatio);

// Forgets the loaded module, so the next Load() reads the module folder
// anew. For tests that load another module.
void Unload();

} // namespace ResourceModule

// A picture that the resource module does not hold; the message names it.
class EResNotFound final : public Exception
{
public:
    using Exception::Exception;
};
