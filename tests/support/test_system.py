#!/usr/bin/python3
"""A throwaway fake system for one test run: a private bus standing in for the
system bus, a timedated on it, and a shift file for libdaywheel_timeshift.

The timedated is fake_timedated.py by default. With services="real" it is
Debian's own systemd-timedated, started by the private bus on demand under the
shim and without CAP_SYS_TIME, asking the real polkitd; fake_systemd1.py plays
the service manager it consults.

As a module (from /usr/bin/python3):
    with TestSystem(shim="build/tests/support/libdaywheel_timeshift.so",
                    now="2024-03-05T10:15:00", tz="Europe/Berlin") as system:
        subprocess.run(["./daywheel"], env=system.env)
        system.read_log()     # SetTime calls seen, as dicts
        system.now_ns()       # what the program's clock reads now

As a CLI, runs COMMAND inside the fake system and returns its exit code:
    /usr/bin/python3 test_system.py --shim PATH [--now ISO | --now-epoch N]
        [--tz ZONE] [--log FILE] [--refuse NAME [--message TEXT]] [--no-reply]
        [--ntp] [--timedated-arg=ARG ...] [--no-timedated] [--real-services [--agent MODE]]
        [--keep] -- COMMAND ARGS...
"""
import argparse
import json
import os
import re
import selectors
import shlex
import shutil
import signal
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import timeshift  # noqa: E402
from fake_polkit_agent import MODES as AGENT_MODES  # noqa: E402

SYSTEM_PYTHON = "/usr/bin/python3"  # Debian's dbus and gi modules live here
STARTUP_TIMEOUT = 10.0
STOP_TIMEOUT = 5.0
SETUP_FAILED = 125  # like env(1): the command never ran

TIMEDATED = "/lib/systemd/systemd-timedated"
POLKITD = "/usr/lib/polkit-1/polkitd"
SETPRIV = "/usr/bin/setpriv"
UNSHARE = "/usr/bin/unshare"
TIMEDATE1 = "org.freedesktop.timedate1"
SYSTEMD1 = "org.freedesktop.systemd1"
NTP_UNIT = "systemd-timesyncd.service"
TEST_CONTROL = "io.github.daywheel.test.Systemd1"
# The site's rules of a test, first of all rules by their file names' order.
SITE_RULES = "10-daywheel-test.rules"

# Run by the private bus to start timedated: on that bus only, on the fake clock,
# without CAP_SYS_TIME (a clock call the shim misses fails in the kernel, and so
# does an RTC write) and with /etc read-only in a mount namespace of its own. The
# NTP unit is named here, as systemd-timesyncd's package would list it on disk.
TIMEDATED_WRAPPER = """#!/bin/sh
exec >>{log} 2>&1
exec /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin DBUS_SYSTEM_BUS_ADDRESS={address} \\
    SYSTEMD_LOG_LEVEL=debug SYSTEMD_LOG_TARGET=console SYSTEMD_TIMEDATED_NTP_SERVICES={ntp_unit} \\
    LD_PRELOAD={shim} DAYWHEEL_TIMESHIFT_FILE={shift} \\
    {unshare} --mount --propagation private -- /bin/sh -c \\
    'mount --bind /etc /etc && mount -o remount,bind,ro /etc && exec "$@"' timedated \\
    {setpriv} --bounding-set=-sys_time --inh-caps=-sys_time -- {timedated}
"""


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


def _read_json_lines(path):
    try:
        with open(path) as f:
            return [json.loads(line) for line in f if line.strip()]
    except FileNotFoundError:
        return []


def _wait_for_file(path, proc, what, log):
    deadline = time.monotonic() + STARTUP_TIMEOUT
    while not os.path.exists(path):
        if proc.poll() is not None or time.monotonic() > deadline:
            raise SetupError(f"{what} did not get ready:\n" + _tail(log))
        time.sleep(0.01)


def running(pid):
    """Whether pid is a live process (a zombie is not: it only waits to be reaped)."""
    try:
        with open(f"/proc/{pid}/stat") as f:
            return f.read().rsplit(")", 1)[1].split()[0] != "Z"
    except FileNotFoundError:
        return False


