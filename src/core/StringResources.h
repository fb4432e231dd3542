#pragma once

#include <QString>

// The program's numbered string resources: the fixed pieces of the page
// skeleton, some of which also make a new project's first page, and the
// pieces the page wizard module asks for (2 to 4, 10, 16 to 29). Line breaks
// are single line feeds.
namespace StringResources {

// The text of resource `id`; an empty text for a number that has none.
QString load(int id);

} // namespace StringResources
