// A clock the tests set and step; setting it records what the window asked for.
#pragma once

#include "system/clock_refusals.h"
#include "system/system_clock.h"

#include <QList>

namespace daywheel::test {

class FakeClock final : public SystemClock {
public:
    explicit FakeClock(QDateTime start) : m_now(std::move(start)) {}

    QDateTime now() const override { return m_now; }

    SetClockResult setClock(const ClockRequest &request) override
    {
        const QDateTime local = request.target(m_now);
        requests.append(local);
        if (!local.isValid())  // a local time the zone skips, as the host clock refuses it
            return SetClockResult::refused(skippedTimeOfDay());
        if (automaticSync)
            return {SetClockResult::Outcome::AutomaticSyncOn, {}};
        if (!refusal.isEmpty())
            return SetClockResult::refused(refusal);
        m_now = local;
        return {};
    }

    SetClockResult turnOffAutomaticSyncAndSet(const ClockRequest &request) override
    {
        ++automaticSyncTurnedOff;
        if (!turnOffRefusal.isEmpty())
            return SetClockResult::refused(turnOffRefusal);
        automaticSync = false;
        return setClock(request);
    }

    void set(const QDateTime &now) { m_now = now; }
    void advance(qint64 ms) { m_now = m_now.addMSecs(ms); }

    QList<QDateTime> requests;       // every date and time asked for, refused or not
    QString refusal;                 // non-empty: refuse with this reason
    bool automaticSync = false;      // on: the system keeps its own time
    QString turnOffRefusal;          // non-empty: turning automatic time off is refused so
    int automaticSyncTurnedOff = 0;  // how often the window asked to turn it off

private:
    QDateTime m_now;
};

}  // namespace daywheel::test