def _xml(text):
    return text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")


def write_bus_config(path, base, services):
    """Writes a dbus-daemon config to path: the config base, and the services of the folder
    services to start on demand. Returns path."""
    with open(path, "w") as f:
        f.write('<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"\n'
                ' "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">\n'
                f"<busconfig>\n  <include>{_xml(base)}</include>\n"
                f"  <servicedir>{_xml(services)}</servicedir>\n</busconfig>\n")
    return path


def start_dbus_daemon(config, socket, log, env=None):
    """A bus of the tests' own: dbus-daemon with config, listening on socket, its errors in
    log, in env (default: this process's). Returns the process and the bus's address;
    SetupError, with the log's tail, if it gives no address in STARTUP_TIMEOUT."""
    with open(log, "w") as errors:
        bus = subprocess.Popen(
            ["dbus-daemon", "--config-file=" + config, "--nofork",
             "--print-address=1", "--address=unix:path=" + socket],
            stdout=subprocess.PIPE, stderr=errors, stdin=subprocess.DEVNULL, env=env,
            preexec_fn=_die_with_parent)
    with selectors.DefaultSelector() as sel:
        sel.register(bus.stdout, selectors.EVENT_READ)
        ready = sel.select(STARTUP_TIMEOUT)
    address = bus.stdout.readline().decode().strip() if ready else ""
    if not address:
        stop_process(bus)
        raise SetupError("dbus-daemon did not start:\n" + _tail(log))
    return bus, address


def _tail(path):
    try:
        with open(path) as f:
            return f.read()[-2000:]
    except OSError:
        return ""


