#!/usr/bin/python3
"""Stand-in for systemd's manager (org.freedesktop.systemd1) on a private test bus.

The real systemd-timedated asks the manager for the state of its NTP unit before
every SetTime and SetNTP, and SetNTP starts or stops and enables or disables that
unit. systemd cannot run here as PID 1, so this answers those calls as the real
manager does (org.freedesktop.systemd1(5)): unit objects with their properties,
jobs announced by JobNew and ended by JobRemoved, unit file enablement that the
next Reload makes visible. Nothing is started, stopped or written on the machine.

It also listens in on the bus (eavesdropping, allowed by test_bus.conf) to record
the calls made to timedated and polkit with their answers. timedated asks this
manager for the unit state before it answers a SetTime, so a SetTime is always on
record before its caller has the answer.

Needs DBUS_SYSTEM_BUS_ADDRESS (it refuses to touch a real system bus).
Run with /usr/bin/python3 and without the shim preloaded.
"""
import argparse
import inspect
import json
import os
import re
import sys

import dbus
import dbus.lowlevel
import dbus.service
from gi.repository import GLib

import bus_service

NAME = "org.freedesktop.systemd1"
MANAGER_PATH = "/org/freedesktop/systemd1"
MANAGER = "org.freedesktop.systemd1.Manager"
UNIT_IFACE = "org.freedesktop.systemd1.Unit"
SERVICE_IFACE = "org.freedesktop.systemd1.Service"
UNIT_PREFIX = MANAGER_PATH + "/unit"
JOB_PREFIX = MANAGER_PATH + "/job/"
PROPERTIES = "org.freedesktop.DBus.Properties"
CONTROL = "io.github.daywheel.test.Systemd1"  # what a test uses to set the scene; never logged
NO_SUCH_UNIT = "org.freedesktop.systemd1.NoSuchUnit"
INVALID_ARGS = "org.freedesktop.DBus.Error.InvalidArgs"
JOB_MODES = ("replace", "fail", "isolate", "ignore-dependencies", "ignore-requirements", "flush",
             "replace-irreversibly", "triggering")
SUB_STATE = {"active": "running", "inactive": "dead", "failed": "failed", "activating": "start",
             "deactivating": "stop"}
WATCHED = ("org.freedesktop.timedate1", "org.freedesktop.PolicyKit1.Authority")


def dbus_error(name, message):
    return dbus.exceptions.DBusException(message, name=name)


def unit_path(name):
    """The object path systemd gives a unit: bytes other than [A-Za-z0-9] (and a leading digit) as _xx."""
    label = "".join(c if c.isascii() and (c.isalpha() or (c.isdigit() and i > 0)) else "_%02x" % ord(c)
                    for i, c in enumerate(name))
    return f"{UNIT_PREFIX}/{label or '_'}"


def logged(interface, in_signature, out_signature):
    """A method of the manager's: logged with its error, if any, before the answer; a call
    with other argument types gets InvalidArgs, as from sd-bus. The method is given the
    call's sender and path first."""
    def decorate(func):
        def handler(self, *args, message):
            return self.answer(message, in_signature, args,
                               lambda: func(self, message.get_sender(), message.get_path(), *args))
        handler.__name__ = func.__name__  # the member name
        # dbus-python takes the argument names (for introspection, which clients such as
        # QDBusInterface read) from the parameters; it hands on whatever arguments were
        # sent, to be checked here.
        names = ["self", *list(inspect.signature(func).parameters)[3:], "message"]
        handler.__signature__ = inspect.Signature(
            [inspect.Parameter(name, inspect.Parameter.POSITIONAL_OR_KEYWORD) for name in names])
        return dbus.service.method(interface, in_signature=in_signature, out_signature=out_signature,
                                   message_keyword="message")(handler)
    return decorate


def append_line(path, record):
    if path:
        with open(path, "a") as f:
            f.write(json.dumps(record) + "\n")


