#include "setting/clock_setting.h"

#include "setting/clock_refusals.h"
#include "controls/message_box.h"
#include "setting/settable_clock.h"

#include <QScopeGuard>
#include <csignal>
#include <cstdio>
#include <cstring>

namespace daywheel {

namespace {

int g_settings = 0;   // setClockAsking calls running
int g_endSignal = 0;  // the signal the program is to end by once they have

[[noreturn]] void endBySignal(int signal)
{
    std::fflush(stderr);
    std::signal(signal, SIG_DFL);
    std::raise(signal);
    std::_Exit(128 + signal);  // a signal that does not end a program when raised
}

// What a box would have said, as one line on stderr, since no one may be there to read a box.
void sayOnStderr(const QString &text)
{
    const char *name = sigabbrev_np(g_endSignal);
    std::fprintf(stderr, "daywheel: SIG%s: %s\n", name ? name : "?",
                 qPrintable(text.simplified()));
}

}  // namespace

bool settingTheClock()
{
    return g_settings > 0;
}

void endOnceSettled(int signal)
{
    if (!settingTheClock())
        endBySignal(signal);
    if (!g_endSignal)
        g_endSignal = signal;
    closeOpenBoxes();
}

bool setClockAsking(SettableClock &clock, MessageBox &messages, QWidget *owner, const ClockRequest &request)
{
    ++g_settings;
    const auto settled = qScopeGuard([] {
        if (--g_settings == 0 && g_endSignal)
            endBySignal(g_endSignal);
    });
    // A box the end closed, or would open, is said on stderr.
    const auto tell = [&](const QString &text) {
        if (!g_endSignal)
            messages.show(owner, text);
        if (g_endSignal)
            sayOnStderr(text);
    };

    SetClockResult result = clock.setClock(request);
    bool turnedOff = false;
    if (result.outcome == SetClockResult::Outcome::AutomaticSyncOn) {
        if (g_endSignal
            || !messages.ask(owner, automaticSyncQuestion(), GoAhead(QStringLiteral("Turn off and set")),
                             LeaveAsIs(QStringLiteral("Cancel")))) {
            if (g_endSignal)  // the question went unanswered, or was closed by the end
                sayOnStderr(clockLeftAsIs());
            return false;
        }
        result = clock.turnOffAutomaticSyncAndSet(request);
        if (result.outcome == SetClockResult::Outcome::AutomaticSyncOn)  // it came back on at once
            result = SetClockResult::refused(automaticSyncRefusal());
        turnedOff = result.ok();
    }
    // A refusal's reason, or what a success must still say (the clock was set, but its answer lost).
    if (!result.reason.isEmpty())
        tell(result.reason);
    if (turnedOff)  // so that the user knows how to have it back
        tell(automaticSyncTurnedOff());
    else if (result.ok() && result.reason.isEmpty() && g_endSignal)
        sayOnStderr(clockSetAsAsked());
    return result.ok();
}

}  // namespace daywheel
