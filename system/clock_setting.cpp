#include "system/clock_setting.h"

#include "system/clock_refusals.h"
#include "system/message_box.h"
#include "system/system_clock.h"

#include <QScopeGuard>

namespace daywheel {

namespace {

// A count, not a flag, so that the end of an inner call would not clear it for an outer one.
int g_settings = 0;  // setClockAsking calls running

}  // namespace

bool settingTheClock()
{
    return g_settings > 0;
}

bool setClockAsking(SystemClock &clock, MessageBox &messages, QWidget *owner, const ClockRequest &request)
{
    ++g_settings;
    const auto settled = qScopeGuard([] { --g_settings; });
    SetClockResult result = clock.setClock(request);
    if (result.outcome == SetClockResult::Outcome::AutomaticSyncOn) {
        if (!messages.ask(owner, automaticSyncQuestion(), GoAhead(QStringLiteral("Turn off and set")),
                          LeaveAsIs(QStringLiteral("Cancel"))))
            return false;
        result = clock.turnOffAutomaticSyncAndSet(request);
        if (result.outcome == SetClockResult::Outcome::AutomaticSyncOn)  // it came back on at once
            result = SetClockResult::refused(automaticSyncRefusal());
        if (result.ok())  // so that the user knows how to have it back
            messages.show(owner, automaticSyncTurnedOff());
    }
    // A refusal's reason, or what a success must still say (the clock was set, but its answer lost).
    if (!result.reason.isEmpty())
        messages.show(owner, result.reason);
    return result.ok();
}

}  // namespace daywheel
