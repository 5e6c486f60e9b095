#!/usr/bin/python3
"""A fader unit killed in the middle of a touch.

Runs inside the network namespace that extension/net/tests/in-veth-namespace.sh makes.
studio-host pumps itself (--run) with the console extension and the demonstration's mixer;
the simulated workgroup program announces one fader unit, which joins and touches its first
strip; another program holds the host's first port, which the host's record must name with the
port taken instead. The unit is then killed (SIGKILL) with the edit open. The host's record must
say at once (within a few seconds on a loaded machine) that the fader unit closed its
connection, and the host end the unit's session, and with it the open edit, well before the
idle watch would (12 s after the unit last spoke); a
re-announcement of the unit must then be taken, so that the unit can come back at once, and the
unit that comes back is sent every strip's picture again. Exits 0 when all of that was seen.
"""

import argparse
import os
import re
import signal
import socket
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "extension", "net", "tests"))
from veth_session import VethSession  # noqa: E402

UNIT_KEY = "0x0011223344550030"
ROLE = 64
# How soon after the kill the host must say that the unit closed its connection: at once (a
# quiet machine takes a few milliseconds), with room for two test runs side by side on two
# cores, well short of the idle watch's 12 s.
CLOSE_REPORT_LIMIT = 4.0
# How soon after the kill the unit's session and its open edit must end: the connection's
# next tick, with the same room, well short of the idle watch's 12 s.
SESSION_END_LIMIT = 8.0
# The host's first port, which another program holds here.
FIRST_PORT = 51000
# A line of the host's record as it prints it: its time, then the line.
RECORD_LINE = r"^\d+\.\d+ "


def text_after(path, offset):
    """The file's text past offset."""
    with open(path, errors="replace") as text:
        text.seek(offset)
        return text.read()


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
    other = socket.socket(socket.AF_INET6, socket.SOCK_STREAM)
    try:
        other.bind(("::", FIRST_PORT))
        other.listen(1)
        session.start_host_and_workgroup(args)
        session.expect("the host's record names the busy port and the port taken instead", host_out,
                       RECORD_LINE + r"log deskbridge: port %d of \S+ is busy outside this host's sessions; this session"
                       r" listens on port %d instead$" % (FIRST_PORT, FIRST_PORT + 1))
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
        closed = session.expect("the host's record says at once that the fader unit closed its connection",
                                host_out, RECORD_LINE + r"log deskbridge: link ended: port role \d+ of the fader unit of"
                                r" role %d \(key %016x\), remote-control session: the unit closed the connection; the"
                                r" unit's ports in the session close now$" % (ROLE, int(UNIT_KEY, 16)),
                                CLOSE_REPORT_LIMIT, seen)
        if closed:
            print("the host said %.3f s after the kill: %s" % (time.monotonic() - killed, closed[0]))
        ended = session.expect("the unit's session ends with the open edit at once", host_out,
                               r"edit end Mixer/Kick/volume$", SESSION_END_LIMIT, seen)
        if ended:
            print("the edit ended %.1f s after the kill" % (time.monotonic() - killed))
        answers = os.path.getsize(session.wg_record)
        session.tell_workgroup(b"announce %s %d\n" % (UNIT_KEY.encode(), ROLE))
        taken = session.expect("the re-announcement is taken", session.wg_record,
                               r"answer 1/9 result=0000 port=(\d+) key=%016x" % int(UNIT_KEY, 16), after=answers)
        if not taken:
            # What the workgroup program and the host said since, to tell a refusal from silence.
            raise RuntimeError("the unit was not taken again; the workgroup program recorded since:\n%s\nthe host"
                               " said since the kill:\n%s" % (text_after(session.wg_record, answers),
                                                                text_after(host_out, seen)))
        print("the workgroup program recorded: " + taken[0])
        # The unit that comes back is blank: the host sends it every strip's picture again.
        record = session.path("unit-again.txt")
        with open(unit_commands, "w") as commands:
            commands.write("await picture 15\n")
        again = subprocess.run([args.faderunit, "--daw", address, "--daw-port", taken[1], "--commands", unit_commands,
                                "--record", record], timeout=60)
        if again.returncode != 0:
            session.failures.append("the unit that came back was sent its strips' pictures (exit %d)"
                                    % again.returncode)
        pictures = {int(strip) for strip in re.findall(r"picture strip (\d+) ", open(record, errors="replace").read())}
        if pictures != set(range(16)):
            session.failures.append("every strip's picture sent to the unit that came back (%s)" % sorted(pictures))
    finally:
        session.stop()
        other.close()
    return session.finish()


if __name__ == "__main__":
    sys.exit(main())
