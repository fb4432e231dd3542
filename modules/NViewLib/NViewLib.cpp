// The picture decoder of the image browser. The program loads this module for
// one picture at a time and releases it right after the call, so what it
// returns must not depend on the module staying loaded: a QImage lives in
// Qt's own library.

#include "core/AtomicFile.h"
#include "moduleapi/NViewLibApi.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QImageReader>

#include <type_traits>

namespace {

// The browser lists GIF and JPEG files only, and only those are decoded:
// Qt's readers would otherwise take whatever the content looks like, SVG
// and compressed SVG included, whose drawing has no bound at all.
struct Signature
{
    QByteArrayView magic;
    const char *format;
};
constexpr Signature Signatures[] = {
    {"GIF87a", "gif"},
    {"GIF89a", "gif"},
    {"\xFF\xD8\xFF", "jpeg"},
};

const char *formatOf(const QByteArray &data)
{
    for (const Signature &signature : Signatures) {
        if (data.startsWith(signature.magic))
            return signature.format;
    }
    return nullptr;
}

// The largest picture decoded: a 24-megapixel photograph fits (6000 x 4000).
// A header that claims more is not believed, so a small file cannot ask for
// hundreds of megabytes.
constexpr qint64 MaxPixels = 25'000'000;
// What Qt's readers may allocate for one picture, in megabytes: the pixels
// above at four bytes each.
constexpr int AllocationLimitMb = int(MaxPixels * 4 / (1024 * 1024)) + 1;
// No GIF or JPEG of that many pixels comes near this; a larger file is not
// read at all.
constexpr qint64 MaxFileSize = qint64(64) << 20;

// A JPEG cut short lacks its end-of-image marker after its last scan; the
// decoder would fill the missing part with grey and call it a picture.
bool isCutShortJpeg(const QByteArray &data)
{
    if (!data.startsWith("\xFF\xD8"))
        return false;
    return data.lastIndexOf("\xFF\xD9") < data.lastIndexOf("\xFF\xDA");
}

QImage *decode(QByteArray data)
{
    const char *format = formatOf(data);
    if (!format || isCutShortJpeg(data))
        return nullptr;
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    reader.setAutoDetectImageFormat(false);
    reader.setAllocationLimit(AllocationLimitMb);
    const QSize size = reader.size();
    if (!size.isValid() || qint64(size.width()) * size.height() > MaxPixels)
        return nullptr;
    QImage picture;
    if (!reader.read(&picture) || picture.isNull())
        return nullptr;
    return new QImage(std::move(picture));
}

} // namespace

// `path`: the picture's full path in the file system's 8-bit encoding.
// `flag`: reserved, always 0. Returns the decoded picture, which the caller
// owns and deletes, or null when the file is missing, unreadable, no
// regular file (a named pipe or a device is never opened), too large, or
// not a GIF or JPEG picture that can be decoded.
extern "C" __attribute__((visibility("default"))) QImage *NViewLibLoad(const char *path, unsigned char flag)
{
    if (!path || flag != 0)
        return nullptr;
    try {
        FileRead read = tryReadWholeFile(QFile::decodeName(path), MaxFileSize);
        return read.ok() ? decode(std::move(read.bytes)) : nullptr;
    } catch (...) {
        // Nothing may unwind into the program through a C export.
        return nullptr;
    }
}

static_assert(std::is_same_v<decltype(&NViewLibLoad), NViewLibModule::LoadFunction>);
