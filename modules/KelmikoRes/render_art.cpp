// Renders the module's vector pictures to PNG at build time: NAME.png at the
// picture's own size and NAME@2x.png at twice that, for dense screens. With
// --early-splash, also writes the first picture as the launcher's raw early
// splash (launcher.cpp reads it): "KSPLASH1", width and height as 32-bit
// little-endian numbers, then the pixels row by row as B, G, R, 255. With
// --sizes, writes NAME-SIZE.png square at each of the given sizes instead
// (an application icon for the desktop's icon theme).
//   render_art [--early-splash FILE | --sizes 16,32,...] OUTPUT_FOLDER PICTURE.svg...
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

namespace {

bool render(QSvgRenderer &picture, QSize size, const QString &target)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    picture.render(&painter);
    painter.end();
    if (image.save(target, "PNG"))
        return true;
    std::fprintf(stderr, "render_art: cannot write %s\n", qPrintable(target));
    return false;
}

bool writeEarlySplash(QSvgRenderer &picture, const QString &target)
{
    QImage image(picture.defaultSize(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    picture.render(&painter);
    painter.end();
    QByteArray bytes("KSPLASH1");
    for (const quint32 number : {quint32(image.width()), quint32(image.height())}) {
        for (int shift = 0; shift < 32; shift += 8)
            bytes.append(char((number >> shift) & 0xff));
    }
    for (int y = 0; y < image.height(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            for (const int channel : {qBlue(row[x]), qGreen(row[x]), qRed(row[x]), 0xff})
                bytes.append(char(channel));
    }
    QFile file(target);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size())
        return true;
    std::fprintf(stderr, "render_art: cannot write %s\n", qPrintable(target));
    return false;
}

} // namespace

int main(int argc, char *argv[])
{
    // Text in the pictures needs the font database, which needs a platform.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QStringList arguments = app.arguments().mid(1);
    QString earlySplash;
    QList<int> sizes;
    if (arguments.value(0) == QStringLiteral("--early-splash") && arguments.size() > 1) {
        earlySplash = arguments.at(1);
        arguments = arguments.mid(2);
    } else if (arguments.value(0) == QStringLiteral("--sizes") && arguments.size() > 1) {
        for (const QString &size : arguments.at(1).split(QLatin1Char(',')))
            sizes.append(size.toInt());
        arguments = arguments.mid(2);
    }
    if (arguments.size() < 2) {
        std::fprintf(stderr,
                     "usage: render_art [--early-splash FILE | --sizes 16,32,...] OUTPUT_FOLDER PICTURE.svg...\n");
        return 2;
    }
    const QDir output(arguments.first());
    for (const QString &source : arguments.mid(1)) {
        QSvgRenderer picture(source);
        if (!picture.isValid() || picture.defaultSize().isEmpty()) {
            std::fprintf(stderr, "render_art: %s is not a picture QtSvg can draw\n", qPrintable(source));
            return 1;
        }
        const QString name = QFileInfo(source).completeBaseName();
        if (!sizes.isEmpty()) {
            for (const int size : sizes) {
                const QString target = output.filePath(QStringLiteral("%1-%2.png").arg(name).arg(size));
                if (size <= 0 || !render(picture, QSize(size, size), target))
                    return 1;
            }
            continue;
        }
        if (!render(picture, picture.defaultSize(), output.filePath(name + QStringLiteral(".png")))
            || !render(picture, picture.defaultSize() * 2, output.filePath(name + QStringLiteral("@2x.png"))))
            return 1;
        if (!earlySplash.isEmpty() && !writeEarlySplash(picture, earlySplash))
            return 1;
        earlySplash.clear();
    }
    return 0;
}
