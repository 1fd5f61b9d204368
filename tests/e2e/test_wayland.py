#!/usr/bin/python3
"""Daywheel end to end under Wayland: the built program as a client of a Weston of
its own (desktop shell, pixman, its output shown in an Xvfb), on a fake clock and a
fake or Debian's own timedated, used only through the compositor: clicks and keys into its output
and screenshots of it. Where X11 is the reference, the same steps run there beside it.

    /usr/bin/python3 tests/e2e/test_wayland.py --daywheel build/daywheel \
        --shim build/tests/support/libdaywheel_timeshift.so [unittest arguments, e.g. WaylandWindowTest]
"""
import contextlib
import datetime
import os
import sys
import time
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True  # leave no __pycache__ in the source tree
sys.path[:0] = [HERE, os.path.join(HERE, os.pardir, "support")]
import daywheel_window as dw  # noqa: E402
import test_daywheel as e2e  # noqa: E402
import timeshift  # noqa: E402
from desktop import Weston, Xvfb  # noqa: E402
from test_system import TestSystem  # noqa: E402

DAYWHEEL = SHIM = None

# What one tick changes: the time as text, the hands, and the hour, minute and second fields.
MOVING = [dw.LABEL15, dw.IMAGE1, dw.COMBO3, dw.COMBO4, dw.COMBO5]
# Fusion's frame round the focused default button: the message box's OK.
DEFAULT_BUTTON_FRAME = (0x26, 0x70, 0x9E)
# Kept clear round the message box when clicking beside it: its border inside the window.
BOX_MARGIN = 4
# How far the box's centre may lie from the window's.
CENTRED = 3


def text_of(box):
    """The part of a box its text is written in: clear of its frame, its arrow and the button beside it."""
    x, y, w, h = box
    return (x + 3, y + 3, w - 22, h - 6)


def grown(r, margin):
    return (r[0] - margin, r[1] - margin, r[2] + 2 * margin, r[3] + 2 * margin)


class WaylandTest(e2e.DaywheelTest):
    def setUp(self):
        super().setUp()
        self.weston = Weston()
        self.weston.start()
        self.addCleanup(self.weston.stop)

    @contextlib.contextmanager
    def running(self, now, **system_args):
        """Daywheel started at local time `now` in its own fake system, as a client of this test's Weston."""
        with TestSystem(SHIM, now=now, tz=e2e.TZ, **system_args) as system, \
                dw.WaylandDaywheel(self.weston, system, DAYWHEEL) as app:
            self.system = system
            yield app
        self.assertEqual(dw.own_output(app.printed), "", "daywheel printed nothing while it ran")

    @contextlib.contextmanager
    def on_x11(self, now):
        """The same program at the same fake time on X11, in an Xvfb of its own, for what it shows there."""
        with Xvfb() as desktop, TestSystem(SHIM, now=now, tz=e2e.TZ) as system, \
                dw.Daywheel(desktop, system, DAYWHEEL) as app:
            self.system = system
            yield app


class WaylandWindowTest(WaylandTest):
    def test_window_is_drawn_as_on_x11(self):
        now = "2024-03-05T10:15:00"
        with self.on_x11(now) as app:
            self.wait_page(app, 2024, 3, today=5)
            x11, _ = self.wait_shown_time(app, "the hands on X11")
        with self.running(now) as app:
            self.assertEqual(app.window.geometry()[2:], dw.CLIENT, "the client area is as large as on X11")
            self.wait_page(app, 2024, 3, today=5)
            wayland, _ = self.wait_shown_time(app, "the hands")
        self.assertEqual((wayland.width, wayland.height), (x11.width, x11.height))
        differ = [(x, y) for y in range(x11.height) for x in range(x11.width)
                  if x11.pixel(x, y) != wayland.pixel(x, y) and not any(dw.inside((x, y), r) for r in MOVING)]
        self.assertEqual(differ[:10], [], "%d pixels differ from X11 where nothing moves" % len(differ))


    def test_app_id_is_the_desktop_files_name(self):
        # The compositor finds the desktop entry, and with it the icon for the dock and the
        # task switcher, by the app id the program gives its window: seen in the protocol it sends.
        with TestSystem(SHIM, now="2024-03-05T10:15:00", tz=e2e.TZ) as system, \
                dw.WaylandDaywheel(self.weston, system, DAYWHEEL, extra_env={"WAYLAND_DEBUG": "client"}) as app:
            self.wait_page(app, 2024, 3, today=5)
        app_ids = [line.split("set_app_id", 1)[1] for line in app.printed.splitlines() if ".set_app_id(" in line]
        self.assertEqual(app_ids, ['("daywheel")'])


