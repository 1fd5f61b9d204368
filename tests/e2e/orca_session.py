"""Debian's Orca as a blind user has it, but the test's own: an Xvfb with a window
manager (openbox), the test's own AT-SPI bus, speech-dispatcher speaking through
espeak-ng into ALSA's null device, and Orca with its debug log. Every utterance
is a "SPEECH OUTPUT" line of that log, and every key Orca hears a
KEYBOARD_EVENT block; the log is read once Orca has quit cleanly, since Orca
writes it in blocks.

Orca 43 refuses to start while another Orca of the same user runs (it looks with
pgrep), so a walk first takes a lock of the user's own, which every walk on this
machine takes, and then waits a little for any other Orca of the user to end; if
one stays, it says so and starts nothing.

    with OrcaSession() as orca:
        program = subprocess.Popen([...], env=orca.env())
        orca.step("the month box", "Down")
    heard = orca.heard()  # {"the month box": ["April 2024", ...]}
"""
import fcntl
import os
import re
import shutil
import signal
import subprocess
import tempfile
import time

from accessibility_bus import AccessibilityBus
from desktop import DesktopError, Xvfb, wait_until
from test_system import _die_with_parent, stop_process

START_TIMEOUT = 20.0
QUIT_TIMEOUT = 20.0
# Another walk of this user holds the lock for its whole run (about a minute).
LOCK_TIMEOUT = 180.0
# An Orca that is not a walk's (a person's, a crashed walk's) is given this long to end.
OTHER_ORCA_TIMEOUT = 15.0
# After a key, what the program answers reaches Orca within a few tens of milliseconds.
SETTLE = 1.0

SPEECHD_CONF = """\
AudioOutputMethod "alsa"
AudioALSADevice "null"
AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"
DefaultModule espeak-ng
LogLevel 3
"""

# "SPEECH OUTPUT: 'April 2024.'{'established': False}", the voice's settings after the text (in a list
# for what flat review speaks).
_SPEECH = re.compile(r"^\d\d:\d\d:\d\d\.\d+ - SPEECH OUTPUT: '(.*)'\s*(?:\[?\{.*\}\]?)?(?: voice=\S+)?\s*$")
_SPEECH_START = re.compile(r"^\d\d:\d\d:\d\d\.\d+ - SPEECH OUTPUT: '")
_CONTINUED = " " * 18  # how Orca's log goes on with an entry that has more lines
# When a key was pressed: Orca 43 writes "time=", Orca 48 "timestamp=", both seconds since the epoch.
_KEY_TIME = re.compile(r"^\s+(?:time|timestamp)=(\d+\.\d+)$")
# Orca 48 writes its version at start (Orca 43 does not).
_VERSION = re.compile(r" - DEBUGGING TOOLS MANAGER: Orca version (\d+)\.")
# What the walk hears where a program's announcement reached Orca as Qt 6.8's own event, which Orca
# speaks without a word of its own (Orca says "notification" before a shown notification's text).
ANNOUNCED = "(announcement)"


def _utterances_joined(lines):
    """The log's lines, with an utterance that spans lines (Orca indents the rest) made one."""
    pending = None
    for line in lines:
        if pending is not None:
            if line.startswith(_CONTINUED):
                pending += " " + line[len(_CONTINUED):].rstrip("\n")
                continue
            yield pending
            pending = None
        if _SPEECH_START.match(line) and not _SPEECH.match(line):
            pending = line.rstrip("\n")
            continue
        yield line
    if pending is not None:
        yield pending


def other_orcas():
    """Pids of the Orcas this user runs now, as Orca itself looks for them."""
    out = subprocess.run(["pgrep", "-u", str(os.getuid()), "-x", "orca"], capture_output=True, text=True)
    return [int(p) for p in out.stdout.split()]


def _registered_events(address):
    """The events the accessibility bus's registry has listeners for (once Orca listens, Orca's)."""
    out = subprocess.run(["dbus-send", "--bus=" + address, "--print-reply", "--dest=org.a11y.atspi.Registry",
                          "/org/a11y/atspi/registry", "org.a11y.atspi.Registry.GetRegisteredEvents"],
                         capture_output=True, text=True, timeout=START_TIMEOUT)
    return out.stdout if out.returncode == 0 else ""


