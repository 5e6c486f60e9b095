#!/usr/bin/python3
"""A marker chosen on the master unit's keypad locates the host through the touch panel.

Runs inside the network namespace that extension/net/tests/in-veth-namespace.sh makes.
studio-host pumps itself (--run) with the console extension and a project whose active marker
track holds three named markers and a cycle marker; the simulated master unit joins as in
locate_keys.py. The unit reports keypad mode 1 (its marker key), and "2" opens the keypad
popup on its marker page (the unit is told the popup is open in keypad mode 1), which lists
the markers by ID with marker 2 selected: the panel shows the page's back and its title over
the dimmed page. Return selects marker 2 in the host's marker window and the popup fades out.
Then "." and "5" switch to the cycle markers and pick cycle marker 5, which Return selects in
the marker window. Right, with the popup closed, runs the host's "Locate next marker in marker
window" and leaves the popup closed. The pictures before and of the marker page are the scenes'
golden pictures of them (demo/golden), the marker page's taken by gvnccapture beside the
scene's client. Exits 0 when all of that was seen.
"""

import os
import re
import sys
import time

from keypad_session import FADE, STEP_TIMEOUT, check_veil, near, run_scene

PROJECT = """channel Vox; colour E53935
track Song; kind marker
marker Song; position 4; id 1; name Intro; take 3
marker Song; position 12; id 2; name Verse; colour 1E88E5
marker Song; position 20; id 3; name Chorus
marker Song; position 8; id 5; cycle; end 16; name Loop
active Song
length 60
"""
# The marker page on the module's skin (skins/deskbridge): its back ("popup_back_scroll"
# from 22, 31) beside the list and its title ("popup_marker_locatetomarker" at 42, 76).
MARKER_PROBES = [((30, 300), (0x2A, 0x3A, 0x4A)), ((50, 80), (0x4A, 0x6A, 0x5A))]
PICTURES = ("marker-before.png", "marker-popup.png")
MARKER_MODE = 1


def choose(session, master, opening, rest, selected, look=None):
    """Opens the popup with opening, types rest and checks that the host's marker window
    selected the marker of that ID and that the popup closed."""
    typed = master.key_entry(opening, rest, "the marker window selected %d" % selected,
                             "marker window select %d" % selected, MARKER_MODE, look)
    if typed is None:
        return False
    print("keys %s %s: the host's marker window selected %d" % (opening, rest, selected))
    return master.popup_reported(0, typed, "closed", MARKER_MODE)


def play(session, master, args):
    if not master.join():
        return
    before = master.picture(PICTURES[0], PICTURES[0])
    if not before:
        return
    # The host takes the unit's report in its idle pass: a key typed before it tells the mode
    # back would go to the locate page.
    seen = os.path.getsize(master.trace)
    master.pipe.send("numpad %d 0" % MARKER_MODE)
    if not master.popup_reported(0, seen, "closed in the marker mode", MARKER_MODE):
        return

    def look_at_popup():
        popup = master.capture(PICTURES[1], PICTURES[1])
        if not popup:
            return
        wrong = [(point, popup.getpixel(point)) for point, colour in MARKER_PROBES
                 if not near(popup.getpixel(point), colour)]
        if wrong:
            session.failures.append("the keypad popup's marker page at %s" % wrong)
        check_veil(session, before, popup)

    if not choose(session, master, "2", "Return", 2, look_at_popup):
        return
    time.sleep(FADE)
    if not choose(session, master, ".", "5 Return", 5):
        return
    time.sleep(FADE)
    seen = os.path.getsize(session.host_out)
    typed = master.type_keys("Right")
    if typed is None:
        return
    if not session.expect("the host's next marker command", session.host_out,
                          r"^\S+ command run Transport/Locate next marker in marker window$", STEP_TIMEOUT, seen):
        return
    print("key Right: the host ran its next marker command, the popup closed")
    if re.search(r"numeric pad mode %d open 1" % MARKER_MODE, open(master.trace).read()[typed:]):
        session.failures.append("the popup stays closed on Right")


if __name__ == "__main__":
    sys.exit(run_scene("marker", PROJECT, PICTURES, play))
