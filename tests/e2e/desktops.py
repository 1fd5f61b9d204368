"""The desktops Debian users run, each nested in an Xvfb of its own: GNOME's mutter (X11
window manager, or Wayland compositor), Plasma's KWin (kwin_x11, or kwin_wayland), Xfce's
xfwm4, openbox, and Weston.

Each runs without the clock shim (mutter's and KWin's deadlines spin on a shifted clock),
with a home, a runtime directory and a session bus of its own, in a process group of its own
that ends with it. An X11 desktop is an Xvfb with its window manager on it: clients, tools and
screenshots use it as they use a bare Xvfb. A Wayland desktop looks like desktop.Weston: its
output is one window of its Xvfb, xdotool on that window is the keyboard and the pointer, and
screenshots of it are the screen.
"""
import os
import re
import shutil
import signal
import subprocess
import tempfile
import time

from desktop import (POINTER_PAUSE, DesktopError, Image, NestedCompositor, Weston, Window, Xvfb, start_session_bus,
                     wait_until)
from test_system import _die_with_parent, stop_process

HERE = os.path.dirname(os.path.abspath(__file__))
START_TIMEOUT = 15.0
STOP_TIMEOUT = 5.0
# Debian's kwin_wayland carries the file capability cap_sys_resource, which this sandbox refuses
# to grant (exec fails with EPERM); a copy of the binary has none and runs the same.
KWIN_WAYLAND = "/usr/bin/kwin_wayland"


class _Session:
    """What a desktop's processes share: a temp dir with a home, a runtime directory and a
    private session bus, and a process group per process started, ended on stop."""

    def __init__(self, prefix):
        self.dir = tempfile.mkdtemp(prefix=prefix)
        self.home = os.path.join(self.dir, "home")
        self.runtime_dir = os.path.join(self.dir, "runtime")
        os.mkdir(self.home)
        os.mkdir(self.runtime_dir, 0o700)
        self.groups = []
        self.bus = None
        self.bus_address = None

    def env(self, base):
        env = dict(base)
        env.update({"HOME": self.home, "XDG_RUNTIME_DIR": self.runtime_dir,
                    "XDG_CONFIG_HOME": os.path.join(self.home, ".config"),
                    "XDG_CACHE_HOME": os.path.join(self.home, ".cache"),
                    "XDG_DATA_HOME": os.path.join(self.home, ".local", "share"),
                    "DBUS_SESSION_BUS_ADDRESS": self.bus_address, "GSETTINGS_BACKEND": "memory",
                    "LANG": "C.UTF-8", "LC_ALL": "C.UTF-8"})
        for name in ("LD_PRELOAD", "DAYWHEEL_TIMESHIFT_FILE", "WAYLAND_DISPLAY", "WAYLAND_SOCKET",
                     "XAUTHORITY", "DESKTOP_SESSION", "XDG_CURRENT_DESKTOP", "XDG_SESSION_TYPE",
                     "QT_QPA_PLATFORM", "QT_QPA_PLATFORMTHEME", "QT_STYLE_OVERRIDE", "GTK_THEME"):
            env.pop(name, None)
        return env

    def log(self, name):
        return open(os.path.join(self.dir, name + ".log"), "w")

    def log_tail(self, name):
        try:
            with open(os.path.join(self.dir, name + ".log"), errors="replace") as f:
                return f.read()[-2000:]
        except OSError:
            return ""

    def start_bus(self):
        self.bus, self.bus_address = start_session_bus(self.dir)

    def spawn(self, name, command, env):
        """command in a process group of its own, its output in the log `name`."""
        with self.log(name) as log:
            proc = subprocess.Popen(command, env=env, stdin=subprocess.DEVNULL, stdout=log,
                                    stderr=subprocess.STDOUT, start_new_session=True,
                                    preexec_fn=_die_with_parent)
        self.groups.append(proc)
        return proc

    def stop(self):
        for proc in reversed(self.groups):
            _end_group(proc)
        self.groups = []
        stop_process(self.bus)
        self.bus = None
        shutil.rmtree(self.dir, ignore_errors=True)


