"""A private X server, a private Wayland compositor shown in one, and the outside
view of a program's windows.

Everything here talks to the X server the way a person's tools would: Xvfb is
the screen, xdotool the mouse and keyboard, ImageMagick's import the eyes, and
xwininfo/xprop what the window manager would know; Xlib itself (through ctypes)
sends a window manager's close request and reads the pointer's cursor. A Wayland
client is seen the same way, through the window weston shows its output in.
Nothing reaches into the program under test.
"""
import ctypes
import os
import re
import selectors
import shutil
import struct
import subprocess
import sys
import tempfile
import time
import zlib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, "support"))
from test_system import start_dbus_daemon, stop_process, write_bus_config  # noqa: E402

def start_session_bus(folder):
    """A session's bus in folder, as a desktop session has one, with the one service every
    session's bus offers: the accessibility bus, which GTK's bridge (that Qt's GTK theme loads)
    asks for, and says so aloud when it is missing. Returns (process, address).

    The bus, and so the bus launcher it starts, gets a runtime directory in folder: without one
    at-spi2-core 2.56 puts the accessibility bus's socket at ~/.cache/at-spi/bus, one path for
    every test running at once, and a test's launcher that ends takes another's socket with it."""
    runtime = os.path.join(folder, "session-runtime")
    os.makedirs(runtime, mode=0o700, exist_ok=True)
    services = os.path.join(folder, "session-services")
    os.makedirs(services, exist_ok=True)
    with open(os.path.join(services, "org.a11y.Bus.service"), "w") as f:
        f.write("[D-BUS Service]\nName=org.a11y.Bus\nExec=/usr/libexec/at-spi-bus-launcher\n")
    config = write_bus_config(os.path.join(folder, "session-bus.conf"),
                              os.path.join(os.path.dirname(os.path.abspath(__file__)), "session_bus.conf"), services)
    return start_dbus_daemon(config, os.path.join(folder, "session_bus_socket"), os.path.join(folder, "session-bus.log"),
                             env=dict(os.environ, XDG_RUNTIME_DIR=runtime))

# A hand's pause between the pointer reaching a place and the press: mutter 48 loses a press
# that comes with the pointer's first motion into a window (the control never sees it).
POINTER_PAUSE = "0.05"

START_TIMEOUT = 10.0
TOOL_TIMEOUT = 10.0


class DesktopError(RuntimeError):
    pass


class _ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]


class _XEvent(ctypes.Union):
    _fields_ = [("xclient", _ClientMessage), ("pad", ctypes.c_long * 24)]


class _CursorImage(ctypes.Structure):
    _fields_ = [("x", ctypes.c_short), ("y", ctypes.c_short), ("width", ctypes.c_ushort),
                ("height", ctypes.c_ushort), ("xhot", ctypes.c_ushort), ("yhot", ctypes.c_ushort),
                ("cursor_serial", ctypes.c_ulong), ("pixels", ctypes.POINTER(ctypes.c_ulong)),
                ("atom", ctypes.c_ulong), ("name", ctypes.c_char_p)]


