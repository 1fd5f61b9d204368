// SIGTERM (a session that ends sends it), SIGINT and SIGHUP, taken in the event
// loop rather than where they strike, so that setting the clock is never cut in two.
#pragma once

namespace daywheel {

// From now on each of the three reaches endOnceSettled (setting/clock_setting.h).
void endOnSignalsOnceSettled();

}  // namespace daywheel
