#!/usr/bin/python3
"""What a blind user hears: the built program on the fake clock, walked with the
keyboard alone under Debian's Orca, and what Orca spoke at each step, read from
its debug log once it has quit. Each test names the words a step must bring (or
must not), never Orca's whole phrasing.

    /usr/bin/python3 tests/e2e/test_orca_walk.py --daywheel build/daywheel \
        --shim build/tests/support/libdaywheel_timeshift.so [unittest arguments]

With --transcript it prints what Orca spoke at each step after the tests; with --keep
it keeps Orca's log and the other files of the session, and says where.
"""
import datetime
import os
import re
import sys
import time
import unittest
import zoneinfo

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True  # leave no __pycache__ in the source tree
sys.path[:0] = [HERE, os.path.join(HERE, os.pardir, "support")]
import daywheel_window as dw  # noqa: E402
import timeshift  # noqa: E402
from orca_session import ANNOUNCED, OrcaSession  # noqa: E402
from test_system import TestSystem  # noqa: E402

TZ = "Europe/Berlin"
ZONE = zoneinfo.ZoneInfo(TZ)
SEC = timeshift.NS_PER_SEC
# Debian's timedated and polkitd need root here; for anyone else the fake timedated stands in.
SERVICES = "real" if os.geteuid() == 0 else "fake"
# 5 March 2024, a Tuesday; automatic time is on, so the first date set brings the question.
START = "2024-03-05T10:15:00"

DAYWHEEL = SHIM = None
TRANSCRIPT = KEEP = False
HEARD = {}  # step name: what Orca spoke
ORCA = {"version": None}  # Orca's major version, where its log gives it (48; not 43)
WALK = []  # step names in order
CLOCK = {}  # step name: the program's local time just after the step's keys


def real_minus_boot():
    return time.clock_gettime_ns(time.CLOCK_REALTIME) - time.clock_gettime_ns(time.CLOCK_BOOTTIME)


class Walk:
    """The walk's steps: each sends keys, waits for what they must bring where the next
    step needs it, and notes the program's clock."""

    def __init__(self, orca, system, app):
        self.orca, self.system, self.app = orca, system, app

    def keys(self, name, *keys, then=None):
        WALK.append(name)
        self.orca.step(name, *keys, then=then)
        CLOCK[name] = datetime.datetime.fromtimestamp(self.system.now_ns() / SEC, ZONE)

    def type(self, name, text):
        WALK.append(name)
        self.orca.type(name, text)

    def pause(self, name, seconds):
        """A step with no keys: the user waits, and hears what comes meanwhile."""
        WALK.append(name)
        self.orca.steps.append((name, time.time()))
        time.sleep(seconds)

    def a_box(self):
        dw.wait_until(lambda: len(self.app.top_levels()) == 2, dw.STEP_TIMEOUT, "a message box")

    def no_box(self):
        dw.wait_until(lambda: len(self.app.top_levels()) == 1, dw.STEP_TIMEOUT, "the box to close")

    def clock_on(self, date):
        # Set through timedated, once NTP has gone off.
        dw.wait_until(lambda: datetime.datetime.fromtimestamp(self.system.now_ns() / SEC, ZONE).date() == date,
                      30, "the clock on %s" % date)

    def today(self, cell):
        # The set path waits for timedated (and NTP to go off); the page then moves.
        dw.wait_until(lambda: self.app.today_cell() == cell, 30, "today on cell %d" % cell)


