// On Wayland, Qt 6.4 draws its own title bar, with maximise and minimise whatever the
// window's flags. A maximised window must take the size the compositor gives it, which
// a fixed-size window cannot: Weston then ends the program's connection (a protocol
// error, exit 1) and mutter moves the window to the top left. This keeps a fixed-size
// window out of the maximised and full-screen states.
#pragma once

class QWidget;

namespace daywheel {

// Once `window` has been shown: on Wayland, a request for the maximised or full-screen
// state (the title bar's button, a double click on it) is taken back in the same
// message to the compositor, before it answers. Elsewhere the window manager follows
// the window's fixed size and nothing is needed.
void keepFixedWindowNormal(QWidget &window);

}  // namespace daywheel
