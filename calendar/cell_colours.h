// The fixed colours of the day cells: normal, today's highlight, the mark.
#pragma once

#include <QColor>

namespace daywheel::cell_colours {
inline const QColor kWhite{0xFF, 0xFF, 0xFF};
inline const QColor kBlack{0x00, 0x00, 0x00};
inline const QColor kBlue{0x00, 0x00, 0xFF};
inline const QColor kRed{0xFF, 0x00, 0x00};
}  // namespace daywheel::cell_colours
