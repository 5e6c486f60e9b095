#!/usr/bin/python3
"""The strip buttons and fader touches of a fader unit, pressed through the simulated unit.

Runs inside the network namespace that extension/net/tests/in-veth-namespace.sh makes.
studio-host pumps itself (--run) with the console extension and the demonstration's mixer
(none in the no-mixer case);
the simulated workgroup program announces one fader unit, and the unit joins. The console
extension reads a setup file of the scene's own, written before the host starts. One case a
run (--case):
  fader-touch     "FaderTouch" on: touching strip 2's fader selects the Hi-Hat, and the
                  strip's select LED lights green; with Shift held, touching strip 5's selects
                  the Hi-Hat to the Guitar L, their LEDs lit
  range           the setup's defaults: a fader touch selects nothing; holding one strip's
                  button and pressing another's switches the channels from one to the other
                  in either direction, for select, monitor, record, write, read and solo
                  (which listens, by "SoloListen"): the held strip's own at its press, then
                  each channel of the range from one end to the other; with Shift, strip 4's
                  record button switches on the Kick (the first recording) to the Bass; with
                  Alt, strip 0's monitor switches every channel's monitor off
  mute-button-0   "MuteButton" 0 (range): holding strip 1's mute and pressing strip 3's mutes
                  the Snare at the press and the Snare to the Toms at the second; held the
                  other way round, the three unmute at the release
  mute-button-1   "MuteButton" 1 (toggle), "SoloListen" off: the held strip's mute and the
                  pressed strip's mute toggle alone, the Hi-Hat between them stays; a further
                  tap unmutes at its release; the same with solo switches "solo", not "listen"
  no-mixer        a host without "Mixer" (studio-host --no-mixer), "FaderTouch" on: strip 1's
                  buttons, alone and with Shift and Alt, and fader touches change nothing, its
                  LEDs stay dark, and the host runs on
Each case checks the writes of the channels' values that the host's record lists, one line a
write, in order and no others; a mute write must be inside an edit of its own. Exits 0 when
all of that was seen.
"""

import argparse
import os
import re
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "extension", "net", "tests"))
from veth_session import VethSession, program_paths  # noqa: E402

UNIT_KEY = "0x0011223344550030"
ROLE = 64
# The demonstration's channels on strips 0 to 15, in mixer order.
CHANNELS = ("Kick", "Snare", "Hi-Hat", "Toms", "Bass", "Guitar L", "Guitar R", "Piano", "Organ", "Strings", "Brass",
            "Synth", "Lead Vox", "Backing", "Reverb", "Delay")
# A strip's area, and the elements of its buttons.
FIRST_STRIP_AREA = 10
SOLO, MUTE, SELECT, MONITOR, RECORD, WRITE, READ = range(3, 10)
SELECT_LED_ON = "0 255 0"
LED_DARK = "0 0 0"
# The modifier keys' area and its Shift and Alt.
MODIFIER_AREA = 8
SHIFT, ALT = 3, 5
EDIT = 10
KNOB_SWITCHES = (11, 14)
# The setup file: the items of the shared section and of the fader units' own.
SETUP = "<VORDA-Setup><Common>{common}</Common><JLX-100>{fader}</JLX-100></VORDA-Setup>\n"


def press(strip, element):
    return "switch %d %d 1\nwait 100\n" % (FIRST_STRIP_AREA + strip, element)


def release(strip, element):
    return "switch %d %d 0\nwait 100\n" % (FIRST_STRIP_AREA + strip, element)


def tap(strip, element):
    return press(strip, element) + release(strip, element)


def hold_and_press(held, pressed, element):
    """Holds the button of strip held, presses and lets go that of strip pressed, then lets
    the held one go."""
    return press(held, element) + tap(pressed, element) + release(held, element) + "wait 200\n"


def with_modifier(key, commands):
    """The commands with the modifier key held around them."""
    return "switch %d %d 1\nwait 100\n%sswitch %d %d 0\nwait 100\n" % (MODIFIER_AREA, key, commands, MODIFIER_AREA, key)


def writes(value, *steps):
    """The writes of value that the host's record must list, in order: (strip, state)."""
    return [(CHANNELS[strip], value, state) for strip, state in steps]


STRIP_1_EVERYTHING = "".join(tap(1, element) for element in (SOLO, MUTE, SELECT, MONITOR, RECORD, WRITE, READ, EDIT)
                             + KNOB_SWITCHES)
TOUCHES = "touch 1\nwait 200\nrelease 1\ntouch 4\nwait 200\nrelease 4\nwait 200\n"