def walk(orca, system, app):
    w = Walk(orca, system, app)
    # The focus starts in the month box; Orca speaks the window and the box first.
    orca.settle()
    w.keys("month box Down", "Down")
    w.keys("Tab to the month's <", "Tab")
    w.keys("Space on the month's <", "space")
    w.keys("Tab to the month's >", "Tab")
    w.keys("Tab into the year box", "Tab")
    w.keys("Tab out of the year box", "Tab")
    w.keys("Space on the year's <", "space")
    w.keys("Tab to the year's >", "Tab")
    w.keys("Space on the year's >", "space")
    w.keys("Tab into the day grid", "Tab")
    w.keys("Space on today", "space")
    w.keys("Down a week in the grid", "Down")
    w.keys("Space on the ringed day", "space")
    w.keys("where am I on the day", "KP_Enter")
    # Orca as it comes, speaking a table's whole row: the grid is a list, so a week down is one day.
    w.keys("Down a week again", "Down")
    w.keys("Up a week", "Up")
    w.keys("Tab to Set as current date", "Tab")
    w.keys("Set as current date: the question", "space", then=w.a_box)
    w.keys("Tab to Turn off and set", "Tab")
    first, _ = dw.month_page(2024, 3)
    # Set so, the note that automatic time is off now; the page moves once it is read.
    w.keys("Turn off and set", "space", then=lambda: (w.clock_on(datetime.date(2024, 3, 12)), w.a_box()))
    w.keys("OK on the note", "Return", then=lambda: (w.no_box(), w.today(first + 11)))
    # 1979: back to the year box, a year, the first day of its page, and the message.
    w.keys("Shift+Tab back to the year box", *["shift+Tab"] * 4)
    w.type("type 1979", "1979")
    w.pause("a pause after 1979", 1.5)
    w.keys("Tab on to the day grid", *["Tab"] * 3)
    w.keys("Space on the first day of 1979", "space")
    w.keys("Tab to Set as current date again", "Tab")
    w.keys("Set as current date in 1979", "space", then=w.a_box)
    w.keys("OK", "Return", then=w.no_box)
    # 2005: automatic time is off now, so the date is set at once.
    w.keys("Shift+Tab to the year box for 2005", *["shift+Tab"] * 4)
    w.type("type 2005", "2005")
    w.keys("Tab on to the grid of 2005", *["Tab"] * 3)
    w.keys("Down to the 8th", "Down")
    w.keys("Space on the 8th", "space")
    w.keys("Tab to Set as current date for 2005", "Tab")
    first, _ = dw.month_page(2005, 3)
    w.keys("Set as current date in 2005", "space", then=lambda: w.today(first + 7))
    # The time fields: in, edit, Escape; in again, edit, set.
    w.keys("Tab into the hour field", "Tab")
    w.type("type 11", "11")
    w.keys("Escape in the hour field", "Escape")
    w.keys("Shift+Tab back to the hour field", *["shift+Tab"] * 4)
    w.type("type 11 again", "11")
    w.keys("Tab into the minute field", "Tab")
    w.type("type 24", "24")
    w.keys("Tab on to the AM/PM box", *["Tab"] * 2)
    w.keys("Down in the AM/PM box", "Down")
    w.keys("Up in the AM/PM box", "Up")
    w.keys("Tab on to Set the time", "Tab")
    w.keys("Set the time", "space")
    # Flat review from the window's top: the headings, then the month, year and time text, then the face.
    w.keys("flat review from the top", "Insert+KP_Home")
    w.keys("flat review down to the face", "KP_Page_Up", "KP_Page_Up")
    w.keys("the face under flat review", "Insert+KP_Begin")


def setUpModule():
    relation = real_minus_boot()
    orca = OrcaSession()
    if KEEP:
        unittest.addModuleCleanup(lambda: print("Orca's session kept in", orca.dir))
    else:
        unittest.addModuleCleanup(orca.cleanup)
    try:
        orca.start()
        with TestSystem(SHIM, now=START, tz=TZ, services=SERVICES, ntp=True) as system:
            system.env["DBUS_SESSION_BUS_ADDRESS"] = orca.bus.session_address
            with dw.Daywheel(orca.desktop, system, DAYWHEEL) as app:
                walk(orca, system, app)
        orca.quit()
        HEARD.update(orca.heard())
        ORCA["version"] = orca.version
    finally:
        orca.stop()
    # NTP slews by microseconds; only a step of the machine's clock moves this much.
    if abs(real_minus_boot() - relation) >= SEC:
        raise AssertionError("the machine's clock was stepped")


def tearDownModule():
    if TRANSCRIPT:
        for name in ["start"] + WALK:
            print("%-40s %s" % (name, " | ".join(HEARD.get(name, []))))


def said(step):
    return " ".join(HEARD[step])