class Unit:
    def __init__(self, name, loaded, active_state="inactive", unit_file_state="disabled"):
        self.name = name
        self.path = unit_path(name)
        self.loaded = loaded
        self.active_state = active_state if loaded else "inactive"
        # What the manager reports is what it read at the last reload; enabling
        # or disabling changes the files on disk only.
        self.unit_file_state = unit_file_state if loaded else ""
        self.unit_file_state_on_disk = self.unit_file_state
        self.job = None

    def properties(self, interface):
        unit = {
            "Id": dbus.String(self.name),
            "Names": dbus.Array([self.name], signature="s"),
            "Description": dbus.String("Network Time Synchronization" if self.loaded else self.name),
            "LoadState": dbus.String("loaded" if self.loaded else "not-found"),
            "ActiveState": dbus.String(self.active_state),
            "SubState": dbus.String(SUB_STATE.get(self.active_state, self.active_state)),
            "FragmentPath": dbus.String(f"/lib/systemd/system/{self.name}" if self.loaded else ""),
            "UnitFileState": dbus.String(self.unit_file_state),
            "UnitFilePreset": dbus.String("enabled" if self.loaded else ""),
            "Job": dbus.Struct((dbus.UInt32(self.job.id), dbus.ObjectPath(self.job.path)) if self.job
                               else (dbus.UInt32(0), dbus.ObjectPath("/")), signature="uo"),
        }
        service = {"Type": dbus.String("notify" if self.loaded else "simple"),
                   "Result": dbus.String("success")}
        has_service = self.name.endswith(".service")
        if interface == "":
            return {**unit, **service} if has_service else unit
        if interface == UNIT_IFACE:
            return unit
        if interface == SERVICE_IFACE and has_service:
            return service
        raise dbus_error("org.freedesktop.DBus.Error.UnknownInterface", f"Unknown interface '{interface}'.")

    def symlink(self):
        """The link enabling makes and its target ([Install] WantedBy=sysinit.target)."""
        return f"/etc/systemd/system/sysinit.target.wants/{self.name}", f"/lib/systemd/system/{self.name}"


class Job:
    def __init__(self, job_id, unit, job_type, requester):
        self.id = job_id
        self.path = f"{JOB_PREFIX}{job_id}"
        self.unit = unit
        self.type = job_type
        self.requester = requester


