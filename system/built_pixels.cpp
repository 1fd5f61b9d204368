/*
 * Checks the 16-byte header of a built-in picture, then wraps the lines behind it in an image that
 * borrows the resource's bytes.
 */
#include "system/built_pixels.h"

#include <QResource>
#include <QtEndian>
#include <cstring>

namespace daywheel {

QImage builtPixels(const QString &path, QImage::Format format)
{
    const QResource resource(path);
    const auto *bytes = resource.data();
    const qint64 size = resource.size();
    if (!bytes || resource.compressionAlgorithm() != QResource::NoCompression || size < 16 ||
        std::memcmp(bytes, "DWPX", 4) != 0)
        return {};
    const quint32 width = qFromLittleEndian<quint32>(bytes + 4);
    const quint32 height = qFromLittleEndian<quint32>(bytes + 8);
    const quint32 bytesPerLine = qFromLittleEndian<quint32>(bytes + 12);
    // Lines may be padded but not short: 10 by 10 pixels at 40 bytes a line need 400 bytes after
    // the header, 416 in all.
    if (bytesPerLine < width * 4 || size - 16 < qint64(bytesPerLine) * height)
        return {};
    const QImage mapped(bytes + 16, int(width), int(height), int(bytesPerLine), format);
    // rcc keeps no alignment for the bytes; a picture that lands unaligned is copied once.
    return reinterpret_cast<quintptr>(bytes + 16) % alignof(quint32) == 0 ? mapped : mapped.copy();
}

}  // namespace daywheel
