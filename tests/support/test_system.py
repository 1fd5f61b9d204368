#!/usr/bin/python3
"""A throwaway fake system for one test run: a private bus standing in for the
system bus, a fake timedated on it, and a shift file for libdaywheel_timeshift.

As a module (from /usr/bin/python3):
    with TestSystem(shim="build/tests/support/libdaywheel_timeshift.so",
                    now="2024-03-05T10:15:00", tz="Europe/Berlin") as system:
        subprocess.run(["./daywheel"], env=system.env)
        system.read_log()     # SetTime calls seen, as dicts
        system.now_ns()       # what the program's clock reads now

As a CLI, runs COMMAND inside the fake system and returns its exit code:
    /usr/bin/python3 test_system.py --shim PATH [--now ISO | --now-epoch N]
        [--tz ZONE] [--log FILE] [--refuse NAME [--message TEXT]] [--no-reply]
        [--ntp] [--timedated-arg=ARG ...] [--no-timedated] [--keep] -- COMMAND ARGS...
"""
import argparse
import json
import os
import selectors
import shutil
import signal
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import timeshift  # noqa: E402

SYSTEM_PYTHON = "/usr/bin/python3"  # Debian's dbus and gi modules live here
STARTUP_TIMEOUT = 10.0
STOP_TIMEOUT = 5.0
SETUP_FAILED = 125  # like env(1): the command never ran


class SetupError(RuntimeError):
    pass


def read_log(path):
    """The SetTime calls fake_timedated recorded, oldest first."""
    try:
        with open(path) as f:
            return [json.loads(line) for line in f if line.strip()]
    except FileNotFoundError:
        return []


def _die_with_parent():
    # If this harness is killed outright, its bus and services must not linger.
    import ctypes
    PR_SET_PDEATHSIG = 1
    ctypes.CDLL(None).prctl(PR_SET_PDEATHSIG, signal.SIGTERM)


def stop_process(proc):
    """Ends a child politely, then firmly, and closes the pipes it was given."""
    if proc is None:
        return
    if proc.poll() is None:
        proc.terminate()
        try:
            proc.wait(STOP_TIMEOUT)
        except subprocess.TimeoutExpired:
            proc.kill()
            proc.wait()
    for pipe in (proc.stdout, proc.stderr):
        if pipe:
            pipe.close()


def _tail(path):
    try:
        with open(path) as f:
            return f.read()[-2000:]
    except OSError:
        return ""


