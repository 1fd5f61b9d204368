// Qt's start of its windowing platform. Where it cannot start (no display, a
// display that does not answer) Qt aborts with a core dump after a screenful of
// text; between these two calls that becomes one line and exit status 1. What Qt
// says meanwhile is held back, and passed on once the platform has started.
#pragma once

namespace daywheel {

void watchPlatformStart();
void platformStarted();

}  // namespace daywheel