class Manager(dbus.service.Object):
    def __init__(self, conn, args):
        super().__init__(conn, MANAGER_PATH)
        self.conn = conn
        self.args = args
        self.units = {args.unit: Unit(args.unit, True, args.active_state, args.unit_file_state)}
        self.subscribers = set()
        self.next_job = 1
        self.jobs_held = args.hold_jobs
        self.held = []
        self.unit_objects = UnitObjects(conn, self)
        conn.add_signal_receiver(self.name_owner_changed, "NameOwnerChanged", "org.freedesktop.DBus",
                                 "org.freedesktop.DBus", "/org/freedesktop/DBus")

    # -- bookkeeping

    def answer(self, message, signature, args, work):
        record = {"sender": message.get_sender(), "path": message.get_path(), "member": message.get_member(),
                  "args": bus_service.plain(list(args)), "error": None}
        try:
            if message.get_signature() != signature:
                raise dbus_error(INVALID_ARGS, f"Invalid arguments '{message.get_signature()}' to call "
                                               f"{message.get_interface()}.{message.get_member()}(), "
                                               f"expecting '{signature}'.")
            result = work()
        except dbus.exceptions.DBusException as e:
            record["error"] = e.get_dbus_name()
            raise
        finally:
            append_line(self.args.log, record)
        return result

    def unit(self, name, load=True):
        if name not in self.units:
            if not load:
                raise dbus_error(NO_SUCH_UNIT, f"Unit {name} not loaded.")
            self.units[name] = Unit(name, False)
        return self.units[name]

    def loaded_unit(self, name):
        unit = self.unit(name)
        if not unit.loaded:
            raise dbus_error(NO_SUCH_UNIT, f"Unit {name} not found.")
        return unit

    def name_owner_changed(self, name, _old, new):
        if not new:
            self.subscribers.discard(str(name))

    def broadcast_to(self, requester=None):
        # The manager sends most signals only while someone is subscribed; a job's
        # signals also go out while the client that asked for the job is connected.
        if self.subscribers:
            return True
        return requester is not None and self.conn.name_has_owner(requester)

    def set_state(self, unit, active_state):
        if unit.active_state == active_state:
            return
        unit.active_state = active_state
        if self.broadcast_to():
            self.unit_objects.PropertiesChanged(
                UNIT_IFACE, {"ActiveState": active_state, "SubState": SUB_STATE.get(active_state, active_state)},
                dbus.Array([], signature="s"), rel=unit.path[len(UNIT_PREFIX):])

    # -- jobs

    def enqueue(self, unit, job_type, mode, sender):
        if mode not in JOB_MODES or (job_type == "stop" and mode == "isolate"):
            raise dbus_error(INVALID_ARGS, f"Job mode {mode} invalid.")
        if unit.job:
            self.finish(unit.job, "canceled")
        job = Job(self.next_job, unit, job_type, str(sender))
        self.next_job += 1
        unit.job = job
        # The reply with the job path goes out first, then JobNew, then the job runs.
        GLib.idle_add(self.announce, job)
        return dbus.ObjectPath(job.path)

    def announce(self, job):
        if job.unit.job is job:
            if self.broadcast_to(job.requester):
                self.JobNew(dbus.UInt32(job.id), dbus.ObjectPath(job.path), job.unit.name)
            if self.jobs_held:
                self.held.append(job)
            else:
                GLib.idle_add(self.run_job, job)
        return GLib.SOURCE_REMOVE

    def run_job(self, job):
        if job.unit.job is job:
            self.set_state(job.unit, "active" if job.type == "start" else "inactive")
            self.finish(job, "done")
        return GLib.SOURCE_REMOVE

    def finish(self, job, result):
        job.unit.job = None
        if self.broadcast_to(job.requester):
            self.JobRemoved(dbus.UInt32(job.id), dbus.ObjectPath(job.path), job.unit.name, result)

    # -- org.freedesktop.systemd1.Manager

    @logged(MANAGER, "s", "o")
    def GetUnit(self, _sender, _path, name):
        return dbus.ObjectPath(self.unit(name, load=False).path)

    @logged(MANAGER, "s", "o")
    def LoadUnit(self, _sender, _path, name):
        return dbus.ObjectPath(self.unit(name).path)

    @logged(MANAGER, "ss", "o")
    def StartUnit(self, sender, _path, name, mode):
        return self.enqueue(self.loaded_unit(name), "start", mode, sender)

    @logged(MANAGER, "ss", "o")
    def StopUnit(self, sender, _path, name, mode):
        # Stopping a unit that has no file works, as with systemctl stop.
        return self.enqueue(self.unit(name), "stop", mode, sender)

    @logged(MANAGER, "as", "a(ssssssouso)")
    def ListUnitsByNames(self, _sender, _path, names):
        rows = []
        for name in names:
            unit = self.unit(name)
            props = unit.properties(UNIT_IFACE)
            job_id, job_path = props["Job"]
            rows.append((name, props["Description"], props["LoadState"], props["ActiveState"], props["SubState"],
                         "", dbus.ObjectPath(unit.path), job_id, unit.job.type if unit.job else "", job_path))
        return dbus.Array(rows, signature="(ssssssouso)")

    @logged(MANAGER, "asbb", "ba(sss)")
    def EnableUnitFiles(self, _sender, _path, files, runtime, _force):
        state = "enabled-runtime" if runtime else "enabled"
        changes = []
        for name in files:
            unit = self.unit_file(name)
            if unit.unit_file_state_on_disk != state:
                unit.unit_file_state_on_disk = state
                link, target = unit.symlink()
                changes.append(("symlink", self.runtime_path(link, runtime), target))
        self.files_changed(changes)
        return True, dbus.Array(changes, signature="(sss)")

    @logged(MANAGER, "asb", "a(sss)")
    def DisableUnitFiles(self, _sender, _path, files, _runtime):
        changes = []
        for name in files:
            unit = self.unit_file(name)
            if unit.unit_file_state_on_disk.startswith("enabled"):
                link, _ = unit.symlink()
                linked_at_runtime = unit.unit_file_state_on_disk == "enabled-runtime"
                unit.unit_file_state_on_disk = "disabled"
                changes.append(("unlink", self.runtime_path(link, linked_at_runtime), ""))
        self.files_changed(changes)
        return dbus.Array(changes, signature="(sss)")

    @logged(MANAGER, "", "")
    def Reload(self, _sender, _path):
        if self.broadcast_to():
            self.Reloading(True)
        for unit in self.units.values():
            unit.unit_file_state = unit.unit_file_state_on_disk
        if self.broadcast_to():
            self.Reloading(False)

    @logged(MANAGER, "", "")
    def Subscribe(self, sender, _path):
        if sender in self.subscribers:
            raise dbus_error("org.freedesktop.systemd1.AlreadySubscribed", "Client is already subscribed.")
        self.subscribers.add(sender)

    @logged(MANAGER, "", "")
    def Unsubscribe(self, sender, _path):
        if sender not in self.subscribers:
            raise dbus_error("org.freedesktop.systemd1.NotSubscribed", "Client is not subscribed.")
        self.subscribers.discard(sender)

    def unit_file(self, name):
        unit = self.unit(os.path.basename(name))
        if not unit.loaded:
            raise dbus_error(NO_SUCH_UNIT, f"Unit file {name} does not exist.")
        return unit

    @staticmethod
    def runtime_path(link, runtime):
        return link.replace("/etc/systemd/system/", "/run/systemd/system/", 1) if runtime else link

    def files_changed(self, changes):
        if changes and self.broadcast_to():
            self.UnitFilesChanged()

    @dbus.service.signal(MANAGER, signature="uos")
    def JobNew(self, job_id, job, unit):
        pass

    @dbus.service.signal(MANAGER, signature="uoss")
    def JobRemoved(self, job_id, job, unit, result):
        pass

    @dbus.service.signal(MANAGER, signature="")
    def UnitFilesChanged(self):
        pass

    @dbus.service.signal(MANAGER, signature="b")
    def Reloading(self, active):
        pass

    # -- what tests use to set the scene

    @dbus.service.method(CONTROL, in_signature="sss", out_signature="")
    def SetUnitState(self, name, active_state, unit_file_state):
        """Puts a unit in a state, as if the administrator had started/enabled it beforehand."""
        unit = self.loaded_unit(name)
        if active_state:
            self.set_state(unit, str(active_state))
        if unit_file_state:
            unit.unit_file_state = unit.unit_file_state_on_disk = str(unit_file_state)

    @dbus.service.method(CONTROL, in_signature="b", out_signature="")
    def HoldJobs(self, hold):
        """While held, queued jobs wait (as a slow unit's would); letting go runs them in order."""
        self.jobs_held = bool(hold)
        if not hold:
            for job in self.held:
                GLib.idle_add(self.run_job, job)
            self.held = []

    @dbus.service.method(CONTROL, in_signature="s", out_signature="a{sv}")
    def UnitState(self, name):
        return dbus.Dictionary(self.unit(name).properties(UNIT_IFACE), signature="sv")

    @dbus.service.method(CONTROL, in_signature="", out_signature="")
    def Sync(self):
        """Answered in turn: whatever this process overheard before the call is on record."""

    # -- eavesdropping on the calls to timedated and polkit

    def listen_in(self):
        for rule in [f"type='method_call',interface='{iface}'" for iface in WATCHED] + \
                ["type='method_return'", "type='error'"]:
            self.conn.add_match_string(rule + ",eavesdrop='true'")
        self.conn.add_message_filter(self.overheard)
        self.pending = set()

    def overheard(self, _conn, message):
        destination = message.get_destination()
        if destination in (None, self.conn.get_unique_name(), NAME):
            return dbus.lowlevel.HANDLER_RESULT_NOT_YET_HANDLED
        # Addressed to someone else: recorded and kept from this process's own
        # dispatch, which would answer an unknown method call with an error.
        if isinstance(message, dbus.lowlevel.MethodCallMessage):
            if message.get_interface() in WATCHED:
                self.record_call(message)
        elif (destination, message.get_reply_serial()) in self.pending:
            self.pending.discard((destination, message.get_reply_serial()))
            record = {"type": "error" if isinstance(message, dbus.lowlevel.ErrorMessage) else "return",
                      "sender": message.get_sender(), "destination": destination,
                      "reply_serial": message.get_reply_serial(), "args": bus_service.plain(message.get_args_list())}
            if record["type"] == "error":
                record["error"] = message.get_error_name()
            append_line(self.args.bus_log, record)
        return dbus.lowlevel.HANDLER_RESULT_HANDLED

    def record_call(self, message):
        args = message.get_args_list()
        if not message.get_no_reply():
            self.pending.add((message.get_sender(), message.get_serial()))
        append_line(self.args.bus_log, {
            "type": "call", "sender": message.get_sender(), "serial": message.get_serial(),
            "destination": message.get_destination(), "interface": message.get_interface(),
            "member": message.get_member(), "signature": message.get_signature(), "args": bus_service.plain(args),
            # The message's own leave to prompt, which systemd takes as interactive as the argument.
            "allow_interactive": bool(message.get_allow_interactive_authorization())})
        if (message.get_interface(), message.get_member(), message.get_signature()) == (WATCHED[0], "SetTime", "xbb"):
            append_line(self.args.settime_log, {"usec_utc": int(args[0]), "relative": bool(args[1]),
                                                "interactive": bool(args[2])})


