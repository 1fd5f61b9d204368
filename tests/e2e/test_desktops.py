#!/usr/bin/python3
"""Daywheel end to end on the desktops Debian users run, each nested in an Xvfb of its own
(desktops.py): GNOME's mutter on Wayland and on X11, Plasma's KWin on Wayland and on X11,
Xfce's xfwm4, openbox and Weston. The program runs on its fake clock and fake timedated;
the desktops run without the shim.

On each: the window draws as in a bare X server, the focus is in the month box, every
title-bar button the desktop shows is clicked and the window lives on at its size and place,
the 1979 message box stands centred over the window, modal and in front, the close box ends
the program with status 0, and the program prints nothing. Two desktops also walk the main
paths (arrows, a day marked and set, a time set); one X11 and one Wayland desktop check the
dark colour scheme and the window's icon.

    /usr/bin/python3 tests/e2e/test_desktops.py --daywheel build/daywheel \\
        --shim build/tests/support/libdaywheel_timeshift.so [unittest arguments, e.g. Xfwm4Test]
"""
import contextlib
import datetime
import os
import re
import shutil
import subprocess
import sys
import time
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True  # leave no __pycache__ in the source tree
sys.path[:0] = [HERE, os.path.join(HERE, os.pardir, "support")]
import daywheel_window as dw  # noqa: E402
import desktops  # noqa: E402
import test_daywheel as e2e  # noqa: E402
from desktop import Window, Xvfb  # noqa: E402
from test_system import TestSystem  # noqa: E402

NOW = "2024-03-05T10:15:00"
# Parts that a tick changes: the time as text, the hands and the time fields, AM/PM among them.
MOVING = [dw.LABEL15, dw.IMAGE1, dw.COMBO3, dw.COMBO4, dw.COMBO5, dw.rect(7290, 4680, 825, 315)]
# How far a box's centre may lie from the window's, in pixels.
CENTRED = 3
# How long a title-bar button is given to have done what it does.
SETTLE = 1.0
# Where screenshots go when DAYWHEEL_SHOTS names a folder: for a person to look at.
SHOTS = os.environ.get("DAYWHEEL_SHOTS")
SOURCE = os.path.join(HERE, os.pardir, os.pardir)

# What the bare X server shows, taken once: the window at NOW and the 1979 box.
REFERENCE = {}


def setUpModule():
    e2e.setUpModule()


def tearDownModule():
    e2e.tearDownModule()


def shot(name, image):
    if SHOTS:
        os.makedirs(SHOTS, exist_ok=True)
        with open(os.path.join(SHOTS, name + ".png"), "wb") as f:
            f.write(image.to_png())


def luminance(colour):
    def channel(c):
        c /= 255
        return c / 12.92 if c <= 0.03928 else ((c + 0.055) / 1.055) ** 2.4

    r, g, b = (channel(c) for c in colour)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def contrast(a, b):
    """WCAG's contrast ratio of two colours."""
    la, lb = sorted((luminance(a), luminance(b)), reverse=True)
    return (la + 0.05) / (lb + 0.05)


def inset(r, d):
    """Rect r with d pixels taken off each side."""
    return (r[0] + d, r[1] + d, r[2] - 2 * d, r[3] - 2 * d)


def text_contrast(image, r):
    """The contrast of the text in rect r with the background it stands on (its most common colour)."""
    pixels = image.region(r)
    background = max(set(pixels), key=pixels.count)
    return max(contrast(p, background) for p in pixels)


