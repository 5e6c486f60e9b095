#!/usr/bin/python3
"""The master unit's navigation and wheel keys and its jog wheel drive the host.

Runs inside the network namespace that extension/net/tests/in-veth-namespace.sh makes.
studio-host pumps itself (--run) with the console extension and a project; the simulated
workgroup program announces the simulated master unit to both unit sessions, and it joins.
Its keys are switch items of their areas: the automation area's access key shows the panel's
automation page (gvnccapture on the unit's relay, against its golden picture), the next-event key of the navigation area runs the
host's "Transport" "Locate Next Event", the undo key of the wheel area "Edit" "Undo", and the
zoom key of the wheel area selects the zoom mode, its LED lit green. With coarse and alternate
held in zoom mode, 54 counts of the jog wheel run one "Zoom" "Zoom In Tracks" (the wheel's
track zoom after 51 counts). The keys of the other areas run theirs: user key 1 its
assignment "Transport" "Locate Previous Marker", the edit area's copy key "Edit" "Copy" and its
select-tool key "Tool" "Select Tool", the wheel area's split key "Edit" "Split at Cursor". A turn
of the control-room level knob steps the host's control-room level: its ring and its display
come on the monitor link, and the display's picture, as the unit decodes it, matches its golden
picture. The unit's LEDs of the wheel area, captured per link, are the same when the unit
leaves and a second one joins in its place. Exits 0 when all of that was seen.
"""

import os
import re
import sys
import time

import golden_pictures
from keypad_session import FADE, Master, run_scene
from veth_session import STEP_TIMEOUT

PROJECT = """channel Vox; colour E53935
tempo 120; signature 4/4
length 60
"""
# The keys pressed and let go, and the host's record of what each runs.
KEYS = [("11 10", "Transport/Locate Next Event"), ("13 23", "Edit/Undo"), ("8 1", "Transport/Locate Previous Marker"),
        ("10 8", "Edit/Copy"), ("10 4", "Tool/Select Tool"), ("13 9", "Edit/Split at Cursor")]
ZOOM_KEY = "13 5"
COARSE_KEY = "13 15"
ALTERNATE_KEY = "13 17"
# The wheel's first report at 100 sets where the turn starts; nine reports of six counts each
# then pass the 51 counts of one track zoom, short of two.
JOG_START = "jog 5 100"
JOG = "jog 5 106 112 118 124 130 136 142 148 154"
WHEEL_AREA = 13
# The automation area's access key and the panel's page it shows, through gvnccapture on the
# unit's relay against its golden picture (QM_UPDATE_GOLDEN=1 writes it anew).
ACCESS_KEY = "7 0"
PAGE_PICTURE = "wheel-automation-page.png"
# The control-room level knob, turned down, and its display (element 15 of its area), whose
# picture the unit writes as a PNG file.
LEVEL_TURN = "encoder 6 14 -6"
LEVEL_PICTURE = "wheel-level-knob.png"
LEVEL_GOLDEN = os.path.join(golden_pictures.GOLDEN_FOLDER, LEVEL_PICTURE)
# The host ends a unit's session at its idle watch, 12 s after the unit last spoke; a unit of
# the same key joins after that.
IDLE_WATCH = 14.0


def tap(master, key):
    master.pipe.send("switch %s 1" % key)
    master.pipe.send("switch %s 0" % key)


def ran(session, command, after):
    return session.expect("the host ran %s" % command, session.host_out,
                          r"^\S+ command run %s$" % re.escape(command), STEP_TIMEOUT, after)


def captured_leds(session, master, after):
    """The capture of the wheel area's LEDs on both links, from the trace after the offset."""
    master.pipe.send("leds %d" % WHEEL_AREA)
    pattern = r"^\S+ sim\s+(leds (remote|monitor) area %d:.*)$" % WHEEL_AREA
    if not session.expect("the wheel area's LEDs captured", master.trace, pattern, STEP_TIMEOUT, after):
        return None
    time.sleep(0.2)
    with open(master.trace) as trace:
        trace.seek(after)
        return sorted(match.group(1) for match in re.finditer(pattern, trace.read(), re.MULTILINE))


