#include "setting/clock_setting.h"

#include "controls/message_box.h"
#include "setting/clock_refusals.h"
#include "setting/settable_clock.h"

#include <QCoreApplication>

namespace daywheel {

ClockSetting::ClockSetting(SettableClock &clock, MessageBox &messages) : m_clock(clock), m_messages(messages) {}

// As the user meets it: the system is asked to set the clock (timedated has polkit
// ask for a password where the site's rules say so); where automatic time
// synchronisation is on, the user is asked whether to turn it off; polkit is asked
// beforehand for both calls; automatic time goes off; once it reads back off, the
// clock is set; and the user is told what happened.
bool ClockSetting::set(QWidget *owner, const ClockRequest &request)
{
    const SettingInProgress::Held held(m_inProgress);
    SetClockResult result = m_clock.setClock(request);
    if (result.outcome != SetClockResult::Outcome::AutomaticSyncOn)
        return tell(owner, result, AfterTurningOff::No);
    if (!userTurnsAutomaticSyncOff(owner))
        return false;
    {
        const std::unique_ptr<AutomaticSyncOff> off = m_clock.automaticSyncOff();
        result = off->askPolkit();
        if (result.ok())
            result = off->turnOff();
        if (result.ok())
            result = off->setOnceOff(request);
    }  // a close request held since turnOff is carried out once no box is open
    return tell(owner, result, AfterTurningOff::Yes);
}

// A program that is ending asks nothing: the clock stays as it is, as stderr says.
bool ClockSetting::userTurnsAutomaticSyncOff(QWidget *owner)
{
    if (!m_inProgress.ending() && m_messages.ask(owner, automaticSyncQuestion(),
                                                 GoAhead(QCoreApplication::translate("Setting", "Turn off and set")),
                                                 LeaveAsIs(QCoreApplication::translate("Setting", "Cancel"))))
        return true;
    if (m_inProgress.ending())  // the question went unanswered, or was closed by the end
        m_inProgress.sayOnStderr(clockLeftAsIs());
    return false;
}

// A refusal's reason, or what a success must still say (the clock was set, but its
// answer lost); after automatic time went off for it, how to have that back. True
// when the clock was set.
bool ClockSetting::tell(QWidget *owner, SetClockResult result, AfterTurningOff after)
{
    if (after == AfterTurningOff::Yes && result.outcome == SetClockResult::Outcome::AutomaticSyncOn)
        result = SetClockResult::refused(automaticSyncRefusal());  // it came back on at once
    if (!result.reason.isEmpty())
        say(owner, result.reason);
    if (after == AfterTurningOff::Yes && result.ok())
        say(owner, automaticSyncTurnedOff());
    else if (result.ok() && result.reason.isEmpty() && m_inProgress.ending())
        m_inProgress.sayOnStderr(clockSetAsAsked());
    return result.ok();
}

// A box the end closed, or would open, is said on stderr.
void ClockSetting::say(QWidget *owner, const QString &text)
{
    if (!m_inProgress.ending())
        m_messages.show(owner, text);
    if (m_inProgress.ending())
        m_inProgress.sayOnStderr(text);
}

}  // namespace daywheel
