"""Daywheel beside its peers, measured from outside; bench/run builds and starts it.

Peers: the one-label window (the least any Qt window with text pays), a window holding
Qt's QCalendarWidget, `xclock -update 1` (an analog clock with a second hand, drawn by
Xlib once a second), and the label clock: the one-label window showing the time, written
every 480 ms (the least an idle clock drawn by Qt Widgets pays). All of them run in one
Xvfb, under the tests' clock shim, each seeing the same fake or real time.

Two kinds of figures:
- times (wall and CPU, from /proc), RSS, and the clicks: medians of BENCH_RUNS runs
  in which the programs start one after the other in a rotating order and then idle
  side by side; they scatter with the machine's load.
- instruction counts (valgrind's callgrind): to the first paint (the first
  QBackingStore::flush returns), and per tick over a fixed span of ticks (every dump
  runs from one tick's start to the next, the tick's paint included). They repeat.
"""
import os
import re
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

build = sys.argv[1]
runs = int(os.environ.get("BENCH_RUNS", "10"))
idle_seconds = float(os.environ.get("BENCH_IDLE_SECONDS", "30"))
callgrind_runs = int(os.environ.get("BENCH_CALLGRIND_RUNS", "3"))
tick_span = int(os.environ.get("BENCH_TICK_SPAN", "125"))  # ticks counted: a minute
tick_warmup = int(os.environ.get("BENCH_TICK_WARMUP", "30"))  # ticks left out first
# Each clock alone with the display server that shows it: seconds counted per run, runs, the
# fake clock's times of day, the servers (x11: an Xvfb; weston: a Weston nested in an Xvfb).
alone_seconds = float(os.environ.get("BENCH_ALONE_SECONDS", "20"))
alone_runs = int(os.environ.get("BENCH_ALONE_RUNS", "7"))
alone_clocks = os.environ.get("BENCH_ALONE_CLOCKS", "10:00 14:00").split()
alone_servers = os.environ.get("BENCH_ALONE_SERVERS", "x11 weston").split()
alone_scale = os.environ.get("BENCH_ALONE_SCALE", "1")  # QT_SCALE_FACTOR of the Qt clocks; xclock has none
for server_name in alone_servers:
    if server_name not in ("x11", "weston"):
        sys.exit(f"bench: BENCH_ALONE_SERVERS: {server_name!r} is neither x11 nor weston")
month_steps = 5
TICK_MS = 480.0
TICKS_PER_SECOND = 1000 / TICK_MS

DAYWHEEL = os.path.abspath(os.environ.get("BENCH_DAYWHEEL", os.path.join(build, "daywheel")))
PROGRAMS = {
    "daywheel": ([DAYWHEEL], (554, 385)),
    "one-label": ([os.path.join(build, "bench", "daywheel_baseline")], (554, 385)),
    "calendar": ([os.path.join(build, "bench", "daywheel_calendar_peer")], (554, 385)),
    "xclock": (["xclock", "-update", "1", "-geometry", "164x164"], (164, 164)),
    # The one-label window whose label shows the time, written every 480 ms: what a
    # clock drawn by Qt Widgets pays at the least when idle (one label repainted a second).
    "label-clock": ([os.path.join(build, "bench", "daywheel_baseline"), "--tick"], (554, 385)),
    # A raster window of the face's size: a dial and three antialiased hands drawn once a second,
    # at the turn of the second; the least an analog clock drawn with Qt pays when idle.
    "floor-clock": ([os.path.join(build, "bench", "daywheel_floor_clock")], (208, 207)),
}
QT_PROGRAMS = ("daywheel", "one-label", "calendar")
# Another build of Daywheel measured in the same runs, as "before": a change's figures side
# by side with those of the build it changes, under the same load.
BEFORE = os.environ.get("BENCH_DAYWHEEL_BEFORE")
if BEFORE:
    PROGRAMS["before"] = ([os.path.abspath(BEFORE)], (554, 385))
    QT_PROGRAMS += ("before",)
watch = os.path.join(build, "bench", "frame_watch")
shim = os.path.join(build, "tests", "support", "libdaywheel_timeshift.so")

# Window pixels: Daywheel's '>' beside the month box and the day grid it redraws;
# the year box's arrow. The one-label window's label, and a spot beside it.
CLICKS = {
    "daywheel": {"step": "click 128 320 36 92 165 185", "popup": "popup 197 320"},
    "one-label": {"step": "click 30 165 26 160 40 20", "popup": "popup 300 300"},
}
if BEFORE:
    CLICKS["before"] = CLICKS["daywheel"]

