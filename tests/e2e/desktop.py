"""A private X server and the outside view of a program's windows.

Everything here talks to the X server the way a person's tools would: Xvfb is
the screen, xdotool the mouse and keyboard, ImageMagick's import the eyes, and
xwininfo/xprop what the window manager would know. Nothing reaches into the
program under test.
"""
import os
import re
import selectors
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, "support"))
from test_system import stop_process  # noqa: E402

START_TIMEOUT = 10.0
TOOL_TIMEOUT = 10.0


class DesktopError(RuntimeError):
    pass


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
        out = self.tool("xdotool", "search", "--onlyvisible", "--pid", str(pid), "--name",
                        "^%s$" % re.escape(name), check=False)
        return [Window(self, int(w)) for w in out.split()]

    def key(self, *keys):
        """Keystrokes to whichever window has the keyboard focus, as from a keyboard."""
        self.tool("xdotool", "key", "--delay", "30", *keys)

    def type(self, text):
        self.tool("xdotool", "type", "--delay", "30", text)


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

    def click(self, x, y):
        """A left click at (x, y) pixels from the window's top left."""
        self.desktop.tool("xdotool", "mousemove", "--window", str(self.id), str(x), str(y),
                          "click", "1")

    def grab(self):
        """A screenshot of the window as it shows now."""
        return Image.from_ppm(self.desktop.tool("import", "-window", str(self.id), "-depth", "8", "ppm:-"))


class Image:
    """RGB pixels, read from a binary PPM (8 or 16 bits per sample)."""

    def __init__(self, width, height, rows):
        self.width, self.height = width, height
        self.rows = rows  # rows[y][x] == (r, g, b), 0..255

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
        stride = width * 3
        rows = [[tuple(samples[y * stride + x * 3:y * stride + x * 3 + 3]) for x in range(width)]
                for y in range(height)]
        return cls(width, height, rows)

    def pixel(self, x, y):
        return self.rows[y][x]

    def region(self, rect):
        """The pixels of rect = (x, y, width, height), row by row."""
        x, y, w, h = rect
        return [p for row in self.rows[y:y + h] for p in row[x:x + w]]

    def crop(self, rect):
        x, y, w, h = rect
        return Image(w, h, [row[x:x + w] for row in self.rows[y:y + h]])

    def __eq__(self, other):
        return isinstance(other, Image) and self.rows == other.rows

    def __repr__(self):
        return "Image(%dx%d)" % (self.width, self.height)
