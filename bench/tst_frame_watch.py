#!/usr/bin/python3
"""The frame observer keeps timing popups for as long as a program runs: the
baseline window makes a new popup window for every opening and destroys it on
closing, more of them than the observer has entries for windows.

    tst_frame_watch.py FRAME_WATCH BASELINE
"""
import os
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(HERE, os.pardir, "tests", "e2e"))
from desktop import Xvfb  # noqa: E402

FRAME_WATCH = BASELINE = None
WINDOW_ENTRIES = 64  # kMaxWindows in frame_watch.c


class PopupsTest(unittest.TestCase):
    def test_every_opening_is_timed(self):
        with Xvfb(800, 600) as desktop, tempfile.TemporaryDirectory(prefix="daywheel-frame-watch-") as runtime:
            env = desktop.env()
            env.update({"QT_QPA_PLATFORM": "xcb", "LANG": "C.UTF-8", "LC_ALL": "C.UTF-8", "XDG_RUNTIME_DIR": runtime})
            watch = subprocess.Popen([FRAME_WATCH, "startup", "554", "385", "--", BASELINE], env=env,
                                     stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True, bufsize=1)
            try:
                def ask(command, word):
                    if command:
                        watch.stdin.write(command + "\n")
                    line = watch.stdout.readline()
                    self.assertTrue(line.startswith(word), "expected %s, got %r" % (word, line))
                    return line.split()[1] if len(line.split()) > 1 else ""

                ask(None, "pid")
                ask(None, "window")
                self.assertGreaterEqual(float(ask(None, "startup")), 0)
                for opening in range(WINDOW_ENTRIES + 6):
                    self.assertGreaterEqual(float(ask("popup 300 300", "popup")), 0,
                                            "opening %d found no new window" % (opening + 1))
                    ask("key", "key")
            finally:
                watch.stdin.write("quit\n")
                watch.stdin.close()
                watch.wait(timeout=20)


if __name__ == "__main__":
    FRAME_WATCH, BASELINE = (os.path.abspath(p) for p in sys.argv[1:3])
    unittest.main(argv=sys.argv[:1] + sys.argv[3:], verbosity=2)
