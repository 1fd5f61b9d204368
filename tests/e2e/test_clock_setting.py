#!/usr/bin/python3
"""Daywheel end to end, setting the clock: the built program in an X server of its
own against Debian's own systemd-timedated and polkitd on a private bus (as root,
and as nobody, who goes through polkit), and against the fake timedated where the
call must never be answered. Used only from outside, as in test_daywheel.py.

    /usr/bin/python3 tests/e2e/test_clock_setting.py --daywheel build/daywheel \
        --shim build/tests/support/libdaywheel_timeshift.so [unittest arguments, e.g. PolkitTest]

The real services need root: as anyone else the tests that need them are skipped.
"""
import datetime
import os
import signal
import sys
import time
import unittest

import dbus

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True  # leave no __pycache__ in the source tree
sys.path[:0] = [HERE, os.path.join(HERE, os.pardir, "support")]
import daywheel_window as dw  # noqa: E402
import test_daywheel as e2e  # noqa: E402
import timeshift  # noqa: E402
from desktop import theme_cursor_frames  # noqa: E402
from test_daywheel import ZONE, local  # noqa: E402

TIMEDATE1, TIMEDATE1_PATH = "org.freedesktop.timedate1", "/org/freedesktop/timedate1"
AUTOMATIC_SYNC = "org.freedesktop.timedate1.AutomaticTimeSyncEnabled"
SET_TIME_ACTION = "org.freedesktop.timedate1.set-time"
# Turning automatic time off and setting the clock after it: the stop job, then SetTime retried.
TURN_OFF_TIMEOUT = 15.0
# How long a slow NTP unit takes to stop, from SetNTP's answer; a SetTime sent at once is refused.
SLOW_JOB = 1.0

# The boxes the program shows for a refusal the fake timedated can give, by the text in them:
# a box of the same pixels carries the same text.
REFERENCE_BOXES = {}

needs_root = unittest.skipUnless(e2e.ROOT, "the real timedated and polkitd need root")


def setUpModule():
    e2e.setUpModule()


def tearDownModule():
    e2e.tearDownModule()


def cells_of(year, month, *days):
    first, _ = dw.month_page(year, month)
    return [first + day - 1 for day in days]