class Xlib:
    """One connection to an X server through libX11 and libXfixes."""

    CLIENT_MESSAGE = 33

    def __init__(self, display):
        self.x11 = ctypes.CDLL("libX11.so.6")
        self.xfixes = ctypes.CDLL("libXfixes.so.3")
        self.x11.XOpenDisplay.restype = ctypes.c_void_p
        self.x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x11.XInternAtom.restype = ctypes.c_ulong
        self.x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
        self.x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                                        ctypes.POINTER(_XEvent)]
        self.x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        self.x11.XFree.argtypes = [ctypes.c_void_p]
        self.x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
        self.x11.XGetWindowProperty.argtypes = [
            ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_long, ctypes.c_long, ctypes.c_int,
            ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_int),
            ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_void_p)]
        self.xfixes.XFixesGetCursorImage.restype = ctypes.POINTER(_CursorImage)
        self.xfixes.XFixesGetCursorImage.argtypes = [ctypes.c_void_p]
        self.dpy = self.x11.XOpenDisplay(display.encode())
        if not self.dpy:
            raise DesktopError("cannot open display " + display)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.x11.XCloseDisplay(self.dpy)

    def atom(self, name):
        return self.x11.XInternAtom(self.dpy, name.encode(), False)

    def send_close_request(self, window):
        """WM_DELETE_WINDOW, as a window manager sends it when the close box is clicked (ICCCM 4.2.8.1)."""
        event = _XEvent()
        event.xclient.type = self.CLIENT_MESSAGE
        event.xclient.window = window
        event.xclient.message_type = self.atom("WM_PROTOCOLS")
        event.xclient.format = 32
        event.xclient.data[0] = self.atom("WM_DELETE_WINDOW")
        event.xclient.data[1] = 0  # CurrentTime
        if not self.x11.XSendEvent(self.dpy, window, False, 0, ctypes.byref(event)):
            raise DesktopError("XSendEvent failed")
        self.x11.XSync(self.dpy, False)

    def cardinals(self, window, name):
        """A window's property of 32-bit items (CARDINAL), as a list of numbers; [] when unset."""
        kind, size, count, left = ctypes.c_ulong(), ctypes.c_int(), ctypes.c_ulong(), ctypes.c_ulong()
        data = ctypes.c_void_p()
        cardinal = 6  # XA_CARDINAL
        if self.x11.XGetWindowProperty(self.dpy, window, self.atom(name), 0, 1 << 24, False, cardinal,
                                       ctypes.byref(kind), ctypes.byref(size), ctypes.byref(count),
                                       ctypes.byref(left), ctypes.byref(data)) != 0:
            raise DesktopError("XGetWindowProperty failed for " + name)
        if not data.value:
            return []
        try:
            # Xlib hands 32-bit items over as C longs.
            items = ctypes.cast(data, ctypes.POINTER(ctypes.c_ulong))
            return [items[i] & 0xFFFFFFFF for i in range(count.value)] if size.value == 32 else []
        finally:
            self.x11.XFree(data)

    def cursor(self):
        """The cursor the pointer shows now: (name, width, height, ARGB pixels)."""
        image = self.xfixes.XFixesGetCursorImage(self.dpy)
        if not image:
            raise DesktopError("XFixesGetCursorImage failed")
        try:
            c = image.contents
            pixels = tuple(c.pixels[i] & 0xFFFFFFFF for i in range(c.width * c.height))
            return (c.name or b"").decode(), c.width, c.height, pixels
        finally:
            self.x11.XFree(image)


# Where libXcursor looks for cursor themes when XCURSOR_PATH does not say.
CURSOR_PATH = ("~/.local/share/icons", "~/.icons", "/usr/share/icons", "/usr/share/pixmaps")


def _cursor_file(theme, name, path, seen):
    """The file of cursor `name` in `theme` or the themes it inherits, as libXcursor finds it."""
    if theme in seen:
        return None
    seen.add(theme)
    for folder in path:
        candidate = os.path.join(folder, theme, "cursors", name)
        if os.path.isfile(candidate):
            return candidate
    for folder in path:
        try:
            with open(os.path.join(folder, theme, "index.theme"), errors="replace") as f:
                text = f.read()
        except OSError:
            continue
        match = re.search(r"^Inherits\s*=\s*(.*)$", text, re.M)
        for parent in re.split(r"[,;]", match.group(1)) if match else []:
            found = _cursor_file(parent.strip(), name, path, seen)
            if found:
                return found
    return None


def theme_cursor_frames(names, width, theme):
    """The images (ARGB pixels) `width` pixels wide of the first of `names` that cursor theme
    `theme` has, or else the "default" theme, as libXcursor loads a cursor by name."""
    path = [os.path.expanduser(p) for p in
            (os.environ["XCURSOR_PATH"].split(":") if os.environ.get("XCURSOR_PATH") else CURSOR_PATH)]
    for name in names:
        found = _cursor_file(theme, name, path, set()) or _cursor_file("default", name, path, set())
        if found:
            return _cursor_images(found, width)
    return []