class TestSystem:
    """Starts everything on enter and tears it all down on exit, even on errors."""

    def __init__(self, shim, now=None, now_epoch=None, tz=None, log=None, refuse=None, message=None,
                 no_reply=False, ntp=False, timedated_args=(), keep=False, no_timedated=False):
        self.shim = os.path.abspath(shim)
        self.wanted_ns = None
        if now is not None:
            self.wanted_ns = timeshift.parse_when(now, tz)
        elif now_epoch is not None:
            self.wanted_ns = round(float(now_epoch) * timeshift.NS_PER_SEC)
        self.tz = tz
        self.log_arg = log
        self.timedated_args = list(timedated_args)
        if refuse:
            self.timedated_args += ["--refuse", refuse]
            if message is not None:
                self.timedated_args += ["--message", message]
        if no_reply:
            self.timedated_args.append("--no-reply")
        if ntp:
            self.timedated_args.append("--ntp")
        self.keep = keep
        self.no_timedated = no_timedated
        self.dir = None
        self.bus = None
        self.timedated = None
        self.env = None

    def __enter__(self):
        try:
            self.start()
        except BaseException:
            self.stop()
            raise
        return self

    def __exit__(self, *exc):
        self.stop()

    def start(self):
        timeshift.ensure_unshifted()
        self._check_shim_path()
        self.dir = tempfile.mkdtemp(prefix="daywheel-test-")
        self.shift_file = os.path.join(self.dir, "timeshift")
        self.log_file = os.path.abspath(self.log_arg) if self.log_arg else os.path.join(self.dir, "timedated.log")
        open(self.log_file, "w").close()  # a fresh log per run
        if self.wanted_ns is None:
            timeshift.write_offset(self.shift_file, 0)
        else:
            timeshift.set_now_ns(self.shift_file, self.wanted_ns)

        helper_env = {k: v for k, v in os.environ.items() if k not in ("LD_PRELOAD", "DAYWHEEL_TIMESHIFT_FILE")}
        self.bus_address = self._start_bus(helper_env)
        helper_env["DBUS_SYSTEM_BUS_ADDRESS"] = self.bus_address
        if not self.no_timedated:
            self._start_timedated(helper_env)
        self._probe_shim(helper_env)

        self.env = dict(os.environ)
        preload = " ".join(p for p in (self.shim, os.environ.get("LD_PRELOAD", "")) if p)
        self.env.update({
            "DBUS_SYSTEM_BUS_ADDRESS": self.bus_address,
            "DAYWHEEL_TIMESHIFT_FILE": self.shift_file,
            "LD_PRELOAD": preload,
            "DAYWHEEL_TIMEDATED_LOG": self.log_file,
            "DAYWHEEL_TEST_DIR": self.dir,
        })
        if self.tz:
            self.env["TZ"] = self.tz

    def stop(self):
        stop_process(self.timedated)
        stop_process(self.bus)
        self.timedated = self.bus = None
        if self.dir and not self.keep:
            shutil.rmtree(self.dir, ignore_errors=True)

    def read_log(self):
        return read_log(self.log_file)

    def now_ns(self):
        return timeshift.shifted_now_ns(self.shift_file)

    def set_now_ns(self, wanted_ns):
        timeshift.set_now_ns(self.shift_file, wanted_ns)

    def set_now(self, text):
        self.set_now_ns(timeshift.parse_when(text, self.tz))

    def run(self, cmd, **kwargs):
        return subprocess.run(cmd, env=self.env, **kwargs)

    def _check_shim_path(self):
        # A preload entry that fails to load is only a warning to ld.so, and the
        # program would then reach the real clock_settime.
        if not os.path.isfile(self.shim):
            raise SetupError(f"shim not found: {self.shim}")
        if any(c in self.shim for c in " :"):
            raise SetupError(f"LD_PRELOAD cannot carry a path with spaces or colons: {self.shim}")

    def _start_bus(self, env):
        socket = os.path.join(self.dir, "system_bus_socket")
        with open(os.path.join(self.dir, "dbus-daemon.log"), "w") as errors:
            self.bus = subprocess.Popen(
                ["dbus-daemon", "--config-file=" + os.path.join(HERE, "test_bus.conf"), "--nofork",
                 "--print-address=1", "--address=unix:path=" + socket],
                stdout=subprocess.PIPE, stderr=errors, stdin=subprocess.DEVNULL, env=env,
                preexec_fn=_die_with_parent)
        with selectors.DefaultSelector() as sel:
            sel.register(self.bus.stdout, selectors.EVENT_READ)
            ready = sel.select(STARTUP_TIMEOUT)
        address = self.bus.stdout.readline().decode().strip() if ready else ""
        if not address:
            raise SetupError("dbus-daemon did not start:\n" + _tail(os.path.join(self.dir, "dbus-daemon.log")))
        return address

    def _start_timedated(self, env):
        ready = os.path.join(self.dir, "timedated.ready")
        log = os.path.join(self.dir, "timedated.stderr")
        with open(log, "w") as errors:
            self.timedated = subprocess.Popen(
                [SYSTEM_PYTHON, os.path.join(HERE, "fake_timedated.py"), "--ready-file", ready,
                 "--log", self.log_file, "--shift-file", self.shift_file,
                 *(["--timezone", self.tz] if self.tz else []), *self.timedated_args],
                stdin=subprocess.DEVNULL, stderr=errors, env=env, preexec_fn=_die_with_parent)
        deadline = time.monotonic() + STARTUP_TIMEOUT
        while not os.path.exists(ready):
            if self.timedated.poll() is not None or time.monotonic() > deadline:
                raise SetupError("fake_timedated did not get ready:\n" + _tail(log))
            time.sleep(0.01)

    def _probe_shim(self, env):
        # Proves the library really loads and shifts a dynamically linked program.
        probe = os.path.join(self.dir, "probe")
        day = 86400 * timeshift.NS_PER_SEC
        timeshift.write_offset(probe, 1000 * day)
        out = subprocess.run(["date", "+%s"], capture_output=True, text=True,
                             env=dict(env, LD_PRELOAD=self.shim, DAYWHEEL_TIMESHIFT_FILE=probe))
        os.unlink(probe)
        shifted = int(out.stdout.strip() or 0) * timeshift.NS_PER_SEC
        if out.returncode != 0 or abs(shifted - timeshift.real_now_ns() - 1000 * day) > day:
            raise SetupError(f"{self.shim} does not shift the clock of a preloaded program:\n{out.stderr}")