class WaylandNavigationTest(WaylandTest):
    PRESSES = [
        # arrow clicked, then the page it must show: year, month, today's day
        (dw.COMMAND4, 2025, 1, None),  # the month's ">" at DECEMBER: JANUARY of the next year
        (dw.COMMAND3, 2024, 12, 10),
        (dw.COMMAND2, 2025, 12, None),
        (dw.COMMAND1, 2024, 12, 10),
    ]

    def test_arrows_step_the_month_and_the_year(self):
        with self.running("2024-12-10T10:15:00") as app:
            previous = self.wait_page(app, 2024, 12, today=10)
            shown = (2024, 12)
            # The month's heading and box text as first seen after a click, by month; the year's by year.
            seen = {}
            for arrow, year, month, today in self.PRESSES:
                with self.subTest(arrow=arrow, page=(year, month)):
                    app.click(arrow)
                    image = self.wait_page(app, year, month, today)
                    for part, value, before in (("month", month, shown[1]), ("year", year, shown[0])):
                        heading, box = (dw.LABEL12, dw.COMBO1) if part == "month" else (dw.LABEL13, dw.COMBO2)
                        box = text_of(box)
                        if value != before:
                            self.assertNotEqual(image.crop(heading), previous.crop(heading),
                                                "the %s heading changes" % part)
                        for what, r in (("heading", heading), ("box", box)):
                            first = seen.setdefault((part, value, what), image.crop(r))
                            self.assertEqual(image.crop(r), first, "the %s %s of %d/%d" % (part, what, month, year))
                    previous, shown = image, (year, month)

    def test_year_list_opens_at_the_shown_year_and_a_pick_turns_the_page(self):
        with self.running("2024-12-10T10:15:00") as app:
            self.wait_page(app, 2024, 12, today=10)
            left, top = app.window.geometry()[:2]
            x, y, w, h = dw.COMBO2
            before = self.weston.grab()
            app.click((x + w - 8, y, 0, h))  # the arrow at the box's right end
            # The list drops below the box and may reach past the window: look in the output.
            band = (left + x - 20, top + y + h, w + 40, self.weston.size[1] - (top + y + h))

            def highlighted_row():
                after = self.weston.grab()
                # Fusion shades the highlighted row a little from top to bottom.
                hits = [(px, py) for py in range(band[1], band[1] + band[3])
                        for px in range(band[0], band[0] + band[2])
                        if dw.near(after.pixel(px, py), dw.HIGHLIGHT)
                        and not dw.near(before.pixel(px, py), dw.HIGHLIGHT)]
                if len(hits) < w:
                    return None
                xs, ys = [p[0] for p in hits], [p[1] for p in hits]
                return min(xs), min(ys), max(xs) - min(xs) + 1, max(ys) - min(ys) + 1

            row = dw.wait_until(highlighted_row, dw.STEP_TIMEOUT, "the year list with the shown year highlighted")
            # The entries step by one year: the one next to the highlighted row, on the side the list
            # has room, is the year before or after the shown one.
            step = -1 if row[1] - band[1] > row[3] else 1
            self.weston.click(row[0] + row[2] // 2, row[1] + row[3] // 2 + step * row[3])
            self.wait_page(app, 2024 + step, 12)
            dw.wait_until(lambda: not any(dw.near(self.weston.grab().pixel(px, row[1] + row[3] // 2), dw.HIGHLIGHT)
                                          for px in range(row[0], row[0] + row[2])),
                          dw.STEP_TIMEOUT, "the list to close")


class WaylandDateTest(WaylandTest):
    def box_steps(self, app):
        """Types 1979 into the year box, marks the 5th and presses "Set as current date"."""
        self.wait_page(app, 2024, 12, today=10)
        self.set_date_on_page(app, 1979, 12, 5)

    def test_year_before_1980_shows_a_modal_box_centred_in_front(self):
        now = "2024-12-10T10:15:00"
        first, _ = dw.month_page(1979, 12)
        with self.on_x11(now) as app:
            self.box_steps(app)
            box = self.wait_for_box(app)
            reference = box.grab()  # "Year specified is less than supported", with OK
            self.close_modal_box(app, box, [first + 6, first + 27])
        ok = dw.ink_box(reference, (0, 0, reference.width, reference.height), DEFAULT_BUTTON_FRAME, 0)
        self.assertIsNotNone(ok, "the box has a focused OK button")

        with self.running(now) as app:
            self.box_steps(app)
            offset = timeshift.read_offset(self.system.shift_file)
            shown = dw.wait_until(lambda: self.weston.grab().find(reference), dw.STEP_TIMEOUT,
                                  "the box as it shows on X11, in front")
            self.assertEqual(len(shown), 1, "one box")
            box = shown[0] + (reference.width, reference.height)
            left, top = app.window.geometry()[:2]
            off = [abs(b - w) for b, w in zip(dw.centre(box), dw.centre((left, top) + dw.CLIENT))]
            self.assertLessEqual(max(off), CENTRED, "the box %s stands centred over the window" % (box,))

            # While it shows, the page takes no click: not on a day, nor on an arrow.

            def in_sight(rects):
                return [r for r in rects if not e2e.overlaps((left + r[0], top + r[1], r[2], r[3]),
                                                             grown(box, BOX_MARGIN))]

            days = in_sight([dw.cell_rect(first + 6), dw.cell_rect(first + 27)])
            arrows = in_sight([dw.COMMAND3, dw.COMMAND4, dw.COMMAND1, dw.COMMAND2])
            self.assertTrue(days and arrows, "the box %s leaves a day and an arrow in sight" % (box,))
            app.click(days[0])
            app.click(arrows[0])
            time.sleep(e2e.CLICK_SETTLE)  # for the shell to have raised whatever a click raises
            self.assertEqual(self.weston.grab().find(reference), [box[:2]], "the box stays in front")

            self.weston.click(box[0] + (ok[0] + ok[2]) // 2, box[1] + (ok[1] + ok[3]) // 2)
            dw.wait_until(lambda: not self.weston.grab().find(reference), dw.STEP_TIMEOUT, "OK to close the box")
            # Had a click gone through, it would show by now: it came before OK's.
            self.wait_page(app, 1979, 12, marked=5)
            self.assertEqual(self.system.read_log(), [], "timedated was not asked")
            self.assertEqual(timeshift.read_offset(self.system.shift_file), offset, "the clock stays")


class WaylandClockTest(WaylandTest):
    def test_click_into_hour_field_stops_the_hands_and_set_the_time_sends_the_fields(self):
        with self.running("2024-03-05T10:10:25", services=e2e.REAL_SERVICES) as app:
            self.wait_shown_time(app, "the running hands")
            x, y, w, h = dw.COMBO3
            app.click((x, y, w // 2, h))  # into the text, clear of the arrow
            stopped = app.wait_for(lambda image: [] if e2e.focus_shown(image, dw.COMBO3) else ["no focus"],
                                   "the focus in the hour field")
            time.sleep(e2e.APART)
            self.assertEqual(app.grab().crop(dw.IMAGE1), stopped.crop(dw.IMAGE1), "the hands stand still")

            self.weston.key("ctrl+a")
            self.type_time(app, "7", "30", "0")
            app.click(dw.COMMAND6)
            log = dw.wait_until(self.system.read_log, dw.STEP_TIMEOUT, "a SetTime call")
            self.assertEqual(len(log), 1, log)
            self.assertEqual(e2e.local(log[0]["usec_utc"] * 1000).replace(microsecond=0),
                             datetime.datetime(2024, 3, 5, 7, 30, 0, tzinfo=e2e.ZONE), "the fields' time, today")
            shifted = e2e.local(self.system.now_ns())
            self.assertLess(abs(shifted - datetime.datetime(2024, 3, 5, 7, 30, 0, tzinfo=e2e.ZONE)),
                            datetime.timedelta(seconds=10), "the clock reads the time sent")

            running, shown = self.wait_shown_time(app, "the hands at the new time")
            self.assertEqual((shown.hour, shown.minute), (7, 30))
            time.sleep(e2e.APART)
            self.assertNotEqual(app.grab().crop(dw.IMAGE1), running.crop(dw.IMAGE1), "the hands move again")


def main():
    global DAYWHEEL, SHIM
    args, argv = dw.suite_args(__doc__)
    DAYWHEEL, SHIM = args.daywheel, args.shim
    unittest.main(argv=argv, verbosity=2)


if __name__ == "__main__":
    main()
