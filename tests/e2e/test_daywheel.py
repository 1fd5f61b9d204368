#!/usr/bin/python3
"""Daywheel end to end: the built program in an X server of its own, on a fake
clock and a fake timedated, or Debian's own timedated and polkitd where a test
sets the clock, used only through its window: clicks, keys, screenshots and what
the X server knows about its windows.

    /usr/bin/python3 tests/e2e/test_daywheel.py --daywheel build/daywheel \
        --shim build/tests/support/libdaywheel_timeshift.so [unittest arguments, e.g. WindowTest]

With --screenshot FILE.png it runs no test and writes the window at a fixed fake time as PNG.
"""
import contextlib
import datetime
import math
import os
import sys
import time
import unittest
import zoneinfo

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True  # leave no __pycache__ in the source tree
sys.path[:0] = [HERE, os.path.join(HERE, os.pardir, "support")]
import daywheel_window as dw  # noqa: E402
import timeshift  # noqa: E402
from daywheel_window import BLUE, RED, WHITE  # noqa: E402
from desktop import Xvfb  # noqa: E402
from test_system import TestSystem  # noqa: E402

TZ = "Europe/Berlin"
# Debian's timedated and polkitd need root here (polkitd takes an agent's answer from root only);
# for anyone else the fake timedated stands in.
ROOT = os.geteuid() == 0
REAL_SERVICES = "real" if ROOT else "fake"
ZONE = zoneinfo.ZoneInfo(TZ)
SEC = timeshift.NS_PER_SEC
# Ticks come 480 ms apart, so two screenshots a second apart can show ticks 0.96 s apart,
# within one second; this far apart they always show different seconds.
APART = 1.5
# Between a click and the keys that follow it, so the click has given the focus first.
CLICK_SETTLE = 0.1
# How long a call or box that must not follow is given to show: it would come at once.
AFTERMATH = 1.0

# Bits of _MOTIF_WM_HINTS, which window managers read for the title bar's boxes.
MWM_ALL = 0x1
MWM_FUNC_MINIMIZE, MWM_FUNC_MAXIMIZE, MWM_FUNC_CLOSE = 0x8, 0x10, 0x20
MWM_DECOR_MINIMIZE, MWM_DECOR_MAXIMIZE = 0x20, 0x40

DAYWHEEL = SHIM = None
DESKTOP = None


def setUpModule():
    global DESKTOP
    DESKTOP = Xvfb()
    DESKTOP.start()


def tearDownModule():
    DESKTOP.stop()


def real_minus_boot():
    return time.clock_gettime_ns(time.CLOCK_REALTIME) - time.clock_gettime_ns(time.CLOCK_BOOTTIME)


def local(ns):
    return datetime.datetime.fromtimestamp(ns / SEC, ZONE)


def page_problems(image, year, month, today=None, marked=None):
    """How the day grid differs from the page of month/year with day `today` blue and `marked` red."""
    first, last = dw.month_page(year, month)
    problems = []
    for i, cell in enumerate(dw.cells(image)):
        day = i - first + 1 if first <= i <= last else None
        background = BLUE if day and day == today else RED if day and day == marked else WHITE
        if cell.has_text != (day is not None):
            problems.append("cell %d %s" % (i, "is blank" if day else "has a caption"))
        if cell.background != background:
            problems.append("cell %d has background %s, not %s" % (i, cell.background, background))
        elif day and background == BLUE and not cell.text_is(lambda p: dw.near(p, WHITE)):
            problems.append("today's cell %d has no white caption" % i)
        elif day and background != BLUE and not cell.text_is(dw.is_dark):
            problems.append("cell %d has no dark caption" % i)
    return problems


def shifted(r, dx, dy):
    return (r[0] + dx, r[1] + dy, r[2], r[3])


def overlaps(a, b):
    return a[0] < b[0] + b[2] and b[0] < a[0] + a[2] and a[1] < b[1] + b[3] and b[1] < a[1] + a[3]


def focus_shown(image, r):
    """Fusion marks the focused control with a highlight-coloured frame (or selected text)."""
    x, y, w, h = r
    return sum(dw.near(p, dw.HIGHLIGHT, 40) for p in image.region((x - 1, y - 1, w + 2, h + 2))) >= w + h


def hand_angles(when):
    """Where the tick puts the second, minute and hour hands at local time `when`, in degrees."""
    s, m, h = when.second, when.minute, when.hour
    second = 3.14 * (6 * s) / 180
    minute = 3.14 * (6 * m) / 180 + second / 60
    position = round(5 * h + m / 12)  # Python rounds halves to even, as the tick does
    hour = (6 * position) * 3.14 / 180 + second / 3600
    return tuple(math.degrees(a) for a in (second, minute, hour))