class ClockSettingTest(e2e.DaywheelTest):
    # The texts of the boxes the tests look for, made before each test starts its program.
    REFERENCES = ()

    def setUp(self):
        super().setUp()
        for text in self.REFERENCES:
            self.reference_box(text)

    def mark(self, app, day):
        """From the page of March 2024 (today the 5th), to March 2005 with `day` marked."""
        self.wait_page(app, 2024, 3, today=5)
        self.type_year(app, "2005")
        self.wait_page(app, 2005, 3)
        app.click(dw.cell_rect(cells_of(2005, 3, day)[0]))
        self.wait_page(app, 2005, 3, marked=day)

    def set_time_fields(self, app, hour, minute, second):
        self.wait_shown_time(app, "the running hands")
        self.tab_into_hour_field(app)
        self.type_time(app, hour, minute, second)

    def set_time_calls(self):
        """The SetTime calls the bus carried, once all have their answer; each once by sender and serial."""
        def calls():
            found = self.system.read_calls("SetTime")
            return found if found and all(c["answer"] for c in found) else None

        found = dw.wait_until(calls, dw.STEP_TIMEOUT, "timedated's answer to SetTime")
        self.assertEqual(len({(c["sender"], c["serial"]) for c in found}), len(found), found)
        self.assertEqual(len(self.system.read_log()), len(found), "the log and the bus agree")
        return found

    def assertSentAsAsked(self, call, interactive=True):
        """An absolute time, that lets timedated prompt unless the program holds an authorisation."""
        self.assertEqual(call["args"][1:], [False, interactive], "absolute, interactive" if interactive else "absolute")
        return local(call["args"][0] * 1000)

    def wait_for_set_clock(self, app, what):
        """Waits until a SetTime has been answered with success; returns that call. A box fails it at once."""
        def succeeded():
            # The boxes first: a box that follows the answer (the note that automatic time is
            # off) shows after the answer is on record, so the calls read after it have it.
            boxed = len(app.top_levels()) > 1
            ok = [c for c in self.system.read_calls("SetTime") if c["answer"] and c["answer"]["error"] is None]
            if not ok and boxed:
                raise AssertionError("a box instead of %s; calls: %s" % (what, self.system.read_calls()))
            return ok[-1] if ok else None

        return dw.wait_until(succeeded, TURN_OFF_TIMEOUT, what)

    def settled_grab(self, box):
        """The box's pixels once two grabs in a row agree (it has the focus and is fully drawn)."""
        box.focus()
        last = []

        def settled():
            image = box.grab()
            same = last and last[0] == image
            last[:] = [image]
            return image if same else None

        return dw.wait_until(settled, dw.STEP_TIMEOUT, "the box drawn")

    def reference_box(self, text):
        """How the box with `text` looks, from the fake timedated: a refusal with that text,
        its leaving the bus during the call ("stopped"), or automatic time turned off for it."""
        if text not in REFERENCE_BOXES:
            fake = {"not authorised": {"refuse": "org.freedesktop.DBus.Error.AccessDenied"},
                    "stopped": {"no_reply": True}, "question": {"ntp": True}, "turned off": {"ntp": True}}[text]
            with self.running("2024-03-05T10:15:00", **fake) as app:
                self.mark(app, 12)
                app.click(dw.COMMAND5)
                if text == "stopped":
                    dw.wait_until(self.system.read_log, dw.STEP_TIMEOUT, "the unanswered SetTime")
                    self.end_unanswered_call()
                box = self.wait_for_box(app)
                if text == "turned off":
                    self.turn_off_and_set(app, box)
                    box = self.wait_for_note(app, box)
                REFERENCE_BOXES[text] = self.settled_grab(box)
                box.focus()
                app.desktop.key("Escape")
        return REFERENCE_BOXES[text]

    def turn_off_and_set(self, app, question):
        """From Cancel, which has the focus, on to "Turn off and set", and press it."""
        question.focus()
        app.desktop.key("Tab", "space")

    def wait_for_note(self, app, question):
        """The one box that follows the question once it has closed."""
        dw.wait_until(lambda: question.id not in [w.id for w in app.top_levels()], dw.STEP_TIMEOUT,
                      "the question to close")
        return self.wait_for_box(app)

    def end_unanswered_call(self):
        # When the fake timedated leaves the bus, the bus answers its pending call with NoReply,
        # and the program says that the time service stopped.
        self.system.timedated.terminate()
        self.assertEqual(self.system.timedated.wait(dw.STEP_TIMEOUT), 0)

    def assertBoxSays(self, box, text):
        self.assertEqual(self.settled_grab(box), REFERENCE_BOXES[text], "the box says: %s" % text)

    def assertNoMoreBoxes(self, app):
        self.assertEqual(len(app.top_levels()), 1, "no box")

    def wait_for_held_stop(self):
        """Waits until SetNTP has queued the NTP unit's stop job, which the held jobs keep waiting:
        timedated 252 has answered SetNTP by then, 257 answers once the job is done."""
        dw.wait_until(lambda: self.system.read_calls("SetNTP") and self.system.unit_state()["Job"] != [0, "/"],
                      dw.STEP_TIMEOUT, "the unit's stop job queued")

    def timedated_property(self, name):
        conn = dbus.bus.BusConnection(self.system.bus_address)
        try:
            return conn.get_object(TIMEDATE1, TIMEDATE1_PATH).Get(
                TIMEDATE1, name, dbus_interface="org.freedesktop.DBus.Properties")
        finally:
            conn.close()


