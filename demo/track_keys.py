#!/usr/bin/python3
"""A track chosen on the master unit's keypad is selected in the host through the touch panel.

Runs inside the network namespace that extension/net/tests/in-veth-namespace.sh makes.
studio-host pumps itself (--run) with the console extension and a project of the track "Vox"
and, in the collapsed folder "Band", the tracks "Guitar" and "Bass": the host numbers their
channels 1 to 3. The simulated master unit joins both unit sessions and reports keypad mode 2,
the track page's; the scene's own RFB client holds the panel's session on the unit's relay.
"2" opens the keypad popup on its track page (the unit is told the popup is open in keypad
mode 2), which lists the three tracks in their colours, the row of "Guitar" framed and the
others darkened. Return selects "Guitar" alone in the host, after opening the folder "Band":
"Vox" and the folder are deselected, and the popup closes. The pictures before and of the
track page are the scenes' golden pictures of them (demo/golden), the track page's taken by
gvnccapture beside the scene's client. Exits 0 when all of that was seen.
"""

import os
import sys
import time

from keypad_session import FADE, STEP_TIMEOUT, near, run_scene

PROJECT = """folder Band
channel Vox; colour E53935
channel Guitar; colour 1E88E5; in Band
channel Bass; colour 43A047; in Band
"""
TRACK_MODE = 2
# The track page on the module's skin (skins/deskbridge): its back ("popup_back_scroll" from
# 22, 31) beside the title, the colour cell of the framed second row (from 45, 180) right of
# its icon, and that of the first row, darkened to 40 %.
BACK = (0x2A, 0x3A, 0x4A)
PROBES = [((500, 90), BACK), ((100, 230), (0x1E, 0x88, 0xE5)), ((100, 172), (0x5C, 0x17, 0x15))]
PICTURES = ("track-before.png", "track-popup.png")
# What the host records of the choice: the folder opened, the track selected and the others
# deselected.
CHOSEN = [r"set \S*Band/expanded = 1", r"track select Guitar = 1", r"track select Vox = 0",
          r"track select Band = 0"]


def play(session, master, args):
    # The keys reach the panel while the scene's client holds the relay: its first picture
    # connects it.
    if not master.join() or not master.picture(PICTURES[0], PICTURES[0]):
        return
    seen = os.path.getsize(master.trace)
    master.pipe.send("numpad %d 0" % TRACK_MODE)
    if not session.expect("the panel in keypad mode %d" % TRACK_MODE, master.trace,
                          r"^\S+ host\s+numeric pad mode %d open 0 on port \d+$" % TRACK_MODE, STEP_TIMEOUT, seen):
        return
    typed = master.type_keys("2")
    if typed is None or not master.popup_reported(1, typed, "open", TRACK_MODE):
        return
    time.sleep(FADE)
    popup = master.capture(PICTURES[1], PICTURES[1])
    if popup:
        wrong = [(point, popup.getpixel(point)) for point, colour in PROBES if not near(popup.getpixel(point), colour)]
        if wrong:
            session.failures.append("the keypad popup's track page at %s" % wrong)
    recorded = os.path.getsize(session.host_out)
    typed = master.type_keys("Return")
    if typed is None:
        return
    for line in CHOSEN:
        if not session.expect("the host's record: %s" % line, session.host_out, r"^\S+ %s$" % line, STEP_TIMEOUT,
                              recorded):
            return
    print("keys 2 Return: the host selected Guitar alone and opened its folder")
    master.popup_reported(0, typed, "closed", TRACK_MODE)


if __name__ == "__main__":
    sys.exit(run_scene("track", PROJECT, PICTURES, play))
