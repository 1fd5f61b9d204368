#!/usr/bin/python3
"""Checks test_system.py, fake_timedated.py and the real-services mode end to end over a private bus.

Run with /usr/bin/python3 check_test_system.py --shim PATH/libdaywheel_timeshift.so
(as root, for the real services). This process never loads the shim; only the
programs it starts do.
"""
import argparse
import os
import subprocess
import sys
import time
import unittest

import dbus
import dbus.mainloop.glib
from gi.repository import GLib

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import test_system  # noqa: E402
import timeshift  # noqa: E402

SHIM = None
SEC = timeshift.NS_PER_SEC
NAME, PATH = "org.freedesktop.timedate1", "/org/freedesktop/timedate1"
PROPS = "org.freedesktop.DBus.Properties"
NOBODY = ["setpriv", "--reuid=65534", "--regid=65534", "--clear-groups", "--"]  # no CAP_SYS_TIME
TARGET = 1893456000 * 1_000_000  # 2030-01-01T00:00:00Z
SET_TIME = "org.freedesktop.timedate1.set-time"
ROOT = os.geteuid() == 0  # polkitd takes an agent's answer from root only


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


def send_set_time(usec, interactive, relative=False):
    return ["dbus-send", "--system", "--print-reply", "--reply-timeout=20000", f"--dest={NAME}", PATH,
            f"{NAME}.SetTime", f"int64:{usec}", f"boolean:{str(relative).lower()}",
            f"boolean:{str(interactive).lower()}"]


def start_as_nobody(system, command, agent=None):
    """Starts command as nobody, with a polkit agent answering `agent` registered for it first."""
    proc, go = test_system.start_held(NOBODY + command, env=system.env, stdout=subprocess.PIPE,
                                      stderr=subprocess.PIPE, text=True)
    try:
        handle = system.start_agent(proc.pid, agent) if agent else None
    except BaseException:
        go(False)
        proc.communicate()
        raise
    go()
    return proc, handle


def run_until(done, timeout=20):
    """Runs the main loop until done() holds, or fails after timeout seconds."""
    context = GLib.MainContext.default()
    deadline = time.monotonic() + timeout
    wake = GLib.timeout_add(50, lambda: True)  # so that the loop looks again while nothing comes
    try:
        while not done():
            if time.monotonic() > deadline:
                raise AssertionError("timed out")
            context.iteration(True)
    finally:
        GLib.source_remove(wake)


def set_ntp(system, enable, interactive=False, while_queued=None):
    """SetNTP as root; returns once timedated answered and announced the change, which it does when the
    unit's job is done. while_queued(), if given, runs while the job is queued, before it is let go:
    timedated 252 has answered by then, 257 answers only after the job."""
    conn = dbus.bus.BusConnection(system.bus_address, mainloop=dbus.mainloop.glib.DBusGMainLoop())
    changes, answers = [], []
    conn.add_signal_receiver(lambda _iface, changed, invalidated: changes.append((dict(changed), list(invalidated))),
                             "PropertiesChanged", PROPS, NAME, PATH)
    if while_queued:
        system.hold_jobs()
    conn.get_object(NAME, PATH).SetNTP(enable, interactive, dbus_interface=NAME, timeout=20,
                                       reply_handler=lambda: answers.append(None), error_handler=answers.append)
    if while_queued:
        run_until(lambda: answers or system.unit_state()["Job"] != [0, "/"])
        while_queued()
        system.hold_jobs(False)
    run_until(lambda: answers and changes)
    conn.close()
    if answers[0] is not None:
        raise answers[0]
    return changes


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