def _cursor_images(path, width):
    with open(path, "rb") as f:
        data = f.read()
    magic, header, _, entries = struct.unpack_from("<4sIII", data)
    if magic != b"Xcur":
        return []
    frames = []
    for i in range(entries):
        kind, _, at = struct.unpack_from("<III", data, header + 12 * i)
        if kind == 0xFFFD0002:  # an image chunk, of any nominal size: a theme's images need not be that size
            w, h = struct.unpack_from("<II", data, at + 16)
            if w == width:
                frames.append(struct.unpack_from("<%dI" % (w * h), data, at + 36))
    return frames


def wait_until(condition, timeout, what, interval=0.05):
    """Polls condition() until it returns something truthy; fails after timeout seconds."""
    deadline = time.monotonic() + timeout
    while True:
        result = condition()
        if result:
            return result
        if time.monotonic() > deadline:
            raise AssertionError(f"timed out after {timeout:.0f} s waiting for {what}")
        time.sleep(interval)


class Xvfb:
    """A headless X server on a display number of its own choosing, no window manager."""

    def __init__(self, width=1024, height=768):
        self.size = (width, height)
        self.proc = None
        self.display = None

    def __enter__(self):
        self.start()
        return self

    def __exit__(self, *exc):
        self.stop()

    def start(self):
        read_end, write_end = os.pipe()
        try:
            # 96 dpi keeps Qt at one device pixel per logical pixel.
            self.proc = subprocess.Popen(
                ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "%dx%dx24" % self.size,
                 "-dpi", "96", "-nolisten", "tcp", "-noreset"],
                pass_fds=[write_end], stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                stderr=subprocess.PIPE)
        finally:
            os.close(write_end)
        with os.fdopen(read_end, "rb") as pipe, selectors.DefaultSelector() as sel:
            sel.register(pipe, selectors.EVENT_READ)
            number = pipe.readline().decode().strip() if sel.select(START_TIMEOUT) else ""
        if not number.isdigit():
            errors = b""
            if self.proc.poll() is not None:
                errors = self.proc.stderr.read()
            self.stop()
            raise DesktopError("Xvfb did not start: " + errors.decode(errors="replace")[-2000:])
        self.display = ":" + number

    def stop(self):
        stop_process(self.proc)
        self.proc = None

    def env(self, base=None):
        env = dict(os.environ if base is None else base)
        env["DISPLAY"] = self.display
        env.pop("XAUTHORITY", None)
        env.pop("WAYLAND_DISPLAY", None)
        return env

    def tool(self, *args, check=True):
        """Runs an X client on this display; returns its stdout."""
        out = subprocess.run(args, env=self.env(), capture_output=True, timeout=TOOL_TIMEOUT)
        if check and out.returncode != 0:
            raise DesktopError(f"{' '.join(args)} failed ({out.returncode}): "
                               + out.stderr.decode(errors="replace").strip())
        return out.stdout

    def windows_of(self, pid, name):
        """Mapped top-level windows of process pid whose title is exactly name."""
        # --all: both, not either (mutter 48's frames, windows of a client of its own, bear the
        # title of the window they frame).
        out = self.tool("xdotool", "search", "--all", "--onlyvisible", "--pid", str(pid), "--name",
                        "^%s$" % re.escape(name), check=False)
        return [Window(self, int(w)) for w in out.split()]

    def key(self, *keys):
        """Keystrokes to whichever window has the keyboard focus, as from a keyboard."""
        self.tool("xdotool", "key", "--delay", "30", *keys)

    def type(self, text):
        self.tool("xdotool", "type", "--delay", "30", text)

    def point(self, x, y):
        """Moves the pointer to (x, y) on the screen, with no click."""
        self.tool("xdotool", "mousemove", str(x), str(y))

    def cursor(self):
        """The cursor the pointer shows now: (name, width, height, ARGB pixels)."""
        with Xlib(self.display) as x:
            return x.cursor()

    def cursor_theme(self, env):
        """The cursor theme a client with environment env loads here: XCURSOR_THEME, else the
        server's Xcursor.theme resource, else the machine's "default" theme."""
        if env.get("XCURSOR_THEME"):
            return env["XCURSOR_THEME"]
        out = self.tool("xprop", "-root", "RESOURCE_MANAGER", check=False).decode(errors="replace")
        quoted = re.search(r'=\s*"(.*)"\s*$', out, re.S)
        # xprop writes the resources' tabs and newlines as \t and \n.
        lines = quoted.group(1).replace("\\t", "\t").split("\\n") if quoted else []
        for line in lines:
            key, _, value = line.partition(":")
            if key.strip() == "Xcursor.theme" and value.strip():
                return value.strip()
        return "default"