class TestSystem:
    """Starts everything on enter and tears it all down on exit, even on errors."""

    def __init__(self, shim, now=None, now_epoch=None, tz=None, log=None, refuse=None, message=None,
                 no_reply=False, ntp=False, timedated_args=(), keep=False, no_timedated=False, services="fake",
                 polkit_rules=None, preload_first=None):
        if services not in ("fake", "real"):
            raise ValueError(f"services is 'fake' or 'real', not {services!r}")
        if services == "real" and (refuse or no_reply or timedated_args):
            raise ValueError("the real timedated cannot be made to refuse or stay silent; use the fake one")
        if polkit_rules is not None and services != "real":
            raise ValueError("site rules are for the real polkitd (services='real')")
        self.polkit_rules = polkit_rules
        # A library the command needs loaded before the shim: a sanitizer's runtime, which must
        # come first of all in a sanitized program.
        self.preload_first = os.path.abspath(preload_first) if preload_first else None
        self.services = services
        self.ntp = ntp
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
        self.systemd1 = None
        self.polkitd = None
        self.agents = []
        self.conn = None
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
        real = self.services == "real"
        if real:
            self._check_real_services()
            # polkitd gives up root before it connects, and a test may call as another user too.
            os.chmod(self.dir, 0o711)
        self.bus, self.bus_address = start_dbus_daemon(
            self._activation_config() if real else os.path.join(HERE, "test_bus.conf"),
            os.path.join(self.dir, "system_bus_socket"), os.path.join(self.dir, "dbus-daemon.log"), helper_env)
        helper_env["DBUS_SYSTEM_BUS_ADDRESS"] = self.bus_address
        self._probe_shim(helper_env)  # before anything that sets the clock can start
        if real:
            self._start_real_services(helper_env)
        elif not self.no_timedated:
            self._start_timedated(helper_env)

        self.env = dict(os.environ)
        preload = " ".join(p for p in (self.preload_first, self.shim, os.environ.get("LD_PRELOAD", "")) if p)
        self.env.update({
            "DBUS_SYSTEM_BUS_ADDRESS": self.bus_address,
            "DAYWHEEL_TIMESHIFT_FILE": self.shift_file,
            "LD_PRELOAD": preload,
            "DAYWHEEL_TIMEDATED_LOG": self.log_file,
            "DAYWHEEL_TEST_DIR": self.dir,
            "DAYWHEEL_TEST_BUS_PID": str(self.bus.pid),
        })
        if self.tz:
            self.env["TZ"] = self.tz
        if real:
            self.env["DAYWHEEL_TEST_SERVICES"] = "real"

    def stop(self):
        for agent in self.agents:
            agent.stop()
        self.agents = []
        if self.conn is not None:
            self._stop_real_timedated()
            self.conn.close()
            self.conn = None
        stop_process(self.polkitd)
        stop_process(self.systemd1)
        stop_process(self.timedated)
        stop_process(self.bus)
        self.timedated = self.polkitd = self.systemd1 = self.bus = None
        if self.dir and not self.keep:
            shutil.rmtree(self.dir, ignore_errors=True)

    def read_log(self):
        """The SetTime calls timedated got, oldest first: {"usec_utc", "relative", "interactive"} each."""
        if self.conn is not None:
            self._sync()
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
        for library in filter(None, (self.preload_first, self.shim)):
            if not os.path.isfile(library):
                raise SetupError(f"not found: {library}")
            if any(c in library for c in " :"):
                raise SetupError(f"LD_PRELOAD cannot carry a path with spaces or colons: {library}")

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

    # -- the real timedated, polkitd and the service manager's stand-in

    def _check_real_services(self):
        if os.geteuid() != 0:
            raise SetupError("the real services need root: polkitd takes an agent's answer from root only")
        missing = [p for p in (TIMEDATED, POLKITD, SETPRIV, UNSHARE) if not os.access(p, os.X_OK)]
        if missing:
            raise SetupError(f"missing {', '.join(missing)} (scripts/install-deps --test installs them)")

    def _activation_config(self):
        """A bus config that starts timedated through the wrapper when it is first called."""
        self.timedated_log = os.path.join(self.dir, "timedated.debug")
        self.bus_log = os.path.join(self.dir, "bus-calls.log")
        self.unit_log = os.path.join(self.dir, "systemd1.log")
        services = os.path.join(self.dir, "services")
        os.mkdir(services)
        if not self.no_timedated:
            wrapper = os.path.join(self.dir, "timedated-start")
            address = "unix:path=" + os.path.join(self.dir, "system_bus_socket")
            with open(wrapper, "w") as f:
                f.write(TIMEDATED_WRAPPER.format(
                    log=shlex.quote(self.timedated_log), address=shlex.quote(address), shim=shlex.quote(self.shim),
                    shift=shlex.quote(self.shift_file), ntp_unit=NTP_UNIT, unshare=UNSHARE, setpriv=SETPRIV,
                    timedated=TIMEDATED))
            os.chmod(wrapper, 0o755)
            # Without a <servicehelper> in the config the bus runs Exec itself, as root.
            with open(os.path.join(services, TIMEDATE1 + ".service"), "w") as f:
                f.write(f"[D-BUS Service]\nName={TIMEDATE1}\nExec={shlex.quote(wrapper)}\nUser=root\n")
        return write_bus_config(os.path.join(self.dir, "bus.conf"), os.path.join(HERE, "test_bus.conf"), services)

    def _start_real_services(self, env):
        import dbus  # python3-dbus, which only this mode needs here
        self.helper_env = env
        ready = os.path.join(self.dir, "systemd1.ready")
        log = os.path.join(self.dir, "systemd1.stderr")
        with open(log, "w") as errors:
            self.systemd1 = subprocess.Popen(
                [SYSTEM_PYTHON, os.path.join(HERE, "fake_systemd1.py"), "--unit", NTP_UNIT, "--ready-file", ready,
                 "--log", self.unit_log, "--bus-log", self.bus_log, "--settime-log", self.log_file,
                 "--active-state", "active" if self.ntp else "inactive",
                 "--unit-file-state", "enabled" if self.ntp else "disabled"],
                stdin=subprocess.DEVNULL, stderr=errors, env=env, preexec_fn=_die_with_parent)
        _wait_for_file(ready, self.systemd1, "fake_systemd1", log)
        self.conn = dbus.bus.BusConnection(self.bus_address)

        log = os.path.join(self.dir, "polkitd.log")
        with open(log, "w") as output:
            self.polkitd = subprocess.Popen(self._polkitd_command(), stdin=subprocess.DEVNULL, stdout=output,
                                            stderr=subprocess.STDOUT, env=env, preexec_fn=_die_with_parent)
        deadline = time.monotonic() + STARTUP_TIMEOUT
        while not self.conn.name_has_owner("org.freedesktop.PolicyKit1"):
            if self.polkitd.poll() is not None or time.monotonic() > deadline:
                raise SetupError("polkitd did not get on the bus:\n" + _tail(log))
            time.sleep(0.01)

        if not self.no_timedated:
            # Started now so that a broken set-up fails here, not in the first test call.
            try:
                self.conn.start_service_by_name(TIMEDATE1)
            except dbus.exceptions.DBusException as e:
                raise SetupError(f"timedated did not start: {e}\n" + _tail(self.timedated_log)) from None

    def _polkitd_command(self):
        """polkitd; with site rules, in a mount namespace of its own whose /etc/polkit-1/rules.d holds
        them alone, so that the machine's polkit and its rules stay as they are."""
        if self.polkit_rules is None:
            return [POLKITD, "--no-debug"]
        rules = os.path.join(self.dir, "rules.d")
        os.mkdir(rules)
        os.chmod(rules, 0o755)  # polkitd reads them as its own user
        with open(os.path.join(rules, SITE_RULES), "w") as f:
            f.write(self.polkit_rules)
        return [UNSHARE, "--mount", "--propagation", "private", "--", "/bin/sh", "-c",
                'mount --bind "$1" /etc/polkit-1/rules.d && exec "$2" --no-debug', "polkitd", rules, POLKITD]

    def _real(self):
        if self.conn is None:
            raise RuntimeError("only a TestSystem with services='real' has this")
        return self.conn

    def _control(self, method, signature="", args=()):
        return self._real().call_blocking(SYSTEMD1, "/org/freedesktop/systemd1", TEST_CONTROL, method,
                                          signature, args)

    def _sync(self):
        # The stand-in answers in turn, so once this returns it has recorded what it overheard before.
        self._control("Sync")

    def timedated_pid(self):
        """The pid of the running timedated, None while none runs."""
        import dbus
        try:
            return int(self._real().call_blocking("org.freedesktop.DBus", "/org/freedesktop/DBus",
                                                  "org.freedesktop.DBus", "GetConnectionUnixProcessID", "s",
                                                  (TIMEDATE1,)))
        except dbus.exceptions.DBusException as e:
            if e.get_dbus_name() == "org.freedesktop.DBus.Error.NameHasNoOwner":
                return None
            raise

    def kill_timedated(self, sig=signal.SIGKILL):
        """Kills the running timedated and waits until it has left the bus; the next call starts a new one."""
        pid = self.timedated_pid()
        if pid is None:
            raise RuntimeError("timedated is not running")
        if not os.readlink(f"/proc/{pid}/exe").endswith("/systemd-timedated"):
            raise RuntimeError(f"{TIMEDATE1} is owned by pid {pid}, which is not systemd-timedated")
        os.kill(pid, sig)
        deadline = time.monotonic() + STOP_TIMEOUT
        while self.conn.name_has_owner(TIMEDATE1):
            if time.monotonic() > deadline:
                raise RuntimeError(f"timedated (pid {pid}) is still on the bus after signal {sig}")
            time.sleep(0.01)
        return pid

    def _stop_real_timedated(self):
        # Not a child of this process (the bus started it), so it is ended here by
        # pid; should that fail, it still leaves when the bus goes.
        import dbus
        try:
            pid = self.timedated_pid()
            if pid is None:
                return
            self.kill_timedated(signal.SIGTERM)
            deadline = time.monotonic() + STOP_TIMEOUT
            while running(pid):
                if time.monotonic() > deadline:
                    os.kill(pid, signal.SIGKILL)
                    break
                time.sleep(0.01)
        except (RuntimeError, OSError, dbus.exceptions.DBusException) as e:
            print(f"test_system: stopping timedated: {e}", file=sys.stderr)

    def read_calls(self, member=None):
        """Calls to timedated and polkit as the bus carried them, each with its answer (None while unanswered):
        {"sender", "serial", "interface", "member", "args", "allow_interactive" (the message's flag),
         "answer": {"error": NAME or None, "args": [...]}}."""
        self._sync()
        calls, answers = [], {}
        for record in _read_json_lines(self.bus_log):
            if record["type"] == "call":
                calls.append(record)
            else:
                answers[(record["destination"], record["reply_serial"])] = record
        result = []
        for call in calls:
            if member is None or call["member"] == member:
                answer = answers.get((call["sender"], call["serial"]))
                result.append({key: call[key] for key in ("sender", "serial", "interface", "member", "args",
                                                          "allow_interactive")} | {
                    "answer": answer and {"error": answer.get("error"), "args": answer["args"]}})
        return result

    def read_unit_log(self):
        """The calls fake_systemd1 answered: {"sender", "path", "member", "args", "error"} each."""
        self._sync()
        return _read_json_lines(self.unit_log)

    def unit_state(self):
        """The NTP unit's properties as the service manager reports them now ("ActiveState", "UnitFileState", ...)."""
        return json.loads(json.dumps(self._control("UnitState", "s", (NTP_UNIT,))))

    def set_ntp_unit(self, active=None, enabled=None):
        """Puts the NTP unit in a state, as if the administrator had started or enabled it."""
        self._control("SetUnitState", "sss", (NTP_UNIT, "" if active is None else "active" if active else "inactive",
                                               "" if enabled is None else "enabled" if enabled else "disabled"))

    def hold_jobs(self, hold=True):
        """Keeps the service manager's start/stop jobs queued until hold_jobs(False), as a slow unit would."""
        self._control("HoldJobs", "b", (hold,))

    def timedated_received(self):
        """The method calls timedated's debug log shows it received, once each ({"sender", "cookie", "member"})."""
        seen, calls = set(), []
        try:
            with open(self.timedated_log, errors="replace") as f:
                # systemd 252 puts one blank between the fields, 257 two before cookie=.
                for match in re.finditer(r"^Got message type=method_call\s+sender=(\S+)\s+destination=\S+\s+"
                                         r"path=\S+\s+interface=(\S+)\s+member=(\S+)\s+cookie=(\d+)", f.read(), re.M):
                    sender, interface, member, cookie = match.groups()
                    if (sender, cookie) not in seen:
                        seen.add((sender, cookie))
                        calls.append({"sender": sender, "cookie": int(cookie), "interface": interface,
                                      "member": member})
        except FileNotFoundError:
            pass
        return calls

    def next_agent_log(self):
        """Where the next agent started will log its requests."""
        return _agent_name(self, len(self.agents)) + ".log"

    def start_agent(self, pid, mode="approve"):
        """Registers a fake polkit agent for process pid; it must be in place before that process asks."""
        self._real()
        if mode not in AGENT_MODES:
            raise ValueError(f"agent mode is one of {', '.join(AGENT_MODES)}")
        agent = Agent(self, pid, mode)
        self.agents.append(agent)
        return agent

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


