// Makes pictures into the pixels the program shows, once, at build time: the program
// then maps them from its resources (system/built_pixels.h) instead of loading a
// decoder or a drawing engine and decoding or drawing them at every start.
//   built_pixels picture INPUT.jpg OUTPUT     decoded by Qt's own JPEG reader, RGB32
//   built_pixels icon INPUT.svg SIZE OUTPUT   drawn at SIZE x SIZE pixels by Qt's SVG icon
//                                             engine, as QIcon::pixmap draws it at one device
//                                             pixel per pixel; ARGB32, premultiplied
// Output: "DWPX", width, height and bytes per line as 32-bit little-endian numbers,
// then the lines.
#include <QFile>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <cstdio>
#include <cstring>

namespace {

int write(const QImage &picture, const char *path)
{
    // Written aside and renamed into place: a parallel build may run this twice at once
    // (the resource compiler and the code generator each ask for the file).
    QSaveFile out(QString::fromLocal8Bit(path));
    if (!out.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "built_pixels: cannot write %s\n", path);
        return 1;
    }
    out.write("DWPX", 4);
    for (const qint64 n : {qint64(picture.width()), qint64(picture.height()), qint64(picture.bytesPerLine())}) {
        const quint32 le = qToLittleEndian(quint32(n));
        out.write(reinterpret_cast<const char *>(&le), sizeof le);
    }
    out.write(reinterpret_cast<const char *>(picture.constBits()), picture.sizeInBytes());
    return out.commit() ? 0 : 1;
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc == 4 && std::strcmp(argv[1], "picture") == 0) {
        const QImage picture = QImage(QString::fromLocal8Bit(argv[2])).convertToFormat(QImage::Format_RGB32);
        if (picture.isNull()) {
            std::fprintf(stderr, "built_pixels: cannot read %s\n", argv[2]);
            return 1;
        }
        return write(picture, argv[3]);
    }
    if (argc == 5 && std::strcmp(argv[1], "icon") == 0) {
        // The icon is drawn as the program's QIcon draws it on a screen at scale 1, by a
        // GUI application with a runtime directory of its own (a build has none).
        qputenv("QT_QPA_PLATFORM", "offscreen");
        for (const char *scaling : {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_ENABLE_HIGHDPI_SCALING"})
            qunsetenv(scaling);
        const QTemporaryDir runtime;
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
        int guiArgc = 1;
        QGuiApplication app(guiArgc, argv);
        const int size = std::atoi(argv[3]);
        const QImage icon = QIcon(QString::fromLocal8Bit(argv[2])).pixmap(QSize(size, size)).toImage();
        if (icon.isNull() || icon.size() != QSize(size, size)) {
            std::fprintf(stderr, "built_pixels: cannot draw %s at %d pixels\n", argv[2], size);
            return 1;
        }
        return write(icon.convertToFormat(QImage::Format_ARGB32_Premultiplied), argv[4]);
    }
    std::fprintf(stderr, "usage: %s picture INPUT.jpg OUTPUT | icon INPUT.svg SIZE OUTPUT\n", argv[0]);
    return 2;
}
