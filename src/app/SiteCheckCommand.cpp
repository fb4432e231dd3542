/*
 * Runs the site check from the command line, with findings on standard output and errors on
 * standard error. Startup calls isAsked and then run before any application object exists, so
 * nothing here may depend on one.
 */
#include "SiteCheckCommand.h"

#include "core/Exceptions.h"
#include "sitecheck/SiteCheck.h"

#include <QFile>
#include <QStringList>

#include <cstdio>
#include <cstring>

namespace SiteCheckCommand {

namespace {

constexpr char StrictOption[] = "--strict";

int usage()
{
    std::fputs("Käyttö: kelmiko --check-site [--strict] KANSIO\n", stderr);
    return 2;
}

void print(const QString &text, std::FILE *stream)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stream);
}

} // namespace

bool isAsked(int argc, char *argv[])
{
    return argc > 1 && std::strcmp(argv[1], Option) == 0;
}

int run(int argc, char *argv[])
{
    SiteCheck::Options options;
    QStringList folders;
    // Starts at 2 because isAsked matched argv[1]. The flag may precede or follow the folder; any
    // other word counts as a folder, so "--strct site" makes two and ends in usage().
    for (int i = 2; i < argc; ++i) {
        if (std::strcmp(argv[i], StrictOption) == 0)
            options.strictHtml = true;
        else
            folders.append(QFile::decodeName(argv[i]));
    }
    if (folders.size() != 1)
        return usage();
    try {
        const QStringList lines = SiteCheck::problemLines(SiteCheck::checkSite(folders.first(), options),
                                                          folders.first());
        for (const QString &line : lines)
            print(line + u'\n', stdout);
        return lines.isEmpty() ? 0 : 1;
    } catch (const EFileError &error) {
        print(QStringLiteral("kelmiko: %1\n").arg(error.message()), stderr);
        return 2;
    }
}

} // namespace SiteCheckCommand
