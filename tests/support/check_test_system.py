#!/usr/bin/python3
"""Checks test_system.py and fake_timedated.py end to end over a private bus.

Run with /usr/bin/python3 check_test_system.py --shim PATH/libdaywheel_timeshift.so
This process never loads the shim; only the programs it starts do.
"""
import argparse
import os
import subprocess
import sys
import time
import unittest

import dbus

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import test_system  # noqa: E402
import timeshift  # noqa: E402

SHIM = None
SEC = timeshift.NS_PER_SEC
NAME, PATH = "org.freedesktop.timedate1", "/org/freedesktop/timedate1"
PROPS = "org.freedesktop.DBus.Properties"


def real_minus_boot():
    return time.clock_gettime_ns(time.CLOCK_REALTIME) - time.clock_gettime_ns(time.CLOCK_BOOTTIME)


def timedated(system):
    return dbus.bus.BusConnection(system.bus_address).get_object(NAME, PATH)


def set_time(system, usec, relative=False, interactive=False, timeout=10):
    timedated(system).SetTime(dbus.Int64(usec), relative, interactive, dbus_interface=NAME, timeout=timeout)


def shimmed_date(system):
    """Epoch seconds as a shim-loaded date(1) sees them, with the offset it must have used."""
    before = timeshift.real_now_ns()
    out = system.run(["date", "+%s"], capture_output=True, text=True, check=True)
    after = timeshift.real_now_ns()
    return int(out.stdout), before, after