class FakeNtpTest(Base):
    """SetNTP on the fake timedated: answered at once; NTP and PropertiesChanged follow as its unit's job ends."""

    def set_ntp(self, system, enable, listen_for):
        """SetNTP, then what it announced within listen_for seconds, and how SetTime fared meanwhile."""
        conn = dbus.bus.BusConnection(system.bus_address, mainloop=dbus.mainloop.glib.DBusGMainLoop())
        loop = GLib.MainLoop()
        changes = []
        conn.add_signal_receiver(lambda _iface, changed, invalidated: changes.append((dict(changed), list(invalidated))),
                                 "PropertiesChanged", PROPS, NAME, PATH)
        timedated = conn.get_object(NAME, PATH)
        timedated.SetNTP(enable, False, dbus_interface=NAME, timeout=10)
        meanwhile = []
        try:
            timedated.SetTime(dbus.Int64(TARGET), False, False, dbus_interface=NAME, timeout=10)
            meanwhile.append(None)
        except dbus.DBusException as e:
            meanwhile.append((e.get_dbus_name(), e.get_dbus_message()))
        GLib.timeout_add(int(listen_for * 1000), loop.quit)
        loop.run()
        conn.close()
        return changes, meanwhile

    def test_set_ntp(self):
        refused_while_on = ("org.freedesktop.timedate1.AutomaticTimeSyncEnabled", "Automatic time synchronization is enabled")
        not_finished = ("org.freedesktop.timedate1.AutomaticTimeSyncEnabled", "Previous request is not finished, refusing.")
        cases = [
            # fake_timedated's arguments, changes announced, SetTime sent right after SetNTP, NTP then
            ("at once", ["--ntp"], [({"NTP": False}, [])], [None], False),
            ("a slow unit", ["--ntp", "--ntp-delay=0.3"], [({"NTP": False}, [])], [not_finished], False),
            ("a unit that never stops", ["--ntp", "--ntp-delay=inf"], [], [not_finished], True),
        ]
        for name, args, announced, meanwhile, ntp_after in cases:
            with self.subTest(name), test_system.TestSystem(SHIM, timedated_args=args) as system:
                self.assertTrue(timedated(system).Get(NAME, "NTP", dbus_interface=PROPS))
                with self.assertRaises(dbus.DBusException) as raised:
                    set_time(system, TARGET)
                self.assertEqual((raised.exception.get_dbus_name(), raised.exception.get_dbus_message()),
                                 refused_while_on)
                changes, sent = self.set_ntp(system, False, listen_for=0.8)
                self.assertEqual((changes, sent), (announced, meanwhile))
                self.assertEqual(bool(timedated(system).Get(NAME, "NTP", dbus_interface=PROPS)), ntp_after)
                if not ntp_after:
                    set_time(system, TARGET)
                    self.assertEqual(timeshift.shifted_now_ns(system.shift_file) // SEC, TARGET // 10**6)
                xml = timedated(system).Introspect(dbus_interface="org.freedesktop.DBus.Introspectable")
                self.assertIn('<method name="SetNTP">', xml)
                self.assertIn('<signal name="PropertiesChanged">', xml)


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
        if ROOT:
            cases += [(["--real-services"], 0, "", 1893456000),
                      (["--real-services", "--ntp"], 1, "AutomaticTimeSyncEnabled", 1709633700)]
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

    @unittest.skipUnless(ROOT, "the real services need root")
    def test_agent_for_the_command(self):
        # The command itself is the caller: its process is the one the agent is registered for.
        cases = [("approve", 0, ""), ("deny", 1, "AccessDenied")]
        for mode, code, stderr_text in cases:
            with self.subTest(mode):
                result = self.cli("--real-services", "--agent", mode, command=NOBODY + send_set_time(TARGET, True))
                self.assertEqual(result.returncode, code, result.stderr)
                self.assertIn(stderr_text, result.stderr)
        self.assertEqual(self.cli("--agent", "approve", command="true").returncode, 2,
                         "--agent needs the real services")
        self.assertEqual(self.cli("--real-services", "--no-reply", command="true").returncode, 125)


@unittest.skipUnless(ROOT, "the real services need root")
class RealServicesTest(Base):
    """Debian's timedated and polkitd on the private bus, timedated under the shim without CAP_SYS_TIME."""

    def real(self, **options):
        return test_system.TestSystem(SHIM, now_epoch=1709633700, services="real", **options)

    def assertOffsetSetTo(self, system, usec, before, after):
        offset = timeshift.read_offset(system.shift_file)
        self.assertGreaterEqual(offset, usec * 1000 - after)
        self.assertLessEqual(offset, usec * 1000 - before)

    def test_timedated_runs_confined(self):
        # What keeps the machine's clock and files safe from the real timedated.
        with self.real() as system:
            pid = system.timedated_pid()
            with open(f"/proc/{pid}/status") as f:
                caps = {line.split(":")[0]: int(line.split()[1], 16) for line in f if line.startswith("Cap")}
            cap_sys_time = 1 << 25
            self.assertEqual([name for name, bits in caps.items() if bits & cap_sys_time], [], "no CAP_SYS_TIME")
            with open(f"/proc/{pid}/maps") as f:
                self.assertIn(system.shim, f.read())
            with open(f"/proc/{pid}/environ") as f:
                environ = dict(entry.split("=", 1) for entry in f.read().split("\0") if "=" in entry)
            self.assertEqual(environ["DAYWHEEL_TIMESHIFT_FILE"], system.shift_file)
            self.assertEqual(environ["DBUS_SYSTEM_BUS_ADDRESS"],
                             "unix:path=" + os.path.join(system.dir, "system_bus_socket"))
            with open(f"/proc/{pid}/mountinfo") as f:
                etc = [line.split() for line in f if line.split()[4] == "/etc"]
            self.assertTrue(etc and "ro" in etc[-1][5].split(","), "/etc read-only for timedated")
            self.assertNotEqual(os.readlink(f"/proc/{pid}/ns/mnt"), os.readlink("/proc/self/ns/mnt"))

    def test_root_set_time_moves_the_fake_clock(self):
        with self.real() as system:
            before = timeshift.real_now_ns()
            set_time(system, TARGET + 250_000)
            after = timeshift.real_now_ns()
            self.assertOffsetSetTo(system, TARGET + 250_000, before, after)
            self.assertDateFollowsOffset(system)
            offset = timeshift.read_offset(system.shift_file)
            before = timeshift.real_now_ns()
            set_time(system, -3600 * 1_000_000, relative=True, interactive=True)
            after = timeshift.real_now_ns()
            moved = timeshift.read_offset(system.shift_file) - offset
            self.assertLessEqual(abs(moved + 3600 * SEC), after - before)

            self.assertEqual(system.read_log(), [
                {"usec_utc": TARGET + 250_000, "relative": False, "interactive": False},
                {"usec_utc": -3600 * 1_000_000, "relative": True, "interactive": True},
            ])
            received = [c for c in system.timedated_received() if c["member"] == "SetTime"]
            self.assertEqual([(c["sender"], c["cookie"]) for c in received],
                             [(c["sender"], c["serial"]) for c in system.read_calls("SetTime")])
            self.assertEqual([c["answer"] for c in system.read_calls("SetTime")],
                             [{"error": None, "args": []}] * 2)
            with open(system.timedated_log) as f:
                self.assertEqual(f.read().count("Changed local time to"), 2)

    def test_rejected_calls_leave_the_clock(self):
        cases = [
            ("absolute zero", {}, None, 0, "org.freedesktop.DBus.Error.InvalidArgs"),
            ("ntp on from the start", {"ntp": True}, None, TARGET,
             "org.freedesktop.timedate1.AutomaticTimeSyncEnabled"),
            ("ntp started later", {}, lambda s: s.set_ntp_unit(active=True), TARGET,
             "org.freedesktop.timedate1.AutomaticTimeSyncEnabled"),
        ]
        for what, options, prepare, usec, error in cases:
            with self.subTest(what), self.real(**options) as system:
                if prepare:
                    prepare(system)
                offset = timeshift.read_offset(system.shift_file)
                with self.assertRaises(dbus.DBusException) as raised:
                    set_time(system, usec)
                self.assertEqual(raised.exception.get_dbus_name(), error)
                self.assertEqual(timeshift.read_offset(system.shift_file), offset)
                self.assertEqual(system.read_log(), [{"usec_utc": usec, "relative": False, "interactive": False}])
                self.assertDateFollowsOffset(system)

    def test_set_ntp_off_stops_and_disables_the_unit(self):
        with self.real(ntp=True) as system:
            self.assertTrue(timedated(system).Get(NAME, "NTP", dbus_interface=PROPS))
            offset = timeshift.read_offset(system.shift_file)
            refused = []

            def set_time_while_the_job_runs():
                with self.assertRaises(dbus.DBusException) as raised:
                    set_time(system, TARGET)
                refused.append(raised.exception)

            changes = set_ntp(system, False, interactive=True, while_queued=set_time_while_the_job_runs)
            # timedated refuses SetTime until the stop job it asked for is done, whatever the unit's state.
            self.assertEqual((refused[0].get_dbus_name(), refused[0].get_dbus_message()),
                             ("org.freedesktop.timedate1.AutomaticTimeSyncEnabled",
                              "Previous request is not finished, refusing."))
            self.assertEqual(timeshift.read_offset(system.shift_file), offset)
            self.assertEqual(changes, [({"NTP": False}, [])])
            self.assertFalse(timedated(system).Get(NAME, "NTP", dbus_interface=PROPS))
            state = system.unit_state()
            self.assertEqual((state["ActiveState"], state["UnitFileState"], state["Job"]),
                             ("inactive", "disabled", [0, "/"]))
            changing = [(c["member"], c["args"]) for c in system.read_unit_log() if c["member"] != "GetAll"]
            self.assertEqual(changing, [("DisableUnitFiles", [[test_system.NTP_UNIT], False]), ("Reload", []),
                                        ("StopUnit", [test_system.NTP_UNIT, "replace"])])
            self.assertEqual([(c["args"], c["answer"]["error"]) for c in system.read_calls("SetNTP")],
                             [([False, True], None)])

            before = timeshift.real_now_ns()
            set_time(system, TARGET)
            self.assertOffsetSetTo(system, TARGET, before, timeshift.real_now_ns())
            self.assertEqual(len(system.read_log()), 2)

    def test_callers_without_cap_sys_time_ask_polkit(self):
        cases = [
            # agent, interactive, error, prompts
            (None, True, "org.freedesktop.DBus.Error.InteractiveAuthorizationRequired", 0),
            ("approve", True, None, 1),
            ("deny", True, "org.freedesktop.DBus.Error.AccessDenied", 1),
            ("cancel", True, "org.freedesktop.DBus.Error.AccessDenied", 1),
            ("approve", False, "org.freedesktop.DBus.Error.InteractiveAuthorizationRequired", 0),
        ]
        with self.real() as system:
            for agent, interactive, error, prompts in cases:
                with self.subTest(agent=agent, interactive=interactive):
                    offset = timeshift.read_offset(system.shift_file)
                    before = timeshift.real_now_ns()
                    proc, handle = start_as_nobody(system, send_set_time(TARGET, interactive), agent)
                    _, stderr = proc.communicate(timeout=30)
                    after = timeshift.real_now_ns()
                    if error:
                        self.assertNotEqual(proc.returncode, 0)
                        self.assertIn(f"Error {error}", stderr)
                        self.assertEqual(timeshift.read_offset(system.shift_file), offset)
                    else:
                        self.assertEqual(proc.returncode, 0, stderr)
                        self.assertOffsetSetTo(system, TARGET, before, after)
                    if handle:
                        self.assertEqual([p["action_id"] for p in handle.prompts()], [SET_TIME] * prompts)
                        self.assertEqual([i[0] for p in handle.prompts() for i in p["identities"]],
                                         ["unix-user"] * prompts)
                    self.assertEqual(system.read_log()[-1],
                                     {"usec_utc": TARGET, "relative": False, "interactive": interactive})
            self.assertEqual(len(system.read_log()), len(cases))

    def test_an_agent_that_approves_later(self):
        with self.real() as system:
            before = timeshift.real_now_ns()
            proc, agent = start_as_nobody(system, send_set_time(TARGET, True), "later")
            deadline = time.monotonic() + 20
            while not agent.prompts() and time.monotonic() < deadline and proc.poll() is None:
                time.sleep(0.01)
            self.assertEqual(len(agent.prompts()), 1, "the call waits at polkit")
            self.assertIsNone(proc.poll(), "no answer before the agent's")
            agent.approve_now()
            _, stderr = proc.communicate(timeout=30)
            self.assertEqual(proc.returncode, 0, stderr)
            self.assertOffsetSetTo(system, TARGET, before, timeshift.real_now_ns())
            self.assertEqual(len(agent.prompts()), 1)

    def test_one_kept_authorization_covers_set_ntp_and_set_time(self):
        # One CheckAuthorization for set-time (auth_admin_keep, and it implies set-ntp) by the
        # caller itself, then both calls without a prompt, with no interaction allowed.
        script = f"""
import dbus, dbus.mainloop.glib, os, sys
from gi.repository import GLib
conn = dbus.bus.BusConnection(os.environ["DBUS_SYSTEM_BUS_ADDRESS"], mainloop=dbus.mainloop.glib.DBusGMainLoop())
authority = conn.get_object("org.freedesktop.PolicyKit1", "/org/freedesktop/PolicyKit1/Authority")
subject = dbus.Struct(("system-bus-name", {{"name": conn.get_unique_name()}}), signature="sa{{sv}}")
result = authority.CheckAuthorization(subject, "{SET_TIME}", dbus.Dictionary({{}}, signature="ss"), dbus.UInt32(1),
                                      "", dbus_interface="org.freedesktop.PolicyKit1.Authority", timeout=20)
assert result[0], result
loop = GLib.MainLoop()
conn.add_signal_receiver(lambda *_: loop.quit(), "PropertiesChanged", "{PROPS}", "{NAME}", "{PATH}")
timedated = conn.get_object("{NAME}", "{PATH}")
timedated.SetNTP(False, False, dbus_interface="{NAME}", timeout=20)
GLib.timeout_add_seconds(20, loop.quit)
loop.run()
timedated.SetTime(dbus.Int64({TARGET}), False, False, dbus_interface="{NAME}", timeout=20)
"""
        with self.real(ntp=True) as system:
            before = timeshift.real_now_ns()
            proc, agent = start_as_nobody(system, [test_system.SYSTEM_PYTHON, "-c", script], "approve")
            _, stderr = proc.communicate(timeout=60)
            self.assertEqual(proc.returncode, 0, stderr)
            self.assertOffsetSetTo(system, TARGET, before, timeshift.real_now_ns())
            self.assertEqual([p["action_id"] for p in agent.prompts()], [SET_TIME])
            self.assertEqual(system.unit_state()["ActiveState"], "inactive")

    def test_timedated_killed_during_a_call(self):
        with self.real() as system:
            offset = timeshift.read_offset(system.shift_file)
            proc, agent = start_as_nobody(system, send_set_time(TARGET, True), "hold")
            deadline = time.monotonic() + 20
            while not agent.prompts() and time.monotonic() < deadline and proc.poll() is None:
                time.sleep(0.01)
            self.assertEqual(len(agent.prompts()), 1, "the call waits at polkit")
            killed = system.kill_timedated()
            _, stderr = proc.communicate(timeout=30)
            self.assertNotEqual(proc.returncode, 0)
            self.assertIn("Error org.freedesktop.DBus.Error.NoReply", stderr)
            self.assertEqual(timeshift.read_offset(system.shift_file), offset)
            self.assertIsNone(system.timedated_pid())

            before = timeshift.real_now_ns()
            set_time(system, TARGET)
            self.assertOffsetSetTo(system, TARGET, before, timeshift.real_now_ns())
            self.assertNotIn(system.timedated_pid(), (None, killed), "the bus started a new timedated")
            self.assertEqual([e["interactive"] for e in system.read_log()], [True, False])

    def test_teardown_ends_every_service(self):
        with self.real() as system:
            pid, folder = system.timedated_pid(), system.dir
            procs = (system.bus, system.systemd1, system.polkitd)
            agent = system.start_agent(os.getpid(), "deny")
        self.assertFalse(os.path.exists(folder))
        self.assertTrue(all(p.returncode is not None for p in (*procs, agent.proc)))
        self.assertFalse(test_system.running(pid), "timedated outlived its test system")

    def test_systemd1_stand_in_answers_as_the_manager(self):
        unit, manager_path = test_system.NTP_UNIT, "/org/freedesktop/systemd1"
        manager_iface = "org.freedesktop.systemd1.Manager"
        with self.real(no_timedated=True) as system:
            conn = dbus.bus.BusConnection(system.bus_address, mainloop=dbus.mainloop.glib.DBusGMainLoop())
            manager = conn.get_object(test_system.SYSTEMD1, manager_path)

            def call(method, *args, signature=None):
                return getattr(manager, method)(*args, dbus_interface=manager_iface, signature=signature)

            for what, method, args, signature, error in [
                ("wrong argument types", "StartUnit", (7, "replace"), "us", "org.freedesktop.DBus.Error.InvalidArgs"),
                ("too few arguments", "StopUnit", (unit,), "s", "org.freedesktop.DBus.Error.InvalidArgs"),
                ("bad job mode", "StartUnit", (unit, "sometimes"), None, "org.freedesktop.DBus.Error.InvalidArgs"),
                ("isolate a stop", "StopUnit", (unit, "isolate"), None, "org.freedesktop.DBus.Error.InvalidArgs"),
                ("start a unit without file", "StartUnit", ("nope.service", "replace"), None,
                 "org.freedesktop.systemd1.NoSuchUnit"),
                ("get a unit never loaded", "GetUnit", ("other.service",), None, "org.freedesktop.systemd1.NoSuchUnit"),
                ("enable a unit without file", "EnableUnitFiles", (["nope.service"], False, True), None,
                 "org.freedesktop.systemd1.NoSuchUnit"),
            ]:
                with self.subTest(what), self.assertRaises(dbus.DBusException) as raised:
                    call(method, *args, signature=signature)
                self.assertEqual(raised.exception.get_dbus_name(), error)
            unit_object = conn.get_object(test_system.SYSTEMD1, call("LoadUnit", "nope.service"))
            self.assertEqual(unit_object.Get("org.freedesktop.systemd1.Unit", "LoadState", dbus_interface=PROPS),
                             "not-found")

            # The file state the manager reports follows the files at the next reload.
            self.assertEqual(list(call("EnableUnitFiles", [unit], False, True)[1]), [
                ("symlink", f"/etc/systemd/system/sysinit.target.wants/{unit}", f"/lib/systemd/system/{unit}")])
            self.assertEqual(system.unit_state()["UnitFileState"], "disabled")
            call("Reload")
            self.assertEqual(system.unit_state()["UnitFileState"], "enabled")

            # A job: the reply with its path first, then JobNew, then JobRemoved with the result.
            loop, events = GLib.MainLoop(), []
            for signal_name in ("JobNew", "JobRemoved"):
                conn.add_signal_receiver(lambda *args, member: events.append((member, *map(str, args))),
                                         signal_name, manager_iface, test_system.SYSTEMD1, manager_path,
                                         member_keyword="member")
            conn.add_signal_receiver(lambda *_: loop.quit(), "JobRemoved", manager_iface, test_system.SYSTEMD1,
                                     manager_path)
            changes = []
            conn.add_signal_receiver(lambda iface, changed, _: changes.append((str(iface), dict(changed))),
                                     "PropertiesChanged", PROPS, test_system.SYSTEMD1,
                                     "/org/freedesktop/systemd1/unit/systemd_2dtimesyncd_2eservice")
            call("Subscribe")
            manager.StartUnit(unit, "replace", dbus_interface=manager_iface,
                              reply_handler=lambda job: events.append(("reply", str(job))),
                              error_handler=lambda e: events.append(("error", str(e))) or loop.quit())
            GLib.timeout_add_seconds(20, loop.quit)  # only so that a missing signal fails instead of hanging
            loop.run()
            job = events[0][1] if events else ""
            self.assertTrue(job.startswith("/org/freedesktop/systemd1/job/"), events)
            job_id = job.rsplit("/", 1)[1]
            self.assertEqual(events, [("reply", job), ("JobNew", job_id, job, unit),
                                      ("JobRemoved", job_id, job, unit, "done")])
            self.assertEqual(changes, [("org.freedesktop.systemd1.Unit",
                                        {"ActiveState": "active", "SubState": "running"})])
            self.assertEqual((system.unit_state()["ActiveState"], system.unit_state()["Job"]), ("active", [0, "/"]))
            with self.assertRaises(dbus.DBusException) as raised:
                call("Subscribe")
            self.assertEqual(raised.exception.get_dbus_name(), "org.freedesktop.systemd1.AlreadySubscribed")
            conn.close()

    def test_refuses_what_only_the_fake_can_do(self):
        for options in ({"refuse": "org.freedesktop.DBus.Error.AccessDenied"}, {"no_reply": True},
                        {"timedated_args": ["--ntp"]}):
            with self.subTest(options), self.assertRaises(ValueError):
                test_system.TestSystem(SHIM, services="real", **options)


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
