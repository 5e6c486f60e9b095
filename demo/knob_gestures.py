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
the ring with it. Strip 1's buttons are pressed one after the other: each of solo (which
listens, by the setup's "SoloListen"), mute, select, monitor, record, write and read must
turn its value on at the strip's channel ("Snare"), the mute inside an edit and with the
button's LED lit red. With the modifier keys Shift, Control and Alt held together the upper
knobs of all strips must go dark and strip 0's lower knob must set the window's left layout
by its three touched detents; once the keys are let go the upper knobs are lit again. On the
quick controls' function the lower knobs take each channel's first quick control: strip 0's,
the Kick's equaliser band switch, must turn off with a touched turn left and on with one right,
inside one edit; strip 1's, the Snare's band gain, must step three coarse steps for three
detents, a fine step after a push, another when touched again within 500 ms of the release,
and a coarse step again once 500 ms have passed after the touch ended. Exits 0 when all of that was seen.
"""

import os
import re
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "extension", "net", "tests"))
from veth_session import VethSession, program_paths  # noqa: E402

UNIT_KEY = "0x0011223344550030"
ROLE = 64
PAN = "Mixer/Kick/Panner/panX"
PAN_DEFAULT = 0.5
LEVEL = "PLX Control Room/Channels/ControlRoomChannel/volume"
MUTE = "Mixer/Snare/mute"
STRIP_1_AREA = 11
# Strip 1's buttons, pressed in element order, and the value of its channel each one turns on;
# the solo button listens, as the setup's "SoloListen" is on.
STRIP_BUTTONS = (
    (3, "listen"),
    (4, "mute"),
    (5, "selected"),
    (6, "monitor"),
    (7, "recordEnable"),
    (8, "writeEnable"),
    (9, "readEnable"),
)
# The quick controls' function (the extended pane's first section button, area 0 element 3)
# binds each strip's lower knob to its channel's first quick control: the Kick's is its
# equaliser's first band switch, the Snare's that band's gain, from -24 to 24 dB in coarse steps
# of 2 dB. Strip 1's lower knob LED in the quick controls' colour (at the demonstration's panel
# brightness) shows the binding; the pane then announces its slot, and the knobs bind once more
# (dark, then lit again), which the scene lets pass before the touch.
KICK_SWITCH = "Mixer/Kick/eqs:band1:on"
SNARE_GAIN = "Mixer/Snare/eqs:band1:gain"
GAIN_COARSE_STEP = 2.0
QUICK_CONTROL_LED = "100 29 216"
# How long after the end of a touch a pushed knob steps coarsely again; nothing on the unit
# shows the return, so the scene touches the knob again well before it (still fine) and, after
# that touch, waits that long and a little more before the last.
COARSE_RETURN_MS = 500
# The gestures: a turn without a touch, then a touched turn right by one and left by three; the
# level knob; each of strip 1's buttons, the mute's LED awaited red; Shift, Control and Alt (area 8, elements 3 to 5) held while
# strip 0's lower knob is turned three detents.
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
{strip_buttons}switch 8 3 1
switch 8 4 1
switch 8 5 1
wait 300
knob touch 0 1
knob turn 0 1 3
wait 300
knob release 0 1
wait 300
switch 8 5 0
switch 8 4 0
switch 8 3 0
wait 300
switch 0 3 1
switch 0 3 0
await led 11 14 {quick_control_led}
wait 300
knob touch 0 1
knob turn 0 1 -1
wait 300
knob turn 0 1 2
wait 300
knob release 0 1
wait 300
knob touch 1 1
knob turn 1 1 3
wait 300
knob push 1 1
wait 300
knob turn 1 1 1
wait 300
knob release 1 1
wait {before_return}
knob touch 1 1
knob turn 1 1 1
wait 300
knob release 1 1
wait {after_return}
knob touch 1 1
knob turn 1 1 1
wait 300
knob release 1 1
wait 300
""".format(quick_control_led=QUICK_CONTROL_LED, before_return=COARSE_RETURN_MS // 5, after_return=COARSE_RETURN_MS + 300, strip_buttons="".join(
    "switch {area} {element} 1\nwait 100\nswitch {area} {element} 0\n{led}wait 300\n".format(
        area=STRIP_1_AREA, element=element,
        led="await led {} {} 255 0 0\n".format(STRIP_1_AREA, element) if name == "mute" else "")
    for element, name in STRIP_BUTTONS))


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
    level_turn = re.search(r"^\S+ value %s = " % re.escape(LEVEL), host_text, re.MULTILINE)
    before_modifiers = host_text[:level_turn.start()] if level_turn else host_text
    shown = re.findall(r"^\S+ console device VORDA Sumdeck-1 strip 0 knob 0 colour (\S+)$", before_modifiers,
                       re.MULTILINE)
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
    mute = re.findall(r"^\S+ (edit begin|value|edit end) %s( = \S+)?$" % re.escape(MUTE), host_text, re.MULTILINE)
    if [kind for kind, _ in mute] != ["edit begin", "value", "edit end"] or mute[1][1] != " = On":
        missing.append("strip 1's mute press muting its channel inside an edit (got %s)" % mute)
    red = re.findall(r"^\S+ host  led area 11 \(strip 1\) led 4 -> (\d+ \d+ \d+)( dim)? on port", unit_text,
                     re.MULTILINE)
    if not red or red[-1] != ("255 0 0", ""):
        missing.append("strip 1's mute LED lit red (got %s)" % red[-1:])
    missing += check_strip_buttons(host_text)
    missing += check_screen_setup(host_text, unit_text)
    missing += check_quick_controls(host_text)
    return missing


