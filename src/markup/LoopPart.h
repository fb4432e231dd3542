#pragma once

#include "TagDialog.h"

// The repeat count of the multimedia tags: the bare " LOOP=INFINITE" while
// the endless box is ticked, else the spin box's number, always, also 0 and
// negative ones. The number is read even while its spin box is disabled.
namespace LoopPart {

inline void append(TagText &tag, const Tag::Values &values)
{
    if (values.isChecked(QStringLiteral("cbJatkuva")))
        tag.raw(u" LOOP=INFINITE");
    else
        tag.alwaysAttribute(u"LOOP", QString::number(values.number(QStringLiteral("SpinEdit1"))));
}

} // namespace LoopPart
