#!/usr/bin/python3
"""The strip knobs of a fader unit, turned through the simulated unit.

Runs inside the network namespace that extension/net/tests/in-veth-namespace.sh makes.
studio-host pumps itself (--run) with the console extension and the demonstration's mixer;
the simulated workgroup program announces one fader unit to the host's unit session and to its
monitor session, and the unit joins both. Strip 0's upper knob
is bound to its channel's pan ("L-R"): turned untouched it must move nothing; touched, a
detent to the right must move the pan right of its centre and three to the left back onto the
centre (a coarse pan step stops there), inside one edit; the console device's knob must take
its touched colour and its own colour back at the release; the unit's knob LEDs must be lit
and the simulator must have captured the colour of every strip knob's LED. The level knob's
ring, sent through the monitor session, must show the control room's volume with at most 15
segments lit from the first on, and three detents to the left must turn the volume down and
the ring with it. Exits 0 when all of that was seen.
"""

import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

UNIT_KEY = "0x0011223344550030"
ROLE = 64
STEP_TIMEOUT = 30.0
POLL_PERIOD = 0.02
PAN = "Mixer/Kick/Panner/panX"
PAN_DEFAULT = 0.5
LEVEL = "PLX Control Room/Channels/ControlRoomChannel/volume"
# The gestures: a turn without a touch, then a touched turn right by one and left by three.
UNIT_COMMANDS = """await picture 15
knob turn 0 0 2
wait 300
knob touch 0 0
knob turn 0 0 1
wait 300
knob turn 0 0 -3
wait 300
knob release 0 0
wait 300
encoder 3 2 -3
await ring 3 2
wait 800
"""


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


def check(host_text, unit_text):
    """What was not seen, in words."""
    missing = []
    pan_lines = re.findall(r"^(\S+) value %s = (\S+)$" % re.escape(PAN), host_text, re.MULTILINE)
    edits = re.findall(r"^\S+ edit (begin|end) %s$" % re.escape(PAN), host_text, re.MULTILINE)
    values = [float(value) for _, value in pan_lines]
    if len(values) != 2 or not values[0] > PAN_DEFAULT or values[1] != PAN_DEFAULT:
        missing.append("the pan right of its centre, then back on it (got %s)" % values)
    else:
        print("the pan went %.4f -> %.4f -> %.4f" % (PAN_DEFAULT, values[0], values[1]))
    if edits != ["begin", "end"]:
        missing.append("one edit around the touched turns (got %s)" % edits)
    begin = re.search(r"^(\S+) edit begin %s$" % re.escape(PAN), host_text, re.MULTILINE)
    if begin and pan_lines and float(pan_lines[0][0]) < float(begin[1]):
        missing.append("no change before the touch")
    colours = dict(((int(strip), int(row)), (int(r), int(g), int(b))) for strip, row, r, g, b in re.findall(
        r"^\S+ sim   knob strip (\d+) row (\d) -> (\d+) (\d+) (\d+)$", unit_text, re.MULTILINE))
    if len(colours) != 32:
        missing.append("the LED colour of all 32 strip knobs in the simulator's record (got %d)" % len(colours))
    shown = re.findall(r"^\S+ console device VORDA Sumdeck-1 strip 0 knob 0 colour (\S+)$", host_text, re.MULTILINE)
    if len(shown) < 3 or shown[-1] == shown[-2] or shown[-1] != shown[-3]:
        missing.append("the console knob's touched colour, and its own at the release (got %s)" % shown[-3:])
    lit = re.findall(r"^\S+ host  led area 10 \(strip 0\) led 11 -> (\d+) (\d+) (\d+)", unit_text, re.MULTILINE)
    if not lit or colours.get((0, 0)) != tuple(int(part) for part in lit[-1]) or sum(colours[(0, 0)]) == 0:
        missing.append("strip 0's upper knob LED lit, as the simulator captured it (got %s)" % lit[-1:])
    rings = [[int(level) for level in levels.split()] for levels in re.findall(
        r"^\S+ host  ring area 3 element 2 -> ([\d ]+) flag 0", unit_text, re.MULTILINE)]
    captured = re.search(r"^\S+ sim   level ring -> [\d ]+ \((\d+) lit\)$", unit_text, re.MULTILINE)
    lit = [sum(1 for level in ring if level) for ring in rings]
    if len(rings) < 2 or any(len(ring) != 15 or ring[:count] != [255] * count for ring, count in zip(rings, lit)):
        missing.append("level rings of 15 segments lit from the first on (got %s)" % rings)
    elif not captured or int(captured[1]) != lit[-1] or not 0 < lit[-1] < lit[0]:
        missing.append("the ring turned down with the level knob, as the simulator captured it (got %s)" % lit)
    else:
        print("the level ring went from %d to %d lit segments" % (lit[0], lit[-1]))
    if not re.search(r"^\S+ value %s = " % re.escape(LEVEL), host_text, re.MULTILINE):
        missing.append("the level knob's turn setting the control room's volume")
    return missing


