"""The Daywheel window from outside: where its parts are, what their pixels
mean, and the program started on a fake clock in a private X server or under a
Wayland compositor.

Places are logical pixels (twips / 15) from the top left of the window's client
area: on X11 with no window manager the window's own top left, under Wayland
found in the compositor's output from the pixels. They are the design's places;
a window in a language written right to left is mirrored (mirrored_rect), and
Daywheel reads and clicks it through the design's places all the same.
"""
import argparse
import calendar
import os
import re
import subprocess
import sys
from collections import Counter
from xml.etree import ElementTree

from desktop import start_session_bus, wait_until
from test_system import start_held, stop_process

# A caller without CAP_SYS_TIME, whom timedated sends to polkit.
NOBODY = 65534
AS_NOBODY = ["setpriv", "--reuid=%d" % NOBODY, "--regid=%d" % NOBODY, "--clear-groups", "--"]

TWIPS = 15
CLIENT = (554, 385)
TITLE = "Daywheel"
START_TIMEOUT = 15.0
STEP_TIMEOUT = 5.0

WHITE = (0xFF, 0xFF, 0xFF)
BLUE = (0x00, 0x00, 0xFF)
RED = (0xFF, 0x00, 0x00)
GREY = (0xE0, 0xE0, 0xE0)  # the window's background
# Fusion's highlight colour: the program uses the Fusion style, and Xvfb has no desktop theme.
HIGHLIGHT = (0x30, 0x8C, 0xC6)
# The headings' colour: that highlight darkened, its hue kept, until it stands out 4.5:1 on the grey.
HEADING = (0x00, 0x69, 0x9E)


# Lines the toolkit itself prints for a compositor's event order, not for anything the program
# does: Qt 6.8's text-input client warns when mutter sends the keyboard's leave for a surface
# that is already gone (a closed box), "Got leave event for surface 0x0 focused surface ...".
TOOLKIT_NOISE = re.compile(r"^qt\.qpa\.wayland\.textinput: .* Got leave event for surface 0x0 focused surface \S+$")


def own_output(printed):
    """What the program printed, without the toolkit's noise lines above."""
    return "".join(line for line in printed.splitlines(keepends=True) if not TOOLKIT_NOISE.match(line.rstrip("\n")))


