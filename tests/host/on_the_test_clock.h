// Refuses to go on outside tests/support/test_system.py: without the shim and the
// private bus, setting the clock would set the machine's own.
#pragma once

#include <QtGlobal>
#include <dlfcn.h>

namespace daywheel::test {

inline void refuseToRunOnTheRealClock(const char *program)
{
    if (!dlsym(RTLD_DEFAULT, "daywheel_timeshift_offset_ns") || !qEnvironmentVariableIsSet("DAYWHEEL_TIMESHIFT_FILE") ||
        !qEnvironmentVariableIsSet("DBUS_SYSTEM_BUS_ADDRESS"))
        qFatal("%s runs only inside tests/support/test_system.py (shim and private bus)", program);
}

}  // namespace daywheel::test
