#!/usr/bin/python3
"""Sets the clock as timedated alone is asked to, with no program in between: the
reference the policy table holds the program to. As timedatectl would, each call
lets timedated prompt. With automatic time on: SetTime is refused, SetNTP(false)
turns it off, and SetTime follows once timedated reads NTP off.

    timedated_alone.py date|time

date: 12 March 2005 at the time of day now; time: 7:30:00 on today's date, both
local to TZ. Prints {"calls": [[member, error or null], ...]} on stdout. Run it
inside tests/support/test_system.py, under its shim, as the caller to be judged.
"""
import datetime
import json
import os
import sys
import time
import zoneinfo

import dbus

TIMEDATE1, PATH = "org.freedesktop.timedate1", "/org/freedesktop/timedate1"
AUTOMATIC_SYNC = "org.freedesktop.timedate1.AutomaticTimeSyncEnabled"
# As long as the program waits for automatic time to go off.
TURN_OFF_TIME = 30.0
CALL_TIMEOUT = 120.0


def target(action):
    zone = zoneinfo.ZoneInfo(os.environ.get("TZ", "UTC"))
    now = datetime.datetime.now(zone)
    if action == "date":
        return now.replace(year=2005, month=3, day=12)
    return now.replace(hour=7, minute=30, second=0, microsecond=0)


def main():
    action = sys.argv[1]
    if action not in ("date", "time") or "DAYWHEEL_TIMESHIFT_FILE" not in os.environ:
        sys.exit(__doc__)
    bus = dbus.bus.BusConnection(os.environ["DBUS_SYSTEM_BUS_ADDRESS"])
    timedated = bus.get_object(TIMEDATE1, PATH)
    calls = []

    def call(member, *args):
        try:
            timedated.get_dbus_method(member, TIMEDATE1)(*args, True, timeout=CALL_TIMEOUT)
            calls.append([member, None])
        except dbus.exceptions.DBusException as e:
            calls.append([member, e.get_dbus_name()])
        return calls[-1][1]

    def set_time():
        return call("SetTime", dbus.Int64(round(target(action).timestamp() * 1_000_000)), False)

    if set_time() == AUTOMATIC_SYNC and call("SetNTP", False) is None:
        deadline = time.monotonic() + TURN_OFF_TIME
        while time.monotonic() < deadline:
            if not timedated.Get(TIMEDATE1, "NTP", dbus_interface="org.freedesktop.DBus.Properties") \
                    and set_time() != AUTOMATIC_SYNC:
                break
            time.sleep(0.1)
    print(json.dumps({"calls": calls}))


if __name__ == "__main__":
    main()