def _end_group(proc):
    """Ends proc and whatever it started in its process group."""
    for sig in (signal.SIGTERM, signal.SIGKILL):
        try:
            os.killpg(proc.pid, sig)
        except ProcessLookupError:
            break
        deadline = time.monotonic() + STOP_TIMEOUT
        while time.monotonic() < deadline:
            try:
                os.killpg(proc.pid, 0)
            except ProcessLookupError:
                break
            proc.poll()
            time.sleep(0.05)
        else:
            continue
        break
    proc.poll()


class X11Desktop(Xvfb):
    """An Xvfb with a window manager of a real desktop on it."""

    NAME = None
    WAYLAND = False

    def __init__(self, width=1024, height=768):
        super().__init__(width, height)
        self.session = self.wm = None

    def start(self):
        try:
            super().start()
            self.session = _Session("daywheel-%s-" % self.NAME)
            self.session.start_bus()
            self.wm = self.session.spawn(self.NAME, self.command(), self.wm_env(self.session.env(super().env())))
            wait_until(self._managed, START_TIMEOUT, "%s to manage the screen" % self.NAME)
        except BaseException:
            self.stop()
            raise

    def stop(self):
        if self.session:
            self.session.stop()
            self.session = self.wm = None
        super().stop()

    def running(self):
        return self.wm is not None and self.wm.poll() is None

    def _managed(self):
        """Whether a window manager has taken the screen: _NET_SUPPORTING_WM_CHECK on the root."""
        if self.wm.poll() is not None:
            raise DesktopError("%s exited with %s: %s" % (self.NAME, self.wm.returncode,
                                                           self.session.log_tail(self.NAME)))
        out = self.tool("xprop", "-root", "_NET_SUPPORTING_WM_CHECK", check=False).decode()
        return "window id" in out

    def command(self):
        raise NotImplementedError

    def wm_env(self, env):
        return env

    def frame_extents(self, window):
        """The window manager's border round window: (left, right, top, bottom)."""
        out = window.property("_NET_FRAME_EXTENTS")
        if "=" not in out:
            return (0, 0, 0, 0)
        return tuple(int(v) for v in out.split("=")[1].split(","))

    def screenshot(self):
        """The whole screen as a person sees it: the root window with every managed window's frame
        laid over it in stacking order, so that a compositing window manager's screen shows too."""
        screen = Image.from_ppm(self.tool("import", "-window", "root", "-depth", "8", "ppm:-"))
        stacking = self.tool("xprop", "-root", "_NET_CLIENT_LIST_STACKING", check=False).decode()
        for wid in re.findall(r"0x[0-9a-f]+", stacking):
            try:
                frame = top_level(Window(self, int(wid, 16)))
                if frame.is_viewable():
                    screen = paste(screen, frame.grab(), frame.geometry()[:2])
            except DesktopError:
                continue  # gone meanwhile
        return screen

    def click(self, x, y):
        """A left click at (x, y) on the screen."""
        self.tool("xdotool", "mousemove", str(x), str(y), "sleep", POINTER_PAUSE, "click", "1")


def top_level(window):
    """window's top-level ancestor: the frame a reparenting window manager puts round it."""
    wid = window.id
    while True:
        out = window.desktop.tool("xwininfo", "-id", str(wid), "-tree").decode()
        root = int(re.search(r"Root window id: (0x[0-9a-f]+)", out).group(1), 16)
        parent = int(re.search(r"Parent window id: (0x[0-9a-f]+)", out).group(1), 16)
        if parent == root:
            return Window(window.desktop, wid)
        wid = parent


def paste(image, part, at):
    """image with part laid over it at at = (x, y), clipped to image."""
    x0, y0 = at
    rows = []
    for y in range(image.height):
        row = image.row(y)
        py = y - y0
        if 0 <= py < part.height:
            left, right = max(x0, 0), min(x0 + part.width, image.width)
            if left < right:
                row = row[:left * 3] + part.row(py)[(left - x0) * 3:(right - x0) * 3] + row[right * 3:]
        rows.append(row)
    return Image(image.width, image.height, b"".join(rows))