def dark_along(image, degrees, length, inner=6):
    """The share of points on the line from the pivot at `degrees` that are dark."""
    a = math.radians(degrees)
    points = range(inner, int(length) - 1)
    dark = 0
    for r in points:
        x, y = dw.PIVOT[0] + r * math.sin(a), dw.PIVOT[1] - r * math.cos(a)
        block = [image.pixel(px, py) for px in {math.floor(x - 0.5), math.floor(x + 0.5)}
                 for py in {math.floor(y - 0.5), math.floor(y + 0.5)}]
        # A hand may be as light as 3:1 on the dial allows (grey, #7d7d7d), and the one-pixel
        # second hand mixes half with the dial where it straddles two columns: still below 180.
        dark += any(dw.is_dark(p, 180) for p in block)
    return dark / len(points)


def hands_shown(image, when):
    """Whether all three hands lie where the tick puts them at `when`."""
    second, minute, hour = hand_angles(when)
    return (dark_along(image, second, dw.SECOND_HAND) > 0.9 and dark_along(image, minute, dw.MINUTE_HAND) > 0.9
            and dark_along(image, hour, dw.HOUR_HAND) > 0.9)


class DaywheelTest(unittest.TestCase):
    def setUp(self):
        relation = real_minus_boot()

        def real_clock_untouched():
            # NTP slews by microseconds; only a step of the machine's clock moves this much.
            self.assertLess(abs(real_minus_boot() - relation), SEC, "the machine's clock was stepped")

        self.addCleanup(real_clock_untouched)

    @contextlib.contextmanager
    def running(self, now, unprivileged=False, agent=None, **system_args):
        """Daywheel started at local time `now` in its own fake system (system_args go to TestSystem)."""
        with TestSystem(SHIM, now=now, tz=TZ, **system_args) as system, \
                dw.Daywheel(DESKTOP, system, DAYWHEEL, unprivileged, agent) as app:
            self.system = system
            yield app

    def wait_page(self, app, year, month, today=None, marked=None):
        return app.wait_for(lambda image: page_problems(image, year, month, today, marked),
                            "the page of %d/%d" % (month, year))

    def type_year(self, app, text):
        """Types text over the whole of the year box's text."""
        app.click(dw.COMBO2)
        time.sleep(CLICK_SETTLE)
        app.desktop.key("ctrl+a")
        app.desktop.type(text)

    def set_date_on_page(self, app, year, month, day):
        """Types `year` into the year box, marks `day` of the page of `month` in it and presses
        "Set as current date"; returns the cell that holds day 1 of that page."""
        self.type_year(app, str(year))
        self.wait_page(app, year, month)
        first, _ = dw.month_page(year, month)
        app.click(dw.cell_rect(first + day - 1))
        self.wait_page(app, year, month, marked=day)
        app.click(dw.COMMAND5)
        return first

    def wait_for_box(self, app):
        """Waits for the one message box: a second top-level window of the program."""
        boxes = dw.wait_until(lambda: [w for w in app.top_levels() if w.id != app.window.id],
                              dw.STEP_TIMEOUT, "a message box")
        self.assertEqual(len(boxes), 1, "one message box")
        self.assertNotEqual(boxes[0].geometry()[2:], dw.CLIENT)
        self.assertEqual(boxes[0].title(), "Daywheel")
        return boxes[0]

    def close_modal_box(self, app, box, probes, key="Return"):
        """Clicks a control of the window behind the box, then closes the box with key (OK).

        probes: indices of day cells that a click would turn red; the first the box leaves
        uncovered is clicked, else the first uncovered arrow, whose click would change the
        page. While a modal box is open the click goes nowhere; the caller's later look at
        the page shows whether it did.
        """
        bx, by, bw, bh = box.geometry()
        wx, wy = app.window.geometry()[:2]
        targets = [dw.cell_rect(i) for i in probes] + [dw.COMMAND4, dw.COMMAND2, dw.COMMAND3, dw.COMMAND1]
        clear = [r for r in targets if not overlaps(shifted(r, wx, wy), (bx, by, bw, bh))]
        self.assertTrue(clear, "the box %s leaves a cell or an arrow in sight" % ((bx, by, bw, bh),))
        app.click(clear[0])
        box.focus()
        app.desktop.key(key)
        dw.wait_until(lambda: len(app.top_levels()) == 1, dw.STEP_TIMEOUT, "the box to close")

    def tab_into_hour_field(self, app):
        """From the first focus, Tab to "Set as current date" and on into the hour field."""
        DESKTOP.key(*["Tab"] * 7)
        app.wait_for(lambda image: [] if focus_shown(image, dw.COMMAND5) else ["no focus"],
                     "the focus on \"Set as current date\"")
        DESKTOP.key("Tab")
        return app.wait_for(lambda image: [] if focus_shown(image, dw.COMBO3) else ["no focus"],
                            "the focus in the hour field")

    def type_time(self, app, hour, minute, second):
        """Types over the hour, minute and second fields, starting in the hour field with its text selected."""
        # Tab selects a field's whole text, so typing replaces it.
        app.desktop.type(hour)
        app.desktop.key("Tab")
        app.desktop.type(minute)
        app.desktop.key("Tab")
        app.desktop.type(second)

    def wait_shown_time(self, app, what):
        """Waits until the hands show the fake time (of the last tick); returns screenshot and time."""
        last = []

        def check():
            before = self.system.now_ns()
            image = app.grab()
            after = self.system.now_ns()
            last[:] = [local(after).time()]
            # What the last tick read: up to a tick (and a slow one) before the screenshot.
            for when in sorted({local(ns).replace(microsecond=0) for ns in
                                (before - SEC, before - SEC // 2, before, after)}, reverse=True):
                if hands_shown(image, when):
                    return image, when
            return None

        try:
            return dw.wait_until(check, dw.STEP_TIMEOUT, what)
        except AssertionError as e:
            raise AssertionError("%s; hands not where %s puts them" % (e, last[0])) from None


class WindowTest(DaywheelTest):
    def test_client_area_title_and_place(self):
        with self.running("2024-12-10T10:15:00") as app:
            self.assertEqual(app.window.geometry(), (88, 123) + dw.CLIENT)
            self.assertEqual(app.window.title(), "Daywheel")

    def test_fixed_size_with_a_close_box_only(self):
        with self.running("2024-12-10T10:15:00") as app:
            hints = app.window.property("WM_NORMAL_HINTS")
            self.assertIn("minimum size: 554 by 385", hints)
            self.assertIn("maximum size: 554 by 385", hints)
            motif = app.window.property("_MOTIF_WM_HINTS")
            flags, functions, decorations = (int(v, 0) for v in motif.split("=")[1].split(",")[:3])
            self.assertEqual(flags & 0x3, 0x3, "functions and decorations are both given: " + motif)
            self.assertEqual(functions & (MWM_ALL | MWM_FUNC_MINIMIZE | MWM_FUNC_MAXIMIZE), 0,
                             "no minimise or maximise: " + motif)
            self.assertTrue(functions & MWM_FUNC_CLOSE, "it can be closed: " + motif)
            self.assertEqual(decorations & (MWM_ALL | MWM_DECOR_MINIMIZE | MWM_DECOR_MAXIMIZE), 0,
                             "no minimise or maximise box: " + motif)

    # Spots of desktop/daywheel.svg drawn at 128 x 128: the today square, the month page's
    # heading, the clock's yellow and blue rings and its dial; outside the drawing, nothing.
    ICON_SPOTS = [((39, 63), 0xFF0000FF), ((50, 22), 0xFF2F6FD0), ((86, 51), 0xFFD4AF37),
                  ((86, 111), 0xFF24489C), ((76, 94), 0xFFF2EAD8), ((100, 30), 0x00000000)]

    def test_window_icon_is_the_desktop_entrys_and_the_class_its_name(self):
        # Window managers show _NET_WM_ICON in the title bar and the task switcher, and match
        # WM_CLASS with the desktop entry's StartupWMClass for the dock.
        with self.running("2024-12-10T10:15:00") as app:
            self.assertEqual(app.window.property("WM_CLASS").split("=")[1].strip(), '"daywheel", "Daywheel"')
            icons = app.window.icons()
            self.assertIn((128, 128), icons, "sizes given: %s" % sorted(icons))
            for size, pixels in icons.items():
                self.assertGreater(sum(p >> 24 == 0xFF for p in pixels), size[0] * size[1] // 3,
                                   "the %d x %d icon is drawn" % size)
            drawn = icons[(128, 128)]
            for (x, y), argb in self.ICON_SPOTS:
                self.assertEqual("%08x" % drawn[y * 128 + x], "%08x" % argb, "the icon at %d, %d" % (x, y))

    def test_separator_is_white(self):
        with self.running("2024-12-10T10:15:00") as app:
            image = app.wait_for(lambda image: [] if dw.page_drawn(image) else ["no page"], "the page")
            x = dw.SEPARATOR_X
            column = [image.pixel(x, y) for y in range(dw.SEPARATOR_TOP, dw.CLIENT[1])]
            self.assertEqual(set(column), {WHITE}, "the separator runs white to the bottom edge")
            for y in (dw.SEPARATOR_TOP, 40, 300, dw.CLIENT[1] - 1):
                self.assertEqual(image.pixel(x - 1, y), dw.GREY, "one pixel wide, at y %d" % y)
                self.assertEqual(image.pixel(x + 1, y), dw.GREY, "one pixel wide, at y %d" % y)
            self.assertEqual(image.pixel(x, dw.SEPARATOR_TOP - 1), dw.GREY, "it starts below the top edge")

    TODAYS = [
        # fake date, the cell it falls on (row i div 7, Sunday first)
        ("2024-12-10T10:15:00", 9),
        ("2023-02-28T23:59:30", 30),
        ("2021-05-31T00:00:10", 36),
        ("2026-11-01T12:00:00", 0),
        ("2030-08-31T08:00:00", 34),
    ]

    def test_today_is_blue_at_its_row_and_column(self):
        for now, index in self.TODAYS:
            with self.subTest(now=now), self.running(now) as app:
                day = datetime.date.fromisoformat(now[:10])
                image = self.wait_page(app, day.year, day.month, today=day.day)
                x, y, w, h = dw.cell_rect(index)
                self.assertEqual(dw.ink_box(image, (0, 0) + dw.CLIENT, BLUE, 0), (x, y, x + w - 1, y + h - 1),
                                 "the blue is exactly today's cell")

    def test_headings_sit_in_their_labels(self):
        band = (dw.LABEL12[0] - 16, dw.LABEL12[1] - 8, dw.LABEL13[0] + dw.LABEL13[2] + 16 - dw.LABEL12[0] + 16,
                dw.LABEL12[3] + 16)
        with self.running("2024-09-10T10:15:00") as app:
            image = self.wait_page(app, 2024, 9, today=10)
            for name, label in (("month", dw.LABEL12), ("year", dw.LABEL13)):
                with self.subTest(heading=name):
                    box = dw.ink_box(image, label, dw.HEADING)
                    self.assertIsNotNone(box, "the heading is written in the darkened highlight colour")
                    self.assertLessEqual(box[0] - label[0], 3, "left-aligned in its label")
                    self.assertLessEqual(box[1] - label[1], 6, "at the top of its label")
            ink = [(x, y) for x in range(band[0], band[0] + band[2]) for y in range(band[1], band[1] + band[3])
                   if dw.near(image.pixel(x, y), dw.HEADING, 8)]
            outside = [p for p in ink if not any(dw.inside(p, label) for label in (dw.LABEL12, dw.LABEL13))]
            self.assertEqual(outside, [], "no heading ink outside the two labels")


class NavigationTest(DaywheelTest):
    WRAPS = [
        # fake date, then each arrow pressed with the page it must show: year, month, today's day
        ("2024-12-10T10:15:00", [(dw.COMMAND4, 2025, 1, None), (dw.COMMAND3, 2024, 12, 10)]),
        ("2025-01-20T10:15:00", [(dw.COMMAND3, 2024, 12, None), (dw.COMMAND4, 2025, 1, 20)]),
        ("2000-01-05T10:15:00", [(dw.COMMAND3, 1999, 12, None), (dw.COMMAND4, 2000, 1, 5)]),
    ]

    def test_month_arrow_wraps_december_and_january(self):
        # Each heading as first seen: the month's by month, the year's by year, across all runs.
        # A page reached by an arrow must head like the page the program starts on in that month.
        headings = {}

        def check_headings(image, year, month):
            for key, label in ((("month", month), dw.LABEL12), (("year", year), dw.LABEL13)):
                seen = headings.setdefault(key, image.crop(label))
                self.assertEqual(image.crop(label), seen, "the %s heading of %d/%d" % (key[0], month, year))

        for now, presses in self.WRAPS:
            with self.subTest(now=now), self.running(now) as app:
                day = datetime.date.fromisoformat(now[:10])
                previous = self.wait_page(app, day.year, day.month, today=day.day)
                check_headings(previous, day.year, day.month)
                for arrow, year, month, today in presses:
                    app.click(arrow)
                    image = self.wait_page(app, year, month, today)
                    for label in (dw.LABEL12, dw.LABEL13):
                        self.assertNotEqual(image.crop(label), previous.crop(label), "the headings change")
                    check_headings(image, year, month)
                    previous = image

    TYPED = [
        # digits typed over the year box, the letter typed after them, the year that stays
        ("1999", "a", 1999),
        ("20", "x", 20),
        ("", "q", 2025),
    ]

    def test_letter_in_year_box_keeps_last_accepted_year(self):
        for digits, letter, year in self.TYPED:
            with self.subTest(digits=digits, letter=letter), self.running("2025-01-20T10:15:00") as app:
                today = 20 if year == 2025 else None
                self.wait_page(app, 2025, 1, today=20)
                self.type_year(app, digits)
                before = self.wait_page(app, year, 1, today)
                DESKTOP.type(letter)
                # The focus frame on a later control shows the letter has been handled.
                DESKTOP.key("Tab", "Tab")
                after = app.wait_for(lambda image: [] if focus_shown(image, dw.COMMAND2) else ["no focus"],
                                     "the focus on the year's \">\"")
                self.assertEqual(page_problems(after, year, 1, today), [])
                self.assertEqual(after.crop(dw.LABEL13), before.crop(dw.LABEL13), "the year heading stays")
                app.click(dw.COMMAND2)
                self.wait_page(app, year + 1, 1, 20 if year + 1 == 2025 else None)


class DaySelectionTest(DaywheelTest):
    MARKS = [
        # cells clicked on the page of December 2024 (today the 10th, cell 9), the cell left red
        ([13], 13),
        ([13, 2], 2),
        ([13, 9, 2], 2),   # today's cell takes no mark
        ([13, 35, 2], 2),  # nor does a blank one
    ]

    def test_clicked_day_turns_red(self):
        for clicks, marked in self.MARKS:
            with self.subTest(clicks=clicks), self.running("2024-12-10T10:15:00") as app:
                self.wait_page(app, 2024, 12, today=10)
                for index in clicks:
                    app.click(dw.cell_rect(index))
                self.wait_page(app, 2024, 12, today=10, marked=marked + 1)

    REFUSED = [
        # year typed over the year box, day of its December marked (None: no day marked)
        ("1979", 5),
        ("2100", 5),
        ("2005", None),
    ]

    def test_date_out_of_range_brings_a_box_and_keeps_the_clock(self):
        for year_text, marked in self.REFUSED:
            with self.subTest(year=year_text, marked=marked), self.running("2024-12-10T10:15:00") as app:
                year = int(year_text)
                self.wait_page(app, 2024, 12, today=10)
                self.type_year(app, year_text)
                self.wait_page(app, year, 12)
                first, _ = dw.month_page(year, 12)
                if marked:
                    app.click(dw.cell_rect(first + marked - 1))
                    self.wait_page(app, year, 12, marked=marked)
                offset = timeshift.read_offset(self.system.shift_file)

                app.click(dw.COMMAND5)
                self.close_modal_box(app, self.wait_for_box(app), [first + 6, first + 27])

                self.wait_page(app, year, 12, marked=marked)
                self.assertEqual(self.system.read_log(), [], "timedated was not asked")
                self.assertEqual(timeshift.read_offset(self.system.shift_file), offset, "the clock stays")
                self.assertEqual(local(self.system.now_ns()).date(), datetime.date(2024, 12, 10))

    def test_set_as_current_date_moves_the_clock(self):
        with self.running("2024-03-05T10:15:00", services=REAL_SERVICES) as app:
            self.wait_page(app, 2024, 3, today=5)
            self.type_year(app, "2005")
            self.wait_page(app, 2005, 3)
            first, _ = dw.month_page(2005, 3)
            app.click(dw.cell_rect(first + 16))
            self.wait_page(app, 2005, 3, marked=17)

            pressed = local(self.system.now_ns())
            app.click(dw.COMMAND5)
            log = dw.wait_until(self.system.read_log, dw.STEP_TIMEOUT, "a SetTime call")
            self.assertEqual(len(log), 1, log)
            self.assertEqual((log[0]["relative"], log[0]["interactive"]), (False, True))
            sent = local(log[0]["usec_utc"] * 1000)
            self.assertEqual(sent.date(), datetime.date(2005, 3, 17))
            shifted = local(self.system.now_ns())
            self.assertEqual(shifted.date(), datetime.date(2005, 3, 17))
            # Only the date changes: the time of day goes on from where it was.
            self.assertLessEqual(abs((sent.replace(tzinfo=None) - pressed.replace(year=2005, month=3, day=17,
                                      tzinfo=None)).total_seconds()), 5)

            self.wait_page(app, 2005, 3, today=17)
            self.assertEqual(len(app.top_levels()), 1, "no message box")


class ClockTest(DaywheelTest):
    def test_hands_show_the_time_and_move(self):
        with self.running("2024-03-05T10:10:25") as app:
            first, shown = self.wait_shown_time(app, "the hands")
            time.sleep(APART)
            second, later = self.wait_shown_time(app, "the hands a moment later")
            self.assertGreater(later, shown)
            self.assertLess(dark_along(second, hand_angles(shown)[0], dw.SECOND_HAND), 0.5,
                            "the second hand has left its earlier place")

    STOPPED = [
        # fake start time: morning, afternoon (hour field 3, PM), the hour after midnight (hour field 0)
        "2024-03-05T10:10:25",
        "2024-03-05T15:47:50",
        "2024-03-05T00:00:05",
    ]

    def test_stopped_hands_show_the_time_the_fields_send(self):
        # Stopped, the hands and the fields keep the last tick; "Set the time" unedited sends
        # that tick's time to the second, so the hands can be checked against it exactly.
        for now in self.STOPPED:
            with self.subTest(now=now), self.running(now, services=REAL_SERVICES) as app:
                self.wait_shown_time(app, "the running hands")
                stopped = self.tab_into_hour_field(app)
                stopped_at = local(self.system.now_ns())
                app.click(dw.COMMAND6)
                log = dw.wait_until(self.system.read_log, dw.STEP_TIMEOUT, "a SetTime call")
                self.assertEqual(len(log), 1, log)
                sent = local(log[0]["usec_utc"] * 1000)
                self.assertEqual(sent.date(), stopped_at.date())
                self.assertLessEqual(abs(stopped_at - sent), datetime.timedelta(seconds=dw.STEP_TIMEOUT),
                                     "the fields held the clock's time")
                self.assertTrue(hands_shown(stopped, sent), "the stopped hands show %s" % sent.time())

    def test_tab_into_hour_field_stops_clock_and_set_the_time_restarts_it(self):
        with self.running("2024-03-05T10:10:25", services=REAL_SERVICES) as app:
            self.wait_shown_time(app, "the running hands")
            stopped = self.tab_into_hour_field(app)
            self.assertFalse(focus_shown(stopped, dw.COMMAND5))
            time.sleep(APART)
            self.assertEqual(app.grab().crop(dw.IMAGE1), stopped.crop(dw.IMAGE1), "the hands stand still")

            self.type_time(app, "7", "30", "0")
            app.click(dw.COMMAND6)
            log = dw.wait_until(self.system.read_log, dw.STEP_TIMEOUT, "a SetTime call")
            self.assertEqual(len(log), 1, log)
            self.assertEqual(local(log[0]["usec_utc"] * 1000).replace(microsecond=0),
                             datetime.datetime(2024, 3, 5, 7, 30, 0, tzinfo=ZONE), "the fields' time, today")
            shifted = local(self.system.now_ns())
            self.assertEqual(shifted.date(), datetime.date(2024, 3, 5))
            self.assertLess(abs(shifted - datetime.datetime(2024, 3, 5, 7, 30, 0, tzinfo=ZONE)),
                            datetime.timedelta(seconds=10))

            running, shown = self.wait_shown_time(app, "the hands at the new time")
            self.assertEqual((shown.hour, shown.minute), (7, 30))
            time.sleep(APART)
            self.assertNotEqual(app.grab().crop(dw.IMAGE1), running.crop(dw.IMAGE1), "the hands move again")

    def test_a_date_set_while_the_clock_is_stopped_carries_the_fields(self):
        with self.running("2024-03-05T10:15:00", services=REAL_SERVICES) as app:
            self.wait_shown_time(app, "the running hands")
            x, y, w, h = dw.COMBO3
            app.click((x, y, w // 2, h))  # into the hour field's text: the clock stops
            time.sleep(CLICK_SETTLE)
            app.desktop.key("ctrl+a")
            app.desktop.type("11")
            app.click(dw.cell_rect(dw.month_page(2024, 3)[0] + 7))
            self.wait_page(app, 2024, 3, today=5, marked=8)
            app.click(dw.COMMAND5)
            log = dw.wait_until(self.system.read_log, dw.STEP_TIMEOUT, "the date's SetTime call")
            self.assertEqual(local(log[0]["usec_utc"] * 1000).date(), datetime.date(2024, 3, 8))
            self.wait_page(app, 2024, 3, today=8)

            app.click(dw.COMMAND6)
            log = dw.wait_until(lambda: (lambda l: l if len(l) == 2 else None)(self.system.read_log()),
                                dw.STEP_TIMEOUT, "the time's SetTime call")
            sent = local(log[1]["usec_utc"] * 1000)
            self.assertEqual((sent.date(), sent.hour, sent.minute), (datetime.date(2024, 3, 8), 11, 15),
                             "the fields' time on the day just set")
            self.assertEqual(local(self.system.now_ns()).date(), datetime.date(2024, 3, 8))
            self.wait_page(app, 2024, 3, today=8)
            self.assertEqual(len(app.top_levels()), 1, "no message box")


class RefusalTest(DaywheelTest):
    """timedated refuses every SetTime: one box says so, and nothing moves.

    With automatic time on (the real timedated's refusal) the box asks whether to turn
    it off; Escape cancels. A chosen refusal comes from the fake timedated.
    """

    REFUSALS = [
        # name, how timedated refuses, the key that closes the box
        ("automatic sync", {"ntp": True, "services": REAL_SERVICES}, "Escape"),
        ("access denied", {"refuse": "org.freedesktop.DBus.Error.AccessDenied"}, "Return"),
    ]

    def test_refused_date_leaves_clock_and_page(self):
        boxes = {}
        for name, refusal, key in self.REFUSALS:
            with self.subTest(refusal=name), self.running("2024-03-05T10:15:00", **refusal) as app:
                self.wait_page(app, 2024, 3, today=5)
                self.type_year(app, "2005")
                self.wait_page(app, 2005, 3)
                first, _ = dw.month_page(2005, 3)
                app.click(dw.cell_rect(first + 16))
                self.wait_page(app, 2005, 3, marked=17)
                offset = timeshift.read_offset(self.system.shift_file)

                app.click(dw.COMMAND5)
                box = self.wait_for_box(app)
                boxes[name] = box.grab()
                log = self.system.read_log()
                self.assertEqual(len(log), 1, "timedated was asked once: %s" % log)
                self.assertEqual(local(log[0]["usec_utc"] * 1000).date(), datetime.date(2005, 3, 17))
                self.close_modal_box(app, box, [first, first + 27], key)
                time.sleep(AFTERMATH)  # turning automatic time off would take a moment

                self.wait_page(app, 2005, 3, marked=17)
                self.assertEqual(len(app.top_levels()), 1, "no second box")
                self.assertEqual(len(self.system.read_log()), 1, "asked no more")
                self.assertEqual(timeshift.read_offset(self.system.shift_file), offset,
                                 "no other way round the refusal")
        self.assert_refusals_told_apart(boxes)

    def test_refused_time_leaves_clock_and_runs_on(self):
        boxes = {}
        for name, refusal, key in self.REFUSALS:
            with self.subTest(refusal=name), self.running("2024-03-05T10:10:25", **refusal) as app:
                self.wait_shown_time(app, "the running hands")
                self.tab_into_hour_field(app)
                self.type_time(app, "7", "30", "0")
                offset = timeshift.read_offset(self.system.shift_file)

                app.click(dw.COMMAND6)
                box = self.wait_for_box(app)
                boxes[name] = box.grab()
                log = self.system.read_log()
                self.assertEqual(len(log), 1, "timedated was asked once: %s" % log)
                self.assertEqual(local(log[0]["usec_utc"] * 1000).replace(microsecond=0),
                                 datetime.datetime(2024, 3, 5, 7, 30, 0, tzinfo=ZONE), "the fields' time, today")
                first, _ = dw.month_page(2024, 3)
                self.close_modal_box(app, box, [first, first + 27], key)

                self.assertEqual(timeshift.read_offset(self.system.shift_file), offset,
                                 "no other way round the refusal")
                # The clock runs on from the time the system kept, not from the fields'.
                running, shown = self.wait_shown_time(app, "the hands running on")
                self.assertEqual((shown.hour, shown.minute), (10, 10))
                time.sleep(APART)
                self.assertNotEqual(app.grab().crop(dw.IMAGE1), running.crop(dw.IMAGE1), "the hands move")
                self.wait_page(app, 2024, 3, today=5)
                self.assertEqual(len(app.top_levels()), 1, "no second box")
                self.assertEqual(len(self.system.read_log()), 1, "asked no more")
        self.assert_refusals_told_apart(boxes)

    def assert_refusals_told_apart(self, boxes):
        if len(boxes) == len(self.REFUSALS):
            self.assertNotEqual(boxes["automatic sync"], boxes["access denied"],
                                "each refusal has its own words")


class BoxPlacementTest(DaywheelTest):
    """Every box stands inside the screen that holds its window, at scale 1 and 2, wherever
    the window stands: on X11 without a window manager the program places its boxes itself,
    centred over the window."""

    # An error's name as long as one gets (D-Bus allows 255 characters): one word, no space.
    LONG_NAME = "org.example." + "A" * 231
    SCREEN = (2048, 1536)
    # Where the window's top left is moved before the box opens, in parts of the window's size
    # (x none: as far right as leaves half of it on the screen); the button that opens the box
    # stays on the screen, and a box centred over the window would not.
    AS_OPENED = ("as it opened", None)
    HALF_ABOVE = ("half above the top", (0.3, -0.5))
    HALF_LEFT = ("half past the left edge", (-0.5, 0.3))
    HALF_RIGHT = ("half past the right edge", (None, 0.3))
    BOXES = [
        # the box, the fake timedated, the button that opens it, the key that closes it, the places
        ("the refusal of a 243-character error", {"refuse": LONG_NAME, "message": "Broken"}, dw.COMMAND6, "Return",
         [AS_OPENED, HALF_LEFT, HALF_ABOVE]),
        ("Select a date", {}, dw.COMMAND5, "Return", [AS_OPENED, HALF_RIGHT, HALF_ABOVE]),
        ("the question", {"ntp": True}, dw.COMMAND6, "Escape", [AS_OPENED, HALF_LEFT, HALF_ABOVE]),
    ]

    def test_every_box_inside_the_screen(self):
        width, height = self.SCREEN
        with Xvfb(width, height) as desktop:
            for scale in (1, 2):
                for name, fake, button, key, places in self.BOXES:
                    with TestSystem(SHIM, now="2024-03-05T10:15:00", tz=TZ, **fake) as system, \
                            dw.Daywheel(desktop, system, DAYWHEEL, scale=scale) as app:
                        time.sleep(APART)  # the fields show the time
                        for place, at in places:
                            with self.subTest(scale=scale, box=name, window=place):
                                self.open_at(app, desktop, at)
                                app.click(button)
                                box = self.wait_for_box(app)
                                x, y, w, h = box.geometry()
                                self.assertTrue(0 <= x and x + w <= width and 0 <= y and y + h <= height,
                                                "the box %s inside the screen %s, its window at %s"
                                                % ((x, y, w, h), self.SCREEN, app.window.geometry()))
                                box.focus()
                                desktop.key(key)
                                dw.wait_until(lambda: len(app.top_levels()) == 1, dw.STEP_TIMEOUT, "the box to close")

    def open_at(self, app, desktop, at):
        if at is None:
            return
        _, _, w, h = app.window.geometry()
        x = desktop.size[0] - w // 2 if at[0] is None else int(at[0] * w)
        y = int(at[1] * h)
        desktop.tool("xdotool", "windowmove", "--sync", str(app.window.id), str(x), str(y))
        dw.wait_until(lambda: app.window.geometry()[:2] == (x, y), dw.STEP_TIMEOUT, "the window at %d, %d" % (x, y))
        time.sleep(CLICK_SETTLE)  # Qt has heard of its place too
        app.window.focus()


def write_screenshot(path, language=None):
    """The window as it shows on X11 at 10:15:00 on 5 March 2024 in Berlin, written to path as PNG;
    in `language` ("de": LANGUAGE=de, LANG=de_DE.UTF-8) where one is given."""
    shown = datetime.datetime(2024, 3, 5, 10, 15, 0, tzinfo=ZONE)
    env = None
    if language:
        full = language if "_" in language else "%s_%s" % (language, language.upper())
        env = {"LANGUAGE": language, "LANG": full + ".UTF-8", "LC_ALL": full + ".UTF-8"}
    with Xvfb() as desktop, TestSystem(SHIM, now="2024-03-05T10:15:00", tz=TZ) as system, \
            dw.Daywheel(desktop, system, DAYWHEEL, extra_env=env) as app:
        # Back to a moment before, now that the window is up: its start takes no second off the time shown.
        system.set_now("2024-03-05T10:14:59")

        def settled_at_quarter_past():
            image = app.window.grab()  # as it shows, mirrored or not; the hands are read at their design's places
            return image if hands_shown(app.grab(), shown) and app.window.grab() == image else None

        image = dw.wait_until(settled_at_quarter_past, 3, "the hands at 10:15:00")
    with open(path, "wb") as f:
        f.write(image.to_png())


def main():
    global DAYWHEEL, SHIM
    def options(parser):
        parser.add_argument("--screenshot", metavar="PNG",
                            help="run no test: write the window at 10:15 on 5 March 2024 in Berlin to PNG")
        parser.add_argument("--language", metavar="LL", help="with --screenshot: the window in this language (de)")
    args, argv = dw.suite_args(__doc__, options)
    DAYWHEEL, SHIM = args.daywheel, args.shim
    if args.screenshot:
        write_screenshot(args.screenshot, args.language)
        return
    unittest.main(argv=argv, verbosity=2)


if __name__ == "__main__":
    main()
