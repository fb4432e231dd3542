// Renders the module's vector pictures to PNG at build time: NAME.png at the
// picture's own size and NAME@2x.png at twice that, for dense screens.
//   render_art OUTPUT_FOLDER PICTURE.svg...
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

namespace {

bool render(QSvgRenderer &picture, int scale, const QString &target)
{
    QImage image(picture.defaultSize() * scale, QImage::Format_ARGB32_Premultiplied);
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

} // namespace

int main(int argc, char *argv[])
{
    // Text in the pictures needs the font database, which needs a platform.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList arguments = app.arguments().mid(1);
    if (arguments.size() < 2) {
        std::fprintf(stderr, "usage: render_art OUTPUT_FOLDER PICTURE.svg...\n");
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
        if (!render(picture, 1, output.filePath(name + QStringLiteral(".png")))
            || !render(picture, 2, output.filePath(name + QStringLiteral("@2x.png"))))
            return 1;
    }
    return 0;
}
