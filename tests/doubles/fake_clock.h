// A clock the tests set and step; setting it records what the window asked for.
#pragma once

#include "setting/busy_wait.h"
#include "setting/clock_refusals.h"
#include "setting/settable_clock.h"

#include <QList>
#include <QScopeGuard>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <memory>
#include <utility>

namespace daywheel::test {

class FakeClock final : public SettableClock {
public:
    explicit FakeClock(QDateTime start) : m_now(std::move(start)) {}

    QDateTime now() const override { return m_now; }

    SetClockResult setClock(const ClockRequest &request) override
    {
        const QDateTime local = request.target(m_now);
        requests.append(local);
        deepestSetting = std::max(deepestSetting, ++m_settings);
        const auto settled = qScopeGuard([this] { --m_settings; });
        if (auto during = std::exchange(whileWaiting, {}))
            waitForTheAnswerWhile(during);
        if (!local.isValid())  // a local time the zone skips, as the host clock refuses it
            return SetClockResult::refused(request.whyNoTarget());
        if (automaticSync)
            return {SetClockResult::Outcome::AutomaticSyncOn, {}};
        if (!refusal.isEmpty())
            return SetClockResult::refused(refusal);
        m_now = local;
        return {};
    }

    std::unique_ptr<AutomaticSyncOff> automaticSyncOff() override { return std::make_unique<TurningOff>(*this); }

    void set(const QDateTime &now) { m_now = now; }
    void advance(qint64 ms) { m_now = m_now.addMSecs(ms); }

    QList<QDateTime> requests;       // every date and time asked for, refused or not
    QString refusal;                 // non-empty: refuse with this reason
    bool automaticSync = false;      // on: the system keeps its own time
    QString turnOffRefusal;          // non-empty: turning automatic time off is refused so
    int automaticSyncTurnedOff = 0;  // how often the window asked to turn it off
    // Set: the next setClock waits in the program's busy wait, as the host clock waits
    // for timedated's answer, and this runs there.
    std::function<void()> whileWaiting;
    int deepestSetting = 0;  // how many setClock calls ran inside one another at most

private:
    // polkit says yes; turning automatic time off goes as turnOffRefusal says.
    class TurningOff final : public AutomaticSyncOff {
    public:
        explicit TurningOff(FakeClock &clock) : m_clock(clock) {}
        SetClockResult askPolkit() override { return {}; }
        SetClockResult turnOff() override
        {
            ++m_clock.automaticSyncTurnedOff;
            if (!m_clock.turnOffRefusal.isEmpty())
                return SetClockResult::refused(m_clock.turnOffRefusal);
            m_clock.automaticSync = false;
            return {};
        }
        SetClockResult setOnceOff(const ClockRequest &request) override { return m_clock.setClock(request); }

    private:
        FakeClock &m_clock;
    };

    static void waitForTheAnswerWhile(const std::function<void()> &during)
    {
        bool done = false;
        QTimer start;  // goes with this frame, should the wait end first
        start.setSingleShot(true);
        QObject::connect(&start, &QTimer::timeout, [&] {
            during();
            done = true;
        });
        start.start(0);
        while (!done && pauseBusy(std::chrono::milliseconds(10))) {
        }
    }

    QDateTime m_now;
    int m_settings = 0;
};

}  // namespace daywheel::test
