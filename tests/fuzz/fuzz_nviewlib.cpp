// The picture decoder module on any file under a picture's name: it either
// gives no picture or one within its pixel cap, and never crashes, hangs or
// takes memory the cap does not allow.
#include "FuzzCheck.h"

#include "moduleapi/NViewLibApi.h"
#include "platform/Modules.h"

#include <QFile>
#include <QImage>

#include <cstdlib>
#include <memory>

namespace {

// The decoder's own cap: 25 million pixels.
constexpr qint64 MaxPixels = 25'000'000;

NViewLibModule::LoadFunction decoder()
{
    static const NViewLibModule::LoadFunction load = [] {
        Modules::setDirectory(QStringLiteral(KELMIKO_FUZZ_MODULE_DIR));
        // Loaded once for the whole run: loading it for each input would
        // only measure the loader.
        static Modules::Module module(QString::fromLatin1(NViewLibModule::ModuleName));
        module.keepLoaded();
        return module.resolve<NViewLibModule::LoadFunction>(NViewLibModule::ExportName);
    }();
    return load;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const NViewLibModule::LoadFunction load = decoder();
    FUZZ_CHECK(load);
    static const QString path = [] {
        const QString file = scratchFile(QStringLiteral("kuva.gif"));
        std::atexit([] { QFile::remove(scratchFile(QStringLiteral("kuva.gif"))); });
        return file;
    }();
    QFile file(path);
    FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    FUZZ_CHECK(file.write(reinterpret_cast<const char *>(data), qint64(size)) == qint64(size));
    file.close();
    const std::unique_ptr<QImage> picture(load(QFile::encodeName(path).constData(), 0));
    if (picture) {
        FUZZ_CHECK(!picture->isNull());
        FUZZ_CHECK(qint64(picture->width()) * picture->height() <= MaxPixels);
    }
    return 0;
}
