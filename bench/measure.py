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
alone_seconds = float(os.environ.get("BENCH_ALONE_SECONDS", "20"))  # each clock alone, with its X server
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
for name in ("WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "QT_SCALE_FACTOR", "QT_STYLE_OVERRIDE",
             "QT_QPA_PLATFORMTHEME"):
    env.pop(name, None)

def start_xvfb():
    """An Xvfb on a display it picks itself: other builds on this machine run their own."""
    rfd, wfd = os.pipe()
    proc = subprocess.Popen(["Xvfb", "-displayfd", str(wfd), "-screen", "0", "1280x1024x24", "-dpi", "96",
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
            text = f.read()
    except FileNotFoundError:
        return None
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
    """Daywheel's ticks and xclock's updates, side by side from 14:00 on the fake clock:
    instructions per dump after a warm-up, each dump one tick (Daywheel) or one update
    (xclock) from its start to the next one's start."""
    set_clock("14:00")
    seconds = round(tick_span / TICKS_PER_SECOND)
    warmup_seconds = round(tick_warmup / TICKS_PER_SECOND)
    # Dump 1 runs from exec to the first tick, or to xclock arming its first update.
    plans = {
        "daywheel": ("--dump-before=daywheel::ClockPanel::Timer1_Timer*", 1 + tick_warmup, tick_span),
        "xclock": ("--dump-before=XtAppAddTimeOut", 1 + warmup_seconds, seconds),
    }
    if BEFORE:
        plans["before"] = plans["daywheel"]
    procs = {name: (callgrind(name, os.path.join(tmp, "tick-" + name), [option]), os.path.join(tmp, "tick-" + name))
             for name, (option, _, _) in plans.items()}
    deadline = time.monotonic() + 120 + (tick_warmup + tick_span) * TICK_MS / 1000 * 2
    counts = {}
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
            for part in range(skipped + 1, skipped + counted + 1):
                path = f"{out}.{part}"
                with open(path) as f:
                    painted = "QBackingStore::flush" in f.read()
                counts[name].append((dump_total(path), painted))
    finally:
        for p, _ in procs.values():
            stop(p)
        set_clock(os.environ.get("BENCH_CLOCK"))
    return counts


def alone(name):
    """CPU per second of a clock idling alone in an X server of its own, and of that server:
    xclock draws its hands with the server (RENDER), Daywheel sends the server pixels."""
    server, display = start_xvfb()
    command, _ = PROGRAMS[name]
    p = subprocess.Popen(command, env=dict(env, DISPLAY=display), stdin=subprocess.DEVNULL,
                         stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        time.sleep(3)
        t0, c0, s0 = time.monotonic(), cpu_ns(p.pid), cpu_ns(server.pid)
        time.sleep(alone_seconds)
        seconds = time.monotonic() - t0
        return (cpu_ns(p.pid) - c0) / 1e6 / seconds, (cpu_ns(server.pid) - s0) / 1e6 / seconds
    finally:
        stop(p)
        server.terminate()
        server.wait()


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
    ticks = tick_instructions() if tick_span else {}
    lone = {"daywheel": [], "label-clock": [], "floor-clock": [], "xclock": []}
    if BEFORE:
        lone["before"] = []
    for _ in range(2 if alone_seconds else 0):
        for name in lone:
            lone[name].append(alone(name))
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
    print(f"  xclock per second (update)     {mean(xclock) / 1e3:8.1f} k  over {len(xclock)} updates")
    print(f"  ratio daywheel / xclock        {per_second['daywheel'] / mean(xclock):8.2f}")
    if BEFORE:
        print(f"  ratio daywheel / before        {per_second['daywheel'] / per_second['before']:8.3f}")

if alone_seconds:
    print()
    print(f"each clock idling alone in an X server of its own, {alone_seconds:g} s, median of 2 (ms/s)")
    rows = {name: [statistics.median(x[i] for x in lone[name]) for i in (0, 1)] for name in lone}
    for name, (program, server) in rows.items():
        print(f"  {name:11} program {program:6.3f}   X server {server:6.3f}   both {program + server:6.3f}")
    for name in ("daywheel", "label-clock", "floor-clock"):
        d, x = rows[name], rows["xclock"]
        print(f"  ratio {name} / xclock: program {d[0] / x[0]:.2f}, both {(d[0] + d[1]) / (x[0] + x[1]):.2f}")
    d = rows["daywheel"]
    for floor in ("label-clock", "floor-clock"):
        f = rows[floor]
        print(f"  ratio daywheel / {floor}: program {d[0] / f[0]:.2f}, both {(d[0] + d[1]) / (f[0] + f[1]):.2f}")
    if BEFORE:
        b = rows["before"]
        print(f"  ratio daywheel / before: program {d[0] / b[0]:.2f}, both {(d[0] + d[1]) / (b[0] + b[1]):.2f}")