def buttons_in(bar):
    """The x centres of the buttons drawn right of the title in a title bar's image: runs of
    side-by-side columns with pixels far from the bar's own colour."""
    start = bar.width // 2 + 60
    rows = range(bar.height // 4, bar.height * 3 // 4)
    # Each row's own: a bar may be shaded from top to bottom.
    background = {}
    for y in rows:
        pixels = bar.region((start, y, bar.width - start, 1))
        background[y] = max(set(pixels), key=pixels.count)
    ink = [x for x in range(start, bar.width)
           if any(sum(abs(a - b) for a, b in zip(bar.pixel(x, y), background[y])) > 90 for y in rows)]
    runs = []
    for x in ink:
        if runs and x - runs[-1][1] == 1:
            runs[-1][1] = x
        else:
            runs.append([x, x])
    return [(a + b) // 2 for a, b in runs if b - a >= 4]


class ManagedWindow(Window):
    """The program's window under a window manager, which gives it the keyboard itself."""

    def focus(self):
        def active():
            out = self.desktop.tool("xprop", "-root", "_NET_ACTIVE_WINDOW", check=False).decode()
            match = re.search(r"window id # (0x[0-9a-f]+)", out)
            return match and int(match.group(1), 16) == self.id

        # Part of the window's start: a window manager on a loaded machine may take seconds.
        dw.wait_until(active, dw.START_TIMEOUT, "the window manager to give the window the keyboard")

    def frame(self):
        return desktops.top_level(self)

    def outer(self):
        """(x, y, width, height) of the window with the frame the window manager gives it."""
        x, y, w, h = self.geometry()
        left, right, top, bottom = self.desktop.frame_extents(self)
        return (x - left, y - top, w + left + right, h + top + bottom)


class X11Daywheel(dw.Daywheel):
    EXTRA = {}

    def environment(self):
        env = super().environment()
        env.update(self.EXTRA)
        return env

    def _main_window(self):
        window = super()._main_window()
        return ManagedWindow(window.desktop, window.id) if window else None


class WaylandDaywheel(dw.WaylandDaywheel):
    EXTRA = {}

    def environment(self):
        env = super().environment()
        env.update(self.EXTRA)
        return env


DARK = {"QT_QPA_PLATFORMTHEME": "gtk3", "GTK_THEME": "Adwaita:dark"}


class DesktopTest(e2e.DaywheelTest):
    """The checks every desktop gets; a subclass names the desktop and what it shows."""

    DESKTOP = None
    # The buttons its title bar shows for the window, left to right.
    BUTTONS = ()
    # The title bar's height above the client area, where the program draws it (Qt on Wayland).
    BAR = None
    # Keys that bring a minimised window back, where the pointer cannot (Wayland).
    RESTORE = None

    @classmethod
    def setUpClass(cls):
        if cls.DESKTOP is None:
            raise unittest.SkipTest("a desktop's tests run in its own class")
        reference()

    def setUp(self):
        super().setUp()
        self.desktop = self.DESKTOP()
        self.desktop.start()
        self.addCleanup(self.desktop.stop)

    @contextlib.contextmanager
    def running(self, now=NOW, extra=None, **system_args):
        kind = WaylandDaywheel if self.desktop.WAYLAND else X11Daywheel
        program = type("Program", (kind,), {"EXTRA": extra or {}})
        # The shared steps type on e2e.DESKTOP: this desktop's keyboard while the program runs,
        # and the module's own X server again after, which tearDownModule stops.
        shared, e2e.DESKTOP = e2e.DESKTOP, self.desktop
        try:
            with TestSystem(e2e.SHIM, now=now, tz=e2e.TZ, **system_args) as system, \
                    program(self.desktop, system, e2e.DAYWHEEL) as app:
                self.system = system
                yield app
        finally:
            e2e.DESKTOP = shared
        self.assertEqual(dw.own_output(app.printed), "", "daywheel printed nothing while it ran")

    def name(self):
        return self.DESKTOP.NAME

    def screen(self):
        return self.desktop.screenshot()

    # What the window looks like from outside, on either kind of desktop.

    def client(self, app):
        """The client area's (x, y, width, height) on the screen now, or None if it does not show."""
        if self.desktop.WAYLAND:
            return dw.find_client(self.desktop.grab())
        return app.window.geometry() if app.window.is_viewable() else None

    def title_bar(self, app):
        """The title bar's image and its top left on the screen."""
        if self.desktop.WAYLAND:
            x, y, w, _ = app.window.geometry()
            rect = (x - 3, y - self.BAR, w + 6, self.BAR)
            return self.desktop.grab(rect), rect[:2]
        # The frame as the window manager gives its extents, not the frame window itself: mutter
        # 48's frame window reaches past the drawn frame by its shadow's invisible border.
        x, y, w, _ = app.window.geometry()
        left, right, top, _ = self.desktop.frame_extents(app.window)
        rect = (x - left, y - top, w + left + right, top)
        return self.screen().crop(rect), rect[:2]

    # The checks.

    def check_drawn_with_the_focus_in_the_month_box(self, app):
        image = self.wait_page(app, 2024, 3, today=5)
        shot("%s-window" % self.name(), self.screen())
        reference_image = REFERENCE["window"]
        differ = [(x, y) for y in range(image.height) for x in range(image.width)
                  if image.pixel(x, y) != reference_image.pixel(x, y)
                  and not any(dw.inside((x, y), r) for r in MOVING)]
        self.assertEqual(differ[:10], [], "%d pixels differ from the bare X server's window" % len(differ))
        app.window.focus()
        self.desktop.key("Down")
        self.wait_page(app, 2024, 4)

    def check_title_bar_buttons(self, app):
        bar, (bx, by) = self.title_bar(app)
        shot("%s-title-bar" % self.name(), bar)
        found = buttons_in(bar)
        self.assertEqual(len(found), len(self.BUTTONS), "the title bar shows %s" % (self.BUTTONS,))
        place = self.client(app)
        self.assertEqual(place[2:], dw.CLIENT)
        for button, x in zip(self.BUTTONS, found):
            if button == "close":
                continue
            with self.subTest(button=button):
                self.desktop.click(bx + x, by + bar.height // 2)
                time.sleep(SETTLE)
                self.assertIsNone(app.proc.poll(), "the program lives on after %s" % button)
                if button == "minimise":
                    dw.wait_until(lambda: self.client(app) is None, dw.STEP_TIMEOUT, "the window to go")
                    self.restore(app)
                elif button == "shade":
                    self.desktop.click(bx + x, by + bar.height // 2)
                dw.wait_until(lambda: self.client(app) == place, dw.STEP_TIMEOUT,
                              "the window at %s after %s" % (place, button))
                self.assertTrue(dw.page_drawn(app.grab()), "the page shows after %s" % button)
                shot("%s-after-%s" % (self.name(), button), self.screen())
        # The close box last: it ends the program, with status 0.
        self.assertEqual(self.BUTTONS[-1], "close")
        self.desktop.click(bx + found[-1], by + bar.height // 2)
        dw.wait_until(lambda: app.proc.poll() is not None, dw.STEP_TIMEOUT, "the close box to end the program")
        self.assertEqual(app.proc.returncode, 0, app.output())

    def restore(self, app):
        if self.desktop.WAYLAND:
            self.desktop.key(self.RESTORE)
        else:
            self.desktop.tool("xdotool", "windowactivate", str(app.window.id))

    def check_no_maximise_offered(self, app):
        """Where the window manager draws the title bar, it follows the fixed size: no maximise."""
        if not self.desktop.WAYLAND:
            allowed = app.window.property("_NET_WM_ALLOWED_ACTIONS")
            self.assertNotIn("MAXIMIZE", allowed)

    def check_box_centred_modal_in_front(self, app):
        self.wait_page(app, 2024, 3, today=5)
        first = self.set_date_on_page(app, 1979, 3, 5)
        if self.desktop.WAYLAND:
            self.check_sheet(app, first)
        else:
            self.check_dialog(app, first)
        self.wait_page(app, 1979, 3, marked=5)
        self.assertEqual(self.system.read_log(), [], "timedated was not asked")

    def check_sheet(self, app, first):
        reference_box = REFERENCE["box"]
        shown = dw.wait_until(lambda: self.desktop.grab().find(reference_box), dw.STEP_TIMEOUT,
                              "the box as the bare X server shows it, in front")
        shot("%s-box" % self.name(), self.screen())
        self.assertEqual(len(shown), 1, "one box")
        box = shown[0] + (reference_box.width, reference_box.height)
        window = app.window.geometry()
        off = [abs(b - w) for b, w in zip(dw.centre(box), dw.centre(window))]
        self.assertLessEqual(max(off), CENTRED, "the box %s stands centred over the window %s" % (box, window))
        # A click on a day beside it marks nothing; it stays in front; Return is its OK.
        app.click(dw.cell_rect(first + 27))
        time.sleep(e2e.CLICK_SETTLE)
        self.assertEqual(self.desktop.grab().find(reference_box), [box[:2]], "the box stays in front")
        self.desktop.key("Return")
        dw.wait_until(lambda: not self.desktop.grab().find(reference_box), dw.STEP_TIMEOUT, "Return to close it")

    def check_dialog(self, app, first):
        box = self.wait_for_box(app)
        box = ManagedWindow(box.desktop, box.id)
        time.sleep(e2e.CLICK_SETTLE)  # the window manager's frame round it
        shot("%s-box" % self.name(), self.screen())
        outer, window = box.outer(), app.window.outer()
        off = [abs(b - w) for b, w in zip(dw.centre(outer), dw.centre(window))]
        self.assertLessEqual(max(off), CENTRED, "the box %s stands centred over the window %s" % (outer, window))
        self.assertIn("_NET_WM_STATE_MODAL", box.property("_NET_WM_STATE"))
        self.assertIn("0x%x" % app.window.id, box.property("WM_TRANSIENT_FOR"))
        stacking = app.window.desktop.tool("xprop", "-root", "_NET_CLIENT_LIST_STACKING").decode()
        order = [int(w, 16) for w in re.findall(r"0x[0-9a-f]+", stacking)]
        self.assertGreater(order.index(box.id), order.index(app.window.id), "the box stands in front")
        box.focus()  # the window manager gives the box the keyboard
        # A click on a day beside it marks nothing (the page is looked at once the box has gone).
        app.click(dw.cell_rect(first + 27))
        time.sleep(e2e.CLICK_SETTLE)
        # Some window managers give the clicked window the keyboard all the same: back to the box,
        # as a person's click on it would, and Return is its OK.
        self.desktop.tool("xdotool", "windowactivate", "--sync", str(box.id))
        self.desktop.key("Return")
        dw.wait_until(lambda: len(app.top_levels()) == 1, dw.STEP_TIMEOUT, "Return to close the box")


class ShortWalk:
    """Draw, title-bar buttons and close, the message box: what every desktop gets."""

    def test_window_drawn_focus_and_title_bar_buttons(self):
        with self.running() as app:
            self.check_drawn_with_the_focus_in_the_month_box(app)
            self.check_no_maximise_offered(app)
            self.check_title_bar_buttons(app)

    def test_year_before_1980_box_centred_modal_in_front(self):
        with self.running() as app:
            self.check_box_centred_modal_in_front(app)


class FullWalk(ShortWalk):
    """The main paths too: arrows, a day marked and set as the date, a time typed and set."""

    def test_arrows_set_the_date_and_the_time(self):
        with self.running() as app:
            self.wait_page(app, 2024, 3, today=5)
            app.click(dw.COMMAND4)
            self.wait_page(app, 2024, 4)
            app.click(dw.COMMAND1)
            self.wait_page(app, 2023, 4)
            first, _ = dw.month_page(2023, 4)
            app.click(dw.cell_rect(first + 16))
            self.wait_page(app, 2023, 4, marked=17)
            app.click(dw.COMMAND5)
            log = dw.wait_until(self.system.read_log, dw.STEP_TIMEOUT, "a SetTime call")
            self.assertEqual(e2e.local(log[0]["usec_utc"] * 1000).date(), datetime.date(2023, 4, 17))
            self.wait_page(app, 2023, 4, today=17)

            x, y, w, h = dw.COMBO3
            app.click((x, y, w // 2, h))  # into the text, clear of the arrow
            time.sleep(e2e.CLICK_SETTLE)
            self.desktop.key("ctrl+a")
            self.type_time(app, "7", "30", "0")
            app.click(dw.COMMAND6)
            log = dw.wait_until(lambda: self.system.read_log()[1:], dw.STEP_TIMEOUT, "a second SetTime call")
            self.assertEqual(e2e.local(log[0]["usec_utc"] * 1000).replace(microsecond=0),
                             datetime.datetime(2023, 4, 17, 7, 30, 0, tzinfo=e2e.ZONE))
            _, shown = self.wait_shown_time(app, "the hands at the new time")
            self.assertEqual((shown.hour, shown.minute), (7, 30))


class DarkScheme:
    """In GTK's dark Adwaita every text stands out at least 4.5:1 (WCAG 2.1 AA), as in the light scheme."""

    # Texts drawn in roles of the user's scheme, and the fixed parts that must stay as designed.
    TEXTS = {
        "weekday headings": dw.rect(510, 1110, 2535, 285),
        "today line": dw.rect(540 + 390, 1380 + 2400, 495 + 105 + 1215, 255),
        "month heading": dw.LABEL12,
        "year heading": dw.LABEL13,
        # A button's caption on its face, inside the frame: Fusion shades a dark face from top to
        # bottom, so that the frame's own grey would be the commonest colour of the whole button.
        "Set as current date": inset(dw.COMMAND5, 3),
        "Set the time": inset(dw.COMMAND6, 3),
    }

    def test_dark_scheme_keeps_the_contrast(self):
        with self.running(extra=DARK) as app:
            # White blank cells, dark day numbers, blue today: as in the light scheme.
            self.wait_page(app, 2024, 3, today=5)
            image, _ = self.wait_shown_time(app, "dark hands on the pale dial")
            shot("%s-dark" % self.name(), self.screen())
        light = REFERENCE["window"]
        for name, r in self.TEXTS.items():
            with self.subTest(text=name):
                self.assertGreaterEqual(text_contrast(light, r), 4.5, "%s in the light scheme" % name)
                self.assertGreaterEqual(text_contrast(image, r), 4.5, "%s in the dark scheme" % name)


class WindowIcon:
    """The desktop shows the program's own icon in the window's title bar, not a generic one."""

    ICON_BLUES = ((0x2F, 0x6F, 0xD0), (0x24, 0x48, 0x9C))  # the dial's rings in daywheel.svg

    def test_title_bar_shows_the_program_icon(self):
        with self.running() as app:
            self.wait_page(app, 2024, 3, today=5)
            bar, _ = self.title_bar(app)
            shot("%s-icon" % self.name(), bar)
            left = bar.region((0, 0, bar.height + 8, bar.height))
            blue = [p for p in left if any(dw.near(p, b, 40) for b in self.ICON_BLUES)]
            self.assertGreaterEqual(len(blue), 4, "the icon's blue rings at the title bar's left")


def installed_desktop_entry(desktop):
    """XDG_DATA_DIRS for a compositor that finds daywheel.desktop and its icon, as installed."""
    data = os.path.join(desktop.session.dir, "share")
    os.makedirs(os.path.join(data, "applications"))
    icons = os.path.join(data, "icons", "hicolor", "scalable", "apps")
    os.makedirs(icons)
    shutil.copy(os.path.join(SOURCE, "desktop", "daywheel.desktop"), os.path.join(data, "applications"))
    shutil.copy(os.path.join(SOURCE, "desktop", "daywheel.svg"), icons)
    return data + ":/usr/local/share:/usr/share"


class KWinWaylandWithEntry(desktops.KWinWayland):
    def compositor_env(self):
        env = super().compositor_env()
        env["XDG_DATA_DIRS"] = installed_desktop_entry(self)
        return env


def reference():
    """The window and the 1979 box in a bare X server, at NOW; taken once."""
    if REFERENCE:
        return
    now = NOW
    with Xvfb() as bare, TestSystem(e2e.SHIM, now=now, tz=e2e.TZ) as system, \
            dw.Daywheel(bare, system, e2e.DAYWHEEL) as app:
        test = e2e.DaywheelTest()
        test.system = system
        e2e_desktop, e2e.DESKTOP = e2e.DESKTOP, bare
        try:
            test.wait_page(app, 2024, 3, today=5)
            REFERENCE["window"] = app.grab()
            first = test.set_date_on_page(app, 1979, 3, 5)
            box = test.wait_for_box(app)
            REFERENCE["box"] = box.grab()
            test.close_modal_box(app, box, [first + 27])
        finally:
            e2e.DESKTOP = e2e_desktop


# The desktops, with what each shows for the fixed-size window. Qt draws the title bar on
# mutter's and Weston's Wayland (minimise and maximise whatever the window asks); KWin draws
# its own everywhere; xfwm4's shade button rolls the window up.

class MutterWaylandTest(FullWalk, DarkScheme, DesktopTest):
    DESKTOP = desktops.MutterWayland
    BUTTONS = ("minimise", "maximise", "close")
    BAR = 30
    RESTORE = "alt+Tab"


class Xfwm4Test(FullWalk, DarkScheme, DesktopTest):
    DESKTOP = desktops.Xfwm4
    BUTTONS = ("shade", "close")


def mutter_major():
    """The major version of the mutter installed: 43 on Debian 12, 48 on Debian 13."""
    out = subprocess.run(["mutter", "--version"], capture_output=True, text=True).stdout
    match = re.search(r"mutter (\d+)", out)
    return int(match.group(1)) if match else 0


class MutterX11Test(ShortWalk, DesktopTest):
    DESKTOP = desktops.MutterX11
    # Mutter 43 leaves out the buttons the window's Motif hints take away; mutter 48, whose
    # frames another process of its own draws, shows minimise all the same, and then refuses
    # it as the hints ask: the window stays where it is.
    BUTTONS = ("minimise, refused", "close") if mutter_major() >= 48 else ("close",)


class KWinWaylandTest(ShortWalk, WindowIcon, DesktopTest):
    DESKTOP = KWinWaylandWithEntry
    BUTTONS = ("minimise", "close")
    BAR = 37
    RESTORE = "alt+Tab"


class KWinX11Test(ShortWalk, WindowIcon, DesktopTest):
    DESKTOP = desktops.KWinX11
    BUTTONS = ("minimise", "close")


class OpenboxTest(ShortWalk, DesktopTest):
    DESKTOP = desktops.Openbox
    BUTTONS = ("minimise", "maximise", "close")


class WestonTest(ShortWalk, DesktopTest):
    DESKTOP = desktops.WestonDesktop
    BUTTONS = ("minimise", "maximise", "close")
    BAR = 30
    RESTORE = "super+Tab"


def main():
    args, argv = dw.suite_args(__doc__)
    e2e.DAYWHEEL, e2e.SHIM = args.daywheel, args.shim
    unittest.main(argv=argv, verbosity=2)


if __name__ == "__main__":
    main()