def suite_args(doc, more=None):
    """A suite's command line: the built program, the shim, anything more(parser) adds,
    and unittest's own options, which come back as argv for unittest.main."""
    parser = argparse.ArgumentParser(description=doc, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--daywheel", required=True, help="the built daywheel binary")
    parser.add_argument("--shim", required=True, help="libdaywheel_timeshift.so")
    if more:
        more(parser)
    args, rest = parser.parse_known_args()
    args.daywheel, args.shim = os.path.abspath(args.daywheel), os.path.abspath(args.shim)
    return args, [sys.argv[0]] + rest


def rect(left, top, width, height):
    """A control's rectangle, twips in, pixels out."""
    return (left // TWIPS, top // TWIPS, width // TWIPS, height // TWIPS)


def centre(r):
    return (r[0] + r[2] // 2, r[1] + r[3] // 2)


FRAME2 = (540, 1380)  # the day grid's container
LABEL12 = rect(960, 660, 1185, 375)   # month heading
LABEL13 = rect(2190, 660, 1185, 345)  # year heading
COMBO1 = rect(210, 4650, 1335, 315)   # month box
COMMAND1 = rect(3060, 4680, 255, 255)  # year "<"
COMMAND2 = rect(3270, 4680, 255, 255)  # year ">"
COMMAND3 = rect(1560, 4680, 255, 255)  # month "<"
COMMAND4 = rect(1800, 4680, 255, 255)  # month ">"
COMBO2 = rect(2220, 4650, 855, 315)   # year box
COMMAND5 = rect(960, 5100, 1575, 315)  # "Set as current date"
COMBO3 = rect(4080, 4680, 915, 315)   # hour field
COMBO4 = rect(5250, 4680, 855, 315)   # minute field
COMBO5 = rect(6270, 4680, 855, 315)   # second field
LABEL15 = rect(4980, 690, 2055, 315)  # the time as text
COMMAND6 = rect(5280, 5160, 1815, 375)  # "Set the time"
IMAGE1 = rect(4410, 1080, 3120, 3105)  # the clock face
SEPARATOR_X = 3870 // TWIPS
SEPARATOR_TOP = 30 // TWIPS
PIVOT = (6000 / TWIPS, 2650 / TWIPS)  # the hands' common start, fractional pixels
SECOND_HAND = 580 / TWIPS
MINUTE_HAND = 580 / TWIPS
HOUR_HAND = 400 / TWIPS


def cell_rect(i):
    """Day cell i: row i div 7, column i mod 7 (Sunday first), 105 twips apart."""
    row, column = divmod(i, 7)
    return rect(FRAME2[0] + 360 * column, FRAME2[1] + 120 + 360 * row, 255, 255)


def month_page(year, month):
    """The cells a month fills: (first cell, last cell), from Python's own calendar."""
    first_weekday, days = calendar.monthrange(year, month)  # Monday = 0
    first = (first_weekday + 1) % 7
    return first, first + days - 1


def inside(point, r):
    return r[0] <= point[0] < r[0] + r[2] and r[1] <= point[1] < r[1] + r[3]


def near(colour, wanted, tolerance=40):
    return all(abs(a - b) <= tolerance for a, b in zip(colour, wanted))


def is_dark(colour, limit=110):
    return sum(colour) / 3 < limit


class Cell:
    """What a day cell shows: its background and whether a caption is drawn on it."""

    def __init__(self, pixels):
        counts = Counter(pixels)
        self.background = counts.most_common(1)[0][0]
        ink = [p for p in pixels if not near(p, self.background, 60)]
        self.has_text = len(ink) >= 4
        self.ink = ink

    def text_is(self, test):
        """Whether the caption's strongest pixels pass test (ignores antialiased edges)."""
        strongest = sorted(self.ink, key=lambda p: -sum(abs(a - b) for a, b in zip(p, self.background)))
        return bool(strongest) and all(test(p) for p in strongest[:4])

    def __repr__(self):
        return "Cell(%s, %s)" % (self.background, "text" if self.has_text else "blank")


def cells(image):
    return [Cell(image.region(cell_rect(i))) for i in range(42)]


def ink_box(image, area, colour, tolerance=8):
    """Bounding box (x0, y0, x1, y1) of the pixels near colour within area, or None."""
    x0, y0, w, h = area
    hits = [(x, y) for y in range(y0, y0 + h) for x in range(x0, x0 + w)
            if near(image.pixel(x, y), colour, tolerance)]
    if not hits:
        return None
    xs, ys = [p[0] for p in hits], [p[1] for p in hits]
    return min(xs), min(ys), max(xs), max(ys)


def find_client(image):
    """The client area (x, y, width, height) in a screenshot of a whole screen, or None.

    Found from its pixels alone: the white separator, grey on either side, runs down to the
    bottom edge; the grey row above it and the grey left column reach the client's edges.
    """
    pattern = bytes(GREY + WHITE + GREY)
    # Rows closer together than the separator is long: one of them crosses it.
    for y in range(0, image.height, CLIENT[1] // 4):
        row = image.row(y)
        at = row.find(pattern)
        while at >= 0:
            if at % 3 == 0:
                found = _client_at_separator(image, at // 3 + 1, y)
                if found:
                    return found
            at = row.find(pattern, at + 1)
    return None


def _client_at_separator(image, x, y):
    def run(step, start, inside):
        """How far from start the pixels keep passing inside, going by step = (dx, dy)."""
        n = 0
        while True:
            px, py = start[0] + (n + 1) * step[0], start[1] + (n + 1) * step[1]
            if not (0 <= px < image.width and 0 <= py < image.height and inside(image.pixel(px, py))):
                return n
            n += 1

    white, grey = (lambda p: p == WHITE), (lambda p: p == GREY)
    top, bottom = y - run((0, -1), (x, y), white), y + run((0, 1), (x, y), white)
    # A shorter white line is another part of the window: a day cell's edge, a box's face.
    if bottom - top < CLIENT[1] // 2 or top == 0 or not grey(image.pixel(x, top - 1)):
        return None
    left = x - run((-1, 0), (x, top - 1), grey)
    right = x + run((1, 0), (x, top - 1), grey)
    client_top = top - 1 - run((0, -1), (left, top - 1), grey)
    client_bottom = top - 1 + run((0, 1), (left, top - 1), grey)
    if client_bottom != bottom:
        return None
    return left, client_top, right - left + 1, client_bottom - client_top + 1


TRANSLATIONS = os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, os.pardir, "translations")


def right_to_left(language):
    """Whether the program's translation for the LANGUAGE value lays the window out right to left."""
    if not language:
        return False
    ts = os.path.join(TRANSLATIONS, "daywheel_%s.ts" % language.split(":")[0].split(".")[0])
    if not os.path.exists(ts):
        return False
    for message in ElementTree.parse(ts).iter("message"):
        if message.findtext("source") == "QT_LAYOUT_DIRECTION":
            return message.findtext("translation") == "RTL"
    return False


def mirrored_rect(r):
    """Where the design's rectangle r stands in a mirrored window: the clock half, right of
    the separator, moved to the left whole; the calendar half turned about the window's middle."""
    x, y, w, h = r
    if x > SEPARATOR_X:
        return (x - SEPARATOR_X - 1, y, w, h)
    return (CLIENT[0] - x - w, y, w, h)


def as_designed(image):
    """A capture of a mirrored window with its parts at the design's places: the calendar half
    turned back to the left (its texts read backwards), the separator and the clock half after it."""
    from desktop import Image
    width, clock = image.width, image.width - SEPARATOR_X - 1
    rows = []
    for y in range(image.height):
        row = image.row(y)
        calendar_half = b"".join(row[x * 3:x * 3 + 3] for x in range(width - 1, clock, -1))
        rows.append(calendar_half + row[clock * 3:(clock + 1) * 3] + row[:clock * 3])
    return Image(width, image.height, b"".join(rows))


def page_drawn(image):
    """The separator and at least the 28 days of a month are on the screen."""
    return (image.pixel(SEPARATOR_X, CLIENT[1] // 2) == WHITE
            and sum(c.has_text for c in cells(image)) >= 28)


class Daywheel:
    """The built program, run inside a TestSystem on a display of desktop.

    unprivileged: run as nobody, without CAP_SYS_TIME. agent: a polkit agent answering
    that way ("approve", ...) is registered for the program's process before it starts;
    it is self.agent. extra_env: variables added to the program's environment.
    """

    PLATFORM = "xcb"
    # Each would make the program draw at another size or in another style than the tests expect.
    UNSET = ("QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_AUTO_SCREEN_SCALE_FACTOR",
             "QT_ENABLE_HIGHDPI_SCALING", "QT_STYLE_OVERRIDE")

    def __init__(self, desktop, system, binary, unprivileged=False, agent=None, extra_env=None, scale=1):
        self.desktop, self.system, self.binary = desktop, system, binary
        # QT_SCALE_FACTOR: the window and its places in device pixels are this many times larger.
        self.scale = scale
        self.unprivileged, self.agent_mode = unprivileged, agent
        self.extra_env = extra_env or {}  # more for the program's environment: a colour scheme, WAYLAND_DEBUG
        # A language written right to left mirrors the window: grab and click turn it back.
        self.mirrored = right_to_left(self.extra_env.get("LANGUAGE"))
        self.agent = None
        self.proc = None
        self.window = None
        self.stderr = None
        self.printed = None  # all the program wrote to stdout and stderr, once it has stopped
        self.session_bus = None  # the session's bus, where the desktop brings none
        self.session_bus_address = None

    def environment(self):
        env = self.desktop.env(self.system.env)
        env.update({"QT_QPA_PLATFORM": self.PLATFORM, "LANG": "C.UTF-8", "LC_ALL": "C.UTF-8",
                    "XDG_RUNTIME_DIR": self.system.dir})
        if self.unprivileged:
            env["XDG_RUNTIME_DIR"] = self._runtime_dir_of_nobody()
        for name in self.UNSET:
            env.pop(name, None)
        if self.session_bus_address:
            env["DBUS_SESSION_BUS_ADDRESS"] = self.session_bus_address
        if self.scale != 1:
            env["QT_SCALE_FACTOR"] = str(self.scale)
        env.update(self.extra_env)
        return env

    def _runtime_dir_of_nobody(self):
        # What a login gives a user: a runtime directory of its own, mode 0700.
        path = os.path.join(self.system.dir, "runtime-%d" % NOBODY)
        if not os.path.isdir(path):
            os.mkdir(path, 0o700)
            os.chown(path, NOBODY, NOBODY)
        return path

    def _start_session_bus(self):
        """A session's bus, as a desktop session has one (Qt 6.8 misses it aloud, "Session DBus
        not running")."""
        self.session_bus, self.session_bus_address = start_session_bus(self.system.dir)

    def __enter__(self):
        if not self.desktop.env(self.system.env).get("DBUS_SESSION_BUS_ADDRESS"):
            self._start_session_bus()
        self.stderr = open(os.path.join(self.system.dir, "daywheel.stderr"), "w+")
        command = (AS_NOBODY if self.unprivileged else []) + [self.binary]
        options = dict(env=self.environment(), stdin=subprocess.DEVNULL, stdout=self.stderr, stderr=self.stderr)
        if self.agent_mode:
            self.proc, go = start_held(command, **options)
            try:
                self.agent = self.system.start_agent(self.proc.pid, self.agent_mode)
            except BaseException:
                go(False)
                self.__exit__()
                raise
            go()
        else:
            self.proc = subprocess.Popen(command, **options)
        try:
            self.window = wait_until(self._main_window, START_TIMEOUT, "the Daywheel window")
            self._check_shim()
            # Mapped is not yet painted: wait for the calendar page to show (its pixels are
            # read at one device pixel per logical one).
            if self.scale == 1:
                self.wait_for(lambda image: [] if page_drawn(image) else ["no page yet"], "the first frame",
                              START_TIMEOUT)
            self.window.focus()
        except BaseException:
            self.__exit__()
            raise
        return self

    def __exit__(self, *exc):
        stop_process(self.proc)
        stop_process(self.session_bus)
        self.session_bus = None
        if self.stderr:
            self.stderr.seek(0)
            self.printed = self.stderr.read()
            self.stderr.close()
            self.stderr = None

    def _check_shim(self):
        # The program can set the clock; without the shim in it, that would be the machine's.
        with open("/proc/%d/maps" % self.proc.pid) as maps:
            if os.path.basename(self.system.shim) not in maps.read():
                raise AssertionError("daywheel runs without %s loaded" % self.system.shim)

    def _main_window(self):
        if self.proc.poll() is not None:
            raise AssertionError("daywheel exited with %s before showing its window: %s"
                                 % (self.proc.returncode, self.output()))
        for window in self.top_levels():
            if window.geometry()[2:] == (CLIENT[0] * self.scale, CLIENT[1] * self.scale):
                return window
        return None

    def output(self):
        self.stderr.flush()
        self.stderr.seek(0)
        return self.stderr.read()[-2000:]

    def top_levels(self):
        """The program's mapped windows titled "Daywheel"."""
        return [w for w in self.desktop.windows_of(self.proc.pid, TITLE) if w.is_viewable()]

    def grab(self):
        """The window with its parts at the design's places (as_designed where it is mirrored)."""
        image = self.window.grab()
        return as_designed(image) if self.mirrored and self.scale == 1 else image

    def click(self, r):
        """A click on the middle of the design's rectangle r, where the window shows it."""
        self.window.click(*(self.scale * c for c in centre(mirrored_rect(r) if self.mirrored else r)))

    def today_cell(self, image=None):
        """Index of the cell showing blue, or None."""
        image = image or self.grab()
        for i, cell in enumerate(cells(image)):
            if cell.background == BLUE:
                return i
        return None

    def wait_for(self, problems, what, timeout=STEP_TIMEOUT):
        """Waits until problems(screenshot) lists none; returns that screenshot."""
        last = []

        def check():
            image = self.grab()
            last[:] = problems(image)
            return None if last else image

        try:
            return wait_until(check, timeout, what)
        except AssertionError as e:
            raise AssertionError("%s; last seen: %s" % (e, "; ".join(last[:6]))) from None


class ClientArea:
    """A client's area inside a compositor's output, found from the pixels: what Window is on X11."""

    def __init__(self, compositor, rect):
        self.compositor, self.rect = compositor, rect

    def __repr__(self):
        return "ClientArea(%d, %d, %d, %d)" % self.rect

    def geometry(self):
        return self.rect

    def grab(self):
        return self.compositor.grab(self.rect)

    def click(self, x, y):
        self.compositor.click(self.rect[0] + x, self.rect[1] + y)

    def focus(self):
        """Nothing to do: the shell gives a new window the keyboard focus."""


class WaylandDaywheel(Daywheel):
    """The built program as a Wayland client of a Weston; its window found in the output's pixels.

    Qt draws the title bar and border itself around the client area, where the shell put it.
    """

    PLATFORM = "wayland"
    UNSET = Daywheel.UNSET + ("QT_WAYLAND_DECORATION", "QT_WAYLAND_DISABLE_WINDOWDECORATION",
                              "QT_WAYLAND_SHELL_INTEGRATION", "QT_WAYLAND_FORCE_DPI")

    def environment(self):
        env = super().environment()
        # The compositor's socket lies in its runtime directory.
        env["XDG_RUNTIME_DIR"] = self.desktop.runtime_dir
        return env

    def __exit__(self, *exc):
        super().__exit__(*exc)
        # Until the compositor has taken the window away, its last frame could pass for the next
        # client's window.
        if self.desktop.running():
            wait_until(lambda: find_client(self.desktop.grab()) is None, STEP_TIMEOUT,
                       "the window to leave the output")

    def _main_window(self):
        if self.proc.poll() is not None:
            raise AssertionError("daywheel exited with %s before showing its window: %s"
                                 % (self.proc.returncode, self.output()))
        rect = find_client(self.desktop.grab())
        return ClientArea(self.desktop, rect) if rect else None
