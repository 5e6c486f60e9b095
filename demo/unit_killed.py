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
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

UNIT_KEY = "0x0011223344550030"
ROLE = 64
STEP_TIMEOUT = 30.0
# How soon after the kill the host must say that the unit closed its connection.
CLOSE_REPORT_LIMIT = 1.0
# The idle watch gives a unit up 12 s after it last spoke; the session's own ticks add a
# little.
IDLE_WATCH_LIMIT = 16.0
POLL_PERIOD = 0.02


def wait_for(path, pattern, timeout, after=0):
    """The first match of pattern in the file beyond offset after, within timeout seconds."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        if os.path.exists(path):
            match = re.compile(pattern, re.MULTILINE).search(open(path, errors="replace").read(), after)
            if match:
                return match
        time.sleep(POLL_PERIOD)
    return None


def main():
    parser = argparse.ArgumentParser()
    for program in ("studio-host", "deskbridge", "wgsim", "faderunit"):
        parser.add_argument("--" + program, required=True)
    args = parser.parse_args()
    work = tempfile.mkdtemp(prefix="unit-killed-")
    host_out = os.path.join(work, "host.txt")
    wg_record = os.path.join(work, "wg.txt")
    wg_commands = os.path.join(work, "wg.commands")
    unit_commands = os.path.join(work, "unit.commands")
    os.mkfifo(wg_commands)
    # Held open for reading and writing, the FIFO waits for no reader.
    wg_pipe = os.open(wg_commands, os.O_RDWR)
    with open(unit_commands, "w") as commands:
        commands.write("await picture 15\ntouch 0\nmove 0 700\nwait 60000\n")
    processes = []
    failures = []

    def start(command, output=None):
        processes.append(subprocess.Popen(command, stdout=output, stderr=subprocess.STDOUT if output else None))
        return processes[-1]

    def expect(what, path, pattern, timeout=STEP_TIMEOUT, after=0):
        match = wait_for(path, pattern, timeout, after)
        if not match:
            failures.append(what)
        return match

    try:
        with open(host_out, "w") as output:
            start([args.studio_host, "--run", "--demo-mixer", args.deskbridge], output)
        start([args.wgsim, "--interface", "vB", "--role", "0", "--keepalive", "500", "--commands", wg_commands,
               "--record", wg_record])
        os.write(wg_pipe, b"await answer 1/1\nannounce %s %d\n" % (UNIT_KEY.encode(), ROLE))
        joined = wait_for(wg_record, r"connected (\S+) port=(?s:.*)answer 1/9 result=0000 port=(\d+)", STEP_TIMEOUT)
        if not joined:
            raise RuntimeError("the workgroup program saw no announcement answered")
        unit = start([args.faderunit, "--daw", joined[1], "--daw-port", joined[2], "--commands", unit_commands,
                      "--record", os.path.join(work, "unit.txt")])
        if not expect("the touch begins an edit", host_out, r"edit begin Mixer/Kick/volume$"):
            raise RuntimeError("the unit's touch began no edit")
        expect("the move sets the volume", host_out, r"value Mixer/Kick/volume = ")
        # What the host says from here on comes after the kill.
        seen = os.path.getsize(host_out)
        unit.send_signal(signal.SIGKILL)
        killed = time.monotonic()
        unit.wait()
        closed = expect("the host says at once that the unit closed its connection", host_out,
                        r"the unit of role %d \(key %016x\) closed its connection of port bit \d+; its session ends"
                        r" at the idle watch" % (ROLE, int(UNIT_KEY, 16)), CLOSE_REPORT_LIMIT, seen)
        if closed:
            print("the host said %.3f s after the kill: %s" % (time.monotonic() - killed, closed[0]))
        os.write(wg_pipe, b"announce %s %d\n" % (UNIT_KEY.encode(), ROLE))
        refused = expect("the re-announcement is refused with its reason in words", wg_record,
                         r"answer 1/9 result=a122 port=0 key=\S+ \(refused: [a-z ,]+\)$")
        if refused:
            print("the workgroup program recorded: " + refused[0])
        ended = expect("the idle watch ends the open edit", host_out, r"edit end Mixer/Kick/volume$",
                       IDLE_WATCH_LIMIT, seen)
        if ended:
            print("the edit ended %.1f s after the kill" % (time.monotonic() - killed))
    finally:
        for process in processes:
            if process.poll() is None:
                process.terminate()
                process.wait()
        os.close(wg_pipe)
    if failures:
        print("not seen: " + "; ".join(failures) + "\nthe host's output:\n" + open(host_out, errors="replace").read())
        print("(the parties' records are in %s)" % work)
        return 1
    print("every step was seen")
    shutil.rmtree(work)
    return 0


if __name__ == "__main__":
    sys.exit(main())