class Window:
    """One X window seen from outside: its geometry, title and pixels."""

    def __init__(self, desktop, wid):
        self.desktop = desktop
        self.id = wid

    def __repr__(self):
        return "Window(0x%x)" % self.id

    def info(self):
        return self.desktop.tool("xwininfo", "-id", str(self.id)).decode()

    def geometry(self):
        """(x, y, width, height) on the screen, and whether it is mapped."""
        text = self.info()

        def field(label):
            return int(re.search(r"^\s*%s:\s*(-?\d+)" % re.escape(label), text, re.M).group(1))

        return (field("Absolute upper-left X"), field("Absolute upper-left Y"),
                field("Width"), field("Height"))

    def is_viewable(self):
        try:
            return "Map State: IsViewable" in self.info()
        except DesktopError:
            return False  # gone

    def property(self, name):
        """xprop's text for one property of the window ("... not found." when unset)."""
        return self.desktop.tool("xprop", "-id", str(self.id), name).decode()

    def icons(self):
        """The window's icons as a window manager reads them from _NET_WM_ICON: {(width, height): ARGB pixels}."""
        with Xlib(self.desktop.display) as x:
            items = x.cardinals(self.id, "_NET_WM_ICON")
        icons = {}
        while len(items) >= 2 and len(items) >= 2 + items[0] * items[1]:
            width, height = items[0], items[1]
            icons[(width, height)] = items[2:2 + width * height]
            items = items[2 + width * height:]
        return icons

    def title(self):
        """The title a window manager would show: _NET_WM_NAME, else WM_NAME."""
        for prop in ("_NET_WM_NAME", "WM_NAME"):
            out = self.property(prop)
            match = re.search(r'=\s*"(.*)"\s*$', out, re.S)
            if match:
                return match.group(1)
        return None

    def focus(self):
        # With no window manager nobody else gives a window the keyboard focus.
        self.desktop.tool("xdotool", "windowfocus", "--sync", str(self.id))

    def request_close(self):
        """What a window manager's close box does: asks the program to close the window.
        (xdotool's windowclose destroys the window instead.)"""
        with Xlib(self.desktop.display) as x:
            x.send_close_request(self.id)

    def click(self, x, y):
        """A left click at (x, y) pixels from the window's top left."""
        self.desktop.tool("xdotool", "mousemove", "--window", str(self.id), str(x), str(y),
                          "sleep", POINTER_PAUSE, "click", "1")

    def grab(self):
        """A screenshot of the window as it shows now."""
        return Image.from_ppm(self.desktop.tool("import", "-window", str(self.id), "-depth", "8", "ppm:-"))