class OrcaWalkTest(unittest.TestCase):
    def assertHeard(self, step, *words):
        """Each of words (case and punctuation aside) is in what Orca spoke at step."""
        spoken = said(step)
        for word in words:
            self.assertIn(word.lower(), spoken.lower(), "%s: Orca spoke %r" % (step, HEARD[step]))

    def assertNotHeard(self, step, *words):
        spoken = said(step)
        for word in words:
            self.assertNotIn(word.lower(), spoken.lower(), "%s: Orca spoke %r" % (step, HEARD[step]))

    # The month box, the arrows and the year box.

    def test_a_month_chosen_in_the_box_is_spoken_with_its_year(self):
        self.assertHeard("month box Down", "April", "2024")

    def test_an_arrow_speaks_the_page_it_brings(self):
        for step, words in [("Space on the month's <", ("March", "2024")),
                            ("Space on the year's <", ("March", "2023")),
                            ("Space on the year's >", ("March", "2024"))]:
            with self.subTest(step=step):
                self.assertHeard(step, *words)

    def test_an_arrow_is_named_for_where_it_goes(self):
        for step, name in [("Tab to the month's <", "Previous month"), ("Tab to the month's >", "Next month"),
                           ("Tab out of the year box", "Previous year"), ("Tab to the year's >", "Next year")]:
            with self.subTest(step=step):
                self.assertHeard(step, name)

    # The day grid.

    def test_entering_the_grid_speaks_the_ringed_day(self):
        for step in ("Tab into the day grid", "Tab on to the day grid", "Tab on to the grid of 2005"):
            with self.subTest(step=step):
                self.assertHeard(step, "list")
                self.assertNotHeard(step, "read only", "Calendar page", "table with")
        self.assertHeard("Tab into the day grid", "March 2024", "Tuesday 5 March 2024, today")
        self.assertHeard("Tab on to the day grid", "March 1979", "Thursday 1 March 1979")

    def test_the_ring_speaks_the_day_it_moves_to(self):
        self.assertHeard("Down a week in the grid", "Tuesday 12 March 2024")

    def test_a_marked_day_is_confirmed(self):
        self.assertHeard("Space on the ringed day", "12 March 2024", "selected")
        self.assertHeard("Space on the first day of 1979", "1 March 1979", "selected")

    def test_today_says_why_it_takes_no_mark(self):
        self.assertHeard("Space on today", "Today, already the date")

    def test_where_am_i_on_a_day_gives_its_place_in_the_month(self):
        self.assertHeard("where am I on the day", "Tuesday 12 March 2024", "selected", "12 of 31")

    def test_up_and_down_speak_one_day(self):
        for step, day in [("Down a week in the grid", "Tuesday 12 March 2024"),
                          ("Down a week again", "Tuesday 19 March 2024"),
                          ("Up a week", "Tuesday 12 March 2024, selected"),
                          ("Down to the 8th", "Tuesday 8 March 2005")]:
            with self.subTest(step=step):
                self.assertHeard(step, day)
                self.assertEqual(len(re.findall(r"\d+ March \d{4}", said(step))), 1, HEARD[step])

    # The message boxes, which are read well already and must stay so.

    def test_the_automatic_time_question_is_read_with_its_answers(self):
        self.assertHeard("Set as current date: the question", "Automatic time synchronisation is on",
                         "Turn it off and set the clock?")
        self.assertHeard("Tab to Turn off and set", "Turn off and set")

    def test_the_note_after_turning_automatic_time_off_is_read_out(self):
        self.assertHeard("Turn off and set", "automatic time synchronisation is now off", "timedatectl set-ntp true")

    def test_a_year_before_1980_is_read_out(self):
        self.assertHeard("Set as current date in 1979", "Year specified is less than supported")

    # Setting the clock: what the system took is said.

    def test_a_date_set_is_said(self):
        # Once the note that automatic time is off has been read and closed, and the page has moved.
        self.assertHeard("OK on the note", "Date set to 12 March 2024")
        self.assertHeard("Set as current date in 2005", "Date set to 8 March 2005")

    def test_automatic_time_turned_off_is_told_once(self):
        # The note says so; what follows it tells the date alone.
        heard = (said("Turn off and set") + " " + said("OK on the note")).lower()
        self.assertEqual(heard.count("automatic time"), 1, heard)

    def test_a_time_set_is_said(self):
        self.assertHeard("Set the time", "Time set to", "11:24")

    # The editable boxes: the year box and the time fields.

    def test_a_box_says_its_name_then_its_text_once(self):
        for step, name, text in [("Tab into the year box", "Year", "2024"),
                                 ("Tab into the hour field", "Hour", "10"),
                                 ("Tab into the minute field", "Minute", "15")]:
            with self.subTest(step=step):
                spoken = said(step)
                self.assertEqual(spoken.count(text), 1, "%s: Orca spoke %r" % (step, HEARD[step]))
                self.assertLess(spoken.index(name), spoken.index(text), "%s: Orca spoke %r" % (step, HEARD[step]))
                self.assertNotHeard(step, "selected")

    def test_leaving_a_box_says_nothing_of_its_text(self):
        for step in ("Tab out of the year box", "Tab on to the day grid", "Tab into the minute field",
                     "Escape in the hour field", "Tab on to Set the time"):
            with self.subTest(step=step):
                self.assertNotHeard(step, "unselected")

    # The clock face, which only flat review reaches: a picture labelled by the time it shows.

    def test_flat_review_reads_the_time_and_the_face(self):
        self.assertHeard("flat review from the top", "DAYWHEEL", "CLOCK")
        self.assertHeard("flat review down to the face", "Clock face")
        step = "the face under flat review"
        self.assertHeard(step, "Clock face", "image")
        shown = CLOCK[step]
        times = {(shown - datetime.timedelta(seconds=s)).strftime("%-H:%M") for s in range(3)}
        self.assertTrue(any(t in said(step) for t in times), "one of %s in %r" % (sorted(times), HEARD[step]))

    def test_escape_speaks_the_clocks_time_again(self):
        shown = CLOCK["Escape in the hour field"]
        times = {(shown - datetime.timedelta(seconds=s)).strftime("%-H:%M") for s in range(3)}
        spoken = said("Escape in the hour field")
        self.assertTrue(any(t in spoken for t in times), "one of %s in %r" % (sorted(times), spoken))

    # No chatter: a step that only moves the focus, or types, tells nothing more, whatever ticks meanwhile.

    def test_moving_and_typing_announce_nothing(self):
        # What such a step may tell: the clock stopping as a time field takes the focus, and the
        # page of a year typed, once typing has paused or the focus leaves the box.
        told = re.compile(r"^(notification )?(Clock stopped; set the time or press Escape|March (1979|2005))\.?$")
        quiet = [step for step in WALK if step.startswith(("Tab", "Shift+Tab", "type"))]
        self.assertGreater(len(quiet), 10)
        for step in quiet:
            with self.subTest(step=step):
                heard = HEARD[step]
                rest = [u for i, u in enumerate(heard)
                        if not told.match(u)
                        and not (u == ANNOUNCED and i + 1 < len(heard) and told.match(heard[i + 1]))]
                spoken = " ".join(rest)
                self.assertNotIn("notification", spoken.lower(), "%s: Orca spoke %r" % (step, HEARD[step]))
                self.assertNotIn(ANNOUNCED, spoken, "%s: Orca spoke %r" % (step, HEARD[step]))
                self.assertIsNone(re.search(r"\d:\d\d", spoken), "the clock's time: %r" % HEARD[step])

    # What changed where no focus shows it is told once.

    def test_start_tells_the_date_and_the_time_once(self):
        self.assertHeard("start", "Today", "5 Mar 2024", "10:15:00")
        self.assertEqual(said("start").count("10:15"), 1, HEARD["start"])

    def test_a_typed_year_tells_its_page_once(self):
        typed = HEARD["type 1979"] + HEARD["a pause after 1979"]
        self.assertEqual(sum("March 1979" in u for u in typed), 1, typed)
        self.assertFalse(any(re.search(r"March 19?7?\b", u) for u in typed), typed)  # no page per digit

    def test_the_clock_says_when_it_stops_and_runs_again(self):
        for step, words in [("Tab into the hour field", "Clock stopped; set the time or press Escape"),
                            ("Escape in the hour field", "Clock running again"),
                            ("Shift+Tab back to the hour field", "Clock stopped"),
                            ("Set the time", "clock running again")]:
            with self.subTest(step=step):
                self.assertHeard(step, words)
                self.assertEqual(said(step).lower().count("clock"), 1, HEARD[step])
        for step in ("Tab into the minute field", "Tab on to the AM/PM box"):
            self.assertNotHeard(step, "Clock stopped")

    def test_the_am_pm_box_says_its_new_value_once(self):
        for step, value in [("Down in the AM/PM box", "PM"), ("Up in the AM/PM box", "AM")]:
            with self.subTest(step=step):
                self.assertHeard(step, value)
                values = re.findall(r"\b[AP]M\b", said(step).replace("AM or PM", ""))  # not the box's name
                self.assertEqual(values, [value], HEARD[step])


def main():
    global DAYWHEEL, SHIM, TRANSCRIPT, KEEP

    def more(parser):
        parser.add_argument("--transcript", action="store_true", help="print what Orca spoke at each step")
        parser.add_argument("--keep", action="store_true", help="keep Orca's log and say where it is")

    args, argv = dw.suite_args(__doc__, more)
    DAYWHEEL, SHIM, TRANSCRIPT, KEEP = args.daywheel, args.shim, args.transcript, args.keep
    unittest.main(argv=argv, verbosity=2)


if __name__ == "__main__":
    main()