class Base(unittest.TestCase):
    def setUp(self):
        self.real_relation = real_minus_boot()

    def tearDown(self):
        # NTP slews by microseconds; only a step of the machine's clock moves this much.
        self.assertLess(abs(real_minus_boot() - self.real_relation), SEC, "the real clock was stepped")

    def assertDateFollowsOffset(self, system):
        offset = timeshift.read_offset(system.shift_file)
        seconds, before, after = shimmed_date(system)
        self.assertGreaterEqual(seconds, (before + offset) // SEC)
        self.assertLessEqual(seconds, (after + offset) // SEC)


class SetTimeTest(Base):
    def test_absolute_then_relative(self):
        with test_system.TestSystem(SHIM) as system:
            target = 1893456000 * 1_000_000 + 250_000  # 2030-01-01T00:00:00.25Z
            before = timeshift.real_now_ns()
            set_time(system, target)
            after = timeshift.real_now_ns()
            offset = timeshift.read_offset(system.shift_file)
            self.assertGreaterEqual(offset, target * 1000 - after)
            self.assertLessEqual(offset, target * 1000 - before)
            self.assertDateFollowsOffset(system)

            before = timeshift.real_now_ns()
            set_time(system, -3600 * 1_000_000, relative=True, interactive=True)
            after = timeshift.real_now_ns()
            moved = timeshift.read_offset(system.shift_file) - offset
            self.assertLessEqual(moved, -3600 * SEC)
            self.assertGreaterEqual(moved, -3600 * SEC - (after - before))
            self.assertDateFollowsOffset(system)

            self.assertEqual(system.read_log(), [
                {"usec_utc": target, "relative": False, "interactive": False},
                {"usec_utc": -3600 * 1_000_000, "relative": True, "interactive": True},
            ])

    def test_rejected_calls_leave_the_clock(self):
        cases = [
            ("absolute zero", {}, 0, False, "org.freedesktop.DBus.Error.InvalidArgs", None),
            ("relative before 1970", {}, -10**17, True, "org.freedesktop.DBus.Error.InvalidArgs", None),
            ("ntp on", {"ntp": True}, 1893456000 * 10**6, False,
             "org.freedesktop.timedate1.AutomaticTimeSyncEnabled", None),
            ("refuse automatic sync", {"refuse": "org.freedesktop.timedate1.AutomaticTimeSyncEnabled"},
             1893456000 * 10**6, False, "org.freedesktop.timedate1.AutomaticTimeSyncEnabled", None),
            ("refuse access", {"refuse": "org.freedesktop.DBus.Error.AccessDenied", "message": "Not for you"},
             1893456000 * 10**6, True, "org.freedesktop.DBus.Error.AccessDenied", "Not for you"),
            ("refuse interactive",
             {"refuse": "org.freedesktop.DBus.Error.InteractiveAuthorizationRequired"},
             60 * 10**6, True, "org.freedesktop.DBus.Error.InteractiveAuthorizationRequired", None),
        ]
        for what, options, usec, relative, error, message in cases:
            with self.subTest(what), test_system.TestSystem(SHIM, now_epoch=1709633700, **options) as system:
                offset = timeshift.read_offset(system.shift_file)
                with self.assertRaises(dbus.DBusException) as raised:
                    set_time(system, usec, relative=relative)
                self.assertEqual(raised.exception.get_dbus_name(), error)
                if message:
                    self.assertEqual(raised.exception.get_dbus_message(), message)
                self.assertEqual(timeshift.read_offset(system.shift_file), offset)
                self.assertEqual(system.read_log(), [{"usec_utc": usec, "relative": relative, "interactive": False}])
                self.assertDateFollowsOffset(system)

    def test_no_reply_times_out_but_is_logged(self):
        with test_system.TestSystem(SHIM, no_reply=True) as system:
            with self.assertRaises(dbus.DBusException) as raised:
                set_time(system, 1893456000 * 10**6, timeout=0.5)
            self.assertEqual(raised.exception.get_dbus_name(), "org.freedesktop.DBus.Error.NoReply")
            self.assertEqual(timeshift.read_offset(system.shift_file), 0)
            self.assertEqual(len(system.read_log()), 1)


class PropertiesTest(Base):
    def test_properties(self):
        with test_system.TestSystem(SHIM, now="2024-03-05T10:15:00", tz="Europe/Berlin") as system:
            obj = timedated(system)
            before = system.now_ns() // 1000
            props = obj.GetAll(NAME, dbus_interface=PROPS)
            after = system.now_ns() // 1000
            self.assertEqual(props["Timezone"], "Europe/Berlin")
            types = {"Timezone": dbus.String, "LocalRTC": dbus.Boolean, "CanNTP": dbus.Boolean, "NTP": dbus.Boolean,
                     "NTPSynchronized": dbus.Boolean, "TimeUSec": dbus.UInt64, "RTCTimeUSec": dbus.UInt64}
            self.assertEqual({k: type(v) for k, v in props.items()}, types)
            self.assertTrue(before <= props["TimeUSec"] <= after)
            self.assertFalse(props["NTP"])
            self.assertEqual(obj.Get(NAME, "CanNTP", dbus_interface=PROPS), True)

            for call, error in [
                (lambda: obj.Get(NAME, "Bogus", dbus_interface=PROPS), "org.freedesktop.DBus.Error.UnknownProperty"),
                (lambda: obj.Set(NAME, "NTP", True, dbus_interface=PROPS), "org.freedesktop.DBus.Error.PropertyReadOnly"),
                (lambda: obj.GetAll("org.example.Nope", dbus_interface=PROPS), "org.freedesktop.DBus.Error.UnknownInterface"),
            ]:
                with self.subTest(error), self.assertRaises(dbus.DBusException) as raised:
                    call()
                self.assertEqual(raised.exception.get_dbus_name(), error)

            xml = obj.Introspect(dbus_interface="org.freedesktop.DBus.Introspectable")
            for needle in ['<method name="SetTime">', '<property name="NTP" type="b" access="read"/>',
                           '<property name="TimeUSec" type="t" access="read"/>']:
                self.assertIn(needle, xml)


class SetupTest(Base):
    def test_initial_now(self):
        cases = [
            ({"now": "2024-03-05T10:15:00", "tz": "Europe/Berlin"}, 1709630100),
            ({"now": "2024-07-01T12:00:00", "tz": "Europe/Berlin"}, 1719828000),  # summer time
            ({"now": "2024-03-05T10:15:00Z", "tz": "America/New_York"}, 1709633700),
            ({"now_epoch": 86400}, 86400),
        ]
        for options, epoch in cases:
            start = time.monotonic_ns()
            with self.subTest(options), test_system.TestSystem(SHIM, **options) as system:
                seconds, _, _ = shimmed_date(system)
                elapsed = time.monotonic_ns() - start
                self.assertGreaterEqual(seconds, epoch)
                self.assertLessEqual(seconds, epoch + elapsed // SEC + 1)
                self.assertEqual(system.env.get("TZ"), options.get("tz", os.environ.get("TZ")))

    def test_teardown_even_on_error(self):
        with self.assertRaises(RuntimeError):
            with test_system.TestSystem(SHIM) as system:
                procs, folder = (system.bus, system.timedated), system.dir
                raise RuntimeError("test body failed")
        self.assertFalse(os.path.exists(folder))
        self.assertIsNotNone(procs[0].returncode)
        self.assertEqual(procs[1].returncode, 0, "fake_timedated should exit cleanly on SIGTERM")

    def test_refuses_missing_shim(self):
        with self.assertRaises(test_system.SetupError):
            with test_system.TestSystem(os.path.join(HERE, "no-such-shim.so")):
                pass


class CliTest(Base):
    def cli(self, *args, command):
        if isinstance(command, str):
            command = ["sh", "-c", command]
        return subprocess.run([sys.executable, os.path.join(HERE, "test_system.py"), "--shim", SHIM, *args,
                               "--", *command], capture_output=True, text=True)

    def test_exit_codes(self):
        cases = [("exit 0", 0), ("exit 7", 7), ("kill -TERM $$", 128 + 15), (["/nonexistent"], 127),
                 ([os.path.join(HERE, "README.md")], 126)]
        for command, code in cases:
            with self.subTest(command):
                self.assertEqual(self.cli(command=command).returncode, code)
        bad_shim = subprocess.run([sys.executable, os.path.join(HERE, "test_system.py"), "--shim", "/nonexistent.so",
                                   "--", "true"], capture_output=True, text=True)
        self.assertEqual(bad_shim.returncode, 125)

    def test_command_runs_in_the_fake_system(self):
        send = ("dbus-send --system --print-reply --dest=org.freedesktop.timedate1 /org/freedesktop/timedate1 "
                "org.freedesktop.timedate1.SetTime int64:1893456000000000 boolean:false boolean:true")
        cases = [
            ([], 0, "", 1893456000),
            (["--refuse", "org.freedesktop.DBus.Error.AccessDenied"], 1, "AccessDenied", 1709633700),
            (["--timedated-arg=--ntp"], 1, "AutomaticTimeSyncEnabled", 1709633700),
        ]
        for args, send_code, stderr_text, epoch in cases:
            with self.subTest(args):
                result = self.cli("--now-epoch", "1709633700", *args, command=(
                    f'echo "$DAYWHEEL_TEST_DIR"; {send} >/dev/null; echo $?; date +%s; cat "$DAYWHEEL_TIMEDATED_LOG"'))
                self.assertEqual(result.returncode, 0, result.stderr)
                folder, code, seconds, log = result.stdout.splitlines()
                self.assertEqual(int(code), send_code)
                self.assertIn(stderr_text, result.stderr)
                self.assertTrue(epoch <= int(seconds) < epoch + 60)
                self.assertEqual(log, '{"usec_utc": 1893456000000000, "relative": false, "interactive": true}')
                self.assertFalse(os.path.exists(folder), "temp dir left behind")


def main():
    global SHIM
    parser = argparse.ArgumentParser()
    parser.add_argument("--shim", required=True)
    args, rest = parser.parse_known_args()
    SHIM = os.path.abspath(args.shim)
    timeshift.ensure_unshifted()
    unittest.main(argv=[sys.argv[0], *rest], verbosity=2)


if __name__ == "__main__":
    main()
