#pragma once

#include <QByteArray>

// Settings stores of the sizes and shapes that damage and hand edits give:
// shared by the store's tests and its benchmark.
namespace DamagedStores {

inline const QByteArray Header = "Windows Registry Editor Version 5.00\n";

// One section line whose key path has `levels` parts.
inline QByteArray nested(int levels, const QByteArray &part = "k")
{
    QByteArray line = "[HKEY_CURRENT_USER";
    for (int i = 0; i < levels; ++i)
        line += '\\' + part;
    return Header + line + "]\n";
}

// As above, as many levels of one letter as make a store of about `bytes`.
inline QByteArray nestedOfSize(qsizetype bytes)
{
    return nested(int((bytes - Header.size() - 21) / 2));
}

// `keys` keys below "\k" (so keys + 1 in all), one value each: about 36 bytes a key.
inline QByteArray manyKeys(int keys)
{
    QByteArray text = Header;
    for (int i = 0; i < keys; ++i)
        text += "[HKEY_CURRENT_USER\\k\\" + QByteArray::number(i) + "]\n\"v\"=\"x\"\n";
    return text;
}

} // namespace DamagedStores