def check_quick_controls(host_text):
    """What was not seen of the lower knobs on the quick controls, in words."""
    missing = []
    switch = re.findall(r"^\S+ (edit begin|value|edit end) %s(?: = (\S+))?$" % re.escape(KICK_SWITCH), host_text,
                        re.MULTILINE)
    if switch != [("edit begin", ""), ("value", "Off"), ("value", "On"), ("edit end", "")]:
        missing.append("the Kick's band switch off by a left turn and on by a right one, in one edit (got %s)" % switch)
    gains = [float(value) for value in re.findall(r"^\S+ value %s = (\S+)$" % re.escape(SNARE_GAIN), host_text,
                                                   re.MULTILINE)]
    coarse = 3 * GAIN_COARSE_STEP
    if len(gains) != 4 or gains[0] != coarse:
        missing.append("three coarse steps, then two fine and one coarse (got %s)" % gains)
    elif not coarse < gains[1] < coarse + GAIN_COARSE_STEP / 4:
        missing.append("a fine step after the push (got %s)" % gains)
    elif abs(gains[2] - gains[1] - (gains[1] - coarse)) > 1e-4:
        missing.append("a fine step still when touched again before the return (got %s)" % gains)
    elif abs(gains[3] - gains[2] - GAIN_COARSE_STEP) > 1e-4:
        missing.append("a coarse step again %d ms after the touch ended (got %s)" % (COARSE_RETURN_MS, gains))
    if not missing:
        print("the band switch went off and on; the gain went %s" % " -> ".join("%g" % gain for gain in [0] + gains))
    return missing


def check_strip_buttons(host_text):
    """What was not seen of strip 1's button presses in the host's record, in words."""
    missing = []
    for element, name in STRIP_BUTTONS:
        path = "Mixer/Snare/" + name
        if not re.search(r"^\S+ value %s = On$" % re.escape(path), host_text, re.MULTILINE):
            missing.append("strip 1's element %d turning on %s" % (element, path))
    if not missing:
        print("strip 1's buttons turned on %s" % ", ".join(name for _, name in STRIP_BUTTONS))
    return missing


def check_screen_setup(host_text, unit_text):
    """What was not seen of Shift, Control and Alt held together, in words."""
    held = re.search(r"^\S+ unit  switch area 8 element 5 -> 1$(.*?)^\S+ unit  switch area 8 element 5 -> 0$(.*)",
                     unit_text, re.MULTILINE | re.DOTALL)
    if not held:
        return ["the modifier keys Shift, Control and Alt pressed and let go by the simulator"]
    missing = []
    upper = dict(re.findall(r"^\S+ host  led area (\d+) \(strip \d+\) led 11 -> (\d+ \d+ \d+)", held[1],
                            re.MULTILINE))
    if sorted(int(area) for area in upper) != list(range(10, 26)) or set(upper.values()) != {"0 0 0"}:
        missing.append("every strip's upper knob LED dark while the three modifiers are held (got %s)" % upper)
    lower = re.findall(r"^\S+ host  led area 10 \(strip 0\) led 14 -> (\d+ \d+ \d+)", held[1], re.MULTILINE)
    if not lower or lower[-1] == "0 0 0":
        missing.append("strip 0's lower knob lit on the window's left layout (got %s)" % lower[-1:])
    screen = re.findall(r"^\S+ console device VORDA Sumdeck-1 value mixerViewConfigLeft = (\d+)$", host_text,
                        re.MULTILINE)
    if screen != ["3"]:
        missing.append("three detents of strip 0's lower knob setting the window's left layout to 3 (got %s)" % screen)
    again = re.findall(r"^\S+ host  led area 10 \(strip 0\) led 11 -> (\d+ \d+ \d+)", held[2], re.MULTILINE)
    if not again or again[-1] == "0 0 0":
        missing.append("strip 0's upper knob lit again once the modifiers were let go (got %s)" % again[-1:])
    if not missing:
        print("with Shift, Control and Alt held the upper knobs went dark and the window's left layout went to 3")
    return missing


def main():
    args = program_paths()
    session = VethSession("knob-gestures-")
    try:
        session.start_host_and_workgroup(args)
        address, port = session.announce_unit(UNIT_KEY, ROLE)
        monitor_port = session.announce_monitor(UNIT_KEY, ROLE)
        unit_text = session.run_unit(args.faderunit, address, port, UNIT_COMMANDS, monitor_port)
        session.failures += check(session.host_text(), unit_text)
    finally:
        session.stop()
    return session.finish(show_host=False)


if __name__ == "__main__":
    sys.exit(main())
