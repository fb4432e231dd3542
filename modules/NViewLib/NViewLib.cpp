// The picture decoder of the image browser. The program loads this module for
// one picture at a time and releases it right after the call, so what it
// returns must not depend on the module staying loaded: a QImage lives in
// Qt's own library.

#include "moduleapi/NViewLibApi.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QImageReader>

#include <type_traits>

namespace {

// The largest picture decoded: 64 million pixels (a 256 MB image). A header
// that claims more is not believed, so a small file cannot ask for gigabytes.
constexpr qint64 MaxPixels = 64LL * 1024 * 1024;

// A JPEG cut short lacks its end-of-image marker after its last scan; the
// decoder would fill the missing part with grey and call it a picture.
bool isCutShortJpeg(const QByteArray &data)
{
    if (!data.startsWith("\xFF\xD8"))
        return false;
    return data.lastIndexOf("\xFF\xD9") < data.lastIndexOf("\xFF\xDA");
}

QImage *decode(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    QByteArray data = file.readAll();
    if (isCutShortJpeg(data))
        return nullptr;
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAllocationLimit(int(MaxPixels * 4 / (1024 * 1024)));
    const QSize size = reader.size();
    if (size.isValid() && qint64(size.width()) * size.height() > MaxPixels)
        return nullptr;
    QImage picture;
    if (!reader.read(&picture) || picture.isNull())
        return nullptr;
    return new QImage(std::move(picture));
}

} // namespace

// `path`: the picture's full path in the file system's 8-bit encoding.
// `flag`: reserved, always 0. Returns the decoded picture, which the caller
// owns and deletes, or null when the file is missing, unreadable or not a
// picture that can be decoded.
extern "C" __attribute__((visibility("default"))) QImage *NViewLibLoad(const char *path, unsigned char flag)
{
    if (!path || flag != 0)
        return nullptr;
    try {
        return decode(QFile::decodeName(path));
    } catch (...) {
        // Nothing may unwind into the program through a C export.
        return nullptr;
    }
}

static_assert(std::is_same_v<decltype(&NViewLibLoad), NViewLibModule::LoadFunction>);
