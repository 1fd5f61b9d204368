#include "system/clock_setting.h"

#include "system/clock_refusals.h"
#include "system/message_box.h"
#include "system/system_clock.h"

namespace daywheel {

bool setClockAsking(SystemClock &clock, MessageBox &messages, QWidget *owner, const ClockRequest &request)
{
    SetClockResult result = clock.setClock(request);
    if (result.outcome == SetClockResult::Outcome::AutomaticSyncOn) {
        if (!messages.ask(owner, automaticSyncQuestion(), QStringLiteral("Turn off and set"),
                          QStringLiteral("Cancel")))
            return false;
        result = clock.turnOffAutomaticSyncAndSet(request);
        if (result.outcome == SetClockResult::Outcome::AutomaticSyncOn)  // it came back on at once
            result = SetClockResult::refused(automaticSyncRefusal());
    }
    if (result.outcome == SetClockResult::Outcome::Refused)
        messages.show(owner, result.reason);
    return result.ok();
}

}  // namespace daywheel
