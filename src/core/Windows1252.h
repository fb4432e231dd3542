#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// Documents are 8-bit Windows-1252 text. Every byte value maps to exactly one
// character and back, so a file survives open and save byte for byte.
namespace Windows1252 {

QString decode(QByteArrayView bytes);

// Characters outside Windows-1252 become numeric character references
// ("&#8364;" style); their number is added to *unencodable when given.
QByteArray encode(QStringView text, qsizetype *unencodable = nullptr);

} // namespace Windows1252