def access_page(session, master, args):
    """The access key asks the unit for its page's display mode; the unit answers with it, and
    the panel shows the page, as gvnccapture sees it on the relay."""
    seen = os.path.getsize(master.trace)
    tap(master, ACCESS_KEY)
    asked = session.expect("the host asking for the automation page's display mode", master.trace,
                           r"^\S+ host\s+display mode (\d+) on port \d+$", STEP_TIMEOUT, seen)
    if not asked:
        return False
    master.pipe.send("display-mode %s" % asked.group(1))
    time.sleep(2 * FADE)
    if not master.golden(PAGE_PICTURE, golden_pictures.GREY):
        return False
    print("key %s: the panel shows the automation page (gvnccapture, as %s)" % (ACCESS_KEY, PAGE_PICTURE))
    return True


def level_knob(session, master, args):
    """A turn of the level knob: its ring and its display's picture on the monitor link, the
    picture against its golden one."""
    seen = os.path.getsize(master.trace)
    master.pipe.send(LEVEL_TURN)
    ring = session.expect("the level knob's ring", master.trace,
                          r"^\S+ host\s+ring area 6 element 14 -> ([\d ]+) flag 0 on port \d+$", STEP_TIMEOUT, seen)
    if not ring or not session.expect("the level knob's display", master.trace,
                                      r"^\S+ host\s+display area 6 element 15 lit \d+ on port \d+$", STEP_TIMEOUT, seen):
        return False
    lit = sum(1 for level in ring.group(1).split() if level != "0")
    time.sleep(0.5)
    picture = os.path.join(args.out, LEVEL_PICTURE)
    master.pipe.send("picture 6 15 %s" % picture)
    if not session.expect("the level knob's picture written", master.trace,
                          r"^\S+ sim\s+picture area 6 element 15 written to %s$" % re.escape(picture), STEP_TIMEOUT, seen):
        return False
    mismatch = golden_pictures.renewed_mismatch(picture, LEVEL_GOLDEN, golden_pictures.GREY)
    if mismatch:
        session.failures.append(mismatch)
        return False
    print("the level knob turned: its ring with %d of 15 LEDs lit and its display on the monitor link (as %s)"
          % (lit, LEVEL_PICTURE))
    return True


def play(session, master, args):
    if not master.join():
        return
    master.pipe.send("await led %d 22" % WHEEL_AREA)
    if not access_page(session, master, args):
        return
    for key, command in KEYS:
        seen = os.path.getsize(session.host_out)
        tap(master, key)
        if not ran(session, command, seen):
            return
        print("key %s: the host ran %s" % (key, command))
    seen = os.path.getsize(master.trace)
    tap(master, ZOOM_KEY)
    if not session.expect("the zoom key lit", master.trace,
                          r"^\S+ host\s+led area 13 element 5 -> 0 255 0 on port \d+$", STEP_TIMEOUT, seen):
        return
    print("key %s: zoom mode, its LED lit green" % ZOOM_KEY)
    master.pipe.send(JOG_START)
    time.sleep(0.3)
    seen = os.path.getsize(session.host_out)
    master.pipe.send("switch %s 1" % COARSE_KEY)
    master.pipe.send("switch %s 1" % ALTERNATE_KEY)
    master.pipe.send(JOG)
    if not ran(session, "Zoom/Zoom In Tracks", seen):
        return
    master.pipe.send("switch %s 0" % ALTERNATE_KEY)
    master.pipe.send("switch %s 0" % COARSE_KEY)
    time.sleep(0.5)
    if len(re.findall(r"command run Zoom/Zoom In Tracks", session.host_text()[seen:])) != 1:
        session.failures.append("one track zoom for 54 counts of the wheel")
        return
    print("the jog wheel with coarse and alternate held: the host ran Zoom/Zoom In Tracks once")
    if not level_knob(session, master, args):
        return
    tap(master, ZOOM_KEY)
    time.sleep(0.5)
    before = captured_leds(session, master, os.path.getsize(master.trace))
    if not before:
        return
    rejoin(session, master, args, before)


def rejoin(session, master, args, before):
    """The unit leaves, a second one joins in its place and gets the same LEDs."""
    master.close()
    time.sleep(IDLE_WATCH)
    again = Master(session, args, "master-again")
    if not again.join():
        return
    again.pipe.send("await led %d 22" % WHEEL_AREA)
    time.sleep(1.0)
    after = captured_leds(session, again, 0)
    again.close()
    if after != before:
        session.failures.append("the same LEDs after the unit joined again: %s, not %s" % (after, before))
        return
    print("the returning unit got the wheel area's LEDs again: %s" % "; ".join(after))


def main():
    return run_scene("wheel", PROJECT, (PAGE_PICTURE, LEVEL_PICTURE), play)


if __name__ == "__main__":
    sys.exit(main())
