// The image browser: previewing a large JPEG against Qt's image reader alone,
// listing a folder of 5,000 pictures, and the memory after previewing 200
// different pictures one after another.
#include "BenchSupport.h"

#include "markup/Kuvad.h"
#include "moduleapi/NViewLibApi.h"
#include "platform/Modules.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QListWidget>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>
#include <vector>

namespace {

// A picture with detail everywhere, so the decoder has real work.
QImage detailedPicture(int width, int height, int seed)
{
    QImage picture(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        auto *line = reinterpret_cast<QRgb *>(picture.scanLine(y));
        for (int x = 0; x < width; ++x)
            line[x] = qRgb((x * 7 + seed) & 0xFF, (y * 5 + x * seed) & 0xFF, (x ^ y) & 0xFF);
    }
    return picture;
}

double millisecondsOf(const std::function<void()> &run)
{
    QElapsedTimer timer;
    timer.start();
    run();
    return timer.nsecsElapsed() / 1e6;
}

// Until the picture is on screen: it is decoded in a thread of its own.
void select(TKuvanKatseDlg &browser, const QString &name)
{
    browser.FileListBox1->setCurrentItem(browser.FileListBox1->findItems(name, Qt::MatchExactly).constFirst());
    while (browser.isDecoding())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    browser.Image1->repaint();
}

// The decoder alone on files that are no GIF or JPEG it can afford: each
// should be refused within a second.
void hostileFiles()
{
    Modules::Module decoder(QString::fromLatin1(NViewLibModule::ModuleName));
    const auto load = decoder.resolve<NViewLibModule::LoadFunction>(NViewLibModule::ExportName);
    QTemporaryDir folder;
    QFile huge(folder.filePath("valtava.jpg"));
    huge.open(QIODevice::WriteOnly);
    huge.resize(qint64(1200) << 20);
    huge.close();
    QFile::link(QStringLiteral("/dev/zero"), folder.filePath("nolla.jpg"));
    const QString corpus = QStringLiteral(KELMIKO_PICTURE_CORPUS "/");
    for (const QString &path : {corpus + "svgz-bomb-named.gif", corpus + "circles-8000.jpg", corpus + "gif-8192.gif",
                                folder.filePath("valtava.jpg"), folder.filePath("nolla.jpg")}) {
        QImage *picture = nullptr;
        const double ms = millisecondsOf([&] { picture = load(QFile::encodeName(path).constData(), 0); });
        std::printf("Refusing %s: %.1f ms, %s (goal < 1000 ms, no picture)\n", qPrintable(QFileInfo(path).fileName()),
                    ms, picture ? "a picture" : "no picture");
        delete picture;
    }
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Modules::setDirectory(QStringLiteral(KELMIKO_MODULE_DIR));
    TKuvanKatseDlg browser;
    browser.resize(900, 700);
    browser.show();

    // 1. A 4000 x 3000 JPEG: click to picture on screen, against the reader alone.
    QTemporaryDir large;
    const QString path = large.filePath("iso.jpg");
    detailedPicture(4000, 3000, 3).save(path, "JPG", 90);
    QImage blank(1, 1, QImage::Format_RGB32);
    blank.save(large.filePath("pieni.jpg"));
    browser.SetDirectory(large.path());
    std::vector<double> reader, preview;
    for (int round = 0; round < 7; ++round) {
        reader.push_back(millisecondsOf([&] { QImageReader(path).read(); }));
        select(browser, "pieni.jpg");
        preview.push_back(millisecondsOf([&] { select(browser, "iso.jpg"); }));
    }
    const double readerMs = Bench::median(reader), previewMs = Bench::median(preview);
    std::printf("4000x3000 JPEG: reader alone %.1f ms, preview %.1f ms, ratio %.2f (goal <= 1.20)\n", readerMs,
                previewMs, previewMs / readerMs);

    // 2. A folder of 5,000 pictures.
    QTemporaryDir many;
    for (int i = 0; i < 5000; ++i) {
        QFile file(
            many.filePath(QStringLiteral("kuva%1.%2").arg(i, 4, 10, QLatin1Char('0')).arg(i % 2 ? "gif" : "JPG")));
        file.open(QIODevice::WriteOnly);
    }
    std::vector<double> listing;
    for (int round = 0; round < 7; ++round)
        listing.push_back(millisecondsOf([&] {
            browser.SetDirectory(many.path());
            browser.FileListBox1->repaint();
        }));
    std::printf("Folder of %d pictures listed: %.1f ms (goal < 150)\n", browser.FileListBox1->count(),
                Bench::median(listing));

    // 3. Memory over 200 different pictures.
    QTemporaryDir two;
    for (int i = 0; i < 200; ++i)
        detailedPicture(1600, 1200, i)
            .save(two.filePath(QStringLiteral("k%1.jpg").arg(i, 3, 10, QLatin1Char('0'))), "JPG", 85);
    browser.SetDirectory(two.path());
    select(browser, "k000.jpg");
    const long first = Bench::statusKilobytes("VmRSS");
    for (int i = 1; i < 200; ++i)
        select(browser, QStringLiteral("k%1.jpg").arg(i, 3, 10, QLatin1Char('0')));
    const long last = Bench::statusKilobytes("VmRSS");
    std::printf("Memory: after the first picture %ld kB, after 200 %ld kB, growth %.1f MB (goal within 20)\n", first,
                last, (last - first) / 1024.0);

    hostileFiles();
    return 0;
}
