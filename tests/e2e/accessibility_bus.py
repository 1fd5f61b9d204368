"""AT-SPI as a desktop session has it, but the test's own: a private session
bus, at-spi2-core's bus launcher on it, which starts the accessibility bus and
(on demand) the registry. Programs that get `env()` find it the way they find
the desktop's: through the session bus and the X server's root window.
"""
import os
import shutil
import signal
import subprocess
import tempfile
import time

from desktop import DesktopError, wait_until
from test_system import _die_with_parent, start_dbus_daemon, stop_process

HERE = os.path.dirname(os.path.abspath(__file__))
LAUNCHER = "/usr/libexec/at-spi-bus-launcher"
START_TIMEOUT = 10.0
STOP_TIMEOUT = 5.0


def _group_members(pgid):
    """Live processes of process group pgid (zombies have already ended)."""
    members = []
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open("/proc/%s/stat" % entry) as f:
                # The command name is in parentheses and may hold spaces.
                fields = f.read().rsplit(")", 1)[1].split()
        except OSError:
            continue
        if fields[0] != "Z" and int(fields[2]) == pgid:
            members.append(int(entry))
    return members


class AccessibilityBus:
    def __init__(self, desktop):
        self.desktop = desktop
        self.dir = None
        self.bus = self.launcher = None
        self.session_address = None

    def __enter__(self):
        self.start()
        return self

    def __exit__(self, *exc):
        self.stop()

    def env(self, base=None):
        """base (default: this process's environment) on the test's display and session bus."""
        env = self.desktop.env(base)
        env.pop("AT_SPI_BUS_ADDRESS", None)  # it would bypass the session's accessibility bus
        env.update({"DBUS_SESSION_BUS_ADDRESS": self.session_address, "XDG_RUNTIME_DIR": self.dir,
                    "GSETTINGS_BACKEND": "memory"})
        return env

    def start(self):
        try:
            self.dir = tempfile.mkdtemp(prefix="daywheel-atspi-")
            self._start_session_bus()
            # Its own process group, so that the accessibility bus and the registry it
            # brings can be found and ended with it.
            with self._log("launcher") as log:
                self.launcher = subprocess.Popen(
                    [LAUNCHER, "--launch-immediately", "--a11y=1", "--screen-reader=1"], env=self.env(),
                    stdin=subprocess.DEVNULL, stdout=log, stderr=subprocess.STDOUT,
                    start_new_session=True, preexec_fn=_die_with_parent)
            wait_until(self.accessibility_address, START_TIMEOUT, "the accessibility bus")
        except BaseException:
            self.stop()
            raise

    def stop(self):
        """Ends the launcher, whatever it started, and the session bus; raises if any outlives it."""
        left = []
        if self.launcher:
            group = self.launcher.pid
            stop_process(self.launcher)  # it ends its accessibility bus itself
            self.launcher = None
            left = self._end_group(group)
        stop_process(self.bus)
        self.bus = None
        if self.dir:
            shutil.rmtree(self.dir, ignore_errors=True)
            self.dir = None
        if left:
            raise DesktopError("AT-SPI processes outlived the test: %s" % left)

    def _log(self, name):
        return open(os.path.join(self.dir, name + ".log"), "w")

    def _start_session_bus(self):
        self.bus, self.session_address = start_dbus_daemon(
            os.path.join(HERE, "session_bus.conf"), os.path.join(self.dir, "session_bus_socket"),
            os.path.join(self.dir, "session-bus.log"))

    def accessibility_address(self):
        """The accessibility bus's address, once the launcher has started it."""
        if self.launcher.poll() is not None:
            raise DesktopError("at-spi-bus-launcher exited with %s" % self.launcher.returncode)
        out = subprocess.run(["dbus-send", "--bus=" + self.session_address, "--print-reply=literal",
                              "--dest=org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus.GetAddress"],
                             capture_output=True, text=True, timeout=START_TIMEOUT)
        return out.stdout.strip() if out.returncode == 0 else None

    @staticmethod
    def _end_group(group):
        """Ends what is left of process group `group`; returns the pids that would not end."""
        for sig in (signal.SIGTERM, signal.SIGKILL):
            if not _group_members(group):
                return []
            try:
                os.killpg(group, sig)
            except ProcessLookupError:
                return []
            deadline = time.monotonic() + STOP_TIMEOUT
            while _group_members(group) and time.monotonic() < deadline:
                time.sleep(0.05)
        return _group_members(group)
