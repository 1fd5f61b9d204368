// The unit the window is designed in: twips, 15 to a logical pixel at 96 dots per inch.
#pragma once

#include <QRect>

namespace daywheel {

inline constexpr int kTwipsPerPixel = 15;

constexpr QRect twipsToPixels(const QRect &twips)
{
    return {twips.x() / kTwipsPerPixel, twips.y() / kTwipsPerPixel, twips.width() / kTwipsPerPixel,
            twips.height() / kTwipsPerPixel};
}

}  // namespace daywheel