tmp = tempfile.mkdtemp(prefix="daywheel-bench-")
shift_file = os.path.join(tmp, "shift")


def set_clock(hhmm):
    """The fake clock at HH:MM UTC today, or the real time."""
    shift_ns = 0
    if hhmm:
        hh, mm = (int(x) for x in hhmm.split(":"))
        now = time.time()
        midnight = now - now % 86400
        shift_ns = int((midnight + hh * 3600 + mm * 60 - now) * 1e9)
    with open(shift_file + ".new", "w") as f:
        f.write(f"{shift_ns}\n")
    os.replace(shift_file + ".new", shift_file)


set_clock(os.environ.get("BENCH_CLOCK"))
env = dict(os.environ, LANG="C.UTF-8", LC_ALL="C.UTF-8", TZ="UTC",
           QT_QPA_PLATFORM="xcb", XDG_RUNTIME_DIR=tmp,
           # A stray click on a clock button moves only a fake clock, and finds no timedated.
           LD_PRELOAD=shim, DAYWHEEL_TIMESHIFT_FILE=shift_file,
           DBUS_SYSTEM_BUS_ADDRESS="unix:path=" + os.path.join(tmp, "no-system-bus"))
for name in ("WAYLAND_DISPLAY", "WAYLAND_SOCKET", "DBUS_SESSION_BUS_ADDRESS", "QT_SCALE_FACTOR",
             "QT_STYLE_OVERRIDE", "QT_QPA_PLATFORMTHEME", "QT_WAYLAND_DECORATION",
             "QT_WAYLAND_DISABLE_WINDOWDECORATION", "QT_WAYLAND_SHELL_INTEGRATION", "QT_WAYLAND_FORCE_DPI"):
    env.pop(name, None)

