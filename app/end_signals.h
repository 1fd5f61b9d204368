// SIGTERM (a session that ends sends it), SIGINT and SIGHUP, taken in the event
// loop rather than where they strike, so that setting the clock is never cut in two.
#pragma once

namespace daywheel {

class SettingInProgress;

// From now on each of the three reaches `setting`'s endOnceSettled; it must outlive the event loop.
void endOnSignalsOnceSettled(SettingInProgress &setting);

}  // namespace daywheel