class UnitObjects(dbus.service.FallbackObject):
    """Every path under .../unit: a unit, loaded on first use as systemd does."""

    def __init__(self, conn, manager):
        super().__init__(conn, UNIT_PREFIX)
        self.manager = manager
        self.answer = manager.answer

    def unit(self, path):
        label = path[len(UNIT_PREFIX) + 1:]
        name = re.sub("_([0-9a-f]{2})", lambda m: chr(int(m.group(1), 16)), label)
        if not name or "/" in label or unit_path(name) != path:
            raise dbus_error("org.freedesktop.DBus.Error.UnknownObject", f"Unknown object '{path}'.")
        return self.manager.unit(name)

    @dbus.service.signal(PROPERTIES, signature="sa{sv}as", rel_path_keyword="rel")
    def PropertiesChanged(self, interface, changed, invalidated, rel=None):
        pass

    @logged(PROPERTIES, "s", "a{sv}")
    def GetAll(self, _sender, path, interface):
        return dbus.Dictionary(self.unit(path).properties(interface), signature="sv")

    @logged(PROPERTIES, "ss", "v")
    def Get(self, _sender, path, interface, name):
        props = self.unit(path).properties(interface)
        if name not in props:
            raise dbus_error("org.freedesktop.DBus.Error.UnknownProperty", f"Unknown property '{name}'.")
        return props[name]

    @logged(PROPERTIES, "ssv", "")
    def Set(self, _sender, path, interface, name, _value):
        self.unit(path).properties(interface)
        raise dbus_error("org.freedesktop.DBus.Error.PropertyReadOnly", f"Property '{name}' is not writable.")