# What each case writes into the setup file's two sections, its host's project options, the
# unit's command lines after its first pictures, the values it watches and the writes of them
# it must see in order, and the LEDs the unit must show at the end.
CASES = {
    "fader-touch": {
        "fader": '<FaderTouch flag="1"/>',
        "commands": "touch 2\nawait led 12 %d %s lit\nwait 100\nrelease 2\nwait 300\n" % (SELECT, SELECT_LED_ON)
        + with_modifier(SHIFT, "touch 5\nawait led 15 %d %s lit\nwait 100\nrelease 5\nwait 300\n" % (SELECT, SELECT_LED_ON)),
        "watched": ("selected",),
        "writes": writes("selected", (2, "On"), (2, "On"), (3, "On"), (4, "On"), (5, "On")),
        "leds": tuple((FIRST_STRIP_AREA + strip, SELECT, SELECT_LED_ON) for strip in range(2, 6)),
    },
    "range": {
        "fader": "",
        "commands": "touch 5\nwait 300\nrelease 5\nwait 300\n"
        + hold_and_press(1, 3, SELECT) + hold_and_press(5, 2, MONITOR) + hold_and_press(0, 2, RECORD)
        + hold_and_press(4, 6, WRITE) + hold_and_press(7, 5, READ) + hold_and_press(1, 2, SOLO)
        + with_modifier(SHIFT, tap(4, RECORD)) + with_modifier(ALT, tap(0, MONITOR)),
        "watched": ("selected", "monitor", "recordEnable", "writeEnable", "readEnable", "listen"),
        "writes": writes("selected", (1, "On"), (1, "On"), (2, "On"), (3, "On"))
        + writes("monitor", (5, "On"), (2, "On"), (3, "On"), (4, "On"), (5, "On"))
        + writes("recordEnable", (0, "On"), (0, "On"), (1, "On"), (2, "On"))
        + writes("writeEnable", (4, "On"), (4, "On"), (5, "On"), (6, "On"))
        + writes("readEnable", (7, "On"), (5, "On"), (6, "On"), (7, "On"))
        + writes("listen", (1, "On"), (1, "On"), (2, "On"))
        + writes("recordEnable", *((strip, "On") for strip in range(5)))
        + writes("monitor", *((strip, "Off") for strip in range(len(CHANNELS)))),
    },
    "mute-button-0": {
        "fader": '<MuteButton behavior="0"/>',
        "commands": hold_and_press(1, 3, MUTE) + hold_and_press(3, 1, MUTE),
        "watched": ("mute",),
        "writes": writes("mute", (1, "On"), (1, "On"), (2, "On"), (3, "On"), (1, "Off"), (2, "Off"), (3, "Off")),
    },
    "mute-button-1": {
        "common": '<SoloListen val="0"/>',
        "fader": '<MuteButton behavior="1"/>',
        "commands": hold_and_press(1, 3, MUTE) + tap(1, MUTE) + hold_and_press(1, 3, SOLO),
        "watched": ("mute", "solo", "listen"),
        "writes": writes("mute", (1, "On"), (3, "On"), (1, "Off")) + writes("solo", (1, "On"), (3, "On")),
    },
    "no-mixer": {
        "fader": '<FaderTouch flag="1"/>',
        "project": ("--no-mixer",),
        "commands": TOUCHES + STRIP_1_EVERYTHING + with_modifier(SHIFT, STRIP_1_EVERYTHING + TOUCHES)
        + with_modifier(ALT, STRIP_1_EVERYTHING) + hold_and_press(1, 3, SELECT) + hold_and_press(1, 3, MUTE),
        "watched": (),
        "writes": [],
        "leds": ((11, MUTE, LED_DARK), (11, SELECT, LED_DARK)),
    },
}


def seen_writes(host_text, watched):
    """The writes of the watched values of the channels, in the host's record's order; with
    none watched, every write of a value of the mixer's and every edit."""
    if not watched:
        return re.findall(r"^\S+ ((?:value|edit begin|edit end) Mixer/.*)$", host_text, re.MULTILINE)
    pattern = r"^\S+ value Mixer/(%s)/(%s) = (\S+)$" % (
        "|".join(re.escape(name) for name in CHANNELS), "|".join(re.escape(name) for name in watched))
    return re.findall(pattern, host_text, re.MULTILINE)


def mute_edits(host_text):
    """What was not seen of each mute write inside an edit of its own, in words."""
    lines = re.findall(r"^\S+ (edit begin|value|edit end) Mixer/([^/]+)/mute", host_text, re.MULTILINE)
    triples = [lines[index:index + 3] for index in range(0, len(lines), 3)]
    if any([kind for kind, _ in triple] != ["edit begin", "value", "edit end"] or len({name for _, name in triple}) != 1
           for triple in triples):
        return ["each mute write inside an edit of its own (got %s)" % lines]
    return []


def check(case, host_text, unit_text):
    """What was not seen, in words."""
    missing = []
    seen = seen_writes(host_text, case["watched"])
    if seen != [tuple(write) for write in case["writes"]]:
        missing.append("the writes %s in this order and no others (got %s)" % (case["writes"], seen))
    elif seen:
        print("the host's channels were written: %s" % ", ".join("%s %s %s" % write for write in seen))
    else:
        print("no value of the mixer's was written and no edit begun")
    if "mute" in case["watched"]:
        missing += mute_edits(host_text)
    for area, led, colour in case.get("leds", ()):
        shown = re.findall(r"^\S+ host  led area %d .*led %d -> (\d+ \d+ \d+(?: dim)?) on port" % (area, led),
                           unit_text, re.MULTILINE)
        if not shown or shown[-1] != colour:
            missing.append("the LED %d of area %d showing %s at the unit (got %s)" % (led, area, colour, shown[-1:]))
    return missing


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--case", required=True, choices=CASES)
    args = program_paths(parser=parser)
    case = CASES[args.case]
    session = VethSession("strip-buttons-")
    try:
        session.start_host_and_workgroup(args, case.get("project", ("--demo-mixer",)),
                                         SETUP.format(common=case.get("common", ""), fader=case["fader"]))
        address, port = session.announce_unit(UNIT_KEY, ROLE)
        unit_text = session.run_unit(args.faderunit, address, port, "await picture 15\n" + case["commands"])
        if session.processes[0].poll() is not None:
            session.failures.append("the host running on after the unit's commands (it ended with %d)"
                                    % session.processes[0].returncode)
        session.failures += check(case, session.host_text(), unit_text)
    finally:
        session.stop()
    return session.finish(show_host=False)


if __name__ == "__main__":
    sys.exit(main())
