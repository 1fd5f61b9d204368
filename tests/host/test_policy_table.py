#!/usr/bin/python3
"""Who may set the clock is what the site's polkit rules say, and the program
neither widens nor narrows it: each row runs the program's way of setting the
clock (clock_setting_driver, the window on the host clock) and timedated alone
(timedated_alone.py), each as nobody with a polkit agent of its own, each in a
test system of its own with Debian's polkitd and timedated and the row's rule in
/etc/polkit-1/rules.d of polkitd's own mount namespace. The clock and automatic
time after, and the reason the program gives, must be timedated's alone; the
prompts are the program's fewest.

    /usr/bin/python3 tests/host/test_policy_table.py --driver build/tests/host/clock_setting_driver \\
        --shim build/tests/support/libdaywheel_timeshift.so

Needs root, as the real services do.
"""
import argparse
import concurrent.futures
import datetime
import json
import os
import subprocess
import sys
import unittest
import zoneinfo

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True  # leave no __pycache__ in the source tree
sys.path.insert(0, os.path.join(HERE, os.pardir, "support"))
import test_system  # noqa: E402
import timeshift  # noqa: E402
from test_system import TestSystem  # noqa: E402

DRIVER = SHIM = None
NOW, TZ = "2024-03-05T10:15:00", "Europe/Berlin"
NOBODY = ["/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups", "--"]
# Longer than timedated's own wait for polkit (25 s), as the program's is.
DRIVER_TIMEOUT_MS = 40_000
ROW_TIMEOUT = 150

TIMEDATE = "org.freedesktop.timedate1."
SET_TIME, SET_NTP = TIMEDATE + "set-time", TIMEDATE + "set-ntp"


def rule(result):
    return ('polkit.addRule(function(action, subject) {\n'
            f'    if (action.id.indexOf("{TIMEDATE}") == 0)\n        return polkit.Result.{result};\n}});\n')


RULES = {
    "no rule": None,  # systemd's defaults: auth_admin_keep
    "NO": rule("NO"),
    "YES": rule("YES"),
    "AUTH_ADMIN": rule("AUTH_ADMIN"),
    "AUTH_ADMIN_KEEP": rule("AUTH_ADMIN_KEEP"),
}

NOT_CHANGED = "The system clock was not changed: "
NOT_AUTHORISED = NOT_CHANGED + "you are not authorised to change it."
TURNED_OFF = ("The clock is set, and automatic time synchronisation is now off.\n\nTo turn it on again, use the "
              "system's date and time settings, or run: timedatectl set-ntp true")
NOT_TURNED_OFF = "the system did not turn automatic time synchronisation off in time, and it is still on."
# What the program says for what timedated answered: the words for each error.
WORDS = {
    None: None,
    "org.freedesktop.DBus.Error.AccessDenied": "you are not authorised to change it.",
    "org.freedesktop.DBus.Error.InteractiveAuthorizationRequired": "you are not authorised to change it.",
    # timedated's own wait for polkit's prompt ran out; or, where the program asked polkit
    # beforehand, its own wait did.
    "org.freedesktop.DBus.Error.NoReply": ("the system's time service did not answer in time.",
                                           "the request for authorisation had no answer in time.", NOT_TURNED_OFF),
}

# The program's prompts, whether the clock is set and NTP on after, and the program's
# message, for each rule and agent; by what is set: "date", "time" (automatic time off)
# or "turn off" ("Set the time" with automatic time on, and "Turn off and set").
SET, KEPT = True, False
APPROVES = {  # rule: (prompts, prompts when turning off)
    "no rule": (1, 1), "AUTH_ADMIN_KEEP": (1, 1), "AUTH_ADMIN": (1, 2), "YES": (0, 0), "NO": (0, 0),
}


def expected(action, rule_name, agent):
    """(prompts, clock set, NTP on after, message) for the program."""
    turning_off = action == "turn off"
    ntp_before = turning_off
    if rule_name == "YES":
        return 0, SET, False, TURNED_OFF if turning_off else None
    if rule_name == "NO":
        return 0, KEPT, ntp_before, NOT_AUTHORISED
    prompts = APPROVES[rule_name][turning_off]
    if agent in ("approve", "slow"):
        return prompts, SET, False, TURNED_OFF if turning_off else None
    if agent == "deny":
        return 1, KEPT, ntp_before, NOT_AUTHORISED
    # hold: the prompt stays until the one who asked gives up on it
    if turning_off and rule_name != "AUTH_ADMIN":
        return 1, KEPT, True, NOT_CHANGED + "the request for authorisation had no answer in time."
    if turning_off:  # timedated's prompt for SetNTP, which it gave up on: automatic time stays on
        return 1, KEPT, True, NOT_CHANGED + NOT_TURNED_OFF
    return 1, KEPT, ntp_before, NOT_CHANGED + "the system's time service did not answer in time."


ROWS = [(action, rule_name, agent) for action in ("date", "time", "turn off") for rule_name in RULES
        for agent in ("approve", "deny", "hold")]
# A user who answers each prompt after 6 s, where each call prompts: SetNTP's prompt is
# answered after the program's old bound of 5 s for the whole step.
ROWS.append(("turn off", "AUTH_ADMIN", "slow"))


def wanted_now(action):
    """The date and time the row asks for, local to TZ (the date row keeps the time of day)."""
    if action == "date":
        return datetime.date(2005, 3, 12), None
    return datetime.date(2024, 3, 5), datetime.time(7, 30)


