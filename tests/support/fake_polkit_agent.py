#!/usr/bin/python3
"""A polkit authentication agent for tests, on a private test bus.

Registers with the real polkitd for one process, as `pkttyagent --process PID`
does, and answers each BeginAuthentication as told:
  approve  reports the first identity polkit offered as authenticated
           (AuthenticationAgentResponse2, which polkitd takes from root only:
           run this as root; no password, no PAM)
  deny     ends the request without authenticating anyone, like a wrong password
  cancel   answers org.freedesktop.PolicyKit1.Error.Cancelled, like closing the dialog
  hold     leaves the request open until polkit cancels it
  later    leaves the request open until this agent gets SIGUSR1, then approves
           it (a user who types the password after a while)
  slow     approves each request --delay seconds after it came
Each request and each cancellation is one JSON line in --log, written before
the answer, so a test can count the prompts a user would have seen.

polkitd looks for an agent when the authorization check arrives, so the agent
must be registered before the process asks.

Needs DBUS_SYSTEM_BUS_ADDRESS (it refuses to touch a real system bus).
"""
import argparse
import json
import os
import signal
import sys

import dbus
import dbus.service
from gi.repository import GLib

import bus_service

AUTHORITY = "org.freedesktop.PolicyKit1"
AUTHORITY_PATH = "/org/freedesktop/PolicyKit1/Authority"
AUTHORITY_IFACE = "org.freedesktop.PolicyKit1.Authority"
AGENT_IFACE = "org.freedesktop.PolicyKit1.AuthenticationAgent"
AGENT_PATH = "/io/github/daywheel/test/AuthenticationAgent"
CANCELLED = "org.freedesktop.PolicyKit1.Error.Cancelled"
MODES = ("approve", "deny", "cancel", "hold", "later", "slow")


def process_subject(pid):
    """polkit's unix-process subject: the pid with its start time, so a reused pid is another process."""
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    start_time = int(fields[19])  # field 22 of stat(5); the two before ")" are cut off
    return dbus.Struct(("unix-process", {"pid": dbus.UInt32(pid), "start-time": dbus.UInt64(start_time)}),
                       signature="sa{sv}")


class Agent(dbus.service.Object):
    def __init__(self, conn, authority, args):
        super().__init__(conn, AGENT_PATH)
        self.authority = authority
        self.args = args
        self.held = {}
        self.later = []

    def log(self, record):
        with open(self.args.log, "a") as f:
            f.write(json.dumps(record) + "\n")

    @dbus.service.method(AGENT_IFACE, in_signature="sssa{ss}sa(sa{sv})", out_signature="",
                         async_callbacks=("reply", "error"))
    def BeginAuthentication(self, action_id, message, icon_name, details, cookie, identities, reply, error):
        self.log({"event": "begin", "action_id": str(action_id), "message": str(message), "cookie": str(cookie),
                  "details": bus_service.plain(details), "identities": bus_service.plain(identities)})
        mode = self.args.mode
        if mode == "approve":
            self.approve(cookie, identities, reply)
        elif mode == "later":
            self.later.append((cookie, identities, reply))
        elif mode == "slow":
            GLib.timeout_add(int(self.args.delay * 1000), lambda: self.approve(cookie, identities, reply))
        elif mode == "deny":
            reply()
        elif mode == "cancel":
            error(dbus.exceptions.DBusException("Authentication dialog was dismissed by the user",
                                                name=CANCELLED))
        else:
            self.held[str(cookie)] = error

    def approve(self, cookie, identities, reply):
        try:
            self.authority.AuthenticationAgentResponse2(dbus.UInt32(os.getuid()), cookie, identities[0],
                                                        dbus_interface=AUTHORITY_IFACE)
        except dbus.exceptions.DBusException as e:
            print(f"fake_polkit_agent: polkitd refused the response: {e}", file=sys.stderr)
        reply()

    def approve_later(self):
        for request in self.later:
            self.approve(*request)
        self.later = []
        return GLib.SOURCE_CONTINUE

    @dbus.service.method(AGENT_IFACE, in_signature="s", out_signature="")
    def CancelAuthentication(self, cookie):
        self.log({"event": "cancel", "cookie": str(cookie)})
        self.later = [request for request in self.later if str(request[0]) != str(cookie)]
        error = self.held.pop(str(cookie), None)
        if error:
            error(dbus.exceptions.DBusException("The request was cancelled", name=CANCELLED))


def parse_args(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--pid", type=int, required=True, help="the process to be the agent for")
    parser.add_argument("--mode", choices=MODES, default="approve", help="how to answer each request")
    parser.add_argument("--delay", type=float, default=6.0, help="in mode slow: seconds before each approval")
    parser.add_argument("--log", required=True, help="append one JSON line per request and cancellation")
    parser.add_argument("--ready-file", help="created once polkitd took the registration")
    return parser.parse_args(argv)


def main(argv=None):
    args = parse_args(argv)
    conn = bus_service.test_bus()
    authority = conn.get_object(AUTHORITY, AUTHORITY_PATH)
    agent = Agent(conn, authority, args)
    try:
        subject = process_subject(args.pid)
        authority.RegisterAuthenticationAgent(subject, os.environ.get("LANG", "C"), AGENT_PATH,
                                              dbus_interface=AUTHORITY_IFACE)
    except (OSError, dbus.exceptions.DBusException) as e:
        sys.exit(f"fake_polkit_agent: cannot register for process {args.pid}: {e}")
    GLib.unix_signal_add(GLib.PRIORITY_HIGH, signal.SIGUSR1, agent.approve_later)
    return bus_service.run(conn, args.ready_file)


if __name__ == "__main__":
    sys.exit(main())
