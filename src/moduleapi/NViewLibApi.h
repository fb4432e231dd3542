#pragma once

class QImage;

// The picture decoder is an outside module, "NViewLib", loaded for each
// picture and released after it. Its one export takes the picture's full
// path as 8-bit text of the file system and a flag that is always 0, and
// returns a decoded picture that the caller owns from then on, or null.
namespace NViewLibModule {

using LoadFunction = QImage *(*)(const char *path, unsigned char flag);
inline constexpr char ModuleName[] = "NViewLib";
inline constexpr char ExportName[] = "NViewLibLoad";

} // namespace NViewLibModule
