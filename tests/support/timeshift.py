"""The shift file shared by libdaywheel_timeshift and the test helpers.

The file holds one decimal integer: nanoseconds to add to the real clock.
A missing or empty file means no shift. Writers replace it atomically.

As a CLI (run with /usr/bin/python3):
    timeshift.py get FILE                  print the shifted now (epoch seconds)
    timeshift.py set FILE --now-epoch N    make the shifted now read N
    timeshift.py set FILE --now 2024-03-05T10:15:00 [--tz Europe/Berlin]
    timeshift.py set FILE --offset NS      store a raw offset
"""
import argparse
import datetime
import os
import sys
import tempfile
import time
import zoneinfo

NS_PER_SEC = 1_000_000_000


def ensure_unshifted():
    """Refuses to compute offsets from a clock that is itself shifted."""
    with open("/proc/self/maps") as maps:
        if "daywheel_timeshift" in maps.read():
            sys.exit("this helper must not run with libdaywheel_timeshift preloaded")


def real_now_ns():
    return time.clock_gettime_ns(time.CLOCK_REALTIME)


def read_offset(path):
    try:
        with open(path) as f:
            text = f.read().strip()
    except FileNotFoundError:
        return 0
    return int(text) if text else 0


def write_offset(path, offset_ns):
    folder = os.path.dirname(os.path.abspath(path))
    fd, tmp = tempfile.mkstemp(dir=folder, prefix=os.path.basename(path) + ".")
    try:
        with os.fdopen(fd, "w") as f:
            f.write(f"{int(offset_ns)}\n")
        os.chmod(tmp, 0o644)
        os.replace(tmp, path)
    except BaseException:
        os.unlink(tmp)
        raise


def shifted_now_ns(path):
    """What a shim-loaded process reads from CLOCK_REALTIME right now."""
    return real_now_ns() + read_offset(path)


def set_now_ns(path, wanted_ns):
    """Moves the fake clock so that it reads wanted_ns (epoch nanoseconds) now."""
    write_offset(path, wanted_ns - real_now_ns())


def parse_when(text, tz=None):
    """Epoch nanoseconds for an ISO date-time; without an explicit UTC offset it
    is read as local time in tz (an IANA name), else in TZ, else the system zone."""
    when = datetime.datetime.fromisoformat(text.replace("Z", "+00:00"))
    if when.tzinfo is None:
        zone = tz or os.environ.get("TZ", "").lstrip(":")
        when = when.replace(tzinfo=zoneinfo.ZoneInfo(zone)) if zone else when.astimezone()
    delta = when - datetime.datetime(1970, 1, 1, tzinfo=datetime.timezone.utc)
    return (delta.days * 86400 + delta.seconds) * NS_PER_SEC + delta.microseconds * 1000


def main(argv=None):
    parser = argparse.ArgumentParser(description="Read or move a Daywheel fake clock.")
    sub = parser.add_subparsers(dest="command", required=True)
    get = sub.add_parser("get", help="print the shifted now in epoch seconds")
    get.add_argument("file")
    put = sub.add_parser("set", help="move the shifted now")
    put.add_argument("file")
    what = put.add_mutually_exclusive_group(required=True)
    what.add_argument("--now", help="ISO date-time, local to --tz unless it has an offset")
    what.add_argument("--now-epoch", type=float, help="epoch seconds")
    what.add_argument("--offset", type=int, help="raw offset in nanoseconds")
    put.add_argument("--tz", help="IANA zone for --now (default: TZ, else the system zone)")
    args = parser.parse_args(argv)

    ensure_unshifted()
    if args.command == "get":
        print(f"{shifted_now_ns(args.file) / NS_PER_SEC:.3f}")
    elif args.offset is not None:
        write_offset(args.file, args.offset)
    elif args.now_epoch is not None:
        set_now_ns(args.file, round(args.now_epoch * NS_PER_SEC))
    else:
        set_now_ns(args.file, parse_when(args.now, args.tz))
    return 0


if __name__ == "__main__":
    sys.exit(main())