class OrcaSession:
    def __init__(self):
        self.dir = None
        self.lock = None
        self.desktop = self.bus = None
        self.wm = self.speechd = self.orca = None
        self.log = None
        self.steps = []  # (name, time the step's first key was sent)
        self.version = None  # Orca's major version, where its log gives it
        self._env = None

    def __enter__(self):
        self.start()
        return self

    def __exit__(self, *exc):
        self.stop()

    def env(self, base=None):
        """base (default: this process's environment) on the session's display and buses."""
        env = self.bus.env(base)
        env.update({k: self._env[k] for k in ("HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME")})
        return env

    def start(self):
        try:
            self.dir = tempfile.mkdtemp(prefix="daywheel-orca-")
            self._take_the_users_orca()
            self.desktop = Xvfb()
            self.desktop.start()
            self.bus = AccessibilityBus(self.desktop)
            self.bus.start()
            self._env = self._orca_env()
            self.wm = self._spawn(["openbox"], "openbox")
            self.speechd = self._start_speech()
            self.log = os.path.join(self.dir, "orca.log")
            self.orca = self._spawn(["orca", "--debug-file=" + self.log], "orca")
            # Orca listens once it has set up its scripts; then it speaks "Screen reader on".
            wait_until(self._orca_listens, START_TIMEOUT, "Orca to listen on the accessibility bus")
            time.sleep(SETTLE)
        except BaseException:
            self.stop()
            raise

    def settle(self):
        """Waits until what Orca speaks of the last change has surely reached it."""
        time.sleep(SETTLE)

    def step(self, name, *keys, then=None):
        """One step of the walk: keys as from a keyboard; then(), if given, waits for what they do."""
        self.steps.append((name, time.time()))
        self.desktop.key(*keys)
        if then:
            then()
        time.sleep(SETTLE)

    def type(self, name, text):
        self.steps.append((name, time.time()))
        self.desktop.type(text)
        time.sleep(SETTLE)

    def quit(self):
        """Ends Orca as its own quit does (SIGTERM runs its shutdown); its log is then whole."""
        if self.orca and self.orca.poll() is None:
            self.steps.append(("quit", time.time()))
            self.orca.send_signal(signal.SIGTERM)
            # Orca's handler runs once its main loop wakes: a key wakes it, as any event would.
            deadline = time.monotonic() + QUIT_TIMEOUT
            while self.orca.poll() is None and time.monotonic() < deadline:
                self.desktop.key("shift")
                try:
                    self.orca.wait(0.5)
                except subprocess.TimeoutExpired:
                    pass
            code = self.orca.poll()
            if code is None:
                stop_process(self.orca)
                raise DesktopError("Orca did not quit within %.0f s" % QUIT_TIMEOUT)
            if code != 0:
                raise DesktopError("Orca quit with %s: %s" % (code, self._tail("orca")))
        self.orca = None

    def heard(self):
        """What Orca spoke in each step, in order: {step name: [utterance, ...]}; what it spoke
        before the first step is under "start". Key echo ("tab ", "space ") is left out; an
        announcement event is ANNOUNCED before what Orca speaks of it. Sets self.version where
        the log gives Orca's major version."""
        steps = [("start", 0.0)] + self.steps
        heard = {name: [] for name, _ in steps}
        current = "start"
        key_echo = set()
        with open(self.log, errors="replace") as f:
            for line in _utterances_joined(f):
                m = _KEY_TIME.match(line)
                if m:
                    # A key pressed: the step it belongs to is the last one sent before it.
                    at = float(m.group(1))
                    current = [name for name, sent in steps if sent <= at][-1]
                    continue
                if "ORCA: Shutting down" in line:
                    current = "quit"
                    continue
                m = _VERSION.search(line)
                if m:
                    self.version = int(m.group(1))
                    continue
                if "EVENT MANAGER: Processing object:announcement" in line:
                    heard.setdefault(current, []).append(ANNOUNCED)
                    continue
                if "DEFAULT: Presenting keyboard event" in line:
                    key_echo.add(current)
                    continue
                m = _SPEECH.match(line)
                if not m:
                    continue
                if current in key_echo:  # the first utterance after "Presenting keyboard event"
                    key_echo.discard(current)
                    continue
                heard.setdefault(current, []).append(m.group(1))
        return heard

    def stop(self):
        try:
            self.quit()
        finally:
            for proc in (self.orca, self.speechd, self.wm):
                stop_process(proc)
            self.orca = self.speechd = self.wm = None
            if self.bus:
                self.bus.stop()
                self.bus = None
            if self.desktop:
                self.desktop.stop()
                self.desktop = None
            if self.lock:
                self.lock.close()  # releases the lock
                self.lock = None

    def cleanup(self):
        """Removes the session's files; the log goes with them."""
        if self.dir:
            shutil.rmtree(self.dir, ignore_errors=True)
            self.dir = None

    def _take_the_users_orca(self):
        # Not under TMPDIR, which another walk's may differ from: /dev/shm is the machine's own, in
        # a chroot's walk too (the chroot mounts the machine's /dev), and Orca 43's look for another
        # Orca of the user sees every process on the machine.
        shared = "/dev/shm" if os.path.isdir("/dev/shm") else "/tmp"
        path = os.path.join(shared, "daywheel-orca-walk-%d.lock" % os.getuid())
        self.lock = open(path, "a")
        deadline = time.monotonic() + LOCK_TIMEOUT
        told = False
        while True:
            try:
                fcntl.flock(self.lock, fcntl.LOCK_EX | fcntl.LOCK_NB)
                break
            except BlockingIOError:
                if time.monotonic() > deadline:
                    raise DesktopError("another Orca walk of user %d held %s for %.0f s" %
                                       (os.getuid(), path, LOCK_TIMEOUT)) from None
                if not told:
                    print("waiting for another Orca walk of user %d (%s)" % (os.getuid(), path), flush=True)
                    told = True
                time.sleep(0.2)
        try:
            wait_until(lambda: not other_orcas(), OTHER_ORCA_TIMEOUT, "other Orcas to end")
        except AssertionError:
            raise DesktopError("another Orca of user %d runs (pid %s), and Orca 43 does not start beside "
                               "it: quit it, or run the walk as another user"
                               % (os.getuid(), ", ".join(map(str, other_orcas())))) from None

    def _orca_env(self):
        env = self.bus.env()
        home = os.path.join(self.dir, "home")
        # Orca keeps its settings in XDG_DATA_HOME; a fresh one is a new user's defaults.
        for name, sub in (("XDG_CONFIG_HOME", ".config"), ("XDG_DATA_HOME", ".local/share"),
                          ("XDG_CACHE_HOME", ".cache")):
            env[name] = os.path.join(home, sub)
            os.makedirs(env[name])
        env["HOME"] = home
        env["SPEECHD_ADDRESS"] = "unix_socket:" + os.path.join(self.dir, "speechd.sock")
        return env

    def _start_speech(self):
        conf = os.path.join(self.dir, "speechd")
        os.makedirs(os.path.join(conf, "modules"))
        open(os.path.join(conf, "modules", "espeak-ng.conf"), "w").close()
        with open(os.path.join(conf, "speechd.conf"), "w") as f:
            f.write(SPEECHD_CONF)
        socket = self._env["SPEECHD_ADDRESS"].split(":", 1)[1]
        # Single mode stays in the foreground and never ends for want of clients.
        proc = self._spawn(["speech-dispatcher", "--run-single", "--timeout", "0", "--config-dir", conf,
                            "--socket-path", socket, "--log-dir", self.dir, "--log-level", "1"], "speech-dispatcher")
        wait_until(lambda: proc.poll() is not None or os.path.exists(socket), START_TIMEOUT,
                   "speech-dispatcher's socket")
        if proc.poll() is not None:
            raise DesktopError("speech-dispatcher exited with %s: %s"
                               % (proc.returncode, self._tail("speech-dispatcher")))
        return proc

    def _orca_listens(self):
        if self.orca.poll() is not None:
            raise DesktopError("Orca exited with %s: %s" % (self.orca.returncode, self._tail("orca")))
        return "Object:StateChanged:Focused" in _registered_events(self.bus.accessibility_address())

    def _spawn(self, command, name):
        with open(os.path.join(self.dir, name + ".out"), "w") as out:
            return subprocess.Popen(command, env=self._env, stdin=subprocess.DEVNULL, stdout=out,
                                    stderr=subprocess.STDOUT, preexec_fn=_die_with_parent)

    def _tail(self, name):
        try:
            with open(os.path.join(self.dir, name + ".out"), errors="replace") as f:
                return f.read()[-2000:]
        except OSError:
            return ""