def start_xvfb(screen="1280x1024x24"):
    """An Xvfb on a display it picks itself: other builds on this machine run their own."""
    rfd, wfd = os.pipe()
    proc = subprocess.Popen(["Xvfb", "-displayfd", str(wfd), "-screen", "0", screen, "-dpi", "96",
                             "-nolisten", "tcp", "-noreset"], pass_fds=[wfd],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(wfd)
    display = b""
    while not display.endswith(b"\n"):
        chunk = os.read(rfd, 16)
        if not chunk:
            sys.exit("bench: Xvfb did not start")
        display += chunk
    os.close(rfd)
    return proc, ":" + display.decode().strip()


xvfb, env["DISPLAY"] = start_xvfb()


def cpu_ns(pid):
    """CPU time of every thread of pid so far, in ns (schedstat: exact, not in 10 ms ticks)."""
    total = 0
    for task in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{task}/schedstat") as f:
                total += int(f.read().split()[0])
        except OSError:
            pass
    return total


def rss_kib(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    return 0


class Watched:
    def __init__(self, name):
        self.name = name
        command, (width, height) = PROGRAMS[name]
        self.p = subprocess.Popen([watch, "startup", str(width), str(height), "--"] + command, env=env,
                                  stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                                  text=True, bufsize=1)
        self.pid = int(self.expect("pid"))
        self.expect("window")
        self.startup = float(self.expect("startup"))
        self.startup_cpu = cpu_ns(self.pid) / 1e6  # read just after: less noisy than the wall time

    def expect(self, word):
        line = self.p.stdout.readline()
        if not line.startswith(word):
            raise SystemExit(f"bench: {self.name}: expected {word}, got {line!r}")
        return line.split()[1] if len(line.split()) > 1 else ""

    def ask(self, command, word):
        self.p.stdin.write(command + "\n")
        return self.expect(word)

    def quit(self):
        try:
            self.p.stdin.write("quit\n")
            self.p.stdin.close()
        except BrokenPipeError:
            pass
        self.p.wait(timeout=20)


KEYS = ("startup", "startup_cpu", "rss", "idle", "step", "popup")
results = {n: {k: [] for k in KEYS} for n in PROGRAMS}


def one_run(order, keep):
    """Starts the programs one after the other, lets them idle together, then clicks."""
    started = []
    for name in order:
        w = Watched(name)
        w.ask("settle", "settled")
        time.sleep(0.5)
        w.rss = rss_kib(w.pid)
        started.append(w)
    t0 = time.monotonic()
    c0 = {w.name: cpu_ns(w.pid) for w in started}
    time.sleep(idle_seconds)
    seconds = time.monotonic() - t0
    c1 = {w.name: cpu_ns(w.pid) for w in started}
    for w in started:
        steps, popup = [], None
        if w.name in CLICKS:
            steps = [float(w.ask(CLICKS[w.name]["step"], "click")) for _ in range(month_steps)]
            popup = float(w.ask(CLICKS[w.name]["popup"], "popup"))
            w.ask("key", "key")
        w.quit()
        if keep:
            r = results[w.name]
            r["startup"].append(w.startup)
            r["startup_cpu"].append(w.startup_cpu)
            r["rss"].append(w.rss / 1024)
            r["idle"].append((c1[w.name] - c0[w.name]) / 1e6 / seconds)
            if steps:
                r["step"].append(statistics.median(steps))
                r["popup"].append(popup)


# --- instruction counts --------------------------------------------------------------

def callgrind(name, out, options):
    command, _ = PROGRAMS[name]
    return subprocess.Popen(["valgrind", "--tool=callgrind", "--dump-instr=no", "--compress-strings=no",
                             "--callgrind-out-file=" + out] + options + command,
                            env=env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL)


def dump_total(path):
    """The instructions of one callgrind dump, once the dump is written whole."""
    try:
        with open(path) as f:
            return total_of(f.read())
    except FileNotFoundError:
        return None


def total_of(text):
    """The instructions of a dump's text, or None while it is not written whole."""
    if "\ntotals:" not in text:
        return None
    return int(re.search(r"^summary: (\d+)", text, re.M).group(1))


def stop(p):
    p.send_signal(signal.SIGTERM)
    try:
        p.wait(timeout=30)
    except subprocess.TimeoutExpired:
        p.kill()
        p.wait()


def first_paint_instructions(name, run):
    """Instructions from exec to the return of the first QBackingStore::flush."""
    out = os.path.join(tmp, f"paint-{name}-{run}")
    p = callgrind(name, out, ["--dump-after=QBackingStore::flush*"])
    deadline = time.monotonic() + 120
    try:
        while time.monotonic() < deadline:
            total = dump_total(f"{out}.1")
            if total is not None:
                return total
            if p.poll() is not None:
                raise SystemExit(f"bench: {name} ended under callgrind before its first paint")
            time.sleep(0.1)
        raise SystemExit(f"bench: no first paint of {name} under callgrind within 120 s")
    finally:
        stop(p)


def complete_parts(out):
    """How many dumps, numbered from 1, the run has written whole so far."""
    n = 0
    while dump_total(f"{out}.{n + 1}") is not None:
        n += 1
    return n


def tick_instructions():
    """Daywheel's ticks and its peers' updates, side by side from 14:00 on the fake clock:
    instructions per dump after a warm-up, each dump one tick (Daywheel, the label clock),
    one paint (the floor clock) or one update (xclock) from its start to the next one's."""
    set_clock("14:00")
    seconds = round(tick_span / TICKS_PER_SECOND)
    warmup_seconds = round(tick_warmup / TICKS_PER_SECOND)
    # Dump 1 runs from exec to the first tick, or to xclock arming its first update.
    plans = {
        "daywheel": ("--dump-before=daywheel::ClockPanel::Timer1_Timer*", 1 + tick_warmup, tick_span),
        "label-clock": ("--dump-before=QLabel::setText*", 1 + tick_warmup, tick_span),
        "floor-clock": ("--dump-before=*FloorClock::paintEvent*", 1 + warmup_seconds, seconds),
        "xclock": ("--dump-before=XtAppAddTimeOut", 1 + warmup_seconds, seconds),
    }
    if BEFORE:
        plans["before"] = plans["daywheel"]
    procs = {name: (callgrind(name, os.path.join(tmp, "tick-" + name), [option]), os.path.join(tmp, "tick-" + name))
             for name, (option, _, _) in plans.items()}
    deadline = time.monotonic() + 120 + (tick_warmup + tick_span) * TICK_MS / 1000 * 2
    counts, breadth = {}, {}
    try:
        for name, (_, skipped, counted) in plans.items():
            p, out = procs[name]
            while complete_parts(out) < skipped + counted:
                if p.poll() is not None:
                    raise SystemExit(f"bench: {name} ended under callgrind")
                if time.monotonic() > deadline:
                    raise SystemExit(f"bench: {name} made {complete_parts(out)} dumps under callgrind, "
                                     f"not {skipped + counted}")
                time.sleep(0.2)
            counts[name] = []
            functions = set()
            for part in range(skipped + 1, skipped + counted + 1):
                path = f"{out}.{part}"
                with open(path) as f:
                    text = f.read()
                functions.update(re.findall(r"^fn=(.*)$", text, re.M))
                counts[name].append((total_of(text), "QBackingStore::flush" in text))
            breadth[name] = len(functions)
    finally:
        for p, _ in procs.values():
            stop(p)
        set_clock(os.environ.get("BENCH_CLOCK"))
    return counts, breadth


def descendants(pid):
    """The processes started by pid and by them (weston's shell client and its Xwayland)."""
    parents = {}
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            try:
                with open(f"/proc/{entry}/stat") as f:
                    # The command name may hold spaces and brackets: the fields after its last ')'.
                    parents.setdefault(int(f.read().rsplit(")", 1)[1].split()[1]), []).append(int(entry))
            except (OSError, IndexError, ValueError):
                pass
    found, todo = [], [pid]
    while todo:
        for child in parents.get(todo.pop(), []):
            found.append(child)
            todo.append(child)
    return found


def comm(pid):
    try:
        with open(f"/proc/{pid}/comm") as f:
            return f.read().strip()
    except OSError:
        return "?"


def wait_for(ready, seconds, what):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        value = ready()
        if value:
            return value
        time.sleep(0.05)
    raise SystemExit(f"bench: no {what} within {seconds} s")


# weston as the end-to-end suite runs it (tests/e2e/desktop.py): the desktop shell with no panel
# (it would show the real time), no animations, no dimming, no on-screen keyboard.
WESTON_INI = """[core]
idle-time=0
[shell]
background-color=0xff204060
panel-position=none
locking=false
animation=none
close-animation=none
startup-animation=none
focus-animation=none
[keyboard]
keymap_layout=us
[input-method]
path=
"""
WAYLAND_SOCKET = "daywheel-bench-wayland"  # in a runtime directory of each weston's own


class AloneServer:
    """The display server one clock idles alone in: an Xvfb of its own (x11), or a weston of its
    own drawing with pixman into one window of an Xvfb of its own (weston). Under weston the Qt
    programs are Wayland clients, and xclock an X client of the Xwayland weston starts for it."""

    def __init__(self, kind):
        self.kind, self.weston, self.dir = kind, None, None
        self.xvfb, self.display = start_xvfb("1280x1024x24" if kind == "x11" else "1040x768x24")
        if kind == "weston":
            try:
                self.start_weston()
            except BaseException:
                self.stop()
                raise

    def start_weston(self):
        self.dir = tempfile.mkdtemp(prefix="daywheel-bench-weston-", dir=tmp)
        os.chmod(self.dir, 0o700)  # what clients expect of XDG_RUNTIME_DIR
        config = os.path.join(self.dir, "weston.ini")
        with open(config, "w") as f:
            f.write(WESTON_INI)
        self.log = os.path.join(self.dir, "weston.log")
        server_env = dict(os.environ, DISPLAY=self.display, XDG_RUNTIME_DIR=self.dir)
        for name in ("WAYLAND_DISPLAY", "WAYLAND_SOCKET", "LD_PRELOAD"):
            server_env.pop(name, None)
        with open(self.log, "w") as log:
            # --xwayland: weston picks the X display's number itself, the first one free.
            self.weston = subprocess.Popen(
                ["weston", "--backend=x11-backend.so", "--use-pixman", "--xwayland", "--socket=" + WAYLAND_SOCKET,
                 "--width=1024", "--height=768", "--config=" + config],
                env=server_env, stdin=subprocess.DEVNULL, stdout=log, stderr=log)

        def ready():
            if self.weston.poll() is not None:
                with open(self.log, errors="replace") as f:
                    sys.exit(f"bench: weston exited with {self.weston.returncode}: {f.read()[-2000:]}")
            with open(self.log, errors="replace") as f:
                said = re.search(r"xserver listening on display (:\d+)", f.read())
            shell = any(comm(pid).startswith("weston-desktop") for pid in descendants(self.weston.pid))
            if said and shell and os.path.exists(os.path.join(self.dir, WAYLAND_SOCKET)):
                return said.group(1)
            return None

        self.xwayland_display = wait_for(ready, 30, "weston with its shell and Xwayland's display")
        time.sleep(1)  # the shell draws the background

    def client_env(self, name):
        if self.kind == "x11":
            client = dict(env, DISPLAY=self.display)
        elif name == "xclock":
            return dict(env, DISPLAY=self.xwayland_display, XDG_RUNTIME_DIR=self.dir)
        else:
            client = dict(env, QT_QPA_PLATFORM="wayland", WAYLAND_DISPLAY=WAYLAND_SOCKET, XDG_RUNTIME_DIR=self.dir)
            client.pop("DISPLAY", None)
        if name != "xclock" and alone_scale != "1":
            client["QT_SCALE_FACTOR"] = alone_scale
        return client

    def pids(self):
        """Every server process: the Xvfb, and weston with what it started (its shell, Xwayland)."""
        pids = [self.xvfb.pid]
        if self.weston:
            pids += [self.weston.pid] + descendants(self.weston.pid)
        return pids

    def stop(self):
        if self.weston:
            stop(self.weston)
        self.xvfb.terminate()
        self.xvfb.wait()
        if self.dir:
            shutil.rmtree(self.dir, ignore_errors=True)


def alone(names, kind, hhmm):
    """CPU per second of each clock idling alone with a display server of its own, all of them
    at hhmm on the fake clock and over the same seconds, so that what the machine does meanwhile
    weighs on each alike and the ratios of one run compare like with like. For each name: the
    client's ms/s, and every process of its server by name: xclock draws its hands with the X
    server (RENDER), the Qt programs send the server pixels, which weston composites and sends
    on to its Xvfb."""
    set_clock(None if hhmm == "real" else hhmm)
    servers, programs = {}, {}
    try:
        for name in names:
            servers[name] = AloneServer(kind)
        for name in names:
            command, _ = PROGRAMS[name]
            programs[name] = subprocess.Popen(command, env=servers[name].client_env(name), stdin=subprocess.DEVNULL,
                                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(3)
        for name, p in programs.items():
            if p.poll() is not None:
                raise SystemExit(f"bench: {name} exited with {p.returncode} under {kind}")
        # Xwayland is there now: weston starts it for its first X client.
        pids = {name: servers[name].pids() for name in names}
        t0 = time.monotonic()
        c0 = {name: cpu_ns(p.pid) for name, p in programs.items()}
        s0 = {name: {pid: cpu_ns(pid) for pid in pids[name]} for name in names}
        time.sleep(alone_seconds)
        c1 = {name: cpu_ns(p.pid) for name, p in programs.items()}
        s1 = {name: {pid: cpu_ns(pid) for pid in pids[name]} for name in names}
        seconds = time.monotonic() - t0
        result = {}
        for name in names:
            parts = {}
            for pid in pids[name]:
                part = comm(pid)
                parts[part] = parts.get(part, 0.0) + (s1[name][pid] - s0[name][pid]) / 1e6 / seconds
            result[name] = ((c1[name] - c0[name]) / 1e6 / seconds, parts)
        return result
    finally:
        for p in programs.values():
            stop(p)
        for server in servers.values():
            server.stop()
        set_clock(os.environ.get("BENCH_CLOCK"))


def spread(values):
    m = statistics.median(values)
    return (max(values) - min(values)) / m * 100 if m else 0.0


try:
    print(f"bench: {runs} timed runs after a warm-up, {idle_seconds:g} s idle per run, "
          f"{callgrind_runs} callgrind runs, display {env['DISPLAY']}, clock {os.environ.get('BENCH_CLOCK', 'real')}",
          f"\n  daywheel: {DAYWHEEL}" + (f"\n  before:   {os.path.abspath(BEFORE)}" if BEFORE else ""), flush=True)
    names = list(PROGRAMS)
    if runs:
        one_run(names, keep=False)
    for i in range(runs):
        order = names[i % len(names):] + names[:i % len(names)]
        one_run(order, keep=True)
        print(f"  run {i + 1}/{runs}: start-up " + ", ".join(
            f"{n} {results[n]['startup'][-1]:.1f} ms" for n in names), flush=True)
    paint = {n: [] for n in QT_PROGRAMS}
    for run in range(callgrind_runs):
        for name in QT_PROGRAMS:
            paint[name].append(first_paint_instructions(name, run))
        print(f"  callgrind run {run + 1}/{callgrind_runs}: to the first paint " + ", ".join(
            f"{n} {paint[n][-1] / 1e6:.2f} M" for n in QT_PROGRAMS), flush=True)
    ticks, breadth = tick_instructions() if tick_span else ({}, {})
    lone_names = os.environ.get("BENCH_ALONE_PROGRAMS", "daywheel before label-clock floor-clock xclock").split()
    lone_names = [n for n in lone_names if n != "before" or BEFORE]
    for name in lone_names:
        if name not in PROGRAMS:
            sys.exit(f"bench: BENCH_ALONE_PROGRAMS: no program {name!r}")
    # (server, clock) -> name -> one (client, {server process: ms/s}) per run
    lone = {(k, c): {n: [] for n in lone_names} for k in alone_servers for c in alone_clocks}
    for run in range(alone_runs if alone_seconds else 0):
        for (kind, hhmm), by_name in lone.items():
            for name, sample in alone(lone_names, kind, hhmm).items():
                by_name[name].append(sample)
        print(f"  alone run {run + 1}/{alone_runs}: " + ", ".join(
            f"{k} {c} {n} {by_name[n][-1][0] + sum(by_name[n][-1][1].values()):.3f} ms/s"
            for (k, c), by_name in lone.items() for n in by_name), flush=True)
finally:
    xvfb.terminate()
    xvfb.wait()
    if not os.environ.get("BENCH_KEEP"):
        shutil.rmtree(tmp, ignore_errors=True)


def ratio(a, b):
    return f"{a / b:.2f}" if b > 0.01 * max(a, 1e-9) else "-"


if runs:
    rows = [
        ("startup", "start-up to first complete frame", "ms", "{:.1f}"),
        ("startup_cpu", "  its CPU time, all threads", "ms", "{:.1f}"),
        ("rss", "resident memory once shown", "MiB", "{:.2f}"),
        ("idle", "idle CPU per second", "ms/s", "{:.3f}"),
        ("step", "month step '>' to repainted grid", "ms", "{:.2f}"),
        ("popup", "first opening of the year list", "ms", "{:.2f}"),
    ]
    print()
    peers = (("one-label", 10), ("calendar", 9), ("xclock", 7)) + ((("before", 9),) if BEFORE else ())
    print(f"{'median of ' + str(runs) + ' runs':36} {'daywheel':>9}"
          + "".join(f" {peer:>{width}} {'ratio':>6}" for peer, width in peers))
    for key, label, unit, fmt in rows:
        d = statistics.median(results["daywheel"][key])
        line = f"{label + ' (' + unit + ')':36} {fmt.format(d):>9}"
        for peer, width in peers:
            if results[peer][key]:
                b = statistics.median(results[peer][key])
                line += f" {fmt.format(b):>{width}} {ratio(d, b):>6}"
            else:
                line += f" {'':>{width}} {'':>6}"
        print(line)
    ticks_per_second = TICKS_PER_SECOND
    d = statistics.median(results["daywheel"]["idle"])
    print(f"{'  per 480 ms tick (ms)':36} {d / ticks_per_second:>9.3f}")
    floor = statistics.median(results["label-clock"]["idle"])
    print(f"{'  label-clock, idle (ms/s)':36} {floor:>9.3f}   daywheel / label-clock {ratio(d, floor)}, "
          f"label-clock / xclock {ratio(floor, statistics.median(results['xclock']['idle']))}")

if callgrind_runs:
    print()
    print(f"instructions to the first paint, median of {callgrind_runs} (spread)")
    base = statistics.median(paint["one-label"])
    for name in QT_PROGRAMS:
        m = statistics.median(paint[name])
        print(f"  {name:10} {m / 1e6:8.2f} M ({spread(paint[name]):.2f} %)   ratio to one-label {m / base:.3f}")

if ticks:
    mean = lambda xs: sum(xs) / len(xs) if xs else 0.0  # noqa: E731
    xclock = [n for n, _ in ticks["xclock"]]
    print()
    print(f"instructions per tick, fake clock from 14:00, {len(ticks['daywheel'])} ticks after {tick_warmup}, "
          f"callgrind")
    per_second = {}
    for name in ("daywheel", "before") if BEFORE else ("daywheel",):
        painted = [n for n, p in ticks[name] if p]
        still = [n for n, p in ticks[name] if not p]
        # Ticks come 480 ms apart: the second moves on one tick in every 25/12 and stays on the rest.
        per_second[name] = mean(painted) + (TICKS_PER_SECOND - 1) * mean(still)
        print(f"  {name:8} ticks that paint      {len(painted):4} x {mean(painted) / 1e3:8.1f} k "
              f"(median {statistics.median(painted) / 1e3 if painted else 0:.1f} k)")
        print(f"  {name:8} ticks that paint not  {len(still):4} x {mean(still) / 1e3:8.1f} k "
              f"(median {statistics.median(still) / 1e3 if still else 0:.1f} k)")
        print(f"  {name:8} per second            {per_second[name] / 1e3:8.1f} k  (one painting tick, "
              f"{TICKS_PER_SECOND - 1:.3f} still ones)")
    # The peers' dumps hold a tick each, painting or not (the label clock), or a second each.
    label = [n for n, _ in ticks["label-clock"]]
    floor = [n for n, _ in ticks["floor-clock"]]
    print(f"  label-clock per second         {mean(label) * TICKS_PER_SECOND / 1e3:8.1f} k  over {len(label)} ticks")
    print(f"  floor-clock per second (paint) {mean(floor) / 1e3:8.1f} k  over {len(floor)} paints")
    print(f"  xclock per second (update)     {mean(xclock) / 1e3:8.1f} k  over {len(xclock)} updates")
    print(f"  ratio daywheel / floor-clock   {per_second['daywheel'] / mean(floor):8.2f}")
    # How much code a minute of idling runs: the CPU time of a few hundred thousand instructions
    # a second, each woken with cold caches, goes more with this than with their number.
    print("  functions run in the counted span: " + ", ".join(f"{n} {breadth[n]}" for n in breadth))
    print(f"  ratio daywheel / xclock        {per_second['daywheel'] / mean(xclock):8.2f}")
    if BEFORE:
        print(f"  ratio daywheel / before        {per_second['daywheel'] / per_second['before']:8.3f}")

SERVER_WORDS = {"x11": "X11: each in an Xvfb of its own; server: the Xvfb",
                "weston": "Weston: each under a weston of its own (pixman, x11 backend) in an Xvfb of its own, "
                          "xclock through weston's Xwayland; server: weston, its desktop shell, Xwayland "
                          "and the Xvfb"}

if alone_seconds and alone_runs:
    for (kind, hhmm), by_name in lone.items():
        print()
        scale = f"; the Qt clocks at scale {alone_scale}" if alone_scale != "1" else ""
        print(f"{SERVER_WORDS[kind]}{scale}; {hhmm} UTC on the fake clock; {alone_runs} runs of {alone_seconds:g} s, "
              f"the programs side by side over the same seconds (ms of CPU per second: medians; a ratio is "
              f"the median of the runs' ratios, lowest and highest beside it)")
        print()
        row, totals = {}, {}
        for name, samples in by_name.items():
            client = [c for c, _ in samples]
            server = [sum(parts.values()) for _, parts in samples]
            totals[name] = [c + s for c, s in zip(client, server)]
            row[name] = [statistics.median(x) for x in (client, server, totals[name])]

        def run_ratio(name, peer):
            if peer not in totals:
                return "-"
            each = [a / b for a, b in zip(totals[name], totals[peer]) if b > 0]
            if not each:
                return "-"
            return f"{statistics.median(each):.2f} ({min(each):.2f}-{max(each):.2f})"

        print(f"| {kind}, {hhmm} UTC | client ms/s | server ms/s | total ms/s | total / floor-clock | total / xclock |")
        print("| --- | ---: | ---: | ---: | ---: | ---: |")
        for name, (client, server, total) in row.items():
            print(f"| {name} | {client:.3f} | {server:.3f} | {total:.3f} | "
                  + " | ".join(run_ratio(name, peer) for peer in ("floor-clock", "xclock")) + " |")
        print()
        print("  the server's part by process (ms/s, medians): " + "; ".join(
            f"{name} " + ", ".join(f"{part} {statistics.median(p.get(part, 0.0) for _, p in samples):.3f}"
                                   for part in sorted({q for _, p in samples for q in p}))
            for name, samples in by_name.items()))
