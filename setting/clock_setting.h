// Setting the clock as the user asked, with the one question the system may
// raise: automatic time synchronisation is on; turn it off and set the clock?
#pragma once

#include "setting/setting_in_progress.h"

class QString;
class QWidget;

namespace daywheel {

class MessageBox;
class SettableClock;
struct ClockRequest;
struct SetClockResult;

// One for each window, which hands it to each half that sets the clock.
class ClockSetting {
public:
    ClockSetting(SettableClock &clock, MessageBox &messages);

    // True when the clock was set. Every refusal is one message in `owner`'s box,
    // and so is the note that automatic time synchronisation was turned off for it;
    // a program that is closing shows nothing.
    bool set(QWidget *owner, const ClockRequest &request);

    // True while set runs: no second setting may start inside it.
    bool inProgress() const { return m_inProgress.isOn(); }

    // Whether the window is setting the clock, for the end signals and for a test.
    SettingInProgress &guard() { return m_inProgress; }

private:
    enum class AfterTurningOff { No, Yes };

    bool userTurnsAutomaticSyncOff(QWidget *owner);
    bool tell(QWidget *owner, SetClockResult result, AfterTurningOff after);
    void say(QWidget *owner, const QString &text);

    SettableClock &m_clock;
    MessageBox &m_messages;
    SettingInProgress m_inProgress;
};

}  // namespace daywheel