@needs_root
class AutomaticTimeOffTest(ClockSettingTest):
    """Automatic time off, root caller: timedated sets the clock at the first SetTime, asking no one."""

    def test_set_as_current_date_sets_the_marked_day_at_the_time_of_day_it_goes_out(self):
        with self.running("2024-03-05T10:15:00", services="real") as app:
            self.mark(app, 12)
            # The time of day is the one at the press, not the one at which the day was marked.
            time.sleep(e2e.APART)
            pressed = local(self.system.now_ns())
            app.click(dw.COMMAND5)
            calls = self.set_time_calls()
            after = local(self.system.now_ns())
            self.assertEqual(len(calls), 1, calls)
            self.assertIsNone(calls[0]["answer"]["error"], calls[0]["answer"])
            sent = self.assertSentAsAsked(calls[0])
            self.assertEqual(sent.date(), datetime.date(2005, 3, 12))
            on_the_day = [t.replace(year=2005, month=3, day=12) for t in (pressed, after)]
            # Sent to the millisecond.
            self.assertTrue(on_the_day[0] - datetime.timedelta(milliseconds=1) <= sent <= on_the_day[1],
                            "sent %s, pressed at %s" % (sent.time(), pressed.time()))
            now = local(self.system.now_ns())
            self.assertEqual(now.date(), datetime.date(2005, 3, 12))
            self.assertLess(abs(now - sent), datetime.timedelta(seconds=dw.STEP_TIMEOUT), "the clock runs on from it")
            self.wait_page(app, 2005, 3, today=12)
            self.assertNoMoreBoxes(app)

    def test_set_the_time_sets_the_fields_time_on_the_day_the_clock_stopped(self):
        with self.running("2024-03-05T23:59:45", services="real") as app:
            self.set_time_fields(app, "7", "30", "0")  # the fields said 11:59 PM: 7 PM
            # Midnight passes while the clock stands still.
            self.system.set_now("2024-03-06T00:00:30")
            app.click(dw.COMMAND6)
            calls = self.set_time_calls()
            self.assertEqual(len(calls), 1, calls)
            self.assertIsNone(calls[0]["answer"]["error"], calls[0]["answer"])
            wanted = datetime.datetime(2024, 3, 5, 19, 30, 0, tzinfo=ZONE)
            self.assertEqual(self.assertSentAsAsked(calls[0]).replace(microsecond=0), wanted)
            self.assertLess(abs(local(self.system.now_ns()) - wanted), datetime.timedelta(seconds=dw.STEP_TIMEOUT))
            _, shown = self.wait_shown_time(app, "the hands at the new time")
            self.assertEqual((shown.hour, shown.minute), (19, 30))
            self.wait_page(app, 2024, 3, today=5)
            self.assertNoMoreBoxes(app)


