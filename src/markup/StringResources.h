#pragma once

#include <QString>

// The program's numbered string resources: the fixed pieces of the page
// skeleton, some of which also make a new project's first page. Line breaks
// are single line feeds.
namespace StringResources {

// The text of resource `id`; an empty text for a number that has none.
QString load(int id);

} // namespace StringResources
