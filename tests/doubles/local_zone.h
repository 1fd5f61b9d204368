// The local time zone a test runs in, for the rest of a scope: TZ is set and
// read again by the C library, then put back as it was.
#pragma once

#include <QByteArray>
#include <ctime>

namespace daywheel::test {

class LocalZone {
public:
    explicit LocalZone(const QByteArray &zone) : m_before(qgetenv("TZ")), m_wasSet(qEnvironmentVariableIsSet("TZ"))
    {
        qputenv("TZ", zone);
        tzset();
    }
    ~LocalZone()
    {
        if (m_wasSet)
            qputenv("TZ", m_before);
        else
            qunsetenv("TZ");
        tzset();
    }
    LocalZone(const LocalZone &) = delete;
    LocalZone &operator=(const LocalZone &) = delete;

private:
    const QByteArray m_before;
    const bool m_wasSet;
};

}  // namespace daywheel::test
