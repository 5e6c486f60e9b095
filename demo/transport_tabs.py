#!/usr/bin/python3
"""The master unit's access keys step the transport page's tabs and switch the panel's pages.

Runs inside the network namespace that extension/net/tests/in-veth-namespace.sh makes.
studio-host pumps itself (--run) as the host "Tessly", which has the ADR controller, with the
console extension and a project of a marker track with three markers and a cycle marker,
three tracks with events in a folder and an arrangement window from 4 to 28 seconds; the
simulated workgroup program announces the simulated master unit to both unit sessions, and it
joins with the transport page shown. The navigation access key (area 11, element 0), pressed
again while its page is shown, steps the page's tabs and asks the unit for no display mode:
the marker tab with its cycle marker (taken by gvnccapture on the unit's relay), the ADR tab
and the overview tab with the tracks' events under the arrangement window (taken by the
scene's own viewer). The control-room area's access key asks the unit for its page's display
mode, the unit answers with it and the panel shows the control-room page; its second press
re-triggers the page shown, which goes to its next tab, again without a display mode. Each
picture is compared with its golden picture in demo/golden (QM_UPDATE_GOLDEN=1 writes them
anew). Exits 0 when all of that was seen.
"""

import os
import re
import sys
import time

import golden_pictures
from keypad_session import FADE, run_scene
from veth_session import STEP_TIMEOUT

PROJECT = """folder Band
channel Vox; colour E53935; in Band
channel Bass; colour 1E88E5; in Band
channel Keys; colour 43A047
event Vox; start 2; end 10
event Vox; start 14; end 22
event Bass; start 0; end 30
event Keys; start 8; end 12; colour FDD835
event Keys; start 26; end 40
track Song; kind marker
marker Song; position 4; id 1; name Intro
marker Song; position 12; id 2; name Verse; colour 1E88E5
marker Song; position 20; id 3; name Chorus
marker Song; position 8; id 5; cycle; end 16; name Loop
active Song
zoom 4; right 28
controlroom StudioChannel
length 60
"""
HOST = ("--application", "Tessly")
NAVIGATION_KEY = "11 0"
CONTROL_ROOM_KEY = "6 0"
# The pictures, in the scene's order: the transport page's tabs that the navigation key steps
# to, then the control-room page and its next tab.
MARKER, ADR, OVERVIEW = "tabs-marker.png", "tabs-adr.png", "tabs-overview.png"
CONTROL_ROOM, CONTROL_ROOM_AGAIN = "tabs-control-room.png", "tabs-control-room-again.png"
PICTURES = (MARKER, ADR, OVERVIEW, CONTROL_ROOM, CONTROL_ROOM_AGAIN)
DISPLAY_MODE = r"^\S+ host\s+display mode (\d+) on port \d+$"


def tap(master, key):
    master.pipe.send("switch %s 1" % key)
    master.pipe.send("switch %s 0" % key)


def captured(session, master, args, name):
    """gvnccapture, an RFB client of its own, takes the panel through the relay."""
    return shown(master, name, "gvnccapture", False)


def viewed(session, master, args, name):
    """The scene's own viewer takes the panel through the relay."""
    return shown(master, name, "the scene's viewer", True)


def shown(master, name, taker, viewer):
    """The panel taken as name is its golden picture."""
    if not master.golden(name, golden_pictures.GREY, viewer):
        return False
    print("  %s: %s, as its golden picture" % (taker, name))
    return True


def asked_no_mode(session, master, seen, what):
    """Notes a failure when the host asked the unit for a display mode since the offset."""
    with open(master.trace) as trace:
        trace.seek(seen)
        asked = re.search(DISPLAY_MODE, trace.read(), re.MULTILINE)
    if asked:
        session.failures.append("%s asked the unit for display mode %s" % (what, asked.group(1)))
        return True
    return False


def step_tab(session, master, args, name, take):
    """The navigation key pressed again: the next tab, and no display mode asked for."""
    seen = os.path.getsize(master.trace)
    tap(master, NAVIGATION_KEY)
    time.sleep(2 * FADE)
    if asked_no_mode(session, master, seen, "the navigation key of the page shown"):
        return False
    print("key %s: the transport page's next tab" % NAVIGATION_KEY)
    return take(session, master, args, name)


def control_room_page(session, master, args):
    """The control-room key asks for its page's display mode, the unit answers, the panel
    shows the page; a second press goes to its next tab without a display mode."""
    seen = os.path.getsize(master.trace)
    tap(master, CONTROL_ROOM_KEY)
    asked = session.expect("the host asking for the control-room page's display mode", master.trace, DISPLAY_MODE,
                           STEP_TIMEOUT, seen)
    if not asked:
        return False
    master.pipe.send("display-mode %s" % asked.group(1))
    time.sleep(2 * FADE)
    print("key %s: the unit asked for display mode %s and shows the control-room page" % (CONTROL_ROOM_KEY, asked.group(1)))
    if not viewed(session, master, args, CONTROL_ROOM):
        return False
    seen = os.path.getsize(master.trace)
    tap(master, CONTROL_ROOM_KEY)
    time.sleep(2 * FADE)
    if asked_no_mode(session, master, seen, "the control-room key of the page shown"):
        return False
    print("key %s again: the page shown is re-triggered, its next tab" % CONTROL_ROOM_KEY)
    return viewed(session, master, args, CONTROL_ROOM_AGAIN)


def play(session, master, args):
    if not master.join():
        return
    # The panel's first frame: the transport page's main tab.
    master.pipe.send("await framebuffer")
    time.sleep(2 * FADE)
    for name, take in ((MARKER, captured), (ADR, viewed), (OVERVIEW, viewed)):
        if not step_tab(session, master, args, name, take):
            return
    control_room_page(session, master, args)


def main():
    return run_scene("tabs", PROJECT, PICTURES, play, host_options=HOST)


if __name__ == "__main__":
    sys.exit(main())
