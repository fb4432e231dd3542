// Decodes one picture through the real decoder module in a process of its
// own, under a cap on its address space, and prints what came out and how
// far the process's memory grew meanwhile:
//   "<width>x<height> <kB>" or "none <kB>".
// A decoder that blocks shows as a process that does not end.
//
// Usage: nviewlib_probe <module folder> <picture> <address space cap in MB>
#include "BenchSupport.h"

#include "moduleapi/NViewLibApi.h"
#include "platform/Modules.h"

#include <QCoreApplication>
#include <QFile>
#include <QImage>

#include <cstdio>
#include <memory>
#include <string>
#include <sys/resource.h>

int main(int argc, char *argv[])
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s <module folder> <picture> <cap in MB>\n", argv[0]);
        return 2;
    }
    QCoreApplication app(argc, argv);
    Modules::setDirectory(QString::fromLocal8Bit(argv[1]));
    Modules::Module decoder(QString::fromLatin1(NViewLibModule::ModuleName));
    const auto load = decoder.resolve<NViewLibModule::LoadFunction>(NViewLibModule::ExportName);
    if (!load) {
        std::fprintf(stderr, "no decoder: %s\n", qPrintable(decoder.errorString()));
        return 2;
    }
    const rlim_t cap = rlim_t(Bench::statusKilobytes("VmSize")) * 1024 + rlim_t(std::stoul(argv[3])) * 1024 * 1024;
    const rlimit limit{cap, cap};
    setrlimit(RLIMIT_AS, &limit);

    const long before = Bench::statusKilobytes("VmRSS");
    const std::unique_ptr<QImage> picture(load(argv[2], 0));
    const long growth = Bench::statusKilobytes("VmHWM") - before;
    if (picture)
        std::printf("%dx%d %ld\n", picture->width(), picture->height(), growth);
    else
        std::printf("none %ld\n", growth);
    return 0;
}
