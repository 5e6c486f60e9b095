#!/usr/bin/python3
"""The master unit's monitor section switches the host's control room.

Runs inside the network namespace that extension/net/tests/in-veth-namespace.sh makes.
studio-host pumps itself (--run) with the console extension and a project whose control room
has a studio and two monitors; the simulated workgroup program announces the simulated
master unit to both unit sessions, and it joins. Its keys are switch items of the monitor
area (6): the third down-mix key sets the control room's "blendshiftor:presetSelect" to 2 and
lights green, the second speaker-set key sets "outputSelect" to 1 and lights orange while the
first dims, and the key of a third monitor, which the control room lacks, changes nothing.
The host's record shows each value the keys set. Exits 0 when all of that was seen.
"""

import os
import re
import sys
import time

from keypad_session import run_scene
from veth_session import STEP_TIMEOUT

PROJECT = """channel Vox; colour E53935
controlroom StudioChannel
controlroom SpeakerOutChannel; speakers 3; port 0
controlroom SpeakerOutChannel; speakers 3; port 2
length 60
"""
ROOM = "PLX Control Room"
# The keys tapped, the host's record of the value each sets and the LED lines each sends:
# (area element, value written, [(element, "red green blue", dim)]).
KEYS = [("6 7", "blendshiftor:presetSelect = 2", [(7, "0 255 0", False)]),
        ("6 10", "outputSelect = 1", [(10, "255 165 0", False), (9, "255 165 0", True)])]
# The key of the third monitor: the control room has two.
MISSING_KEY = "6 11"
QUIET = 1.0


def tap(master, key):
    master.pipe.send("switch %s 1" % key)
    master.pipe.send("switch %s 0" % key)


def led_line(area, element, colour, dim):
    return r"^\S+ host\s+led area %d element %d -> %s%s on port \d+$" % (
        area, element, colour, " dim" if dim else "")


def play(session, master, args):
    if not master.join():
        return
    master.pipe.send("await led 6 10")
    for key, written, leds in KEYS:
        seen_host = os.path.getsize(session.host_out)
        seen_trace = os.path.getsize(master.trace)
        tap(master, key)
        if not session.expect("the host's %s" % written, session.host_out,
                              r"^\S+ value %s/%s$" % (re.escape(ROOM), re.escape(written)), STEP_TIMEOUT, seen_host):
            return
        area = int(key.split()[0])
        for element, colour, dim in leds:
            if not session.expect("LED %d of area %d" % (element, area), master.trace,
                                  led_line(area, element, colour, dim), STEP_TIMEOUT, seen_trace):
                return
        print("key %s: the host's %s, its LEDs sent" % (key, written))
    seen_host = os.path.getsize(session.host_out)
    tap(master, MISSING_KEY)
    time.sleep(QUIET)
    if re.search(r"value %s/outputSelect" % re.escape(ROOM), session.host_text()[seen_host:]):
        session.failures.append("the key of a monitor the control room lacks changed outputSelect")
        return
    print("key %s: no third monitor, outputSelect stays" % MISSING_KEY)


def main():
    return run_scene("monitor", PROJECT, (), play)


if __name__ == "__main__":
    sys.exit(main())