def main():
    parser = argparse.ArgumentParser()
    for program in ("studio-host", "deskbridge", "wgsim", "faderunit"):
        parser.add_argument("--" + program, required=True)
    args = parser.parse_args()
    work = tempfile.mkdtemp(prefix="knob-gestures-")
    host_out = os.path.join(work, "host.txt")
    unit_record = os.path.join(work, "unit.txt")
    wg_record = os.path.join(work, "wg.txt")
    wg_commands = os.path.join(work, "wg.commands")
    unit_commands = os.path.join(work, "unit.commands")
    os.mkfifo(wg_commands)
    # Held open for reading and writing, the FIFO waits for no reader.
    wg_pipe = os.open(wg_commands, os.O_RDWR)
    with open(unit_commands, "w") as commands:
        commands.write(UNIT_COMMANDS)
    processes = []
    failures = []
    try:
        with open(host_out, "w") as output:
            processes.append(subprocess.Popen([args.studio_host, "--run", "--demo-mixer", args.deskbridge],
                                              stdout=output, stderr=subprocess.STDOUT))
        processes.append(subprocess.Popen([args.wgsim, "--interface", "vB", "--role", "0", "--keepalive", "500",
                                           "--commands", wg_commands, "--record", wg_record]))
        os.write(wg_pipe, b"await answer 1/1\nannounce %s %d\n" % (UNIT_KEY.encode(), ROLE))
        joined = wait_for(wg_record, r"connected (\S+) port=(?s:.*)answer 1/9 result=0000 port=(\d+)", STEP_TIMEOUT)
        if not joined:
            raise RuntimeError("the workgroup program saw no announcement answered")
        seen = os.path.getsize(wg_record)
        os.write(wg_pipe, b"announce-monitor %s %d\n" % (UNIT_KEY.encode(), ROLE))
        monitor = wait_for(wg_record, r"answer 16/3 result=0000 port=(\d+)", STEP_TIMEOUT, seen)
        if not monitor:
            raise RuntimeError("the workgroup program saw no monitor announcement answered")
        unit = subprocess.run([args.faderunit, "--daw", joined[1], "--daw-port", joined[2], "--monitor-port",
                               monitor[1], "--commands", unit_commands, "--record", unit_record],
                              timeout=STEP_TIMEOUT * 2)
        if unit.returncode != 0:
            failures.append("the simulated unit ran its commands (exit %d)" % unit.returncode)
        failures += check(open(host_out, errors="replace").read(), open(unit_record, errors="replace").read())
    finally:
        for process in processes:
            if process.poll() is None:
                process.terminate()
                process.wait()
        os.close(wg_pipe)
    if failures:
        print("not seen: " + "; ".join(failures))
        print("(the parties' records are in %s)" % work)
        return 1
    print("every step was seen")
    shutil.rmtree(work)
    return 0


if __name__ == "__main__":
    sys.exit(main())
