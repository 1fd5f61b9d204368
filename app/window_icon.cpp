#include "app/window_icon.h"

#include "system/built_pixels.h"

#include <QGuiApplication>
#include <QPixmap>

namespace daywheel {

QIcon windowIcon()
{
    if (qApp->devicePixelRatio() == 1) {
        QIcon drawn;
        for (const int size : {16, 32, 64, 128}) {
            const QImage pixels = builtPixels(QStringLiteral(":/icons/daywheel_%1.pixels").arg(size),
                                              QImage::Format_ARGB32_Premultiplied);
            if (pixels.size() != QSize(size, size))
                return QIcon(QStringLiteral(":/icons/daywheel.svg"));
            drawn.addPixmap(QPixmap::fromImage(pixels));
        }
        return drawn;
    }
    return QIcon(QStringLiteral(":/icons/daywheel.svg"));
}

}  // namespace daywheel
