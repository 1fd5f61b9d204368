#!/usr/bin/python3
"""Stand-in for systemd-timedated on a private test bus.

Owns org.freedesktop.timedate1 on the bus named by DBUS_SYSTEM_BUS_ADDRESS
(which must be set: this never touches a real system bus). SetTime moves the
shift file read by libdaywheel_timeshift instead of the machine's clock.
Run with /usr/bin/python3 and without the shim preloaded.
"""
import argparse
import json
import math
import os
import re
import sys

import dbus
import dbus.service
from gi.repository import GLib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import bus_service  # noqa: E402
import timeshift  # noqa: E402

NAME = "org.freedesktop.timedate1"
PATH = "/org/freedesktop/timedate1"
IFACE = NAME
PROPERTIES = "org.freedesktop.DBus.Properties"
INTROSPECTABLE = "org.freedesktop.DBus.Introspectable"
ERROR_NAME = re.compile(r"^[A-Za-z_][A-Za-z0-9_]*(\.[A-Za-z_][A-Za-z0-9_]*)+$")

# Written out by hand so that clients which introspect before calling
# (QDBusInterface does) see the properties too.
INTROSPECTION = f"""<!DOCTYPE node PUBLIC "-//freedesktop//DTD D-BUS Object Introspection 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/introspect.dtd">
<node>
  <interface name="{IFACE}">
    <property name="Timezone" type="s" access="read"/>
    <property name="LocalRTC" type="b" access="read"/>
    <property name="CanNTP" type="b" access="read"/>
    <property name="NTP" type="b" access="read"/>
    <property name="NTPSynchronized" type="b" access="read"/>
    <property name="TimeUSec" type="t" access="read"/>
    <property name="RTCTimeUSec" type="t" access="read"/>
    <method name="SetTime">
      <arg type="x" name="usec_utc" direction="in"/>
      <arg type="b" name="relative" direction="in"/>
      <arg type="b" name="interactive" direction="in"/>
    </method>
    <method name="SetNTP">
      <arg type="b" name="use_ntp" direction="in"/>
      <arg type="b" name="interactive" direction="in"/>
    </method>
  </interface>
  <interface name="{PROPERTIES}">
    <method name="Get">
      <arg type="s" name="interface_name" direction="in"/>
      <arg type="s" name="property_name" direction="in"/>
      <arg type="v" name="value" direction="out"/>
    </method>
    <method name="GetAll">
      <arg type="s" name="interface_name" direction="in"/>
      <arg type="a{{sv}}" name="properties" direction="out"/>
    </method>
    <method name="Set">
      <arg type="s" name="interface_name" direction="in"/>
      <arg type="s" name="property_name" direction="in"/>
      <arg type="v" name="value" direction="in"/>
    </method>
    <signal name="PropertiesChanged">
      <arg type="s" name="interface_name"/>
      <arg type="a{{sv}}" name="changed_properties"/>
      <arg type="as" name="invalidated_properties"/>
    </signal>
  </interface>
  <interface name="{INTROSPECTABLE}">
    <method name="Introspect">
      <arg type="s" name="xml_data" direction="out"/>
    </method>
  </interface>
</node>
"""


def dbus_error(name, message):
    return dbus.exceptions.DBusException(message, name=name)