class MutterX11(X11Desktop):
    """GNOME's window manager on X11."""

    NAME = "mutter-x11"

    def command(self):
        return ["mutter", "--x11", "--replace", "--sm-disable"]


class KWinX11(X11Desktop):
    """Plasma's window manager on X11, with its Breeze decoration."""

    NAME = "kwin-x11"

    def wm_env(self, env):
        # Composited, KWin paints its decorations where no screenshot of a window reaches.
        env["KWIN_COMPOSE"] = "N"
        return env

    def command(self):
        return ["kwin_x11", "--replace"]


class Xfwm4(X11Desktop):
    """Xfce's window manager."""

    NAME = "xfwm4"

    def command(self):
        return ["xfwm4", "--replace", "--compositor=off", "--sm-client-disable"]


class Openbox(X11Desktop):
    NAME = "openbox"

    def command(self):
        return ["openbox", "--replace", "--sm-disable"]


class WaylandDesktop(NestedCompositor):
    """A Wayland compositor that shows its output in a window of an Xvfb of its own."""

    NAME = None
    WAYLAND = True

    def __init__(self, width=1024, height=768):
        self.size = (width, height)
        # Room right of the output, so that the pointer can enter it from outside.
        self.xvfb = Xvfb(width + 16, height)
        self.rest = (width - 1, height - 1)
        self.session = self.proc = self.output = None

    @property
    def runtime_dir(self):
        return self.session.runtime_dir

    def start(self):
        try:
            self.xvfb.start()
            self.session = _Session("daywheel-%s-" % self.NAME)
            self.session.start_bus()
            self.prepare()
            self.proc = self.session.spawn(self.NAME, self.command(), self.compositor_env())
            self.output = wait_until(self._ready, START_TIMEOUT, "the output of %s" % self.NAME)
            self.enter_output()
        except BaseException:
            self.stop()
            raise

    def stop(self):
        if self.session:
            self.session.stop()
            self.session = self.proc = self.output = None
        self.xvfb.stop()

    def prepare(self):
        """Files the compositor needs before it starts."""

    def compositor_env(self):
        return self.session.env(self.xvfb.env())

    def command(self):
        raise NotImplementedError

    def _ready(self):
        if self.proc.poll() is not None:
            raise DesktopError("%s exited with %s: %s" % (self.NAME, self.proc.returncode,
                                                           self.session.log_tail(self.NAME)))
        if not os.path.exists(os.path.join(self.runtime_dir, self.SOCKET)):
            return None
        out = self.xvfb.tool("xdotool", "search", "--onlyvisible", "--name", ".*", check=False)
        for wid in out.split():
            window = Window(self.xvfb, int(wid))
            try:
                if window.geometry()[2:] == self.size:
                    return window
            except DesktopError:
                continue
        return None


class MutterWayland(WaylandDesktop):
    """GNOME's compositor, nested, without Xwayland."""

    NAME = "mutter-wayland"

    def compositor_env(self):
        env = super().compositor_env()
        env["MUTTER_DEBUG_DUMMY_MODE_SPECS"] = "%dx%d" % self.size
        return env

    def command(self):
        return ["mutter", "--nested", "--wayland", "--no-x11", "--sm-disable",
                "--wayland-display=" + self.SOCKET]


class KWinWayland(WaylandDesktop):
    """Plasma's compositor in its X11 windowed mode, with server-side Breeze decorations."""

    NAME = "kwin-wayland"

    def prepare(self):
        self.binary = os.path.join(self.session.dir, "kwin_wayland")
        shutil.copy(KWIN_WAYLAND, self.binary)  # without the file capability

    def command(self):
        return [self.binary, "--x11-display", self.xvfb.display, "--socket", self.SOCKET,
                "--width", str(self.size[0]), "--height", str(self.size[1]),
                "--no-lockscreen", "--no-kactivities"]


class WestonDesktop(Weston):
    """The reference compositor, as desktop.Weston runs it."""

    NAME = "weston"
    WAYLAND = True
