/*
 * Builds the icon from ready-made pixels at a device pixel ratio of exactly 1, otherwise from the
 * SVG.
 */
#include "app/window_icon.h"

#include "system/built_pixels.h"

#include <QGuiApplication>
#include <QPixmap>
#include <utility>

namespace daywheel {

QIcon windowIcon()
{
    // qApp is null until the application is constructed, so call this after it.
    if (qApp->devicePixelRatio() == 1) {
        QIcon drawn;
        for (const int size : {16, 32, 64, 128}) {
            QImage pixels = builtPixels(QStringLiteral(":/icons/daywheel_%1.pixels").arg(size),
                                        QImage::Format_ARGB32_Premultiplied);
            // One picture of the wrong size, a null image included, discards the whole set for the
            // SVG.
            if (pixels.size() != QSize(size, size))
                return QIcon(QStringLiteral(":/icons/daywheel.svg"));
            drawn.addPixmap(QPixmap::fromImage(std::move(pixels)));  // on the resource's bytes, no copy
        }
        return drawn;
    }
    return QIcon(QStringLiteral(":/icons/daywheel.svg"));
}

}  // namespace daywheel
