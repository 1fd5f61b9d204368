// A clock the tests set and step; setting it records what the window asked for.
#pragma once

#include "system/clock_refusals.h"
#include "system/system_clock.h"

#include <QList>
#include <cerrno>

namespace daywheel::test {

class FakeClock final : public SystemClock {
public:
    explicit FakeClock(QDateTime start) : m_now(std::move(start)) {}

    QDateTime now() const override { return m_now; }
    SetClockResult setDateTime(const QDateTime &local) override
    {
        requests.append(local);
        if (!local.isValid())  // a local time the zone skips, as the host clock refuses it
            return {false, refusalForErrno(EINVAL)};
        if (!refusal.isEmpty())
            return {false, refusal};
        m_now = local;
        return {};
    }

    void set(const QDateTime &now) { m_now = now; }
    void advance(qint64 ms) { m_now = m_now.addMSecs(ms); }

    QList<QDateTime> requests;  // every setDateTime, refused or not
    QString refusal;            // non-empty: refuse with this reason

private:
    QDateTime m_now;
};

}  // namespace daywheel::test
