// Pictures decoded or drawn at build time (assets/) and built in uncompressed: the
// image refers to the resource's bytes, so nothing is decoded or copied at start-up.
// Reading the face's JPEG and the icon's sizes as PNGs through Qt's image readers
// instead costs 5.9 M instructions before the first paint (6 % of them: the JPEG
// plugin and its decoding 3.1 M, the PNGs 2.9 M) and 0.9 MiB of resident memory.
#pragma once

#include <QImage>
#include <QString>

namespace daywheel {

// The picture in resource `path` ("DWPX", then width, height and bytes per line as
// 32-bit little-endian numbers, then the lines), in `format`, 4 bytes a pixel; a null
// image if the resource is missing, compressed or too short for its size.
QImage builtPixels(const QString &path, QImage::Format format);

}  // namespace daywheel
