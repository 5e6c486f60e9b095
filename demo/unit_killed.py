#!/usr/bin/python3
"""A fader unit killed in the middle of a touch.

Runs inside the network namespace that extension/net/tests/in-veth-namespace.sh makes.
studio-host pumps itself (--run) with the console extension and the demonstration's mixer;
the simulated workgroup program announces one fader unit, which joins and touches its first
strip. The unit is then killed (SIGKILL) with the edit open. The host must say within 1 s that
the unit closed its connection, while the unit's session stays until the idle watch; a
re-announcement of the unit meanwhile must be refused with its reason in words; and the idle
watch must then end the unit's session and the open edit. Exits 0 when all of that was seen.
"""

import argparse
import os
import signal
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "extension", "net", "tests"))
from veth_session import VethSession  # noqa: E402

UNIT_KEY = "0x0011223344550030"
ROLE = 64
# How soon after the kill the host must say that the unit closed its connection.
CLOSE_REPORT_LIMIT = 1.0
# The idle watch gives a unit up 12 s after it last spoke; the session's own ticks add a
# little.
IDLE_WATCH_LIMIT = 16.0


def main():
    parser = argparse.ArgumentParser()
    for program in ("studio-host", "deskbridge", "wgsim", "faderunit"):
        parser.add_argument("--" + program, required=True)
    args = parser.parse_args()
    session = VethSession("unit-killed-")
    host_out = session.host_out
    unit_commands = session.path("unit.commands")
    with open(unit_commands, "w") as commands:
        commands.write("await picture 15\ntouch 0\nmove 0 700\nwait 60000\n")
    try:
        session.start_host_and_workgroup(args)
        session.tell_workgroup(b"await answer 1/1\nannounce %s %d\n" % (UNIT_KEY.encode(), ROLE))
        address, port = session.joined()
        unit = session.start([args.faderunit, "--daw", address, "--daw-port", port, "--commands", unit_commands,
                              "--record", session.path("unit.txt")])
        if not session.expect("the touch begins an edit", host_out, r"edit begin Mixer/Kick/volume$"):
            raise RuntimeError("the unit's touch began no edit")
        session.expect("the move sets the volume", host_out, r"value Mixer/Kick/volume = ")
        # What the host says from here on comes after the kill.
        seen = os.path.getsize(host_out)
        session.let_end(unit)
        unit.send_signal(signal.SIGKILL)
        killed = time.monotonic()
        unit.wait()
        closed = session.expect("the host says at once that the unit closed its connection", host_out,
                                r"the unit of role %d \(key %016x\) closed its connection of port bit \d+; its session"
                                r" ends at the idle watch" % (ROLE, int(UNIT_KEY, 16)), CLOSE_REPORT_LIMIT, seen)
        if closed:
            print("the host said %.3f s after the kill: %s" % (time.monotonic() - killed, closed[0]))
        session.tell_workgroup(b"announce %s %d\n" % (UNIT_KEY.encode(), ROLE))
        refused = session.expect("the re-announcement is refused with its reason in words", session.wg_record,
                                 r"answer 1/9 result=a122 port=0 key=\S+ \(refused: [a-z ,]+\)$")
        if refused:
            print("the workgroup program recorded: " + refused[0])
        ended = session.expect("the idle watch ends the open edit", host_out, r"edit end Mixer/Kick/volume$",
                               IDLE_WATCH_LIMIT, seen)
        if ended:
            print("the edit ended %.1f s after the kill" % (time.monotonic() - killed))
    finally:
        session.stop()
    return session.finish()


if __name__ == "__main__":
    sys.exit(main())