def _agent_name(system, index):
    return os.path.join(system.dir, f"agent-{index}")


class Agent:
    """A fake_polkit_agent.py registered for one process; stopped with its TestSystem."""

    def __init__(self, system, pid, mode):
        name = _agent_name(system, len(system.agents))
        self.log = name + ".log"
        open(self.log, "w").close()
        errors_path = name + ".stderr"
        with open(errors_path, "w") as errors:
            self.proc = subprocess.Popen(
                [SYSTEM_PYTHON, os.path.join(HERE, "fake_polkit_agent.py"), "--pid", str(pid), "--mode", mode,
                 "--log", self.log, "--ready-file", name + ".ready"],
                stdin=subprocess.DEVNULL, stderr=errors, env=system.helper_env, preexec_fn=_die_with_parent)
        try:
            _wait_for_file(name + ".ready", self.proc, "fake_polkit_agent", errors_path)
        except SetupError:
            self.stop()
            raise

    def requests(self):
        """Every BeginAuthentication and CancelAuthentication polkitd sent, oldest first."""
        return _read_json_lines(self.log)

    def prompts(self):
        """The authentication requests a user would have seen: {"action_id", "cookie", ...} each."""
        return [r for r in self.requests() if r["event"] == "begin"]

    def approve_now(self):
        """In mode "later": approves the requests it holds so far."""
        os.kill(self.proc.pid, signal.SIGUSR1)

    def stop(self):
        stop_process(self.proc)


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
    parser.add_argument("--real-services", action="store_true",
                        help="Debian's systemd-timedated and polkitd instead of fake_timedated.py (as root)")
    parser.add_argument("--agent", choices=AGENT_MODES,
                        help="with --real-services: a polkit agent for COMMAND's process that answers this way")
    parser.add_argument("--preload-first", metavar="LIBRARY",
                        help="preload LIBRARY into COMMAND ahead of the shim (a sanitized COMMAND's sanitizer runtime)")
    parser.add_argument("--keep", action="store_true", help="keep the temp dir for inspection")
    parser.add_argument("command", nargs=argparse.REMAINDER, help="-- COMMAND ARGS...")
    args = parser.parse_args(argv)
    if args.command[:1] == ["--"]:
        args.command = args.command[1:]
    if not args.command:
        parser.error("no COMMAND given (put it after --)")
    if args.agent and not args.real_services:
        parser.error("--agent needs --real-services")
    return args