def clock_set(system, action):
    now = datetime.datetime.fromtimestamp(system.now_ns() / 1e9, zoneinfo.ZoneInfo(TZ))
    date, time_of_day = wanted_now(action)
    if now.date() != date:
        return False
    if time_of_day is None:
        return True
    asked = datetime.datetime.combine(date, time_of_day, zoneinfo.ZoneInfo(TZ))
    return datetime.timedelta(0) <= now - asked < datetime.timedelta(seconds=ROW_TIMEOUT)


def ntp_on(system):
    return bool(system.conn.get_object("org.freedesktop.timedate1", "/org/freedesktop/timedate1").Get(
        "org.freedesktop.timedate1", "NTP", dbus_interface="org.freedesktop.DBus.Properties"))


def attempt(action, rule_name, agent, who):
    """One attempt as nobody, by the program or by timedated alone: what came of it."""
    request = "time" if action == "turn off" else action
    with TestSystem(SHIM, now=NOW, tz=TZ, services="real", ntp=action == "turn off",
                    polkit_rules=RULES[rule_name]) as system:
        command = [DRIVER, request, str(DRIVER_TIMEOUT_MS)] if who == "program" else \
            [test_system.SYSTEM_PYTHON, os.path.join(HERE, "timedated_alone.py"), request]
        env = dict(system.env, QT_QPA_PLATFORM="offscreen", LANG="C.UTF-8", LC_ALL="C.UTF-8")
        proc, go = test_system.start_held(NOBODY + command, env=env, stdout=subprocess.PIPE,
                                          stderr=subprocess.PIPE, text=True)
        polkit_agent = system.start_agent(proc.pid, agent)
        go()
        out, err = proc.communicate(timeout=ROW_TIMEOUT)
        if proc.returncode != 0:
            raise AssertionError(f"{who} exited {proc.returncode}:\n{err}")
        return {
            "said": json.loads(out),
            "prompts": [p["action_id"] for p in polkit_agent.prompts()],
            "calls": [(c["member"], c["args"], c["answer"] and c["answer"]["error"], c["allow_interactive"])
                      for c in system.read_calls() if c["member"] in ("SetNTP", "SetTime")],
            "set": clock_set(system, action),
            "ntp": ntp_on(system),
        }


def row_results(row):
    return {who: attempt(*row, who) for who in ("program", "alone")}


class PolicyTableTest(unittest.TestCase):
    maxDiff = None

    def test_the_site_decides_and_the_program_prompts_no_more_than_timedated(self):
        with concurrent.futures.ThreadPoolExecutor(max_workers=len(ROWS)) as pool:
            results = list(pool.map(row_results, ROWS))
        print(f"\n{'what':9} {'rule':16} {'agent':8} {'prompts':>7} {'alone':>5}  set   NTP    message",
              file=sys.stderr)
        for row, result in zip(ROWS, results):
            program, alone = result["program"], result["alone"]
            messages = program["said"]["messages"]
            print(f"{row[0]:9} {row[1]:16} {row[2]:8} {len(program['prompts']):7} {len(alone['prompts']):5}  "
                  f"{'yes' if program['set'] else 'no':5} {'on' if program['ntp'] else 'off':6} "
                  f"{messages[-1].splitlines()[0] if messages else ''}", file=sys.stderr)
        for row, result in zip(ROWS, results):
            with self.subTest(what=row[0], rule=row[1], agent=row[2]):
                self.check_row(row, result["program"], result["alone"])

    def check_row(self, row, program, alone):
        action, rule_name, agent = row
        prompts, set_, ntp_after, message = expected(*row)
        detail = json.dumps({"program": program, "alone": alone}, indent=1)
        # As timedated alone decides.
        self.assertEqual((program["set"], program["ntp"]), (alone["set"], alone["ntp"]), detail)
        self.assertEqual((program["set"], program["ntp"]), (set_, ntp_after), detail)
        # The program's reason is its words for timedated's own last answer.
        last_error = alone["calls"][-1][2] if alone["calls"] else None
        # Leave to prompt, in the argument and the message's flag alike.
        for member, args, _, flag in program["calls"]:
            self.assertEqual(args[-1], flag, f"{member}'s argument and flag disagree: {detail}")
        words = WORDS[last_error] if not set_ else None
        self.assertEqual(program["said"]["messages"], [message] if message else [], detail)
        if words:
            self.assertTrue(any(message.endswith(w) for w in (words if isinstance(words, tuple) else (words,))),
                            detail)
        # Prompts: no more than timedated alone asks, and one for turning off and setting
        # where polkit keeps what it asked for.
        self.assertEqual(len(program["prompts"]), prompts, detail)
        self.assertLessEqual(len(program["prompts"]), len(alone["prompts"]), detail)
        self.assertEqual(program["said"]["questions"] != [], action == "turn off", detail)
        if action == "turn off" and program["prompts"] and rule_name != "AUTH_ADMIN":
            # Asked beforehand, about set-time itself; the calls after the question then may not prompt.
            self.assertEqual(program["prompts"], [SET_TIME], detail)
            for member, args, _, _ in program["calls"][1:]:
                self.assertFalse(args[-1], f"{member} sent interactive after the authorisation: {detail}")
        if rule_name == "AUTH_ADMIN" and action == "turn off" and agent in ("approve", "slow"):
            self.assertEqual(program["prompts"], [SET_NTP, SET_TIME], detail)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--driver", required=True)
    parser.add_argument("--shim", required=True)
    args, rest = parser.parse_known_args()
    global DRIVER, SHIM
    DRIVER, SHIM = os.path.abspath(args.driver), os.path.abspath(args.shim)
    if os.geteuid() != 0:
        print("the real services need root: skipped")
        return 0
    timeshift.ensure_unshifted()
    return 0 if unittest.main(argv=[sys.argv[0], *rest], exit=False, verbosity=2).result.wasSuccessful() else 1


if __name__ == "__main__":
    sys.exit(main())
