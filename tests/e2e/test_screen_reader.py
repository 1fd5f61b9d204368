#!/usr/bin/python3
"""What a screen reader gets from Daywheel: the built program on a fake clock and
a fake timedated, in an X server of its own, with accessibility on and an AT-SPI
bus of the test's own, read from outside with pyatspi as Orca reads it.

    /usr/bin/python3 tests/e2e/test_screen_reader.py --daywheel build/daywheel \
        --shim build/tests/support/libdaywheel_timeshift.so [unittest arguments]
"""
import contextlib
import glob
import os
import sys
import time
import unittest
import xml.etree.ElementTree as ElementTree

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True  # leave no __pycache__ in the source tree
sys.path[:0] = [HERE, os.path.join(HERE, os.pardir, "support")]
import daywheel_window as dw  # noqa: E402
import timeshift  # noqa: E402
from accessibility_bus import AccessibilityBus  # noqa: E402
from daywheel_window import RED, WHITE  # noqa: E402
from desktop import Xvfb  # noqa: E402
from test_system import TestSystem  # noqa: E402

TZ = "Europe/Berlin"
SEC = timeshift.NS_PER_SEC
READ_TIMEOUT = 5.0

DAYWHEEL = SHIM = None
DESKTOP = BUS = None
pyatspi = Atspi = GLib = None  # imported once the test's own AT-SPI bus is up
HEARD = []  # the text changes the reader has heard of
DESCRIBED = []  # the description changes the reader has heard of


def setUpModule():
    global DESKTOP, BUS, pyatspi, Atspi, GLib
    DESKTOP = Xvfb()
    DESKTOP.start()
    unittest.addModuleCleanup(DESKTOP.stop)
    BUS = AccessibilityBus(DESKTOP)
    BUS.start()
    unittest.addModuleCleanup(BUS.stop)
    # The reader finds the bus as on a desktop: from the display and the session bus.
    os.environ.update({k: v for k, v in BUS.env().items() if k in ("DISPLAY", "DBUS_SESSION_BUS_ADDRESS")})
    os.environ.pop("AT_SPI_BUS_ADDRESS", None)
    import pyatspi as module
    from gi.repository import Atspi as atspi, GLib as glib
    pyatspi, Atspi, GLib = module, atspi, glib
    # Listening before any program starts: Qt only sends the events someone listens for.
    for listener, event in ((HEARD.append, "object:text-changed:insert"),
                            (DESCRIBED.append, "object:property-change:accessible-description")):
        pyatspi.Registry.registerEventListener(listener, event)
        unittest.addModuleCleanup(pyatspi.Registry.deregisterEventListener, listener, event)


def real_minus_boot():
    return time.clock_gettime_ns(time.CLOCK_REALTIME) - time.clock_gettime_ns(time.CLOCK_BOOTTIME)


def dispatch_events():
    while GLib.MainContext.default().iteration(False):
        pass


def read_until(value, wanted, what):
    """Polls value() until it equals wanted, handling events meanwhile; returns it."""
    last = []

    def check():
        dispatch_events()
        last[:] = [value()]
        return last[0] == wanted

    try:
        dw.wait_until(check, READ_TIMEOUT, what)
    except AssertionError as e:
        raise AssertionError("%s; last read %r" % (e, last[0] if last else None)) from None
    return wanted


def descendants(acc):
    """Everything below acc, depth first; a list's own rows (the year list has 9999) are left out."""
    for child in acc:
        if child is None:
            continue
        yield child
        if not child.getState().contains(pyatspi.STATE_MANAGES_DESCENDANTS):
            yield from descendants(child)


def own_text(acc):
    if "Text" not in pyatspi.listInterfaces(acc):
        return None
    text = acc.queryText()
    return text.getText(0, text.characterCount)


def selected_children(acc):
    if "Selection" not in pyatspi.listInterfaces(acc):
        return []
    selection = acc.querySelection()
    return [selection.getSelectedChild(i) for i in range(selection.nSelectedChildren)]


def spoken_value(combo):
    """What Orca reads as a combo box's value: the text of its one editable entry,
    else its (or its list's) one selected child, else the combo box's own text."""
    entries = [c for c in combo if c.getRole() in (pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY)
               and c.getState().contains(pyatspi.STATE_EDITABLE)]
    if len(entries) == 1:
        return own_text(entries[0])
    for holder in (combo, combo[0]):
        selected = selected_children(holder)
        if len(selected) == 1:
            return selected[0].name
    return own_text(combo)


