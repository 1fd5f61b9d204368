#include "setting/clock_setting.h"

#include "controls/message_box.h"
#include "setting/clock_refusals.h"
#include "setting/settable_clock.h"

namespace daywheel {

ClockSetting::ClockSetting(SettableClock &clock, MessageBox &messages) : m_clock(clock), m_messages(messages) {}

bool ClockSetting::set(QWidget *owner, const ClockRequest &request)
{
    const SettingInProgress::Held held(m_inProgress);
    // A box the end closed, or would open, is said on stderr.
    const auto tell = [&](const QString &text) {
        if (!m_inProgress.ending())
            m_messages.show(owner, text);
        if (m_inProgress.ending())
            m_inProgress.sayOnStderr(text);
    };

    SetClockResult result = m_clock.setClock(request);
    bool turnedOff = false;
    if (result.outcome == SetClockResult::Outcome::AutomaticSyncOn) {
        if (m_inProgress.ending()
            || !m_messages.ask(owner, automaticSyncQuestion(), GoAhead(QStringLiteral("Turn off and set")),
                               LeaveAsIs(QStringLiteral("Cancel")))) {
            if (m_inProgress.ending())  // the question went unanswered, or was closed by the end
                m_inProgress.sayOnStderr(clockLeftAsIs());
            return false;
        }
        result = m_clock.turnOffAutomaticSyncAndSet(request);
        if (result.outcome == SetClockResult::Outcome::AutomaticSyncOn)  // it came back on at once
            result = SetClockResult::refused(automaticSyncRefusal());
        turnedOff = result.ok();
    }
    // A refusal's reason, or what a success must still say (the clock was set, but its answer lost).
    if (!result.reason.isEmpty())
        tell(result.reason);
    if (turnedOff)  // so that the user knows how to have it back
        tell(automaticSyncTurnedOff());
    else if (result.ok() && result.reason.isEmpty() && m_inProgress.ending())
        m_inProgress.sayOnStderr(clockSetAsAsked());
    return result.ok();
}

}  // namespace daywheel