class TimeDated(dbus.service.Object):
    def __init__(self, conn, args):
        super().__init__(conn, PATH)
        self.args = args
        self.unanswered = []  # kept so --no-reply calls stay pending, not dropped
        self.ntp = args.ntp
        self.ntp_job = None  # the pending change of NTP, as timedated's unit job: the new value
        self.answers_after_job = []  # SetNTP calls answered once that job is done

    def now_ns(self):
        if self.args.shift_file:
            return timeshift.shifted_now_ns(self.args.shift_file)
        return timeshift.real_now_ns()

    def properties(self):
        usec = self.now_ns() // 1000
        return {
            "Timezone": dbus.String(self.args.timezone),
            "LocalRTC": dbus.Boolean(False),
            "CanNTP": dbus.Boolean(True),
            "NTP": dbus.Boolean(self.ntp),
            "NTPSynchronized": dbus.Boolean(self.ntp),
            "TimeUSec": dbus.UInt64(usec),
            "RTCTimeUSec": dbus.UInt64(usec - usec % 1_000_000),  # the RTC counts whole seconds
        }

    def log(self, usec_utc, relative, interactive):
        if not self.args.log:
            return
        line = json.dumps({"usec_utc": int(usec_utc), "relative": bool(relative), "interactive": bool(interactive)})
        with open(self.args.log, "a") as f:
            f.write(line + "\n")

    @dbus.service.method(IFACE, in_signature="xbb", out_signature="", async_callbacks=("reply", "error"))
    def SetTime(self, usec_utc, relative, interactive, reply, error):
        # Logged before answering, so a caller that got its answer finds the line.
        self.log(usec_utc, relative, interactive)
        if self.args.answer_delay:
            # Once: the callback gives None, which ends the timeout.
            GLib.timeout_add(int(self.args.answer_delay * 1000),
                             lambda: self.answer_set_time(usec_utc, relative, reply, error))
        else:
            self.answer_set_time(usec_utc, relative, reply, error)

    def answer_set_time(self, usec_utc, relative, reply, error):
        if self.args.no_reply:
            self.unanswered.append((reply, error))
            return
        if self.args.set_without_reply:
            self.set_clock(usec_utc, relative)
            self.unanswered.append((reply, error))
            return
        if self.args.refuse:
            error(dbus_error(self.args.refuse, self.args.message))
            return
        if self.ntp_job is not None:
            error(dbus_error("org.freedesktop.timedate1.AutomaticTimeSyncEnabled",
                             "Previous request is not finished, refusing."))
            return
        if self.ntp:
            error(dbus_error("org.freedesktop.timedate1.AutomaticTimeSyncEnabled",
                             "Automatic time synchronization is enabled"))
            return
        if not relative and usec_utc <= 0:
            error(dbus_error("org.freedesktop.DBus.Error.InvalidArgs", "Invalid absolute time"))
            return
        if not self.set_clock(usec_utc, relative):
            error(dbus_error("org.freedesktop.DBus.Error.InvalidArgs", "Time value overflow"))
            return
        reply()

    def set_clock(self, usec_utc, relative):
        wanted_ns = int(usec_utc) * 1000 + (self.now_ns() if relative else 0)
        if wanted_ns <= 0:
            return False
        if self.args.shift_file:
            timeshift.set_now_ns(self.args.shift_file, wanted_ns)
        return True

    @dbus.service.method(IFACE, in_signature="bb", out_signature="", async_callbacks=("reply", "error"))
    def SetNTP(self, use_ntp, interactive, reply, error):
        # As timedated 252: the answer comes at once, the unit's job after it; the
        # property and PropertiesChanged follow once the job is done. timedated 257
        # (--ntp-answer-after-job) answers only once the job is done.
        use_ntp = bool(use_ntp)
        if use_ntp == self.ntp and self.ntp_job is None:
            reply()
            return
        first = self.ntp_job is None
        self.ntp_job = use_ntp
        if self.args.ntp_answer_after_job:
            self.answers_after_job.append(reply)
        else:
            reply()
        if first and math.isfinite(self.args.ntp_delay):
            GLib.timeout_add(int(self.args.ntp_delay * 1000), self.finish_ntp_job)

    def finish_ntp_job(self):
        self.ntp, self.ntp_job = self.ntp_job, None
        self.PropertiesChanged(IFACE, dbus.Dictionary({"NTP": dbus.Boolean(self.ntp)}, signature="sv"),
                               dbus.Array([], signature="s"))
        for reply in self.answers_after_job:
            reply()
        self.answers_after_job = []
        return GLib.SOURCE_REMOVE

    @dbus.service.signal(PROPERTIES, signature="sa{sv}as")
    def PropertiesChanged(self, interface, changed, invalidated):
        pass

    @dbus.service.method(PROPERTIES, in_signature="ss", out_signature="v")
    def Get(self, interface, name):
        props = self.all_for(interface)
        if name not in props:
            raise dbus_error("org.freedesktop.DBus.Error.UnknownProperty", f"Unknown property {name}")
        return props[name]

    @dbus.service.method(PROPERTIES, in_signature="s", out_signature="a{sv}")
    def GetAll(self, interface):
        return dbus.Dictionary(self.all_for(interface), signature="sv")

    @dbus.service.method(PROPERTIES, in_signature="ssv", out_signature="")
    def Set(self, interface, name, value):
        self.all_for(interface)
        raise dbus_error("org.freedesktop.DBus.Error.PropertyReadOnly", f"Property {name} is read-only")

    @dbus.service.method(INTROSPECTABLE, in_signature="", out_signature="s")
    def Introspect(self):
        return INTROSPECTION

    def all_for(self, interface):
        if interface not in (IFACE, ""):
            raise dbus_error("org.freedesktop.DBus.Error.UnknownInterface", f"Unknown interface {interface}")
        return self.properties()


def parse_args(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--log", help="append one JSON line per SetTime call")
    parser.add_argument("--shift-file", help="shift file to move on a successful SetTime")
    parser.add_argument("--refuse", metavar="ERRORNAME", help="answer every SetTime with this D-Bus error")
    parser.add_argument("--message", default="Refused by the test timedated", help="message for --refuse")
    parser.add_argument("--no-reply", action="store_true", help="never answer SetTime")
    parser.add_argument("--answer-delay", type=float, default=0.0, metavar="SECONDS",
                        help="SetTime is answered this long after the call")
    parser.add_argument("--set-without-reply", action="store_true",
                        help="SetTime sets the clock and is never answered (as when the bus goes meanwhile)")
    parser.add_argument("--ntp", action="store_true",
                        help="report NTP on and refuse SetTime as timedated does then")
    parser.add_argument("--ntp-delay", type=float, default=0.0, metavar="SECONDS",
                        help="SetNTP's change takes effect this long after its answer, as a slow unit's job "
                             "(SetTime is refused meanwhile); inf: never")
    parser.add_argument("--ntp-answer-after-job", action="store_true",
                        help="answer SetNTP once its change has taken effect, as timedated 257 does")
    parser.add_argument("--timezone", default=os.environ.get("TZ", "").lstrip(":") or "UTC",
                        help="value of the Timezone property (default: TZ, else UTC)")
    parser.add_argument("--ready-file", help="created once the bus name is owned")
    args = parser.parse_args(argv)
    if args.refuse and not ERROR_NAME.match(args.refuse):
        parser.error(f"not a D-Bus error name: {args.refuse}")
    if math.isnan(args.ntp_delay) or args.ntp_delay < 0:
        parser.error(f"--ntp-delay is a number of seconds, 0 or more: {args.ntp_delay}")
    return args


def main(argv=None):
    args = parse_args(argv)
    timeshift.ensure_unshifted()
    conn = bus_service.test_bus()
    service = TimeDated(conn, args)  # noqa: F841 (exported while referenced)
    name = dbus.service.BusName(NAME, conn, do_not_queue=True)  # noqa: F841
    return bus_service.run(conn, args.ready_file)


if __name__ == "__main__":
    sys.exit(main())