@needs_root
class AutomaticTimeOnTest(ClockSettingTest):
    """Automatic time on: timedated refuses SetTime, and the program asks whether to turn it off."""

    REFERENCES = ("question", "turned off")
    # Keys that answer the question with Cancel: the default, and the button with the focus.
    CANCELS = ["Escape", "Return", "space"]

    def test_cancelling_the_question_changes_nothing(self):
        for key in self.CANCELS:
            with self.subTest(key=key), self.running("2024-03-05T10:15:00", services="real", ntp=True) as app:
                self.mark(app, 12)
                offset = timeshift.read_offset(self.system.shift_file)
                app.click(dw.COMMAND5)
                box = self.wait_for_box(app)
                self.assertBoxSays(box, "question")
                self.close_modal_box(app, box, cells_of(2005, 3, 1, 28), key)
                time.sleep(e2e.AFTERMATH)

                self.wait_page(app, 2005, 3, marked=12)
                calls = self.set_time_calls()
                self.assertEqual([c["answer"]["error"] for c in calls], [AUTOMATIC_SYNC])
                self.assertEqual(self.system.read_calls("SetNTP"), [], "automatic time stays on")
                state = self.system.unit_state()
                self.assertEqual((state["ActiveState"], state["UnitFileState"]), ("active", "enabled"))
                self.assertEqual(timeshift.read_offset(self.system.shift_file), offset, "the clock stays")
                self.assertNoMoreBoxes(app)

    TURN_OFFS = [
        # what is set, whether the NTP unit's stop job is slow (held until a while after SetNTP)
        ("date", False),
        ("time", True),
    ]

    def test_turn_off_and_set_stops_the_unit_and_sets_the_clock(self):
        for what, slow in self.TURN_OFFS:
            with self.subTest(what, slow=slow), self.running("2024-03-05T10:15:00", services="real", ntp=True) as app:
                if what == "date":
                    self.mark(app, 12)
                    app.click(dw.COMMAND5)
                else:
                    self.set_time_fields(app, "7", "30", "0")
                    app.click(dw.COMMAND6)
                box = self.wait_for_box(app)
                self.assertBoxSays(box, "question")
                self.system.hold_jobs(slow)
                self.turn_off_and_set(app, box)
                if slow:
                    # timedated refuses SetTime until the job is done; the program must wait for it.
                    self.wait_for_held_stop()
                    time.sleep(SLOW_JOB)
                    self.assertEqual(len(self.system.read_log()), 1, "no SetTime while the unit stops")
                    self.system.hold_jobs(False)

                # polkit authorises root as asked beforehand: the calls after the question may not prompt.
                sent = self.assertSentAsAsked(self.wait_for_set_clock(app, "the clock set"), interactive=False)
                now = local(self.system.now_ns())
                # Told that automatic time is off now, and how to have it back.
                note = self.wait_for_note(app, box)
                self.assertBoxSays(note, "turned off")
                self.close_modal_box(app, note, cells_of(2005, 3, 1, 28) if what == "date" else cells_of(2024, 3, 1, 28))
                if what == "date":
                    self.assertEqual((sent.date(), now.date()), (datetime.date(2005, 3, 12),) * 2)
                    self.wait_page(app, 2005, 3, today=12)
                else:
                    wanted = datetime.datetime(2024, 3, 5, 7, 30, 0, tzinfo=ZONE)
                    self.assertEqual(sent.replace(microsecond=0), wanted)
                    self.assertLess(abs(now - wanted), datetime.timedelta(seconds=TURN_OFF_TIMEOUT))
                self.assertEqual([(c["args"], c["answer"]["error"]) for c in self.system.read_calls("SetNTP")],
                                 [([False, False], None)])
                state = self.system.unit_state()
                self.assertEqual((state["ActiveState"], state["UnitFileState"]), ("inactive", "disabled"))
                self.assertFalse(self.timedated_property("NTP"))
                # Refused while automatic time was on, then set once the unit has stopped: with a
                # slow unit, once; with a quick one at most once more, should the unit be done
                # just before timedated heard of it.
                errors = [c["answer"]["error"] for c in self.set_time_calls()]
                self.assertEqual(errors[0], AUTOMATIC_SYNC)
                self.assertIn(errors[1:], [[None]] if slow else [[None], [AUTOMATIC_SYNC, None]])
                self.assertNoMoreBoxes(app)

    def test_a_close_request_while_the_unit_stops_waits_for_the_clock_to_be_set(self):
        with self.running("2024-03-05T10:15:00", services="real", ntp=True) as app:
            self.mark(app, 12)
            app.click(dw.COMMAND5)
            box = self.wait_for_box(app)
            self.assertBoxSays(box, "question")
            self.system.hold_jobs(True)
            self.turn_off_and_set(app, box)
            self.wait_for_held_stop()
            app.window.request_close()
            time.sleep(SLOW_JOB)
            self.assertIsNone(app.proc.poll(), "the program ended with automatic time off and the clock not set")
            self.system.hold_jobs(False)

            sent = self.assertSentAsAsked(self.wait_for_set_clock(app, "the clock set"), interactive=False)
            self.assertEqual(sent.date(), datetime.date(2005, 3, 12))
            self.assertEqual(local(self.system.now_ns()).date(), datetime.date(2005, 3, 12))
            # The note is read before the program ends, which it then does by itself.
            note = self.wait_for_note(app, box)
            self.assertBoxSays(note, "turned off")
            note.focus()
            app.desktop.key("Return")
            dw.wait_until(lambda: app.proc.poll() is not None, dw.STEP_TIMEOUT, "the program to end")
            self.assertEqual(app.proc.returncode, 0, app.output())
            self.assertEqual([c["answer"]["error"] for c in self.set_time_calls()], [AUTOMATIC_SYNC, None])