class NestedCompositor:
    """What a Wayland compositor that shows its output in one window of an Xvfb of its own
    offers a test: its clients' environment, the output's pixels, and xdotool's pointer and
    keys on the output window, which reach the compositor's clients as a person's would.

    A subclass sets self.size, self.xvfb (wider than the output, so that the pointer can enter
    it from outside), self.rest, self.proc, self.output and runtime_dir, and calls
    enter_output() once the output window shows."""

    SOCKET = "wayland-daywheel"

    def __enter__(self):
        self.start()
        return self

    def __exit__(self, *exc):
        self.stop()

    def running(self):
        return self.proc is not None and self.proc.poll() is None

    def enter_output(self):
        # With no window manager nobody else gives the output window the keyboard.
        self.xvfb.tool("xdotool", "windowfocus", "--sync", str(self.output.id))
        # A nested compositor takes the pointer's place from the X server only when the pointer
        # enters its window, and follows it by differences after that: enter it once from
        # outside, and stay inside from then on.
        self.xvfb.tool("xdotool", "mousemove", str(self.size[0] + 8), str(self.size[1] // 2))
        self.rest_pointer()

    def env(self, base=None):
        """The environment of a client of this compositor: its socket, and no X display to fall back to."""
        env = dict(os.environ if base is None else base)
        for name in ("DISPLAY", "XAUTHORITY", "WAYLAND_SOCKET"):
            env.pop(name, None)
        env.update({"WAYLAND_DISPLAY": self.SOCKET, "XDG_RUNTIME_DIR": self.runtime_dir})
        return env

    def grab(self, rect=None):
        """What the output shows now, or the part of it in rect = (x, y, width, height)."""
        image = self.output.grab()
        return image if rect is None else image.crop(rect)

    def screenshot(self):
        return self.grab()

    def click(self, x, y):
        """A left click at (x, y) of the output; then the pointer goes back to rest."""
        self.xvfb.tool("xdotool", "mousemove", "--window", str(self.output.id), str(x), str(y), "click", "1")
        self.rest_pointer()

    def rest_pointer(self):
        self.xvfb.tool("xdotool", "mousemove", "--window", str(self.output.id), *map(str, self.rest))

    def key(self, *keys):
        self.xvfb.key(*keys)

    def type(self, text):
        self.xvfb.type(text)


class Weston(NestedCompositor):
    """A Wayland compositor of its own: weston's desktop shell, drawing with pixman into one
    window of an Xvfb of its own (its x11 backend).

    The socket lies in a runtime directory of this
    compositor's own, so no other compositor's clients can stray onto it, nor its onto another.
    """

    BACKGROUND = (0x20, 0x40, 0x60)  # no colour of the program's, so its window stands out
    # No panel (it would show the real time), no animations (a window zooming in is half drawn),
    # no dimming of windows that lose the focus, no on-screen keyboard popping up over them.
    CONFIG = """[core]
idle-time=0
[shell]
background-color=0xff%02x%02x%02x
panel-position=none
locking=false
animation=none
close-animation=none
startup-animation=none
focus-animation=none
[keyboard]
keymap_layout=us
[input-method]
path=
""" % BACKGROUND

    def __init__(self, width=1024, height=768):
        self.size = (width, height)
        # The screen reaches past the output window, so the pointer can enter it from outside.
        self.xvfb = Xvfb(width + 16, height)
        # weston draws its cursor into the output wherever the pointer last was. The desktop shell
        # places a new window wholly inside the output, away from its bottom right pixel, so the
        # pointer rests there, out of every window's way.
        self.rest = (width - 1, height - 1)
        self.proc = self.dir = self.runtime_dir = self.output = None

    def start(self):
        try:
            self.dir = tempfile.mkdtemp(prefix="daywheel-weston-")
            self.runtime_dir = os.path.join(self.dir, "runtime")
            os.mkdir(self.runtime_dir)
            os.chmod(self.runtime_dir, 0o700)  # what clients expect of XDG_RUNTIME_DIR
            config = os.path.join(self.dir, "weston.ini")
            with open(config, "w") as f:
                f.write(self.CONFIG)
            self.log = os.path.join(self.dir, "weston.log")
            self.xvfb.start()
            env = self.xvfb.env()
            env["XDG_RUNTIME_DIR"] = self.runtime_dir
            env.pop("WAYLAND_SOCKET", None)
            with open(self.log, "w") as log:
                self.proc = subprocess.Popen(
                    ["weston", "--backend=x11-backend.so", "--use-pixman", "--socket=" + self.SOCKET,
                     "--width=%d" % self.size[0], "--height=%d" % self.size[1], "--config=" + config],
                    env=env, stdin=subprocess.DEVNULL, stdout=log, stderr=log)
            self.output = wait_until(self._ready, START_TIMEOUT, "weston's output")
            self.enter_output()
        except BaseException:
            self.stop()
            raise

    def stop(self):
        stop_process(self.proc)
        self.proc = self.output = None
        self.xvfb.stop()
        if self.dir:
            shutil.rmtree(self.dir, ignore_errors=True)
            self.dir = None

    def _ready(self):
        """The output window, once the shell has painted the background and the socket listens."""
        if self.proc.poll() is not None:
            raise DesktopError("weston exited with %s: %s" % (self.proc.returncode, self.log_tail()))
        if not os.path.exists(os.path.join(self.runtime_dir, self.SOCKET)):
            return None
        out = self.xvfb.tool("xdotool", "search", "--onlyvisible", "--class", "^Weston Compositor$",
                             check=False)
        windows = [Window(self.xvfb, int(w)) for w in out.split()]
        if len(windows) != 1 or windows[0].geometry()[2:] != self.size:
            return None
        image = windows[0].grab()
        w, h = self.size
        # Three corners: before the pointer first moves, weston may draw its cursor at the top left.
        if all(image.pixel(x, y) == self.BACKGROUND for x, y in ((w - 1, 0), (0, h - 1), (w - 1, h - 1))):
            return windows[0]
        return None

    def log_tail(self):
        try:
            with open(self.log, errors="replace") as f:
                return f.read()[-2000:]
        except OSError:
            return ""


class Image:
    """RGB pixels, read from a binary PPM (8 or 16 bits per sample)."""

    def __init__(self, width, height, data):
        self.width, self.height = width, height
        self.data = data  # bytes, three per pixel (r, g, b), row by row

    @classmethod
    def from_ppm(cls, data):
        fields, pos = [], 0
        while len(fields) < 4:
            while data[pos:pos + 1].isspace():
                pos += 1
            if data[pos:pos + 1] == b"#":
                pos = data.index(b"\n", pos) + 1
                continue
            end = pos
            while not data[end:end + 1].isspace():
                end += 1
            fields.append(data[pos:end])
            pos = end
        pos += 1  # the one whitespace byte before the samples
        magic, width, height, maxval = fields[0], int(fields[1]), int(fields[2]), int(fields[3])
        if magic != b"P6":
            raise ValueError("not a binary PPM: %r" % magic)
        step = 1 if maxval < 256 else 2
        samples = data[pos:pos + width * height * 3 * step]
        if len(samples) != width * height * 3 * step:
            raise ValueError("PPM is cut short")
        if step == 2:
            samples = bytes(round(int.from_bytes(samples[i:i + 2], "big") * 255 / maxval)
                            for i in range(0, len(samples), 2))
        elif maxval != 255:
            samples = bytes(round(s * 255 / maxval) for s in samples)
        return cls(width, height, bytes(samples))

    def pixel(self, x, y):
        i = (y * self.width + x) * 3
        return tuple(self.data[i:i + 3])

    def row(self, y):
        return self.data[y * self.width * 3:(y + 1) * self.width * 3]

    def region(self, rect):
        """The pixels of rect = (x, y, width, height), row by row."""
        cropped = self.crop(rect).data
        return [tuple(cropped[i:i + 3]) for i in range(0, len(cropped), 3)]

    def crop(self, rect):
        x, y, w, h = rect
        return Image(w, h, b"".join(self.row(r)[x * 3:(x + w) * 3] for r in range(y, y + h)))

    def find(self, part):
        """Every (x, y) at which this image shows all of part, pixel for pixel."""
        # Look for part's most varied row first: a plain one would match almost anywhere.
        key = max(range(part.height), key=lambda y: len(set(part.region((0, y, part.width, 1)))))
        needle = part.row(key)
        found = []
        for y in range(key, self.height - part.height + key + 1):
            row = self.row(y)
            at = row.find(needle)
            while at >= 0:
                if at % 3 == 0 and self.crop((at // 3, y - key, part.width, part.height)) == part:
                    found.append((at // 3, y - key))
                at = row.find(needle, at + 1)
        return found

    def to_png(self):
        """The pixels as a PNG file's bytes: 8-bit RGB, no metadata, so the same pixels give the same file."""
        def chunk(kind, body):
            return (struct.pack(">I", len(body)) + kind + body
                    + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))

        raw = b"".join(b"\0" + self.row(y) for y in range(self.height))
        return (b"\x89PNG\r\n\x1a\n"
                + chunk(b"IHDR", struct.pack(">IIBBBBB", self.width, self.height, 8, 2, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))

    def __eq__(self, other):
        return isinstance(other, Image) and (self.width, self.height, self.data) == (
            other.width, other.height, other.data)

    def __repr__(self):
        return "Image(%dx%d)" % (self.width, self.height)