def parse_args(argv):
    parser = argparse.ArgumentParser(
        description="Run COMMAND against a fake system bus, fake timedated and fake clock.",
        epilog="Anything fake_timedated.py accepts can be passed as --timedated-arg=OPTION.")
    parser.add_argument("--shim", required=True, help="path of libdaywheel_timeshift.so")
    when = parser.add_mutually_exclusive_group()
    when.add_argument("--now", help="initial fake time, ISO 8601; local to --tz unless it has an offset")
    when.add_argument("--now-epoch", type=float, help="initial fake time in epoch seconds")
    parser.add_argument("--tz", help="IANA zone for --now, also set as TZ for COMMAND")
    parser.add_argument("--log", help="SetTime log (JSON lines), emptied first; default: in the temp dir")
    parser.add_argument("--refuse", metavar="ERRORNAME", help="timedated answers SetTime with this error")
    parser.add_argument("--message", help="error message for --refuse")
    parser.add_argument("--no-reply", action="store_true", help="timedated never answers SetTime")
    parser.add_argument("--ntp", action="store_true", help="timedated reports NTP on and refuses SetTime")
    parser.add_argument("--timedated-arg", action="append", default=[], metavar="ARG",
                        help="extra fake_timedated.py argument (repeatable)")
    parser.add_argument("--no-timedated", action="store_true",
                        help="start no timedated: the bus answers SetTime with ServiceUnknown")
    parser.add_argument("--keep", action="store_true", help="keep the temp dir for inspection")
    parser.add_argument("command", nargs=argparse.REMAINDER, help="-- COMMAND ARGS...")
    args = parser.parse_args(argv)
    if args.command[:1] == ["--"]:
        args.command = args.command[1:]
    if not args.command:
        parser.error("no COMMAND given (put it after --)")
    return args


def run_command(system, command):
    """Runs command in the fake system, passing on termination requests."""
    try:
        child = subprocess.Popen(command, env=system.env, preexec_fn=_die_with_parent)
    except FileNotFoundError:
        print(f"test_system: {command[0]}: command not found", file=sys.stderr)
        return 127
    except PermissionError:
        print(f"test_system: {command[0]}: not executable", file=sys.stderr)
        return 126

    def forward(sig, _frame):
        child.send_signal(sig)

    for sig in (signal.SIGINT, signal.SIGTERM, signal.SIGHUP):
        signal.signal(sig, forward)
    code = child.wait()
    return 128 - code if code < 0 else code


def main(argv=None):
    args = parse_args(argv)
    # Until the command runs, a termination request must still tear down.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(SETUP_FAILED))
    try:
        with TestSystem(args.shim, now=args.now, now_epoch=args.now_epoch, tz=args.tz, log=args.log,
                        refuse=args.refuse, message=args.message, no_reply=args.no_reply, ntp=args.ntp,
                        timedated_args=args.timedated_arg, keep=args.keep,
                        no_timedated=args.no_timedated) as system:
            if args.keep:
                print(f"test_system: files kept in {system.dir}", file=sys.stderr)
            return run_command(system, args.command)
    except (SetupError, ValueError, KeyError, OSError) as e:
        print(f"test_system: {e}", file=sys.stderr)
        return SETUP_FAILED
    except KeyboardInterrupt:
        return 128 + signal.SIGINT


if __name__ == "__main__":
    sys.exit(main())
