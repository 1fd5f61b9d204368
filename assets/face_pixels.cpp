// Decodes the clock-face JPEG once, at build time, into the pixels Image1 shows:
// the program then maps them from its resources instead of loading a JPEG
// decoder and decoding at every start. Output: "DWPX", width, height and bytes
// per line as 32-bit little-endian numbers, then the RGB32 lines.
// Usage: face_pixels INPUT.jpg OUTPUT
#include <QSaveFile>
#include <QImage>
#include <QtEndian>
#include <cstdio>

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s INPUT.jpg OUTPUT\n", argv[0]);
        return 2;
    }
    const QImage picture = QImage(QString::fromLocal8Bit(argv[1])).convertToFormat(QImage::Format_RGB32);
    if (picture.isNull()) {
        std::fprintf(stderr, "face_pixels: cannot read %s\n", argv[1]);
        return 1;
    }
    // Written aside and renamed into place: a parallel build may run this twice at once
    // (the resource compiler and the code generator each ask for the file).
    QSaveFile out(QString::fromLocal8Bit(argv[2]));
    if (!out.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "face_pixels: cannot write %s\n", argv[2]);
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
