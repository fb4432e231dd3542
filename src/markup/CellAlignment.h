#pragma once

#include <QStringList>

// The alignments offered for rows and cells, each list starting with the
// empty item that leaves the attribute out.
namespace CellAlignment {

inline const QStringList horizontal{"", "center", "left", "right"};
inline const QStringList vertical{"", "baseline", "bottom", "middle", "top"};

} // namespace CellAlignment
