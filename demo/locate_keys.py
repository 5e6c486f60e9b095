#!/usr/bin/python3
"""A time typed on the master unit's keypad locates the host through the touch panel.

Runs inside the network namespace that extension/net/tests/in-veth-namespace.sh makes.
studio-host pumps itself (--run) with the console extension and a project at 100 quarter
notes a minute in 3/4 that is a minute long; the simulated workgroup program announces the
simulated master unit to both unit sessions, and it joins. The scene's own RFB client holds
the panel's session on the unit's relay, and the unit types on its keypad, each key a key
event in the framebuffer tunnel: "5" opens the keypad popup on its locate page (the unit is
told the popup is open in keypad mode 0), and the panel shows it over the dimmed page, the
header of bars and beats, and the target's bar field selected. Return locates the host to
bar 5, 7.2 s at the project's tempo (4 bars of 1.8 s), and the popup fades out, the page
back as it was. Then "+ 2 Return" locates 2 bars on, to 10.8 s: the position's display
fields that the host splits it into, plus the offset's, read back by the host. Then
"9 9 Return" asks for bar 99, 176.4 s, which the host cuts to the project's length. With
--text-entry the master unit's setup ("NumericPad", in a settings folder of the run's own)
has the keypad type its digits as a line of text, which the host reads as the time: the same
keys locate the same times, and the popup shows the line where field entry shows the
offset. Each picture is the scenes' golden picture of it (demo/golden; the popup's own in
text entry), the popup's taken by gvnccapture beside the scene's client. Exits 0 when all of
that was seen.
"""

import argparse
import re
import sys
import time

from keypad_session import FADE, VEILED, check_veil, near, run_scene

PROJECT = """channel Vox; colour E53935
channel Guitar; colour 1E88E5
tempo 100; signature 3/4
length 60
"""
# The entries: the keys typed and the host's record of the locate they ask for.
ENTRIES = [("5 Return", "7.200 -> 7.200"), ("+ 2 Return", "10.800 -> 10.800"), ("9 9 Return", "176.400 -> 60.000")]
# The master unit's setup with the keypad's text entry: the input mode of "NumericPad",
# "inputMode".
TEXT_ENTRY_SETUP = """<?xml version="1.0" encoding="utf-8"?>
<VORDA-Setup><JMX-100><NumericPad inputMode="1" markerMode="0"/></JMX-100></VORDA-Setup>
"""
# The keypad popup on the module's skin (skins/deskbridge): its back ("popup_back" from
# 22, 31) away from its rows and the header of bars and beats ("popup_bartsp" at 32, 67).
POPUP_BACK = (0x28, 0x38, 0x48)
POPUP_PROBES = [((700, 250), POPUP_BACK), ((400, 80), (0x48, 0x58, 0x68))]
# In field entry the target's selected field, the bar field at the start of row 3 (from 364,
# 361), is white; in text entry it is not selected, and the line (364, 289 to 755, 329) is
# black after the digits at its start.
FIELD_ENTRY_PROBES = [((366, 364), (0xFF, 0xFF, 0xFF))]
TEXT_ENTRY_PROBES = [((366, 364), POPUP_BACK), ((700, 300), (0, 0, 0))]
PICTURES = ("locate-before.png", "locate-popup.png", "locate-after.png")
TEXT_ENTRY_POPUP_GOLDEN = "locate-text-popup.png"
# The keypad's LEDs 1 and 2 (area 12, elements 0x13 and 0x12), left at the panel's dark
# brightness when the popup has closed.
CLOSED_LEDS = (19, 18)


def check_popup(session, before, popup, text_entry):
    """The popup over the dimmed page: its back, its header of bars and beats, and the
    target's bar field selected or the line of text entry."""
    pixels = popup.load()
    probes = POPUP_PROBES + (TEXT_ENTRY_PROBES if text_entry else FIELD_ENTRY_PROBES)
    wrong = [(point, pixels[point]) for point, colour in probes if not near(pixels[point], colour)]
    if wrong:
        session.failures.append("the keypad popup's locate page at %s" % wrong)
    check_veil(session, before, popup)


def entry(session, master, keys, located, check):
    """Types one entry; its first key opens the popup, Return locates the host and closes it.
    check(seen) looks at the open popup before Return."""
    opening, _, rest = keys.partition(" ")
    typed = master.key_entry(opening, rest, "the host located: %s" % located,
                             "transport locate %s" % re.escape(located), look=check)
    if typed is None:
        return False
    print("keys %s: the host's transport located %s" % (keys, located))
    if not master.popup_reported(0, typed, "closed"):
        return False
    # The popup sends a key's LED only when its state changes: the last state sent counts.
    with open(master.trace) as trace:
        lines = trace.read().splitlines()
    for element in CLOSED_LEDS:
        sent = [line for line in lines
                if re.match(r"^\S+ host\s+led area 12 element %d -> " % element, line)]
        if not sent or not re.search(r" dim on port \d+$", sent[-1]):
            session.failures.append("keypad LED element %d not dimmed as the popup closed: %s"
                                    % (element, sent[-1] if sent else "never sent"))
            return False
    return True


def play(session, master, args):
    if not master.join():
        return
    before = master.picture(PICTURES[0], PICTURES[0])
    if not before:
        return
    keys, located = ENTRIES[0]

    def look_at_popup():
        popup = master.capture(PICTURES[1], TEXT_ENTRY_POPUP_GOLDEN if args.text_entry else PICTURES[1])
        if popup:
            check_popup(session, before, popup, args.text_entry)

    if not entry(session, master, keys, located, look_at_popup):
        return
    time.sleep(FADE)
    after = master.picture(PICTURES[2], PICTURES[2])
    if after and (any(near(after.getpixel(point), colour) for point, colour in POPUP_PROBES)
                  or not near(after.getpixel(VEILED), before.getpixel(VEILED))):
        session.failures.append("the page back without the popup and its veil after the popup closed")
    for keys, located in ENTRIES[1:]:
        if not entry(session, master, keys, located, None):
            return


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--text-entry", action="store_true", help="the keypad types its digits as text")
    return run_scene("locate", PROJECT, PICTURES, play, parser,
                     lambda args: TEXT_ENTRY_SETUP if args.text_entry else None)


if __name__ == "__main__":
    sys.exit(main())
