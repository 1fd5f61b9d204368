// Pictures decoded or drawn at build time (assets/) and built in uncompressed: the
// image refers to the resource's bytes, so nothing is decoded or copied at start-up.
#pragma once

#include <QImage>
#include <QString>

namespace daywheel {

// The picture in resource `path` ("DWPX", then width, height and bytes per line as
// 32-bit little-endian numbers, then the lines), in `format`, 4 bytes a pixel; a null
// image if the resource is missing, compressed or too short for its size.
QImage builtPixels(const QString &path, QImage::Format format);

}  // namespace daywheel
