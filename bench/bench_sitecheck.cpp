// The site check on a generated site of 1,000 pages in 20 folders and 3,000
// pictures, each page with 20 links: pages of its own folder and others,
// pictures, named anchors, outside links, and a few of each fault. Prints
// the seconds of the first check (files not yet in the page cache as far as
// they were just written) and the best of five, wall and processor time,
// and the peak memory of the check.
#include "BenchSupport.h"

#include "sitecheck/SiteCheck.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

namespace {

constexpr int Folders = 20;
constexpr int Pages = 1000;
constexpr int Pictures = 3000;
constexpr int LinksPerPage = 20;

QString pageName(int page)
{
    return QStringLiteral("osa%1/sivu%2.htm").arg(page % Folders).arg(page);
}

QString pictureName(int picture)
{
    return QStringLiteral("kuvat/kuva%1.gif").arg(picture);
}

// The link of slot `slot` on page `page`: mostly good, a fault now and then.
QByteArray link(int page, int slot)
{
    const int other = (page * 7 + slot * 13) % Pages;
    switch (slot % 10) {
    case 0: return "<A HREF=\"../" + pageName(other).toUtf8() + "#kohta\">sivu</A>";
    case 1: return "<A HREF=\"/" + pageName(other).toUtf8() + "\">sivu</A>";
    case 2: return "<A HREF=\"http://example.com/" + QByteArray::number(other) + "\">ulos</A>";
    case 3:
        // One page in fifty links a page that was never made.
        return page % 50 == 0 ? QByteArray("<A HREF=\"puuttuu.htm\">rikki</A>")
                              : QByteArray("<A HREF=\"#kohta\">ylos</A>");
    default: return "<IMG SRC=\"../" + pictureName((page * 3 + slot) % Pictures).toUtf8() + "\" ALT=\"kuva\">";
    }
}

QByteArray pageText(int page)
{
    QByteArray text = "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">\n<HTML><HEAD>\n"
                      "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=iso-8859-1\">\n"
                      "<TITLE>Sivu</TITLE></HEAD>\n<BODY>\n<H1><A NAME=\"kohta\">Otsikko</A></H1>\n";
    for (int slot = 0; slot < LinksPerPage; ++slot)
        text += "<P>Kappale, jossa on teksti\xe4 ja linkki: " + link(page, slot) + "</P>\n";
    return text + "</BODY></HTML>\n";
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

bool makeSite(const QString &root)
{
    QDir folder(root);
    bool ok = folder.mkpath(QStringLiteral("kuvat"));
    for (int i = 0; i < Folders; ++i)
        ok = ok && folder.mkpath(QStringLiteral("osa%1").arg(i));
    for (int picture = 0; picture < Pictures && ok; ++picture)
        ok = writeFile(folder.filePath(pictureName(picture)), QByteArray("GIF89a"));
    for (int page = 0; page < Pages && ok; ++page)
        ok = writeFile(folder.filePath(pageName(page)), pageText(page));
    return ok;
}

// Forgets the peak resident size so far, so the next peak is the check's.
void resetPeakMemory()
{
    QFile clearRefs(QStringLiteral("/proc/self/clear_refs"));
    if (clearRefs.open(QIODevice::WriteOnly))
        clearRefs.write("5");
}

double processorSeconds()
{
    return Bench::nanoseconds(CLOCK_PROCESS_CPUTIME_ID) / 1e9;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir site;
    if (!site.isValid() || !makeSite(site.path())) {
        std::fprintf(stderr, "bench_sitecheck: could not write the site under %s\n", qPrintable(site.path()));
        return 1;
    }
    const long residentBefore = Bench::statusKilobytes("VmRSS");
    resetPeakMemory();

    double first = 0, best = 1e9, processorBest = 1e9;
    qsizetype problems = 0, findings = 0;
    for (int run = 0; run < 5; ++run) {
        QElapsedTimer timer;
        const double processorAtStart = processorSeconds();
        timer.start();
        const QList<SiteCheck::Finding> found = SiteCheck::checkSite(site.path());
        const double seconds = timer.nsecsElapsed() / 1e9;
        processorBest = std::min(processorBest, processorSeconds() - processorAtStart);
        best = std::min(best, seconds);
        if (run == 0)
            first = seconds;
        findings = found.size();
        problems = SiteCheck::problemLines(found).size();
    }
    const long peak = Bench::statusKilobytes("VmHWM");

    std::printf("site: %d pages in %d folders, %d pictures, %d links a page\n", Pages, Folders, Pictures, LinksPerPage);
    std::printf("findings: %lld (problems %lld, the rest outside links)\n", static_cast<long long>(findings),
                static_cast<long long>(problems));
    std::printf("check, first: %.3f s\n", first);
    std::printf("check, best of 5: %.3f s (processor %.3f s)\n", best, processorBest);
    std::printf("peak resident memory during the checks: %.1f MB (%.1f MB before them)\n", peak / 1024.0,
                residentBefore / 1024.0);
    return 0;
}