@needs_root
class PolkitTest(ClockSettingTest):
    """As nobody, without CAP_SYS_TIME: timedated asks polkit, which asks the user's agent."""

    REFERENCES = ("not authorised", "question", "stopped", "turned off")

    def test_without_an_agent_polkit_refuses(self):
        for what in ("date", "time"):
            with self.subTest(what), self.running("2024-03-05T10:10:25", services="real", unprivileged=True) as app:
                if what == "date":
                    self.mark(app, 12)
                    button, page = dw.COMMAND5, (2005, 3, None, 12)
                else:
                    self.set_time_fields(app, "7", "30", "0")
                    button, page = dw.COMMAND6, (2024, 3, 5, None)
                offset = timeshift.read_offset(self.system.shift_file)
                app.click(button)
                box = self.wait_for_box(app)
                self.assertBoxSays(box, "not authorised")
                self.close_modal_box(app, box, cells_of(page[0], page[1], 1, 28))

                self.wait_page(app, *page)
                calls = self.set_time_calls()
                self.assertEqual([c["answer"]["error"] for c in calls],
                                 ["org.freedesktop.DBus.Error.InteractiveAuthorizationRequired"])
                self.assertEqual(timeshift.read_offset(self.system.shift_file), offset, "the clock stays")
                self.assertEqual(local(self.system.now_ns()).date(), datetime.date(2024, 3, 5))
                self.assertNoMoreBoxes(app)

    def test_one_prompt_turns_automatic_time_off_and_sets_the_clock(self):
        with self.running("2024-03-05T10:10:25", services="real", ntp=True, unprivileged=True,
                          agent="approve") as app:
            self.set_time_fields(app, "7", "30", "0")
            app.click(dw.COMMAND6)
            box = self.wait_for_box(app)
            self.assertBoxSays(box, "question")
            self.turn_off_and_set(app, box)

            sent = self.assertSentAsAsked(self.wait_for_set_clock(app, "the clock set"), interactive=False)
            self.assertBoxSays(self.wait_for_note(app, box), "turned off")
            wanted = datetime.datetime(2024, 3, 5, 7, 30, 0, tzinfo=ZONE)
            self.assertEqual(sent.replace(microsecond=0), wanted)
            self.assertLess(abs(local(self.system.now_ns()) - wanted), datetime.timedelta(seconds=TURN_OFF_TIMEOUT))
            state = self.system.unit_state()
            self.assertEqual((state["ActiveState"], state["UnitFileState"]), ("inactive", "disabled"))
            # timedated's own set-time, which implies set-ntp: asked first without a prompt, then with
            # one, which polkit keeps; SetNTP and SetTime then go out without leave to prompt.
            program = self.system.read_calls("SetTime")[0]["sender"]
            asked = [(c["args"][1], c["args"][3]) for c in self.system.read_calls("CheckAuthorization")
                     if c["sender"] == program]
            self.assertEqual(asked, [(SET_TIME_ACTION, 0), (SET_TIME_ACTION, 1)])
            self.assertEqual([p["action_id"] for p in app.agent.prompts()], [SET_TIME_ACTION], "one prompt")
            self.assertEqual([(c["args"], c["answer"]["error"]) for c in self.system.read_calls("SetNTP")],
                             [([False, False], None)])

    def test_input_while_polkit_asks_is_dropped_and_stays_dropped_after_the_answer(self):
        with self.running("2024-03-05T10:15:00", services="real", unprivileged=True, agent="later") as app:
            self.mark(app, 12)
            app.click(dw.COMMAND5)
            dw.wait_until(app.agent.prompts, dw.STEP_TIMEOUT, "the call to wait at polkit")
            app.click(dw.COMMAND5)
            app.click(dw.COMMAND5)
            app.click(dw.cell_rect(cells_of(2005, 3, 20)[0]))
            app.click(dw.COMMAND4)
            time.sleep(e2e.AFTERMATH)
            self.assertEqual(len(self.system.read_calls("SetTime")), 1, "one SetTime while polkit asks")

            # Input put off rather than dropped would reach the window now, with no box in its way.
            app.agent.approve_now()
            sent = self.assertSentAsAsked(self.wait_for_set_clock(app, "the clock set"))
            self.assertEqual(sent.date(), datetime.date(2005, 3, 12))
            time.sleep(e2e.AFTERMATH)
            self.wait_page(app, 2005, 3, today=12)
            self.assertEqual(len(self.set_time_calls()), 1, "still one SetTime")
            self.assertEqual(len(app.agent.prompts()), 1)
            self.assertNoMoreBoxes(app)

    def test_timedated_dying_during_a_call_leaves_the_window_usable(self):
        # One agent throughout, as a desktop has: it holds each prompt until told to approve.
        with self.running("2024-03-05T10:10:25", services="real", unprivileged=True, agent="later") as app:
            self.set_time_fields(app, "7", "30", "0")
            offset = timeshift.read_offset(self.system.shift_file)
            app.click(dw.COMMAND6)
            dw.wait_until(app.agent.prompts, dw.STEP_TIMEOUT, "the call to wait at polkit")
            killed = self.system.kill_timedated()

            # Said at once to have stopped, as the fake timedated leaving the bus is.
            box = self.wait_for_box(app)
            self.assertBoxSays(box, "stopped")
            self.close_modal_box(app, box, cells_of(2024, 3, 1, 28))
            self.assertEqual(timeshift.read_offset(self.system.shift_file), offset, "the clock stays")
            self.wait_page(app, 2024, 3, today=5)
            self.assertNoMoreBoxes(app)
            app.click(dw.COMMAND4)
            self.wait_page(app, 2024, 4)

            app.window.focus()
            x, y, w, h = dw.COMBO3
            app.click((x, y, w // 2, h))  # into the hour field's text: the clock stops
            time.sleep(e2e.CLICK_SETTLE)
            app.desktop.key("ctrl+a")
            self.type_time(app, "7", "30", "0")
            app.click(dw.COMMAND6)
            dw.wait_until(lambda: len(app.agent.prompts()) == 2, dw.STEP_TIMEOUT, "the new timedated's prompt")
            app.agent.approve_now()
            sent = self.assertSentAsAsked(self.wait_for_set_clock(app, "the clock set by a new timedated"))
            wanted = datetime.datetime(2024, 3, 5, 7, 30, 0, tzinfo=ZONE)
            self.assertEqual(sent.replace(microsecond=0), wanted)
            self.assertLess(abs(local(self.system.now_ns()) - wanted), datetime.timedelta(seconds=dw.STEP_TIMEOUT))
            self.assertNotIn(self.system.timedated_pid(), (None, killed), "the bus started a new timedated")
            self.assertEqual([p["action_id"] for p in app.agent.prompts()], [SET_TIME_ACTION] * 2)
            self.assertNoMoreBoxes(app)


@needs_root
class EndSignalTest(ClockSettingTest):
    """SIGTERM (a session that ends sends it), SIGINT or SIGHUP while "Set the time" turns
    automatic time off: the step runs to its end, one line on stderr says how it ended, no
    box opens, and the program then ends by the signal. NTP and the clock agree with the line."""

    REFERENCES = ("question",)
    LEFT = "The system clock was not changed."
    TURNED_OFF = ("The clock is set, and automatic time synchronisation is now off. To turn it on again, use the "
                  "system's date and time settings, or run: timedatectl set-ntp true")
    # The stage, and whether the clock is set (and NTP off) in the end.
    STAGES = [
        ("before the question", False),  # the first SetTime is out (the fake timedated answers it late)
        ("at the question", False),
        ("after SetNTP", True),  # NTP's unit is stopping: the clock is set all the same
        ("after SetTime", True),  # the note that automatic time is off is open
    ]

    def test_a_signal_at_each_stage_ends_the_program_once_the_step_is_done(self):
        for stage, set_ in self.STAGES:
            for sig in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
                with self.subTest(stage, signal=sig.name):
                    self.end_at(stage, sig, set_)

    def end_at(self, stage, sig, set_):
        late = stage == "before the question"
        system = dict(ntp=True, timedated_args=["--answer-delay=2"]) if late else dict(services="real", ntp=True)
        with self.running("2024-03-05T10:15:00", **system) as app:
            offset = timeshift.read_offset(self.system.shift_file)
            self.set_time_fields(app, "7", "30", "0")
            app.click(dw.COMMAND6)
            if late:
                dw.wait_until(self.system.read_log, dw.STEP_TIMEOUT, "the SetTime call")
            else:
                box = self.wait_for_box(app)
                self.assertBoxSays(box, "question")
                if stage != "at the question":
                    self.system.hold_jobs(True)
                    self.turn_off_and_set(app, box)
                    self.wait_for_held_stop()
                    if stage == "after SetTime":
                        self.system.hold_jobs(False)
                        self.wait_for_note(app, box)
            app.proc.send_signal(sig)
            if stage == "after SetNTP":
                time.sleep(SLOW_JOB)
                self.assertIsNone(app.proc.poll(), "the program ended with automatic time off and the clock not set")
                self.assertNoMoreBoxes(app)
                self.system.hold_jobs(False)
            boxes = []

            def ended():
                boxes.extend(w for w in app.top_levels() if w.id != app.window.id and stage != "after SetTime")
                return app.proc.poll() is not None

            dw.wait_until(ended, TURN_OFF_TIMEOUT, "the program to end")
            self.assertEqual(app.proc.returncode, -sig, app.output())
            self.assertEqual(boxes, [], "no box after the signal")
            said = [line for line in app.output().splitlines() if line.startswith("daywheel:")]
            self.assertEqual(said, ["daywheel: %s: %s" % (sig.name, self.TURNED_OFF if set_ else self.LEFT)])
            ntp = self.timedated_property("NTP")
            if set_:
                self.assertFalse(ntp)
                wanted = datetime.datetime(2024, 3, 5, 7, 30, 0, tzinfo=ZONE)
                self.assertLess(abs(local(self.system.now_ns()) - wanted), datetime.timedelta(seconds=TURN_OFF_TIMEOUT))
            else:
                self.assertTrue(ntp)
                self.assertEqual(timeshift.read_offset(self.system.shift_file), offset, "the clock stays")


class BusyWaitTest(ClockSettingTest):
    """A SetTime the fake timedated never answers: what the window does while it waits.

    The program waits up to two minutes; each test acts in the first seconds and then ends
    the wait by taking the fake timedated off the bus, or ends the program.
    """

    REFERENCES = ("stopped",)

    def start_waiting(self, app):
        self.mark(app, 12)
        app.click(dw.COMMAND5)
        dw.wait_until(self.system.read_log, dw.STEP_TIMEOUT, "the SetTime call")

    def test_input_during_the_wait_is_dropped(self):
        with self.running("2024-03-05T10:15:00", no_reply=True) as app:
            self.start_waiting(app)
            offset = timeshift.read_offset(self.system.shift_file)
            app.click(dw.COMMAND5)
            app.click(dw.COMMAND5)
            app.click(dw.cell_rect(cells_of(2005, 3, 20)[0]))
            app.click(dw.COMMAND4)
            time.sleep(e2e.AFTERMATH)
            self.assertEqual(len(self.system.read_log()), 1, "one SetTime while waiting")
            self.assertNoMoreBoxes(app)

            self.end_unanswered_call()
            box = self.wait_for_box(app)
            self.assertBoxSays(box, "stopped")
            box.focus()
            app.desktop.key("Return")
            dw.wait_until(lambda: len(app.top_levels()) == 1, dw.STEP_TIMEOUT, "the box to close")
            time.sleep(e2e.AFTERMATH)
            self.wait_page(app, 2005, 3, marked=12)
            self.assertNoMoreBoxes(app)
            self.assertEqual(len(self.system.read_log()), 1, "still one SetTime")
            self.assertEqual(timeshift.read_offset(self.system.shift_file), offset, "the clock stays")

    def test_a_close_request_during_the_wait_ends_the_program(self):
        with self.running("2024-03-05T10:15:00", no_reply=True) as app:
            self.start_waiting(app)
            app.window.request_close()
            boxes = []

            def ended():
                boxes.extend(w for w in app.top_levels() if w.id != app.window.id)
                return app.proc.poll() is not None

            dw.wait_until(ended, dw.STEP_TIMEOUT, "the program to end")
            self.assertEqual(app.proc.returncode, 0, app.output())
            self.assertEqual(boxes, [], "no message box")
            self.assertEqual(len(self.system.read_log()), 1)

    def test_the_wait_cursor_shows_over_the_window_while_waiting(self):
        with self.running("2024-03-05T10:15:00", no_reply=True) as app:
            self.mark(app, 12)
            left, top = app.window.geometry()[:2]
            x, y = dw.centre(dw.COMMAND5)
            app.desktop.point(left + x, top + y)
            arrow = dw.wait_until(app.desktop.cursor, dw.STEP_TIMEOUT, "the cursor over the window")
            app.click(dw.COMMAND5)
            dw.wait_until(self.system.read_log, dw.STEP_TIMEOUT, "the SetTime call")
            waiting = dw.wait_until(lambda: (lambda c: c if c != arrow else None)(app.desktop.cursor()),
                                    dw.STEP_TIMEOUT, "another cursor while waiting")
            _, width, _, pixels = waiting
            # The wait cursor of the theme the program loads (users have any) is animated: the one
            # shown is one of its frames. Qt asks for it as "wait", then "watch".
            theme = app.desktop.cursor_theme(app.environment())
            frames = theme_cursor_frames(("wait", "watch"), width, theme)
            if frames:
                self.assertTrue(pixels in frames, "the cursor is a frame of %s's wait cursor" % theme)

            self.end_unanswered_call()
            box = self.wait_for_box(app)
            box.focus()
            app.desktop.key("Return")
            dw.wait_until(lambda: len(app.top_levels()) == 1, dw.STEP_TIMEOUT, "the box to close")
            app.desktop.point(left + x, top + y)
            dw.wait_until(lambda: app.desktop.cursor() == arrow, dw.STEP_TIMEOUT, "the arrow back after the wait")


def main():
    args, argv = dw.suite_args(__doc__)
    e2e.DAYWHEEL, e2e.SHIM = args.daywheel, args.shim
    unittest.main(argv=argv, verbosity=2)


if __name__ == "__main__":
    main()
