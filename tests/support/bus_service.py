"""What the test services on the private bus share: the bus they may use, the
end of their main loop, the ready file test_system.py waits for, and D-Bus
values written as JSON for their logs. Run with /usr/bin/python3."""
import os
import signal
import sys

import dbus
import dbus.mainloop.glib
from gi.repository import GLib


def test_bus():
    """A connection to the bus named by DBUS_SYSTEM_BUS_ADDRESS, never the machine's own."""
    address = os.environ.get("DBUS_SYSTEM_BUS_ADDRESS")
    if not address:
        sys.exit("DBUS_SYSTEM_BUS_ADDRESS is not set; refusing to use the real system bus")
    dbus.mainloop.glib.DBusGMainLoop(set_as_default=True)
    return dbus.bus.BusConnection(address)


def run(conn, ready_file=None):
    """Serves until SIGTERM, SIGINT or the bus going away; writes ready_file first."""
    loop = GLib.MainLoop()
    conn.call_on_disconnection(lambda _conn: loop.quit())
    for sig in (signal.SIGTERM, signal.SIGINT):
        GLib.unix_signal_add(GLib.PRIORITY_HIGH, sig, lambda: loop.quit() or GLib.SOURCE_REMOVE)
    if ready_file:
        write_ready(ready_file)
    loop.run()
    return 0


def write_ready(path):
    tmp = path + ".tmp"
    with open(tmp, "w") as f:
        f.write(f"{os.getpid()}\n")
    os.replace(tmp, path)


def plain(value):
    """A D-Bus value as JSON can hold it."""
    if isinstance(value, (dbus.Boolean, bool)):
        return bool(value)
    if isinstance(value, int):
        return int(value)
    if isinstance(value, float):
        return float(value)
    if isinstance(value, str):
        return str(value)
    if isinstance(value, dict):
        return {str(k): plain(v) for k, v in value.items()}
    if isinstance(value, (list, tuple)):
        return [plain(v) for v in value]
    return repr(value)
