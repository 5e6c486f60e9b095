#!/usr/bin/python3
"""The eight pages of the Channel page's panner tab on the master unit's panel, one host run.

Runs inside the network namespace that extension/net/tests/in-veth-namespace.sh makes.
studio-host pumps itself (--run) with the console extension and the project pan_pages.studio:
a channel for each panner page (no panner, the host's stereo panner, VodazIriredi,
BlendShift V6, RoundPlacer, RoundPlacer V5, Omnimix Pro and a MIDI channel), the surround ones
on 5.1 and 7.1 buses (BlendShift V6 and RoundPlacer V5, whose pages draw the bus's speakers,
on both). The simulated master unit joins both unit sessions and chooses display
mode 2, the Channel page; a viewer of the scene's own taps the Pan tab's button through the
unit's relay, then for each channel the page's channel chooser and the channel's row, and
gvnccapture takes the panel through the relay. Each picture must be its golden picture in
demo/golden (QM_UPDATE_GOLDEN=1 writes them anew), within the tolerance of the golden pictures.
Exits 0 when all of that was seen.
"""

import os
import time

import golden_pictures
from fader_scene import PAN_TAB_BUTTON, tap_panel
from keypad_session import FADE, run_scene
from veth_session import STEP_TIMEOUT, relay_port

DEMO = os.path.dirname(os.path.abspath(__file__))
PROJECT = os.path.join(DEMO, "pan_pages.studio")
# The project's channels in mixer order, which the chooser lists, and each one's picture.
PAGES = [("No Pan", "pan-page-none.png"), ("Stereo", "pan-page-stereo.png"), ("Vodaz", "pan-page-vodaziriredi.png"),
         ("V6 5.1", "pan-page-blendshift-v6-51.png"), ("V6 7.1", "pan-page-blendshift-v6-71.png"),
         ("Round 5.1", "pan-page-roundplacer-51.png"), ("V5 5.1", "pan-page-roundplacer-v5-51.png"),
         ("V5 7.1", "pan-page-roundplacer-v5-71.png"), ("Omni 7.1", "pan-page-omnimix-71.png"),
         ("Keys", "pan-page-midi.png")]
CHANNEL_PAGE_MODE = 2
# The Channel page's channel chooser (its button is the header) and the middle of its first
# row; rows are 34 pixels apart.
CHOOSER_BUTTON = (90, 21)
FIRST_ROW = (100, 65)
ROW_PITCH = 34
# After a row is chosen the list slides shut and the page binds the channel at its next idle
# call.
SETTLE = 1.5


def play(session, master, args):
    if not master.join():
        return
    seen = os.path.getsize(master.trace)
    master.pipe.send("display-mode %d" % CHANNEL_PAGE_MODE)
    if not session.expect("the host showing the Channel page", master.trace,
                          r"^\S+ host\s+display mode %d on port \d+$" % CHANNEL_PAGE_MODE, STEP_TIMEOUT, seen):
        return
    time.sleep(2 * FADE)
    port = relay_port(master.relay_file)
    tap_panel(port, [PAN_TAB_BUTTON])
    for row, (channel, picture) in enumerate(PAGES):
        tap_panel(port, [CHOOSER_BUTTON], FADE)
        tap_panel(port, [(FIRST_ROW[0], FIRST_ROW[1] + row * ROW_PITCH)], SETTLE)
        if not master.golden(picture, golden_pictures.GREY):
            return
        print("channel %s chosen on the panel: its panner page through gvnccapture (as %s)" % (channel, picture))


def main():
    with open(PROJECT) as text:
        project = text.read()
    return run_scene("pan-pages", project, [picture for _, picture in PAGES], play)


if __name__ == "__main__":
    raise SystemExit(main())