def start_held(command, **popen_args):
    """Starts command in a process that waits, at a shell, until go() is called, so that
    something (a polkit agent) can be set up for its pid first; exec keeps the pid and
    its start time. go(False) ends it instead, with exit code 125. Returns (process, go).
    The shell is bash, whose redirections take any fd number (dash's take one digit)."""
    gate, gate_writer = os.pipe()
    try:
        proc = subprocess.Popen(
            ["/bin/bash", "-c", f'read -r _ <&{gate} || exit {SETUP_FAILED}; exec {gate}<&-; exec "$@"', "sh", *command],
            pass_fds=(gate,), **popen_args)
    except BaseException:
        os.close(gate_writer)
        raise
    finally:
        os.close(gate)

    def go(run=True):
        if run:
            os.write(gate_writer, b"\n")
        os.close(gate_writer)

    return proc, go


def run_command(system, command, agent=None):
    """Runs command in the fake system, passing on termination requests.

    With an agent mode, a polkit agent is registered for the command's process before it runs."""
    try:
        if agent:
            # The agent's log, for a command that checks which prompts it had.
            env = dict(system.env, DAYWHEEL_AGENT_LOG=system.next_agent_log())
            child, go = start_held(command, env=env, preexec_fn=_die_with_parent)
        else:
            child = subprocess.Popen(command, env=system.env, preexec_fn=_die_with_parent)
    except FileNotFoundError:
        print(f"test_system: {command[0]}: command not found", file=sys.stderr)
        return 127
    except PermissionError:
        print(f"test_system: {command[0]}: not executable", file=sys.stderr)
        return 126
    if agent:
        try:
            system.start_agent(child.pid, agent)
        except SetupError as e:
            go(False)
            child.wait()
            print(f"test_system: {e}", file=sys.stderr)
            return SETUP_FAILED
        go()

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
                        timedated_args=args.timedated_arg, keep=args.keep, no_timedated=args.no_timedated,
                        services="real" if args.real_services else "fake", preload_first=args.preload_first) as system:
            if args.keep:
                print(f"test_system: files kept in {system.dir}", file=sys.stderr)
            return run_command(system, args.command, args.agent)
    except (SetupError, ValueError, KeyError, OSError) as e:
        print(f"test_system: {e}", file=sys.stderr)
        return SETUP_FAILED
    except KeyboardInterrupt:
        return 128 + signal.SIGINT


if __name__ == "__main__":
    sys.exit(main())