def parse_args(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--unit", default="systemd-timesyncd.service", help="the NTP unit, loaded from the start")
    parser.add_argument("--active-state", default="inactive", choices=sorted(SUB_STATE),
                        help="the unit's ActiveState at start")
    parser.add_argument("--unit-file-state", default="disabled",
                        choices=["enabled", "enabled-runtime", "disabled", "masked", "static"],
                        help="the unit's UnitFileState at start")
    parser.add_argument("--hold-jobs", action="store_true",
                        help="queued jobs wait until a test lets them go (HoldJobs false)")
    parser.add_argument("--log", help="append one JSON line per call this manager answers")
    parser.add_argument("--bus-log", help="append the calls to timedated and polkit and their answers (JSON lines)")
    parser.add_argument("--settime-log", help="append one JSON line per SetTime sent to timedated")
    parser.add_argument("--ready-file", help="created once the bus name is owned")
    return parser.parse_args(argv)


def main(argv=None):
    args = parse_args(argv)
    conn = bus_service.test_bus()
    manager = Manager(conn, args)
    manager.listen_in()
    name = dbus.service.BusName(NAME, conn, do_not_queue=True)  # noqa: F841 (owned while referenced)
    return bus_service.run(conn, args.ready_file)


if __name__ == "__main__":
    sys.exit(main())
