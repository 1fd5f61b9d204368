// The icon every window of the program shows in a title bar and a task switcher.
#pragma once

#include <QIcon>

namespace daywheel {

// X11 window managers take it from the window (_NET_WM_ICON): Qt gives every size the
// icon has, or, for a drawing, the drawing at 16, 32, 64 and 128 pixels. On screens of
// one device pixel per pixel those four come drawn from the SVG at build time, so that
// no SVG engine is loaded and nothing is drawn at start-up; elsewhere the SVG is drawn.
QIcon windowIcon();

}  // namespace daywheel
