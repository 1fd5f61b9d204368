#!/usr/bin/python3
"""Daywheel's command line, from outside: what the built program prints, its exit
status and whether a window shows, for --help, --version, words it does not take,
Qt's own options and a display that is not there. Each run is on the fake clock of
tests/support, as every run of the program in these suites is.

    /usr/bin/python3 tests/e2e/test_command_line.py --daywheel build/daywheel \
        --shim build/tests/support/libdaywheel_timeshift.so [unittest arguments]
"""
import os
import subprocess
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True  # leave no __pycache__ in the source tree
sys.path[:0] = [HERE, os.path.join(HERE, os.pardir, "support")]
import daywheel_window as dw  # noqa: E402
from desktop import Xvfb, wait_until  # noqa: E402
from test_system import TestSystem, stop_process  # noqa: E402

DAYWHEEL = SHIM = None
# A program that answers its command line at once; one that opens its window runs on.
ANSWER_TIMEOUT = 10.0
USAGE = "Usage: daywheel [--help | --version]\n"


class CommandLineTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.desktop = Xvfb()
        cls.desktop.start()
        cls.system = TestSystem(SHIM, now="2024-03-05T10:15:00", tz="Europe/Berlin")
        cls.system.__enter__()

    @classmethod
    def tearDownClass(cls):
        cls.system.__exit__(None, None, None)
        cls.desktop.stop()

    def environment(self, display=True):
        env = self.desktop.env(self.system.env) if display else dict(self.system.env)
        if not display:
            for name in ("DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET", "QT_QPA_PLATFORM"):
                env.pop(name, None)
        env.update({"LANG": "C.UTF-8", "LC_ALL": "C.UTF-8", "XDG_RUNTIME_DIR": self.system.dir})
        for name in dw.Daywheel.UNSET:
            env.pop(name, None)
        return env

    def answer(self, args, env, stdout=subprocess.PIPE):
        """The program run to its end: (status, stdout, stderr)."""
        done = subprocess.run([DAYWHEEL] + args, env=env, stdout=stdout, stderr=subprocess.PIPE, text=True,
                              timeout=ANSWER_TIMEOUT, stdin=subprocess.DEVNULL)
        return done.returncode, done.stdout, done.stderr

    def test_an_answer_that_cannot_be_written_is_an_error(self):
        # As coreutils answer: a full disk is no success.
        for args in (["--help"], ["--version"]):
            with self.subTest(args=args), open("/dev/full", "w") as full:
                status, _, err = self.answer(args, self.environment(), stdout=full)
                self.assertEqual((status, err), (1, "daywheel: write error: No space left on device\n"))

    def test_help_and_version_print_and_exit_without_a_window(self):
        # Without a display too: they need none, so no window can have opened.
        for args in (["--help"], ["--version"], ["-reverse", "--help"]):
            for display in (True, False):
                with self.subTest(args=args, display=display):
                    status, out, err = self.answer(args, self.environment(display))
                    self.assertEqual((status, err), (0, ""))
                    if "--help" in args:
                        self.assertTrue(out.startswith(USAGE), out)
                        for option in ("--help", "--version", "-platform", "-display"):
                            self.assertIn(option, out)
                    else:
                        self.assertRegex(out, r"^daywheel \d+\.\d+\.\d+\n$")

    def test_an_option_or_word_it_does_not_take_is_an_error(self):
        cases = [
            (["--bogus"], "unknown option '--bogus'"),
            (["-h"], "unknown option '-h'"),
            (["2024"], "unexpected argument '2024'"),
            (["-reverse", "extra"], "unexpected argument 'extra'"),  # Qt's option is taken, the word stays
            (["-platform"], "missing value after '-platform'"),
            (["--help=all"], "unexpected value after '--help'"),
            # Shown escaped: a terminal's colour, a right-to-left override, a line's end.
            (["--\x1b[31mx"], "unknown option '--\\e[31mx'"),
            (["--\u202ex"], "unknown option '--\\u202Ex'"),
            (["one\ntwo"], "unexpected argument 'one\\ntwo'"),
        ]
        # Read before the window opens: the same without a display.
        for args, error in cases:
            for display in (True, False):
                with self.subTest(args=args, display=display):
                    status, out, err = self.answer(args, self.environment(display))
                    self.assertEqual((status, out), (2, ""))
                    lines = err.splitlines(keepends=True)
                    self.assertEqual(lines[0], "daywheel: %s\n" % error)
                    self.assertEqual(lines[1], USAGE)

    # Qt's own options, which Qt takes as the window opens: each is let through to it.
    QT_OPTIONS = [
        ["-platform", "xcb"], ["--platform", "xcb"], ["-platformpluginpath", "/nonexistent"],
        ["-platformtheme", "none"], ["-plugin", "none"], ["-qwindowgeometry", "+30+40"], ["-geometry", "+30+40"],
        ["-qwindowtitle", "Zeitrad"], ["-title", "Zeitrad"], ["-qwindowicon", "/nonexistent.png"],
        ["-icon", "/nonexistent.png"], ["-session", "test_1"], ["-style", "Fusion"], ["-style=Fusion"],
        ["-stylesheet", "/dev/null"], ["-stylesheet=/dev/null"], ["-reverse"], ["-testability"], ["-widgetcount"],
        ["-name", "daywheel-test"], ["-visual", "none"], ["-nograb"], ["-dograb"],
    ]

    def test_each_of_qts_own_options_is_left_to_qt(self):
        for args in self.QT_OPTIONS + [["-display", self.desktop.display]]:
            with self.subTest(args=args):
                proc = subprocess.Popen([DAYWHEEL] + args, env=self.environment(), stdin=subprocess.DEVNULL,
                                        stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
                try:
                    def mapped():
                        if proc.poll() is not None:
                            raise AssertionError("exited with %s: %s" % (proc.returncode, proc.stderr.read()))
                        return self.desktop.tool("xdotool", "search", "--onlyvisible", "--pid", str(proc.pid),
                                                 check=False).split()

                    wait_until(mapped, dw.START_TIMEOUT, "a window of daywheel %s" % " ".join(args))
                finally:
                    stop_process(proc)

    def window_with(self, args, env):
        """Starts the program with args; returns it and its main window once shown."""
        proc = subprocess.Popen([DAYWHEEL] + args, env=env, stdin=subprocess.DEVNULL,
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        self.addCleanup(stop_process, proc)

        def shown():
            if proc.poll() is not None:
                raise AssertionError("daywheel %s exited with %s: %s" % (args, proc.returncode, proc.stderr.read()))
            windows = [w for w in self.desktop.windows_of(proc.pid, dw.TITLE) if w.geometry()[2:] == dw.CLIENT]
            image = windows[0].grab() if windows else None
            return (windows[0], image) if image and dw.page_drawn(image) else None

        window, image = wait_until(shown, dw.START_TIMEOUT, "the window of daywheel %s" % " ".join(args))
        return proc, window, image

    def test_qt_options_still_work(self):
        # -display with no DISPLAY set: the window opens on the display named.
        env = self.environment(display=False)
        env["QT_QPA_PLATFORM"] = "xcb"
        proc, window, plain = self.window_with(["-display", self.desktop.display, "-name", "daywheel-test"], env)
        self.assertEqual(window.property("WM_CLASS").split("=")[1].strip(), '"daywheel-test", "Daywheel"')
        stop_process(proc)
        # -reverse lays the boxes out right to left (their arrows at the left); the page stays.
        proc, window, reversed_ = self.window_with(["-reverse"], self.environment())
        self.assertNotEqual(reversed_.crop(dw.COMBO1), plain.crop(dw.COMBO1))
        self.assertEqual(reversed_.crop(dw.LABEL12), plain.crop(dw.LABEL12))
        self.assertEqual([c.has_text for c in dw.cells(reversed_)], [c.has_text for c in dw.cells(plain)])

    def test_no_display_is_one_line_and_status_1(self):
        # Qt alone aborts here with a core dump (status 134) after a screenful of text.
        unused = ":%d" % (int(self.desktop.display[1:]) + 1000)
        cases = [
            ({}, [], "daywheel: cannot open the window: could not connect to display "
                     "(neither DISPLAY nor WAYLAND_DISPLAY is set)\n"),
            ({"DISPLAY": unused}, [], "daywheel: cannot open the window: could not connect to display %s\n" % unused),
            # No such platform: the display's variables have nothing to do with it.
            ({}, ["-platform", "xyz"], 'daywheel: cannot open the window: Could not find the Qt platform plugin "xyz" '
                                       'in ""\n'),
        ]
        for more, args, line in cases:
            with self.subTest(env=more, args=args):
                env = self.environment(display=False)
                env.update(more)
                status, out, err = self.answer(args, env)
                self.assertEqual((status, out), (1, ""))
                self.assertEqual(err, line)


def main():
    global DAYWHEEL, SHIM
    args, argv = dw.suite_args(__doc__)
    DAYWHEEL, SHIM = args.daywheel, args.shim
    unittest.main(argv=argv, verbosity=2)


if __name__ == "__main__":
    main()