def related(acc, relation):
    """The objects acc stands in `relation` to (pyatspi.RELATION_LABELLED_BY, ...)."""
    return [r.getTarget(i) for r in acc.getRelationSet() if r.getRelationType() == relation
            for i in range(r.getNTargets())]


def actions(acc):
    if "Action" not in pyatspi.listInterfaces(acc):
        return []
    action = acc.queryAction()
    return [action.getName(i) for i in range(action.nActions)]


def page_problems(image, year, month):
    """Which day cells differ from month/year's page in having a caption or not."""
    first, last = dw.month_page(year, month)
    return ["cell %d" % i for i, cell in enumerate(dw.cells(image)) if cell.has_text != (first <= i <= last)]


def marks(image):
    """The indices of the day cells shown red."""
    return [i for i, cell in enumerate(dw.cells(image)) if cell.background == RED]


class ScreenReaderTest(unittest.TestCase):
    def setUp(self):
        relation = real_minus_boot()

        def real_clock_untouched():
            # NTP slews by microseconds; only a step of the machine's clock moves this much.
            self.assertLess(abs(real_minus_boot() - relation), SEC, "the machine's clock was stepped")

        self.addCleanup(real_clock_untouched)
        dispatch_events()
        HEARD.clear()
        DESCRIBED.clear()

    @contextlib.contextmanager
    def running(self, now, extra_env=None, **system_args):
        """Daywheel started at local time `now` with accessibility on; yields it and its AT-SPI application.
        extra_env goes to the program's environment, system_args to TestSystem."""
        with TestSystem(SHIM, now=now, tz=TZ, **system_args) as system:
            system.env.update({"DBUS_SESSION_BUS_ADDRESS": BUS.session_address,
                               "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1"})
            with dw.Daywheel(DESKTOP, system, DAYWHEEL, extra_env=extra_env) as app:
                self.system = system
                found = dw.wait_until(lambda: self.application_of(app.proc.pid), READ_TIMEOUT,
                                      "daywheel among the AT-SPI applications")
                # Read what the program says now, not what an earlier answer said.
                found.set_cache_mask(Atspi.Cache.NONE)
                yield app, found

    @staticmethod
    def application_of(pid):
        for application in pyatspi.Registry.getDesktop(0):
            if application is not None and application.get_process_id() == pid:
                return application
        return None

    def find(self, root, role, name):
        found = [acc for acc in descendants(root) if acc.getRole() == role and acc.name == name]
        self.assertEqual(len(found), 1, "one %s named %r" % (role, name))
        return found[0]

    def boxes(self, window):
        return {acc.name: acc for acc in descendants(window) if acc.getRole() == pyatspi.ROLE_COMBO_BOX}

    def test_every_box_gives_its_name_and_its_text(self):
        with self.running("2024-03-05T10:15:00") as (app, application):
            self.assertEqual(application.name, "Daywheel")
            window = application[0]
            self.assertEqual(window.name, "Daywheel")
            boxes = self.boxes(window)
            self.assertEqual(sorted(boxes), sorted(["Month", "Year", "Hour", "Minute", "Second", "AM or PM"]))
            # The first tick fills the time fields.
            read_until(lambda: spoken_value(boxes["AM or PM"]), "AM", "the first tick")
            expected = [
                # box name, its text after a tick at 10:15
                ("Month", "MARCH"),
                ("Year", "2024"),
                ("Hour", "10"),
                ("Minute", "15"),
                ("AM or PM", "AM"),
            ]
            for name, text in expected:
                with self.subTest(box=name):
                    self.assertEqual(spoken_value(boxes[name]), text, "what a reader speaks")
                    self.assertEqual(own_text(boxes[name]), text, "the box's own text")
            with self.subTest(box="Second"):
                # The second of the last tick, which may come between the two readings.
                before = self.system.now_ns() // SEC
                read = [spoken_value(boxes["Second"]), own_text(boxes["Second"])]
                ticked = [str(s % 60) for s in range(before - 1, self.system.now_ns() // SEC + 1)]
                for text in read:
                    self.assertIn(text, ticked)

    def test_in_each_language_no_english_text_remains(self):
        # Every translation in the tree: what the reader gets holds none of the program's English
        # texts that the language says otherwise (a word that is the same in both, "Minute", stays).
        for ts in sorted(glob.glob(os.path.join(HERE, os.pardir, os.pardir, "translations", "daywheel_*.ts"))):
            language = os.path.basename(ts)[len("daywheel_"):-len(".ts")]
            english = set()
            for message in ElementTree.parse(ts).iter("message"):
                source, translation = message.findtext("source"), message.findtext("translation")
                if "%" not in source and source.strip() != (translation or "").strip():
                    english.add(source.strip())
            full = language if "_" in language else "%s_%s" % (language, language.upper())
            env = {"LANGUAGE": language, "LANG": full + ".UTF-8", "LC_ALL": full + ".UTF-8"}
            with self.subTest(language=language), self.running("2024-03-05T10:15:00", extra_env=env) as (app, application):
                window = application[0]
                read_until(lambda: len(self.boxes(window)), 6, "the window's six boxes")
                said = [window.name]
                for acc in descendants(window):
                    said += [acc.name, acc.description, own_text(acc) or ""]
                left = sorted({text for text in said if text and text.strip() in english})
                self.assertEqual(left, [], "English texts the reader gets in %s" % language)
                self.assertEqual(window.name, "Daywheel")

    def test_a_new_month_reaches_the_reader(self):
        with self.running("2024-03-05T10:15:00") as (app, application):
            month = self.boxes(application[0])["Month"]
            self.assertTrue(month.getState().contains(pyatspi.STATE_FOCUSED), "the month box has the focus")
            dispatch_events()
            HEARD.clear()
            DESKTOP.key("Down")
            read_until(lambda: spoken_value(month), "APRIL", "the month box's text")
            self.assertEqual(month.name, "Month", "the name stays what the box is for")
            read_until(lambda: [e.any_data for e in HEARD if e.source == month], ["APRIL"],
                       "the new text announced once")
            app.wait_for(lambda image: page_problems(image, 2024, 4), "the page of April")

    def test_the_clock_face_is_described_by_its_time_and_labelled_by_the_time_text(self):
        with self.running("2024-03-05T10:15:00") as (app, application):
            window = application[0]
            face = self.find(window, pyatspi.ROLE_IMAGE, "Clock face")
            labels = related(face, pyatspi.RELATION_LABELLED_BY)
            self.assertEqual([l.getRole() for l in labels], [pyatspi.ROLE_LABEL])
            time_text = labels[0]
            self.assertEqual(related(time_text, pyatspi.RELATION_LABEL_FOR), [face])
            # From the first tick on the face shows the time the text writes; both move on with the clock.
            first = dw.wait_until(lambda: time_text.name, READ_TIMEOUT, "the first tick's time")
            read_until(lambda: face.description, time_text.name, "the face's time")
            dw.wait_until(lambda: face.description not in ("", first), READ_TIMEOUT, "the next second on the face")
            read_until(lambda: face.description, time_text.name, "the face's time")

            # One change a second at most while the clock runs, none once it stops; none is spoken.
            dispatch_events()
            DESCRIBED.clear()
            time.sleep(2.0)
            dispatch_events()
            told = [e for e in DESCRIBED if e.source == face]
            self.assertTrue(1 <= len(told) <= 3, "%d changes in 2 s" % len(told))
            hour = self.boxes(window)["Hour"]
            self.assertTrue(hour.queryComponent().grabFocus(), "the hour field takes the focus")
            read_until(lambda: hour.getState().contains(pyatspi.STATE_FOCUSED), True, "the hour field's focus")
            time.sleep(0.6)  # a tick already queued may still come
            dispatch_events()
            DESCRIBED.clear()
            stopped = face.description
            time.sleep(1.5)
            dispatch_events()
            self.assertEqual([e for e in DESCRIBED if e.source == face], [], "the stopped clock tells nothing")
            self.assertEqual(face.description, stopped)

    def test_the_today_line_labels_its_frame(self):
        with self.running("2024-03-05T10:15:00") as (app, application):
            panels = [acc for acc in descendants(application[0]) if acc.getRole() == pyatspi.ROLE_PANEL
                      and related(acc, pyatspi.RELATION_LABELLED_BY)]
            self.assertEqual(len(panels), 1, "one frame with labels")
            labels = related(panels[0], pyatspi.RELATION_LABELLED_BY)
            self.assertEqual(len(labels), 2)
            self.assertEqual(labels[0].name, "Today ")
            self.assertRegex(labels[1].name, r"24")  # the start-up date in the locale's short form
            # The frame is called what its labels say.
            self.assertEqual(panels[0].name, " ".join((labels[0].name + labels[1].name).split()))
            for label in labels:
                self.assertEqual(related(label, pyatspi.RELATION_LABEL_FOR), [panels[0]])

    def test_a_reader_marks_a_day_through_its_action(self):
        with self.running("2024-03-05T10:15:00") as (app, application):
            # The grid is the list of the page's days; the blank cells lie outside it.
            days = self.find(application[0], pyatspi.ROLE_LIST, "March 2024")
            items = [c for c in days if c.getRole() == pyatspi.ROLE_LIST_ITEM]
            self.assertEqual([c.name for c in items[:2]], ["Friday 1 March 2024", "Saturday 2 March 2024"])
            self.assertEqual(len(items), 31)
            self.assertNotIn("Table", pyatspi.listInterfaces(days), "a table's reader speaks a whole row per move")
            self.assertNotIn("Text", pyatspi.listInterfaces(days), "the grid is no text box")
            first, _ = dw.month_page(2024, 3)
            cell = items[11]
            self.assertEqual(cell.name, "Tuesday 12 March 2024")
            self.assertIn("Press", actions(cell))

            self.assertTrue(cell.queryAction().doAction(actions(cell).index("Press")))
            app.wait_for(lambda image: [] if marks(image) == [first + 11] else ["marked: %s" % marks(image)],
                         "the 12th marked red")
            read_until(lambda: cell.name, "Tuesday 12 March 2024, selected", "the marked cell's name")
            self.assertTrue(cell.getState().contains(pyatspi.STATE_SELECTED))

            blanks = pyatspi.findAllDescendants(
                application[0], lambda a: a.getRole() == pyatspi.ROLE_LIST_ITEM and a.parent != days and not a.name)
            self.assertEqual(len(blanks), 42 - 31)
            blank = blanks[0]
            self.assertEqual((blank.name, actions(blank)), ("", []), "a cell without a day offers no action")
            with contextlib.suppress(GLib.Error):  # the bridge may refuse an action it does not offer
                self.assertFalse(blank.queryAction().doAction(0))
            # The program answers these after the press: the page has taken it, if at all.
            self.assertEqual(cell.name, "Tuesday 12 March 2024, selected", "the mark stays on the 12th")
            self.assertFalse(blank.getState().contains(pyatspi.STATE_SELECTED))
            image = app.grab()
            self.assertEqual(marks(image), [first + 11], "the screen keeps the mark on the 12th")
            self.assertEqual(dw.cells(image)[0].background, WHITE)

    def test_a_press_while_a_setting_waits_starts_no_second(self):
        # The fake timedated never answers SetTime: the program waits, and a reader presses on.
        with self.running("2024-03-05T10:15:00", no_reply=True) as (app, application):
            window = application[0]
            days = self.find(window, pyatspi.ROLE_LIST, "March 2024")
            items = [c for c in days if c.getRole() == pyatspi.ROLE_LIST_ITEM]
            first, _ = dw.month_page(2024, 3)

            def press(acc):
                self.assertTrue(acc.queryAction().doAction(actions(acc).index("Press")), acc.name)

            press(items[11])
            app.wait_for(lambda image: [] if marks(image) == [first + 11] else ["marked: %s" % marks(image)],
                         "the 12th marked red")
            set_date = self.find(window, pyatspi.ROLE_PUSH_BUTTON, "Set as current date")
            press(set_date)
            dw.wait_until(self.system.read_log, READ_TIMEOUT, "the SetTime call")
            for acc in (set_date, self.find(window, pyatspi.ROLE_PUSH_BUTTON, "Set the time"), items[19]):
                press(acc)
            time.sleep(1.0)  # a press let in would have sent its SetTime long before
            self.assertEqual(len(self.system.read_log()), 1, "one SetTime while it waits")
            self.assertEqual(marks(app.grab()), [first + 11], "the mark stays on the 12th")

            # Taken off the bus, the fake timedated leaves the call unanswered: one box says so.
            self.system.timedated.terminate()
            self.assertEqual(self.system.timedated.wait(READ_TIMEOUT), 0)
            boxes = dw.wait_until(lambda: [w for w in app.top_levels() if w.id != app.window.id],
                                  READ_TIMEOUT, "the box")
            self.assertEqual(len(boxes), 1, "one box")
            boxes[0].focus()
            DESKTOP.key("Return")
            dw.wait_until(lambda: len(app.top_levels()) == 1, READ_TIMEOUT, "the box to close")
            time.sleep(1.0)
            self.assertEqual(len(app.top_levels()), 1, "no second box")
            self.assertEqual(len(self.system.read_log()), 1, "still one SetTime")


def main():
    global DAYWHEEL, SHIM
    args, argv = dw.suite_args(__doc__)
    DAYWHEEL, SHIM = args.daywheel, args.shim
    unittest.main(argv=argv, verbosity=2)


if __name__ == "__main__":
    main()
